// The serial line goes away under a connected unit (the adapter pulled): the program closes
// the port once, takes the units offline with their records kept, and says so once, naming
// the port; a later search and connect on another line work as usual.
#include "modaldriver.h"
#include "programs.h"
#include "rig.h"

#include "myserialport.h"

class tst_PortLost : public QObject
{
    Q_OBJECT

private slots:
    void unitsgooffline_data();
    void unitsgooffline();
};

void tst_PortLost::unitsgooffline_data()
{
    QTest::addColumn<bool>("duringread");
    QTest::newRow("idle line") << false;
    // The read gives up with its own message first; the loss is told after it.
    QTest::newRow("while the working program is read") << true;
}

void tst_PortLost::unitsgooffline()
{
    QFETCH(bool, duringread);
    Rig rig(2, 0.3);
    rig.bus(0).addunit(0x18, 1).setworking(sampleprogram(4));
    rig.bus(1).addunit(0x18, 1).setworking(sampleprogram(9));
    ModalDriver driver;
    const QString port = rig.bus(0).slavepath();
    rig.search();
    QCOMPARE(comctrl.getportname(), port);
    rig.choose(0);
    DeviceRecord *dev = appstate->curdev;
    if (duringread) {
        QTimer::singleShot(500, [&] { rig.bus(0).close(); });
        rig.clickconnect();
        QCOMPARE(driver.titles(), QStringList { "Load Data Failed" });
    } else {
        rig.clickconnect();
        QCOMPARE(int(dev->online), 1);
        QCOMPARE(dev->images[0].tobytes(), sampleprogram(4));
        rig.bus(0).close();
    }
    const QByteArray held = dev->images[0].tobytes();
    QStringList told = driver.titles();
    told << "Port Lost";
    QTRY_COMPARE_WITH_TIMEOUT(driver.titles(), told, 10000);
    QCOMPARE(driver.boxes.last().kind, QString("warning"));
    QCOMPARE(driver.boxes.last().title, QString("Port Lost"));
    QCOMPARE(driver.boxes.last().text, "Port " + port + " was lost: the units on it are offline.");

    // Closed, nothing left reading it, the unit offline with its record as it was.
    QVERIFY(!comctrl.portopen);
    QVERIFY(!comctrl.serialport->port.isopen());
    QVERIFY(!comctrl.serialport->recvthread);
    QVERIFY(!comctrl.serialport->sendthread);
    QCOMPARE(int(dev->online), 0);
    QCOMPARE(int(appstate->slotonline[0]), 0);
    QCOMPARE(dev->images[0].tobytes(), held);
    QCOMPARE(rig.w->comshow->text(), QString("Disconnect"));
    QCOMPARE(rig.toolbutton("btnExcel")->toolTip(), QString("Connect  Device"));
    QVERIFY(!rig.w->actrs232->isChecked());
    QTest::qWait(500);
    QCOMPARE(driver.titles(), told);

    // The search finds the unit on the other line. Only that one is listed: the vanished
    // line's name may already belong to a pty of another test process.
    rig.setports({ rig.bus(1).slavepath() });
    rig.search();
    QCOMPARE(comctrl.getportname(), rig.bus(1).slavepath());
    rig.choose(0);
    QCOMPARE(appstate->curdev, dev);
    rig.clickconnect();
    QCOMPARE(int(dev->online), 1);
    QCOMPARE(dev->images[0].tobytes(), sampleprogram(9));
    QCOMPARE(rig.bus(1).count(0x02), 1);
    QCOMPARE(rig.w->comshow->text(), QString("Online..."));
    QCOMPARE(driver.titles(), told);
}

QTEST_MAIN(tst_PortLost)
#include "tst_portlost.moc"
