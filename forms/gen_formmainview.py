#!/usr/bin/env python3
"""Writes formmainview.ui: four input and eight output channel strips of the overview.

The strips repeat the same widgets with different object names, so the form is built
from the tables below. Run it from anywhere; it writes next to itself:
    python3 forms/gen_formmainview.py
"""
import os
from xml.sax.saxutils import escape

WHITE = "color: rgb(255, 255, 255);"
BLACK = "color: rgb(0, 0, 0);"
BADGE = "color: rgb(255,255,255);"
GREY = "color: rgb(200,200, 200);"
BLUE = "color: rgb(152,176, 255);"

# Fonts: (family, pointsize, bold); None keeps the default.
DEFAULT = None
ARIAL11 = ("Arial", 11, False)
ARIAL7 = ("Arial", 7, False)
ARIAL14 = ("Arial", 14, False)
ARIALB = ("Arial", None, True)
ARIAL8B = ("Arial", 8, True)
ARIAL9B = ("Arial", 9, True)
SIZE10 = (None, 10, False)

out = []


def emit(line, depth):
    out.append("  " * depth + line)


def prop(name, body, depth):
    emit('<property name="%s">' % name, depth)
    for line in body:
        emit(line, depth + 1)
    emit("</property>", depth)


def geometry(x, y, w, h, depth):
    prop("geometry", ["<rect>", " <x>%d</x>" % x, " <y>%d</y>" % y,
                      " <width>%d</width>" % w, " <height>%d</height>" % h, "</rect>"], depth)


def size(name, w, h, depth):
    prop(name, ["<size>", " <width>%d</width>" % w, " <height>%d</height>" % h, "</size>"], depth)


def font(f, depth):
    if f is None:
        return
    family, points, bold = f
    body = ["<font>"]
    if family:
        body.append(" <family>%s</family>" % family)
    if points:
        body.append(" <pointsize>%d</pointsize>" % points)
    if bold:
        body.append(" <bold>true</bold>")
    body.append("</font>")
    prop("font", body, depth)


def string(name, text, depth):
    prop(name, ["<string>%s</string>" % escape(text)], depth)


def button(name, geo, f, style, depth, checkable=False):
    emit('<widget class="QPushButton" name="%s">' % name, depth)
    geometry(*geo, depth + 1)
    font(f, depth + 1)
    string("styleSheet", style, depth + 1)
    string("text", "", depth + 1)
    if checkable:
        prop("checkable", ["<bool>true</bool>"], depth + 1)
    prop("flat", ["<bool>true</bool>"], depth + 1)
    emit("</widget>", depth)


def label(name, geo, f, style, text, depth):
    emit('<widget class="QLabel" name="%s">' % name, depth)
    geometry(*geo, depth + 1)
    font(f, depth + 1)
    string("styleSheet", style, depth + 1)
    string("text", text, depth + 1)
    prop("alignment", ["<set>Qt::AlignCenter</set>"], depth + 1)
    emit("</widget>", depth)


def suffixed(base, n, first=""):
    """OUT1 keeps the bare name (or `first`), OUT2..OUT8 get _2.._8."""
    return base + first if n == 1 else "%s_%d" % (base, n)


INPUTS = [
    # strip, mute, gain, eq, delay, limiter, badge, gain cap, eq cap, delay cap, limiter cap
    ("widgetintone", "btninmute1", "btningain1", "btneq1", "btnindelay1", "btninlimit",
     "label01", "label_gaina", "peqbypass", "label_delay1", "label_limit"),
    ("widgetintone_2", "btninmute1_3", "btningain1_3", "btneq1_3", "btnindelay1_3", "btninlimit_2",
     "label_999", "label_gainb", "peqbypass_2", "label_delay2", "label_limit1"),
    ("widgetintone_3", "btninmute1_4", "btningain1_4", "btneq1_4", "btnindelay1_4", "btninlimit_3",
     "label_133", "label_gainc", "peqbypass_3", "label_delay3", "label_limit2"),
    ("widgetintone_4", "btninmute1_5", "btningain1_5", "btneq1_5", "btnindelay1_5", "btninlimit_4",
     "label_177", "label_gaind", "peqbypass_4", "label_delay4", "label_limit3"),
]

OUT_BADGES = ["label_211", "label_277", "label_333", "label_399",
              "label_455", "label_511", "label_577", "label_633"]
OUT_EQCAPS = ["peqbypass_5", "peqbypass_7", "peqbypass_8", "peqbypass_9",
              "peqbypass_10", "peqbypass_11", "peqbypass_12", "peqbypass_13"]
OUT_POLARITY = ["btnlimitinon", "btnlimitinon_2", "btnlimitinon_3", "btnlimitinon_4",
                "btnlimiton_5", "btnlimiton_6", "btnlimiton_7", "btnlimiton_8"]


def inputstrip(i, names, depth):
    strip, mute, gain, eq, delay, limit, badge, gcap, eqcap, dcap, lcap = names
    emit('<widget class="QWidget" name="%s" native="true">' % strip, depth)
    geometry(0, 109 + 80 * i, 323, 78, depth + 1)
    d = depth + 1
    button(mute, (18, 18, 59, 34), DEFAULT, WHITE, d)
    button(gain, (83, 13, 59, 34), ARIAL11, BLACK, d)
    button(eq, (149, 13, 59, 34), DEFAULT, WHITE, d)
    button(delay, (213, 13, 59, 34), ARIAL11, BLACK, d)
    button(limit, (279, 484, 59, 34), ARIAL7, BLACK, d)
    label(badge, (334, 26, 28, 28), ARIAL14, BADGE, "", d)
    label(gcap, (77, 49, 71, 12), ARIALB, GREY, "0.0dB", d)
    label(eqcap, (142, 47, 71, 12), ARIAL8B, BLUE, "bypass", d)
    label(dcap, (208, 48, 75, 12), ARIAL8B, GREY, "0.00ms", d)
    label(lcap, (272, 520, 71, 12), ARIALB, GREY, "off", d)
    emit("</widget>", depth)


def outputstrip(j, depth):
    n = j + 1
    emit('<widget class="QWidget" name="%s" native="true">' % suffixed("widgetout", n), depth)
    geometry(385, -1 + 72 * j, 537, 70, depth + 1)
    d = depth + 1
    label(OUT_BADGES[j], (26, 20, 21, 31), ARIAL14, BADGE, "", d)
    for letter, x in zip("ABCD", (50, 65, 81, 96)):
        button(suffixed("btnout" + letter, n), (x, 11, 20, 27), SIZE10, WHITE, d)
    label("labelout%d" % n, (62, 44, 45, 12), ARIALB, BLACK, "ABCD", d)
    button(suffixed("btnoutgain2", n), (122, 9, 59, 34), ARIAL11, BLACK, d)
    label("label_gainout%d" % n, (119, 45, 71, 12), ARIALB, GREY, "0.0dB", d)
    button(suffixed("btnouteq", n), (188, 9, 59, 34), DEFAULT, WHITE, d)
    label(OUT_EQCAPS[j], (199, 41, 41, 16), ARIAL8B, BLUE, "bypass", d)
    button(suffixed("btnoutdelay", n), (255, 9, 59, 34), ARIAL11, BLACK, d)
    label("label_delay%d" % (n + 4), (245, 44, 80, 12), ARIAL8B, GREY, "0.00ms", d)
    button(suffixed("btnoutlimit", n), (322, 9, 59, 34), ARIAL7, BLACK, d)
    label("label_limit%d" % (n + 3), (317, 44, 71, 12), ARIALB, GREY, "off", d)
    button("btnoutlimit_%d" % (19 + n), (390, 9, 59, 34), ARIAL7, BLACK, d)
    label("label_limit%d" % (19 + n), (385, 44, 71, 12), ARIALB, GREY, "off", d)
    label("label_limit4_%d" % (n + 1), (456, 11, 31, 16), ARIAL9B, GREY, "", d)
    button(OUT_POLARITY[j], (459, 29, 21, 22), SIZE10, WHITE, d, checkable=True)
    button(suffixed("btnoutmute", n), (484, 15, 35, 34), DEFAULT, WHITE, d)
    emit("</widget>", depth)


def build():
    emit('<?xml version="1.0" encoding="UTF-8"?>', 0)
    # The view connects its slots by name itself (connectslotsbyname): much faster here.
    emit('<ui version="4.0" connectslotsbyname="false">', 0)
    emit("<class>FormMainView</class>", 0)
    emit('<widget class="QWidget" name="FormMainView">', 0)
    geometry(0, 0, 950, 575, 1)
    size("minimumSize", 919, 575, 1)
    string("windowTitle", "Form", 1)
    emit('<widget class="QWidget" name="formmaindlg" native="true">', 1)
    geometry(0, 0, 1014, 700, 2)
    size("minimumSize", 1014, 700, 2)
    size("maximumSize", 1014, 700, 2)
    for i, names in enumerate(INPUTS):
        inputstrip(i, names, 2)
    for j in range(8):
        outputstrip(j, 2)
    emit('<widget class="FormDrawLines" name="widgetdrawlines" native="true">', 2)
    geometry(294, -1, 115, 571, 3)
    emit("</widget>", 2)
    emit('<widget class="QWidget" name="widgetlockback" native="true">', 2)
    geometry(0, 0, 1014, 700, 3)
    emit("</widget>", 2)
    emit("</widget>", 1)
    emit("</widget>", 0)
    emit("<customwidgets>", 0)
    emit(" <customwidget>", 0)
    emit("  <class>FormDrawLines</class>", 0)
    emit("  <extends>QWidget</extends>", 0)
    emit("  <header>formdrawlines.h</header>", 0)
    emit("  <container>1</container>", 0)
    emit(" </customwidget>", 0)
    emit("</customwidgets>", 0)
    emit("<resources/>", 0)
    emit("<connections/>", 0)
    emit("</ui>", 0)


if __name__ == "__main__":
    build()
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "formmainview.ui")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
