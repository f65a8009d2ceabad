#ifndef CURVEPATH_H
#define CURVEPATH_H

#include <QColor>
#include <QPolygonF>

class QPainter;

// The response curves' drawing: a polyline through the curve points, stroked with the
// painter's pen, then closed down to the widget's bottom edge and filled, without an
// outline, in the curve's colour at alpha 0.35 (a one-stop gradient from the top left).
class CurvePath
{
public:
    static void draw(QPainter &p, const QPolygonF &points, qreal bottom, QColor colour,
        const QPointF &gradientend);
};

#endif // CURVEPATH_H
