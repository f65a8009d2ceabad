/*
 * Paints the fixed background of a response plot in three coats: black panel, dim grid, then
 * bright axis lines over the dim ones. All columns go through x(), so a dim and a bright line at
 * one frequency share a pixel.
 */
#include "plotgrid.h"

#include "filtertables.h"

#include <QPainter>

QColor framelinecolor()
{
    return QColor("#90C7E5");
}

const PlotGrid PlotGrid::eq = { 840, 840, 13, 238, 88, 800, 100, 1000, 1000 };
const PlotGrid PlotGrid::fir = { 440, 435, 13, 238, 88, 400, 140, 1350, 700 };
const PlotGrid PlotGrid::phase = { 440, 435, 25, 225, 125, 400, 100, 1000, 1000 };

int PlotGrid::x(double f) const
{
    return left + freqtox(f, scale);
}

void PlotGrid::paint(QPainter &p) const
{
    // The hint, pen and brush stay changed on the caller's painter.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    p.setBrush(QBrush(Qt::black, Qt::SolidPattern));
    p.drawRect(10, 5, panelwidth, 250);
    p.setBrush(Qt::NoBrush);

    p.setPen(QPen(QColor(38, 68, 79), 1, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    // In eq, rows run 13, 38, 63, 88, so the bright middle line at 88 covers a dim row.
    for (int y = top; y <= bottom; y += 25)
        p.drawLine(left, y, right, y);
    auto column = [&](double f) { p.drawLine(x(f), top, x(f), bottom); };
    column(10);
    for (int k = 2; k <= 10; ++k)
        column(10 * k);
    for (int k = 2; k <= 10; ++k)
        column(midstep * k);
    // The last column is at ten steps: 10 kHz in eq, 7 kHz in fir.
    for (int k = 2; k <= 10; ++k)
        column(highstep * k);
    column(20000);
    column(21900);

    p.setPen(QPen(framelinecolor(), 1, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    for (int y : { top, middle, bottom })
        p.drawLine(left, y, right, y);
    p.drawLine(left, top, left, bottom);
    for (double f : { 100.0, double(midmark), 10000.0 })
        column(f);
    p.drawLine(right, top, right, bottom);
}
