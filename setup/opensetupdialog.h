#ifndef OPENSETUPDIALOG_H
#define OPENSETUPDIALOG_H

#include "appstate.h"

// Opens the link or copy dialog the way both of their buttons (tool bar and set-device view)
// do: only for an online, unlocked current unit, a new dialog with the opener as parent, its
// updataallviews() forwarded as the opener's own, shown for the unit's model, run modally and
// closed. Anything else shows nothing. No click reaches either button while a request
// sequence runs (a dialog inside its waits would stall it).
template <class Dialog, class Opener>
void opensetupdialog(Opener *opener, void (Dialog::*showunit)(unsigned char))
{
    DeviceRecord *dev = appstate->curdev;
    if (!dev || !dev->online || dev->lockstate != 0)
        return;
    Dialog dlg(opener);
    QObject::connect(&dlg, &Dialog::updataallviews, opener, &Opener::updataallviews);
    (dlg.*showunit)(dev->devtype);
    dlg.exec();
    dlg.close();
}

#endif
