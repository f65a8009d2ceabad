#!/usr/bin/env python3
"""Writes formgain.ui: twelve identical gain panels and their channel buttons."""
import os
import sys

sys.dont_write_bytecode = True
from uigen import Widget, write  # noqa: E402

WHITE = "color: rgb(255, 255, 255);"
ALIGN = ("set", "Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter")


def suffix(n):
    return "" if n == 1 else "_%d" % n


BUTTONS = ["btnina", "btninb", "btninc", "btnind"] + ["btnout%d" % i for i in range(1, 9)]
BUTTONX = [9, 80, 156, 230, 318, 393, 468, 543, 618, 693, 767, 841]
PANELX = [2, 77, 152, 227, 315, 390, 465, 540, 615, 690, 765, 840]
ZERODB = ["Bttton0", "Button1", "Button3", "Button4"] + ["Button%d" % i for i in range(5, 13)]
METERY = [27, 39, 51, 63, 75, 87, 99]
METERTEXT = ["+20", "+10", "0", "-10", "-20", "-30", "-40"]
SCALEY = [180, 200, 241, 261, 302, 342, 360]
SCALETEXT = ["+12", "+6", "-6", "-12", "-24", "-36", "-40"]


def panel(n):
    s = suffix(n)
    p = Widget("QWidget", "widgetgain%d" % n, (PANELX[n - 1], 54, 76, 528))
    p.add(Widget("QPushButton", "btnup" + s, (18, 120, 45, 41), styleSheet=WHITE, text="",
                 autoRepeat=True, flat=True))
    p.add(Widget("QSlider", "vlSliderGain" + s, (29, 162, 30, 236),
                 focusPolicy=("enum", "Qt::WheelFocus"), maximum=520,
                 orientation=("enum", "Qt::Vertical")))
    p.add(Widget("QPushButton", "btndown" + s, (18, 398, 45, 41), styleSheet=WHITE, text="",
                 autoRepeat=True, flat=True))
    p.add(Widget("QPushButton", ZERODB[n - 1], (9, 217, 20, 22), text="", flat=True))
    p.add(Widget("QDoubleSpinBox", "lineEdit" + s, (10, 444, 58, 24), font=("Arial", 14),
                 alignment=("set", "Qt::AlignCenter"),
                 buttonSymbols=("enum", "QAbstractSpinBox::NoButtons"), prefix="", suffix="",
                 decimals=1, minimum=-40.0, maximum=12.0, singleStep=0.1, value=0.0))
    p.add(Widget("QPushButton", "btngainm" + s, (21, 472, 41, 40), font=("Arial", 14),
                 styleSheet=WHITE, text="", flat=True))
    p.add(Widget("QWidget", "widgetlights" + s, (38, 30, 19, 85)))
    for k, (y, t) in enumerate(zip(METERY, METERTEXT)):
        x = 10 if (t == "0" and n <= 2) else 12
        p.add(Widget("QLabel", "labelmeter%d_%d" % (n, k + 1), (x, y, 21, 16), font=("", 7),
                     text=t, alignment=ALIGN))
    for k, (y, t) in enumerate(zip(SCALEY, SCALETEXT)):
        p.add(Widget("QLabel", "labelscale%d_%d" % (n, k + 1), (6, y, 21, 16), font=("", 7),
                     text=t, alignment=ALIGN))
    return p


def main():
    top = Widget("QWidget", "FormGain", (0, 0, 930, 700), minimumSize=(0, 0),
                 maximumSize=(1014, 700), windowTitle="Form")
    back = top.add(Widget("QWidget", "widgetgain", (0, 0, 1014, 700)))
    bar = back.add(Widget("QWidget", "widgetgaintop", (6, 12, 904, 49)))
    for name, x in zip(BUTTONS, BUTTONX):
        y = 9 if name == "btninc" else 10
        bar.add(Widget("QPushButton", name, (x, y, 57, 31), font=("Arial", 14),
                       styleSheet=WHITE, text="", checkable=True, autoRepeat=True,
                       autoExclusive=True, flat=True))
    for n in range(1, 13):
        back.add(panel(n))
    back.add(Widget("QWidget", "widgetgainlockback", (0, 0, 1014, 700)))
    write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "formgain.ui"), top, byname=False)


if __name__ == "__main__":
    main()
