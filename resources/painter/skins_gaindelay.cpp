// Skins of the gain and delay views.
#include "painter.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// A dark copy of the level meter: the cover that hides the unlit part of it.
QImage unlitmeter(QSize size)
{
    // The same helper and size as the lit meter in gainpanel, so the segment gaps of cover and
    // meter line up. The black veil leaves about a fifth of the brightness.
    QImage img = meterimage(size, true);
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(img.rect(), QColor(0, 0, 0, 200));
    return img;
}

// A gain panel: the lit meter sits where the cover hangs, with scale marks beside the
// meter and the slider.
QImage gainpanel()
{
    QImage img = panelimage(QSize(76, 528));
    QPainter p(&img);
    // The meter fills x 38 to 56 and y 30 to 114. The frame below is drawn one pixel outside it,
    // since a one-pixel outline of width 20 covers 21 columns, 37 to 57. Moving or resizing one
    // means changing the other.
    p.drawImage(38, 30, meterimage(QSize(19, 85), true));
    p.setPen(QPen(look::edge.darker(130), 1));
    p.drawRect(37, 29, 20, 86);
    for (int y = 35; y <= 107; y += 12)
        p.drawLine(34, y, 37, y);
    // These marks are unevenly spaced, so they are listed one by one instead of stepped like the
    // meter's.
    for (int y : { 188, 208, 249, 269, 310, 350, 368 })
        p.drawLine(27, y, 31, y);
    return img;
}

// The face is only the middle tone: panelimage shades it from lighter at the top to darker at the
// bottom and adds the border.
QImage edit(QSize size, QColor face)
{
    QImage img = panelimage(size, face);
    return img;
}

QImage delaypanel()
{
    QImage img = panelimage(QSize(345, 75));
    QPainter p(&img);
    p.setPen(QPen(look::edge.darker(130), 1));
    // Eleven ticks, 20 pixels apart, from x 85 to 285; the first, middle and last (85, 185, 285)
    // are longer.
    for (int i = 0; i <= 10; ++i) {
        const int x = 85 + i * 20;
        p.drawLine(x, 66, x, i % 5 == 0 ? 72 : 69);
    }
    return img;
}
}

PX_SKINS(gaindelay)
{
    const QString g = "gain/skin/";
    saveskin(g + "gain_01.png", panelimage(QSize(904, 49), look::back));
    saveskin(g + "gain-gai.png", gainpanel());
    // File names here differ by little: gain-05.png is the dark meter, while Gain-05a.png and
    // Gain05-a.png are both slider grooves. Case and dashes must be kept exactly.
    saveskin(g + "gain-05.png", unlitmeter(QSize(19, 85)));
    // The "-a" name is the unlit lamp and the plain name the lit one, whereas for the arrows below
    // an added "a" means pressed.
    saveskin(g + "gain-mute-a.png", lampimage(QSize(41, 40), "MUTE", false, look::mute));
    saveskin(g + "gain-mute.png", lampimage(QSize(41, 40), "MUTE", true, look::mute));
    saveskin(g + "gain-03.png", arrowbutton(QSize(45, 41), true, false, normal));
    saveskin(g + "gain-03a.png", arrowbutton(QSize(45, 41), true, false, pressed));
    saveskin(g + "gain-03b.png", arrowbutton(QSize(45, 41), false, false, normal));
    saveskin(g + "gain-03c.png", arrowbutton(QSize(45, 41), false, false, pressed));
    saveskin(g + "Gain-06.png", buttonimage(QSize(20, 22), "0", normal));
    saveskin(g + "Gain-06a.png", buttonimage(QSize(20, 22), "0", pressed));
    saveskin(g + "Gain-05a.png", grooveimage(QSize(30, 236), true));
    saveskin(g + "Gain05-a.png", grooveimage(QSize(30, 236), true));
    saveskin(g + "gain04.png", handleimage(QSize(34, 54), true));
    saveskin(g + "gain-04.png", handleimage(QSize(34, 54), true));
    saveskin(g + "gainedit.png", edit(QSize(58, 24), look::text));

    // The lower-case c goes into the file names, gain-INca.png and gainINc.png; only the label is
    // raised to "IN-C". Tidying this entry would rename the files.
    const char *inputs[] = { "A", "B", "c", "D" };
    for (int i = 0; i < 4; ++i) {
        const QString label = QString("IN-%1").arg(QString(inputs[i]).toUpper());
        saveskin(g + QString("gain-IN%1a.png").arg(inputs[i]),
            buttonimage(QSize(57, 31), label, normal));
        saveskin(g + QString("gainIN%1.png").arg(inputs[i]),
            buttonimage(QSize(57, 31), label, checked, look::input));
    }
    for (int o = 1; o <= 8; ++o) {
        const QString label = QString("OUT%1").arg(o);
        // Outputs 1 and 2 have a dash before the final a, the rest do not: gain-out2-a.png but
        // gain-out3a.png. The checked faces follow one pattern for all eight.
        const QString name
            = o <= 2 ? QString("gain-out%1-a.png").arg(o) : QString("gain-out%1a.png").arg(o);
        saveskin(g + name, buttonimage(QSize(57, 31), label, normal));
        saveskin(g + QString("gainout%1.png").arg(o),
            buttonimage(QSize(57, 31), label, checked, look::output));
    }

    const QString d = "delay/skin/";
    saveskin(d + "delaychun.png", delaypanel());
    // With horizontal set, the first flag picks left (false) or right (true), so delay09 points
    // left and delay09b right.
    saveskin(d + "delay09.png", arrowbutton(QSize(40, 35), false, true, normal));
    saveskin(d + "delay09a.png", arrowbutton(QSize(40, 35), false, true, pressed));
    saveskin(d + "delay09b.png", arrowbutton(QSize(40, 35), true, true, normal));
    saveskin(d + "delay09aa.png", arrowbutton(QSize(40, 35), true, true, pressed));
    saveskin(d + "delay08.png", grooveimage(QSize(227, 28), false));
    saveskin(d + "delay07.png", handleimage(QSize(37, 40), false));
    saveskin(d + "delay06.png", edit(QSize(125, 17), look::back));
    saveskin(d + "delay02.png", buttonimage(QSize(61, 47), QString(), normal));
    saveskin(d + "delay02a.png", buttonimage(QSize(61, 47), QString(), checked, look::accent));
    saveskin(d + "delay04cc.png", lampimage(QSize(26, 61), "ON", false, look::on));
    saveskin(d + "delay04c.png", lampimage(QSize(26, 61), "ON", true, look::on));
    saveskin(d + "delay05.png", panelimage(QSize(175, 22), look::back));
    // The box leaves a one-pixel margin in the 10 x 8 picture; the tip lands at x 5, y 7.
    saveskin(d + "delay03.png", downarrowimage(QSize(10, 8), QRectF(1, 1, 8, 6)));
}
