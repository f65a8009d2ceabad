// The set-device view's program operations against an emulated unit: names, recall, store,
// delete and reset, with their frames, retries, progress values, messages and faults. Slow
// failure paths run with the program's waits scaled down.
#include "dialoginputstr.h"
#include "session.h"
#include "ui_dialoginputstr.h"

#include <QComboBox>
#include <QSignalSpy>

// Each test builds a Session around an emulated unit, stores sample programs in it, connects,
// clicks a button of the set-device view and then compares what went over the bus with what the
// user saw. Frames are picked out by code: 0x62 recalls, 0x63 stores, 0x64 asks for a name, 0x65
// resets, 0x66 deletes and 0x61 reads a block. Programs count from 1 and table rows from 0, so row
// 3 of the first table is program 4. Faults, dialog handlers and box answers must be in place
// before the click, because the operation has run to its end when the click returns.
class tst_ProgramOps : public QObject
{
    Q_OBJECT

private slots:
    void refreshnames();
    void refreshonce();
    void refreshoffline();
    void silentname();
    void shortname_data();
    void shortname();
    void offlineendsoperation();
    void recall();
    void recallretries();
    void recallfails_data();
    void recallfails();
    void store_data();
    void store();
    void storefails();
    void secondoperationrefused();
    void deleteprogram_data();
    void deleteprogram();
    void deleterefused_data();
    void deleterefused();
    void deletefails();
    void reset_data();
    void reset();
};

void tst_ProgramOps::refreshnames()
{
    Session s(0.3);
    // Two stored programs with a gap between them show that each reply lands in its own row and
    // that the rows between stay "no".
    s.unit.setprogram(2, sampleprogram(2));
    s.unit.setprogram(5, sampleprogram(5));
    s.connect();
    s.click(form()->btn_ref);

    QCOMPARE(sent(s.rig.bus(), 0x64), names(1, 40));
    QCOMPARE(s.cell(1, 1), QString("2"));
    QCOMPARE(s.cell(1, 2), QString("have"));
    QCOMPARE(s.cell(1, 3), QString("SAMPLE 2").leftJustified(20));
    QCOMPARE(s.cell(4, 3), QString("SAMPLE 5").leftJustified(20));
    QCOMPARE(s.cell(0, 2), QString("no"));
    QCOMPARE(s.cell(0, 3), QString(20, ' '));
    // The presets have a table of their own: its row 9 is program 40, so its row 0 is program 31.
    QCOMPARE(form()->effectwidget->item(9, 1)->text(), QString("40"));
    QCOMPARE(form()->effectwidget->item(9, 2)->text(), QString("PRESET 40").leftJustified(20));
    QCOMPARE(appstate->curdev->namesloaded, 1);
    // One step of 2 for each of the 40 names takes the value from 2 to 80, and the end jumps to
    // 100.
    QCOMPARE(s.values, QList<int> { 0 } + steps(2, 80, 2) + QList<int> { 100 });
    QVERIFY(s.driver.boxes.isEmpty());
}

// The set-view buttons read the names once per connection: again only after a disconnect.
void tst_ProgramOps::refreshonce()
{
    Session s(0.3);
    s.connect();
    QTest::mouseClick(s.rig.w->pushButton_7, Qt::LeftButton);
    QCOMPARE(s.rig.bus().count(0x64), 40);
    QTest::mouseClick(s.rig.toolbutton("btnSet"), Qt::LeftButton);
    // A second read would be sent from the event loop, so the test gives it time to appear before
    // counting again.
    QTest::qWait(200);
    QCOMPARE(s.rig.bus().count(0x64), 40);

    // The same button disconnects and connects; its text tells which state has been reached, and
    // the second click must wait for the first to finish.
    s.click(form()->btnconnect);
    QTRY_COMPARE_WITH_TIMEOUT(form()->btnconnect->text(), QString("   Connect"), 5000);
    s.click(form()->btnconnect);
    QTRY_COMPARE_WITH_TIMEOUT(form()->btnconnect->text(), QString("Disconnect"), 5000);
    QTest::mouseClick(s.rig.w->pushButton_7, Qt::LeftButton);
    // The frames are not cleared in between, so this is the 40 requests of the first connection
    // plus 40 new ones.
    QCOMPARE(s.rig.bus().count(0x64), 80);
    QVERIFY(s.driver.boxes.isEmpty());
}

void tst_ProgramOps::refreshoffline()
{
    Session s(0.3);
    // The unit is found and chosen but never connected, which gives the view a current record
    // without an open connection.
    s.rig.search();
    s.rig.choose(0);
    showsetview();
    // Drops the search traffic, so that the later count covers the click alone.
    s.rig.bus().clearframes();
    s.click(form()->btn_ref);
    QCOMPARE(s.driver.titles(), QStringList { "Refresh Program Failed" });
    QCOMPARE(s.driver.boxes[0].kind, QString("critical"));
    QCOMPARE(s.driver.boxes[0].text, QString("Can't Refresh Program List\nPlease Connect First"));
    QTest::qWait(200);
    QCOMPARE(s.rig.bus().count(0x64), 0);
    QCOMPARE(appstate->curdev->namesloaded, 0);
}

// A unit that never answers a name ends the list at that name, after its 11 sends.
void tst_ProgramOps::silentname()
{
    Session s(0.05);
    s.connect();
    s.unit.setfault(0x64, EmuFault::never());
    s.click(form()->btn_ref);
    QCOMPARE(sent(s.rig.bus(), 0x64), QList<QByteArray>(11, QByteArray(1, 1)));
    // The record is marked as loaded even though the list ended at its first name.
    QCOMPARE(appstate->curdev->namesloaded, 1);
    QCOMPARE(s.values.last(), 100);
}

// A name reply too short to hold a name is no answer: the wait goes on, the name is asked
// again, and the table shows what the unit holds.
void tst_ProgramOps::shortname_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("keep");
    // The name requests expected in order, with the one whose first answer is cut appearing twice.
    QTest::addColumn<QList<QByteArray>>("asked");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("have");
    QTest::addColumn<QString>("name");

    // Program 1 is asked for twice, then 2 to 40 once each: 41 requests.
    const QList<QByteArray> refreshed = names(1, 1) + names(1, 40);
    const QString sample1 = QString("SAMPLE 1").leftJustified(20);
    QTest::newRow("Refresh, no name bytes")
        << "refresh" << 2 << refreshed << 0 << "have" << sample1;
    // A full reply is 22 bytes, two ahead of the 20 of the name, so keeping 21 loses just the last
    // character and keeping 2 loses the whole name.
    QTest::newRow("Refresh, one byte short")
        << "refresh" << 21 << refreshed << 0 << "have" << sample1;
    QTest::newRow("Delete, no data")
        << "delete" << 0 << names(5, 5) + names(5, 5) << 4 << "no" << QString(20, ' ');
    QTest::newRow("Delete, no name bytes")
        << "delete" << 2 << names(5, 5) + names(5, 5) << 4 << "no" << QString(20, ' ');
    QTest::newRow("Store, one byte short") << "store" << 21 << names(3, 3) + names(3, 3) << 2
                                           << "have" << QString("ABCDE").leftJustified(20);
}

// Runs one operation whose first name reply is cut to keep bytes. Delete and store end by reading
// the name of their program back, so all three operations meet the same short reply.
void tst_ProgramOps::shortname()
{
    QFETCH(QString, operation);
    QFETCH(int, keep);
    QFETCH(QList<QByteArray>, asked);
    QFETCH(int, row);
    QFETCH(QString, have);
    QFETCH(QString, name);

    Session s(0.1);
    s.unit.setprogram(1, sampleprogram(1));
    s.unit.setprogram(3, sampleprogram(3));
    s.unit.setprogram(5, sampleprogram(5));
    s.connect();
    // Delete and store need a filled table first. This comes before the fault is set, since the
    // refresh would otherwise use up the single short answer.
    if (operation != "refresh")
        s.refresh();
    EmuFault fault = EmuFault::shortanswer(keep);
    // Only the first answer is cut; the repeated request gets a complete one, which lets the
    // operation succeed.
    fault.times = 1;
    s.unit.setfault(0x64, fault);
    if (operation == "refresh") {
        s.click(form()->btn_ref);
    } else if (operation == "delete") {
        s.driver.answer = "Yes";
        s.select(0, 4);
        s.click(form()->btndelete);
        QVERIFY(!s.unit.exists(5));
    } else {
        s.driver.ondialog = [](QDialog *d) {
            auto *dlg = qobject_cast<DialogInputStr *>(d);
            QVERIFY(dlg);
            // The offered name has to go first, or the typed text would be added to it.
            dlg->ui->EditNewName->clear();
            type(dlg->ui->EditNewName, "ABCDE");
            QTest::mouseClick(dlg->ui->pushButton_ok, Qt::LeftButton);
        };
        s.select(0, 2);
        s.click(form()->btnloadcurdata_2);
    }

    QCOMPARE(sent(s.rig.bus(), 0x64), asked);
    QCOMPARE(s.cell(row, 2), have);
    QCOMPARE(s.cell(row, 3), name);
    // Compares with the unit itself as well as with the expected text, so the table cannot agree
    // with the test while differing from the device.
    QCOMPARE(s.cell(row, 3), QString::fromLatin1(s.unit.name(row + 1)));
    // The store is left out because it shows no progress window. Reading through value() gives 0
    // for an empty list, so a missing progress run fails the comparison instead of indexing out of
    // range.
    if (operation != "store")
        QCOMPARE(s.values.value(s.values.size() - 1), 100);
    // Only titles with "Failed" are ruled out, because a delete properly shows its confirmation
    // box.
    QVERIFY(s.driver.titles().filter("Failed").isEmpty());
}

// A unit that goes offline during a wait ends the operation there.
void tst_ProgramOps::offlineendsoperation()
{
    Session s(0.05);
    s.connect();
    s.unit.setfault(0x64, EmuFault::never());
    QTimer watch;
    bool said = false;
    // The click below does not return until the refresh has ended, so the unit can only go offline
    // from a timer that fires in the event loop running inside it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Waits for the second request, when the first has gone unanswered and the operation is
        // surely in its retry wait. The flag keeps the frame from being sent twice.
        if (!said && s.rig.bus().count(0x64) >= 2) {
            said = true;
            s.unit.sendframe(0x03, QByteArray());
        }
    });
    watch.start(5);
    s.click(form()->btn_ref);
    QVERIFY(said);
    QCOMPARE(int(appstate->curdev->online), 0);
    const int names = s.rig.bus().count(0x64);
    // The frame goes out after the second request, and up to two more may leave before it takes
    // effect. Running on to the usual 11 would mean the offline state was ignored.
    QVERIFY2(names >= 2 && names <= 4, qPrintable(QString::number(names)));
    QCOMPARE(s.values.last(), 100);
}

// A recall has two parts: one 0x62 request makes the unit load the program, then the working
// program is read back block by block and unpacked into the record.
void tst_ProgramOps::recall()
{
    Session s(0.3);
    s.unit.setprogram(4, sampleprogram(4));
    s.connect();
    s.refresh();
    // Created after connect and refresh, so that it counts only the view update caused by the
    // recall.
    QSignalSpy reload(s.rig.w, &MainWindow::updatemainview);
    s.select(0, 3);
    s.click(form()->btn_loadprogram);

    QCOMPARE(sent(s.rig.bus(), 0x62), QList<QByteArray> { QByteArray(1, 4) });
    // Program 0 stands for the working program; blocks 0 to 25 make 26 reads.
    QCOMPARE(sent(s.rig.bus(), 0x61), blockreads(0, 0, 25));
    DeviceRecord *dev = appstate->curdev;
    QCOMPARE(int(dev->curprogram), 4);
    QCOMPARE(dev->images[0].tobytes(), sampleprogram(4));
    // The sample gives channel 5 of program 4 the level 100 + 85 + 4 = 189. Finding it in the
    // field shows that the image was unpacked and not merely copied.
    QCOMPARE(dev->chgain[5].level, 100 + 17 * 5 + 4);
    QCOMPARE(dev->getcurname(), QString("SAMPLE 4").leftJustified(20));
    QCOMPARE(dev->dataname, QString("Online Data"));
    QCOMPARE(reload.size(), 1);
    QCOMPARE(form()->Editsetproid->text(), QString("     4"));
    QCOMPARE(s.values, QList<int>({ 1, 5, 90, 100 }) + workingread());
    QVERIFY(s.driver.boxes.isEmpty());
}

// Answered on the third send: the value reads 15 before it jumps to 90.
void tst_ProgramOps::recallretries()
{
    Session s(0.1);
    s.unit.setprogram(4, sampleprogram(4));
    s.connect();
    s.refresh();
    s.unit.setfault(0x62, EmuFault::dropfirst(2));
    s.select(0, 3);
    s.click(form()->btn_loadprogram);
    QCOMPARE(sent(s.rig.bus(), 0x62), QList<QByteArray>(3, QByteArray(1, 4)));
    // Each resend adds 5 to the value, so two dropped requests give 10 and 15. Only the first six
    // values are compared, since those of the block reads follow.
    QCOMPARE(s.values.mid(0, 6), QList<int>({ 1, 5, 10, 15, 90, 100 }));
    QCOMPARE(int(appstate->curdev->curprogram), 4);
    QCOMPARE(appstate->curdev->images[0].tobytes(), sampleprogram(4));
}

void tst_ProgramOps::recallfails_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("sends");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // Row 5 is program 6, which the unit does not hold. The refreshed table already says so, hence
    // no request is sent at all.
    QTest::newRow("not stored") << 5 << false << 0 << "Can't Load Program"
                                << "This Program Is Not Exist";
    QTest::newRow("never answered") << 3 << true << 11 << "This Program Load Failed"
                                    << "please try again";
}

// Whether refused beforehand or given up after the retries, a failed recall must leave the current
// program and the working image as they were and must not start the block reads.
void tst_ProgramOps::recallfails()
{
    QFETCH(int, row);
    QFETCH(bool, silent);
    QFETCH(int, sends);
    QFETCH(QString, title);
    QFETCH(QString, text);
    Session s(0.05);
    s.unit.setprogram(4, sampleprogram(4));
    s.connect();
    s.refresh();
    if (silent)
        s.unit.setfault(0x62, EmuFault::never());
    DeviceRecord *dev = appstate->curdev;
    const QByteArray before = dev->images[0].tobytes();
    s.select(0, row);
    s.click(form()->btn_loadprogram);
    QCOMPARE(s.rig.bus().count(0x62), sends);
    QCOMPARE(s.driver.titles(), QStringList { title });
    QCOMPARE(s.driver.boxes[0].kind, QString("critical"));
    QCOMPARE(s.driver.boxes[0].text, text);
    QCOMPARE(int(dev->curprogram), 0);
    QCOMPARE(s.rig.bus().count(0x61), 0);
    QCOMPARE(dev->images[0].tobytes(), before);
    // A progress window left open would keep blocking the view after the failure.
    QVERIFY(!formsetview->progress.isVisible());
}

void tst_ProgramOps::store_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("offeredindex");
    QTest::addColumn<QString>("offeredname");
    // The payload expected in the store frame: the program number and a name padded to 20
    // characters. Empty means that nothing may be sent.
    QTest::addColumn<QByteArray>("data");

    const QString named = QString("SAMPLE 3").leftJustified(20);
    // The dialog takes its offer from the row number, whichever tab is shown, so row 2 of the
    // preset tab offers program 3. The literal is split because A to E are hex digits and would
    // otherwise be read as part of the \x03 escape.
    QTest::newRow("ABCDE into program 3 from the preset tab") << 1 << 2 << "ABCDE"
                                                              << "ok" << 2 << named
                                                              << QByteArray("\x03"
                                                                            "ABCDE")
            + blanks(15);
    // Row 6 is program 7, which has no name: the dialog offers empty text, yet 20 blanks are sent,
    // so the frame keeps its fixed length.
    QTest::newRow("empty name into an unnamed program")
        << 0 << 6 << ""
        << "ok" << 6 << "" << QByteArray("\x07") + blanks(20);
    // Å is 0xC5 in Latin-1, while Ω has no code there and becomes a question mark. These two and
    // the space make 3 characters, so 17 blanks fill the name.
    QTest::newRow("name outside Latin-1") << 0 << 2 << QString::fromUtf8("Å Ω") << "ok" << 2
                                          << named << QByteArray("\x03\xc5 ?") + blanks(17);
    QTest::newRow("cancel") << 0 << 2 << "ABCDE"
                            << "cancel" << 2 << named << QByteArray();
    QTest::newRow("closed") << 0 << 2 << "ABCDE"
                            << "close" << 2 << named << QByteArray();
    // No current row: the dialog offers no program, and OK stores nowhere.
    QTest::newRow("no program chosen") << 1 << -1 << "ABCDE"
                                       << "ok" << -1 << "" << QByteArray();
}

// Drives the name dialog through one ending per row and checks what it offered, what was sent, and
// that the table shows the name read back from the unit.
void tst_ProgramOps::store()
{
    QFETCH(int, tab);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, action);
    QFETCH(int, offeredindex);
    QFETCH(QString, offeredname);
    QFETCH(QByteArray, data);

    Session s(0.3);
    s.unit.setprogram(3, sampleprogram(3));
    s.connect();
    s.refresh();
    // -1 is a valid offer, meaning no program, so the start value is -2; it survives only if the
    // dialog never opened.
    int index = -2;
    QString name;
    s.driver.ondialog = [&](QDialog *d) {
        auto *dlg = qobject_cast<DialogInputStr *>(d);
        // A failed check returns from the lambda only; the test goes on, and the comparisons after
        // the click still run.
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QString("Input New Name"));
        index = dlg->ui->cbxnewid->currentIndex();
        name = dlg->ui->EditNewName->text();
        dlg->ui->EditNewName->clear();
        type(dlg->ui->EditNewName, typed);
        if (action == "ok")
            QTest::mouseClick(dlg->ui->pushButton_ok, Qt::LeftButton);
        else if (action == "cancel")
            QTest::mouseClick(dlg->ui->pushButton_cancel_2, Qt::LeftButton);
        else
            dlg->close();
    };
    s.select(tab, row);
    s.click(form()->btnloadcurdata_2);

    QCOMPARE(index, offeredindex);
    QCOMPARE(name, offeredname);
    QVERIFY(s.driver.boxes.isEmpty());
    if (data.isEmpty()) {
        QTest::qWait(200);
        // Counts frames of every code, so a cancelled store may not cause even a name request.
        QCOMPARE(s.rig.bus().count(), 0);
        return;
    }
    QCOMPARE(sent(s.rig.bus(), 0x63), QList<QByteArray> { data });
    const int n = data.at(0);
    // The stored program's name is read back into its row.
    QCOMPARE(sent(s.rig.bus(), 0x64), QList<QByteArray> { QByteArray(1, char(n)) });
    QCOMPARE(s.cell(n - 1, 2), QString("have"));
    // The expected name is taken from the sent bytes, so a character replaced on the way out shows
    // up replaced in the table too.
    QCOMPARE(s.cell(n - 1, 3), QString::fromLatin1(data.mid(1)));
    QVERIFY(s.unit.exists(n));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void tst_ProgramOps::storefails()
{
    Session s(0.05);
    s.connect();
    s.unit.setfault(0x63, EmuFault::never());
    s.driver.ondialog = [](QDialog *d) {
        // OK is clicked without typing. Program 1 has no name, so the frame carries 20 blanks.
        QTest::mouseClick(qobject_cast<DialogInputStr *>(d)->ui->pushButton_ok, Qt::LeftButton);
    };
    s.select(0, 0);
    s.click(form()->btnloadcurdata_2);
    QCOMPARE(sent(s.rig.bus(), 0x63), QList<QByteArray>(11, QByteArray("\x01") + blanks(20)));
    QCOMPARE(s.driver.titles(), QStringList { "Save This Program Failed" });
    QCOMPARE(s.driver.boxes[0].kind, QString("critical"));
    QCOMPARE(s.driver.boxes[0].text, QString("Please Try Again"));
    // The name is read back only after a confirmed store.
    QCOMPARE(s.rig.bus().count(0x64), 0);
    // The wait cursor must be taken off on the failure path as well, or it would stay over the
    // whole application.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// The store shows no modal window: a click on Refresh while it waits starts nothing, since
// both would wait on the record's flags.
void tst_ProgramOps::secondoperationrefused()
{
    Session s(0.1);
    s.connect();
    // The delayed answer keeps the store waiting long enough for the timer below to click Refresh
    // in the middle of it.
    s.unit.setfault(0x63, EmuFault::late(100));
    s.driver.ondialog = [](QDialog *d) {
        QTest::mouseClick(qobject_cast<DialogInputStr *>(d)->ui->pushButton_ok, Qt::LeftButton);
    };
    QTimer watch;
    int namesduring = -1;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (namesduring < 0 && s.rig.bus().count(0x63) >= 1) {
            // Stopped before the click: if that click ran an event loop, the timer could fire
            // again while namesduring is still negative and click a second time.
            watch.stop();
            s.click(form()->btn_ref);
            namesduring = s.rig.bus().count(0x64);
        }
    });
    watch.start(5);
    s.select(0, 1);
    s.click(form()->btnloadcurdata_2);
    QCOMPARE(namesduring, 0);
    QCOMPARE(s.rig.bus().count(0x63), 1);
    // The one name request is the store's own read-back of program 2, not part of a refresh.
    QCOMPARE(sent(s.rig.bus(), 0x64), QList<QByteArray> { QByteArray(1, 2) });
    QVERIFY(s.driver.boxes.isEmpty());
}

void tst_ProgramOps::deleteprogram_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("Yes") << "Yes" << true;
    QTest::newRow("No") << "No" << false;
    QTest::newRow("Escape") << "" << false;
}

// Only a confirmed delete reaches the unit. Its row is then changed by asking for the name again,
// so the table shows what the unit answers.
void tst_ProgramOps::deleteprogram()
{
    QFETCH(QString, answer);
    QFETCH(bool, deleted);
    Session s(0.3);
    s.unit.setprogram(5, sampleprogram(5));
    s.connect();
    s.refresh();
    s.driver.answer = answer;
    s.select(0, 4);
    s.click(form()->btndelete);

    QCOMPARE(s.driver.titles(), QStringList { "Delete" });
    QCOMPARE(s.driver.boxes[0].kind, QString("warning"));
    QCOMPARE(s.driver.boxes[0].text, QString("Do you Delete this program?"));
    if (!deleted) {
        QTest::qWait(200);
        QCOMPARE(s.rig.bus().count(), 0);
        QCOMPARE(s.cell(4, 2), QString("have"));
        return;
    }
    QCOMPARE(sent(s.rig.bus(), 0x66), QList<QByteArray> { QByteArray(1, 5) });
    QCOMPARE(sent(s.rig.bus(), 0x64), QList<QByteArray> { QByteArray(1, 5) });
    QVERIFY(!s.unit.exists(5));
    QCOMPARE(s.cell(4, 2), QString("no"));
    QCOMPARE(s.cell(4, 3), QString(20, ' '));
    QCOMPARE(s.values, QList<int>({ 1, 18, 55, 80, 100 }));
}

void tst_ProgramOps::deleterefused_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The presets exist on every unit; they are refused all the same.
    QTest::newRow("preset") << 1 << 0 << "Preset Program Cannot Delete "
                            << "Preset Program Cannot Delete \nPlease Select Again";
    // Row 6 is program 7, absent from the unit; row 4 in the next case is program 5, which is
    // stored but also current.
    QTest::newRow("not stored") << 0 << 6 << "Can't Delete This Program"
                                << "This Program Is Not Exist";
    QTest::newRow("running") << 0 << 4 << "Can't Delete This Program"
                             << "This Program Is Running";
}

void tst_ProgramOps::deleterefused()
{
    QFETCH(int, tab);
    QFETCH(int, row);
    QFETCH(QString, title);
    QFETCH(QString, text);
    Session s(0.3);
    s.unit.setprogram(5, sampleprogram(5));
    // Set before connecting, so that the record learns the running program on connection; the
    // check of the edit field below confirms it did.
    s.unit.setcurprogram(5);
    s.connect();
    QCOMPARE(form()->Editsetproid->text(), QString("     5"));
    s.refresh();
    // Were a confirmation box to appear by mistake, it would be accepted and the delete would go
    // out. The single title expected below shows that refusal comes before any question.
    s.driver.answer = "Yes";
    s.select(tab, row);
    s.click(form()->btndelete);
    QCOMPARE(s.driver.titles(), QStringList { title });
    QCOMPARE(s.driver.boxes[0].kind, QString("critical"));
    QCOMPARE(s.driver.boxes[0].text, text);
    QTest::qWait(200);
    QCOMPARE(s.rig.bus().count(), 0);
}

void tst_ProgramOps::deletefails()
{
    Session s(0.05);
    s.unit.setprogram(5, sampleprogram(5));
    s.connect();
    s.refresh();
    s.unit.setfault(0x66, EmuFault::never());
    s.driver.answer = "Yes";
    s.select(0, 4);
    s.click(form()->btndelete);
    QCOMPARE(sent(s.rig.bus(), 0x66), QList<QByteArray>(11, QByteArray(1, 5)));
    // The confirmation comes first, so the failure is the second box, boxes[1].
    QCOMPARE(s.driver.titles(), QStringList({ "Delete", "Delete Program Failed " }));
    QCOMPARE(s.driver.boxes[1].kind, QString("critical"));
    QCOMPARE(s.driver.boxes[1].text, QString("Please Try Again"));
    QCOMPARE(s.rig.bus().count(0x64), 0);
    QCOMPARE(s.values.last(), 100);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void tst_ProgramOps::reset_data()
{
    QTest::addColumn<double>("scale");
    // Delay of the reset answer in unscaled milliseconds; 0 answers at once and -1 never does.
    QTest::addColumn<int>("lateby");
    QTest::addColumn<int>("sends");
    QTest::newRow("answered at once") << 0.1 << 0 << 1;
    // 14 of the 15 seconds the reply timer gives, scaled.
    QTest::newRow("answered after 14 s") << 0.2 << 14000 << 1;
    // The smallest scale is used here because all 11 sends run out their 15 second timer: 300 ms
    // each, a little over 3 seconds in all.
    QTest::newRow("never answered") << 0.02 << -1 << 11;
}

// A confirmed reset empties the unit's programs, after which all names and the working program are
// read again. Without an answer neither read starts and the table and image stay.
void tst_ProgramOps::reset()
{
    QFETCH(double, scale);
    QFETCH(int, lateby);
    QFETCH(int, sends);
    Session s(scale);
    s.unit.setprogram(2, sampleprogram(2));
    // A working program unlike the default makes it visible whether the image was replaced.
    s.unit.setworking(sampleprogram(9));
    s.connect();
    s.refresh();
    if (lateby < 0)
        s.unit.setfault(0x65, EmuFault::never());
    else if (lateby > 0)
        s.unit.setfault(0x65, EmuFault::late(scaledms(lateby)));
    s.driver.answer = "Yes";
    s.click(form()->btnreset);

    QCOMPARE(s.rig.bus().count(0x65), sends);
    QCOMPARE(s.driver.boxes[0].title, QString("Reset Programes"));
    QCOMPARE(s.driver.boxes[0].text, QString("Do you Reset all programes?"));
    DeviceRecord *dev = appstate->curdev;
    if (lateby < 0) {
        QCOMPARE(s.driver.titles(), QStringList({ "Reset Programes", "Reset Program Failed " }));
        QCOMPARE(s.driver.boxes[1].text, QString("Please Try Again"));
        QCOMPARE(s.rig.bus().count(0x64), 0);
        QCOMPARE(s.rig.bus().count(0x61), 0);
        QCOMPARE(s.cell(1, 2), QString("have"));
        QCOMPARE(dev->images[0].tobytes(), sampleprogram(9));
        return;
    }
    QCOMPARE(s.driver.titles(), QStringList { "Reset Programes" });
    QCOMPARE(sent(s.rig.bus(), 0x64), names(1, 40));
    QCOMPARE(sent(s.rig.bus(), 0x61), blockreads(0, 0, 25));
    QCOMPARE(s.cell(1, 2), QString("no"));
    QCOMPARE(dev->images[0].tobytes(), emuimage::defaultimage());
    QCOMPARE(dev->dataname, QString("Online Data"));
    // The 40 names move the value from 56 to 95 in steps of 1; the read of the working program
    // then adds its own run.
    QCOMPARE(s.values,
        QList<int>({ 0, 10, 55 }) + steps(56, 95, 1) + QList<int> { 100 } + workingread());
}

// Creates the application object the widgets need and runs the slots. The moc output is included
// after it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(tst_ProgramOps)
#include "tst_programops.moc"
