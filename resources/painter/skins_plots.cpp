// Pictures of the response plots.
#include "painter.h"

#include <QPainter>
#include <QRadialGradient>

namespace {
// The GEQ display's band marker: a small lit dot, 12 x 12.
QImage geqpoint()
{
    QImage img = blankimage(QSize(12, 12));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(6, 6);
    QRadialGradient face(c - QPointF(1.5, 1.5), 6);
    face.setColorAt(0, look::accent.lighter(130));
    face.setColorAt(1, look::accent.darker(150));
    p.setPen(QPen(look::text, 1));
    p.setBrush(face);
    p.drawEllipse(c, 4.5, 4.5);
    return img;
}
}

PX_SKINS(plots)
{
    saveskin("graph/skin/GEQpoint.png", geqpoint());
}
