#ifndef SENDFIXTURE_H
#define SENDFIXTURE_H

// The emulated-unit send check the send tests share: a view shown and active on the current
// record, an emulated unit on a real pty with that record online, the view's pacer held so
// that only the test's ticks send, and the commands the unit got read back.
#include "sendpacer.h"
#include "unitbench.h"
#include "viewfixture.h"

#include <QList>
#include <QTimer>

template <class View> class SendFixture
{
public:
    // Shows the view, which the fixture owns from then on and names in `global` (the
    // program's pointer to it); false when it did not become the active window.
    bool showview(View *v, View **global = nullptr)
    {
        view = v;
        owned = true;
        globalptr = global;
        if (global)
            *global = v;
        return showactive(v);
    }

    // A view someone else shows and deletes, only ticked and read back here.
    void useview(View *v)
    {
        view = v;
        owned = false;
        globalptr = nullptr;
    }

    bool openunit()
    {
        rig = new UnitBench;
        return rig->open();
    }

    // From cleanup: the unit's port closes before the view goes.
    void closesend()
    {
        delete rig;
        rig = nullptr;
        if (owned)
            delete view;
        view = nullptr;
        if (globalptr)
            *globalptr = nullptr;
    }

    // The send timer stopped and its counts cleared.
    void holdpacer()
    {
        SendPacer &p = view->pacing();
        p.sendtimer->stop();
        p.tick = 0;
        p.pending = 0;
    }

    // Ticks the send timer n times; true once the unit has every frame sent so far.
    bool ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            view->timetosend();
        return allarrived(rig->bench);
    }

    // Every command the unit got so far; empty when the marker behind them did not come.
    QList<EmuFrame> received()
    {
        if (!allarrived(rig->bench))
            return {};
        return commandsreceived(rig->bench);
    }

    View *view = nullptr;
    UnitBench *rig = nullptr;

private:
    View **globalptr = nullptr;
    bool owned = false;
};

#endif
