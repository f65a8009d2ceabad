#ifndef PLOTGRID_H
#define PLOTGRID_H

#include <QColor>

class QPainter;

// Colour of the emphasised axis lines of every plot frame.
QColor framelinecolor();

// The static part of a response plot, painted by its frame under the curve widget: a black
// panel, a dim grid (rows every 25 pixels, columns at 10 Hz steps per decade) and the
// emphasised axis lines. The three frames' layouts are the presets.
struct PlotGrid
{
    int panelwidth; // black panel from (10, 5), 250 high
    int right; // right edge of the plot area; the left edge is at x 30
    int top;
    int bottom;
    int middle; // emphasised row: 0 dB or 0 degrees
    int scale; // pixels from 10 Hz to 21.9 kHz
    int midstep; // column step in Hz of the 100 Hz .. 1 kHz decade
    int highstep; // and of the 1 kHz .. 10 kHz decade
    int midmark; // emphasised column between 100 Hz and 10 kHz, in Hz

    static constexpr int left = 30;

    // Frame x of a frequency in Hz.
    int x(double f) const;
    void paint(QPainter &p) const;

    static const PlotGrid eq; // PEQ and GEQ, 10 Hz .. 21.9 kHz, +15 .. -30 dB
    static const PlotGrid fir; // FIR, same dB rows on a narrower axis
    static const PlotGrid phase; // all-pass phase, +180 .. -180 degrees
};

#endif // PLOTGRID_H
