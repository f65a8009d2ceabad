#include "ccomctrl.h"
#include "myserialport.h"
#include "portlist.h"
#include "ptypair.h"
#include "receivethread.h"
#include "recorder.h"
#include "sendthread.h"

#include <QSignalSpy>
#include <QtTest>

// Frames handed to the codec arrive byte-exact on the far side of a real pseudo-terminal.
class tst_Transport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void framearrives_data();
    void framearrives();
    void modesdonotinterleave();
    void closedlinkdropsframes();
    void closingwritesqueuedframes();
    void closingstalledlineisbounded_data();
    void closingstalledlineisbounded();
    void locktracehidespassword();
    void repliesfromfarside_data();
    void repliesfromfarside();
    void reopeningdeliverseachchunkonce();
    void idlelinehandsovernothing();
    void settingsapplied();
    void vanishedport();
    void portnoticesvanisheddevice_data();
    void portnoticesvanisheddevice();
    void vanishedportreportedonce();

private:
    PtyPair *pty = nullptr;
};

void tst_Transport::init()
{
    pty = new PtyPair;
    QVERIFY(pty->ok());
    setportname(pty->slavename);
    QVERIFY(comctrl.opencom());
}

void tst_Transport::cleanup()
{
    comctrl.closecom();
    delete pty;
    pty = nullptr;
}

void tst_Transport::framearrives_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("addr");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("connect, byte queue")
        << false << 0x18 << 1 << 0x02 << "00" << QByteArray::fromHex("1122331801020003445566");
    QTest::newRow("connect, whole buffer")
        << true << 0x18 << 1 << 0x02 << "00" << QByteArray::fromHex("1122331801020003445566");
    QTest::newRow("blank between pairs") << false << 0x16 << 32 << 0x61 << "02 00 05"
                                         << QByteArray::fromHex("11223316206102000508445566");
    QTest::newRow("checksum keeps 7 bits")
        << false << 0x14 << 0x7f << 0x01 << "00" << QByteArray::fromHex("112233147f010000445566");
}

void tst_Transport::framearrives()
{
    QFETCH(bool, whole);
    QFETCH(int, type);
    QFETCH(int, addr);
    QFETCH(int, code);
    QFETCH(QString, payload);
    QFETCH(QByteArray, wire);

    if (whole)
        comctrl.sendframeall(byte(type), byte(addr), byte(code), payload);
    else
        comctrl.sendframe(byte(type), byte(addr), byte(code), payload);
    QCOMPARE(pty->receive(wire.size()).toHex(' '), wire.toHex(' '));
    QCOMPARE(pty->drain(100), QByteArray());
}

// A whole-buffer frame handed over while a byte-queue frame is still going out byte by
// byte must not land inside it, and no frame may be lost.
void tst_Transport::modesdonotinterleave()
{
    const QByteArray block = QByteArray::fromHex("112233180160") + QByteArray(66, '\x5a')
        + QByteArray::fromHex("00445566");
    QByteArray expected;
    for (int i = 0; i < 20; ++i) {
        comctrl.sendframe(0x18, 1, 0x02, QStringLiteral("00"));
        expected += QByteArray::fromHex("1122331801020003445566");
        QByteArray b = block;
        b[7] = char(i);
        comctrl.serialport->sendthread->setdata(b);
        expected += b;
    }
    QByteArray got = pty->receive(expected.size(), 10000);
    QCOMPARE(got.size(), expected.size());
    QCOMPARE(got.toHex(' '), expected.toHex(' '));
}

void tst_Transport::closedlinkdropsframes()
{
    comctrl.closecom();
    QTest::ignoreMessage(QtDebugMsg, "send data \"1122331801020003445566\"");
    comctrl.sendframe(0x18, 1, 0x02, QStringLiteral("00"));
    comctrl.sendframeall(0x18, 1, 0x02, QStringLiteral("00"));
    QCOMPARE(pty->drain(200), QByteArray());
}

// Frames handed over just before the port closes (edits flushed as the window closes) still
// reach the unit; only then does the port close.
void tst_Transport::closingwritesqueuedframes()
{
    // Byte-queue frames go out a byte per write: handed over at once, they are still queued
    // when the port closes.
    QByteArray expected;
    for (int i = 0; i < 800; ++i)
        expected += QByteArray::fromHex("1122331801020003445566");
    comctrl.serialport->sendthread->adddata(expected);
    comctrl.closecom();
    QCOMPARE(comctrl.serialport->sendthread, nullptr);
    const QByteArray got = pty->receive(expected.size(), 2000);
    QCOMPARE(got.size(), expected.size());
    QCOMPARE(got.toHex(' '), expected.toHex(' '));
}

// A unit that never reads: the line stops taking bytes with hundreds of frames still queued.
// Sending does not hold up the window, closing returns within half a second and drops what
// the line would not take, and the port then opens again as usual.
void tst_Transport::closingstalledlineisbounded_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("fullfirst");
    QTest::newRow("byte queue, frames fill the line") << false << false;
    QTest::newRow("byte queue, line full before") << false << true;
    QTest::newRow("whole buffer, frames fill the line") << true << false;
    QTest::newRow("whole buffer, line full before") << true << true;
}

void tst_Transport::closingstalledlineisbounded()
{
    QFETCH(bool, whole);
    QFETCH(bool, fullfirst);
    const int filler = fullfirst ? pty->fill() : 0;
    QVERIFY(filler >= 0);

    SendThread *send = comctrl.serialport->sendthread;
    QVERIFY(send);
    QByteArray sent;
    // More than any pty holds.
    for (int i = 0; i < 1000; ++i) {
        QByteArray block = QByteArray::fromHex("112233180160") + QByteArray(66, '\x5a')
            + QByteArray::fromHex("00445566");
        block[7] = char(i);
        block[8] = char(i >> 8);
        if (whole)
            send->setdata(block);
        else
            send->adddata(block);
        sent += block;
    }
    // Let the sending thread run into the full line.
    QTest::qWait(150);
    QVERIFY(send->pendingbytes() > 0);

    QElapsedTimer clock;
    clock.start();
    QTest::ignoreMessage(QtDebugMsg, "send data \"1122331801020003445566\"");
    comctrl.sendframe(0x18, 1, 0x02, QStringLiteral("00"));
    QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
    clock.restart();
    comctrl.closecom();
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(comctrl.serialport->sendthread, nullptr);

    // What went out went out in order; the rest is dropped, not sent after the close.
    QByteArray got = pty->drain(300);
    QVERIFY(got.size() >= filler);
    got.remove(0, filler);
    QVERIFY(got.size() < sent.size());
    QCOMPARE(got.toHex(' '), sent.left(got.size()).toHex(' '));
    QCOMPARE(pty->drain(200), QByteArray());

    QVERIFY(comctrl.opencom());
    QTest::ignoreMessage(QtDebugMsg, "send data \"1122331801020003445566\"");
    comctrl.sendframe(0x18, 1, 0x02, QStringLiteral("00"));
    QCOMPARE(pty->receive(11).toHex(' '), QByteArray("11 22 33 18 01 02 00 03 44 55 66"));
    QCOMPARE(pty->drain(100), QByteArray());
}

// The trace must not show the password; the wire still carries it.
void tst_Transport::locktracehidespassword()
{
    QTest::ignoreMessage(QtDebugMsg, "send data \"11223318011009** ******************445566\"");
    comctrl.sendframe(0x18, 1, 0x10, QStringLiteral("0981 3132333420202020"));
    const QByteArray wire = QByteArray::fromHex("1122331801100981313233342020202065445566");
    QCOMPARE(pty->receive(wire.size()).toHex(' '), wire.toHex(' '));

    QTest::ignoreMessage(QtDebugMsg, "send data \"1122331801020003445566\"");
    comctrl.sendframe(0x18, 1, 0x02, QStringLiteral("00"));
    QCOMPARE(pty->receive(11).size(), 11);
}

void tst_Transport::repliesfromfarside_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("signals_");

    const QByteArray find = QByteArray::fromHex("4455661805010006112233");
    const QByteArray mute = QByteArray::fromHex("4455661801570c00010000010100000000000168112233");
    const QString found = "findok(18,05)";
    const QString mutes = "muterevok(000100000101000000000001)";
    QTest::newRow("one reply") << find << QStringList { found };
    QTest::newRow("two replies with noise")
        << QByteArray::fromHex("0044") + find + QByteArray::fromHex("ff112233") + mute
        << QStringList { found, mutes };
}

// The unit's bytes, cut at every position and written in two goes, come out as the
// same signals in the same order.
void tst_Transport::repliesfromfarside()
{
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, signals_);
    Recorder rec(&comctrl);
    QStringList expected;
    for (int cut = 0; cut <= stream.size(); ++cut) {
        QVERIFY(pty->send(stream.left(cut)));
        QTest::qWait(25); // let the receiving thread pick up the first part on its own
        QVERIFY(pty->send(stream.mid(cut)));
        expected += signals_;
        QTRY_COMPARE_WITH_TIMEOUT(rec.seen.size(), expected.size(), 10000);
    }
    QCOMPARE(rec.seen, expected);
    QTest::qWait(100);
    QCOMPARE(rec.seen, expected);
}

void tst_Transport::reopeningdeliverseachchunkonce()
{
    const QByteArray find = QByteArray::fromHex("4455661805010006112233");
    Recorder rec(&comctrl);
    for (int round = 1; round <= 5; ++round) {
        comctrl.closecom();
        setportlist({ pty->slavename });
        QCOMPARE(comctrl.findcom(), pty->slavename);
        QVERIFY(comctrl.opencom());
        QVERIFY(pty->send(find));
        QTRY_COMPARE_WITH_TIMEOUT(rec.seen.count("findok(18,05)"), round, 10000);
    }
    QTest::qWait(200);
    QCOMPARE(rec.seen.count("findok(18,05)"), 5);
}

// The receiving thread polls every 10 ms but hands over only reads that hold bytes: an idle
// line does not wake the graphical thread.
void tst_Transport::idlelinehandsovernothing()
{
    QList<QByteArray> chunks;
    QVERIFY(comctrl.serialport->recvthread);
    connect(comctrl.serialport->recvthread, &ReceiveThread::dataReceived, this,
        [&](const QByteArray &b) { chunks << b; });
    QTest::qWait(300);
    QCOMPARE(chunks.size(), 0);
    const QByteArray find = QByteArray::fromHex("4455661805010006112233");
    QVERIFY(pty->send(find));
    QTRY_VERIFY_WITH_TIMEOUT(!chunks.isEmpty(), 5000);
    QTest::qWait(300);
    QCOMPARE(chunks.join(), find);
    for (const QByteArray &c : chunks)
        QVERIFY(!c.isEmpty());
}

// 38400 baud, 8 data bits, no parity, one stop bit, no flow control, raw bytes.
void tst_Transport::settingsapplied()
{
    termios t;
    QCOMPARE(tcgetattr(pty->slave, &t), 0);
    QCOMPARE(cfgetospeed(&t), speed_t(B38400));
    QCOMPARE(cfgetispeed(&t), speed_t(B38400));
    QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    QCOMPARE(t.c_iflag & (IXON | IXOFF | ICRNL), tcflag_t(0));
    QCOMPARE(t.c_lflag & (ICANON | ECHO), tcflag_t(0));
    QCOMPARE(t.c_oflag & OPOST, tcflag_t(0));
}

// A port that goes away under the open link: frames are dropped, nothing hangs.
void tst_Transport::vanishedport()
{
    Recorder rec(&comctrl);
    ::close(pty->master);
    pty->master = -1;
    QTest::qWait(50);
    for (int i = 0; i < 5; ++i) {
        comctrl.sendframe(0x18, 1, 0x02, QStringLiteral("00"));
        comctrl.sendframeall(0x18, 1, 0x02, QStringLiteral("00"));
    }
    QTest::qWait(100);
    QElapsedTimer t;
    t.start();
    comctrl.closecom();
    QVERIFY(t.elapsed() < 5000);
    QCOMPARE(rec.seen, QStringList());
}

// The port layer on its own: however the loss shows (a hang-up while waiting, an error on
// writing), the port says it is gone, and the first to claim the loss is the only one.
void tst_Transport::portnoticesvanisheddevice_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("vanish");
    QTest::newRow("healthy line, waiting") << "wait" << false;
    QTest::newRow("healthy line, writing") << "write" << false;
    QTest::newRow("far end closed, waiting") << "wait" << true;
    QTest::newRow("far end closed, writing") << "write" << true;
}

void tst_Transport::portnoticesvanisheddevice()
{
    QFETCH(QString, how);
    QFETCH(bool, vanish);
    comctrl.closecom();
    PtyPair line;
    QVERIFY(line.ok());
    TtyPort port(line.slavename);
    QVERIFY(port.open());
    if (vanish) {
        ::close(line.master);
        line.master = -1;
    }
    if (how == "wait")
        QCOMPARE(port.waitforbytes(-1, 200), vanish ? TtyPort::gone : TtyPort::timedout);
    else
        QCOMPARE(port.write("\x11\x22\x33"), vanish ? qint64(-1) : qint64(3));
    QCOMPARE(port.isgone(), vanish);
    QCOMPARE(port.claimloss(), vanish);
    QVERIFY(!port.claimloss());
    QVERIFY(port.isopen());
    // Closing clears the loss: it belongs to that open.
    port.close();
    QVERIFY(!port.isgone());
}

// The far end closes under the open link: the codec reports it once, naming the port, and the
// receiving thread has stopped polling the dead line; the port opens again on a new line.
void tst_Transport::vanishedportreportedonce()
{
    QSignalSpy lost(&comctrl, &CComCtrl::portlost);
    ReceiveThread *recv = comctrl.serialport->recvthread;
    QVERIFY(recv && recv->isRunning());
    ::close(pty->master);
    pty->master = -1;
    QVERIFY(lost.wait(5000));
    QCOMPARE(lost.size(), 1);
    QCOMPARE(lost[0].at(0).toString(), pty->slavename);
    QTRY_VERIFY_WITH_TIMEOUT(!recv->isRunning(), 5000);
    // Edits sent after it neither hang nor bring another report.
    for (int i = 0; i < 5; ++i)
        comctrl.sendframe(0x18, 1, 0x50, QStringLiteral("04100001"));
    QTest::qWait(300);
    QCOMPARE(lost.size(), 1);

    comctrl.closecom();
    PtyPair other;
    QVERIFY(other.ok());
    setportname(other.slavename);
    QVERIFY(comctrl.opencom());
    comctrl.sendframe(0x18, 1, 0x02, QStringLiteral("00"));
    QCOMPARE(other.receive(11).toHex(' '), QByteArray("11 22 33 18 01 02 00 03 44 55 66"));
    Recorder rec(&comctrl);
    QVERIFY(other.send(QByteArray::fromHex("4455661805010006112233")));
    QTRY_COMPARE_WITH_TIMEOUT(rec.seen, QStringList { "findok(18,05)" }, 5000);
    QTest::qWait(200);
    QCOMPARE(lost.size(), 1);
    comctrl.closecom();
}

QTEST_MAIN(tst_Transport)
#include "tst_transport.moc"
