#!/usr/bin/env python3
"""Writes dialogcopy.ui: source and destination radios for the inputs and the outputs.

Run from this folder after changing the tables: python3 gen_dialogcopy.py
"""
import os
import sys

sys.dont_write_bytecode = True
from uigen import INLETTERS, Widget, write  # noqa: E402

GREY = "color: rgb( 200, 200, 200);"
CAPTION = ("Arial", 10)


def label(name, rect, text):
    return Widget("QLabel", name, rect, font=CAPTION, styleSheet=GREY, text=text)


def holder(name, rect, radios):
    w = Widget("QWidget", name, rect, font=(None, 12))
    for i, (radio, text) in enumerate(radios):
        w.add(Widget("QRadioButton", radio, (50 * (i % 4), 20 * (i // 4), 51, 16),
                     styleSheet=GREY, text=text))
    return w


def main():
    top = Widget("QDialog", "DialogCopy", (0, 0, 351, 363), windowTitle="Set Copy")
    back = top.add(Widget("QWidget", "widgetCopy", (0, 0, 471, 381)))
    box = back.add(Widget("QGroupBox", "groupBox_6", (10, 10, 321, 311), font=("Arial", 12),
                          title="Copy Control"))

    ins = box.add(Widget("QGroupBox", "groupBox_8", (20, 20, 281, 111), font=("Arial", 12),
                         title="IN PUT"))
    ins.add(label("label_12", (10, 20, 41, 21), "Source"))
    ins.add(label("label_14", (3, 45, 71, 21), "Destination"))
    ins.add(holder("widget_4", (70, 20, 211, 21),
                   [("rbcopy" + l.lower(), "In " + l) for l in INLETTERS]))
    ins.add(holder("widget_5", (70, 50, 211, 21),
                   [("rbcopy%s1" % l.lower(), "In " + l) for l in INLETTERS]))
    ins.add(Widget("QPushButton", "inputcopy", (180, 75, 95, 30), font=(None, 10),
                   text="Input Copy"))

    outs = box.add(Widget("QGroupBox", "groupBox_9", (20, 140, 281, 161), font=("Arial", 12),
                          title="OUT PUT"))
    outs.add(label("label_20", (10, 20, 41, 21), "Source"))
    outs.add(label("label_21", (3, 80, 71, 21), "Destination"))
    outs.add(holder("widget", (70, 20, 211, 41),
                    [("rbcopyout%d" % o, "Out%d" % o) for o in range(1, 9)]))
    outs.add(holder("widget_2", (70, 80, 211, 41),
                    [("rbcopyout%d1" % o, "Out%d" % o) for o in range(1, 9)]))
    outs.add(Widget("QPushButton", "inputcopy_2", (180, 125, 95, 30), font=(None, 10),
                    text="Output Copy"))

    back.add(Widget("QPushButton", "pushButton_copy", (250, 325, 75, 30), text="EXIT"))
    write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "dialogcopy.ui"), top)


if __name__ == "__main__":
    main()
