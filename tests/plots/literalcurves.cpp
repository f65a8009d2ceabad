/*
 * Turns the settings of the current device record into four plotted curves: parametric EQ with
 * crossover, graphic EQ, FIR magnitude and phase. Each function in literal reads the channel and
 * record from appstate, so both must be set first, and works on its own CFilterCalc. Three of them
 * walk the frequency table and the FIR one walks its segments; an empty polygon means there is no
 * curve to draw. In the magnitude curves y = 75 is 0 dB and a boost lowers y. EQ and crossover
 * terms are cut to whole pixels one by one before they are added, so regrouping the sums moves the
 * curve.
 */
#include "literalcurves.h"

#include "appstate.h"
#include "cfiltercalc.h"
#include "devicerecord.h"
#include "filtertables.h"

#include <cmath>

namespace {
// Cuts toward zero, not down: -30.1 becomes -30. Rounding or floor would shift points by a pixel.
int tr(double v)
{
    return int(v);
}

// The Butterworth crossover tables, row by row as they are written down.
int hp24(int d, double db)
{
    // d counts table entries from the corner, positive above it, and the first matching row wins,
    // so the rows must stay in descending order. With d = 0 and db = -3.01, t is 30 and the result
    // 24 pixels down.
    const int t = -tr(10 * db);
    if (d >= 25)
        return t - 2;
    if (d >= 20)
        return t - 3;
    if (d >= 15)
        return t - 4;
    if (d >= 7)
        return t - 5;
    if (d >= 0)
        return t - 6;
    if (d >= -3)
        return t - 3;
    if (d >= -10)
        return t - 2;
    return t;
}

int hp36(int d, double db)
{
    // From nine entries above the corner upward the drop is a fixed 0, 1 or 3 pixels and db is
    // ignored.
    if (d >= 15)
        return 0;
    if (d >= 11)
        return 1;
    if (d >= 9)
        return 3;
    const int t = -tr(14 * db);
    if (d >= -4)
        return t - 20;
    if (d >= -8)
        return t - 15;
    if (d >= -15)
        return t - 10;
    if (d >= -30)
        return t - 7;
    return t;
}

int hp48(int d, double db)
{
    if (d >= 15)
        return 0;
    if (d >= 11)
        return 1;
    if (d >= 9)
        return 3;
    if (d >= 0)
        return -tr(14 * db) - 21;
    // The factor changes along with the offset from row to row, so no shared t is possible here.
    // With d = -4 and db = -4 this gives 68 - 26 = 42.
    if (d >= -4)
        return -tr(17 * db) - 26;
    if (d >= -8)
        return -tr(18 * db) - 23;
    if (d >= -12)
        return -tr(18 * db) - 20;
    if (d >= -15)
        return -tr(18 * db) - 19;
    if (d >= -30)
        return -tr(18 * db) - 14;
    return -tr(19 * db);
}

int lp24(int d, double db)
{
    // For a low-pass the stopband lies at positive d, so the rows ascend.
    const int t = -tr(9 * db);
    if (d <= -30)
        return t - 1;
    if (d <= -25)
        return t - 2;
    if (d <= -20)
        return t - 3;
    if (d <= -15)
        return t - 4;
    if (d <= -7)
        return t - 5;
    if (d <= 2)
        return t - 6;
    if (d <= 7)
        return t - 4;
    if (d <= 15)
        return t - 2;
    // The 1 is subtracted before the cut; for db at or below zero that equals t + 1, e.g. db =
    // -2.5 gives 23 where t is 22.
    if (d <= 35)
        return -tr(9 * db - 1);
    return t + 4;
}

// Not a mirror image of hp36: at d = 0 with db = -3.01 this gives 42 - 22 = 20, the high-pass 42 -
// 20 = 22.
int lp36(int d, double db)
{
    if (d <= -15)
        return 0;
    if (d <= -11)
        return 1;
    if (d <= -9)
        return 3;
    const int t = -tr(14 * db);
    if (d <= -4)
        return t - 20;
    if (d <= 0)
        return t - 22;
    if (d <= 8)
        return t - 23;
    if (d <= 15)
        return t - 21;
    if (d <= 23)
        return t - 16;
    if (d <= 30)
        return t - 10;
    return t;
}

int lp48(int d, double db)
{
    if (d <= -15)
        return 0;
    if (d <= -11)
        return 1;
    if (d <= -9)
        return 3;
    if (d <= -4)
        return -tr(14 * db) - 21;
    if (d <= 0)
        return -tr(14 * db) - 23;
    if (d <= 4)
        return -tr(14 * db) - 24;
    if (d <= 8)
        return -tr(14 * db) - 23;
    if (d <= 15)
        return -tr(17 * db) - 32;
    if (d <= 23)
        return -tr(17 * db) - 26;
    if (d <= 30)
        return -tr(18 * db) - 24;
    return -tr(19 * db);
}

// One crossover side's term at point i (frequency f), its index found again each time.
int xoverterm(CFilterCalc &calc, bool hp, int slope, float fc, int i, double f)
{
    auto db = [&](int k) { return hp ? calc.calchpf2db(fc, f, k) : calc.calclpf2db(fc, f, k); };
    // Distance in table entries, not in Hz; only the row tables of slopes 5, 8 and 11 use it.
    const int d = i - findfreqindex(fc);
    switch (slope) {
    case 1:
        return -tr(5 * db(3));
    case 2:
        return -tr(5 * db(2));
    case 3:
        return -tr(5 * db(5));
    case 4:
        return -tr((hp ? 8 : 10) * db(3));
    case 6:
        return -tr((hp ? 8 : 10) * db(5));
    case 7:
        return -tr((hp ? 11 : 15) * db(3));
    case 9:
        return -tr((hp ? 11 : 15) * db(5));
    case 10:
        return -tr((hp ? 14 : 20) * db(3));
    case 12:
        return -tr((hp ? 14 : 20) * db(5));
    case 5:
    case 8:
    case 11:
        // More than an octave into the passband these slopes add nothing, whatever the row tables
        // would give.
        if (hp ? f > 2 * fc : f < fc / 2)
            return 0;
        if (slope == 5)
            return hp ? hp24(d, db(2)) : lp24(d, db(2));
        if (slope == 8)
            return hp ? hp36(d, db(2)) : lp36(d, db(2));
        return hp ? hp48(d, db(2)) : lp48(d, db(2));
    // Slope 0 and values above 12 leave the curve untouched.
    default:
        return 0;
    }
}

}

namespace literal {

QPolygonF peqcurve()
{
    CFilterCalc calc;
    const int ch = appstate->peqch;
    const DeviceRecord *dev = appstate->curdev;
    const bool bypassed = dev->bypassflags[ch] & 1;
    // Below channel 4 there is no crossover, so bypass leaves nothing to draw. From channel 4 on,
    // bypass only zeroes the band gains and the crossover is still drawn.
    if (bypassed && ch < 4)
        return {};
    float fj[7], qj[7], gj[7];
    int type[7];
    for (int j = 0; j < 7; ++j) {
        const PeqBand &b = dev->peq[ch][j];
        fj[j] = float(freqtabat(b.freq));
        qj[j] = peqq(j);
        // Bit 0x80 switches a single band off; the low four bits hold its type.
        gj[j] = (b.bandtype & 0x80) || bypassed ? 0.0f : peqgaindb(j);
        type[j] = b.bandtype & 0x0F;
    }
    QPolygonF pts;
    for (int i = 0; i < freqtabsize; ++i) {
        const double f = freqtab[i];
        const int x = freqtox(f);
        int y = 75;
        for (int j = 0; j < 7; ++j) {
            double db = calc.calcpeqdb(fj[j], gj[j], qj[j], float(f));
            const int k = findfreqindex(fj[j]);
            // Types 1 and 2 hold the level of the band's own frequency from there downward, types
            // 3 and 4 from there upward, which makes a shelf. The corner point itself is included
            // on both sides.
            if (((type[j] == 1 || type[j] == 2) && i <= k)
                || ((type[j] == 3 || type[j] == 4) && i >= k))
                db = calc.calcpeqdb(fj[j], gj[j], 3, fj[j]);
            // Cut per band: two bands of 0.3 dB take off 1 pixel each, while their sum of 0.6 dB
            // would take off 3.
            y -= tr(5 * db);
        }
        if (ch >= 4) {
            const XoverSetting &hp = dev->highpass[ch - 4];
            const XoverSetting &lp = dev->lowpass[ch - 4];
            y += xoverterm(calc, true, hp.slope, float(freqtabat(hp.freq)), i, f);
            y += xoverterm(calc, false, lp.slope, float(freqtabat(lp.freq)), i, f);
        }
        pts << QPointF(x, y);
    }
    return pts;
}

QPolygonF geqcurve()
{
    CFilterCalc calc;
    const int ch = appstate->geqch;
    const DeviceRecord *dev = appstate->curdev;
    if (dev->bypassflags[ch] & 0x10)
        return {};
    QPolygonF pts;
    for (int i = 0; i < freqtabsize; ++i) {
        const double f = freqtab[i];
        int y = 75;
        for (int b = 0; b < 31; ++b) {
            // The off bit 0x8000 comes from the channel's record, but the gain comes from
            // appstate, which has no channel index here.
            const double g = dev->geq[ch][b] & 0x8000 ? 0.0 : appstate->geqdb[b];
            y -= tr(5 * calc.calcpeqdb(float(geqfreqtab[b]), float(g), 4.3f, float(f)));
        }
        pts << QPointF(freqtox(f), y);
    }
    return pts;
}

QPolygonF fircurve()
{
    CFilterCalc calc;
    const int ch = appstate->peqch;
    if (ch < 4)
        return {};
    const FirSetting &fir = appstate->curdev->fir[ch - 4];
    if (fir.firtype == 0)
        return {};
    // Runs for every segment before any response is calculated.
    for (int s = 0; s < firsegmentcount; ++s)
        calc.calcsegmentfreqs(s, firsegments[s].points, firsegments[s].start, firsegments[s].end);
    QPolygonF pts;
    for (int s = 0; s < firsegmentcount; ++s) {
        const FirSegment &seg = firsegments[s];
        if (fir.firtype == 1)
            calc.calcfirhighpass(
                freqtabat(fir.hpfreq), fir.order, s, seg.start, seg.end, fir.winhp);
        else if (fir.firtype == 2)
            calc.calcfirlowpass(freqtabat(fir.lpfreq), fir.order, s, seg.start, seg.end, fir.winlp);
        else
            calc.calcfirbandpass(freqtabat(fir.bpfreqlo), freqtabat(fir.bpfreqhi), fir.order, s,
                seg.start, seg.end, fir.winbp);
        // re and im are indexed from 0 in each segment, so they have to be read before the next
        // segment is calculated.
        for (int k = 0; k < seg.points; ++k) {
            const double mag = std::sqrt(calc.re[k] * calc.re[k] + calc.im[k] * calc.im[k]);
            double db = 20 * std::log10(mag);
            // Written as a negated comparison so that NaN is caught too, along with the minus
            // infinity that a magnitude of 0 gives.
            if (!(db >= dbfloor))
                db = dbfloor;
            // Each segment owns 100 slots, so one with more points would read into the next
            // segment's frequencies.
            const double f = calc.firfreq[100 * s + k];
            pts << QPointF(freqtox(f, 400), pixeltrunc(75 - 5 * db));
        }
    }
    return pts;
}

QPolygonF phasecurve()
{
    CFilterCalc calc;
    const int ch = appstate->peqch;
    const DeviceRecord *dev = appstate->curdev;
    QPolygonF pts;
    for (int i = 0; i < freqtabsize; ++i) {
        const double f = freqtab[i];
        float s = 0;
        for (int b = 0; b < 7; ++b) {
            const PeqBand &pb = dev->peq[ch][b];
            // Only type 5 bands that are not switched off add phase.
            if ((pb.bandtype & 0x0F) == 5 && !(pb.bandtype & 0x80))
                s += float(calc.calcpeqphase(i, float(freqtabat(pb.freq)), 0, 0.707f, float(f), 1));
        }
        float w = s;
        if (dev->bypassflags[ch] & 1) {
            // Bypass gives a flat line at y = 100 instead of an empty polygon.
            w = 0;
        } else if (s > 180) {
            // Wraps into -180 to 180: 200 has n = 0 and becomes -160; 600 has n = 1, leaves 240
            // and needs the second step to reach -120.
            const int n = int(s / 360);
            w = n != 0 ? s - 360 * n : s - 360;
            if (w > 180)
                w -= 360;
        } else if (s < -180) {
            const int n = int(-s / 360);
            w = n != 0 ? s + 360 * n : s + 360;
            if (w < -180)
                w += 360;
        }
        // The factor is 100/180, so 180 degrees lands on y = 0 and -180 on y = 200.
        pts << QPointF(freqtox(f, 402), 100 - w * 0.5555555555555556);
    }
    return pts;
}

}
