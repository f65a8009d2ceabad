// Units chosen on the device bar while the views reload for another one, with three units
// on the line: the last unit chosen becomes current once the reload is over, the bar shows
// the unit frames go to all along, and an edit made right after goes to the unit chosen last.
#include "choosing.h"
#include "emuimage.h"
#include "formgain.h"
#include "modaldriver.h"
#include "programs.h"
#include "shownwindows.h"
#include "unitbench.h"

#include <QDoubleSpinBox>
#include <QSignalSpy>

using namespace choosing;
using Clicks = QList<QList<int>>;

class tst_UnitChoice : public QObject
{
    Q_OBJECT

private slots:
    void choices_data();
    void choices();
    void toolbarinreload_data();
    void toolbarinreload();
};

namespace {
const int out1 = 4;
}

void tst_UnitChoice::choices_data()
{
    QTest::addColumn<int>("moment");
    // Per reload, in order from the one for unit 5: the units clicked while it runs.
    QTest::addColumn<Clicks>("during");
    QTest::addColumn<int>("last"); // the unit current in the end
    QTest::addColumn<int>("reloads");

    const std::pair<Moment, const char *> moments[] = {
        { aftermain, "early" },
        { afterpeq, "late" },
    };
    for (const auto &[moment, when] : moments) {
        QTest::addRow("7 chosen, %s in 5's reload", when)
            << int(moment) << Clicks { { 7 } } << 7 << 2;
        QTest::addRow("7 then 3 chosen, %s in 5's reload", when)
            << int(moment) << Clicks { { 7, 3 } } << 3 << 2;
        QTest::addRow("7 then 5 again, %s in 5's reload", when)
            << int(moment) << Clicks { { 7, 5 } } << 5 << 1;
        QTest::addRow("7 %s in 5's reload, 3 in 7's", when)
            << int(moment) << Clicks { { 7 }, { 3 } } << 3 << 3;
    }
}

void tst_UnitChoice::choices()
{
    QFETCH(int, moment);
    QFETCH(Clicks, during);
    QFETCH(int, last);
    QFETCH(int, reloads);

    Rig rig(1, 0.1);
    for (int a : { 3, 5, 7 })
        rig.bus().addunit(0x18, byte(a)).setworking(sampleprogram(a));
    ModalDriver boxes;
    rig.search();
    for (int a : { 7, 5, 3 })
        QVERIFY(connectunit(rig, 0x18, byte(a)));

    int reload = 0;
    bool allclicked = false;
    const auto click = [&](const QList<int> &units) {
        for (int a : units) {
            const DeviceRecord *shown = appstate->curdev;
            QTest::mouseClick(rig.devicebutton(slotof(0x18, byte(a))), Qt::LeftButton);
            // Until the reload is over frames go to the unit it is for, and the bar says so.
            QCOMPARE(appstate->curdev, shown);
            QCOMPARE(appstate->curaddr, shown->devaddr);
            QCOMPARE(checkedslots(rig), QList<int> { slotof(0x18, shown->devaddr) });
        }
    };
    connect(rig.w, momentsignal(moment), rig.w, [&](int) {
        const int k = reload++;
        if (k < during.size())
            QTimer::singleShot(0, rig.w, [&, k] {
                click(during[k]);
                allclicked = k == during.size() - 1;
            });
    });
    QSignalSpy ends(rig.w, &MainWindow::updatelimitview2);
    rig.bus().clearframes();
    rig.choose(slotof(0x18, 5));

    QVERIFY(allclicked);
    QCOMPARE(ends.size(), reloads);
    DeviceRecord *const chosen = finddevicerec(0x18, byte(last));
    QCOMPARE(appstate->curdev, chosen);
    QCOMPARE(int(appstate->curaddr), last);
    QCOMPARE(appstate->viewsreloading, byte(0));
    QCOMPARE(checkedslots(rig), QList<int> { slotof(0x18, byte(last)) });

    // A gain typed right after goes to the unit chosen last.
    rig.typegain(out1, "-3.5");
    QVERIFY(rig.bus().waitforframe(0x50, 2000));
    QTest::qWait(300);
    const QList<EmuFrame> sent = gainframes(rig.bus(), 0x18, byte(last));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].raw, gainframe(0x18, byte(last), out1, chosen->chgain[out1].mute, 365));
    for (int a : { 3, 5, 7 })
        if (a != last)
            QCOMPARE(gainframes(rig.bus(), 0x18, byte(a)).size(), 0);
    QCOMPARE(rig.bus().unit(0x18, byte(last))->working().mid(emuimage::gain(out1) + 1, 2),
        QByteArray::fromHex("6d01"));
    QCOMPARE(boxes.titles(), QStringList());
}

void tst_UnitChoice::toolbarinreload_data()
{
    QTest::addColumn<QString>("control");
    // The connect button is let through: a connect right after a choice is for the unit chosen
    // (tst_connect).
    for (const char *name : { "Save_Button", "Down_Button", "btnSet", "menuFile" })
        QTest::newRow(name) << QString(name);
}

// A control outside the views clicked while they reload for another unit opens nothing and
// starts nothing: its box or sequence would stall the reload, or act on a unit the views do
// not show yet.
void tst_UnitChoice::toolbarinreload()
{
    QFETCH(QString, control);

    Rig rig(1, 0.1);
    for (int a : { 3, 5 })
        rig.bus().addunit(0x18, byte(a)).setworking(sampleprogram(a));
    ModalDriver boxes;
    rig.search();
    for (int a : { 3, 5 })
        QVERIFY(connectunit(rig, 0x18, byte(a)));
    rig.choose(slotof(0x18, 3));
    QWidget *const button = control == "menuFile"
        ? static_cast<QWidget *>(rig.w->menuFile)
        : rig.toolbutton(control.toLatin1().constData());
    QVERIFY(button);

    ShownWindows windows;
    bool clicked = false;
    connect(rig.w, momentsignal(aftermain), rig.w, [&](int) {
        if (clicked)
            return;
        clicked = true;
        QTimer::singleShot(0, rig.w, [&] {
            QVERIFY(appstate->viewsreloading);
            windows.watching = true;
            // Where the user's mouse lands, delivered to the window as the window system does.
            QWidget *top = button->window();
            QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                button->mapTo(top, button->rect().center()));
        });
    });
    rig.bus().clearframes();
    rig.choose(slotof(0x18, 5));
    windows.watching = false;

    QVERIFY(clicked);
    QCOMPARE(windows.shown, QStringList());
    QCOMPARE(boxes.titles(), QStringList());
    QCOMPARE(boxes.filedialogs, 0);
    QCOMPARE(appstate->curdev, finddevicerec(0x18, 5));
    QVERIFY(appstate->curdev->online);
    QVERIFY(finddevicerec(0x18, 3)->online);
    QTest::qWait(300);
    for (const EmuFrame &f : rig.bus().frames())
        QVERIFY2(f.code == 0x56 || f.code == 0x57, qPrintable(f.hex()));
}

QTEST_MAIN(tst_UnitChoice)
#include "tst_unitchoice.moc"
