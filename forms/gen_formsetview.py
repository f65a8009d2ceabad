#!/usr/bin/env python3
"""Writes formsetview.ui and the two program-name dialogs, dialoginputstr.ui and dialogstr.ui.

Run from this folder after changing a table: python3 gen_formsetview.py
"""
import os
import sys

sys.dont_write_bytecode = True
from uigen import Widget, write  # noqa: E402

WHITE = "color: rgb(255, 255, 255);"
GREY = "color: rgb(200, 200, 200);"
GREY2 = "color: rgb(200,200,200);"
BLACK = "color: rgb(0, 0, 0);"
CYAN = "color: rgb(180, 255, 253);"
WHITEPAL = {"WindowText": (255, 255, 255), "Text": (255, 255, 255),
            "ButtonText": (255, 255, 255)}
LEFT = ("set", "Qt::AlignLeading|Qt::AlignLeft|Qt::AlignVCenter")
CENTRE = ("set", "Qt::AlignCenter")

# Panels on the backdrop: name, rectangle, font size, own style sheet.
PANELS = [
    ("groupBox_2", (26, 19, 234, 263), 12, CYAN),
    ("groupBox", (23, 299, 233, 263), 12, CYAN),
    ("groupBox_7", (288, 19, 227, 213), 12, None),
    ("groupBox_6", (283, 246, 233, 158), 12, None),
    ("groupBox_5", (285, 406, 231, 141), 12, None),
    ("groupBox_3", (539, 20, 363, 539), 10, ""),
]

# Captions: panel, name, rectangle, text.
CAPTIONS = [
    ("groupBox_2", "Type", (1, 52, 108, 28), "Device Type:"),
    ("groupBox_2", "label_id", (1, 106, 103, 28), "Device ID:"),
    # 4 pixels wider than it was drawn and one to the left, so the colon is not cut off; it
    # still ends where the status field begins.
    ("groupBox_2", "status", (0, 161, 130, 25), "Connect Status:"),
    ("groupBox", "label_id_2", (50, 39, 147, 29), "Program Number:"),
    ("groupBox", "Currentdata", (50, 113, 111, 26), "Current Data:"),
    ("groupBox", "promam_name", (50, 186, 133, 24), "Program Name:"),
    ("groupBox_7", "lock", (42, 46, 118, 25), "Device Lock:"),
    ("groupBox_6", "copy", (9, 52, 87, 25), "Set Copy:"),
    ("groupBox_6", "link", (9, 108, 98, 29), "Set link:"),
]

# The display-only fields: panel, name, rectangle, alignment, own style sheet.
FIELDS = [
    ("groupBox_2", "Editsettype", (120, 47, 94, 43), CENTRE, WHITE),
    ("groupBox_2", "Editsetid", (120, 100, 94, 43), CENTRE, WHITE),
    ("groupBox_2", "Editsetstatus", (130, 157, 94, 43), LEFT, WHITE),
    ("groupBox", "Editsetproid", (60, 70, 94, 43), CENTRE, "color: rgb(255, 255, 255)"),
    ("groupBox", "Editdata", (60, 141, 94, 43), LEFT, WHITE),
    ("groupBox", "Editname1", (10, 213, 205, 44), LEFT, WHITE),
]

# Buttons outside the program column: panel, name, rectangle, text, font size, style.
BUTTONS = [
    ("groupBox_2", "btnconnect", (120, 210, 94, 44), "No Device", 12, WHITE),
    ("groupBox_2", "btnloadcurdata", (2, 216, 81, 28), "Load Data", 12, BLACK),
    ("groupBox_7", "pushButton_31", (60, 75, 94, 44), "--------", 9, GREY),
    ("groupBox_6", "pushButton1", (115, 50, 94, 44), "Copy", 12, GREY),
    ("groupBox_6", "pushButton_21", (115, 103, 94, 44), "Link", 12, GREY),
    ("groupBox_5", "pushButton_51", (10, 80, 94, 44), "Load Log", 12, GREY),
    ("groupBox_5", "pushButton_61", (120, 80, 94, 44), "Mody", 12, GREY),
]

# The program buttons, all at x 267 in the program panel: name, y, text.
PROGRAMBUTTONS = [
    ("btn_ref", 50, "Refresh"),
    ("btn_loadprogram", 97, "Load Program"),
    ("btnloadcurdata_2", 144, "Save Program"),
    ("btndelete", 210, "Delete Program"),
    ("btnreset", 260, "Reset Program"),
    ("btnloadcurdata_3", 336, "Save to PC"),
    ("btnloadFromPc", 384, "Load from PC"),
    ("btnloadcurdata_4", 432, "Save all to PC"),
    ("btnloadcurdata_5", 480, "Load all from PC"),
]


def table(name, rect, columns, rows):
    return Widget("QTableWidget", name, rect, rows=rows, columns=columns, font=("Arial", 9),
                  styleSheet=BLACK,
                  editTriggers=("set", "QAbstractItemView::NoEditTriggers"),
                  selectionMode=("enum", "QAbstractItemView::SingleSelection"),
                  selectionBehavior=("enum", "QAbstractItemView::SelectRows"))


def header(name, rect, text):
    return Widget("QLabel", name, rect, font=("Arial", 9), styleSheet=GREY, text=text)


def setview():
    top = Widget("QWidget", "FormSetView", (0, 0, 1014, 700), windowTitle="Form")
    back = top.add(Widget("QWidget", "FormSetdlg", (0, 0, 1014, 700), font=(None, None, True)))
    panels = {}
    for name, rect, size, style in PANELS:
        props = {"font": ("Arial", size)}
        if style is not None:
            props["styleSheet"] = style
        props["title"] = ""
        props["flat"] = True
        panels[name] = back.add(Widget("QGroupBox", name, rect, **props))

    for panel, name, rect, text in CAPTIONS:
        props = {"font": ("Arial", 13, True), "styleSheet": WHITE}
        if name == "Type":
            props["palette"] = WHITEPAL
        props["text"] = text
        panels[panel].add(Widget("QLabel", name, rect, **props))
    for panel, name, rect, align, style in FIELDS:
        props = {"enabled": False, "font": ("Arial", 10, True), "styleSheet": style}
        if name == "Editsettype":
            props["palette"] = WHITEPAL
        props["alignment"] = align
        panels[panel].add(Widget("QLineEdit", name, rect, **props))
    # The logo preview, as large as the unit's logo.
    panels["groupBox_5"].add(Widget("QLabel", "label_12", (50, 40, 132, 32), styleSheet=GREY,
                                    text=""))
    for panel, name, rect, text, size, style in BUTTONS:
        panels[panel].add(Widget("QPushButton", name, rect, font=("Arial", size),
                                 styleSheet=style, text=text))

    programs = panels["groupBox_3"]
    tabs = programs.add(Widget("QTabWidget", "tabWidget", (3, 36, 260, 500),
                               font=("Arial", 9), styleSheet=BLACK,
                               tabPosition=("enum", "QTabWidget::North"),
                               tabShape=("enum", "QTabWidget::Triangular"), currentIndex=1))
    user = tabs.add(Widget("QWidget", "tab", attrs={"title": "User Program"}))
    user.add(table("progwidget", (6, 20, 245, 458), ["", "ID", "Flag", "Program"],
                   ["New Row"] * 30))
    user.add(header("label_7", (35, 2, 31, 20), "FLAG"))
    user.add(header("label_3", (100, 2, 71, 20), "NAME"))
    presets = tabs.add(Widget("QWidget", "tab_2", attrs={"title": "Preset Program"}))
    presets.add(table("effectwidget", (6, 20, 261, 491), ["New Column"] * 3,
                      ["New Row"] * 10))
    presets.add(header("label_8", (80, 2, 81, 20), "NAME"))
    for name, y, text in PROGRAMBUTTONS:
        programs.add(Widget("QPushButton", name, (267, y, 94, 44), font=("Arial", 9),
                            styleSheet=GREY, text=text))
    return top


def inputstr():
    top = Widget("QDialog", "DialogInputStr", (0, 0, 326, 157), font=("Arial", 10),
                 windowTitle="Input New Name")
    panel = top.add(Widget("QWidget", "widgetlock", (0, 0, 421, 281)))
    # Wider than it was drawn: "New ID:" does not fit 51 pixels; the combo starts at 110.
    panel.add(Widget("QLabel", "label_19", (30, 20, 71, 21), font=("Arial", 12),
                     styleSheet=GREY2, text="New ID:"))
    ids = panel.add(Widget("QComboBox", "cbxnewid", (110, 20, 101, 22),
                           font=("Arial", 12, True), styleSheet=""))
    ids.items = ["ID: %02d" % n for n in range(1, 31)]
    # Both name captions are wider than drawn (141 pixels), so the whole caption shows.
    panel.add(Widget("QLabel", "label_18", (30, 50, 200, 21), font=("Arial", 12),
                     styleSheet=GREY2, text="Program New Name:"))
    panel.add(Widget("QLineEdit", "EditNewName", (30, 80, 262, 26), font=("Arial", 10, True),
                     styleSheet="color: rgb(0, 0, 0);", maxLength=20, alignment=LEFT))
    panel.add(Widget("QPushButton", "pushButton_ok", (50, 120, 75, 30), font=("Arial", 14),
                     text="OK"))
    panel.add(Widget("QPushButton", "pushButton_cancel_2", (210, 120, 75, 30),
                     font=("Arial", 14), text="Cancel"))
    return top


def dialogstr():
    top = Widget("QDialog", "DialogStr", (0, 0, 326, 137), windowTitle="Dialog")
    panel = top.add(Widget("QWidget", "widgetlock1", (0, 0, 326, 137)))
    panel.add(Widget("QLabel", "label_str", (30, 20, 200, 21), font=(None, 12),
                     text="Program New Name:"))
    panel.add(Widget("QLineEdit", "lineEdit_STR", (25, 55, 262, 26)))
    panel.add(Widget("QPushButton", "pushButton_ok1", (40, 92, 75, 31), text="OK"))
    panel.add(Widget("QPushButton", "pushButton_cancel2", (180, 92, 75, 31), text="Cancel"))
    return top


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    write(os.path.join(here, "formsetview.ui"), setview())
    write(os.path.join(here, "dialoginputstr.ui"), inputstr())
    write(os.path.join(here, "dialogstr.ui"), dialogstr())


if __name__ == "__main__":
    main()
