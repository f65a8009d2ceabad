#!/usr/bin/env python3
"""Writes formlimit.ui (twelve limiter rows, the transfer curve and the lock covers) and the
limiter view's section of ../resources/style.txt, both from the channel table below.

The root panel sits in a scroll area: the input rows lie below the part of the view that
the document area shows, and the scroll area is how they are reached.
"""
import os
import sys

sys.dont_write_bytecode = True
from uigen import CHANNELS, Widget, write  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WHITE = "color: rgb(255, 255, 255);"
BLACK = "color: rgb(0, 0, 0);"
PANELHEIGHT = 1160  # the lowest input row ends at y 1143

# chindex order: row panel y, channel button y, mode combo y, button text
ROWS = [place + (name,) for place, name in zip([
    (898, 900, 932), (959, 961, 993), (1020, 1022, 1054), (1081, 1083, 1115),
    (52, 54, 86), (114, 115, 147), (175, 176, 208), (236, 237, 269),
    (297, 298, 330), (358, 359, 391), (419, 420, 452), (480, 481, 513),
], CHANNELS)]
BUTTONS = ["limit_btnina", "limit_btninb", "limit_btninc", "limit_btnind"] + [
    "limit_btnout%d" % i for i in range(1, 9)]
COMBOS = ["comboxlimit"] + ["comboxlimit%d" % n for n in range(2, 13)]
# Creation order of the row panels (chno) and of the buttons and combos (stacking order).
PANELORDER = [3, 1, 4, 2, 11, 5, 9, 10, 12, 7, 8, 6]
TOPORDER = ["comboxlimit", "limit_btnina", "comboxlimit2", "limit_btninb", "comboxlimit3",
            "limit_btninc", "limit_btnind", "comboxlimit4", "limit_btnout5", "comboxlimit5",
            "limit_btnout3", "comboxlimit7", "limit_btnout7", "comboxlimit11", "comboxlimit6",
            "comboxlimit8", "limit_btnout4", "limit_btnout2", "comboxlimit9", "comboxlimit10",
            "limit_btnout6", "limit_btnout8", "limit_btnout1", "comboxlimit12"]
MODES = ["OFF", "H-KN", "S-KN1", "S-KN2", "S-KN3", "S-KN4", "S-KN5"]
# Parameter groups: name suffix, x in the row panel, slider range and start value.
GROUPS = [("_attack", 4, 50, 6000, 50), ("_release", 128, 1, 199, 5),
          ("_ratio", 252, 0, 61, None), ("_shold", 376, 0, 61, 5)]


# Name stems of each group's slider, field, down and up button: (inputs, outputs).
STEMS = [
    (("sldrlimitina", "Editdelayinmi_", "btndelayinmidown_", "btndelayinmiup_"),
     ("sldrlimita", "Editdelayoutmi_", "btndelaymioutdown_", "btndelaymioutup_")),
    (("sldrlimitinb", "Editdelayinme_", "btndelayinmedown_", "btndelayinmeup_"),
     ("sldrlimitb", "Editdelayme_", "btndelaymedown_", "btndelaymeup_")),
    (("sldrlimitinc", "Editdelayinfe_", "btndelayinfedown_", "btndelayinfeup_"),
     ("sldrlimitc", "Editdelayfe_", "btndelayfedown_", "btndelayfeup_")),
    (("sldrlimitind", "Editlimitinhold", "btndelayinmidown_", "btndelayinmiup_"),
     ("sldrlimitd", "Editlimithold", "btndelaymidown_", "btndelaymiup_")),
]


def controls(c):
    """(slider, field, down, up) of each group of chindex c, in GROUPS order."""
    out = c >= 4
    k = c - 4 if out else c  # place among the inputs or the outputs
    n = str(c + 1 if out else c + 5)
    s = "" if k == 0 else str(k)
    t = "" if k == 0 else "_%d" % (k + 1)
    names = []
    for g, stems in enumerate(STEMS):
        slider, field, down, up = stems[out]
        if GROUPS[g][0] == "_shold":
            names.append((slider + t, field + t, down + str(13 + k), up + str(13 + k)))
        else:
            names.append((slider + s, field + n, down + n, up + n))
    return names


def rowpanel(c):
    chno = c + 1
    row = Widget("QWidget", "widgetlimit%d" % chno, (421, ROWS[c][0], 500, 63))
    for g, ((suffix, x, lo, hi, start), names) in enumerate(zip(GROUPS, controls(c))):
        slider, field, down, up = names
        group = row.add(Widget("QWidget", "widgetlimit%d%s" % (chno, suffix), (x, 0, 120, 59)))
        if start is None:
            start = 5 if c < 4 else 0
        props = dict(focusPolicy=("enum", "Qt::WheelFocus"))
        if lo:
            props["minimum"] = lo
        props.update(maximum=hi, value=start, orientation=("enum", "Qt::Horizontal"))
        group.add(Widget("QSlider", slider, (32, 29 if chno == 11 else 28, 65, 22), **props))
        fieldprops = dict(font=("Arial", 14), alignment=("set", "Qt::AlignCenter"))
        if suffix == "_ratio":
            fieldprops["enabled"] = False
        group.add(Widget("QLineEdit", field, (11, 6, 99, 19), **fieldprops))
        for name, bx in ((down, 8), (up, 96)):
            group.add(Widget("QPushButton", name, (bx, 29, 21, 25), styleSheet=WHITE, text="",
                             autoRepeat=True, flat=True))
    return row


def form():
    top = Widget("QWidget", "FormLimit", (0, 0, 1014, PANELHEIGHT),
                 maximumSize=(1014, PANELHEIGHT), windowTitle="Form")
    area = top.add(Widget("QScrollArea", "scrollarealimit", (0, 0, 919, 605),
                          frameShape=("enum", "QFrame::NoFrame"), focusPolicy=("enum", "Qt::NoFocus"),
                          horizontalScrollBarPolicy=("enum", "Qt::ScrollBarAlwaysOff"),
                          widgetResizable=False))
    back = area.add(Widget("QWidget", "widgetlimit", (0, 0, 1014, PANELHEIGHT)))
    back.add(Widget("CompressorCur", "Compwidget", (24, 70, 285, 285)))
    black = {"WindowText": (0, 0, 0), "Text": (0, 0, 0), "ButtonText": (0, 0, 0)}
    # The scale labels get a face of their own: the default one is too wide for "+20".
    scale = ("Arial", 8)
    back.add(Widget("QLabel", "label_12", (2, 255, 21, 16), palette=black, font=scale,
                    styleSheet=BLACK, text="<html><head/><body><p>-20</p></body></html>"))
    back.add(Widget("QLabel", "label_9", (5, 166, 16, 16), palette=black, font=scale,
                    styleSheet=BLACK, layoutDirection=("enum", "Qt::LeftToRight"), text=" 0"))
    back.add(Widget("QLabel", "label_8", (2, 76, 21, 16), palette=black, font=scale,
                    styleSheet=BLACK, text="+20"))
    for name, x, text in (("label_13", 16, "-40"), ("label_14", 105, "-20"),
                          ("label_15", 195, " 0"), ("label_16", 284, "+20")):
        back.add(Widget("QLabel", name, (x, 358, 21, 16), font=scale, styleSheet=BLACK,
                        text=text))
    for chno in PANELORDER:
        back.add(rowpanel(chno - 1))
    for name, x in (("btnout58", 206), ("btnout14", 114)):
        back.add(Widget("QPushButton", name, (x, 960, 95, 30),
                        styleSheet="color:rgb(255, 255, 255)", text="", checkable=True))
    for name in TOPORDER:
        if name in BUTTONS:
            c = BUTTONS.index(name)
            back.add(Widget("QPushButton", name, (351, ROWS[c][1], 57, 29), font=("Arial", 14),
                            styleSheet=WHITE, text=ROWS[c][3], checkable=True, autoRepeat=True,
                            autoExclusive=True, flat=True))
        else:
            c = COMBOS.index(name)
            combo = back.add(Widget("QComboBox", name, (351, ROWS[c][2], 59, 21)))
            combo.items = ["H_KN" if i == 1 and c == 0 else m for i, m in enumerate(MODES)]
    back.add(Widget("QWidget", "widgetlimitlockback", (0, 0, 941, 540)))
    back.add(Widget("QWidget", "widgetlimitlockback_2", (305, 542, 616, 437)))
    back.add(Widget("QLabel", "labelLIMIT", (340, 13, 580, 35), text=""))
    back.add(Widget("QLabel", "labelfenge", (351, 790, 560, 5), text=""))
    back.add(Widget("QLabel", "label", (16, 6, 291, 51), font=("", 22, True),
                    styleSheet="background-image: url(:/back/skin/rmsl.png);", text=""))
    return top


def rule(selectors, body):
    return ",\n".join(selectors) + " { " + body + " }"


def style():
    every = [controls(c) for c in range(12)]
    groups = ["QWidget#widgetlimit%d%s" % (c + 1, g[0]) for c in range(12) for g in GROUPS]
    sliders = ["QSlider#" + names[0] for row in every for names in row]
    fields = ["QLineEdit#" + names[1] for row in every for names in row]
    downs = ["QPushButton#" + names[2] for row in every for names in row]
    ups = ["QPushButton#" + names[3] for row in every for names in row]
    buttons = ["QPushButton#" + b for b in BUTTONS]
    combos = ["QComboBox#" + b for b in COMBOS]
    limit = "url(:/limit/skin/%s)"
    rules = [
        # The picture covers the curve and the output rows; the panel below it is plain.
        "QWidget#widgetlimit { background-color: rgb(43, 45, 49); "
        "background-image: url(:/back/skin/limit-10.png); background-repeat: no-repeat; }",
        rule(buttons, "background: %s; border: none; color: rgb(0, 0, 0);"
             % (limit % "gainbtnback.png")),
        rule([b + ":hover" for b in buttons], "background: %s; border: none; color: rgb(0, 0, 0);"
             % (limit % "gainbtnover.png")),
        rule([b + ":pressed" for b in buttons],
             "background: %s; border: none; color: rgb(0, 0, 0);" % (limit % "gainbtnpress.png")),
        rule([b + ":checked" for b in buttons], "background: %s; border: none;"
             % (limit % "gainbtnpress.png")),
    ]
    for page in ("14", "58"):
        name = "QPushButton#btnout" + page
        for states, picture in (([""], "limitout%s.png"), ([":hover"], "limitout%sok.png"),
                                ([":pressed", ":checked"], "limitout%sover.png")):
            rules.append(rule([name + s for s in states],
                              "background: %s; border: none; color: rgb(255, 255, 255);"
                              % (limit % (picture % page))))
    rules += [
        # A narrow drop-down part and little padding: "S-KN5" fills the 59-pixel combo.
        rule(combos, "background: %s; border: -3px solid gray; border-radius: 4px; "
             "color: rgb(255, 255, 255); padding-left: 3px;" % (limit % "compress_01.png")),
        rule([c + "::drop-down" for c in combos],
             "image: url(:/delay/skin/delay03.png); top: 5px; width: 12px; border: none;"),
        # The open list is no narrower than its items: the box is too narrow for "S-KN5"
        # beside the list's mark column.
        rule([c + " QAbstractItemView" for c in combos], "min-width: 6em;"),
        rule(groups, "background-image: %s;" % (limit % "PEQ_limit02.png")),
        rule([s + "::groove:horizontal" for s in sliders],
             "background-image: %s; top: 0px;" % (limit % "PEQ_limit02a2.png")),
        rule([s + "::handle:horizontal" for s in sliders],
             "background-image: %s; top: 0px; left: -1px; right: -1px; width: 25px; "
             "height: 22px; border-radius: 1px;" % (limit % "PEQ_limit02c.png")),
        rule(fields, "background: %s; border: -4px solid gray; border-radius: 4px; "
             "color: rgb(255, 255, 255);" % (limit % "limitPEQ02a1.png")),
        rule(downs, "background: %s; border: none; color: rgb(0, 0, 0);"
             % (limit % "PEQ_limit02a.png")),
        rule([d + ":pressed" for d in downs], "background: %s; border: none; color: rgb(0, 0, 0);"
             % (limit % "PEQ_limit02aa.png")),
        rule(ups, "background: %s; border: none; color: rgb(0, 0, 0);"
             % (limit % "PEQ_limit02b.png")),
        rule([u + ":pressed" for u in ups], "background: %s; border: none; color: rgb(0, 0, 0);"
             % (limit % "PEQ_limit02bb.png")),
        "QLabel#labelLIMIT { background: url(:/Label/skin/limit-LABEL.png); border: none; }",
        "QLabel#labelfenge { background: url(:/Label/skin/PEQblack-limit01.png); border: none; }",
        "QWidget#widgetlimitlockback { background-image: url(:/back/skin/alockchange.png); }",
        # The document area shows 919 pixels of a view: a slim bar keeps the rows' right-hand
        # buttons clear.
        "QScrollArea#scrollarealimit { border: none; background: rgb(43, 45, 49); }",
        "QScrollArea#scrollarealimit QScrollBar:vertical { width: 8px; margin: 0px; "
        "background: rgb(43, 45, 49); }",
        "QScrollArea#scrollarealimit QScrollBar::handle:vertical { min-height: 40px; "
        "border-radius: 3px; background: rgb(240, 160, 48); }",
        "QScrollArea#scrollarealimit QScrollBar::add-line:vertical,\n"
        "QScrollArea#scrollarealimit QScrollBar::sub-line:vertical { height: 0px; }",
        "QScrollArea#scrollarealimit QScrollBar::add-page:vertical,\n"
        "QScrollArea#scrollarealimit QScrollBar::sub-page:vertical { background: none; }",
    ]
    return rules


BEGIN = "/* ---- limiter view (FormLimit): written by forms/gen_formlimit.py ---- */"
END = "/* ---- end of the limiter view ---- */"


def writestyle(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    section = BEGIN + "\n" + "\n".join(style()) + "\n" + END + "\n"
    if BEGIN in text:
        head, rest = text.split(BEGIN, 1)
        tail = rest.split(END + "\n", 1)[1]
        text = head + section + tail
    else:
        text = text.rstrip("\n") + "\n" + section
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    write(os.path.join(HERE, "formlimit.ui"), form(),
          custom=[("CompressorCur", "compressorcur.h")], byname=False)
    writestyle(os.path.join(HERE, "..", "resources", "style.txt"))


if __name__ == "__main__":
    main()
