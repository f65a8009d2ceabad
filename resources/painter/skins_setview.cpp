// Skins of the set-device view and its program-name dialog.
#include "painter.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The view's backdrop: its group boxes draw nothing, so the panels they stand for are
// painted here at their places.
QImage setbackdrop()
{
    QImage img = panelimage(QSize(1014, 700), look::back);
    QPainter p(&img);
    const QRect panels[] = {
        { 26, 19, 234, 263 },
        { 23, 299, 233, 263 },
        { 288, 19, 227, 213 },
        { 283, 246, 233, 158 },
        { 285, 406, 231, 141 },
        { 539, 20, 363, 539 },
    };
    for (const QRect &r : panels)
        p.drawImage(r.topLeft(), panelimage(r.size()));
    return img;
}

// A display field: sunk, darker than the panel around it.
QImage field(QSize size, QColor face)
{
    QImage img = panelimage(size, face);
    QPainter p(&img);
    p.setPen(QPen(look::back.darker(160), 1));
    p.drawLine(1, 1, size.width() - 2, 1);
    p.drawLine(1, 1, 1, size.height() - 2);
    return img;
}
}

PX_SKINS(setview)
{
    const QString s = "setview/skin/";
    const QColor hover = look::panel.lighter(150);
    saveskin("back/skin/setting_01.png", setbackdrop());
    saveskin(s + "setting001.png", buttonimage(QSize(94, 44), QString(), normal));
    saveskin(s + "setting0001a.png", buttonimage(QSize(94, 44), QString(), checked, hover));
    saveskin(s + "setting002.png", field(QSize(94, 43), look::back));
    saveskin(s + "setting003.png", field(QSize(205, 44), look::back));

    saveskin("back/skin/backmain.png", panelimage(QSize(661, 381), look::back));
    const QSize small(75, 30);
    saveskin("buttons/skin/abtn.png", buttonimage(small, QString(), normal));
    saveskin("buttons/skin/abtnover.png", buttonimage(small, QString(), checked, hover));
    saveskin("buttons/skin/abtndown.png", buttonimage(small, QString(), pressed));
    saveskin(s + "asetedit2.png", field(QSize(262, 26), look::text));
    // The face and arrow of every combo box of the program.
    saveskin("eq/skin/PEQ_001.png", field(QSize(143, 27), look::back));
    saveskin("eq/skin/eqcomboxbtn.png", downarrowimage(QSize(17, 16), QRectF(3, 5, 11, 6)));
}
