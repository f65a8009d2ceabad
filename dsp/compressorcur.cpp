/*
 * Draws a compressor's output level against its input level on a dB grid and lets the user drag
 * the threshold and the ratio. The setters and the drags change the stored settings and request a
 * repaint; placepoints turns those settings into the two marker positions, so it runs before
 * painting and before hit-testing. A press picks a marker, moves change its value and emit
 * updateholdvalues, and a release ends the drag. The plot is painted into an image kept between
 * paints, then copied to the widget.
 */
#include "compressorcur.h"

#include "ui_compressorcur.h"

#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// Plot area: 270 x 270 pixels, 4.5 pixels per dB, -40 dB at (0, 283), +20 dB at (270, 13).
constexpr int plotsize = 283;
constexpr int right = 270;
constexpr int bottom = 283;
constexpr double pxperdb = 4.5;

// Output slope 1/R above the threshold for each ratio index; 9 and above is 1:128.
const float compslopetab[10]
    = { float(1 / 1.2), float(1 / 1.5), float(1 / 2.0), float(1 / 3.0), float(1 / 4.0),
          float(1 / 6.0), float(1 / 10.0), float(1 / 20.0), float(1 / 40.0), float(1 / 128.0) };
// Must stay in step with compslopetab: movepoint picks an index from these ratios and placepoints
// draws it with the slope of the same index.
const float ratiotab[10] = { 1.2f, 1.5f, 2.0f, 3.0f, 4.0f, 6.0f, 10.0f, 20.0f, 40.0f, 128.0f };

const QColor gridcolour(150, 150, 150, 150);

bool inside(const QPoint &p, int left, int top, int r, int b)
{
    return p.x() >= left && p.x() <= r && p.y() >= top && p.y() <= b;
}
}

CompressorCur::CompressorCur(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CompressorCur)
{
    ui->setupUi(this);
}

CompressorCur::~CompressorCur()
{
    delete ui;
    delete plotimage;
}

void CompressorCur::setkneestyle(int style)
{
    // Clamped before narrowing, otherwise 256 would wrap to 0 and -1 to 255.
    const quint8 v = quint8(qBound(0, style, 255));
    if (v != kneestyle) {
        kneestyle = v;
        update();
    }
}

void CompressorCur::setratioindex(int index)
{
    // Indexes above 9 are stored as given, up to 255, and placepoints draws them with the last
    // slope.
    const quint8 v = quint8(qBound(0, index, 255));
    if (v != ratioindex) {
        ratioindex = v;
        update();
    }
}

void CompressorCur::setthresholddb(float db)
{
    if (db != thresholddb) {
        thresholddb = db;
        update();
    }
}

void CompressorCur::setshowhandle(bool show)
{
    if (show != showhandle) {
        showhandle = show;
        update();
    }
}

void CompressorCur::setthresholdrange(float min, float max)
{
    // The range limits drags only; the current threshold is neither clamped to it nor repainted.
    thresholdmin = min;
    thresholdmax = max;
}

void CompressorCur::placepoints()
{
    // The threshold lies on the unity line: -20 dB gives a = 90 and the point (90, 193).
    const double a = (double(thresholddb) + 40) * pxperdb;
    thrpoint = QPoint(int(a), int(bottom - a));
    const float g = compslopetab[qMin<int>(ratioindex, 9)];
    // The handle sits where the sloped line meets the right edge: from (90, 193) with slope 0.5 it
    // is at 193 - 180 * 0.5 = 103. Without a handle the line runs flat from the threshold.
    const int handley
        = showhandle ? int(thrpoint.y() - (right - thrpoint.x()) * double(g)) : thrpoint.y();
    handlepoint = QPoint(right, handley);
}

void CompressorCur::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // A setter may have changed the settings since the last paint, so the markers are placed
        // again before the hit test.
        placepoints();
        const QPoint pos = event->position().toPoint();
        const QPoint &t = thrpoint;
        if (inside(pos, t.x() - 5, t.y() - 5, t.x() + 5, t.y() + 5))
            grabbed = 0;
        // Tested second, so the handle wins where the two squares overlap.
        if (showhandle
            && inside(pos, right - 5, handlepoint.y() - 5, right + 5, handlepoint.y() + 5))
            grabbed = 1;
    }
    update();
}

void CompressorCur::mouseReleaseEvent(QMouseEvent *)
{
    grabbed = -1;
    update();
}

void CompressorCur::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Output never exceeds input: a point above the unity line drops onto it.
    const int y = qMax(pos.y(), bottom - pos.x());
    if (grabbed < 0)
        return;
    movepoint(pos.x(), y);
    emit updateholdvalues();
}

void CompressorCur::movepoint(int, int y)
{
    y = qMin(y, bottom);
    if (grabbed == 0) {
        // The inverse of placepoints: y = 193 gives 90 / 4.5 - 40 = -20 dB.
        const float db = float((bottom - y) / pxperdb - 40);
        thresholddb = qMax(thresholdmin, qMin(db, thresholdmax));
        update();
        lastgrab = 0;
    } else if (grabbed == 1 && showhandle) {
        // d below must come from the current threshold.
        placepoints();
        const float d = float(right - thrpoint.x());
        ratioindex = 0;
        // t is the handle's depth below the plot top; it is compared with the pointer's widget
        // y, which keeps the plot's 13-pixel top offset.
        for (int i = 0; i < 10; ++i) {
            // t grows with the ratio, so the last index that still fits wins, and a lower pointer
            // means a higher ratio. With the threshold at -20 dB, d is 180 and t runs 30, 60, 90,
            // 120 and so on; y = 103 picks index 2.
            const float t = d - d / ratiotab[i];
            if (t <= float(y))
                ratioindex = quint8(i);
        }
        update();
        lastgrab = 1;
    }
}

void CompressorCur::paintEvent(QPaintEvent *)
{
    if (!plotimage)
        plotimage = new QImage(plotsize, plotsize, QImage::Format_ARGB32);
    // The image is reused, so the previous plot must be cleared first.
    plotimage->fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is drawn onto the widget.
        QPainter p(plotimage);
        const QPen gridpen(gridcolour, 1, Qt::SolidLine);
        p.setPen(gridpen);
        p.drawLine(0, 13, 0, bottom);
        p.drawLine(0, bottom, right, bottom);
        p.drawLine(right, bottom, right, 13);
        p.drawLine(right, 13, 0, 13);
        // Grid lines are 45 pixels apart, which is 10 dB.
        for (int x = 45; x <= right; x += 45)
            p.drawLine(x, 13, x, bottom);
        for (int y = 13; y <= 238; y += 45)
            p.drawLine(0, y, right, y);

        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::green, 2));
        placepoints();
        drawcurve(p);

        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(grabbed == 0 ? Qt::green : Qt::red, 1));
        p.drawRect(thrpoint.x() - 4, thrpoint.y() - 4, 8, 8);
        if (showhandle) {
            p.setPen(QPen(grabbed == 1 ? Qt::green : Qt::red, 1));
            // 266 is right - 4, which centres the square on the handle. The grab area in
            // mousePressEvent is slightly larger than the drawn square.
            p.drawRect(266, handlepoint.y() - 4, 8, 8);
        }

        QLinearGradient grad(0, 0, 300, 300);
        if (kneestyle == 0) {
            // A single stop fills the whole area with one faint white.
            grad.setColorAt(0.0, QColor::fromRgbF(1, 1, 1, 0.15f));
        } else {
            grad.setColorAt(0.3, QColor::fromRgbF(1, 0, 0, 0.3f));
            grad.setColorAt(0.6, QColor::fromRgbF(1, 1, 0, 0.4f));
            grad.setColorAt(0.9, QColor::fromRgbF(0, 1, 0, 0.6f));
        }
        p.setBrush(grad);
        p.setPen(gridpen);
        // The area under the curve with straight edges, whatever the knee; its outline also shows
        // the two line segments.
        const QPoint area[4] = { QPoint(0, bottom), thrpoint, handlepoint, QPoint(right, bottom) };
        p.drawPolygon(area, 4, Qt::WindingFill);
    }
    QPainter w(this);
    w.drawImage(0, 0, *plotimage);
}

void CompressorCur::drawcurve(QPainter &p)
{
    // Style 0 and styles above 6 draw no green curve; only the shaded area's outline shows the
    // shape.
    if (kneestyle == 1) {
        p.drawLine(QPoint(0, bottom), thrpoint);
        p.drawLine(thrpoint, handlepoint);
    } else if (kneestyle >= 2 && kneestyle <= 6) {
        // Both control points sit above the threshold point, the softer the knee the higher.
        const QPointF c(thrpoint.x(), thrpoint.y() - (6 - kneestyle));
        QPainterPath path(QPointF(0, bottom));
        path.cubicTo(c, c, handlepoint);
        p.drawPath(path);
    }
}
