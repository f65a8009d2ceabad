#ifndef CHOVERPOINT_H
#define CHOVERPOINT_H

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>

class QPainter;

// The draggable marker a response curve puts on a band or crossover frequency. A plain
// value its owner keeps, positions, hit-tests (the width x height square centred on x, y)
// and paints with its own painter.
class CHoverPoint
{
public:
    CHoverPoint() = default;

    // Load the picture for the active or inactive state, replacing the one held. A file
    // that does not load leaves a picture that draws nothing.
    void setactiveimage(const QString &path);
    void setinactiveimage(const QString &path);

    void draw(QPainter *painter) const;

    // Where draw puts the label and the tip text. The tip goes above the point from
    // y 112 down and to its left from x 400 on, so it stays inside the curve.
    QRect labelrect() const;
    QRect tiprect() const;

    int x = 0;
    int y = 0;
    int width = 20;
    int height = 20;
    unsigned char visible = 1;
    unsigned char active = 0;
    std::unique_ptr<QImage> activeimage;
    std::unique_ptr<QImage> inactiveimage;
    QString label;
    QString tip;
    QColor labelcolor = Qt::black;
};

#endif // CHOVERPOINT_H
