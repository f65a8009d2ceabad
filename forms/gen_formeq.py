#!/usr/bin/env python3
"""Writes formeq.ui: the PEQ view with its channel bar, gain group, plot, band panel,
crossover and FIR panels, bypass-all button, scroll bars and lock covers.

Backgrounds and button faces come from the application style sheet by object name; the
form keeps only the text colours, fonts and palettes.
"""
import os
import sys

sys.dont_write_bytecode = True
from uigen import CHANNELS as NAMES, Widget, write  # noqa: E402

WHITE = "color: rgb(255, 255, 255);"
CENTRE = ("set", "Qt::AlignCenter")
RIGHT = ("set", "Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter")
HORIZONTAL = ("enum", "Qt::Horizontal")
VERTICAL = ("enum", "Qt::Vertical")
WHEEL = ("enum", "Qt::WheelFocus")
F1 = ("Arial", 14)
F2 = (None, 10)
F3 = (None, 11)
F4 = ("Arial", 11, True)
LABELS = {"WindowText": (255, 255, 255), "Text": (255, 255, 255),
          "ButtonText": (255, 255, 255)}
GREYED = {"WindowText": (118, 116, 108), "Text": (118, 116, 108),
          "ButtonText": (118, 116, 108)}
LABELPALETTE = {"active": LABELS, "inactive": LABELS, "disabled": GREYED}

CHANNELS = list(zip(["eqbtnina", "eqbtninb", "eqbtninc", "eqbtnind"] +
                    ["eqbtnout%d" % n for n in range(1, 9)],
                    [5, 70, 140, 210] + [290 + 70 * (n - 1) for n in range(1, 9)], NAMES))
# The gain scale, top to bottom of the slider's travel, in creation order.
SCALE = [("label_5", (20, 192), "-40"), ("label_6", (19, 119), " -10"),
         ("label_7", (18, 95), "0"), ("label_8", (20, 143), "-20"),
         ("label_157", (19, 169), "-30"), ("label_9", (20, 67), "+12")]
IIRLABELS = [("labelhp", (52, 21, 75, 21), "HIGH PASS"), ("labellp", (52, 43, 75, 21), "LOW PASS"),
             ("labeltype", (173, 0, 71, 21), "TYPE"), ("labelfreq", (293, 1, 101, 21), "FREQUENCY")]
# label_hp and label_lp lie below the FIR panel's area: they exist but are never seen.
FIRLABELS = [("label_filter", (1, 21, 57, 21), "FILTER"),
             ("label_winfun", (156, 0, 146, 21), "WINDOW FUNCTION"),
             ("label_order", (1, 46, 57, 21), "ORDER"), ("label_hp", (570, 500, 91, 21), "HP PASS"),
             ("label_lp", (570, 500, 91, 21), "LP PASS"),
             ("label_firfreq", (311, 0, 101, 21), "FREQUENCY")]
SLOPES = ["FLAT THRU", "Bessel  12", "Butwrth 12", "Lnk/Ril 12", "Bessel  24", "Butwrth 24",
          "Lnk/Ril 24", "Bessel  36", "Butwrth 36", "Lnk/Ril 36"]
WINDOWS = ["BartlettWin", "BartLettHannWin", "RectangularWin", "HannWin", "BohmanWin",
           "ParzenWin", "HammingWin", "BlackManWin", "BlackManHarrisWin", "FlatTopWin",
           "NuttalWin"]


def step(name, rect):
    return Widget("QPushButton", name, rect, enabled=True, styleSheet=WHITE, text="",
                  autoRepeat=True, flat=True)


def lowslider(name, rect):
    # Placeholder range; the view sets the working one.
    return Widget("QSlider", name, rect, focusPolicy=WHEEL, maximum=61, value=5,
                  orientation=HORIZONTAL)


def highslider(name, rect):
    return Widget("QSlider", name, rect, mouseTracking=False, focusPolicy=WHEEL, maximum=398,
                  pageStep=1, value=4, orientation=HORIZONTAL, tickInterval=0)


def combo(name, rect, items):
    c = Widget("QComboBox", name, rect, font=F2, layoutDirection=("enum", "Qt::LeftToRight"),
               maxVisibleItems=14)
    c.items = items
    return c


def labels(panel, rows, **props):
    for name, rect, text in rows:
        panel.add(Widget("QLabel", name, rect, font=F3, text=text, **props))


def edit(name, rect, **props):
    return Widget("QLineEdit", name, rect, enabled=True, font=F1, alignment=CENTRE, **props)


def channelbar():
    bar = Widget("QWidget", "widgeteqtop", (37, 285, 848, 40))
    for name, x, text in CHANNELS:
        bar.add(Widget("QPushButton", name, (x, 5, 57, 29), enabled=True, font=F1,
                       styleSheet=WHITE, text=text, checkable=True, autoRepeat=True,
                       autoExclusive=True, flat=True))
    return bar


def gaingroup():
    g = Widget("QWidget", "widgeteqgain", (765, 5, 118, 283))
    g.add(step("eqbtnup", (52, 32, 23, 19)))
    g.add(Widget("QSlider", "vlSliderGain_1", (40, 52, 44, 168), focusPolicy=WHEEL,
                 maximum=270, orientation=VERTICAL))
    g.add(step("eqbtndown", (52, 222, 23, 19)))
    g.add(Widget("QPushButton", "eq_btngainm", (13, 241, 29, 31), enabled=True, font=F1,
                 styleSheet=WHITE, text="", checkable=True, flat=True))
    for name, (x, y), text in SCALE:
        g.add(Widget("QLabel", name, (x, y, 21, 16), text=text, alignment=RIGHT))
    g.add(Widget("QDoubleSpinBox", "eq_lineEdit", (46, 245, 59, 22), font=F1, alignment=CENTRE,
                 buttonSymbols=("enum", "QAbstractSpinBox::NoButtons"), suffix="", decimals=1,
                 minimum=-40.0, maximum=12.0, singleStep=0.1, value=0.0))
    return g


def iirpanel():
    p = Widget("QWidget", "widget_iir", (0, 24, 723, 88))
    p.add(step("btndowneqfreqlow", (422, 44, 21, 25)))
    p.add(lowslider("sldreqfreqlow", (445, 49, 92, 18)))
    p.add(step("btnupeqfreqlow", (539, 44, 21, 25)))
    p.add(edit("Editeqfreqlow", (295, 45, 91, 22)))
    p.add(step("btndowneqfreqhigh", (422, 20, 21, 25)))
    p.add(step("btnupeqfreqhigh", (539, 20, 21, 25)))
    p.add(highslider("sldreqfreqhigh", (445, 22, 92, 18)))
    p.add(edit("Editeqfreqhigh", (295, 20, 91, 22), dragEnabled=False))
    p.add(combo("cbxHPFSlopelow", (135, 44, 123, 22), SLOPES))
    p.add(combo("cbxHPFSlopehigh", (135, 19, 123, 22), SLOPES))
    labels(p, IIRLABELS, palette=LABELPALETTE)
    return p


def firpanel():
    p = Widget("QWidget", "widget_fir", (0, 24, 661, 78))
    p.add(lowslider("sldreqfirlow", (433, 46, 92, 18)))
    p.add(combo("cbxFirWindows", (156, 21, 141, 22), WINDOWS))
    p.add(combo("cbxFirFlat", (60, 21, 81, 22), ["FLAT", "HP", "LP", "BP"]))
    p.add(highslider("sldreqfirhigh", (433, 21, 92, 18)))
    p.add(combo("cbxFirorder", (60, 46, 81, 22), ["64", "96", "114"]))
    labels(p, FIRLABELS, styleSheet=WHITE)
    p.add(edit("Editeqfirfreqlow", (310, 46, 91, 22)))
    p.add(edit("Editeqfirfreqhigh", (310, 21, 91, 22)))
    p.add(step("btndowneqfreqhigh_2", (410, 17, 21, 25)))
    p.add(step("btndowneqfreqlow_2", (410, 46, 21, 25)))
    p.add(step("btnupeqfreqhigh_2", (538, 17, 21, 25)))
    p.add(step("btnupeqfreqlow_2", (538, 46, 21, 25)))
    return p


def crossover():
    area = Widget("QWidget", "widgetoutaa", (39, 192, 723, 103))
    area.add(iirpanel())
    area.add(Widget("QComboBox", "comboBox_ir", (60, 0, 69, 24))).items = ["IIR", "FIR"]
    area.add(firpanel())
    return area


def scroller(name):
    return Widget("QSlider", name, (8, 55, 25, 100), focusPolicy=WHEEL, maximum=520,
                  tracking=True, orientation=VERTICAL)


def main():
    top = Widget("QDialog", "FormEq", (0, 0, 1014, 900), windowTitle="EQ")
    root = top.add(Widget("QWidget", "widgeteqin", (0, 0, 1014, 900)))
    root.add(channelbar())
    root.add(gaingroup())
    root.add(Widget("FormEqDraw", "widgetdraw", (30, 320, 860, 260), styleSheet=""))
    viewport = root.add(Widget("QWidget", "widgeteqbtns", (20, 34, 748, 260)))
    viewport.add(Widget("Formeqbtns", "widgeteqbtn", (0, 30, 748, 500)))
    root.add(crossover())
    root.add(Widget("QPushButton", "btneqbypassall", (637, -2, 127, 35), enabled=True, font=F4,
                    styleSheet=WHITE, text="BypassAll", checkable=True, flat=True))
    root.add(scroller("vlSlidereqview"))
    root.add(Widget("QWidget", "widgetpeqlockback", (0, 0, 964, 293)))
    root.add(Widget("QWidget", "widgetpeqlockback_2", (30, 328, 1000, 250)))
    root.add(Widget("QLabel", "label666", (8, 3, 631, 31), text=""))
    root.add(scroller("vlSlidereqview_2"))
    # The crossover area covers the lower band rows; the covers lie over everything but the
    # title strip, the second scroll bar and the channel bar.
    root.zorder = ["widgeteqgain", "widgetdraw", "widgeteqbtns", "widgetoutaa", "btneqbypassall",
                   "vlSlidereqview", "widgetpeqlockback", "widgetpeqlockback_2", "label666",
                   "vlSlidereqview_2", "widgeteqtop"]
    write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "formeq.ui"), top,
          custom=[("FormEqDraw", "formeqdraw.h"), ("Formeqbtns", "formeqbtns.h")],
          byname=False)


if __name__ == "__main__":
    main()
