#ifndef SKINFIXTURE_H
#define SKINFIXTURE_H

// The styled-window setup the skins tests share: the embedded style sheet, the time seam
// scaled for the views' waits, and a current record of the fixture's own for a test that
// makes none itself. A test class derives from QObject first, then from this.
#include "appstate.h"
#include "devicerecord.h"
#include "skincheck.h"
#include "timing.h"

#include <memory>

class SkinFixture
{
public:
    // From initTestCase; false when the sheet is not embedded.
    bool setupskins(double timescale = 1.0, bool ownrecord = false)
    {
        sheet = skincheck::appsheet();
        settimescale(timescale);
        if (ownrecord) {
            delete appstate;
            appstate = new AppState;
            record = std::make_unique<DeviceRecord>();
            dev = record.get();
            appstate->curdev = dev;
        }
        return !sheet.isEmpty();
    }

    // From cleanupTestCase: the state the views read goes and time runs at its own pace.
    void teardownskins()
    {
        settimescale(1.0);
        delete appstate;
        appstate = nullptr;
        record.reset();
        dev = nullptr;
    }

    QString sheet;
    DeviceRecord *dev = nullptr;

private:
    std::unique_ptr<DeviceRecord> record;
};

#endif
