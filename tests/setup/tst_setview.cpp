// The set-device view in the whole program: what it shows in each state of the current unit,
// the program a row stands for, the connect button at an emulated unit, closing, and the
// progress window that must not show itself while the view idles.
#include "formsetview.h"
#include "modaldriver.h"
#include "rig.h"
#include "showviews.h"
#include "ui_formsetview.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QTableWidget>

// Tests of plain display write straight into the current device record and refresh the view; tests
// of traffic put an emulated unit on the bus, search for it and click. Both then read the form's
// widgets.
class tst_SetView : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void initialform();
    void refreshdata_data();
    void refreshdata();
    void tables();
    void selectedprogram_data();
    void selectedprogram();
    void connectbutton();
    void closehides();
    void progressstayshidden();

private:
    // Held as a member rather than a local so that cleanup() can take it down even when a failed
    // check has left the test function early.
    std::unique_ptr<Rig> rig;
};

namespace {
// Each test builds its rig before the first call, because the global view has to exist by then.
Ui::FormSetView *form()
{
    return formsetview->ui;
}

// The names come back in the order of the array, not of the screen, and the expected lists are
// compared in that same order. A button added to the array needs its place in those lists too.
QStringList shownbuttons()
{
    QStringList names;
    // "btnloadcurdata" is in none of the expected lists, so its presence here checks that it stays
    // hidden in every state tested.
    const QPushButton *const buttons[] = { form()->btn_loadprogram, form()->btnloadcurdata_2,
        form()->btndelete, form()->btnreset, form()->btnloadcurdata_3, form()->btnloadFromPc,
        form()->btnloadcurdata_4, form()->btnloadcurdata_5, form()->btn_ref, form()->btnloadcurdata,
        form()->pushButton1, form()->pushButton_21, form()->pushButton_31 };
    // isHidden() tells whether the button itself was hidden. isVisible() would be false for all of
    // them while the view is not on screen, as in refreshdata().
    for (const QPushButton *b : buttons)
        if (!b->isHidden())
            names << b->objectName();
    return names;
}

// These are shown whatever the state of the unit. In the array they come after the buttons of the
// unlocked set, so appending them to a list keeps the order right.
const QStringList always = { "btn_ref", "pushButton1", "pushButton_21", "pushButton_31" };
const QStringList unlockedset = QStringList { "btn_loadprogram", "btnloadcurdata_2", "btndelete",
    "btnreset", "btnloadcurdata_3", "btnloadFromPc", "btnloadcurdata_4", "btnloadcurdata_5" }
    + always;
}

// Qt Test runs this after each test function and each data row, failed ones included, so no rig
// lives on into the next row.
void tst_SetView::cleanup()
{
    rig.reset();
}

// Before the first refresh: the preset tab, "No Device" (a click sends nothing), the first
// texts, and only "Save Program" of the program buttons.
void tst_SetView::initialform()
{
    rig = std::make_unique<Rig>(1, 0.3);
    rig->bus().addunit(0x18, 1);
    rig->search();
    QVERIFY(comctrl.portopen);
    // The search has put frames on the bus; without this the zero count after the click would
    // fail.
    rig->bus().clearframes();

    QCOMPARE(form()->tabWidget->currentIndex(), 1);
    QCOMPARE(form()->tabWidget->tabText(0), QString("User Program"));
    QCOMPARE(form()->tabWidget->tabText(1), QString("Preset Program"));
    QCOMPARE(form()->btnconnect->text(), QString("No Device"));
    QCOMPARE(form()->Editdata->text(), QString("   PC Init Data"));
    QCOMPARE(form()->Editname1->text(), QString("   PROGRAM"));
    QCOMPARE(form()->Editsetstatus->text(), QString("   disconnect"));
    QCOMPARE(form()->pushButton_31->text(), QString("--------"));
    QCOMPARE(shownbuttons(), QStringList({ "btnloadcurdata_2" }) + always);

    showsetview();
    QTest::mouseClick(form()->btnconnect, Qt::LeftButton);
    // A frame sent by the click would need a moment to reach the bus, so counting at once could
    // miss it.
    QTest::qWait(300);
    QCOMPARE(rig->bus().count(), 0);

    // The fields only show: a click gives them no focus, and their text stays white.
    for (QLineEdit *e : formsetview->findChildren<QLineEdit *>()) {
        QVERIFY2(!e->isEnabled(), qPrintable(e->objectName()));
        QTest::mouseClick(e, Qt::LeftButton);
        QVERIFY2(!e->hasFocus(), qPrintable(e->objectName()));
    }
}

void tst_SetView::refreshdata_data()
{
    QTest::addColumn<int>("devtype");
    QTest::addColumn<int>("addr");
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("lock");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("connect");
    QTest::addColumn<QString>("locktext");
    QTest::addColumn<QString>("proid");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("buttons");

    QTest::newRow("offline 4x8") << 0x18 << 1 << 0 << 0 << "4IN8OUT"
                                 << "   Disconnect"
                                 << "   Connect"
                                 << "--------"
                                 << ""
                                 << "    PC Init Data" << always;
    // The lock state is 3 but the unit is offline: the lock button still shows dashes, so being
    // offline outranks the lock.
    QTest::newRow("offline 2x6, locked") << 0x16 << 12 << 0 << 3 << "2IN6OUT"
                                         << "   Disconnect"
                                         << "   Connect"
                                         << "--------"
                                         << ""
                                         << "    PC Init Data" << always;
    // A type the view does not know leaves the type field empty and changes nothing else.
    QTest::newRow("offline, unknown type") << 0x20 << 3 << 0 << 0 << ""
                                           << "   Disconnect"
                                           << "   Connect"
                                           << "--------"
                                           << ""
                                           << "    PC Init Data" << always;
    QTest::newRow("online 2x4") << 0x14 << 32 << 1 << 0 << "2IN4OUT"
                                << "   Connecting"
                                << "Disconnect"
                                << "LOCK"
                                << "     7"
                                << "   Online Data" << unlockedset;
    // Lock 2 and lock 4 in the next row give the same picture: "UNLOCK" on the button, and
    // "btn_loadprogram" as the one program button left. Recalling a program stays possible under
    // either lock.
    QTest::newRow("online, change and view lock")
        << 0x18 << 2 << 1 << 2 << "4IN8OUT"
        << "   Connecting"
        << "Disconnect"
        << "UNLOCK"
        << "     7"
        << "   Online Data" << (QStringList { "btn_loadprogram" } + always);
    QTest::newRow("online, everything locked")
        << 0x18 << 2 << 1 << 4 << "4IN8OUT"
        << "   Connecting"
        << "Disconnect"
        << "UNLOCK"
        << "     7"
        << "   Online Data" << (QStringList { "btn_loadprogram" } + always);
}

void tst_SetView::refreshdata()
{
    QFETCH(int, devtype);
    QFETCH(int, addr);
    QFETCH(int, online);
    QFETCH(int, lock);
    QFETCH(QString, type);
    QFETCH(QString, status);
    QFETCH(QString, connect);
    QFETCH(QString, locktext);
    QFETCH(QString, proid);
    QFETCH(QString, data);
    QFETCH(QStringList, buttons);

    // No unit is added and no search is run. The record is filled by hand, so each row tests the
    // step from record to widgets alone.
    rig = std::make_unique<Rig>();
    DeviceRecord *dev = appstate->curdev;
    dev->devtype = byte(devtype);
    dev->devaddr = byte(addr);
    dev->online = byte(online);
    dev->lockstate = byte(lock);
    dev->curprogram = 7;
    // Set in offline rows too, so that the later check on this field can see it being replaced.
    dev->dataname = QStringLiteral("Online Data");
    dev->setcurname(QStringLiteral("MAIN HALL"));
    formsetview->refreshdata();

    QCOMPARE(form()->Editsettype->text(), type);
    QCOMPARE(form()->Editsetid->text(), QString::number(addr));
    QCOMPARE(form()->Editsetstatus->text(), status);
    QCOMPARE(form()->btnconnect->text(), connect);
    QCOMPARE(form()->pushButton_31->text(), locktext);
    QCOMPARE(form()->Editsetproid->text(), proid);
    QCOMPARE(form()->Editdata->text(), data);
    // Four blanks, then the name, padded to 24 characters in all. "MAIN HALL" has 9, so 11 blanks
    // follow it.
    QCOMPARE(form()->Editname1->text(), QString("    MAIN HALL").leftJustified(24));
    // refreshdata() does not only read the record: for an offline unit it also overwrites the data
    // name, here from "Online Data" to "PC Init Data".
    QCOMPARE(dev->dataname, QString(online ? "Online Data" : "PC Init Data"));
    QCOMPARE(shownbuttons(), buttons);
}

void tst_SetView::tables()
{
    rig = std::make_unique<Rig>();
    QTableWidget *user = form()->progwidget;
    QTableWidget *preset = form()->effectwidget;
    QCOMPARE(user->rowCount(), 30);
    QCOMPARE(user->columnCount(), 4);
    QCOMPARE(preset->rowCount(), 10);
    QCOMPARE(preset->columnCount(), 3);
    for (QTableWidget *t : { user, preset }) {
        QVERIFY(t->horizontalHeader()->isHidden());
        QVERIFY(t->verticalHeader()->isHidden());
        QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(t->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(t->currentRow(), 0);
        // The last row stands for the rest. Its first column shows the row number counted from 1,
        // so 30 for the user table and 10, not 40, for the presets.
        QCOMPARE(t->rowHeight(t->rowCount() - 1), 20);
        QCOMPARE(t->item(t->rowCount() - 1, 0)->text(), QString::number(t->rowCount()));
    }
    // Column 1 is one pixel wide: it carries the program's number byte without showing it to the
    // user.
    const int userwidths[] = { 25, 1, 45, 170 };
    for (int c = 0; c < 4; ++c)
        QCOMPARE(user->columnWidth(c), userwidths[c]);
    const int presetwidths[] = { 25, 1, 190 };
    for (int c = 0; c < 3; ++c)
        QCOMPARE(preset->columnWidth(c), presetwidths[c]);

    // Number byte, exists mark and name from the record; presets have no mark.
    DeviceRecord *dev = appstate->curdev;
    // Program n has entry n - 1, and the presets follow the 30 user programs. Entry 4 is user row
    // 4, and entry 33 is program 34 in preset row 33 - 30 = 3.
    dev->prognames[4] = { 5, 1, {} };
    // Names are 20 bytes padded with blanks and have no terminator. The literal has exactly 20
    // characters, and its closing zero is not copied. The cell is expected to keep the padding.
    std::memcpy(dev->prognames[4].name, "STAGE LEFT          ", 20);
    dev->prognames[33] = { 34, 1, {} };
    std::memcpy(dev->prognames[33].name, "PRESET 34           ", 20);
    formsetview->refreshprogram();
    QCOMPARE(user->item(4, 1)->text(), QString("5"));
    QCOMPARE(user->item(4, 2)->text(), QString("have"));
    QCOMPARE(user->item(4, 3)->text(), QString("STAGE LEFT          "));
    QCOMPARE(user->item(5, 2)->text(), QString("no"));
    QCOMPARE(preset->item(3, 1)->text(), QString("34"));
    QCOMPARE(preset->item(3, 2)->text(), QString("PRESET 34           "));

    // One row alone follows its entry; the others keep what they showed.
    dev->prognames[4].exists = 0;
    dev->prognames[6].exists = 1;
    formsetview->refreshsaveedprogram(4);
    QCOMPARE(user->item(4, 2)->text(), QString("no"));
    QCOMPARE(user->item(6, 2)->text(), QString("no"));
    // User rows run from 0 to 29. Entry 30 does exist in the record, but it belongs to the first
    // preset, so the call must do nothing rather than reach past the table.
    formsetview->refreshsaveedprogram(30); // no such row: nothing
}

void tst_SetView::selectedprogram_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("userrow");
    QTest::addColumn<int>("presetrow");
    QTest::addColumn<int>("program");
    // A user row r stands for program r + 1 and a preset row r for r + 31, so preset row 9 gives
    // 40. Both tables have a selection in most rows, and the open tab decides which one counts.
    // With no current row the answer is 0, which is no program's number.
    QTest::newRow("user row 0") << 0 << 0 << 5 << 1;
    QTest::newRow("user row 29") << 0 << 29 << 5 << 30;
    QTest::newRow("preset row 0") << 1 << 12 << 0 << 31;
    QTest::newRow("preset row 9, a user row selected too") << 1 << 4 << 9 << 40;
    QTest::newRow("no current row") << 0 << -1 << 3 << 0;
}

void tst_SetView::selectedprogram()
{
    QFETCH(int, tab);
    QFETCH(int, userrow);
    QFETCH(int, presetrow);
    QFETCH(int, program);
    rig = std::make_unique<Rig>();
    showsetview();
    form()->tabWidget->setCurrentIndex(tab);
    // A negative row clears the current item, which the user cannot do with a click. Other rows
    // are chosen by a real click in the middle of the first cell.
    const auto choose = [](QTableWidget *t, int row) {
        if (row < 0)
            t->setCurrentItem(nullptr);
        else if (row < t->rowCount())
            QTest::mouseClick(
                t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(row, 0)).center());
    };
    choose(form()->progwidget, userrow);
    choose(form()->effectwidget, presetrow);
    QCOMPARE(formsetview->selectedprogram(), program);
}

// "   Connect" sends the connect command, "Disconnect" forgets the names and sends the
// disconnect; the unit's answers bring the view up to date.
void tst_SetView::connectbutton()
{
    rig = std::make_unique<Rig>(1, 0.3);
    EmuUnit &unit = rig->bus().addunit(0x16, 4);
    rig->search();
    rig->choose(0);
    showsetview();
    QCOMPARE(form()->btnconnect->text(), QString("   Connect"));
    // From here on the bus holds only what the connect button sends.
    rig->bus().clearframes();

    QTest::mouseClick(form()->btnconnect, Qt::LeftButton);
    // The text changes only after the unit's answer has come in through the event loop, so it is
    // polled for up to five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(form()->btnconnect->text(), QString("Disconnect"), 5000);
    QCOMPARE(rig->bus().count(), 1);
    QCOMPARE(rig->bus().frames(0x02).size(), 1);
    // The raw comparison pins the whole frame: type 0x16, address 4, command 0x02 and no data.
    // With the count of 1 above, it also shows that connecting sends nothing else.
    QCOMPARE(rig->bus().frames(0x02)[0].raw, emuwire::commandframe(0x16, 4, 0x02, {}));
    QVERIFY(unit.connected());
    QCOMPARE(form()->Editsetstatus->text(), QString("   Connecting"));
    QCOMPARE(form()->Editsettype->text(), QString("2IN6OUT"));

    // Set by hand, as no names were read in this test; otherwise the check after the click would
    // have nothing to see cleared.
    appstate->curdev->namesloaded = 1;
    QTest::mouseClick(form()->btnconnect, Qt::LeftButton);
    // Checked straight after the click with no wait: the names are forgotten by the click itself,
    // not by the unit's answer.
    QCOMPARE(appstate->curdev->namesloaded, 0);
    QTRY_COMPARE_WITH_TIMEOUT(form()->btnconnect->text(), QString("   Connect"), 5000);
    QCOMPARE(rig->bus().frames(0x03).size(), 1);
    QVERIFY(!unit.connected());
    QCOMPARE(int(appstate->curdev->online), 0);
}

void tst_SetView::closehides()
{
    rig = std::make_unique<Rig>();
    showsetview();
    QVERIFY(appstate->subwinset->isVisible());
    // A QPointer turns null when its object is destroyed, so testing it later shows that the view
    // outlived the close.
    QPointer<FormSetView> view = formsetview;
    // Closing the sub-window asks the view, which hides it and keeps itself.
    appstate->subwinset->close();
    QCoreApplication::processEvents();
    QVERIFY(view);
    QVERIFY(!appstate->subwinset->isVisible());
    // Closing the view must also bring the main sub-window back at full size.
    QVERIFY(appstate->subwinmain->isMaximized());
}

// The toolkit shows a progress dialog by itself once its minimum duration has passed unless
// it was reset: the view's must show neither after start-up nor after an operation.
void tst_SetView::progressstayshidden()
{
    rig = std::make_unique<Rig>(1, 0.1);
    rig->bus().addunit(0x18, 1);
    rig->search();
    rig->choose(0);
    rig->clickconnect();
    // Without a connected unit the refresh button further down would have no names to read.
    QVERIFY(appstate->curdev->online);
    QProgressDialog *const progress = &formsetview->progress;
    QVERIFY(!progress->parent());
    // Qt's default minimum duration is 4000 ms, so 4500 ms is long enough for a forgotten timer to
    // show the window.
    QTest::qWait(4500);
    QVERIFY(!progress->isVisible());

    showsetview();
    QTest::mouseClick(form()->btn_ref, Qt::LeftButton);
    // No polling is needed, because the click returns only once the names have been read.
    QCOMPARE(appstate->curdev->namesloaded, 1);
    QVERIFY(!progress->isVisible());
    // The second wait covers a timer started again by the operation that has just ended.
    QTest::qWait(4500);
    QVERIFY(!progress->isVisible());
}

QTEST_MAIN(tst_SetView)
#include "tst_setview.moc"
