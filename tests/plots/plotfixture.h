#ifndef PLOTFIXTURE_H
#define PLOTFIXTURE_H

// What the curve tests share: a current record that draws flat, random records for
// comparing against the literal evaluation, and rendering at device pixel ratio 1.
#include "appstate.h"
#include "devicerecord.h"

#include <QEvent>
#include <QImage>
#include <QRandomGenerator>
#include <QWidget>

#include <memory>

namespace plots {

// A fresh current record in which every curve is flat: peaking bands at 0 dB spread over
// the axis, no crossover, FLAT FIR, nothing bypassed, GEQ at 0 dB. It replaces the one made
// before; the last goes at exit.
inline DeviceRecord *flatrecord(int peqch = 4, byte type = 0x16)
{
    static std::unique_ptr<AppState> state;
    static std::unique_ptr<DeviceRecord> record;
    if (!appstate) {
        state = std::make_unique<AppState>();
        appstate = state.get();
    }
    record = std::make_unique<DeviceRecord>();
    DeviceRecord *dev = record.get();
    appstate->curdev = dev;
    appstate->curtype = type;
    appstate->peqch = peqch;
    appstate->eqchno = peqch + 1;
    appstate->geqch = peqch;
    for (int ch = 0; ch < DeviceRecord::channels; ++ch) {
        dev->bypassflags[ch] = 0;
        for (int b = 0; b < DeviceRecord::bands; ++b)
            dev->peq[ch][b] = { 0, 60 + 45 * b, 300, 20 };
        for (int b = 0; b < DeviceRecord::geqbands; ++b)
            dev->geq[ch][b] = 300;
    }
    for (int o = 0; o < DeviceRecord::outputs; ++o) {
        dev->highpass[o] = { 0, 20 };
        dev->lowpass[o] = { 0, 390 };
        dev->fir[o] = { 0, 0, 238, 238, 200, 300, 0, 2, 2, 2 };
    }
    for (double &g : appstate->geqdb)
        g = 0;
    return dev;
}

// Everything a damaged image could bring as well: types and slopes beyond the known codes,
// indexes out of range.
inline void randomise(DeviceRecord &dev, QRandomGenerator &g)
{
    auto pick = [&](int lo, int hi) { return int(g.bounded(lo, hi + 1)); };
    for (int ch = 0; ch < DeviceRecord::channels; ++ch) {
        dev.bypassflags[ch] = pick(0, 9) == 0 ? 0x11 : 0;
        for (int b = 0; b < DeviceRecord::bands; ++b) {
            PeqBand &p = dev.peq[ch][b];
            const int type = pick(0, 20) == 0 ? pick(6, 15) : pick(0, 5);
            p.bandtype = byte(type | (pick(0, 7) == 0 ? 0x80 : 0));
            p.freq = pick(0, 30) == 0 ? pick(-5, 500) : pick(0, 398);
            p.gain = type == 5 ? 300 : pick(0, 450);
            p.q = byte(pick(0, 30) == 0 ? pick(41, 255) : pick(0, 40));
        }
        for (int b = 0; b < DeviceRecord::geqbands; ++b)
            dev.geq[ch][b] = pick(0, 450) | (pick(0, 7) == 0 ? 0x8000 : 0);
    }
    for (int o = 0; o < DeviceRecord::outputs; ++o) {
        dev.highpass[o] = { byte(pick(0, 13)), pick(0, 398) };
        dev.lowpass[o] = { byte(pick(0, 13)), pick(0, 398) };
        FirSetting &f = dev.fir[o];
        f.firtype = byte(pick(0, 4));
        f.order = byte(pick(0, 3));
        f.hpfreq = pick(0, 398);
        f.lpfreq = pick(0, 398);
        f.bpfreqlo = pick(0, 300);
        f.bpfreqhi = pick(f.bpfreqlo, 398);
        f.winhp = byte(pick(0, 11));
        f.winlp = byte(pick(0, 11));
        f.winbp = byte(pick(0, 11));
    }
    for (int b = 0; b < DeviceRecord::geqbands; ++b)
        appstate->geqdb[b] = (dev.geq[0][b] & 0x7FFF) / 10.0 - 30;
}

inline QImage render(QWidget &w, QWidget::RenderFlags flags = QWidget::DrawChildren,
    QColor background = Qt::transparent)
{
    QImage img(w.size(), QImage::Format_ARGB32);
    img.setDevicePixelRatio(1);
    img.fill(background);
    w.render(&img, QPoint(), QRegion(), flags);
    return img;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The pen's red at a pixel the 2-pixel curve covers, antialiased.
inline bool reddish(QColor c)
{
    return c.alpha() > 100 && c.red() > 150 && c.green() < 110 && c.blue() < 110;
}

}

#endif // PLOTFIXTURE_H
