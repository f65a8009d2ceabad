// The peak limiter view in the program's window follows a lock set and lifted in the lock
// dialog, as the limiter view does: covered with its controls off and nothing sent to the
// locked unit; uncovered after the unlock, and edits reach the unit again. An edit held by a
// lock stays with the unit it was made on when another one is chosen.
#include "emuimage.h"
#include "modaldriver.h"
#include "rig.h"

#include "formlimit.h"
#include "formlimit2.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

class tst_PeakLock : public QObject
{
    Q_OBJECT

private slots:
    void lockandunlock_data();
    void lockandunlock();
    void heldedit_data();
    void heldedit();

private:
    // Opens the lock dialog from the tool bar, types the password, picks the kind (-1 for
    // none) and presses Lock or UnLock, confirming what it asks.
    static void runlock(Rig &rig, const QString &password, int kind, bool unlock);
};

void tst_PeakLock::runlock(Rig &rig, const QString &password, int kind, bool unlock)
{
    static const char *const kinds[] = { "rbcopya", "rbcopyb", "rbcopyc", "rbcopyd" };
    ModalDriver driver;
    driver.answer = "Yes";
    int opened = 0;
    driver.ondialog = [&](QDialog *d) {
        if (opened++ > 0 || !d->findChild<QLineEdit *>("Editname"))
            return;
        QTest::keyClicks(d->findChild<QLineEdit *>("Editname"), password);
        if (kind >= 0)
            QTest::mouseClick(
                d->findChild<QRadioButton *>(kinds[kind]), Qt::LeftButton, {}, QPoint(4, 8));
        QTest::mouseClick(
            d->findChild<QPushButton *>(unlock ? "pushButton_unlock" : "pushButton_lock_2"),
            Qt::LeftButton);
        if (d->isVisible())
            d->reject();
    };
    QTest::mouseClick(rig.toolbutton("btnLock"), Qt::LeftButton);
}

void tst_PeakLock::lockandunlock_data()
{
    QTest::addColumn<int>("kind"); // radio button 0..3 = lock kind 1..4
    QTest::addColumn<bool>("covers");
    QTest::newRow("change only") << 0 << true;
    QTest::newRow("change and mute") << 2 << true;
}

void tst_PeakLock::lockandunlock()
{
    QFETCH(int, kind);
    QFETCH(bool, covers);
    Rig rig(1, 0.1);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    rig.connectfirst();
    QTRY_VERIFY(appstate->curdev->online);

    // The user works in the peak limiter view, OUT2's attack slider keeps the focus.
    QTest::mouseClick(rig.w->findChild<QPushButton *>("pushButton_8"), Qt::LeftButton);
    QVERIFY(appstate->subwinpeak->isVisible());
    QWidget *cover = formlimit2->findChild<QWidget *>("widgetblock");
    auto *attack = formlimit2->findChild<QSlider *>("sldrlimit2");
    auto *field = formlimit2->findChild<QLineEdit *>("Editlimitc5");
    auto *onoff = formlimit2->findChild<QPushButton *>("limitswitch3");
    QVERIFY(!cover->isVisible());
    attack->setFocus();
    QTRY_VERIFY(attack->hasFocus());
    rig.bus().clearframes();

    runlock(rig, "pass", kind, false);
    QTRY_COMPARE(int(appstate->curdev->lockstate), kind + 1);
    QCOMPARE(unit.lockkind(), kind + 1);
    QTest::mouseClick(rig.w->findChild<QPushButton *>("pushButton_8"), Qt::LeftButton);
    QVERIFY(appstate->subwinpeak->isVisible());
    // The limiter view (not shown) has its cover up as well.
    QCOMPARE(!formlimit->findChild<QWidget *>("widgetlimitlockback")->isHidden(), covers);
    QCOMPARE(cover->isVisible(), covers);
    for (QWidget *w : { static_cast<QWidget *>(attack), static_cast<QWidget *>(field),
             static_cast<QWidget *>(onoff) })
        QCOMPARE(w->isEnabled(), !covers);
    const PeakSetting before = appstate->curdev->peak[1];
    QTest::keyClick(attack, Qt::Key_Up);
    QTest::keyClick(rig.w->windowHandle(), Qt::Key_Up);
    QTest::mouseClick(onoff, Qt::LeftButton);
    QTest::qWait(300);
    QCOMPARE(rig.bus().count(0x31), 0);
    QCOMPARE(int(appstate->curdev->peak[1].attack), int(before.attack));
    QCOMPARE(int(appstate->curdev->peak[2].peakon), 0);

    rig.bus().clearframes();
    runlock(rig, "pass", -1, true);
    QTRY_COMPARE(int(appstate->curdev->lockstate), 0);
    QTest::mouseClick(rig.w->findChild<QPushButton *>("pushButton_8"), Qt::LeftButton);
    QVERIFY(!cover->isVisible());
    QVERIFY(attack->isEnabled());
    QVERIFY(field->isEnabled());
    QVERIFY(onoff->isEnabled());
    QCOMPARE(attack->focusPolicy(), Qt::WheelFocus);
    // The dialog had the window's activation; the user comes back to the main window.
    rig.w->activateWindow();
    QApplication::setActiveWindow(rig.w);
    QVERIFY(QTest::qWaitForWindowActive(rig.w));
    attack->setFocus();
    QTRY_VERIFY(attack->hasFocus());
    QTest::keyClick(attack, Qt::Key_Up);
    QCOMPARE(int(appstate->curdev->peak[1].attack), int(before.attack) + 1);
    QVERIFY(rig.bus().waitforframe(0x31, 2000));
    const QByteArray got = rig.bus().frames(0x31).last().data;
    QCOMPARE(quint8(got[0]), quint8(0x11));
    QCOMPARE(int(quint8(got[4])), int(before.attack) + 1);
}

void tst_PeakLock::heldedit_data()
{
    QTest::addColumn<QString>("meanwhile"); // what happens while the other unit is current
    QTest::newRow("nothing") << "nothing";
    QTest::newRow("the other unit's same output edited") << "edit";
    QTest::newRow("No Connection") << "noconnection";
}

// OUT2's attack is stepped on unit A and A is locked before the step goes out; then unit B,
// whose OUT2 attack differs, is chosen. Nothing goes to B on A's behalf, with B's values or
// any others. Once A is current and unlocked again, A gets its own value; a port closed in
// between drops the edit instead, since the unit can no longer be reached as it was.
void tst_PeakLock::heldedit()
{
    QFETCH(QString, meanwhile);
    Rig rig(1, 0.1);
    EmuUnit &a = rig.bus().addunit(0x18, 1);
    EmuUnit &b = rig.bus().addunit(0x18, 2);
    QByteArray image = emuimage::defaultimage();
    image[emuimage::peak(1) + 3] = char(40);
    b.setworking(image);
    rig.search();
    QCOMPARE(slotlabel(1), QString("4IN8OUT:02"));
    rig.choose(1);
    rig.clickconnect();
    QTRY_VERIFY(appstate->curdev->online);
    DeviceRecord *two = appstate->curdev;
    rig.choose(0);
    rig.clickconnect();
    QTRY_VERIFY(appstate->curdev->online);
    DeviceRecord *one = appstate->curdev;
    QVERIFY(one != two);
    QCOMPARE(int(two->peak[1].attack), 40);
    const int mine = one->peak[1].attack + 1;
    QVERIFY(mine != 40 && mine != 41);

    auto *peakbutton = rig.w->findChild<QPushButton *>("pushButton_8");
    auto *attack = formlimit2->findChild<QSlider *>("sldrlimit2");
    auto focusattack = [&] {
        QTest::mouseClick(peakbutton, Qt::LeftButton);
        QVERIFY(appstate->subwinpeak->isVisible());
        rig.w->activateWindow();
        QApplication::setActiveWindow(rig.w);
        QVERIFY(QTest::qWaitForWindowActive(rig.w));
        attack->setFocus();
        QTRY_VERIFY(attack->hasFocus());
    };
    focusattack();
    // The step is due when the lock comes: the send timer waits until then.
    QTimer *sendtimer = formlimit2->pacing().sendtimer;
    sendtimer->stop();
    QTest::keyClick(attack, Qt::Key_Up);
    QCOMPARE(int(one->peak[1].attack), mine);
    runlock(rig, "pass", 0, false);
    QTRY_COMPARE(int(one->lockstate), 1);
    sendtimer->start();
    rig.bus().clearframes();
    QTest::qWait(300);
    QCOMPARE(rig.bus().count(0x31), 0);

    rig.choose(1);
    QCOMPARE(appstate->curdev, two);
    QTest::qWait(500);
    QCOMPARE(rig.bus().count(0x31), 0);
    if (meanwhile == "edit") {
        focusattack();
        QTest::keyClick(attack, Qt::Key_Up);
        QCOMPARE(int(two->peak[1].attack), 41);
        QVERIFY(rig.bus().waitforframe(0x31, 2000));
        QTest::qWait(300);
        const QList<EmuFrame> sent = rig.bus().frames(0x31);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(int(sent[0].addr), 2);
        QCOMPARE(int(quint8(sent[0].data[4])), 41);
        rig.bus().clearframes();
    } else if (meanwhile == "noconnection") {
        rig.w->actrs232->trigger();
        QVERIFY(!comctrl.portopen);
        QTest::qWait(300);
        QCOMPARE(formlimit2->pacing().unsentcount(), 0);
        QCOMPARE(int(quint8(a.working()[emuimage::peak(1) + 3])), mine - 1);
        return;
    }
    QCOMPARE(int(quint8(b.working()[emuimage::peak(1) + 3])), int(two->peak[1].attack));

    rig.choose(0);
    QCOMPARE(appstate->curdev, one);
    QTest::qWait(300);
    QCOMPARE(rig.bus().count(0x31), 0);
    runlock(rig, "pass", -1, true);
    QTRY_COMPARE(int(one->lockstate), 0);
    QVERIFY(rig.bus().waitforframe(0x31, 2000));
    QTest::qWait(300);
    const QList<EmuFrame> sent = rig.bus().frames(0x31);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(int(sent[0].addr), 1);
    QCOMPARE(int(quint8(sent[0].data[0])), 0x11);
    QCOMPARE(int(quint8(sent[0].data[4])), mine);
    QCOMPARE(int(quint8(a.working()[emuimage::peak(1) + 3])), mine);
    QCOMPARE(int(quint8(b.working()[emuimage::peak(1) + 3])), int(two->peak[1].attack));
}

QTEST_MAIN(tst_PeakLock)
#include "tst_peaklock.moc"
