#include "ccomctrl.h"
#include "myserialport.h"
#include "portlist.h"
#include "ptypair.h"
#include "sendthread.h"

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

QTEST_MAIN(tst_Transport)
#include "tst_transport.moc"
