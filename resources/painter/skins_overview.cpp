// Pictures of the main overview: strip backgrounds with the faces of their buttons, the
// lit states of the strip buttons, routing letters in the inputs' line colours, mute,
// polarity, channel badges and the four lock covers.
#include "painter.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The routing-line colours of IN-A..IN-D; the routed letter buttons use them too.
const QColor inputcolour[4]
    = { QColor(252, 213, 82), QColor(4, 228, 7), QColor(228, 4, 4), QColor(79, 100, 205) };
// The section colours tie a strip to its lit buttons: the strips hand them to bar() and the skin
// list hands them to litbutton(), so changing one recolours both. routebar has no lit button and
// fills a bar only.
const QColor gainbar(0x2c, 0x5c, 0xc8);
const QColor eqbar(0x2a, 0x50, 0x80);
const QColor delaybar(0x80, 0x4c, 0xb8);
const QColor limitbar(0x2e, 0x9a, 0x48);
const QColor peakbar(0xd0, 0x5a, 0x9a);
const QColor routebar(0xe8, 0xc4, 0x3a);

// A button face drawn into a strip background: the flat buttons over it draw nothing.
void face(QPainter &p, const QRect &r, const QString &label, QColor tint = look::panel)
{
    // The button is made without a label and the text goes on afterwards at size 11, the size
    // litbutton uses too, so the word keeps its look when the button lights.
    p.drawImage(r.topLeft(), buttonimage(r.size(), QString(), normal, tint));
    text(p, r, label, look::text, 11);
}

// Leaves the painter without a pen and with c as its brush, so an outlined shape drawn later must
// set both again, as dot does.
void bar(QPainter &p, const QRect &r, QColor c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The fill is drawn in half a pixel on each side: a bar at x 79, 67 wide, covers 79.5 to
    // 145.5.
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

void dot(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(look::edge.darker(130), 1));
    p.setBrush(look::back.darker(140));
    p.drawEllipse(r);
}

// A lit strip button: the face in its section's colour with the section's name.
QImage litbutton(const QString &label, QColor c, bool pressedstate)
{
    // The size is that of the faces painted into both strips, so a lit picture laid over its face
    // covers it exactly.
    QImage img = buttonimage(QSize(59, 34), QString(), pressedstate ? pressed : checked, c);
    QPainter p(&img);
    // The lit face takes dark lettering, the pressed one the ordinary light text colour.
    text(p, QRectF(0, 0, 59, 34), label, pressedstate ? look::text : look::back, 11);
    return img;
}

// A speaker with sound waves, or crossed out when muted.
QImage mutebutton(QSize size, bool muted)
{
    QImage img = buttonimage(size, QString(), muted ? checked : normal, look::mute);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The shift of 4 centres the speaker together with its waves, which run from cx - 7 to cx +
    // 15. On the 35 wide button cx is 13.5, so the drawing spans 6.5 to 28.5 with equal margins.
    const qreal cx = size.width() / 2.0 - 4, cy = size.height() / 2.0;
    QPainterPath spk;
    // The outline is a box 8 high that flares from cx - 3 to a mouth 18 high at cx + 3.
    spk.moveTo(cx - 7, cy - 4);
    spk.lineTo(cx - 3, cy - 4);
    spk.lineTo(cx + 3, cy - 9);
    spk.lineTo(cx + 3, cy + 9);
    spk.lineTo(cx - 3, cy + 4);
    spk.lineTo(cx - 7, cy + 4);
    spk.closeSubpath();
    const QColor ink = muted ? QColor(255, 255, 255) : look::text;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(spk);
    // The pen comes back only after the speaker is filled, since an outline would thicken its
    // shape.
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (muted) {
        p.drawLine(QPointF(cx + 6, cy - 4), QPointF(cx + 13, cy + 4));
        p.drawLine(QPointF(cx + 6, cy + 4), QPointF(cx + 13, cy - 4));
    } else {
        // Qt counts arc angles in sixteenths of a degree from three o'clock, so starting at -50
        // and sweeping 100 opens both waves evenly to the right.
        p.drawArc(QRectF(cx - 1, cy - 5, 10, 10), -50 * 16, 100 * 16);
        p.drawArc(QRectF(cx - 3, cy - 9, 18, 18), -50 * 16, 100 * 16);
    }
    return img;
}

// input must be 0 to 3, as it indexes inputcolour unchecked and also picks the letter: 2 gives a C
// in red.
QImage routebutton(int input, bool routed)
{
    const QString letter = QString(QChar('A' + input));
    QImage img
        = buttonimage(QSize(20, 27), QString(), routed ? checked : normal, inputcolour[input]);
    QPainter p(&img);
    text(p, QRectF(0, 0, 20, 27), letter, routed ? QColor(20, 20, 20) : look::dim, 12);
    return img;
}

// Circle and stroke share the centre (10.5, 11), the middle of the 21 x 22 face, so a change of
// size means moving both.
QImage polaritybutton(bool on)
{
    QImage img = buttonimage(QSize(21, 22), QString(), on ? checked : normal, look::accent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(on ? look::back : look::dim, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5.5, 6, 10, 10));
    p.drawLine(QPointF(4.5, 17), QPointF(16.5, 5));
    return img;
}

// Rim, fill and letters are all shades of c. lighter() scales brightness, so a black c would leave
// the label black on black.
QImage badge(QSize size, const QString &label, QColor c)
{
    QImage img = blankimage(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.lighter(130), 1));
    p.setBrush(c.darker(180));
    // The half-pixel inset puts the one-pixel rim on whole pixels: at width 28 it runs from 0.5 to
    // 27.5 and is not cut off at the edge.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 4, 4);
    text(p, QRectF(0, 0, size.width(), size.height()), label, c.lighter(140), 15);
    return img;
}

// The routing lines widget sits at x 294 of the panel; its start and end ellipses land on
// these dots of the strip pictures, so unrouted connectors show as grey dots.
const int startbow[8][2]
    = { { 3, 2 }, { 8, 12 }, { 13, 22 }, { 14, 32 }, { 14, 42 }, { 13, 52 }, { 8, 61 }, { 3, 70 } };

QImage inputstrip()
{
    QImage img = panelimage(QSize(323, 78), look::input.darker(320));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    face(p, QRect(83, 13, 59, 34), "GAIN");
    face(p, QRect(149, 13, 59, 34), "PEQ");
    face(p, QRect(213, 13, 59, 34), "DELAY");
    // The faces end at y 47 (13 + 34), so the bars start right at that edge or up to two pixels
    // below it.
    bar(p, QRect(79, 49, 67, 12), gainbar);
    bar(p, QRect(144, 47, 67, 12), eqbar);
    bar(p, QRect(210, 48, 71, 12), delaybar);
    // The widget's x is added here, so moving the widget means changing this number as well. The
    // rightmost dots span 308 to 318 of the strip's 323 pixels.
    for (const auto &d : startbow)
        dot(p, QRectF(294 + d[0], d[1], 10, 6));
    return img;
}

QImage outputstrip()
{
    QImage img = panelimage(QSize(537, 70), look::output.darker(360));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // End connectors of IN-A..IN-D (the lines of B and C end 3 pixels further left).
    const int endx[4] = { 4, 1, 1, 4 }, endy[4] = { 8, 22, 37, 51 };
    for (int i = 0; i < 4; ++i)
        dot(p, QRectF(endx[i], endy[i], 13, 7));
    // dot has left its own pen and brush behind, so the box sets both. It ends at x 119.5, just
    // short of the first face at 122.
    p.setPen(QPen(look::edge.darker(140), 1));
    p.setBrush(look::back.darker(120));
    p.drawRoundedRect(QRectF(47.5, 8.5, 72, 33), 4, 4);
    bar(p, QRect(60, 44, 49, 12), routebar);
    face(p, QRect(122, 9, 59, 34), "GAIN");
    bar(p, QRect(121, 45, 67, 12), gainbar);
    face(p, QRect(188, 9, 59, 34), "PEQ");
    bar(p, QRect(195, 43, 49, 12), eqbar);
    face(p, QRect(255, 9, 59, 34), "DELAY");
    bar(p, QRect(248, 44, 74, 12), delaybar);
    face(p, QRect(322, 9, 59, 34), "RMS");
    bar(p, QRect(319, 44, 67, 12), limitbar);
    face(p, QRect(390, 9, 59, 34), "PEAK");
    bar(p, QRect(387, 44, 67, 12), peakbar);
    // The degree sign takes two bytes in the narrow string, hence the explicit UTF-8 decoding.
    text(p, QRectF(453, 10, 37, 16), QString::fromUtf8("180\u00b0"), look::dim, 10);
    return img;
}

// A lock picture: the see-through kinds only letter the view, the opaque ones show a
// locked, darkened panel.
QImage lockpicture(QSize size, bool opaque, const QString &caption)
{
    QImage img = blankimage(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (opaque) {
        // The fill lies under the cover picture, so see-through parts of the cover show the dark
        // panel and not the view.
        p.fillRect(img.rect(), look::back.darker(130));
        p.drawImage(0, 0, lockcoverimage(size));
    } else {
        QColor veil = look::back;
        // 40 of 255 is about 16 percent, a tint that leaves the view below readable. It works only
        // because the image starts out blank.
        veil.setAlpha(40);
        p.fillRect(img.rect(), veil);
    }
    QColor ink = look::accent;
    ink.setAlpha(opaque ? 255 : 110);
    // The caption's box starts at 62 percent of the height, about y 417 on a 672 high picture, and
    // spans the full width.
    text(p, QRectF(0, size.height() * 0.62, size.width(), 40), caption, ink, 26);
    return img;
}
}

PX_SKINS(overview)
{
    saveskin("back/skin/001d.png", panelimage(QSize(920, 587), look::back));
    saveskin("back/skin/inback11.png", inputstrip());
    saveskin("back/skin/outback-1.png", outputstrip());
    saveskin("back/skin/amainlock01.png",
        lockpicture(QSize(1014, 672), false, "LOCKED AGAINST CHANGES"));
    saveskin("back/skin/alockchange.png",
        lockpicture(QSize(1014, 672), false, "LOCKED AGAINST CHANGES AND MUTE"));
    saveskin("back/skin/amainlock02.png", lockpicture(QSize(855, 610), true, "LOCKED"));
    saveskin("back/skin/blacklock.png", lockpicture(QSize(924, 608), true, "LOCKED"));

    // Each pass writes an input's badge and its routed letter button from the same index, which
    // keeps letter and colour in step.
    for (int i = 0; i < 4; ++i) {
        const QString letter(QChar('A' + i));
        saveskin(
            "Label/skin/inputback" + letter + ".png", badge(QSize(28, 28), letter, inputcolour[i]));
        saveskin("buttons/skin/outback" + letter + ".png", routebutton(i, true));
    }
    // These names turn to lower case for c and d, which the letter built in the loop above would
    // not match, so they are written out.
    saveskin("buttons/skin/outback-A.png", routebutton(0, false));
    saveskin("buttons/skin/outback-B.png", routebutton(1, false));
    saveskin("buttons/skin/outback-c.png", routebutton(2, false));
    saveskin("buttons/skin/outback-d.png", routebutton(3, false));
    // Counting starts at 1 because n is both the file's number and the printed label. Unlike the
    // inputs, the outputs share one colour.
    for (int n = 1; n <= 8; ++n)
        saveskin(QString("Label/skin/outback%1.png").arg(n),
            badge(QSize(21, 31), QString::number(n), look::output));

    // The input and output mute buttons differ in width only; the 01 names hold the muted
    // pictures.
    saveskin("buttons/skin/inputback-mute.png", mutebutton(QSize(59, 34), false));
    saveskin("buttons/skin/inputbackmute01.png", mutebutton(QSize(59, 34), true));
    saveskin("buttons/skin/outbackmute.png", mutebutton(QSize(35, 34), false));
    saveskin("buttons/skin/outbackmute01.png", mutebutton(QSize(35, 34), true));
    saveskin("buttons/skin/outbackgain.png", litbutton("GAIN", gainbar, false));
    saveskin("buttons/skin/outbackPEQ.png", litbutton("PEQ", eqbar, false));
    saveskin("buttons/skin/outbackdelay.png", litbutton("DELAY", delaybar, false));
    // RMS and PEAK get a pressed picture besides the lit one; the three sections above have the
    // lit one alone.
    saveskin("buttons/skin/outbackRMSc.png", litbutton("RMS", limitbar, false));
    saveskin("buttons/skin/outbackRMSp.png", litbutton("RMS", limitbar, true));
    saveskin("buttons/skin/outbackPEAKc.png", litbutton("PEAK", peakbar, false));
    saveskin("buttons/skin/outbackPEAKp.png", litbutton("PEAK", peakbar, true));
    // Despite the limit names, these are the polarity button's off and on pictures.
    saveskin("limit/skin/limitoff.png", polaritybutton(false));
    saveskin("limit/skin/limiton.png", polaritybutton(true));
}
