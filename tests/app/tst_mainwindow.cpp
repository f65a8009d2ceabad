// The main window: its frame, the eight sub-windows, the status line, making a unit current,
// view switching under the lock states, help and About, and a screenshot for the eye.
#include "appstate.h"
#include "ccomctrl.h"
#include "devicerecord.h"
#include "dialogabout.h"
#include "emubench.h"
#include "formchtool.h"
#include "formdelay.h"
#include "formeq.h"
#include "formgain.h"
#include "formlimit2.h"
#include "formmainview.h"
#include "formtoolbutton.h"
#include "helpfile.h"
#include "mainwindow.h"
#include "portlist.h"
#include "senders.h"
#include "skincheck.h"
#include "startup.h"
#include "timing.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {
// Records the order and argument of the window's update signals.
struct Recorder
{
    // One entry per signal in the form name(argument), in order of delivery. updatesetview carries
    // no argument and is noted as -1.
    QStringList calls;
    QList<QList<int>> busyseen; // the six busy flags while each signal is delivered

    // The connections are direct, so each note is taken before the emit returns and sees the state
    // in the middle of the run. They end with the window and not with the recorder, so the
    // recorder has to live as long as signals can still arrive.
    void attach(MainWindow *w)
    {
        auto note = [this](const char *name, int arg) {
            calls << QString("%1(%2)").arg(name).arg(arg);
            busyseen << QList<int> { appstate->gainbusy, appstate->delaybusy, appstate->geqbusy,
                appstate->peqbusy, appstate->limitbusy, appstate->limit2busy };
        };
        QObject::connect(w, &MainWindow::updatesetview, w, [note] { note("updatesetview", -1); });
        QObject::connect(
            w, &MainWindow::updatemainview, w, [note](int m) { note("updatemainview", m); });
        QObject::connect(
            w, &MainWindow::updategainview, w, [note](int m) { note("updategainview", m); });
        QObject::connect(
            w, &MainWindow::updatedelayview, w, [note](int m) { note("updatedelayview", m); });
        QObject::connect(
            w, &MainWindow::updategeqview, w, [note](int m) { note("updategeqview", m); });
        QObject::connect(
            w, &MainWindow::updatepeqview, w, [note](int m) { note("updatepeqview", m); });
        QObject::connect(
            w, &MainWindow::updatelimitview, w, [note](int m) { note("updatelimitview", m); });
        QObject::connect(
            w, &MainWindow::updatelimitview2, w, [note](int m) { note("updatelimitview2", m); });
    }
};

// Filled by both openers below. help() empties it first, so its count covers one trigger only.
QList<QUrl> helpasked;
bool helpopener(const QUrl &url)
{
    helpasked << url;
    return true;
}
bool nohandler(const QUrl &url)
{
    helpasked << url;
    return false;
}

// A known unit, reset to offline and unlocked with its links as built.
DeviceRecord *unit(byte type, byte addr)
{
    // Resetting the record on every call keeps a test independent of what an earlier one left in
    // it.
    DeviceRecord *rec = getdevicerec(type, addr);
    rec->online = 0;
    rec->lockstate = 0;
    // Entries 0 to 3 are the inputs and 4 to 11 the outputs, each group counting its bits from 1
    // again. A channel that holds only its own bit is unlinked. OUT1 is entry 4 with bit 1, OUT2
    // entry 5 with bit 2, so a mask of 3 in the output group means OUT1 and OUT2 together.
    const byte own[12] = { 1, 2, 4, 8, 1, 2, 4, 8, 16, 32, 64, 128 };
    for (int ch = 0; ch < 12; ++ch)
        rec->linkmask[ch] = own[ch];
    return rec;
}

// Puts a unit into slot i of the device bar.
void addslot(int i, const QString &label, bool online = false)
{
    // This only fills the state. The tests call refreshguibtns afterwards, before they click or
    // draw the bar. The label carries the unit's identity as model text, colon and two hex digits
    // of address, as in "2IN6OUT:04".
    appstate->slotused[i] = 1;
    appstate->slotonline[i] = online ? 1 : 0;
    setslotlabel(i, label);
}
}

// Qt Test runs init and cleanup around every data row, so each row gets a fresh window and
// application state. A slot ending in _data supplies the rows for the slot of the same name.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void frame();
    void menus_data();
    void menus();
    void subwindows_data();
    void subwindows();
    void initial_state();
    void status_data();
    void status();
    void statusfits_data();
    void statusfits();
    void labelsfit();
    void startgui_data();
    void startgui();
    void startgui_unlisted_type();
    void startgui_no_record();
    void startgui_reentry_data();
    void startgui_reentry();
    void viewbuttons_data();
    void viewbuttons();
    void escape_keeps_peq();
    void setbuttonview_data();
    void setbuttonview();
    void help_data();
    void help();
    void about();
    void close_closes_port();
    void close_while_connected_sends_nothing();
    void screenshot();

private:
    // Owned by the test and replaced for every row. A test may delete it early if it then sets it
    // to null or builds a new one, because cleanup deletes whatever is left here.
    MainWindow *w = nullptr;
};

void tst_MainWindow::initTestCase()
{
    // Only the shut-down disconnect pauses here; keep it short.
    settimescale(0.01);
    installfontsubstitutes();
}

void tst_MainWindow::init()
{
    // The state has to exist before the window, whose constructor fills in fields such as the
    // current unit and the sub-window pointers.
    appstate = new AppState();
    w = new MainWindow();
    dialogabout = new DialogAbout(w);
}

void tst_MainWindow::cleanup()
{
    delete w; // also deletes the About dialog and the application state
    w = nullptr;
    // The window's destructor has to clear the global pointer as well as free the object, or later
    // code would take the old state for a live one.
    QVERIFY(!appstate);
    // Withdraws the opener that help() installed, so no later test reports to it.
    sethelpopener(nullptr);
}

void tst_MainWindow::frame()
{
    QCOMPARE(w->objectName(), QString("MainWindow"));
    QCOMPARE(w->windowTitle(), QString("PX730-PX520-PX510"));
    QCOMPARE(w->size(), QSize(1014, 690));
    QCOMPARE(w->minimumSize(), QSize(1014, 690));
    QCOMPARE(w->maximumSize(), QSize(1014, 690));
    QCOMPARE(w->windowModality(), Qt::ApplicationModal);
    w->resize(1200, 800);
    // Minimum and maximum size are equal, so the request for 1200 by 800 is clamped back to the
    // fixed size.
    QCOMPARE(w->size(), QSize(1014, 690));

    centrewindow(*w);
    // The virtual size spans all screens of the desktop together, not just the primary one.
    const QSize desk = QGuiApplication::primaryScreen()->virtualSize();
    // The vertical position leaves 15 pixels more below the frame than above it. On a 1920 by 1080
    // desktop this gives x = 906 / 2 = 453 and y = 375 / 2 = 187, rounded down by the integer
    // division.
    QCOMPARE(w->pos(), QPoint((desk.width() - 1014) / 2, (desk.height() - 690 - 15) / 2));

    // The area is as wide as the whole frame but starts at x = 95, so only 1014 - 95 = 919 pixels
    // of it can be seen. It ends at y = 70 + 575 = 645, where the status strip begins.
    QCOMPARE(w->mdiArea->geometry(), QRect(95, 70, 1014, 575));
    QCOMPARE(w->formchtool->geometry(), QRect(0, 25, 85, 684));
    QCOMPARE(w->formtoolbutton->geometry(), QRect(95, 30, 470, 43));
    QCOMPARE(w->widgetstatus->geometry(), QRect(95, 645, 1014, 700));
    QCOMPARE(w->comshow->geometry(), QRect(566, 34, 129, 33));
    QCOMPARE(w->btnonlinetype->geometry(), QRect(832, 42, 92, 30));
    // Listed from left to right as they stand on screen, which is not the order of their numbers.
    const QPushButton *views[] = { w->pushButton, w->pushButton_2, w->pushButton_3, w->pushButton_6,
        w->pushButton_5, w->pushButton_8, w->pushButton_7 };
    for (int i = 0; i < 7; ++i) {
        // The buttons stand 85 pixels apart: the third is at x = 5 + 170 = 175. pushButton_8, at x
        // = 430, sits one pixel higher than the rest.
        QCOMPARE(
            views[i]->geometry(), QRect(5 + 85 * i, views[i] == w->pushButton_8 ? 0 : 1, 71, 43));
        QVERIFY(views[i]->isCheckable());
        QVERIFY(views[i]->autoRepeat());
        // Checking one button unchecks its siblings. viewbuttons and setbuttonview rely on this
        // when they look for the chosen button.
        QVERIFY(views[i]->autoExclusive());
        QVERIFY(views[i]->text().isEmpty());
    }
}

void tst_MainWindow::menus_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("actions");

    QTest::newRow("File") << "menuFile"
                          << "File"
                          << QStringList { "Add New 4IN8OUT", "Add New 2IN6OUT",
                                 "Add New 2IN4OUT" };
    QTest::newRow("Device") << "menuView"
                            << "Device" << QStringList { "Find Online" };
    QTest::newRow("Remote") << "menuEdit"
                            << "Remote" << QStringList { "RS232", "No Connection" };
    QTest::newRow("Help") << "menuHelp"
                          << "Help" << QStringList { "Help", "About" };
}

void tst_MainWindow::menus()
{
    QFETCH(QString, button);
    QFETCH(QString, label);
    QFETCH(QStringList, actions);

    auto *b = w->findChild<QPushButton *>(button);
    QVERIFY(b);
    QCOMPARE(b->text(), label);
    QVERIFY(b->isFlat());
    QVERIFY(b->menu());
    QStringList texts;
    for (QAction *a : b->menu()->actions())
        texts << a->text();
    // Comparing whole lists fixes the order of the entries as well as their texts, and catches an
    // extra entry too.
    QCOMPARE(texts, actions);
    QVERIFY(w->actrs232->isCheckable());
    // The RS232 entry shows a state and starts unchecked, as no port is open yet. "No Connection"
    // is a plain command without a check mark.
    QVERIFY(!w->actrs232->isChecked());
    QVERIFY(!w->actnoconnection->isCheckable());
}

void tst_MainWindow::subwindows_data()
{
    // Position in order of creation, which is also the index into the fields array in
    // subwindows().
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("shown");

    QTest::newRow("main") << 0 << "Main Control View" << 605 << true;
    QTest::newRow("gain") << 1 << "Gain View" << 605 << false;
    QTest::newRow("delay") << 2 << "Delay View" << 605 << false;
    QTest::newRow("geq") << 3 << "GEQ View" << 608 << false;
    QTest::newRow("peak") << 4 << "PEAK View" << 605 << false;
    QTest::newRow("peq") << 5 << "PEQ View" << 605 << false;
    QTest::newRow("limit") << 6 << "Limit View" << 605 << false;
    QTest::newRow("set") << 7 << "Set Device View" << 608 << false;
}

void tst_MainWindow::subwindows()
{
    QFETCH(int, order);
    QFETCH(QString, title);
    QFETCH(int, height);
    QFETCH(bool, shown);

    // Creation order stays the same whichever view is in front, so the index in the row is
    // reliable.
    const QList<QMdiSubWindow *> subs = w->mdiArea->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(subs.size(), 8);
    QMdiSubWindow *const fields[] = { appstate->subwinmain, appstate->subwingain,
        appstate->subwindelay, appstate->subwingeq, appstate->subwinpeak, appstate->subwinpeq,
        appstate->subwinlimit, appstate->subwinset };
    QMdiSubWindow *sub = subs.at(order);
    // Ties each pointer in the application state to its own window. Two swapped pointers would
    // still pass a check of the count alone.
    QCOMPARE(sub, fields[order]);
    QCOMPARE(sub->widget()->windowTitle(), title);
    QVERIFY(sub->windowFlags() & Qt::FramelessWindowHint);
    // The main view is maximized, so its size follows the area and is not compared with the row.
    // The others keep a fixed size, 919 pixels wide, which is the visible part of the area.
    if (order == 0)
        QVERIFY(sub->windowState() & Qt::WindowMaximized);
    else
        QCOMPARE(sub->geometry(), QRect(0, 0, 919, height));

    // A child counts as visible only when its ancestors are shown, so the window has to be up
    // before the check or every view would read as hidden.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(sub->isVisible(), shown);
}

void tst_MainWindow::initial_state()
{
    // The text before any unit is made current. startgui() writes "Disconnect" for an offline
    // unit, in different capitals, so the two must not be merged in a comparison.
    QCOMPARE(w->comshow->text(), QString("DisConnect"));
    QVERIFY(appstate->curdev);
    QCOMPARE(appstate->curdev->devtype, byte(0x18));
    QCOMPARE(appstate->curdev->devaddr, byte(0));
    // The window starts with a placeholder as its current unit, so curdev is never null here, yet
    // the placeholder is not among the known units.
    QVERIFY(!devicelist.contains(appstate->curdev));
    QCOMPARE(appstate->subwinready, byte(1));
    for (QPushButton *b : { w->pushButton, w->pushButton_2, w->pushButton_3, w->pushButton_5,
             w->pushButton_6, w->pushButton_7, w->pushButton_8 })
        QVERIFY(!b->isChecked());
    QCOMPARE(w->nextaddr18, quint8(1));
    QCOMPARE(w->addedcount, 0);
}

void tst_MainWindow::status_data()
{
    QTest::addColumn<int>("online");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("style");

    QTest::newRow("offline") << 0 << "Disconnect"
                             << "background-image:url(:/buttons/skin/aoutline.png);";
    QTest::newRow("online") << 1 << "Online..."
                            << "background-image:url(:/buttons/skin/aonline.png);";
}

void tst_MainWindow::status()
{
    QFETCH(int, online);
    QFETCH(QString, text);
    QFETCH(QString, style);

    DeviceRecord *rec = unit(0x18, 0x01);
    rec->online = byte(online);
    // startgui() takes no arguments. It finds the unit by the type and address set here, so both
    // must be in place before the call.
    appstate->curtype = 0x18;
    appstate->curaddr = 0x01;
    w->startgui();
    QCOMPARE(w->comshow->text(), text);
    QCOMPARE(w->btnonlinetype->styleSheet(), style);
    // Puts the record back offline, as it does not belong to the window that cleanup deletes.
    rec->online = 0;
}

// Every text of the status line fits its 129-pixel label in the styled window, a port name
// included; a full device path would not.
void tst_MainWindow::statusfits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    for (const char *t : { "DisConnect", "Disconnect", "Online...", "Load Data...", "Can't Open",
             "ttyS0:OK", "ttyUSB0:OK", "ttyACM0:OK", "ttyUSB12:OK" })
        QTest::newRow(t) << QString(t) << true;
    QTest::newRow("device path") << "/dev/ttyUSB0:OK" << false;
}

void tst_MainWindow::statusfits()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    // The style sheet can change font and margins, so it has to be applied before anything is
    // measured.
    QVERIFY(applystylesheet(*w));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->comshow->setText(text);
    const int room = w->comshow->contentsRect().width();
    const int needed = w->comshow->fontMetrics().horizontalAdvance(text);
    // The comparison works both ways: a text marked as fitting must fit, and the device path must
    // not. The second case shows that the measurement can tell the difference.
    QVERIFY2((needed <= room) == fits, qPrintable(QString("%1 of %2 px").arg(needed).arg(room)));
}

// No text of the tool bar, the device bar, the overview or the gain and delay views is clipped
// in the styled window: each label's text fits its own width (the status line: statusfits).
void tst_MainWindow::labelsfit()
{
    QVERIFY(applystylesheet(*w));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QList<QWidget *> areas
        = { w->formtoolbutton, w->formchtool, formmainview, formgain, formdelay };
    QStringList clipped;
    for (QWidget *area : areas) {
        QVERIFY(area);
        // A view that was never shown has not been polished yet and would be measured with its
        // unstyled font.
        area->ensurePolished();
        for (QLabel *label : area->findChildren<QLabel *>()) {
            label->ensurePolished();
            // These labels cannot be measured as one line: wrapped text may take several, and for
            // rich text the markup itself would be counted.
            if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
                continue;
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            // The margin is taken off on both sides. With contents 64 wide and a margin of 2 the
            // room is 60, so a text of 60 pixels passes and one of 61 is listed.
            const int room = label->contentsRect().width() - 2 * label->margin();
            if (needed > room)
                clipped << QString("%1 \"%2\" %3/%4")
                               .arg(label->objectName(), label->text())
                               .arg(needed)
                               .arg(room);
        }
    }
    // Judged only after all areas are gathered, so one failing run names every clipped label with
    // its needed and available width.
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
}

void tst_MainWindow::startgui_data()
{
    QTest::addColumn<byte>("type");
    // The number the view signals carry in place of the type byte: 0x18 gives 0, 0x16 gives 1 and
    // 0x14 gives 2.
    QTest::addColumn<int>("modelindex");
    QTest::addColumn<int>("inmask0"); // link mask of IN-A
    QTest::addColumn<int>("outmask0"); // link mask of OUT1
    QTest::addColumn<byte>("inlinked");
    QTest::addColumn<byte>("outlinked");

    QTest::newRow("4IN8OUT") << byte(0x18) << 0 << 1 << 1 << byte(0) << byte(0);
    QTest::newRow("2IN6OUT") << byte(0x16) << 1 << 1 << 1 << byte(0) << byte(0);
    QTest::newRow("2IN4OUT") << byte(0x14) << 2 << 1 << 1 << byte(0) << byte(0);
    // A mask of 3 adds the second input's bit to IN-A's own. Only IN-A's entry is changed, and
    // that alone has to raise the inputs' flag while the outputs' flag stays 0.
    QTest::newRow("inputs linked") << byte(0x18) << 0 << 3 << 1 << byte(1) << byte(0);
    QTest::newRow("outputs linked") << byte(0x16) << 1 << 1 << 3 << byte(0) << byte(1);
}

void tst_MainWindow::startgui()
{
    QFETCH(byte, type);
    QFETCH(int, modelindex);
    QFETCH(int, inmask0);
    QFETCH(int, outmask0);
    QFETCH(byte, inlinked);
    QFETCH(byte, outlinked);

    DeviceRecord *rec = unit(type, 0x02);
    rec->linkmask[0] = byte(inmask0);
    rec->linkmask[4] = byte(outmask0);
    // In the linked row OUT1 and OUT2 both hold 3, each naming the pair. In the other rows OUT2
    // keeps its own bit from unit().
    if (outmask0 != 1)
        rec->linkmask[5] = byte(outmask0);
    Recorder rec0;
    // Attached after the window was built, so only signals of the startgui() call below are
    // recorded.
    rec0.attach(w);
    QSignalSpy peaks(formlimit2, &FormLimit2::updatelimitvalues2);

    appstate->curtype = type;
    appstate->curaddr = 0x02;
    w->startgui();

    QCOMPARE(appstate->curdev, rec);
    const QString m = QString::number(modelindex);
    // The set-device view comes first and the order of the rest is fixed. The model number is the
    // same in all seven view signals.
    QCOMPARE(rec0.calls,
        QStringList({ "updatesetview(-1)", "updatemainview(" + m + ")", "updategainview(" + m + ")",
            "updatedelayview(" + m + ")", "updategeqview(" + m + ")", "updatepeqview(" + m + ")",
            "updatelimitview(" + m + ")", "updatelimitview2(" + m + ")" }));
    // All six flags are already up at the first signal and still up at the last. A view can
    // therefore tell a reload from a change made by the user at any point of the run.
    for (const QList<int> &busy : rec0.busyseen)
        QCOMPARE(busy, QList<int>({ 1, 1, 1, 1, 1, 1 }));
    for (byte b : { appstate->gainbusy, appstate->delaybusy, appstate->geqbusy, appstate->peqbusy,
             appstate->limitbusy, appstate->limit2busy })
        QCOMPARE(b, byte(0));
    // All eight captions first; the peak view's own reload may rewrite some of them after.
    QVERIFY(peaks.count() >= 8);
    // Only the first eight emissions are compared, one for each output from 0 to 7. Later ones are
    // allowed.
    for (int o = 0; o < 8; ++o)
        QCOMPARE(peaks.at(o).at(0).toInt(), o);
    QCOMPARE(appstate->inlinked, inlinked);
    QCOMPARE(appstate->outlinked, outlinked);
    // Takes the link masks of this row out of the record again.
    unit(type, 0x02);
}

// A unit of a type this program has no views for is still made current and shown in the
// status line and the set-device view; the views are left alone.
void tst_MainWindow::startgui_unlisted_type()
{
    DeviceRecord *rec = unit(0x09, 0x03);
    rec->online = 1;
    Recorder r;
    r.attach(w);
    appstate->curtype = 0x09;
    appstate->curaddr = 0x03;
    w->startgui();
    QCOMPARE(appstate->curdev, rec);
    QCOMPARE(w->comshow->text(), QString("Online..."));
    QCOMPARE(r.calls, QStringList({ "updatesetview(-1)" }));
    // The flags go up even though no view is reloaded, and the loop below checks that this path
    // also lowers them. The comparison before this one guarantees that there is a first entry.
    QCOMPARE(r.busyseen.first(), QList<int>({ 1, 1, 1, 1, 1, 1 }));
    for (byte b : { appstate->gainbusy, appstate->delaybusy, appstate->geqbusy, appstate->peqbusy,
             appstate->limitbusy, appstate->limit2busy })
        QCOMPARE(b, byte(0));
    rec->online = 0;
}

// A label that names no known unit keeps the current one, and the frame address with it.
void tst_MainWindow::startgui_no_record()
{
    DeviceRecord *rec = unit(0x16, 0x04);
    addslot(0, "2IN6OUT:04");
    addslot(1, "2IN4OUT:2e"); // no such unit is known
    addslot(2, "2f"); // no model text: the type stays, the address names nobody
    // The argument counts slots from 1, so this chooses slot 0 and makes its unit current without
    // a click.
    w->formchtool->refreshguibtns(1);
    QCOMPARE(appstate->curdev, rec);

    // Attached after that choice, so anything recorded comes from the two clicks below.
    Recorder r;
    r.attach(w);
    for (int clicked : { 1, 2 }) {
        QTest::mouseClick(w->formchtool->button(clicked), Qt::LeftButton);
        QCOMPARE(appstate->curdev, rec);
        // The clicked labels alone would give type 0x14 with address 0x2e, or address 0x2f under
        // the old type. Type and address have to return to 0x16 and 0x04, or frames would go out
        // to a unit that is not the current one.
        QCOMPARE(appstate->curtype, byte(0x16));
        QCOMPARE(appstate->curaddr, byte(0x04));
        // The bar still shows the unit that is current as chosen.
        QVERIFY(w->formchtool->button(0)->isChecked());
        QVERIFY(!w->formchtool->button(clicked)->isChecked());
    }
    // Not even updatesetview is sent: a failed lookup ends before the views are touched.
    QVERIFY(r.calls.isEmpty());

    // Before any unit was chosen the placeholder stays, with its own type and address.
    delete w;
    // Deleting the window took the application state with it, so a new one has to be made before
    // the next window.
    appstate = new AppState();
    w = new MainWindow();
    DeviceRecord *placeholder = appstate->curdev;
    addslot(0, "2IN4OUT:2d"); // no such unit is known
    w->formchtool->refreshguibtns(FormChTool::noselect);
    QTest::mouseClick(w->formchtool->button(0), Qt::LeftButton);
    QCOMPARE(appstate->curdev, placeholder);
    QCOMPARE(appstate->curtype, byte(0x18));
    QCOMPARE(appstate->curaddr, byte(0));
    // No unit is chosen, so no button shows chosen.
    QVERIFY(!w->formchtool->button(0)->isChecked());
}

void tst_MainWindow::startgui_reentry_data()
{
    // Slot clicked while the first run is under way: 0 is the button already pressed, 1 the other
    // one.
    QTest::addColumn<int>("nested");
    QTest::newRow("held button repeats") << 0;
    QTest::newRow("another button meanwhile") << 1;
}

// The views wait while processing events as they reload; a click that lands in that wait
// must not start a second run inside the first. Its unit is made current once the first run
// is over; until then frames go to the unit being made current, and the bar shows that one.
void tst_MainWindow::startgui_reentry()
{
    QFETCH(int, nested);

    DeviceRecord *first = unit(0x18, 0x05);
    DeviceRecord *second = unit(0x14, 0x06);
    addslot(0, "4IN8OUT:05");
    addslot(1, "2IN4OUT:06");
    w->formchtool->refreshguibtns(FormChTool::noselect);

    Recorder r;
    r.attach(w);
    bool clicked = false;
    // Connected after the recorder, so updategainview is already noted when this runs. It uses the
    // signal's delivery to place a click in the middle of the run.
    connect(w, &MainWindow::updategainview, w, [&] {
        // The second run emits this signal too. Without the guard it would click again and check
        // against the wrong unit.
        if (clicked)
            return;
        clicked = true;
        QTest::mouseClick(w->formchtool->button(nested), Qt::LeftButton);
        QCOMPARE(appstate->curdev, first);
        QCOMPARE(appstate->curtype, byte(0x18));
        QCOMPARE(appstate->curaddr, byte(0x05));
        QVERIFY(w->formchtool->button(0)->isChecked());
        QVERIFY(!w->formchtool->button(1)->isChecked());
        // Nothing of the second run starts inside the first.
        QCOMPARE(r.calls.size(), 3);
    });
    // When this call returns, the first run and any postponed one are both over, as the checks
    // below follow without waiting.
    QTest::mouseClick(w->formchtool->button(0), Qt::LeftButton);
    QVERIFY(clicked);
    DeviceRecord *const last = nested ? second : first;
    QCOMPARE(appstate->curdev, last);
    QCOMPARE(r.calls.count(QString("updatemainview(0)")), 1);
    QCOMPARE(r.calls.count(QString("updatemainview(2)")), nested);
    // Clicking the same button again adds no run, which leaves 8 signals. Clicking the other one
    // adds a full second run, which makes 16, with updatemainview(2) once among them.
    QCOMPARE(r.calls.size(), 8 * (1 + nested));
    // Frames go to the unit that is current.
    QCOMPARE(appstate->curtype, last->devtype);
    QCOMPARE(appstate->curaddr, last->devaddr);
    QCOMPARE(appstate->gainbusy, byte(0));
    QCOMPARE(appstate->viewsreloading, byte(0));
    // The check mark is on the unit that was made current.
    QCOMPARE(w->formchtool->button(nested)->isChecked(), true);
    QCOMPARE(w->formchtool->button(1 - nested)->isChecked(), false);

    // Once it is over, a click works again.
    QTest::mouseClick(w->formchtool->button(1 - nested), Qt::LeftButton);
    // The rows end crosswise: row 0 finished on the first unit and now goes to the second, with
    // model number 2. Row 1 goes back to the first, with number 0.
    QCOMPARE(appstate->curdev, nested ? first : second);
    QVERIFY(w->formchtool->button(1 - nested)->isChecked());
    QCOMPARE(r.calls.last(), QString("updatelimitview2(%1)").arg(nested ? 0 : 2));
}

void tst_MainWindow::viewbuttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("lockstate");
    QTest::addColumn<int>("sub"); // index into the sub-window fields below
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("meteron");
    QTest::addColumn<QString>("signal"); // lock signal the click emits, empty for none

    struct B
    {
        const char *name;
        int sub;
        // True for views that lock states 2 and 4 keep shut. The main view opens in every state.
        bool gated;
        int meter;
        const char *signal;
    };
    const B buttons[] = {
        { "pushButton", 0, false, 0, "updatemainlock()" },
        { "pushButton_2", 1, true, 1, "updategainlock()" },
        { "pushButton_3", 2, true, 0, "updatedelaylock()" },
        { "pushButton_6", 3, true, 0, "updatepeqlock()" },
        { "pushButton_5", 4, true, 0, "updatelimitlock()" },
        { "pushButton_8", 5, true, 0, "" },
    };
    for (int lock = 0; lock <= 4; ++lock) {
        for (const B &b : buttons) {
            // Five lock states and six buttons give 30 rows. For pushButton_2 under lock 2 the
            // view must stay hidden, but the meter flag and the lock signal are still expected, as
            // neither depends on the refusal.
            const bool refused = b.gated && (lock == 2 || lock == 4);
            QTest::addRow("%s lock %d", b.name, lock)
                << b.name << lock << b.sub << !refused << b.meter << b.signal;
        }
    }
}

void tst_MainWindow::viewbuttons()
{
    QFETCH(QString, button);
    QFETCH(int, lockstate);
    QFETCH(int, sub);
    QFETCH(bool, shown);
    QFETCH(int, meteron);
    QFETCH(QString, signal);

    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Matches the sub column and differs from the order of creation: index 3 is the PEQ view here.
    QMdiSubWindow *const subs[] = { appstate->subwinmain, appstate->subwingain,
        appstate->subwindelay, appstate->subwinpeq, appstate->subwinlimit, appstate->subwinpeak };
    // No unit was chosen, so this sets the lock on the placeholder.
    appstate->curdev->lockstate = byte(lockstate);
    // Starts from the opposite of the expected value, so a click that leaves the flag alone fails.
    appstate->meteron = meteron ? 0 : 1; // the click must set it either way
    std::unique_ptr<QSignalSpy> spy;
    // The leading "2" is what Qt's SIGNAL macro puts before a signature. Adding it by hand lets
    // the signal be named by a string from the row.
    if (!signal.isEmpty())
        spy = std::make_unique<QSignalSpy>(w, ("2" + signal).toLatin1().constData());

    auto *b = w->findChild<QPushButton *>(button);
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);

    QCOMPARE(appstate->meteron, byte(meteron));
    QCOMPARE(subs[sub]->isVisible(), shown);
    // The main view stays visible behind whichever view is opened, and remains when one is
    // refused.
    QVERIFY(appstate->subwinmain->isVisible());
    // The clicked button shows checked even when its view was refused.
    QVERIFY(b->isChecked());
    if (spy)
        QCOMPARE(spy->count(), 1);
    if (shown && sub != 0)
        QCOMPARE(w->mdiArea->activeSubWindow(), subs[sub]);
}

// Escape in the PEQ view changes nothing: the view stays shown, whole, in its sub-window.
void tst_MainWindow::escape_keeps_peq()
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::mouseClick(w->pushButton_6, Qt::LeftButton);
    QVERIFY(appstate->subwinpeq->isVisible());
    QCOMPARE(w->mdiArea->activeSubWindow(), appstate->subwinpeq);
    QTest::keyClick(formeq, Qt::Key_Escape);
    QVERIFY(appstate->subwinpeq->isVisible());
    // Checked apart from the sub-window, which could stay up as an empty frame if the view inside
    // it hid itself.
    QVERIFY(formeq->isVisible());
    QCOMPARE(w->mdiArea->activeSubWindow(), appstate->subwinpeq);
}

void tst_MainWindow::setbuttonview_data()
{
    QTest::addColumn<int>("viewindex");
    QTest::addColumn<QString>("checked"); // empty: the previous choice stays

    QTest::newRow("0 main") << 0 << "pushButton";
    QTest::newRow("1 gain") << 1 << "pushButton_2";
    QTest::newRow("2 delay") << 2 << "pushButton_3";
    QTest::newRow("3 peq") << 3 << "pushButton_6";
    QTest::newRow("4 limit") << 4 << "pushButton_5";
    QTest::newRow("5 peak") << 5 << "pushButton_8";
    QTest::newRow("6 set") << 6 << "pushButton_7";
    QTest::newRow("7 ignored") << 7 << "";
    QTest::newRow("-1 ignored") << -1 << "";
    QTest::newRow("34 ignored") << 34 << "";
}

void tst_MainWindow::setbuttonview()
{
    QFETCH(int, viewindex);
    QFETCH(QString, checked);

    // Gives the ignored rows a known earlier choice: index 4 checks pushButton_5, which must still
    // be checked after 7, -1 or 34.
    w->setButtonView(4);
    w->setButtonView(viewindex);
    const QString expect = checked.isEmpty() ? QString("pushButton_5") : checked;
    // Goes through all seven buttons, so a second checked button fails as surely as a missing one.
    for (QPushButton *b : { w->pushButton, w->pushButton_2, w->pushButton_3, w->pushButton_5,
             w->pushButton_6, w->pushButton_7, w->pushButton_8 })
        QCOMPARE(b->isChecked(), b->objectName() == expect);
}

void tst_MainWindow::help_data()
{
    QTest::addColumn<bool>("handled");
    QTest::newRow("handler found") << true;
    QTest::newRow("no handler") << false;
}

void tst_MainWindow::help()
{
    QFETCH(bool, handled);
    helpasked.clear();
    // Both openers only record the address, so the test starts no help viewer.
    sethelpopener(handled ? helpopener : nohandler);
    w->acthelp->trigger();
    // Asked once in either case: a refusal leads to no second attempt.
    QCOMPARE(helpasked.size(), 1);
    const QUrl url = helpasked.first();
    QVERIFY(url.isLocalFile());
    QCOMPARE(QFileInfo(url.toLocalFile()).fileName(), QString("HELP.chm"));
    QVERIFY(QFileInfo(url.toLocalFile()).isAbsolute());
    // The help file is looked for beside the program, so the current directory has no influence.
    QCOMPARE(QFileInfo(url.toLocalFile()).absolutePath(),
        QFileInfo(QCoreApplication::applicationDirPath()).absoluteFilePath());
    QCOMPARE(url, helpfileurl());
    // Nothing else changes, handled or not.
    QCOMPARE(w->comshow->text(), QString("DisConnect"));
}

void tst_MainWindow::about()
{
    w->show();
    for (auto which : { QDialogButtonBox::Ok, QDialogButtonBox::Cancel }) {
        bool seen = false;
        // The trigger below returns only when the dialog has been closed. The click is therefore
        // queued first and delivered by the event loop that runs while the dialog is open.
        QTimer::singleShot(0, w, [&] {
            seen = dialogabout->isVisible();
            auto *box = dialogabout->findChild<QDialogButtonBox *>("buttonBox");
            QTest::mouseClick(box->button(which), Qt::LeftButton);
        });
        w->actabout->trigger();
        QVERIFY(seen);
        QVERIFY(!dialogabout->isVisible());
    }
    QCOMPARE(dialogabout->parent(), w);
}

void tst_MainWindow::close_closes_port()
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(w->close());
    // No port was opened in this test, so closing the window must also work with nothing to close.
    QVERIFY(!comctrl.portopen);
    QVERIFY(comctrl.lastport.isEmpty());
}

// Shutting down disconnects every known unit, but only after the port is closed, so a unit
// that is still connected hears nothing of it.
void tst_MainWindow::close_while_connected_sends_nothing()
{
    EmuBench bench;
    QVERIFY(bench.isopen());
    bench.addunit(0x18, 0x07);
    bench.addunit(0x16, 0x08);
    // Points the program at the bench's end of the line, which has to happen before the port is
    // opened.
    setportname(bench.slavepath());
    QVERIFY(comctrl.opencom());
    DeviceRecord *rec = unit(0x18, 0x07);
    unit(0x16, 0x08);
    // The case that matters is a unit still marked online when the window closes.
    rec->online = 1;
    appstate->curtype = 0x18;
    appstate->curaddr = 0x07;
    w->startgui();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    // The line works: a disconnect sent now reaches the unit.
    senddisconnect();
    // Without this proof that frames get through, the zero count at the end would also pass on a
    // dead line.
    QVERIFY(bench.waitforframes(-1, 1, 10000));
    // Drops the frames of the trial disconnect, so the final count covers the shut-down alone.
    bench.clearframes();

    QVERIFY(w->close());
    QVERIFY(!comctrl.portopen);
    // Deleted here and not in cleanup, so that frames sent during destruction are counted too. The
    // null pointer makes the later delete do nothing.
    delete w;
    w = nullptr;
    // Gives a late frame time to arrive before the count is read.
    QTest::qWait(300);
    QCOMPARE(bench.count(), 0);
    rec->online = 0;
}

// Written to the build folder so anyone can look at the styled window without a display.
void tst_MainWindow::screenshot()
{
    // The record and the slot each hold their own online mark, so the first unit is set online in
    // both places.
    unit(0x18, 0x01)->online = 1;
    unit(0x16, 0x02);
    unit(0x14, 0x03);
    addslot(0, "4IN8OUT:01", true);
    addslot(1, "2IN6OUT:02");
    addslot(2, "2IN4OUT:03");
    QVERIFY(applystylesheet(*w));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->formchtool->refreshguibtns(1);
    w->setButtonView(0);
    // Lets pending events and repaints run before the picture is taken.
    QTest::qWait(50);

    const QImage shot = w->grab().toImage();
    // PX_SHOT_DIR has to be defined by the build as a string literal, as it is joined to the file
    // name at compile time.
    const QString path = QStringLiteral(PX_SHOT_DIR "/mainwindow.png");
    QCOMPARE(shot.size(), QSize(1014, 690));
    const QString fault = skincheck::writescreenshot(shot, path);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Read back from disk, so the check below is on the written file. If it cannot be read the
    // image is empty, no colour is found and the test fails.
    const QImage back(path);
    // The styled frame is drawn, not a blank window.
    QSet<QRgb> colours;
    // Every seventh pixel both ways gives 99 rows of 145, or 14355 samples, which is enough to
    // tell a drawn frame from one flat colour.
    for (int y = 0; y < back.height(); y += 7)
        for (int x = 0; x < back.width(); x += 7)
            colours.insert(back.pixel(x, y));
    QVERIFY(colours.size() > 20);
    // Resets the unit that was put online for the picture.
    unit(0x18, 0x01);
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
