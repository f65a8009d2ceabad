// The main window's frame: backgrounds, status pictures, the view buttons, the device bar's
// buttons and the About dialog's background and logo.
#include "painter.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
// A wide strip with a darker band along its bottom edge, for the menu line and the button row.
QImage stripimage(QSize size, QColor tint)
{
    QImage img = panelimage(size, tint);
    QPainter p(&img);
    p.setPen(QPen(look::accent.darker(160), 1));
    p.drawLine(0, size.height() - 1, size.width(), size.height() - 1);
    return img;
}

// The whole window's backdrop: graphite with a faint grid, so the document area's edge reads.
QImage backdropimage(QSize size)
{
    QImage img = panelimage(size, look::back);
    QPainter p(&img);
    QColor grid = look::panel;
    grid.setAlpha(90);
    p.setPen(grid);
    for (int x = 0; x < size.width(); x += 24)
        p.drawLine(x, 0, x, size.height());
    for (int y = 0; y < size.height(); y += 24)
        p.drawLine(0, y, size.width(), y);
    return img;
}

// The connection state picture: a lamp with a short caption.
QImage statusimage(QSize size, bool online)
{
    QImage img = buttonimage(size, QString(), normal);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal d = size.height() * 0.22;
    const QPointF c(d * 2 + 2, size.height() / 2.0);
    const QColor base = online ? look::on : look::mute.darker(150);
    QRadialGradient g(c, d);
    g.setColorAt(0, base.lighter(160));
    g.setColorAt(1, base);
    p.setPen(QPen(look::back, 1));
    p.setBrush(g);
    p.drawEllipse(c, d, d);
    QFont f("Liberation Sans");
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(online ? look::text : look::dim);
    p.drawText(QRectF(c.x() + d + 3, 0, size.width() - c.x() - d - 5, size.height()),
        Qt::AlignVCenter | Qt::AlignLeft, online ? "ONLINE" : "OFFLINE");
    return img;
}

// The brand badge of the About dialog.
QImage logoimage(QSize size)
{
    QImage img = blankimage(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size.width() - 2, size.height() - 2);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, look::accent.lighter(120));
    g.setColorAt(1, look::accent.darker(140));
    p.setPen(QPen(look::back, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
    QFont f("Liberation Sans");
    f.setPixelSize(size.height() - 12);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(f);
    p.setPen(look::back);
    p.drawText(r, Qt::AlignCenter, "PX");
    return img;
}
}

PX_SKINS(shell)
{
    saveskin("back/skin/001bbcc.png", backdropimage(QSize(1014, 690)));
    saveskin("back/skin/001a.png", stripimage(QSize(1021, 30), look::panel.darker(115)));
    saveskin("back/skin/001c.png", stripimage(QSize(1014, 45), look::panel));
    saveskin("back/skin/geqback.png", panelimage(QSize(461, 211), look::panel.lighter(130)));
    saveskin("back/skin/lolos.png", logoimage(QSize(100, 30)));
    saveskin("Label/skin/label003.png", panelimage(QSize(129, 33), look::back.darker(140)));
    saveskin("buttons/skin/aoutline.png", statusimage(QSize(92, 30), false));
    saveskin("buttons/skin/aonline.png", statusimage(QSize(92, 30), true));

    // View buttons: the unchecked picture first, then the checked one.
    struct ViewButton
    {
        const char *normal, *checked, *label;
    };
    const ViewButton views[] = {
        { "maix01", "maix", "MAIN" },
        { "gain", "gain01", "GAIN" },
        { "delay", "delay01", "DELAY" },
        { "PEQ", "PEQ01", "PEQ" },
        { "RMSu", "RMSc", "LIMIT" },
        { "PEAKu", "PEAKc", "PEAK" },
        { "setting02", "setting01", "SETUP" },
    };
    const QSize viewsize(71, 43);
    for (const ViewButton &v : views) {
        saveskin(
            QString("buttons/skin/%1.png").arg(v.normal), buttonimage(viewsize, v.label, normal));
        saveskin(
            QString("buttons/skin/%1.png").arg(v.checked), buttonimage(viewsize, v.label, checked));
    }

    // Device buttons carry their own text, so the faces are blank.
    saveskin("buttons/skin/leftbutton.png", buttonimage(QSize(79, 34), QString(), normal));
    saveskin("buttons/skin/leftbutton1.png",
        buttonimage(QSize(79, 34), QString(), checked, look::accent.darker(190)));
}
