#include "choverpoint.h"

#include <QPainter>

void CHoverPoint::setactiveimage(const QString &path)
{
    activeimage = std::make_unique<QImage>(path);
}

void CHoverPoint::setinactiveimage(const QString &path)
{
    inactiveimage = std::make_unique<QImage>(path);
}

QRect CHoverPoint::labelrect() const
{
    return QRect(QPoint(x - 8, y - 8), QPoint(x + 11, y + 11));
}

QRect CHoverPoint::tiprect() const
{
    // Only the top and left edges move, so the box grows up or left.
    const int top = y >= 112 ? y - 120 : y + 5;
    const int left = x >= 400 ? x - 150 : x;
    return QRect(QPoint(left, top), QPoint(x + 79, y + 84));
}

void CHoverPoint::draw(QPainter *painter) const
{
    if (!visible)
        return;
    const QPoint origin(x - 10, y - 10);
    // Text wider than its box is drawn whole: a clipped frequency would be unreadable.
    const int textflags = Qt::AlignCenter | Qt::TextDontClip;
    if (active) {
        if (activeimage) {
            painter->drawImage(origin, *activeimage);
            painter->setPen(QColor(0, 255, 0));
            painter->drawText(tiprect(), textflags, tip);
        }
    } else if (inactiveimage) {
        painter->drawImage(origin, *inactiveimage);
    }
    painter->setPen(labelcolor);
    painter->drawText(labelrect(), textflags, label);
}
