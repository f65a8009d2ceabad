// The draggable point that marks a band or a crossover on a response curve.
#include "painter.h"

#include <QPainter>
#include <QRadialGradient>

namespace {
// A round knob; the marker writes its label on top, so the face stays plain.
QImage knob(bool active)
{
    QImage img = blankimage(QSize(24, 24));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Centred where the marker puts its label box.
    const QPointF c(11.5, 11.5);
    const QColor rim = active ? look::accent : look::edge;
    QRadialGradient face(c - QPointF(3, 3), 12);
    face.setColorAt(0, active ? look::accent.lighter(120) : look::panel.lighter(150));
    face.setColorAt(1, active ? look::accent.darker(160) : look::back);
    p.setPen(QPen(rim, 1.5));
    p.setBrush(face);
    p.drawEllipse(c, 10, 10);
    return img;
}
}

PX_SKINS(marker)
{
    saveskin("graph/skin/HoverPoint_active.png", knob(true));
    saveskin("graph/skin/HoverPoint_inactive.png", knob(false));
}
