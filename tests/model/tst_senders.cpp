/*
 * Runs the program's senders against a bench at the far end of a pseudo-terminal and compares the
 * bytes that arrive with frames written out by hand or built by a small helper. The port is opened
 * once, while init renews the current record, the gates and the bench before every test and every
 * row of a table. A row's action alters that state and calls a sender; collect then waits for the
 * bytes, returns them and empties the bench. Silence is proved by an ungated meter request sent
 * afterwards, which must arrive alone. Further tests cover blocking pauses, the bus scan and
 * disconnecting listed units.
 */
#include "appstate.h"
#include "ccomctrl.h"
#include "emubench.h"
#include "portlist.h"
#include "senders.h"
#include "timing.h"

#include <QElapsedTimer>
#include <QtTest>

#include <functional>

using Action = std::function<void()>;
// QtTest carries table cells as QVariant values, so the function type has to be a registered
// metatype before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Action)

namespace {

// QByteArray::fromHex skips characters that are not hex digits, which is why the rows may space
// their bytes freely.
QByteArray frame(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// The command frame for the current unit (0x18 at address 3) with the given code and
// payload (count byte and data), its checksum worked out here.
QByteArray cmd(int code, const char *payload, int type = 0x18, int addr = 3)
{
    // The type byte stays out of the body because the checksum does not cover it: the sum runs
    // from the address to the last data byte and keeps 7 bits. For the delay row,
    // 03+51+04+00+80+bb+80 is 0x213, sent as 0x13.
    const QByteArray body = QByteArray(1, char(addr)) + QByteArray(1, char(code)) + frame(payload);
    int sum = 0;
    for (char c : body)
        sum += byte(c);
    return frame("112233") + QByteArray(1, char(type)) + body + QByteArray(1, char(sum & 0x7F))
        + frame("445566");
}

// Looks the record up on each call, since init deletes the old one and puts a new one in its
// place; a reference kept across rows would dangle.
DeviceRecord &cur()
{
    return *appstate->curdev;
}

// A frame no gate holds back: whatever a gated sender sent would arrive before it.
const QByteArray marker = QByteArray::fromHex("1122331803560059445566");

} // namespace

// Every sender against the bytes that arrive on the far side of a real pseudo-terminal.
class tst_Senders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void frames_data();
    void frames();
    void pausesblock_data();
    void pausesblock();
    void busscan();
    void disconnectall();
    void geqbandtransmitsnothing();

private:
    // The frames the unit received, byte for byte: the count expected, then whatever follows
    // them shortly after. Each must be a sound frame by the bench's own reading.
    QByteArray collect(int count)
    {
        // Joins the raw frames in order of arrival, so callers compare one run of bytes, and a
        // missing, extra or swapped frame shows up as a difference.
        auto received = [this] {
            QByteArray all;
            for (const EmuFrame &f : bench->frames())
                all += f.raw;
            return all;
        };
        QElapsedTimer t;
        t.start();
        // The count is in bytes, not frames. The loop also ends after 10 seconds, so a sender that
        // falls short yields a short result for the caller's comparison to reject instead of
        // hanging the test.
        while (received().size() < count && t.elapsed() < 10000)
            bench->waitforframes(-1, bench->count() + 1, 50);
        // Without this wait, surplus frames still on their way would be missed, and would then
        // turn up in the next collection.
        QTest::qWait(30);
        sound = bench->strays().isEmpty();
        for (const EmuFrame &f : bench->frames())
            sound = sound && f.valid;
        // Copied before the bench is cleared, so a second collect in the same test starts from
        // nothing.
        const QByteArray all = received();
        bench->clearframes();
        return all;
    }
    EmuBench *bench = nullptr;
    bool sound = false; // the frames collected last had right markers and checksums
};

// The order matters: the application state exists before the port is used, and the bench has to be
// open before its slave path can be set as the port name that opencom then uses.
void tst_Senders::initTestCase()
{
    appstate = new AppState;
    appstate->curdev = new DeviceRecord;
    bench = new EmuBench;
    QVERIFY(bench->isopen());
    bench->addunit(0x18, 3);
    setportname(bench->slavepath());
    QVERIFY(comctrl.opencom());
}

// QtTest calls this before each test function and each data row, after the table has been built. A
// row can therefore leave the unit offline, a view busy or another type and address selected
// without affecting the next one.
void tst_Senders::init()
{
    // A fresh current unit: type 0x18 at address 3, online, nothing reloading.
    delete appstate->curdev;
    appstate->curdev = new DeviceRecord;
    cur().online = 1;
    appstate->curtype = 0x18;
    appstate->curaddr = 3;
    appstate->gainbusy = appstate->delaybusy = appstate->geqbusy = appstate->peqbusy
        = appstate->limitbusy = appstate->limit2busy = 0;
    appstate->peqch = appstate->geqch = 0;
    // busscan leaves the scale at 0.02, while pausesblock and disconnectall measure real elapsed
    // time and need it back at 1.0.
    settimescale(1.0);
    // Gives frames left over from the previous test time to arrive, so that the clearing below
    // removes them too.
    QTest::qWait(20);
    bench->clearframes();
}

// The port is closed while the far end of the pseudo-terminal still exists; the bench goes after
// it.
void tst_Senders::cleanupTestCase()
{
    comctrl.closecom();
    delete bench;
}

// The lambdas are only stored here and run later in frames(), after init has prepared the record
// for that row. They capture nothing and reach the state through cur() and appstate at that
// moment.
void tst_Senders::frames_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QByteArray>("wire");
    const QByteArray none;

    // Channel 4 is the first output and travels as 0x10; the gain goes low byte first, so 400
    // (0x0190) becomes 90 01.
    QTest::newRow("gain, muted OUT1") << Action([] {
        cur().chgain[4] = { 1, 400 };
        sendgain(4);
    }) << frame("11223318035004100190017944 55 66");
    QTest::newRow("gain, mute 2 is sent as 1") << Action([] {
        cur().chgain[4] = { 2, 400 };
        sendgain(4);
    }) << frame("1122331803500410019001794455 66");
    // In the rows that expect nothing, init has left the unit online and the gates open, so the
    // one thing the row changes, or the argument it passes, must be what stops the frame.
    QTest::newRow("gain offline") << Action([] {
        cur().online = 0;
        sendgain(4);
    }) << none;
    QTest::newRow("gain while the gain view reloads") << Action([] {
        appstate->gainbusy = 1;
        sendgain(0);
    }) << none;
    QTest::newRow("gain, channel outside 0..11") << Action([] { sendgain(12); }) << none;
    // 48000 is 0xBB80 and goes out as 80 bb; the last byte, 80, follows the value on the wire.
    QTest::newRow("delay 48000 on, IN-A") << Action([] {
        cur().delay[0] = { 0x80, 0x80, 0xBB };
        senddelay(0);
    }) << cmd(0x51, "04 00 80 bb 80");
    QTest::newRow("delay offline") << Action([] {
        cur().online = 0;
        senddelay(0);
    }) << none;
    QTest::newRow("delay while the delay view reloads") << Action([] {
        appstate->delaybusy = 1;
        senddelay(0);
    }) << none;
    // For this band the all-pass value 77 (4d 00) takes the place of the second 300. The last byte
    // is 40 minus the stored value: 10 gives 0x1e here, and 0 gives 0x28 in the next row.
    QTest::newRow("peq all-pass band") << Action([] {
        cur().peq[5][2] = { 0x05, 300, 300, 10 };
        cur().allpassvalue[5][2] = 77;
        sendpeqband(5, 2);
    }) << cmd(0x20, "08 11 02 05 2c 01 4d 00 1e");
    // This sender is held back by peqbusy but not by the online flag, unlike the gain and delay
    // senders.
    QTest::newRow("peq band offline still framed") << Action([] {
        cur().online = 0;
        cur().peq[0][6] = { 0x81, 0x18E, 450, 0 };
        sendpeqband(0, 6);
    }) << cmd(0x20, "08 00 06 81 8e 01 c2 01 28");
    QTest::newRow("peq while the editor reloads") << Action([] {
        appstate->peqbusy = 1;
        sendpeqband(5, 2);
    }) << none;
    // Channel 11 uses fir[7], since the outputs start at channel 4, and is sent as 0x17. Order and
    // mode share one byte, 81, and the band-pass type takes winbp with the two band edges, 190 (be
    // 00) and 384 (80 01).
    QTest::newRow("fir band-pass OUT8") << Action([] {
        FirSetting &f = cur().fir[7];
        f.firtype = 3;
        f.winbp = 4;
        f.order = 1;
        f.firmode = 1;
        f.bpfreqlo = 190;
        f.bpfreqhi = 384;
        sendfir(11);
    }) << cmd(0x24, "08 17 03 04 81 be 00 80 01");
    QTest::newRow("fir low-pass uses its window") << Action([] {
        FirSetting &f = cur().fir[0];
        f.firtype = 2;
        f.winlp = 7;
        f.hpfreq = 1;
        f.lpfreq = 2;
        sendfir(4);
    }) << cmd(0x24, "08 10 02 07 00 01 00 02 00");
    QTest::newRow("fir offline") << Action([] {
        cur().online = 0;
        sendfir(4);
    }) << none;
    QTest::newRow("xover low-pass OUT1") << Action([] {
        cur().lowpass[0] = { 6, 0x107 };
        sendxover(4, 1);
    }) << cmd(0x23, "05 10 01 06 07 01");
    // Side 1 selects the low-pass; 7 stands for a value other than 1, and the frame then carries
    // side 0 with the high-pass settings.
    QTest::newRow("xover other side is the high-pass") << Action([] {
        cur().highpass[1] = { 2, 72 };
        sendxover(5, 7);
    }) << cmd(0x23, "05 11 00 02 48 00");
    QTest::newRow("xover offline") << Action([] {
        cur().online = 0;
        sendxover(4, 1);
    }) << none;
    // The argument picks whose channel is used: 1 takes geqch and 0 takes peqch. Channel 9 in the
    // next row is output 6, hence 0x15.
    QTest::newRow("bypass of the GEQ channel") << Action([] {
        appstate->geqch = 2;
        cur().bypassflags[2] = 0x10;
        sendbypassall(1);
    }) << cmd(0x22, "02 02 10");
    QTest::newRow("bypass of the PEQ channel") << Action([] {
        appstate->peqch = 9;
        cur().bypassflags[9] = 0x01;
        sendbypassall(0);
    }) << cmd(0x22, "02 15 01");
    QTest::newRow("bypass offline") << Action([] {
        cur().online = 0;
        sendbypassall(0);
    }) << none;
    // The sixth value of the record does not travel: the eight data bytes are the channel, 04,
    // 0x123 as 23 01, 09, 6000 as 70 17, and 199 as c7.
    QTest::newRow("limiter IN-D") << Action([] {
        cur().limiter[3] = { 4, 0x123, 9, 6000, 199, 0 };
        sendlimit(3);
    }) << cmd(0x30, "08 03 04 23 01 09 70 17 c7");
    QTest::newRow("limiter while the editor reloads") << Action([] {
        appstate->limitbusy = 1;
        sendlimit(3);
    }) << none;
    QTest::newRow("limiter offline") << Action([] {
        cur().online = 0;
        sendlimit(3);
    }) << none;
    // The index counts outputs from 0, not channels, so 2 is sent as 0x12.
    QTest::newRow("peak limiter OUT3") << Action([] {
        cur().peak[2] = { 1, 400, 100, 20 };
        sendlimit2(2);
    }) << cmd(0x31, "06 12 01 90 01 64 14");
    QTest::newRow("peak while the editor reloads") << Action([] {
        appstate->limit2busy = 1;
        sendlimit2(2);
    }) << none;
    QTest::newRow("peak offline") << Action([] {
        cur().online = 0;
        sendlimit2(2);
    }) << none;
    // Routing numbers its outputs from 1 and polarity from 0: sendrouting(8) and sendphase(7) both
    // use element 7 and send 0x17.
    QTest::newRow("routing of output 8") << Action([] {
        cur().routing[7] = 0x0A;
        sendrouting(8);
    }) << cmd(0x53, "02 17 0a");
    QTest::newRow("routing offline") << Action([] {
        cur().online = 0;
        sendrouting(8);
    }) << none;
    QTest::newRow("polarity of output 8") << Action([] {
        cur().polarity[7] = 1;
        sendphase(7);
    }) << cmd(0x52, "02 17 01");
    QTest::newRow("polarity offline") << Action([] {
        cur().online = 0;
        sendphase(7);
    }) << none;
    QTest::newRow("copy OUT1 to OUT2")
        << Action([] { sendcopy(0x10, 0x11); }) << cmd(0x55, "02 10 11");
    QTest::newRow("copy offline") << Action([] {
        cur().online = 0;
        sendcopy(0x00, 0x01);
    }) << none;
    // The name is passed as hex text, two digits to a byte: 40 digits make 20 characters, and with
    // the program number the count is 21 (0x15).
    QTest::newRow("store program 30") << Action([] {
        sendstoreprogram(30, QString::fromLatin1(QByteArray("Stage               ").toHex()));
    }) << cmd(0x63, "15 1e 5374616765202020202020202020202020202020");
    QTest::newRow("store offline") << Action([] {
        cur().online = 0;
        sendstoreprogram(1, QString(40, QLatin1Char('2')));
    }) << none;
    // The senders without a gate reach the unit also while it is offline.
    QTest::newRow("connect") << Action([] {
        cur().online = 0;
        sendconnect();
    }) << cmd(0x02, "00");
    QTest::newRow("disconnect") << Action([] { senddisconnect(); }) << cmd(0x03, "00");
    QTest::newRow("device lock kind 2") << Action([] {
        cur().online = 0;
        senddevicelock(0x82, QStringLiteral("3132333420202020"));
    }) << cmd(0x10, "09 82 3132333420202020");
    QTest::newRow("unlock") << Action([] {
        senddevicelock(0x00, QStringLiteral("6162636465666768"));
    }) << cmd(0x10, "09 00 6162636465666768");
    QTest::newRow("link masks") << Action([] {
        cur().online = 0;
        sendlink(QStringLiteral("030304080302040810204080"));
    }) << cmd(0x54, "0c 030304080302040810204080");
    QTest::newRow("meter request") << Action([] {
        cur().online = 0;
        sendmeterrequest();
    }) << cmd(0x56, "00");
    QTest::newRow("read block 7 of program 12")
        << Action([] { sendreadblock(12, 7); }) << cmd(0x61, "02 0c 07");
    QTest::newRow("read block 25 of the working program") << Action([] {
        cur().online = 0;
        sendreadcurblock(25);
    }) << cmd(0x61, "02 00 19");
    QTest::newRow("recall program 31")
        << Action([] { sendrecallprogram(31); }) << cmd(0x62, "01 1f");
    QTest::newRow("read name of program 40")
        << Action([] { sendreadprogramname(40); }) << cmd(0x64, "01 28");
    QTest::newRow("reset programs") << Action([] { sendresetprograms(); }) << cmd(0x65, "00");
    QTest::newRow("delete program 2") << Action([] { senddeleteprogram(2); }) << cmd(0x66, "01 02");
    // Block 25 starts at byte 25 * 64 = 1600 of the image. The block comes first in the call, but
    // the program comes first on the wire; with 64 bytes of data the count is 66 (0x42).
    QTest::newRow("program block 25") << Action([] {
        cur().online = 0;
        for (int k = 0; k < 64; ++k)
            cur().sendimage.bytes[1600 + k] = static_cast<byte>(k);
        sendprogramblock(25, 0);
    })
                                      << [] {
                                             QByteArray f = frame("112233180360420019");
                                             int sum = 0x03 + 0x60 + 0x42 + 0x00 + 0x19;
                                             for (int k = 0; k < 64; ++k) {
                                                 f.append(char(k));
                                                 sum += k;
                                             }
                                             f.append(char(sum & 0x7F));
                                             return f + frame("445566");
                                         }();
    QTest::newRow("program block outside 0..25") << Action([] { sendprogramblock(26, 0); }) << none;
    // A chunk holds 48 bytes, so chunk 10 covers 480 to 527, the end of the 528 filled here. The
    // values wrap at 256: the first byte sent is 480 & 0xFF = 0xe0.
    QTest::newRow("logo chunk 10") << Action([] {
        cur().online = 0;
        for (int k = 0; k < 528; ++k)
            appstate->logosend[k] = static_cast<byte>(k);
        sendlogochunk(10);
    })
                                   << [] {
                                          QByteArray f = frame("11223318031331"
                                                               "0a");
                                          int sum = 0x03 + 0x13 + 0x31 + 0x0a;
                                          for (int k = 480; k < 528; ++k) {
                                              f.append(char(k & 0xFF));
                                              sum += k & 0xFF;
                                          }
                                          f.append(char(sum & 0x7F));
                                          return f + frame("445566");
                                      }();
    QTest::newRow("logo chunk outside 0..10") << Action([] { sendlogochunk(11); }) << none;
    // Shows that the header follows curtype and curaddr at the time of the call; frames() puts
    // both back before it sends the marker.
    QTest::newRow("another unit's type and address") << Action([] {
        appstate->curtype = 0x14;
        appstate->curaddr = 32;
        sendconnect();
    }) << cmd(0x02, "00", 0x14, 32);
}

// The marker is appended to the expected bytes, so a row with an empty wire passes only if the
// meter request arrives with nothing in front of it.
void tst_Senders::frames()
{
    QFETCH(Action, action);
    QFETCH(QByteArray, wire);
    action();
    appstate->curtype = 0x18;
    appstate->curaddr = 3;
    sendmeterrequest();
    const QByteArray expect = wire + marker;
    const QByteArray got = collect(expect.size());
    QCOMPARE(got.toHex(' '), expect.toHex(' '));
    QVERIFY(sound);
}

// The routing, polarity and FIR senders hold the graphical thread for 50 ms, without
// processing events, before they build their frame.
void tst_Senders::pausesblock_data()
{
    // An empty frame takes 11 bytes, so two data bytes give 13 and the eight of the FIR frame give
    // 19.
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("size");
    QTest::newRow("routing") << Action([] { sendrouting(1); }) << 13;
    QTest::newRow("polarity") << Action([] { sendphase(0); }) << 13;
    QTest::newRow("fir") << Action([] { sendfir(4); }) << 19;
}

void tst_Senders::pausesblock()
{
    QFETCH(Action, action);
    QFETCH(int, size);
    bool ticked = false;
    // A zero timer fires as soon as events are processed. If it is still pending after the action,
    // the sender has blocked without running the event loop; the last check then shows that the
    // timer does fire afterwards.
    QTimer::singleShot(0, this, [&] { ticked = true; });
    QElapsedTimer t;
    t.start();
    action();
    QVERIFY(t.elapsed() >= 50);
    QVERIFY(!ticked);
    QCOMPARE(collect(size).size(), size);
    QTRY_VERIFY(ticked);
}

void tst_Senders::busscan()
{
    settimescale(0.02);
    // The unit keeps quiet, so nothing sets the flag again once the scan has cleared it.
    bench->unit(0x18, 3)->setfault(0x01, EmuFault::never());
    comctrl.devicefound = true;
    int ticks = 0;
    QTimer timer;
    // Here the wait has to process events, unlike the pauses above. The timer overwrites the
    // shared payload in the middle of the scan, and the frames must still come out with an empty
    // payload.
    connect(&timer, &QTimer::timeout, this, [&] {
        ++ticks;
        appstate->payload = QStringLiteral("0401019001"); // a sender running during a wait
    });
    timer.start(0);
    sendfinddevices();
    timer.stop();
    QVERIFY(!comctrl.devicefound);
    bench->unit(0x18, 3)->setfault(0x01, EmuFault());
    QVERIFY(ticks > 0);
    // Three types with 32 addresses each make 96 empty frames of 11 bytes. The size is checked
    // first, so the slices below fall on frame boundaries.
    const QByteArray got = collect(96 * 11);
    QCOMPARE(got.size(), 96 * 11);
    QCOMPARE(got.left(11).toHex(' '), frame("1122331801010002445566").toHex(' '));
    QCOMPARE(got.right(11).toHex(' '), cmd(0x01, "00", 0x14, 32).toHex(' '));
    int k = 0;
    for (byte type : { 0x18, 0x16, 0x14 })
        for (int addr = 1; addr <= 32; ++addr, ++k) {
            const QByteArray f = got.mid(11 * k, 11);
            QCOMPARE(byte(f[3]), type);
            QCOMPARE(int(byte(f[4])), addr);
            QCOMPARE(f.mid(5, 2), frame("0100"));
        }
}

// The test slot has the same name as the program's function, so the calls need the leading :: to
// avoid calling the test itself.
void tst_Senders::disconnectall()
{
    cleardevicelist();
    getdevicerec(0x18, 1);
    getdevicerec(0x16, 5)->online = 1;
    getdevicerec(0x14, 32);
    QElapsedTimer t;
    t.start();
    ::disconnectall();
    // Comes to at least 50 ms for each of the three listed units; the frames below show that a
    // unit not marked online here is sent to as well.
    QVERIFY(t.elapsed() >= 150);
    const QByteArray got = collect(33);
    QCOMPARE(got.toHex(' '),
        (cmd(0x03, "00", 0x18, 1) + cmd(0x03, "00", 0x16, 5) + cmd(0x03, "00", 0x14, 32))
            .toHex(' '));
    // With the port closed (the window's close) nothing goes out: no pauses hold up the exit.
    comctrl.closecom();
    // The test has not cleared the list, and the limit is below the pause for a single unit. The
    // port is reopened afterwards because later tests share it.
    t.restart();
    ::disconnectall();
    QVERIFY(t.elapsed() < 50);
    QVERIFY(comctrl.opencom());
    cleardevicelist();
}

// The sender's effect is seen in the payload text: channel 6 as 12, band 30 as 1e, then 0x12C as
// 2c and 01, with the true flag adding 0x80 to the high byte to give 81.
void tst_Senders::geqbandtransmitsnothing()
{
    cur().setgeq(6, 30, 0x12C, true);
    sendgeqband(6, 30);
    QCOMPARE(appstate->payload, QStringLiteral("04121e2c81"));
    // Emptied so that a call held back by a gate can be told from one that rebuilds the same text.
    appstate->payload.clear();
    appstate->geqbusy = 1;
    sendgeqband(6, 30);
    QVERIFY(appstate->payload.isEmpty());
    appstate->geqbusy = 0;
    cur().online = 0;
    sendgeqband(6, 30);
    QVERIFY(appstate->payload.isEmpty());
    sendmeterrequest();
    QCOMPARE(collect(marker.size()).toHex(' '), marker.toHex(' '));
}

QTEST_GUILESS_MAIN(tst_Senders)
#include "tst_senders.moc"
