#include "appstate.h"
#include "ccomctrl.h"
#include "emubench.h"
#include "portlist.h"
#include "recordsnapshot.h"

#include <QtTest>

#include <memory>

namespace {

// A reply frame as a unit writes it: start marker, type, address, code, count, data,
// checksum, end marker. count < 0 means the true number of data bytes.
QByteArray reply(int code, const QByteArray &data, int count = -1)
{
    QByteArray f = QByteArray::fromHex("4455661803") + char(code)
        + char(count < 0 ? data.size() : count) + data;
    int sum = 0;
    for (int k = 4; k < f.size(); ++k)
        sum += byte(f[k]);
    return f + char(sum & 0x7F) + QByteArray::fromHex("112233");
}

QByteArray bytes(int n, int first)
{
    QByteArray b;
    for (int k = 0; k < n; ++k)
        b.append(char((first + k) & 0xFF));
    return b;
}

QByteArray name(int program, const char *text)
{
    return QByteArray(1, char(program)) + char(1) + QByteArray(text).leftJustified(20, ' ', true);
}

} // namespace

// Replies written by the bench on the far side of a pty reach the record's stores through the real
// codec. The stores are told how many data bytes the frame really carried.
class tst_Replies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void replies_data();
    void replies();
    void untoldstores_data() { replies_data(); }
    void untoldstores();

private:
    void check(const QByteArray &wire, int datalength, bool stored);
    EmuBench *bench = nullptr;
    std::unique_ptr<DeviceRecord> rec;
    int received = -1; // data bytes of the frame being dispatched, as the store is told
    int stores = 0;
    int gainacks = 0;
};

void tst_Replies::initTestCase()
{
    appstate = new AppState;
    bench = new EmuBench;
    QVERIFY(bench->isopen());
    setportname(bench->slavepath());
    QVERIFY(comctrl.opencom());
    auto count = [this](bool stored) { stores += stored ? 1 : 0; };
    // Untold, the data are counted as the program's receive path does: from the reply the
    // codec is dispatching.
    auto told = [this] { return received >= 0 ? received : replydatalength(comctrl.currentreply); };
    connect(&comctrl, &CComCtrl::muterevok, this,
        [=](const QString &t) { count(rec->setmuterev(t, told())); });
    connect(&comctrl, &CComCtrl::loadcurprogramdata, this,
        [=](const QString &t) { count(rec->setprogramblock(t, told())); });
    connect(&comctrl, &CComCtrl::writeok, this,
        [=](const QString &t) { count(rec->setwriteok(t, told())); });
    connect(&comctrl, &CComCtrl::readprogramname, this,
        [=](const QString &t) { count(rec->setprogramname(t, told())); });
    connect(&comctrl, &CComCtrl::getgainisok, this, [this] { ++gainacks; });
}

void tst_Replies::cleanupTestCase()
{
    comctrl.closecom();
    delete bench;
}

void tst_Replies::replies_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<int>("datalength");
    QTest::addColumn<bool>("stored");
    auto row = [](const char *n, const QByteArray &f, bool stored, int len = -2) {
        QTest::newRow(n) << f << (len == -2 ? f.size() - 11 : len) << stored;
    };
    const QByteArray mutes = QByteArray::fromHex("000100010001000100010001");
    row("mute states", reply(0x57, mutes), true);
    row("mute states, count says 3", reply(0x57, mutes, 3), true);
    row("mute states, 3 bytes", reply(0x57, mutes.left(3)), false);
    row("mute states, 8 bytes: the cut runs into the end marker", reply(0x57, mutes.left(8)),
        false);
    row("mute states, 11 bytes", reply(0x57, mutes.left(11)), false);
    row("mute states, count says 12, 3 sent", reply(0x57, mutes.left(3), 12), false);
    row("block 25", reply(0x61, QByteArray(1, 0) + char(25) + bytes(64, 7)), true);
    row("block 3 of program 9", reply(0x61, QByteArray(1, 9) + char(3) + bytes(64, 200)), true);
    row("block, 62 data bytes", reply(0x61, QByteArray(1, 0) + char(4) + bytes(60, 7)), false);
    row("block, 40 data bytes", reply(0x61, QByteArray(1, 0) + char(4) + bytes(38, 7)), false);
    row("block 26", reply(0x61, QByteArray(1, 0) + char(26) + bytes(64, 7)), false);
    row("block 255", reply(0x61, QByteArray(1, 0) + char(255) + bytes(64, 7)), false);
    row("block written", reply(0x60, QByteArray::fromHex("0019")), true);
    row("block written, 1 byte", reply(0x60, QByteArray::fromHex("00")), false);
    row("block written, none", reply(0x60, QByteArray()), false);
    row("block 26 written", reply(0x60, QByteArray::fromHex("001a")), false);
    row("name of program 40", reply(0x64, name(40, "Stage")), true);
    row("name, 21 bytes", reply(0x64, name(40, "Stage").left(21)), false);
    row("name, 18 bytes", reply(0x64, name(40, "Stage").left(18)), false);
    row("name of program 0", reply(0x64, name(0, "Zero")), false);
    row("name of program 46", reply(0x64, name(46, "Past")), false);
    row("noise", QByteArray::fromHex("00ff1122334455"), false, -1);
    row("unknown code", reply(0x77, mutes), false);
}

void tst_Replies::replies()
{
    QFETCH(QByteArray, wire);
    QFETCH(int, datalength);
    QFETCH(bool, stored);
    check(wire, datalength, stored);
}

// The codec's signals carry only its cut; counted from the reply being dispatched, the stores
// still judge by the data the reply really carried.
void tst_Replies::untoldstores()
{
    QFETCH(QByteArray, wire);
    QFETCH(bool, stored);
    check(wire, -1, stored);
}

void tst_Replies::check(const QByteArray &wire, int datalength, bool stored)
{
    rec = std::make_unique<DeviceRecord>();
    for (auto &g : rec->chgain)
        g.mute = 1; // a short report of zeros would clear these
    const QByteArray before = snapshot(*rec);
    stores = 0;
    received = datalength;
    bench->inject(wire);
    // A gain acknowledgement behind it: once that is in, the reply before it is handled.
    const int acks = gainacks;
    bench->inject(reply(0x50, QByteArray()));
    QTRY_VERIFY_WITH_TIMEOUT(gainacks > acks, 10000);
    QCOMPARE(stores, stored ? 1 : 0);
    if (!stored)
        QCOMPARE(snapshot(*rec).toHex(), before.toHex());
    else
        QVERIFY(snapshot(*rec) != before);
}

QTEST_GUILESS_MAIN(tst_Replies)
#include "tst_replies.moc"
