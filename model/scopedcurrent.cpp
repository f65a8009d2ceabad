/*
 * Swaps curdev, curtype and curaddr together, since frames take their address from the last two;
 * rec must not be null.
 */
#include "scopedcurrent.h"

#include "appstate.h"

ScopedCurrent::ScopedCurrent(DeviceRecord *rec)
    : savedrec(appstate->curdev)
    , savedtype(appstate->curtype)
    , savedaddr(appstate->curaddr)
{
    appstate->curdev = rec;
    appstate->curtype = rec->devtype;
    appstate->curaddr = rec->devaddr;
}

ScopedCurrent::~ScopedCurrent()
{
    appstate->curdev = savedrec;
    appstate->curtype = savedtype;
    appstate->curaddr = savedaddr;
}
