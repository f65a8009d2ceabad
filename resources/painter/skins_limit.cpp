// Skins of the limiter views: the peak limiter view's backdrop, column headings and title,
// the channel button faces both limiter views use, and the limiter and compressor view's
// backdrop, headings, title, page buttons and value groups.
#include "painter.h"

#include <QPainter>

namespace {
// Graphite with a faint fixed grain, so the large plain area does not look flat.
QImage grainimage(QSize size)
{
    QImage img = panelimage(size, look::back);
    QPainter p(&img);
    quint32 seed = 12345;
    for (int i = 0; i < size.width() * size.height() / 40; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int x = int((seed >> 8) % quint32(size.width()));
        seed = seed * 1103515245u + 12345u;
        const int y = int((seed >> 8) % quint32(size.height()));
        p.setPen((seed >> 4) & 1 ? QColor(255, 255, 255, 10) : QColor(0, 0, 0, 22));
        p.drawPoint(x, y);
    }
    return img;
}

void drawcaption(QPainter &p, const QRect &r, const QString &text, int px, QColor c)
{
    QFont f("Liberation Sans");
    f.setPixelSize(px);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

// The headings above the output buttons and the three groups of every row; x ranges are
// the widgets' own, seen from the picture's left edge.
QImage peakheadings()
{
    QImage img = blankimage(QSize(435, 35));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    const struct
    {
        int x, w;
        const char *text;
    } heads[] = { { 2, 64, "IN/OUT" }, { 70, 120, "ATTACK" }, { 194, 120, "RELEASE" },
        { 318, 117, "THRESHOLD" } };
    for (const auto &h : heads) {
        drawcaption(p, QRect(h.x, 8, h.w, 20), h.text, 12, look::dim);
        p.setPen(QPen(look::accent.darker(150), 1));
        p.drawLine(h.x + 8, 30, h.x + h.w - 8, 30);
    }
    return img;
}

// The view's title; the label sits 6 pixels above the view's top edge, so the words are
// centred in the part below that.
QImage peaktitle()
{
    QImage img = blankimage(QSize(380, 54));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawcaption(p, QRect(0, 10, 380, 40), "MAX PEAK LEVEL", 22, look::accent);
    return img;
}

// ---- the limiter and compressor view ----

// The view's backdrop: a light bezel for the curve's black scale, with a dark screen where
// the curve draws its plot, and the output rows on the right.
QImage backdrop()
{
    QImage img(QSize(920, 587), QImage::Format_ARGB32_Premultiplied);
    img.fill(look::back);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(look::edge, 1));
    p.setBrush(look::dim.lighter(125));
    p.drawRoundedRect(QRectF(0.5, 64.5, 319, 317), 6, 6);
    p.setPen(QPen(look::edge.darker(150), 1));
    p.setBrush(look::back.darker(140));
    p.drawRect(QRectF(21.5, 80.5, 276, 276));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(look::edge.darker(170), 1));
    p.drawLine(333, 0, 333, 586);
    return img;
}

// A page button: the channels it stands for on a button face.
QImage pagebutton(const QString &label, SkinState state, bool hover)
{
    QImage img = hover ? hoverimage(QSize(95, 30)) : buttonimage(QSize(95, 30), QString(), state);
    QPainter p(&img);
    text(p, QRectF(0, 0, 95, 30), label, state == checked ? look::back : look::text, 12);
    return img;
}

// The column headings over the rows; the row panels start 81 pixels to the right.
QImage headings()
{
    QImage img = blankimage(QSize(580, 35));
    QPainter p(&img);
    const char *const names[] = { "ATTACK", "RELEASE", "RATIO", "THRESHOLD" };
    text(p, QRectF(0, 0, 70, 35), "MODE", look::dim, 12);
    for (int i = 0; i < 4; ++i)
        text(p, QRectF(85 + 124 * i, 0, 120, 35), names[i], look::dim, 13);
    p.setPen(QPen(look::accent, 2));
    p.drawLine(4, 33, 576, 33);
    return img;
}

QImage title()
{
    QImage img = blankimage(QSize(290, 54));
    QPainter p(&img);
    text(p, QRectF(0, 2, 290, 30), "LIMITER", look::accent, 24);
    text(p, QRectF(0, 32, 290, 18), "RMS COMPRESSOR", look::dim, 12);
    return img;
}
}

PX_SKINS(limit)
{
    const QString b = "back/skin/";
    saveskin(b + "bg_limitbg1.png", grainimage(QSize(1014, 700)));
    saveskin(b + "peaklabels0.png", peakheadings());
    saveskin(b + "maxpeaks6.png", peaktitle());

    const QString l = "limit/skin/";
    const QSize face(57, 29);
    saveskin(l + "gainbtnback.png", buttonimage(face, QString(), normal));
    saveskin(l + "gainbtnover.png", hoverimage(face));
    saveskin(l + "gainbtnpress.png", buttonimage(face, QString(), checked, look::accent));
}

// The limiter and compressor view; its channel buttons take the faces above.
PX_SKINS(rmslimit)
{
    const QString l = "limit/skin/";
    saveskin("back/skin/limit-10.png", backdrop());
    saveskin("back/skin/rmsl.png", title());
    saveskin("Label/skin/limit-LABEL.png", headings());
    saveskin("Label/skin/PEQblack-limit01.png", panelimage(QSize(920, 41), look::back.darker(140)));

    for (const char *page : { "14", "58" }) {
        const QString label = QString("OUT%1-%2").arg(page[0]).arg(page[1]);
        saveskin(l + QString("limitout%1.png").arg(page), pagebutton(label, normal, false));
        saveskin(l + QString("limitout%1ok.png").arg(page), pagebutton(label, normal, true));
        saveskin(l + QString("limitout%1over.png").arg(page), pagebutton(label, checked, false));
    }

    saveskin(l + "compress_01.png", panelimage(QSize(64, 27), look::back.darker(130)));
    saveskin(l + "PEQ_limit02.png", panelimage(QSize(120, 59), look::panel));
    saveskin(l + "PEQ_limit02a2.png", grooveimage(QSize(65, 22), false));
    saveskin(l + "PEQ_limit02c.png", handleimage(QSize(25, 22), false));
    saveskin(l + "limitPEQ02a1.png", panelimage(QSize(106, 25), look::back.darker(150)));
    saveskin(l + "PEQ_limit02a.png", arrowbutton(QSize(21, 25), false, true, normal));
    saveskin(l + "PEQ_limit02aa.png", arrowbutton(QSize(21, 25), false, true, pressed));
    saveskin(l + "PEQ_limit02b.png", arrowbutton(QSize(21, 25), true, true, normal));
    saveskin(l + "PEQ_limit02bb.png", arrowbutton(QSize(21, 25), true, true, pressed));
}
