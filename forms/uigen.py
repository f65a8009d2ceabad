"""Small writer for Qt Designer forms, shared by the gen_*.py scripts in this folder.

Each script describes its widgets with Widget(...) and writes the .ui next to itself; the
.ui is what the build reads, the scripts only save typing the repetitive parts.
"""
from xml.sax.saxutils import escape

# Channel captions in chindex order, inputs first; every form that names channels takes them
# from here.
INLETTERS = "ABCD"
INPUTS = ["IN-" + letter for letter in INLETTERS]
OUTPUTS = ["OUT%d" % n for n in range(1, 9)]
CHANNELS = INPUTS + OUTPUTS


class Widget:
    """A widget of a form. font is (family, size) or (family, size, bold); a family or size of
    None is left out. palette is {"WindowText": (r, g, b), ...}, the same in every colour
    group, or {"active": {...}, "inactive": {...}, "disabled": {...}}. attrs are the widget's
    attributes in its parent (a tab page's "title"); rows and columns the header texts of a
    table widget."""

    def __init__(self, cls, name, rect=None, attrs=None, rows=None, columns=None, **props):
        self.cls = cls
        self.name = name
        self.rect = rect
        self.attrs = attrs or {}
        self.rows = rows or []
        self.columns = columns or []
        self.props = props
        self.children = []
        self.items = []
        # Stacking of the children from bottom to top, when it differs from creation order.
        self.zorder = []

    def add(self, child):
        self.children.append(child)
        return child


def _value(key, value, ind):
    pad = " " * ind
    if key == "font":
        family, size = value[0], value[1]
        out = [pad + "<font>"]
        if family:
            out.append(pad + " <family>%s</family>" % escape(family))
        if size:
            out.append(pad + " <pointsize>%d</pointsize>" % size)
        if len(value) > 2 and value[2]:
            out.append(pad + " <bold>true</bold>")
        out.append(pad + "</font>")
        return out
    if key == "palette":
        out = [pad + "<palette>"]
        groups = ("active", "inactive", "disabled")
        # Either one role table for every group or a table per group.
        pergroup = set(value) <= set(groups)
        for group in groups:
            out.append(pad + " <%s>" % group)
            for role, (r, g, b) in (value[group] if pergroup else value).items():
                out += [pad + '  <colorrole role="%s">' % role,
                        pad + '   <brush brushstyle="SolidPattern">',
                        pad + '    <color alpha="255">',
                        pad + "     <red>%d</red>" % r, pad + "     <green>%d</green>" % g,
                        pad + "     <blue>%d</blue>" % b,
                        pad + "    </color>", pad + "   </brush>", pad + "  </colorrole>"]
            out.append(pad + " </%s>" % group)
        out.append(pad + "</palette>")
        return out
    if key in ("minimumSize", "maximumSize", "baseSize"):
        return [pad + "<size>", pad + " <width>%d</width>" % value[0],
                pad + " <height>%d</height>" % value[1], pad + "</size>"]
    if isinstance(value, bool):
        return [pad + "<bool>%s</bool>" % ("true" if value else "false")]
    if isinstance(value, int):
        return [pad + "<number>%d</number>" % value]
    if isinstance(value, float):
        return [pad + "<double>%r</double>" % value]
    if isinstance(value, tuple) and value[0] == "enum":
        return [pad + "<enum>%s</enum>" % value[1]]
    if isinstance(value, tuple) and value[0] == "set":
        return [pad + "<set>%s</set>" % value[1]]
    if key == "styleSheet":
        return [pad + '<string notr="true">%s</string>' % escape(value)]
    if value == "":
        return [pad + "<string/>"]
    return [pad + "<string>%s</string>" % escape(value)]


def _prop(key, value, ind):
    pad = " " * ind
    return ([pad + '<property name="%s">' % key] + _value(key, value, ind + 1)
            + [pad + "</property>"])


def _rect(r, ind):
    pad = " " * ind
    return [pad + '<property name="geometry">', pad + " <rect>",
            pad + "  <x>%d</x>" % r[0], pad + "  <y>%d</y>" % r[1],
            pad + "  <width>%d</width>" % r[2], pad + "  <height>%d</height>" % r[3],
            pad + " </rect>", pad + "</property>"]


def _widget(w, ind):
    pad = " " * ind
    out = [pad + '<widget class="%s" name="%s">' % (w.cls, w.name)]
    if w.rect:
        out += _rect(w.rect, ind + 1)
    for k, v in w.props.items():
        out += _prop(k, v, ind + 1)
    for k, v in w.attrs.items():
        out += ([pad + ' <attribute name="%s">' % k] + _value(k, v, ind + 2)
                + [pad + " </attribute>"])
    for tag, texts in (("row", w.rows), ("column", w.columns)):
        for text in texts:
            out += [pad + " <%s>" % tag] + _prop("text", text, ind + 2) + [pad + " </%s>" % tag]
    for text in w.items:
        out += [pad + " <item>"] + _prop("text", text, ind + 2) + [pad + " </item>"]
    for c in w.children:
        out += _widget(c, ind + 1)
    for name in w.zorder:
        out.append(pad + " <zorder>%s</zorder>" % name)
    out.append(pad + "</widget>")
    return out


def _customwidgets(custom):
    """custom: (class, header) pairs of our own widget classes, each a QWidget."""
    if not custom:
        return []
    out = [" <customwidgets>"]
    for cls, header in custom:
        out += ["  <customwidget>", "   <class>%s</class>" % cls, "   <extends>QWidget</extends>",
                "   <header>%s</header>" % header, "   <container>1</container>",
                "  </customwidget>"]
    return out + [" </customwidgets>"]


def write(path, top, custom=None, byname=True):
    """byname=False leaves the by-name slot connection out of setupUi: the view makes it
    itself (connectslotsbyname), which is much faster for hundreds of slots and widgets."""
    head = '<ui version="4.0">' if byname else '<ui version="4.0" connectslotsbyname="false">'
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', head,
             " <class>%s</class>" % top.name]
    lines += _widget(top, 1)
    lines += _customwidgets(custom)
    lines += [" <resources/>", " <connections/>", "</ui>", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
