// The set-device view's reads of whole programs against an emulated unit: the working
// program with late, missing and foreign block answers, and one device program into the
// working image. Slow failure paths run with the program's waits scaled down; one recall runs
// in real time.
#include "session.h"

#include <QElapsedTimer>
#include <QSignalSpy>

class tst_ProgramRead : public QObject
{
    Q_OBJECT

private slots:
    void lateblockanswers();
    void blockfault_data();
    void blockfault();
    void loaddeviceprogram_data();
    void loaddeviceprogram();
    void realtimerecall();
};

// Every block answered late, past its reply timer: the answer to the resend of one block
// comes while the next block is awaited. That block's wait goes on until its own answer.
void tst_ProgramRead::lateblockanswers()
{
    Session s(0.05);
    s.connect();
    s.unit.setworking(sampleprogram(8));
    // The block timer is 175 ms at this scale: each first answer comes after it expired, and
    // each duplicate before the next block's own answer.
    s.unit.setfault(0x61, EmuFault::late(250));
    QSignalSpy reload(s.rig.w, &MainWindow::updatemainview);
    formsetview->on_btnloadcurdata_clicked();

    QVERIFY(s.driver.boxes.isEmpty());
    DeviceRecord *dev = appstate->curdev;
    QCOMPARE(dev->images[0].tobytes(), sampleprogram(8));
    QCOMPARE(dev->chgain[3].level, 100 + 17 * 3 + 8);
    QCOMPARE(dev->dataname, QString("Online Data"));
    QCOMPARE(reload.size(), 1);
    // Each block was asked for again before its late answer came.
    QVERIFY(s.rig.bus().count(0x61) > 26);
}

void tst_ProgramRead::blockfault_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("never answered") << "never";
    QTest::newRow("answers name another block") << "wrongblock";
    QTest::newRow("answers too short") << "short";
}

// A block that does not come ends the read after its 11 sends; the record stays as it was
// and the failure is reported.
void tst_ProgramRead::blockfault()
{
    QFETCH(QString, fault);
    Session s(0.1);
    s.connect();
    DeviceRecord *dev = appstate->curdev;
    const QByteArray image = dev->images[0].tobytes();
    const QByteArray before = fields(dev);
    s.unit.setworking(sampleprogram(8));
    EmuFault f = fault == "never" ? EmuFault::never()
        : fault == "wrongblock"   ? EmuFault::wrongblock(10)
                                  : EmuFault::shortanswer(30);
    f.onlyblocks = { 9 };
    s.unit.setfault(0x61, f);
    QSignalSpy reload(s.rig.w, &MainWindow::updatemainview);
    formsetview->on_btnloadcurdata_clicked();

    QCOMPARE(blocksasked(s.rig.bus()), steps(0, 9, 1));
    QCOMPARE(askedfor(s.rig.bus(), 9), 11);
    QCOMPARE(s.driver.titles(), QStringList { "Load Data Failed" });
    QCOMPARE(s.driver.boxes[0].kind, QString("critical"));
    QCOMPARE(s.driver.boxes[0].text, QString("Can't Read Device Program\nPlease Try Again"));
    QCOMPARE(dev->images[0].tobytes(), image);
    QCOMPARE(fields(dev), before);
    QCOMPARE(reload.size(), 0);
    QCOMPARE(s.values.last(), 100);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void tst_ProgramRead::loaddeviceprogram_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("silentblock");
    QTest::newRow("preset 31") << 0.3 << 31 << -1;
    QTest::newRow("user program 3") << 0.3 << 3 << -1;
    QTest::newRow("block 0 never answered") << 0.05 << 3 << 0;
    QTest::newRow("block 12 never answered") << 0.05 << 3 << 12;
}

// One device program into the working image, not unpacked: the record's fields stay.
void tst_ProgramRead::loaddeviceprogram()
{
    QFETCH(double, scale);
    QFETCH(int, program);
    QFETCH(int, silentblock);
    Session s(scale);
    s.unit.setprogram(3, sampleprogram(3));
    s.connect();
    DeviceRecord *dev = appstate->curdev;
    const QByteArray image = dev->images[0].tobytes();
    const QByteArray before = fields(dev);
    if (silentblock >= 0) {
        EmuFault f = EmuFault::never();
        f.onlyblocks = { silentblock };
        s.unit.setfault(0x61, f);
    }
    const bool ok = formsetview->loaddeviceprogram(program);
    QCOMPARE(fields(dev), before);
    QCOMPARE(s.values.last(), 100);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    if (silentblock >= 0) {
        QVERIFY(!ok);
        QCOMPARE(blocksasked(s.rig.bus()), steps(0, silentblock, 1));
        QCOMPARE(askedfor(s.rig.bus(), silentblock), 11);
        for (const EmuFrame &f : s.rig.bus().frames(0x61))
            QCOMPARE(int(f.data.at(0)), program);
        QCOMPARE(dev->images[0].tobytes(), image);
        return;
    }
    QVERIFY(ok);
    QCOMPARE(sent(s.rig.bus(), 0x61), blockreads(program, 0, 25));
    QCOMPARE(dev->images[0].tobytes(), s.unit.program(program));
    QCOMPARE(
        s.values, QList<int>({ 0, 5, 50 }) + steps(51, 75, 1) + QList<int>({ 80, 85, 90, 100 }));
}

// Real time: the recall's and the block reads' settle waits and polls.
void tst_ProgramRead::realtimerecall()
{
    Session s(0.3);
    s.unit.setprogram(4, sampleprogram(4));
    s.connect();
    s.refresh();
    s.select(0, 3);
    settimescale(1.0);
    QElapsedTimer t;
    t.start();
    s.click(form()->btn_loadprogram);
    const qint64 took = t.elapsed();
    QCOMPARE(appstate->curdev->images[0].tobytes(), sampleprogram(4));
    const QList<EmuFrame> reads = s.rig.bus().frames(0x61);
    QCOMPARE(reads.size(), 26);
    // Each block waits 150 ms after its send before it is looked at.
    const qint64 span = reads.last().tus - reads.first().tus;
    QVERIFY2(span >= 25 * 150 * 1000 * 9 / 10, qPrintable(QString::number(span)));
    // The recall's 100 ms, two 100 ms and a 50 ms wait come before the first block read.
    const qint64 gap = reads.first().tus - s.rig.bus().frames(0x62).first().tus;
    QVERIFY2(gap >= 300 * 1000, qPrintable(QString::number(gap)));
    QVERIFY2(took < 30000, qPrintable(QString::number(took)));
}

QTEST_MAIN(tst_ProgramRead)
#include "tst_programread.moc"
