#include "meterbacking.h"

#include <QEvent>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

MeterBacking::MeterBacking(QWidget *parent)
    : QWidget(parent)
{
    parent->installEventFilter(this);
}

bool MeterBacking::eventFilter(QObject *obj, QEvent *event)
{
    // The parent's look is known once its polish or style change has been handled, which
    // is after its filters have seen the event. A polish and a style change often come
    // together: one capture serves both.
    if (obj == parentWidget() && !capturequeued
        && (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)) {
        capturequeued = true;
        QMetaObject::invokeMethod(this, &MeterBacking::capture, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(obj, event);
}

void MeterBacking::capture()
{
    capturequeued = false;
    QWidget *strip = parentWidget();
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    bool full = strip->testAttribute(Qt::WA_StyledBackground) && !img.isNull();
    if (full) {
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.translate(-pos());
        QStyleOption opt;
        opt.initFrom(strip);
        strip->style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, strip);
    }
    for (int y = 0; full && y < img.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; full && x < img.width(); ++x)
            full = qAlpha(line[x]) == 255;
    }
    backing = full ? img : QImage();
    setAttribute(Qt::WA_OpaquePaintEvent, full);
    update();
}

void MeterBacking::paintEvent(QPaintEvent *event)
{
    if (backing.isNull())
        return;
    QPainter p(this);
    p.setClipRegion(event->region());
    p.drawImage(0, 0, backing);
}
