// Skins of the PEQ view: channel bar, gain group, crossover area, band scroll bar, title
// strip and lock covers. The step buttons and the bypass-all plate come from the band panel
// and the GEQ view.
#include "painter.h"

#include <QPainter>

namespace {
// The gain group's plate: marks beside the slider's travel at the scale labels' heights.
QImage gainplate()
{
    QImage img = panelimage(QSize(118, 283));
    QPainter p(&img);
    p.setPen(QPen(look::edge.darker(130), 1));
    for (int y : { 75, 103, 127, 151, 177, 200 })
        p.drawLine(43, y, 48, y);
    return img;
}

// The crossover area: a darker plate with a rule under the IIR/FIR choice's row.
QImage crossoverplate()
{
    QImage img = panelimage(QSize(723, 103), look::back);
    QPainter p(&img);
    p.setPen(QPen(look::accent.darker(170), 1));
    p.drawLine(8, 24, 715, 24);
    return img;
}

QImage titlestrip()
{
    QImage img = panelimage(QSize(631, 31), look::back);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    text(p, QRectF(0, 0, 631, 31), "PARAMETRIC EQ", look::accent, 16);
    return img;
}

// The dB field: a light face the black figures read well on.
QImage dbfield()
{
    return panelimage(QSize(59, 22), look::text.darker(115));
}
}

PX_SKINS(peq)
{
    const QString e = "eq/skin/";
    saveskin(e + "eqbtns.png", panelimage(QSize(848, 40), look::back));
    const QSize face(57, 29);
    saveskin(e + "gainbtnback.png", buttonimage(face, QString(), normal));
    saveskin(e + "gainbtnover.png", hoverimage(face));
    saveskin(e + "gainbtnpress.png", buttonimage(face, QString(), checked, look::accent));

    saveskin(e + "PEQ_03.png", gainplate());
    const QSize step(23, 19);
    saveskin(e + "PEQ_01b.png", arrowbutton(step, true, false, normal));
    saveskin(e + "PEQ_01bb.png", arrowbutton(step, true, false, pressed));
    saveskin(e + "PEQ_01a.png", arrowbutton(step, false, false, normal));
    saveskin(e + "PEQ_01aa.png", arrowbutton(step, false, false, pressed));
    saveskin(e + "PEQ_03a.png", grooveimage(QSize(44, 168), true));
    saveskin(e + "PEQ03c.png", lampimage(QSize(29, 31), QString(), false, look::mute));
    saveskin(e + "PEQ05.png", lampimage(QSize(29, 31), QString(), true, look::mute));
    saveskin(e + "PEQ03b.png", dbfield());

    saveskin(e + "eqslider.png", grooveimage(QSize(92, 18), false));
    saveskin(e + "eqsliderbtn.png", handleimage(QSize(32, 18), false));
    saveskin(e + "apeqscroolback.png", grooveimage(QSize(25, 100), true));
    saveskin(e + "apeqscrollhand.png", handleimage(QSize(24, 21), true));
    saveskin(e + "apeqscrollhand1.png", buttonimage(QSize(24, 21), QString(), checked));

    const QString b = "back/skin/";
    saveskin(b + "backall1.png", crossoverplate());
    saveskin(b + "apeqlock01.png", lockcoverimage(QSize(964, 293)));
    saveskin(b + "apeqlock02.png", lockcoverimage(QSize(1000, 250)));
    saveskin("Label/skin/PEQ--09.png", titlestrip());
}
