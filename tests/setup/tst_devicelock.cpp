// The device lock dialog against an emulated unit that checks passwords: the frame it sends,
// what the unit's answer makes of it, and that no trace line carries the password.
#include "modaldriver.h"
#include "programs.h"
#include "rig.h"
#include "testfiles.h"

#include "dialogdevicelock.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMutex>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

QMutex tracelock;
QStringList traces;
QtMessageHandler previoushandler = nullptr;

void keeptrace(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker l(&tracelock);
        traces << text;
    }
    previoushandler(type, context, text);
}

const char *const kinds[] = { "rbcopya", "rbcopyb", "rbcopyc", "rbcopyd" };

// Types as a keyboard does; characters past ASCII come as key events carrying their text,
// as a keyboard layout delivers them.
void typetext(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(w, QString(c));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// What the user does in the dialog: a password, a lock kind (-1 none), then a button.
struct Action
{
    QString password;
    int kind = -1;
    bool unlock = false;
};

// Opens the dialog from the tool bar and acts in it once. The click returns when the
// procedure is over; a dialog still open then keeps its password text and is closed.
struct LockRun
{
    int opened = 0;
    bool stayedopen = false;
    QString leftpassword;
};

LockRun runlock(Rig &rig, ModalDriver &driver, const Action &act)
{
    LockRun run;
    driver.ondialog = [&](QDialog *d) {
        auto *dlg = qobject_cast<DialogDeviceLock *>(d);
        // The driver sees the dialog again whenever one of its boxes closes.
        if (!dlg || run.opened++ > 0)
            return;
        auto *edit = dlg->findChild<QLineEdit *>("Editname");
        typetext(edit, act.password);
        if (act.kind >= 0)
            QTest::mouseClick(
                dlg->findChild<QRadioButton *>(kinds[act.kind]), Qt::LeftButton, {}, QPoint(4, 8));
        QTest::mouseClick(
            dlg->findChild<QPushButton *>(act.unlock ? "pushButton_unlock" : "pushButton_lock_2"),
            Qt::LeftButton);
        run.stayedopen = dlg->isVisible();
        run.leftpassword = edit->text();
        dlg->reject();
    };
    QTest::mouseClick(rig.toolbutton("btnLock"), Qt::LeftButton);
    driver.ondialog = nullptr;
    return run;
}

QByteArray lockdata(int type, const QByteArray &password)
{
    return QByteArray(1, char(type)) + password;
}

} // namespace

class tst_DeviceLock : public QObject
{
    Q_OBJECT

private slots:
    void view_data();
    void view();
    void encoding_data();
    void encoding();
    void answers_data();
    void answers();
    void refusals_data();
    void refusals();
    void realtimewaits_data();
    void realtimewaits();
    void notopenedduringdownload_data();
    void notopenedduringdownload();

private:
    static EmuUnit &connectunit(Rig &rig, int lock = 0, const QByteArray &password = {});
};

EmuUnit &tst_DeviceLock::connectunit(Rig &rig, int lock, const QByteArray &password)
{
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    if (lock)
        unit.setlock(lock, password);
    rig.connectfirst();
    rig.bus().clearframes();
    return unit;
}

void tst_DeviceLock::view_data()
{
    QTest::addColumn<int>("lockstate");
    for (int s = 0; s <= 4; ++s)
        QTest::addRow("lock state %d", s) << s;
    QTest::newRow("lock state outside 1..4") << 9;
}

void tst_DeviceLock::view()
{
    QFETCH(int, lockstate);
    Rig rig(0);
    DialogDeviceLock dlg(rig.w);
    QCOMPARE(dlg.windowTitle(), QString("Set Lock"));
    QCOMPARE(dlg.size(), QSize(389, 240));
    dlg.show();
    // Start from another state, so the view has to change.
    appstate->curdev->lockstate = byte(lockstate == 0 ? 3 : 0);
    dlg.updatelockview();
    appstate->curdev->lockstate = byte(lockstate);
    dlg.updatelockview();

    const bool locked = lockstate >= 1 && lockstate <= 4;
    const auto button = [&](const char *name) { return dlg.findChild<QPushButton *>(name); };
    QCOMPARE(button("pushButton_unlock")->isVisible(), locked);
    QCOMPARE(button("pushButton_lock_2")->isVisible(), !locked);
    QVERIFY(button("pushButton_exit_3")->isVisible());
    QCOMPARE(button("pushButton_unlock")->text(), QString("UnLock"));
    QCOMPARE(button("pushButton_lock_2")->text(), QString("Lock"));
    QCOMPARE(button("pushButton_exit_3")->text(), QString("Exit"));
    const QStringList texts { "Change Only", "Change&View", "Change&Mute", "Everything" };
    for (int k = 0; k < 4; ++k) {
        auto *r = dlg.findChild<QRadioButton *>(kinds[k]);
        QCOMPARE(r->isChecked(), locked && k == lockstate - 1);
        QVERIFY(r->isEnabled());
        QCOMPARE(r->text().replace("&&", "&"), texts[k]);
    }
    auto *edit = dlg.findChild<QLineEdit *>("Editname");
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QCOMPARE(edit->maxLength(), 8);
    QVERIFY(edit->text().isEmpty());
}

void tst_DeviceLock::encoding_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("no kind chosen") << "secret" << -1 << lockdata(0x81, "secret  ");
    QTest::newRow("Change Only, 8 characters") << "12345678" << 0 << lockdata(0x81, "12345678");
    QTest::newRow("Change&View, blanks kept") << " ab " << 1 << lockdata(0x82, " ab     ");
    QTest::newRow("Change&Mute, blanks only") << "   " << 2 << lockdata(0x83, "        ");
    QTest::newRow("Everything, outside Latin-1")
        << QString::fromUtf8("é€x") << 3 << lockdata(0x84, "\xe9?x     ");
    QTest::newRow("typed past 8") << "abcdefghij" << 0 << lockdata(0x81, "abcdefgh");
}

// Lock of an unlocked unit: one frame, then a connect, and the unit's new lock state arrives.
void tst_DeviceLock::encoding()
{
    QFETCH(QString, password);
    QFETCH(int, kind);
    QFETCH(QByteArray, data);
    Rig rig(1, 0.2);
    EmuUnit &unit = connectunit(rig);
    ModalDriver driver;
    driver.answer = "Yes";
    previoushandler = qInstallMessageHandler(keeptrace);
    traces.clear();
    const LockRun run = runlock(rig, driver, { password, kind, false });
    qInstallMessageHandler(previoushandler);

    const QList<EmuFrame> locks = rig.bus().frames(0x10);
    QCOMPARE(locks.size(), 1);
    QCOMPARE(locks[0].hex(), EmuFrame::tohex(emuwire::commandframe(0x18, 1, 0x10, data)));
    QCOMPARE(unit.lockkind(), int(quint8(data[0])) - 0x80);
    QCOMPARE(unit.password(), data.mid(1));
    QCOMPARE(driver.boxes.size(), 2);
    QCOMPARE(driver.boxes[0].kind, QString("warning"));
    QCOMPARE(driver.boxes[0].title, QString("Lock"));
    QCOMPARE(driver.boxes[0].text, QString("Do you Set Lock?"));
    QCOMPARE(driver.boxes[0].buttons, QStringList({ "Yes", "No" }));
    QCOMPARE(driver.boxes[1].title, QString("Set Lock OK"));
    QCOMPARE(driver.boxes[1].text, QString("This Device Is Locked\nPlease Remember This Password"));
    // The connect that follows brings the lock to the record.
    QVERIFY(rig.bus().waitforframe(0x02, 2000));
    QTRY_COMPARE(int(appstate->curdev->lockstate), unit.lockkind());

    // No trace shows the password, though the lock frame was traced.
    const QString hex = QString::fromLatin1(data.mid(1).toHex());
    bool tracedlock = false;
    for (const QString &line : traces) {
        QVERIFY2(!line.contains(hex, Qt::CaseInsensitive), qPrintable(line));
        tracedlock = tracedlock || line.startsWith("send data \"1122331801100");
    }
    QVERIFY(tracedlock);
}

void tst_DeviceLock::answers_data()
{
    QTest::addColumn<bool>("unlock");
    QTest::addColumn<int>("answer"); // 1 done, 0 refused, -1 none
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString again = "Please Try Again";
    QTest::newRow("lock, 01") << false << 1 << "Set Lock OK"
                              << "This Device Is Locked\nPlease Remember This Password";
    QTest::newRow("lock, 00") << false << 0 << "Set Lock Failed" << again;
    QTest::newRow("lock, silent") << false << -1 << "Set Lock Failed" << again;
    QTest::newRow("unlock, 01") << true << 1 << "Set Unlock Ok"
                                << "This Device Is UnLocked \n You Can Set New Password";
    QTest::newRow("unlock, 00") << true << 0 << "Set Unlock Failed" << again;
    QTest::newRow("unlock, silent") << true << -1 << "Set Unlock Failed" << again;
}

// Success closes the dialog after its box and sends a connect; failure leaves it open with
// the password in place, and nothing else is sent.
void tst_DeviceLock::answers()
{
    QFETCH(bool, unlock);
    QFETCH(int, answer);
    QFETCH(QString, title);
    QFETCH(QString, text);
    Rig rig(1, 0.1);
    EmuUnit &unit = unlock ? connectunit(rig, 2, "pass    ") : connectunit(rig);
    // Refused: the unit was locked meanwhile (lock) or the password is wrong (unlock).
    if (answer == 0 && !unlock)
        unit.setlock(1, "other   ");
    if (answer == -1)
        unit.setfault(0x10, EmuFault::never());
    ModalDriver driver;
    driver.answer = "Yes";
    const LockRun run
        = runlock(rig, driver, { answer == 0 && unlock ? "wrong" : "pass", 3, unlock });

    QCOMPARE(rig.bus().count(0x10), 1);
    QCOMPARE(quint8(rig.bus().frames(0x10)[0].data[0]), quint8(unlock ? 0x00 : 0x84));
    const ModalDriver::Box last = driver.boxes.last();
    QCOMPARE(last.kind, QString("information"));
    QCOMPARE(last.title, title);
    QCOMPARE(last.text, text);
    QCOMPARE(driver.boxes.size(), unlock ? 1 : 2);
    QCOMPARE(run.stayedopen, answer != 1);
    QTest::qWait(100);
    if (answer == 1) {
        QCOMPARE(rig.bus().count(0x02), 1);
        QTRY_COMPARE(int(appstate->curdev->lockstate), unlock ? 0 : 4);
    } else {
        QCOMPARE(run.leftpassword, QString(answer == 0 && unlock ? "wrong" : "pass"));
        QCOMPARE(rig.bus().count(0x02), 0);
        // Nothing was sent after the lock frame, and the texts it was built in are gone.
        const QString hex = QString::fromLatin1(rig.bus().frames(0x10)[0].data.mid(1).toHex());
        QVERIFY(appstate->payload.isEmpty());
        QVERIFY(comctrl.frametext.isEmpty());
        QVERIFY(!comctrl.bodytext.contains(hex));
        QCOMPARE(int(appstate->curdev->lockstate), unlock ? 2 : 0);
    }
}

void tst_DeviceLock::refusals_data()
{
    QTest::addColumn<bool>("unlock");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("lock, empty password")
        << false << "" << true << QStringList { "Password is empty" };
    QTest::newRow("unlock, empty password")
        << true << "" << true << QStringList { "Password is empty" };
    QTest::newRow("lock, answered No") << false << "pass" << false << QStringList { "Lock" };
}

void tst_DeviceLock::refusals()
{
    QFETCH(bool, unlock);
    QFETCH(QString, password);
    QFETCH(bool, confirm);
    QFETCH(QStringList, titles);
    Rig rig(1, 0.2);
    unlock ? connectunit(rig, 1, "pass    ") : connectunit(rig);
    ModalDriver driver;
    driver.answer = "Yes";
    driver.answer = confirm ? "Yes" : "No";
    const LockRun run = runlock(rig, driver, { password, -1, unlock });
    QCOMPARE(driver.titles(), titles);
    if (password.isEmpty()) {
        QCOMPARE(driver.boxes[0].kind, QString("critical"));
        QCOMPARE(driver.boxes[0].text, QString("Please input password"));
    }
    QVERIFY(run.stayedopen);
    QCOMPARE(run.leftpassword, password);
    QTest::qWait(100);
    QCOMPARE(rig.bus().count(), 0);
}

void tst_DeviceLock::realtimewaits_data()
{
    QTest::addColumn<bool>("unlock");
    QTest::addColumn<int>("ms");
    QTest::newRow("lock, 56 steps") << false << 5600;
    QTest::newRow("unlock, 16 steps") << true << 1600;
}

// Real time: the unanswered command is waited for its whole span, then given up.
void tst_DeviceLock::realtimewaits()
{
    QFETCH(bool, unlock);
    QFETCH(int, ms);
    Rig rig(1, 0.2);
    EmuUnit &unit = unlock ? connectunit(rig, 1, "pass    ") : connectunit(rig);
    unit.setfault(0x10, EmuFault::never());
    settimescale(1.0);
    ModalDriver driver;
    driver.answer = "Yes";
    QElapsedTimer t;
    t.start();
    runlock(rig, driver, { "pass", -1, unlock });
    const qint64 waited = t.elapsed();
    QVERIFY2(waited >= ms && waited < ms + 3000, qPrintable(QString::number(waited)));
    QCOMPARE(driver.boxes.last().title, QString(unlock ? "Set Unlock Failed" : "Set Lock Failed"));
    QCOMPARE(rig.bus().count(0x10), 1);
}

void tst_DeviceLock::notopenedduringdownload_data()
{
    QTest::addColumn<bool>("unlock");
    QTest::newRow("lock") << false;
    QTest::newRow("unlock") << true;
}

// The tool bar's LOCK while a tool-bar Open download runs opens nothing: no dialog inside the
// download's waits, nothing of a lock between its block writes and its recall, and the
// download completes.
void tst_DeviceLock::notopenedduringdownload()
{
    QFETCH(bool, unlock);
    Rig rig(1, 0.3);
    EmuUnit &unit = unlock ? connectunit(rig, 2, "pass    ") : connectunit(rig);
    const QByteArray program = sampleprogram(21);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K73");
    writefile(path, program);
    ModalDriver driver;
    driver.answer = "Yes";
    driver.filenames << path;

    // The lock dialog opens from the tool bar once the unit has taken four blocks.
    LockRun run;
    bool tried = false;
    QElapsedTimer since;
    since.start();
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        if (rig.bus().count(0x60) < 4 || tried)
            return;
        watch.stop();
        tried = true;
        run = runlock(rig, driver, { "pass", 1, unlock });
    });
    watch.start(10);
    QTest::mouseClick(rig.toolbutton("Down_Button"), Qt::LeftButton);
    watch.stop();
    QVERIFY2(since.elapsed() < 20000, qPrintable(QString::number(since.elapsed())));

    QVERIFY(tried);
    QCOMPARE(run.opened, 0);
    QCOMPARE(rig.strays(), QStringList());
    QCOMPARE(driver.titles(), QStringList());
    QTest::qWait(300);
    QStringList codes;
    for (const EmuFrame &f : rig.bus().frames())
        codes << QString::asprintf("%02x", f.code);
    QCOMPARE(codes, QStringList(26, "60") << "62");
    QCOMPARE(unit.working(), program);
    QCOMPARE(appstate->curdev->images[0].tobytes(), program);
    QCOMPARE(unit.lockkind(), unlock ? 2 : 0);
    QCOMPARE(int(appstate->curdev->lockstate), unlock ? 2 : 0);
}

QTEST_MAIN(tst_DeviceLock)
#include "tst_devicelock.moc"
