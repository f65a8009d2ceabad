#!/usr/bin/env python3
"""Writes formeqbtns.ui: the seven band strips of the PEQ band panel.

Every strip holds a band button, a type combo, three boxes (frequency, gain, Q: an edit, a
down button, a slider and an up button each), a bypass and a Set0 button. The strips are
written in the order 4, 3, 2, 1, 5, 6, 7, which is the order setupUi creates them in.
"""
import os
import sys

sys.dont_write_bytecode = True
from uigen import Widget, write  # noqa: E402

WHITE = "color: rgb(255, 255, 255);"
GREY = "color: rgb(200,200,200);"
BOLD = ("Arial", 12, True)
STRIPORDER = [4, 3, 2, 1, 5, 6, 7]
TYPES = ["PEQ", "L_shelf 6dB", "L_shelf 12dB", "H_shelf 6dB", "H_shelf 12dB", "All Pass"]
# (box name, control role, box x)
BOXES = [("freq", "freq", 231), ("gain", "gain", 356), ("width", "q", 481)]


def suffix(n):
    return "" if n == 1 else "_%d" % n


def box(n, boxname, role, x):
    s = suffix(n)
    b = Widget("QWidget", "widget_peq%d_%s" % (n, boxname), (x, 0, 120, 52))
    edit = {}
    if n == 1 and role == "gain":
        edit["inputMethodHints"] = ("set", "Qt::ImhFormattedNumbersOnly")
    b.add(Widget("QLineEdit", "Editeq%s%s" % (role, s), (13, 10, 97, 16), font=("Arial", 14),
                 alignment=("set", "Qt::AlignCenter"), **edit))
    arrow = dict(styleSheet=WHITE, text="", autoRepeat=True, flat=True)
    b.add(Widget("QPushButton", "btndowneq%s%s" % (role, s), (7, 26, 21, 23), **arrow))
    b.add(Widget("QSlider", "sldreq%s%s" % (role, s), (29, 30, 66, 17),
                 focusPolicy=("enum", "Qt::WheelFocus"), maximum=61, value=0,
                 orientation=("enum", "Qt::Horizontal")))
    b.add(Widget("QPushButton", "btnupeq%s%s" % (role, s), (94, 26, 21, 25 if n == 7 else 23),
                 **arrow))
    return b


def strip(n):
    s = suffix(n)
    st = Widget("QWidget", "widgeteq" + s, (0, 52 * (n - 1), 745, 52))
    st.add(Widget("QPushButton", "btn1eqbtn" + s, (25, 10, 16, 26), font=(None, 10),
                  styleSheet=GREY, text=str(n), checkable=True, autoRepeat=False,
                  autoExclusive=False, flat=True))
    combo = dict(font=("Arial", 10), layoutDirection=("enum", "Qt::LeftToRight"))
    if n == 1:
        combo["styleSheet"] = "#cbxHPFSlope{border-radius:0px;}"
    c = st.add(Widget("QComboBox", "cbxHPFSlope" + s, (55, 10, 140, 24), currentIndex=0,
                      **combo))
    c.items = TYPES
    for boxname, role, x in BOXES:
        st.add(box(n, boxname, role, x))
    st.add(Widget("QPushButton", "btneqbypass" + s, (615, 10, 78, 36), font=BOLD,
                  styleSheet=WHITE, text="ByPass", checkable=True, flat=True))
    st.add(Widget("QPushButton", "btneqset0" + s, (691, 13, 49, 30), font=BOLD,
                  styleSheet=WHITE, text="Set0", checkable=True, flat=True))
    return st


def main():
    top = Widget("QWidget", "Formeqbtns", (0, 0, 748, 490), windowTitle="Form")
    for n in STRIPORDER:
        top.add(strip(n))
    write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "formeqbtns.ui"), top, byname=False)


if __name__ == "__main__":
    main()
