#ifndef APPSTATE_H
#define APPSTATE_H

#include "devicerecord.h"

#include <QList>
#include <QString>

class QMdiSubWindow;

// What the views, the shell and the senders share. One per process, reached through
// appstate; fields are read and written directly.
class AppState
{
public:
    static constexpr int slotcount = 13;
    static constexpr int logosize = 528;

    AppState();
    ~AppState();
    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

    // The sub-windows are widgets, which the state knows by name only: the widget layer that
    // brings views forward sets how the destructor frees them.
    static inline void (*deletesubwindow)(QMdiSubWindow *) = nullptr;

    byte inlinked = 0;
    byte outlinked = 0;
    byte meteron = 0;
    // Set while a view reloads from the record: its sender sends nothing meanwhile.
    byte gainbusy = 0;
    byte delaybusy = 0;
    byte geqbusy = 0;
    byte peqbusy = 0;
    byte limitbusy = 0;
    byte limit2busy = 0;
    // Set while the main window reloads every view for the unit it makes current: until
    // the last one is done, some still show what another unit holds.
    byte viewsreloading = 0;
    // The main window has closed: the program is ending, and an operation that ends now
    // tells nobody.
    byte windowclosed = 0;
    int logoacks = 0;
    byte logo[logosize] = {};
    byte logosend[logosize] = {};
    QString payload;
    DeviceRecord *curdev = nullptr;
    QMdiSubWindow *subwinmain = nullptr;
    QMdiSubWindow *subwingain = nullptr;
    QMdiSubWindow *subwindelay = nullptr;
    QMdiSubWindow *subwinpeq = nullptr;
    QMdiSubWindow *subwingeq = nullptr;
    QMdiSubWindow *subwinlimit = nullptr;
    QMdiSubWindow *subwinset = nullptr;
    QMdiSubWindow *subwinpeak = nullptr;
    byte slotused[slotcount] = {};
    QString slotlabels[slotcount];
    byte slotonline[slotcount] = {};
    byte curtype = 0x18;
    byte curaddr = 0;
    float gaindb[DeviceRecord::channels] = {};
    int peakout = 0;
    int peqch = 0;
    int geqch = 0;
    int gainchno = 0;
    int delaychno = 0;
    int geqchno = 0;
    int eqchno = 0;
    int limitchno = 0;
    byte subwinready = 0;
    float delayms[DeviceRecord::channels] = {};
    int ratioidx[DeviceRecord::channels] = {};
    int limitthr[DeviceRecord::channels] = {};
    double geqdb[DeviceRecord::geqbands] = {};
};

extern AppState *appstate;

// One record per known unit, in the order the units became known. Only grows; the records
// live until the program ends.
extern QList<DeviceRecord *> devicelist;

DeviceRecord *finddevicerec(byte type, byte addr);
DeviceRecord *getdevicerec(byte type, byte addr);
bool hasdevicerec(byte type, byte addr);
// Forgets every known unit and frees its records (curdev too, when it is one of them). The
// program never does; a test that starts over with no known units does.
void cleardevicelist();

void copylogo();
void setslotlabel(int i, const QString &text);
QString slotlabel(int i);

#endif // APPSTATE_H
