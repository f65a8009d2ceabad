#include "curvepath.h"

#include <QLinearGradient>
#include <QPainter>

void CurvePath::add(qreal x, qreal y)
{
    if (path.elementCount() == 0) {
        path.moveTo(x, y);
        first = QPointF(x, y);
    }
    path.lineTo(x, y);
    last = QPointF(x, y);
}

void CurvePath::strokeandfill(
    QPainter &p, qreal bottom, const QColor &fill, const QPointF &gradientend)
{
    p.strokePath(path, p.pen());
    // The fill closes along the bottom to x 2, where the flat bypass lines start too.
    path.lineTo(last.x(), bottom);
    path.lineTo(2, bottom);
    path.lineTo(2, first.y());
    QLinearGradient grad(QPointF(0, 0), gradientend);
    grad.setColorAt(0, fill);
    p.fillPath(path, QBrush(grad));
}
