#include "curvepath.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

void CurvePath::draw(
    QPainter &p, const QPolygonF &points, qreal bottom, QColor colour, const QPointF &gradientend)
{
    if (points.isEmpty())
        return;
    // The first point starts the path and is also its first line target.
    QPainterPath path(points.first());
    for (const QPointF &pt : points)
        path.lineTo(pt);
    p.strokePath(path, p.pen());
    // The fill closes along the bottom to x 2, where the flat bypass lines start too.
    path.lineTo(points.last().x(), bottom);
    path.lineTo(2, bottom);
    path.lineTo(2, points.first().y());
    colour.setAlphaF(0.35f);
    QLinearGradient grad(QPointF(0, 0), gradientend);
    grad.setColorAt(0, colour);
    p.fillPath(path, QBrush(grad));
}
