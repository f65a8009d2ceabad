#ifndef CHOOSING_H
#define CHOOSING_H

// Units chosen on the device bar and connected as a user does, and the moments of the
// views' reload for a unit chosen, for tests that click into that reload.
#include "appstate.h"
#include "devicerecord.h"
#include "emubench.h"
#include "rig.h"
#include "unitbench.h"

#include <QList>
#include <QPushButton>
#include <QtTest>

namespace choosing {

// The moments in a reload a click lands in: after the overview's rebuild (the gain view's
// reload is waiting; the PEQ view still shows the unit chosen before), after the PEQ view's
// (the limiter views are waiting), and once the reload is over.
enum Moment { aftermain, afterpeq, over };

// The window's signal after which a click of the moment lands, at the next event processed.
inline void (MainWindow::*momentsignal(int moment))(int)
{
    return moment == aftermain ? &MainWindow::updatemainview : &MainWindow::updatepeqview;
}

// The device bar's slot of a unit, -1 when it has none.
inline int slotof(byte type, byte addr)
{
    const char *model = type == 0x18 ? "4IN8OUT" : type == 0x16 ? "2IN6OUT" : "2IN4OUT";
    for (int i = 0; i < FormChTool::slotcount; ++i)
        if (appstate->slotused[i] && slotlabel(i).startsWith(model)
            && slotlabel(i).right(2).toInt(nullptr, 16) == addr)
            return i;
    return -1;
}

// Chooses the unit on the device bar and connects it; its record once it is online and
// current, else null.
inline DeviceRecord *connectunit(Rig &rig, byte type, byte addr)
{
    const int slot = slotof(type, addr);
    if (slot < 0)
        return nullptr;
    rig.choose(slot);
    rig.clickconnect();
    DeviceRecord *dev = finddevicerec(type, addr);
    return dev && dev->online && appstate->curdev == dev ? dev : nullptr;
}

// Which buttons of the device bar are checked, by slot.
inline QList<int> checkedslots(Rig &rig)
{
    QList<int> on;
    for (int i = 0; i < FormChTool::slotcount; ++i)
        if (rig.devicebutton(i)->isChecked())
            on << i;
    return on;
}

// The gain commands a unit received.
inline QList<EmuFrame> gainframes(EmuBench &bus, byte type, byte addr)
{
    QList<EmuFrame> got;
    for (const EmuFrame &f : bus.framesto(type, addr))
        if (f.code == 0x50)
            got << f;
    return got;
}

// Once the operation that ran is over, the unit chosen on the device bar during it becomes
// current, the bar marks it, and a gain typed then goes to it alone, not to the unit left.
inline void takesnextedit(Rig &rig, DeviceRecord *chosen, DeviceRecord *left)
{
    const int out1 = 4;
    QTRY_COMPARE_WITH_TIMEOUT(appstate->curdev, chosen, 3000);
    QCOMPARE(checkedslots(rig), QList<int> { slotof(chosen->devtype, chosen->devaddr) });
    QCOMPARE(appstate->curaddr, chosen->devaddr);
    QVERIFY(chosen->chgain[out1].level != 365);
    rig.bus().clearframes();
    rig.typegain(out1, "-3.5");
    QVERIFY(rig.bus().waitforframe(0x50, 2000));
    QTest::qWait(300);
    const QList<EmuFrame> sent = gainframes(rig.bus(), chosen->devtype, chosen->devaddr);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].raw,
        gainframe(chosen->devtype, chosen->devaddr, out1, chosen->chgain[out1].mute, 365));
    QCOMPARE(gainframes(rig.bus(), left->devtype, left->devaddr).size(), 0);
}

} // namespace choosing

#endif
