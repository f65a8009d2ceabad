// Units chosen on the device bar while the views reload for another one, with three units
// on the line: the last unit chosen becomes current once the reload is over, the bar shows
// the unit frames go to all along, and an edit made right after goes to the unit chosen last.
// The set, link, copy and lock buttons pressed during a reload are done once it is over, for
// the unit then current.
#include "choosing.h"
#include "dialogcopy.h"
#include "dialogdevicelock.h"
#include "dialoglink.h"
#include "emuimage.h"
#include "formgain.h"
#include "formsetview.h"
#include "showviews.h"
#include "modaldriver.h"
#include "programs.h"
#include "shownwindows.h"
#include "unitbench.h"

#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QTableWidget>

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
    void pressinreload_data();
    void pressinreload();
};

namespace {
const int out1 = 4;

// Where the user's mouse lands, delivered to the window as the window system does.
void userclick(QWidget *button)
{
    QWidget *top = button->window();
    QTest::mouseClick(
        top->windowHandle(), Qt::LeftButton, {}, button->mapTo(top, button->rect().center()));
}

// The names the set-device view's tables show, user programs 1 to 30, then presets 31 to 40.
QStringList tablenames()
{
    QStringList names;
    auto *user = formsetview->findChild<QTableWidget *>("progwidget");
    auto *presets = formsetview->findChild<QTableWidget *>("effectwidget");
    for (int r = 0; r < user->rowCount(); ++r)
        names << user->item(r, 2)->text() + ' ' + user->item(r, 3)->text();
    for (int r = 0; r < presets->rowCount(); ++r)
        names << presets->item(r, 2)->text();
    return names;
}

// What those tables show once a unit's list is read.
QStringList unitnames(const EmuUnit &unit)
{
    QStringList names;
    for (int n = 1; n <= 30; ++n)
        names << (unit.exists(n) ? QString("have ") + QString::fromLatin1(unit.name(n))
                                 : QString("no ") + QString(20, ' '));
    for (int n = 31; n <= 40; ++n)
        names << QString::fromLatin1(unit.name(n));
    return names;
}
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
    // The set, link, copy and lock buttons are kept for the reload's end (pressinreload).
    for (const char *name : { "Save_Button", "Down_Button", "menuFile" })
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
    QWidget *const button = control == "menuFile" ? static_cast<QWidget *>(rig.w->menuFile)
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
            userclick(button);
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

void tst_UnitChoice::pressinreload_data()
{
    QTest::addColumn<QString>("reload");
    QTest::addColumn<int>("moment");
    QTest::addColumn<QStringList>("presses");
    // What the user meets once the reload is over: the list read, or a dialog's class.
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("offline"); // the unit reports its disconnect during the reload
    QTest::addColumn<double>("scale");

    const std::pair<Moment, const char *> moments[] = {
        { aftermain, "early" },
        { afterpeq, "late" },
    };
    const std::pair<const char *, const char *> single[] = {
        { "btnSet", "names" },
        { "pushButton_7", "names" },
        { "btnDownload", "DialogLink" },
        { "btnSave", "DialogCopy" },
        { "btnLock", "DialogDeviceLock" },
    };
    for (const char *reload : { "unit chosen", "connect read" }) {
        for (const auto &[moment, when] : moments)
            for (const auto &[press, outcome] : single)
                QTest::addRow("%s, %s %s", reload, press, when)
                    << QString(reload) << int(moment) << QStringList { press } << QString(outcome)
                    << false << 0.1;
        QTest::addRow("%s, link then set", reload)
            << QString(reload) << int(afterpeq) << QStringList { "btnDownload", "btnSet" }
            << QString("names") << false << 0.1;
        QTest::addRow("%s, set then lock", reload)
            << QString(reload) << int(aftermain) << QStringList { "btnSet", "btnLock" }
            << QString("DialogDeviceLock") << false << 0.1;
    }
    // The set-device view's own openers, the view in front when the unit is chosen.
    const std::pair<const char *, const char *> setview[] = {
        { "setview:pushButton_21", "DialogLink" },
        { "setview:pushButton1", "DialogCopy" },
        { "setview:pushButton_31", "DialogDeviceLock" },
    };
    for (const auto &[moment, when] : moments)
        for (const auto &[press, outcome] : setview)
            QTest::addRow("unit chosen, %s %s", press, when)
                << QString("unit chosen") << int(moment) << QStringList { press }
                << QString(outcome) << false << 0.1;
    // Offline by then, the unit gets what a press on an offline unit gets: no dialog.
    QTest::addRow("unit chosen, copy, unit offline meanwhile")
        << QString("unit chosen") << int(aftermain) << QStringList { "btnSave" } << QString()
        << true << 0.1;
    QTest::addRow("connect read, set early, real time")
        << QString("connect read") << int(aftermain) << QStringList { "btnSet" } << QString("names")
        << false << 1.0;
}

// A press outside the views while they reload, for a unit just chosen or after a connect's
// read, is not dropped: once the reload is over it is done for the unit then current, the last
// press counting. Done inside the reload's waits, a dialog would stall it and a list read
// would go to a unit the views do not show yet.
void tst_UnitChoice::pressinreload()
{
    QFETCH(QString, reload);
    QFETCH(int, moment);
    QFETCH(QStringList, presses);
    QFETCH(QString, outcome);
    QFETCH(bool, offline);
    QFETCH(double, scale);

    Rig rig(1, 0.1);
    for (int a : { 3, 5 }) {
        EmuUnit &u = rig.bus().addunit(0x18, byte(a));
        u.setworking(sampleprogram(a));
        u.setprogram(2, sampleprogram(a + 10));
        u.setname(2, QByteArray("PROGRAM OF ") + QByteArray::number(a));
    }
    EmuUnit &unit = *rig.bus().unit(0x18, 5);
    ModalDriver boxes;
    rig.search();
    QVERIFY(connectunit(rig, 0x18, 3));
    const bool afterconnect = reload == "connect read";
    if (!afterconnect)
        QVERIFY(connectunit(rig, 0x18, 5));
    rig.choose(slotof(0x18, afterconnect ? 5 : 3));
    const QStringList before = tablenames();
    const bool inview = presses.first().startsWith("setview:");
    if (inview) {
        showsetview();
        QTRY_COMPARE(rig.w->mdiArea->currentSubWindow(), appstate->subwinset);
    }

    ShownWindows windows;
    windows.watching = true;
    bool pressed = false;
    connect(rig.w, momentsignal(moment), rig.w, [&](int) {
        if (pressed)
            return;
        pressed = true;
        QTimer::singleShot(0, rig.w, [&] {
            QVERIFY(appstate->viewsreloading);
            for (QString name : presses) {
                QWidget *within = rig.w;
                if (name.startsWith("setview:")) {
                    name.remove(0, 8);
                    within = formsetview;
                }
                QWidget *button = within->findChild<QPushButton *>(name);
                QVERIFY(button && button->isVisible());
                userclick(button);
            }
            if (offline)
                rig.bus().inject(emuwire::replyframe(0x18, 5, 0x03, QByteArray()));
            // Nothing is done inside the reload.
            QCOMPARE(rig.bus().count(0x64), 0);
            QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(rig.w));
        });
    });
    rig.bus().clearframes();
    settimescale(scale);
    if (afterconnect)
        rig.clickconnect();
    else
        rig.choose(slotof(0x18, 5));
    QVERIFY(pressed);
    DeviceRecord *const dev = finddevicerec(0x18, 5);
    QCOMPARE(appstate->curdev, dev);

    if (outcome == "names") {
        QTRY_COMPARE_WITH_TIMEOUT(int(dev->namesloaded), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!AckOperation::running(), 5000);
    } else if (!outcome.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(windows.shown.join(' ').contains(outcome), 10000);
    }
    QTest::qWait(300);
    windows.watching = false;

    // The list read once, of the unit current, and shown; or the dialog opened once and closed.
    QList<QByteArray> asked;
    for (const EmuFrame &f : rig.bus().framesto(0x18, 5))
        if (f.code == 0x64)
            asked << f.data;
    QList<QByteArray> all;
    for (int n = 1; n <= 40; ++n)
        all << QByteArray(1, char(n));
    QCOMPARE(asked, outcome == "names" ? all : QList<QByteArray>());
    for (const EmuFrame &f : rig.bus().framesto(0x18, 3))
        QVERIFY2(f.code != 0x64, qPrintable(f.hex()));
    if (outcome == "names") {
        QCOMPARE(tablenames(), unitnames(unit));
        QVERIFY(tablenames() != before);
        QCOMPARE(rig.w->mdiArea->currentSubWindow(), appstate->subwinset);
    }
    windows.shown.removeAll("QProgressDialog \"Refresh Programs List\"");
    const QStringList dialogs = windows.shown.filter("Dialog");
    QCOMPARE(dialogs.size(), outcome.startsWith("Dialog") ? 1 : 0);
    if (!dialogs.isEmpty())
        QVERIFY2(dialogs[0].startsWith(outcome), qPrintable(dialogs[0]));
    QCOMPARE(rig.strays(), QStringList());
    QCOMPARE(boxes.titles(), QStringList());
    QCOMPARE(int(dev->online), offline ? 0 : 1);
}

QTEST_MAIN(tst_UnitChoice)
#include "tst_unitchoice.moc"
