#!/usr/bin/env python3
"""Writes dialoglink.ui: the input and output link grids, one radio column per channel.

Run from this folder after changing the tables: python3 gen_dialoglink.py
"""
import os
import sys

sys.dont_write_bytecode = True
from uigen import INLETTERS, Widget, write  # noqa: E402

GREY = "color: rgb( 200, 200, 200);"
CAPTION = ("Arial", 10)

# Row captions of the output grid, Link1..Link8 from the top.
OUTROWS = ["label_40", "label_41", "label_38", "label_39",
           "label_44", "label_45", "label_42", "label_43"]


def radio(name, row):
    # The third row's radio is narrower, as the form has always had it.
    width = 16 if row == 3 else 21
    return Widget("QRadioButton", name, (0, 30 * (row - 1), width, 16), styleSheet=GREY, text="")


def label(name, rect, text):
    return Widget("QLabel", name, rect, font=CAPTION, styleSheet=GREY, text=text)


def main():
    top = Widget("QDialog", "DialogLink", (0, 0, 519, 359), windowTitle="Set Link")
    back = top.add(Widget("QWidget", "widgetLink", (-10, 0, 661, 381)))
    box = back.add(Widget("QGroupBox", "groupBox_7", (20, 10, 501, 311), font=("Arial", 12),
                          title="Link Control"))

    ins = box.add(Widget("QGroupBox", "groupBox_10", (20, 50, 161, 161), title="In Link"))
    for c, letter in enumerate(INLETTERS):
        ins.add(label("label_%d" % (22 + c), (40 + 30 * c, 20, 21, 21), "In" + letter))
    for g in range(4):
        ins.add(label("label_%d" % (26 + g), (5, 36 + 30 * g + (1 if g else 0), 31, 21),
                      "Link%d" % (g + 1)))
    for c, letter in enumerate(INLETTERS.lower()):
        col = ins.add(Widget("QWidget", "widget_%d" % (6 + c), (40 + 30 * c, 40, 16, 111),
                             font=(None, 12)))
        for g in range(1, 5):
            col.add(radio("rblink%s%d" % (letter, g), g))

    outs = box.add(Widget("QGroupBox", "groupBox_11", (190, 10, 291, 281), title="Out Link"))
    for o in range(8):
        outs.add(label("label_%d" % (30 + o), (45 + 30 * o, 20, 31, 21), "Out%d" % (o + 1)))
    for g, name in enumerate(OUTROWS):
        outs.add(label(name, (10, 37 + 30 * g, 37 if name == "label_38" else 31, 21),
                       "Link%d" % (g + 1)))
    for o in range(1, 9):
        col = outs.add(Widget("QWidget", "widget_%d" % (9 + o), (50 + 30 * (o - 1), 40, 16, 231),
                              font=(None, 12)))
        for g in range(1, 9):
            col.add(radio("rblinko%d%d" % (o, g), g))

    back.add(Widget("QPushButton", "pushButton_link_2", (280, 323, 75, 30), font=(None, 10),
                    text="Set Link"))
    back.add(Widget("QPushButton", "pushButton_close", (430, 323, 75, 30), text="EXIT"))
    write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "dialoglink.ui"), top)


if __name__ == "__main__":
    main()
