#ifndef PIXELSTEPS_H
#define PIXELSTEPS_H

#include "cfiltercalc.h"

// The pixel term a level curve adds for one band, trunc(5 * dB) at 5 pixels per dB, found
// without logarithms: 5 * dB crosses a whole number k where n / d crosses 10^(k / 50), so
// the ratio is placed between those thresholds. A ratio too close to a threshold for the
// comparison to be certain, or beyond the table, is worked out with the logarithms, so the
// result always equals int(5 * CFilterCalc::responsedb(r)).
//
// One object follows one band along a curve: it starts each search from the step of the
// last point, which is a neighbour.
class PixelSteps
{
public:
    // Steps -range .. range, that is +-200 dB; a band's level never comes near.
    static constexpr int range = 1000;

    PixelSteps();

    int term(const CFilterCalc::Response &r)
    {
        // Equal parts give exactly 0 dB, as the logarithms do (a band at 0 dB gain).
        if (r.n == r.d)
            return 0;
        const double ratio = r.n / r.d;
        // Not a number fails the first test; beyond the table is left to the logarithms.
        if (!(ratio > lo[-range + 1]) || !(ratio < hi[range - 1]))
            return exact(r);
        int k = step;
        // Find k with 10^(k / 50) <= ratio < 10^((k + 1) / 50), certain on both sides.
        while (k < range - 1 && ratio >= lo[k + 1])
            ++k;
        while (k > -range && ratio < hi[k])
            --k;
        if (ratio < hi[k] || ratio >= lo[k + 1])
            return exact(r);
        step = k;
        // 5 * dB lies strictly between k and k + 1; truncation goes toward zero.
        return k >= 0 ? k : k + 1;
    }

private:
    static int exact(const CFilterCalc::Response &r);

    // The uncertain band lo[k] .. hi[k] around each threshold, indexed -range .. range.
    const double *lo;
    const double *hi;
    int step = 0;
};

#endif // PIXELSTEPS_H
