// Who opens the link, copy and lock dialogs: the tool bar's and the set-device view's
// buttons, each for the states the unit may be in, with nothing shown when they refuse.
#include "dialogrun.h"

#include "dialogcopy.h"
#include "dialogdevicelock.h"
#include "dialoglink.h"
#include "showviews.h"

// Each row builds a fresh bus with one unit, brings that unit into the row's state, clicks one
// button and counts the dialogs that come up.
class tst_SetupOpeners : public QObject
{
    Q_OBJECT

private slots:
    void opens_data();
    void opens();
};

void tst_SetupOpeners::opens_data()
{
    QTest::addColumn<QString>("button"); // tool bar or set-device view
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("lock");
    QTest::addColumn<bool>("opens");
    struct Opener
    {
        const char *button, *dialog;
        bool lockedtoo;
    };
    const Opener openers[] = {
        { "btnDownload", "DialogLink", false },
        { "btnSave", "DialogCopy", false },
        { "btnLock", "DialogDeviceLock", true },
        { "pushButton_21", "DialogLink", false },
        { "pushButton1", "DialogCopy", false },
        { "pushButton_31", "DialogDeviceLock", true },
    };
    // Each opener gives three rows. With lock 2, "btnSave" expects no dialog, while "btnLock"
    // expects one, since a locked unit must stay unlockable.
    for (const Opener &o : openers) {
        QTest::addRow("%s, online", o.button) << o.button << o.dialog << true << 0 << true;
        QTest::addRow("%s, locked", o.button) << o.button << o.dialog << true << 2 << o.lockedtoo;
        QTest::addRow("%s, offline", o.button) << o.button << o.dialog << false << 0 << false;
    }
}

void tst_SetupOpeners::opens()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(bool, online);
    QFETCH(int, lock);
    QFETCH(bool, opens);
    Rig rig(1, 0.2);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    // The unit is locked before the search, so the program meets it in that state from its first
    // contact.
    if (lock)
        unit.setlock(lock, "12345678");
    rig.search();
    rig.choose(0);
    // An offline row still has a chosen unit, so the refusal comes from the missing connection.
    if (online)
        rig.clickconnect();
    const bool toolbar = button.startsWith("btn");
    QAbstractButton *b
        = toolbar ? rig.toolbutton(qPrintable(button)) : setviewbutton(qPrintable(button));
    QVERIFY(b);
    showsetview();
    // Search and connect frames are dropped here, so the final count covers the click alone.
    rig.bus().clearframes();
    ModalDriver driver;
    QString opened;
    const int times = rundialog<QDialog>(driver, b, [&](QDialog *d) {
        opened = d->metaObject()->className();
        // The opener is the dialog's parent.
        QCOMPARE(d->parentWidget(), toolbar ? static_cast<QWidget *>(rig.toolbar()) : formsetview);
    });
    QCOMPARE(times, opens ? 1 : 0);
    // On a refusal the callback never runs and the name stays empty, so it is compared only where
    // a dialog is due.
    if (opens)
        QCOMPARE(opened, dialog);
    QVERIFY(driver.boxes.isEmpty());
    QCOMPARE(rig.bus().count(), 0);
}

QTEST_MAIN(tst_SetupOpeners)
#include "tst_setupopeners.moc"
