/*
 * Holds the process-wide state pointer and the list of unit records. A unit is identified by its
 * type and address bytes together: getdevicerec searches the list first and appends a record only
 * for a new pair, so asking twice yields the same record. The logo and label helpers go through
 * appstate and need it set.
 */
#include "appstate.h"

#include <cstring>

AppState *appstate = nullptr;
QList<DeviceRecord *> devicelist;

namespace {
// The records live until the program ends; they go with the list.
struct RecordKeeper
{
    // Statics of one source file are destroyed in reverse order of definition, so the list,
    // defined earlier, still exists here.
    ~RecordKeeper()
    {
        qDeleteAll(devicelist);
        devicelist.clear();
    }
} keeper;
}

AppState::AppState() = default;

AppState::~AppState()
{
    // The limiter and peak sub-windows go with the main window's document area.
    for (QMdiSubWindow *w :
        { subwingain, subwindelay, subwinpeq, subwingeq, subwinset, subwinmain })
        if (w && deletesubwindow)
            deletesubwindow(w);
}

DeviceRecord *finddevicerec(byte type, byte addr)
{
    for (DeviceRecord *r : devicelist)
        if (r->devtype == type && r->devaddr == addr)
            return r;
    return nullptr;
}

DeviceRecord *getdevicerec(byte type, byte addr)
{
    if (DeviceRecord *r = finddevicerec(type, addr))
        return r;
    auto *r = new DeviceRecord;
    r->devtype = type;
    r->devaddr = addr;
    devicelist.append(r);
    return r;
}

bool hasdevicerec(byte type, byte addr)
{
    return finddevicerec(type, addr) != nullptr;
}

void cleardevicelist()
{
    // Must come first: only while the list is still filled can it tell whether curdev is about to
    // be freed.
    if (appstate && devicelist.contains(appstate->curdev))
        appstate->curdev = nullptr;
    qDeleteAll(devicelist);
    devicelist.clear();
}

void copylogo()
{
    std::memcpy(appstate->logosend, appstate->logo, AppState::logosize);
}

void setslotlabel(int i, const QString &text)
{
    if (i >= 0 && i < AppState::slotcount)
        appstate->slotlabels[i] = text;
}

QString slotlabel(int i)
{
    if (i < 0 || i >= AppState::slotcount)
        return QString();
    return appstate->slotlabels[i];
}
