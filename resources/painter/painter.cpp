/*
 * Draws the program's skin pictures in code and writes them as PNG files. Each PX_SKINS block
 * registers its function through a static SkinArea before main starts; main then runs the
 * registered functions one after another. Such a function builds images with the helpers here,
 * most of which start from blankimage or buttonimage and paint over it, and hands each result to
 * saveskin. The count of saved pictures is shared between saveskin and main, which prints how many
 * each area wrote.
 */
#include "painter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <vector>

namespace {
// The list lives inside the function so that it is built on first use. SkinArea objects in other
// source files may be constructed before this file's own globals, and a plain global vector might
// not exist yet at that point.
std::vector<std::pair<const char *, SkinFn>> &areas()
{
    static std::vector<std::pair<const char *, SkinFn>> list;
    return list;
}
// Runs across all areas and is never reset; main takes differences to get the number for one area.
int written = 0;

void drawlabel(QPainter &p, const QRect &r, const QString &label, QColor colour)
{
    if (label.isEmpty())
        return;
    QFont f("Liberation Sans");
    // Half the height of the rectangle, held between 8 and 12 pixels: a height of 22 gives 11,
    // while 31 gives 15 and is cut to 12.
    f.setPixelSize(qMax(8, qMin(r.height() / 2, 12)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, label);
}
}

QImage blankimage(QSize size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without this fill leftover memory would show wherever
    // nothing is painted.
    img.fill(Qt::transparent);
    return img;
}

SkinArea::SkinArea(const char *name, SkinFn fn)
{
    areas().emplace_back(name, fn);
}

// Works in two passes: the first numbers each distinct colour in order of appearance, the second
// writes those numbers as pixels. A picture with too many colours comes back as true colour
// instead, so callers can save either result the same way.
QImage paletted(const QImage &img)
{
    // What a true-colour file would hold: straight (not premultiplied) alpha.
    const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> index;
    QList<QRgb> table;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (index.contains(line[x]))
                continue;
            // Tested only after a colour proves to be new, so exactly 256 colours still fit the
            // one-byte index and the 257th gives up.
            if (table.size() == 256)
                return argb;
            index.insert(line[x], int(table.size()));
            table << line[x];
        }
    }
    QImage out(argb.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *dst = out.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            dst[x] = uchar(index.value(line[x]));
    }
    return out;
}

// Creates the missing folders, overwrites a picture already at that path, and ends the whole run
// with exit code 1 on the first file that can't be written.
void saveskin(const QString &respath, const QImage &img)
{
    const QString path = QStringLiteral(PX_RESOURCES_DIR "/") + respath;
    QDir().mkpath(QFileInfo(path).path());
    // Most skins have 256 colours or fewer: a palette file decodes in a fraction of the time
    // of a true-colour one, and start-up decodes a hundred of them.
    if (!paletted(img).save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    ++written;
}

QImage panelimage(QSize size, QColor tint)
{
    QImage img = blankimage(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, tint.lighter(115));
    g.setColorAt(1, tint.darker(130));
    p.setPen(QPen(look::edge.darker(150), 1));
    p.setBrush(g);
    // The half-pixel inset puts the one-pixel pen on pixel centres; on whole coordinates,
    // antialiasing would smear the border over two rows.
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    return img;
}

QImage buttonimage(QSize size, const QString &label, SkinState state, QColor lit)
{
    QImage img = blankimage(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size.width() - 2, size.height() - 2);
    const qreal radius = qMin(r.width(), r.height()) / 5.0;
    QLinearGradient g(0, 0, 0, size.height());
    QColor face = state == checked ? lit : look::panel;
    // A pressed face is darkest at the top, the reverse of the raised one, and its label moves
    // down a pixel with it. The lit colour plays no part unless the state is checked.
    if (state == pressed) {
        g.setColorAt(0, face.darker(140));
        g.setColorAt(1, face.darker(110));
    } else {
        g.setColorAt(0, face.lighter(125));
        g.setColorAt(1, face.darker(125));
    }
    p.setPen(QPen(state == checked ? lit.lighter(130) : look::edge, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    drawlabel(p, r.toRect().translated(0, state == pressed ? 1 : 0), label,
        state == checked ? look::back : look::text);
    return img;
}

QImage lampimage(QSize size, const QString &label, bool lit, QColor litcolour)
{
    QImage img = buttonimage(size, QString(), lit ? pressed : normal);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal d = qMin(size.width(), size.height()) * 0.28;
    // With a label the lamp moves up to make room. For 41 x 40, d is 11.2, so the centre lies at y
    // 12.08 and the drawn radius is 7; the label then gets the rows from 19 on, 20 pixels high.
    // Without a label the lamp is centred.
    const QPointF c(size.width() / 2.0, label.isEmpty() ? size.height() / 2.0 : d * 0.9 + 2);
    // The gradient reaches further than the drawn circle (d against d / 1.6), so the rim keeps
    // some of the lighter centre colour.
    QRadialGradient g(c, d);
    const QColor base = lit ? litcolour : litcolour.darker(300);
    g.setColorAt(0, base.lighter(lit ? 160 : 110));
    g.setColorAt(1, base);
    p.setPen(QPen(look::back, 1));
    p.setBrush(g);
    p.drawEllipse(c, d / 1.6, d / 1.6);
    if (!label.isEmpty())
        drawlabel(p,
            QRect(0, int(c.y() + d / 1.6), size.width(), int(size.height() - c.y() - d / 1.6)),
            label, look::text);
    return img;
}

QImage grooveimage(QSize size, bool vertical)
{
    QImage img = blankimage(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = vertical ? size.width() : size.height();
    // The groove takes a quarter of the picture's narrow side but at least 3 pixels: a width of 30
    // gives 7.5, centred with 11.25 free on either side.
    const qreal t = qMax<qreal>(3, w / 4);
    QRectF r = vertical ? QRectF((size.width() - t) / 2, 1, t, size.height() - 2)
                        : QRectF(1, (size.height() - t) / 2, size.width() - 2, t);
    p.setPen(QPen(look::edge.darker(160), 1));
    p.setBrush(look::back.darker(150));
    p.drawRoundedRect(r, t / 2, t / 2);
    return img;
}

QImage handleimage(QSize size, bool vertical)
{
    QImage img = blankimage(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size.width() - 2, size.height() - 2);
    QLinearGradient g(0, 0, vertical ? 0 : size.width(), vertical ? size.height() : 0);
    g.setColorAt(0, look::dim.lighter(140));
    g.setColorAt(0.5, look::dim);
    g.setColorAt(1, look::dim.darker(160));
    p.setPen(QPen(look::back, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 2, 2);
    // The grip line runs across the direction of travel and marks the middle of the handle.
    p.setPen(QPen(look::accent, 2));
    if (vertical)
        p.drawLine(QPointF(3, size.height() / 2.0), QPointF(size.width() - 3, size.height() / 2.0));
    else
        p.drawLine(QPointF(size.width() / 2.0, 3), QPointF(size.width() / 2.0, size.height() - 3));
    return img;
}

QImage lockcoverimage(QSize size)
{
    QImage img = blankimage(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor shade = look::back;
    shade.setAlpha(215);
    p.fillRect(img.rect(), shade);
    p.setPen(QPen(look::dim.darker(130), 1));
    // Each stripe climbs to the right at 45 degrees, so starting at minus the height is what
    // covers the upper left part; starting at 0 would leave a bare triangle there.
    for (int x = -size.height(); x < size.width(); x += 14)
        p.drawLine(x, size.height(), x + size.height(), 0);
    // A padlock in the middle.
    const qreal s = qMin(size.width(), size.height()) * 0.25;
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    p.setPen(QPen(look::accent, qMax<qreal>(2, s / 8)));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the ellipse.
    // Its ends lie at c.y() - s * 0.35, exactly the top edge of the body drawn next.
    p.drawArc(QRectF(c.x() - s / 3, c.y() - s * 0.75, s * 2 / 3, s * 0.8), 0, 180 * 16);
    p.setBrush(look::accent);
    p.drawRoundedRect(QRectF(c.x() - s / 2, c.y() - s * 0.35, s, s * 0.75), s / 10, s / 10);
    return img;
}

QImage downarrowimage(QSize size, const QRectF &box)
{
    QImage img = blankimage(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tri;
    tri.moveTo(box.left(), box.top());
    tri.lineTo(box.right(), box.top());
    tri.lineTo(box.center().x(), box.bottom());
    tri.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(look::accent);
    p.drawPath(tri);
    return img;
}

QImage meterimage(QSize size, bool vertical)
{
    QImage img = blankimage(size);
    QPainter p(&img);
    // The vertical gradient starts at the bottom because y grows downwards; green must lie at the
    // low end of the meter.
    QLinearGradient g(0, vertical ? size.height() : 0, vertical ? 0 : size.width(), 0);
    g.setColorAt(0, look::on);
    g.setColorAt(0.7, look::accent);
    g.setColorAt(1, look::mute);
    p.fillRect(img.rect(), g);
    p.setPen(QColor(0, 0, 0, 90));
    const int n = vertical ? size.height() : size.width();
    // One dark line in every four pixels leaves segments three pixels long. Antialiasing stays off
    // here so that the gaps are sharp.
    for (int i = 3; i < n; i += 4) {
        if (vertical)
            p.drawLine(0, i, size.width(), i);
        else
            p.drawLine(i, 0, i, size.height());
    }
    return img;
}

// Leaves its font and pen set on the painter, so a caller that draws lines afterwards must set its
// own pen first.
void text(QPainter &p, const QRectF &r, const QString &s, QColor c, int px, bool bold)
{
    QFont f("Liberation Sans");
    f.setPixelSize(px);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, s);
}

QImage arrowbutton(QSize size, bool up, bool horizontal, SkinState state)
{
    QImage img = buttonimage(size, QString(), state);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = qMin(size.width(), size.height()) * 0.22;
    const QPointF c(size.width() / 2.0, size.height() / 2.0 + (state == pressed ? 1 : 0));
    QPainterPath tri;
    if (horizontal) {
        // The sign of d alone turns the triangle round: the tip lies at +d and the base at -d from
        // the centre. In the vertical case up needs a negative d, since smaller y is higher.
        const qreal d = up ? s : -s;
        tri.moveTo(c.x() + d, c.y());
        tri.lineTo(c.x() - d, c.y() - s);
        tri.lineTo(c.x() - d, c.y() + s);
    } else {
        const qreal d = up ? -s : s;
        tri.moveTo(c.x(), c.y() + d);
        tri.lineTo(c.x() - s, c.y() - d);
        tri.lineTo(c.x() + s, c.y() - d);
    }
    tri.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(state == pressed ? look::accent : look::text);
    p.drawPath(tri);
    return img;
}

QImage hoverimage(QSize size, const QString &label)
{
    QImage img = buttonimage(size, label, normal);
    QPainter p(&img);
    // SourceAtop keeps the alpha of the button below, so the white veil leaves the transparent
    // corners outside the rounded face untouched.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(img.rect(), QColor(255, 255, 255, 28));
    return img;
}

int main(int argc, char **argv)
{
    // Must exist before any area runs, because drawing text needs the application's font system.
    QGuiApplication app(argc, argv);
    for (const auto &area : areas()) {
        const int before = written;
        area.second();
        std::printf("%-12s %d pictures\n", area.first, written - before);
    }
    return 0;
}
