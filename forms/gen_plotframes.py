#!/usr/bin/env python3
"""Writes the four plot frames' forms and the forms of the curve widgets inside them.

The frames share their dB labels; each frame holds its curve widget at a fixed place.
"""
import os
import sys

sys.dont_write_bytecode = True
from uigen import Widget, write  # noqa: E402

GREY = "color: rgb(176, 176, 176);"
# The default face is too wide for the narrow axis labels ("+15" in 21 pixels): a small
# Arial fits them all.
LABELFONT = ("Arial", 7)
BYPASS = "color: rgb(225,225,225);"

# (object name, text, x, y, width); every label is 16 pixels high.
DB_LABELS = [
    ("label_8", "+15", 10, 5, 21), ("label_9", "+10", 10, 30, 21),
    ("label_12", "+5", 10, 55, 16), ("label_10", "0dB", 10, 80, 21),
    ("label_13", "-5", 10, 105, 16), ("label_14", "-10", 10, 130, 21),
    ("label_15", "-15", 10, 155, 21), ("label_22", "-20", 10, 180, 21),
    ("label_23", "-25", 10, 205, 21), ("label_24", "-30", 10, 230, 21),
]
HZ_LABELS = [
    ("label_16", "20HZ", 90, 240, 31), ("label_20", "50HZ", 190, 240, 41),
    ("label_17", "100HZ", 260, 240, 41), ("label_19", "200HZ", 330, 240, 41),
    ("label_25", "500HZ", 425, 240, 41), ("label_21", "1kHZ", 503, 240, 31),
    ("label_18", "2kHZ", 570, 240, 31), ("label_26", "5kHZ", 670, 240, 31),
    ("label_27", "10kHZ", 740, 240, 31), ("label_28", "20kHZ", 810, 240, 31),
]
FIR_LABELS = [
    ("label_19", "KHZ", 16, 240, 31), ("label_16", "0.02", 59, 240, 27),
    ("label_17", "0.1", 141, 240, 21), ("label_25", "0.5", 217, 240, 21),
    ("label_21", "1", 248, 240, 21), ("label_20", "1.6", 260, 240, 21),
    ("label_18", "2.5", 286, 240, 21), ("label_28", "5", 320, 240, 16),
    ("label_29", "11", 351, 240, 16), ("label_27", "20", 383, 240, 21),
]
PHASE_LABELS = [
    ("label_11", "\u00b0", 22, 8, 21), ("label_9", "180", 10, 20, 21),
    ("label_12", "135", 10, 45, 18), ("label_10", "90", 14, 70, 21),
    ("label_13", "45", 14, 95, 16), ("label_14", "0", 17, 120, 21),
    ("label_15", "-45", 10, 145, 21), ("label_22", "-90", 10, 170, 21),
    ("label_23", "-135", 5, 195, 27), ("label_24", "-180", 5, 220, 27),
    ("label_19", "HZ", 20, 231, 31), ("label_16", "20", 60, 230, 21),
    ("label_17", "100", 141, 230, 31), ("label_25", "500", 229, 230, 22),
    ("label_21", "1K", 265, 230, 21), ("label_18", "2K", 298, 230, 21),
    ("label_20", "5K", 350, 230, 21), ("label_29", "10K", 381, 230, 22),
    ("label_27", "20K", 419, 230, 21),
]

# frame class, size, title, (curve class, header, object name, geometry), labels
FRAMES = [
    ("FormEqDraw", (860, 260), "Form",
     ("CCurveWidget", "ccurvewidget.h", "widgetshow", (30, 13, 810, 225)),
     DB_LABELS + HZ_LABELS),
    ("FormGeqDraw", (860, 260), "Form",
     ("FormShowDraw", "formshowdraw.h", "widgetgeqshow", (30, 13, 810, 225)),
     DB_LABELS + HZ_LABELS),
    ("FormFir", (398, 260), "FIR",
     ("FormCcurveFir", "formccurvefir.h", "widget_fir", (30, 13, 370, 225)),
     DB_LABELS + FIR_LABELS),
    ("FormPhase", (460, 260), "All Pass",
     ("FormCcurvPhase", "formccurvphase.h", "widget_phasr", (30, 25, 410, 200)),
     PHASE_LABELS),
]

# curve class, size, "Bypassed" label position or None, extra properties
CURVES = [
    ("CCurveWidget", (860, 300), (230, 30), {}),
    ("FormShowDraw", (810, 225), (220, 30), {}),
    ("FormCcurveFir", (405, 225), None, {"windowModality": ("enum", "Qt::NonModal")}),
    ("FormCcurvPhase", (370, 200), None, {}),
]


def here(name):
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), name)


def main():
    for cls, (w, h), title, (curve, header, name, rect), labels in FRAMES:
        top = Widget("QWidget", cls, (0, 0, w, h), windowTitle=title)
        top.add(Widget(curve, name, rect))
        for obj, text, x, y, width in labels:
            top.add(Widget("QLabel", obj, (x, y, width, 16), font=LABELFONT, styleSheet=GREY,
                           text=text))
        write(here(cls.lower() + ".ui"), top, custom=[(curve, header)])
    for cls, (w, h), bypass, extra in CURVES:
        top = Widget("QWidget", cls, (0, 0, w, h), windowTitle="Form", **extra)
        if bypass:
            top.add(Widget("QLabel", "labelbypass", (bypass[0], bypass[1], 331, 80),
                           font=("Arial", 50, True), styleSheet=BYPASS, text="Bypassed"))
        write(here(cls.lower() + ".ui"), top)


if __name__ == "__main__":
    main()
