// Skins of the limiter views: the peak limiter view's backdrop, column headings and title,
// and the channel button faces both limiter views use.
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
    QImage img(QSize(435, 35), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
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
    QImage img(QSize(380, 54), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawcaption(p, QRect(0, 10, 380, 40), "MAX PEAK LEVEL", 22, look::accent);
    return img;
}

// A button face lit a little, for the mouse hovering over it.
QImage hoverface(QSize size)
{
    QImage img = buttonimage(size, QString(), normal);
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(img.rect(), QColor(255, 255, 255, 28));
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
    saveskin(l + "gainbtnover.png", hoverface(face));
    saveskin(l + "gainbtnpress.png", buttonimage(face, QString(), checked, look::accent));
}
