#!/usr/bin/env python3
"""Writes formgeq.ui: the graphic EQ view, 31 band strips under the response plot."""
import os
import sys

sys.dont_write_bytecode = True
from uigen import INPUTS, OUTPUTS, Widget, write  # noqa: E402

GREY = "color: rgb(176, 176, 176);"
WHITE = "color: rgb(255, 255, 255);"
ROWLABEL = "color: rgb(255,255,255);"
FONT12 = ("Arial", 12, True)
FONT11 = ("Arial", 11, True)
CENTRE = ("set", "Qt::AlignCenter")
# The default face is too wide for the scale and band labels ("+15" in 21 pixels, "12K9" in
# 28); the small Arial of the plot's own scale fits them, and a size up the row labels.
LABELFONT = ("Arial", 7)
ROWFONT = ("Arial", 8)

BANDS = 31
FREQTEXTS = ["20", "25.2", "31.7", "40", "50.4", "63.5", "80", "101", "127", "160", "202",
             "254", "320", "403", "508", "640", "806", "1K", "1K28", "1K6", "2K", "2K56", "3K2",
             "4K", "5K1", "6K45", "8K1", "10K2", "12K9", "16K2", "20K48"]
# Strips are 27 pixels apart; these few sit off that grid.
BUTTONX = {11: 309, 13: 363, 16: 444, 21: 579}
LABELX = {2: 60, 6: 172, 9: 250, 23: 630}
LABELW = {28: 28, 29: 28, 30: 28, 31: 40}

# (object name, text, x, y, width); created in this order. The right column has no 0 dB
# label: the all-bands Set0 button sits there.
LEFTSCALE = [("label_22", "-20", 470, 21), ("label_24", "-30", 520, 21),
             ("label_23", "-25", 495, 21), ("label_8", "+15", 295, 21),
             ("label_9", "+10", 320, 21), ("label_14", "-10", 420, 21),
             ("label_12", "+5", 345, 16), ("label_10", "0dB", 370, 21),
             ("label_13", "-5", 395, 16), ("label_15", "-15", 445, 21)]
RIGHTSCALE = [("label_11", "+15", 295, 21), ("label_16", "+10", 320, 21),
              ("label_17", "-5dB", 395, 31), ("label_18", "-10", 420, 21),
              ("label_20", "+5dB", 345, 31), ("label_25", "-25", 495, 21),
              ("label_26", "-20", 470, 21), ("label_27", "-30", 520, 21),
              ("label_21", "-15", 445, 21)]


def suffix(b):
    return "" if b == 1 else "_%d" % b


def bandx(b):
    return 35 + 27 * (b - 1)


def button(name, rect, text, font=FONT12, **more):
    return Widget("QPushButton", name, rect, enabled=True, font=font, styleSheet=WHITE,
                  text=text, checkable=True, **more, flat=True)


def scale(root, labels, x):
    for name, text, y, w in labels:
        root.add(Widget("QLabel", name, (x, y, w, 16), font=LABELFONT, styleSheet=GREY,
                        text=text))


def rowlabel(name, rect, text):
    return Widget("QLabel", name, rect, font=ROWFONT, styleSheet=ROWLABEL, text=text)


def passbutton(b):
    return button("btngeqpass" + suffix(b), (BUTTONX.get(b, bandx(b) + 3), 560, 20, 20), "")


def main():
    top = Widget("QWidget", "FormGeq", (0, 0, 1014, 700),
                 windowModality=("enum", "Qt::NonModal"), maximumSize=(1014, 700),
                 windowTitle="Form")
    root = top.add(Widget("QWidget", "widgetgeq", (0, 0, 1014, 900), maximumSize=(1014, 900)))
    root.add(Widget("FormGeqDraw", "widgetgeqdraw", (25, 28, 860, 260)))
    scale(root, LEFTSCALE, 15)
    for b in range(1, BANDS + 1):
        root.add(Widget("QSlider", "slidergeqgain" + suffix(b), (bandx(b), 285, 27, 263),
                        focusPolicy=("enum", "Qt::WheelFocus"), maximum=270,
                        orientation=("enum", "Qt::Vertical")))
    scale(root, RIGHTSCALE, 875)
    for b in range(1, BANDS + 1):
        root.add(Widget("QLabel", "label_%d" % (27 + b),
                        (LABELX.get(b, bandx(b)), 545, LABELW.get(b, 27), 16), font=LABELFONT,
                        styleSheet=GREY,
                        text=FREQTEXTS[b - 1], alignment=CENTRE))
    for b in range(1, 4):
        root.add(passbutton(b))
    root.add(rowlabel("label_59", (0, 560, 41, 16), "Bypass"))
    for b in range(4, BANDS + 1):
        root.add(passbutton(b))
    root.add(rowlabel("label_60", (870, 560, 41, 16), "Bypass"))
    bar = root.add(Widget("QWidget", "widgetgeqtop", (35, 3, 760, 28)))
    for k, letter in enumerate("abcd"):
        bar.add(button("btngeqin" + letter, (10 + 60 * k, 4, 50, 20), INPUTS[k],
                       autoRepeat=True, autoExclusive=True))
    for k in range(1, 9):
        bar.add(button("btngeqout%d" % k, (280 + 60 * (k - 1), 4, 50, 20), OUTPUTS[k - 1],
                       FONT11, autoRepeat=True, autoExclusive=True))
    root.add(button("btneqbypassxx", (800, 3, 79, 25), "Bypass"))
    for b in range(1, BANDS + 1):
        root.add(button("btngeqset0" + suffix(b), (BUTTONX.get(b, bandx(b) + 3), 583, 20, 20),
                        "s"))
    root.add(rowlabel("label_61", (0, 585, 31, 16), "Set 0"))
    root.add(rowlabel("label_62", (870, 585, 41, 16), "Set 0"))
    root.add(button("btngeqset0_32", (872, 368, 40, 20), "Set0"))
    # Last, so it lies above everything below the channel bar.
    root.add(Widget("QWidget", "widgetgeqlockback", (10, 30, 941, 700)))
    write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "formgeq.ui"), top,
          [("FormGeqDraw", "formgeqdraw.h")], byname=False)


if __name__ == "__main__":
    main()
