#!/usr/bin/env python3
"""Writes formchtool.ui: the bar of 13 device buttons down the main window's left edge.

Run from this folder after changing the table: python3 gen_formchtool.py
"""

BUTTONS = [
    ("btnleft730", "PX730:00"),
    ("btnleft520", "PX520:00"),
    ("btnleft520_2", "PX510:00"),
] + [("btnleft730_%d" % n, "PX730:00") for n in range(2, 12)]


def button(i, name, text):
    y = 6 if i == 0 else 3 + 50 * i
    return f"""   <widget class="QPushButton" name="{name}">
    <property name="geometry">
     <rect>
      <x>3</x>
      <y>{y}</y>
      <width>79</width>
      <height>34</height>
     </rect>
    </property>
    <property name="font">
     <font>
      <family>宋体</family>
      <pointsize>10</pointsize>
      <bold>true</bold>
     </font>
    </property>
    <property name="text">
     <string>{text}</string>
    </property>
    <property name="checkable">
     <bool>true</bool>
    </property>
    <property name="autoRepeat">
     <bool>true</bool>
    </property>
    <property name="autoExclusive">
     <bool>true</bool>
    </property>
   </widget>
"""


def main():
    body = "".join(button(i, n, t) for i, (n, t) in enumerate(BUTTONS))
    ui = f"""<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>FormChTool</class>
 <widget class="QWidget" name="FormChTool">
  <property name="geometry">
   <rect>
    <x>0</x>
    <y>0</y>
    <width>85</width>
    <height>700</height>
   </rect>
  </property>
  <property name="windowTitle">
   <string>Form</string>
  </property>
  <widget class="QWidget" name="widget" native="true">
   <property name="geometry">
    <rect>
     <x>0</x>
     <y>0</y>
     <width>85</width>
     <height>700</height>
    </rect>
   </property>
{body}  </widget>
 </widget>
 <resources/>
 <connections/>
</ui>
"""
    with open("formchtool.ui", "w", encoding="utf-8") as f:
        f.write(ui)


if __name__ == "__main__":
    main()
