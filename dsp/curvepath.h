#ifndef CURVEPATH_H
#define CURVEPATH_H

#include <QColor>
#include <QPainterPath>

class QPainter;

// The response curves' drawing: a polyline through the curve points, stroked with the
// painter's pen, then closed down to the widget's bottom edge and filled with a translucent
// colour (a one-stop gradient from the top left), without an outline.
class CurvePath
{
public:
    // The first point starts the path and is also its first line target.
    void add(qreal x, qreal y);
    void strokeandfill(QPainter &p, qreal bottom, const QColor &fill, const QPointF &gradientend);

private:
    QPainterPath path;
    QPointF first;
    QPointF last;
};

#endif // CURVEPATH_H
