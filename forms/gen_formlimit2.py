#!/usr/bin/env python3
"""Writes formlimit2.ui: the peak limiter view, eight identical output rows."""
import os
import sys

sys.dont_write_bytecode = True
from uigen import OUTPUTS, Widget, write  # noqa: E402

WHITE = "color: rgb(255, 255, 255);"
CENTRE = ("set", "Qt::AlignCenter")

# Output n: row panel name, panel top, output button top. The rows are not evenly spaced.
ROWS = [("widgetlimit100", 76, 92), ("widgetlimit20", 134, 151), ("widgetlimit30", 197, 215),
        ("widgetlimit40", 260, 278), ("widgetlimit50", 323, 342), ("widgetlimit60", 386, 407),
        ("widgetlimit70", 449, 471), ("widgetlimit80", 512, 535)]
# Created in this order, and stacked in another.
BUTTONORDER = [8, 4, 3, 7, 2, 5, 1, 6]
# Group letter, slider name, step letter, x, form range (the view narrows or widens it).
GROUPS = [("a", "sldrlimit%d", "a", 4, 1, 100, 1), ("b", "sldrlimitb%d", "b", 128, 1, 199, 1),
          ("c", "sldrlimitc%d", "d", 252, 0, 61, 0)]


def step(name, x):
    return Widget("QPushButton", name, (x, 29, 21, 25), enabled=True, styleSheet=WHITE,
                  text="", autoRepeat=True, flat=True)


def row(n):
    name, top, _ = ROWS[n - 1]
    p = Widget("QWidget", name, (216, top, 411, 63))
    p.add(Widget("QPushButton", "limitswitch%d" % n, (373, 0, 26, 61), styleSheet=WHITE,
                 text="", checkable=True, autoDefault=False, flat=True))
    for letter, slider, stepletter, x, lo, hi, value in GROUPS:
        g = p.add(Widget("QWidget", "widget_limit2_%s%d" % (letter, n), (x, 0, 120, 59)))
        g.add(Widget("QSlider", slider % n, (32, 28, 65, 22),
                     focusPolicy=("enum", "Qt::WheelFocus"), minimum=lo, maximum=hi,
                     value=value, orientation=("enum", "Qt::Horizontal")))
        g.add(step("btnlimitdown%s%d" % (stepletter, n), 8))
        g.add(Widget("QLineEdit", "Editlimit%s%d" % (letter, n), (11, 6, 99, 19),
                     font=("Arial", 14), alignment=CENTRE))
        g.add(step("btnlimitup%s%d" % (stepletter, n), 96))
    return p


def main():
    top = Widget("QWidget", "FormLimit2", (0, 0, 1014, 700), styleSheet="", windowTitle="Form")
    root = top.add(Widget("QWidget", "widgetlimit50_2", (0, 0, 1014, 700), styleSheet=""))
    root.add(row(1))
    for n in BUTTONORDER:
        root.add(Widget("QPushButton", "btnout%d00" % n, (156, ROWS[n - 1][2], 57, 29),
                        enabled=True, font=("Arial", 14), styleSheet=WHITE, text=OUTPUTS[n - 1],
                        checkable=True, autoRepeat=True, autoExclusive=True, flat=True))
    # Invisible, but it takes the clicks meant for whatever lies under it.
    root.add(Widget("QWidget", "widgetblock", (0, 0, 1101, 551)))
    for n in range(2, 9):
        root.add(row(n))
    root.add(Widget("QLabel", "label", (150, 42, 435, 35),
                    styleSheet="background-image: url(:/back/skin/peaklabels0.png);", text=""))
    root.add(Widget("QLabel", "label_2", (214, -6, 380, 54),
                    styleSheet="background-image: url(:/back/skin/maxpeaks6.png);\n\n",
                    text=""))
    root.zorder = (["widgetlimit100"] + ["btnout%d00" % n for n in BUTTONORDER]
                   + [r[0] for r in ROWS[1:]] + ["widgetblock", "label_2", "label"])
    write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "formlimit2.ui"), top, byname=False)


if __name__ == "__main__":
    main()
