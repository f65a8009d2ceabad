#include "pixelsteps.h"

#include <cmath>

namespace {
// Ratios within this relative distance of a threshold take the logarithms. The two
// logarithms and the products round to some 1e-11 pixel; 1e-9 of the ratio is about 2e-8
// pixel, far outside that.
constexpr double margin = 1e-9;
constexpr int range = PixelSteps::range;

struct Thresholds
{
    double lo[2 * range + 1];
    double hi[2 * range + 1];
    Thresholds()
    {
        for (int k = -range; k <= range; ++k) {
            const double t = std::pow(10.0, k / 50.0);
            lo[k + range] = t * (1 - margin);
            hi[k + range] = t * (1 + margin);
        }
    }
};

const Thresholds &thresholds()
{
    static const Thresholds t;
    return t;
}
}

PixelSteps::PixelSteps()
    : lo(thresholds().lo + range)
    , hi(thresholds().hi + range)
{
}

int PixelSteps::exact(const CFilterCalc::Response &r)
{
    return int(5 * CFilterCalc::responsedb(r));
}
