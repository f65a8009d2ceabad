#ifndef PEAKFIXTURE_H
#define PEAKFIXTURE_H

// The current unit of the peak limiter tests: a fresh 4-input/8-output record, offline,
// every output's peak limiter off at 0.0 dBu, attack 10 ms, release 250 ms.
#include "viewfixture.h"

inline DeviceRecord *freshpeakstate()
{
    DeviceRecord *dev = freshstate();
    for (PeakSetting &p : dev->peak)
        p = PeakSetting { 0, 200, 10, 5 };
    return dev;
}

#endif
