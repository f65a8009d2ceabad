// Skins of the PEQ band panel; its combo boxes take the face every combo box has.
#include "painter.h"

#include <QPainter>

namespace {
// A dark field drawn in the top-left `face` of a larger picture: the style sheet puts the
// picture at the widget's top-left corner and the widget clips the rest.
QImage field(QSize size, QSize face, QColor tint)
{
    QImage img = blankimage(size);
    QPainter p(&img);
    p.drawImage(0, 0, panelimage(face, tint));
    return img;
}
}

PX_SKINS(eqbands)
{
    const QString e = "eq/skin/";
    // The band number is written by the button itself, in light grey.
    saveskin(e + "eq1btn.png", buttonimage(QSize(16, 26), QString(), normal));
    saveskin(e + "eq1btndown.png",
        buttonimage(QSize(16, 26), QString(), checked, look::accent.darker(170)));
    // "ByPass" and "Set0" are written by the buttons in white; a bypassed band glows red.
    saveskin(e + "PEQ_07.png", buttonimage(QSize(78, 36), QString(), normal));
    saveskin(
        e + "PEQ_07a.png", buttonimage(QSize(78, 36), QString(), checked, look::mute.darker(140)));
    saveskin(e + "PEQ_08.png", buttonimage(QSize(49, 30), QString(), normal));
    saveskin(e + "PEQ_08a.png", buttonimage(QSize(49, 30), QString(), pressed));
    saveskin(e + "PEQ_02a.png", arrowbutton(QSize(21, 23), false, true, normal));
    saveskin(e + "PEQ_02aa.png", arrowbutton(QSize(21, 23), false, true, pressed));
    saveskin(e + "PEQ_02b.png", arrowbutton(QSize(21, 23), true, true, normal));
    saveskin(e + "PEQ_02bb.png", arrowbutton(QSize(21, 23), true, true, pressed));
    saveskin(e + "PEQ02a1.png", field(QSize(106, 25), QSize(97, 16), look::back.darker(130)));
}
