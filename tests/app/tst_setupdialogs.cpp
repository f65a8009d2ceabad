// The name dialog the tool bar runs: what the caller reads back.
#include "appstate.h"
#include "devicerecord.h"
#include "dialogstr.h"
#include "ui_dialogstr.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Runs DialogStr modally once per row of a table, typing a text and then leaving by a button or by
// closing the window. Each run compares okflag and newname, the two fields left to read after
// exec() returns. One AppState with a current DeviceRecord is set up before the rows and serves
// them all.
class tst_SetupDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void name_data();
    void name();
};

void tst_SetupDialogs::initTestCase()
{
    appstate = new AppState();
    appstate->curdev = new DeviceRecord();
}

void tst_SetupDialogs::cleanupTestCase()
{
    // The record is reached through appstate, so it has to go first.
    delete appstate->curdev;
    delete appstate;
    appstate = nullptr;
}

void tst_SetupDialogs::name_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("okflag");
    QTest::addColumn<QString>("name");

    QTest::newRow("OK") << "Stage Left"
                        << "pushButton_ok1" << true << "Stage Left";
    // An accepted empty name and a cancelled dialog both leave newname empty; only okflag tells
    // them apart.
    QTest::newRow("OK empty") << ""
                              << "pushButton_ok1" << true << "";
    // Taken as typed: the caller pads or cuts to the unit's 20 characters.
    QTest::newRow("OK long") << "A name well past twenty characters"
                             << "pushButton_ok1" << true << "A name well past twenty characters";
    QTest::newRow("Cancel") << "Stage Left"
                            << "pushButton_cancel2" << false << "";
    // An empty button name makes name() call close() instead of clicking.
    QTest::newRow("window closed") << "Stage Left"
                                   << "" << false << "";
}

void tst_SetupDialogs::name()
{
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(bool, okflag);
    QFETCH(QString, name);

    QWidget parent;
    DialogStr dlg(&parent);
    QCOMPARE(dlg.windowTitle(), QString("Dialog"));
    QVERIFY(!dlg.okflag);
    QVERIFY(dlg.newname.isEmpty());
    QVERIFY(dlg.ui->lineEdit_STR->text().isEmpty());
    QCOMPARE(dlg.ui->pushButton_ok1->text(), QString("OK"));
    QCOMPARE(dlg.ui->pushButton_cancel2->text(), QString("Cancel"));

    // exec() blocks until the dialog ends, so the input is queued beforehand and runs once the
    // dialog's own event loop turns.
    QTimer::singleShot(0, &dlg, [&] {
        QTest::keyClicks(dlg.ui->lineEdit_STR, typed);
        if (button.isEmpty())
            dlg.close();
        else
            QTest::mouseClick(dlg.findChild<QPushButton *>(button), Qt::LeftButton);
    });
    dlg.exec();
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.okflag, okflag);
    QCOMPARE(dlg.newname, name);
}

QTEST_MAIN(tst_SetupDialogs)
#include "tst_setupdialogs.moc"
