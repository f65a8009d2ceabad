#!/usr/bin/env python3
"""Writes formdelay.ui: twelve identical delay panels with channel buttons and switches."""
import os
import sys

sys.dont_write_bytecode = True
from uigen import CHANNELS as NAMES, Widget, write  # noqa: E402

WHITE = "color: rgb(255, 255, 255);"
WHITE2 = "color:rgb(255, 255, 255)"

# chno: (panel x, y), (button x, y), switch name, (switch x, y)
CHANNELS = [
    ((74, 36), (13, 52), "delayswitch1", (422, 45)),
    ((74, 103), (13, 118), "delayswitch2", (422, 111)),
    ((74, 169), (13, 186), "delayoswitch3", (422, 177)),
    ((74, 237), (13, 253), "delayswitch4", (422, 245)),
    ((537, 36), (476, 52), "delayswitch01", (884, 45)),
    ((537, 103), (476, 118), "delayswitch02", (884, 111)),
    ((537, 169), (476, 186), "delayswitch03", (884, 177)),
    ((537, 237), (476, 253), "delayswitch04", (884, 245)),
    ((537, 304), (476, 319), "delayswitch05", (884, 312)),
    ((537, 371), (476, 386), "delayswitch06", (884, 379)),
    ((537, 438), (476, 452), "delayswitch07", (884, 446)),
    ((537, 505), (476, 518), "delayswitch08", (884, 513)),
]
BUTTONS = ["delay_btnina", "delay_btninb", "delay_btninc", "delay_btnind"] + [
    "delay_btnout%d" % i for i in range(1, 9)]


def suffix(n):
    return "" if n == 1 else "_%d" % n


def main():
    top = Widget("QDialog", "FormDelay", (0, 0, 1014, 700), minimumSize=(0, 0),
                 maximumSize=(1024, 700), windowTitle="DELAY")
    back = top.add(Widget("QWidget", "widgetdelay", (0, 0, 1014, 700),
                          minimumSize=(919, 584), maximumSize=(1024, 700)))
    for n, ((px, py), (bx, by), sw, (sx, sy)) in enumerate(CHANNELS, start=1):
        s = suffix(n)
        p = back.add(Widget("QWidget", "widgetdelay%d" % n, (px, py, 345, 75)))
        p.add(Widget("QPushButton", "btndelaymidown" + s, (36, 29, 40, 35), styleSheet=WHITE,
                     text="", autoRepeat=True, flat=True))
        p.add(Widget("QPushButton", "btndelaymiup" + s, (296, 29, 40, 35), styleSheet=WHITE,
                     text="", autoRepeat=True, flat=True))
        p.add(Widget("QSlider", "sldrdelaymi" + s, (73, 38, 227, 28),
                     focusPolicy=("enum", "Qt::WheelFocus"), maximum=61, value=1,
                     orientation=("enum", "Qt::Horizontal")))
        p.add(Widget("QLineEdit", "Editdelaymi" + s, (130, 18, 125, 17), font=("Arial", 14),
                     alignment=("set", "Qt::AlignCenter")))
        back.add(Widget("QPushButton", BUTTONS[n - 1], (bx, by, 61, 47),
                        font=("Arial", 14 if n <= 4 else 13), styleSheet=WHITE, text=NAMES[n - 1],
                        checkable=True, autoRepeat=True, autoExclusive=True, flat=True))
        back.add(Widget("QPushButton", sw, (sx, sy, 26, 61),
                        styleSheet=WHITE if n == 1 else WHITE2, text="", checkable=True,
                        autoDefault=False, flat=True))
    units = back.add(Widget("QWidget", "widgetadelayback", (8, 0, 871, 50)))
    for name, x in (("comboBox_3", 165), ("comboBox_4", 625)):
        c = units.add(Widget("QComboBox", name, (x, 9, 175, 22), font=("Arial", 14)))
        c.items = ["Millisecond", "Metre", "Feet"]
    back.add(Widget("QWidget", "widgetdelaylockback", (0, 0, 1014, 700)))
    write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "formdelay.ui"), top, byname=False)


if __name__ == "__main__":
    main()
