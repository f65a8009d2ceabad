// Mute, routing and polarity clicks on the overview: the record, the skins and the frames an
// emulated unit receives on the far side of a pseudo-terminal.
#include "appstate.h"
#include "ccomctrl.h"
#include "devicerecord.h"
#include "emubench.h"
#include "emuimage.h"
#include "formmainview.h"
#include "portlist.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
// Type and address of the emulated unit that the clicks are meant for. They are quint8 because
// QCOMPARE needs the same type on both sides and the type and addr fields of a frame are compared
// with them directly.
const quint8 unittype = 0x18;
const quint8 unitaddr = 3;

QString hexdata(const QByteArray &bytes)
{
    return EmuFrame::tohex(bytes);
}
}

// The test functions share one pattern: init() restores a known record, the test sets links and
// starting values, clicks a real button of a FormMainView, then checks the record, the button's
// look and finally the frames the bench collected. A click can thus be seen to fail at the record,
// at the screen or on the wire.
class tst_OverviewFrames : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds these slots by name: initTestCase() and cleanupTestCase() run once, init() runs
    // before each data row, and a slot ending in _data supplies the rows for the slot it is named
    // after. Renaming one of a pair cuts the test off from its rows.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void mute_data();
    void mute();
    void mutebytes();
    void unitchangeswhilewaiting_data();
    void unitchangeswhilewaiting();
    void routing_data();
    void routing();
    void polarity_data();
    void polarity();
    void pacing();

private:
    // Waits until a frame of the code arrives when one is expected, then long enough for a
    // stray second one to show up as well.
    QList<EmuFrame> settle(int code, bool expect);

    // Created in initTestCase() and deleted in cleanupTestCase(), so one bench and one open port
    // serve all the rows.
    EmuBench *bench = nullptr;
    // Fetched again by init() before each row and not deleted here.
    DeviceRecord *dev = nullptr;
};

// The order matters: the bench must be open before its slave path can be offered as the port list,
// and the list must be refilled from that path before opencom() is called. appstate has to exist
// by the end, since init() writes to it before the first test.
void tst_OverviewFrames::initTestCase()
{
    bench = new EmuBench;
    QVERIFY(bench->isopen());
    bench->addunit(unittype, unitaddr);
    const QString path = bench->slavepath();
    // The lambda holds its own copy of the path, because the port list source stays set long after
    // this function has returned.
    setportlistsource([path] { return QStringList { path }; });
    QVERIFY(refillportlist());
    QVERIFY(comctrl.opencom());
    appstate = new AppState;
    appstate->curtype = unittype;
    appstate->curaddr = unitaddr;
}

void tst_OverviewFrames::init()
{
    dev = getdevicerec(unittype, unitaddr);
    // Mutes, masks, routing and polarity set by an earlier row would otherwise leak into the next
    // one. The rows count on the defaults, such as a level of 400 and unmuted outputs.
    dev->initdefaults();
    dev->online = 1;
    appstate->curdev = dev;
    appstate->inlinked = 0;
    appstate->outlinked = 0;
    appstate->gainbusy = 0;
    // Frames of the row before must not count, as the tests compare the exact number of frames
    // received.
    bench->clearframes();
}

void tst_OverviewFrames::cleanupTestCase()
{
    // The port is closed while the far side of the pseudo-terminal still exists; the bench goes
    // last.
    comctrl.closecom();
    setportlistsource({});
    delete bench;
}

QList<EmuFrame> tst_OverviewFrames::settle(int code, bool expect)
{
    // The result of the wait is not checked here: if the frame does not come within 5 s, the
    // caller's comparison of the frame count fails instead.
    if (expect)
        bench->waitforframe(code, 5000);
    QTest::qWait(300);
    // Returns the frames of all codes, so an unexpected frame with another code also upsets the
    // caller's count.
    return bench->frames();
}

// Channels 0..3 are IN-A..IN-D and 4..11 are OUT1..OUT8. A mask counts within its own group: 0x0E
// on OUT3 has bits 1, 2 and 3, which are OUT2..OUT4 or channels 5, 6 and 7. The data is the
// channel code (0x00 plus input, 0x10 plus output), the new mute, then the level with its low byte
// first, so 400 = 0x0190 reads 90 01.
void tst_OverviewFrames::mute_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("linked"); // inlinked or outlinked of the clicked channel's group
    QTest::addColumn<int>("mask"); // linkmask of the clicked channel; -1 keeps its own bit
    QTest::addColumn<QList<int>>("changed"); // channels whose mute flips
    QTest::addColumn<QString>("data"); // the gain frame's data, empty when none is sent

    // A fresh record: inputs muted, outputs unmuted, every gain 400 (0x0190).
    QTest::newRow("IN-A unlinked") << 0 << 1 << 0 << -1 << QList<int> { 0 } << "00 00 90 01";
    QTest::newRow("OUT1 unlinked") << 4 << 1 << 0 << -1 << QList<int> { 4 } << "10 01 90 01";
    // The linked flag is on but the mask holds just the channel's own bit, so no other output
    // follows.
    QTest::newRow("OUT8 unlinked") << 11 << 1 << 1 << -1 << QList<int> { 11 } << "17 01 90 01";
    QTest::newRow("OUT3 with OUT2 and OUT4")
        << 6 << 1 << 1 << 0x0E << QList<int> { 5, 6, 7 } << "12 01 90 01";
    // The reverse case: the mask names IN-B too, but without the linked flag it has no effect.
    QTest::newRow("IN-A mask 3, inputs not linked")
        << 0 << 1 << 0 << 0x03 << QList<int> { 0 } << "00 00 90 01";
    QTest::newRow("IN-B with IN-A") << 1 << 1 << 1 << 0x03 << QList<int> { 0, 1 } << "01 00 90 01";
    QTest::newRow("IN-D with all inputs")
        << 3 << 1 << 1 << 0x0F << QList<int> { 0, 1, 2, 3 } << "03 00 90 01";
    // An input's mask only ever names inputs: its high bits must not reach OUT1..OUT4.
    QTest::newRow("IN-A mask with high bits")
        << 0 << 1 << 1 << 0xF1 << QList<int> { 0 } << "00 00 90 01";
    QTest::newRow("OUT1 with all outputs")
        << 4 << 1 << 1 << 0xFF << QList<int> { 4, 5, 6, 7, 8, 9, 10, 11 } << "10 01 90 01";
    // Offline, the click still changes the record and the skin; only the frame is left out.
    QTest::newRow("offline") << 4 << 0 << 0 << -1 << QList<int> { 4 } << "";
    QTest::newRow("offline, linked") << 5 << 0 << 1 << 0x03 << QList<int> { 4, 5 } << "";
}

void tst_OverviewFrames::mute()
{
    QFETCH(int, ch);
    QFETCH(int, online);
    QFETCH(int, linked);
    QFETCH(int, mask);
    QFETCH(QList<int>, changed);
    QFETCH(QString, data);

    FormMainView view;
    view.show();
    view.updatemetubtn();
    dev->online = byte(online);
    if (ch < 4)
        appstate->inlinked = byte(linked);
    else
        appstate->outlinked = byte(linked);
    if (mask >= 0)
        dev->linkmask[ch] = byte(mask);
    // Only the row with mask 0xF1 gets here. IN-A starts muted, so the click gives it mute 0.
    // Outputs are unmuted by default, and a stray 0 copied to them would leave no trace; muting
    // them first makes such a copy visible.
    if (mask > 0x0F && ch < 4)
        for (int c = 4; c < 12; ++c)
            dev->chgain[c].mute = 1;
    // Taken after all the setup and before the click, so the expected values below are worked out
    // from what the click really found.
    byte before[12];
    for (int c = 0; c < 12; ++c)
        before[c] = dev->chgain[c].mute;

    // The index is the channel number, so inputs come first; the order must match chgain.
    QPushButton *const buttons[12] = { view.btninmute1, view.btninmute1_3, view.btninmute1_4,
        view.btninmute1_5, view.btnoutmute, view.btnoutmute_2, view.btnoutmute_3, view.btnoutmute_4,
        view.btnoutmute_5, view.btnoutmute_6, view.btnoutmute_7, view.btnoutmute_8 };
    QTest::mouseClick(buttons[ch], Qt::LeftButton);

    // All twelve channels are checked, not just the clicked one, so a channel that changed without
    // being listed in the row fails as well.
    for (int c = 0; c < 12; ++c) {
        const bool flips = changed.contains(c);
        const byte now = dev->chgain[c].mute;
        QCOMPARE(now, flips ? byte(before[c] ? 0 : 1) : before[c]);
        const QString skin = c < 4
            ? (now ? "background-image:url(:/buttons/skin/inputbackmute01.png);"
                   : "background-image:url(:/buttons/skin/inputback-mute.png);")
            : (now ? "background-image:url(:/buttons/skin/outbackmute01.png);"
                   : "background-image:url(:/buttons/skin/outbackmute.png);");
        QCOMPARE(buttons[c]->styleSheet(), skin);
    }

    const QList<EmuFrame> frames = settle(0x50, !data.isEmpty());
    if (data.isEmpty()) {
        QCOMPARE(frames.size(), 0);
        return;
    }
    // One frame even when several channels flipped: it names the clicked channel, and the linked
    // ones get no frames of their own.
    QCOMPARE(frames.size(), 1);
    QVERIFY(frames[0].valid);
    QCOMPARE(frames[0].code, quint8(0x50));
    QCOMPARE(frames[0].type, unittype);
    QCOMPARE(frames[0].addr, unitaddr);
    QCOMPARE(hexdata(frames[0].data), data);
    // In this string 18 03 50 are the unit's type, its address and the code, and 10 01 90 01 is
    // OUT1 muted at level 400. The other bytes belong to the framing, which the field checks above
    // do not compare one by one.
    if (ch == 4) // the whole frame once, byte for byte
        QCOMPARE(frames[0].hex(), QString("11 22 33 18 03 50 04 10 01 90 01 79 44 55 66"));
}

// Any nonzero mute byte counts as muted: one click unmutes; the frames carry 00 or 01 only.
// A busy gain view sends nothing.
void tst_OverviewFrames::mutebytes()
{
    FormMainView view;
    // Channel 5 is OUT2. A toggle that merely compared with 1, or flipped the lowest bit, would
    // not turn 2 into 0.
    dev->chgain[5].mute = 2;
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(view.btnoutmute_2, Qt::LeftButton);
    // The click waits 50 ms (processing events) before it sends.
    QVERIFY(clock.elapsed() >= 45);
    QCOMPARE(dev->chgain[5].mute, byte(0));
    QList<EmuFrame> frames = settle(0x50, true);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(hexdata(frames[0].data), QString("11 00 90 01"));

    bench->clearframes();
    // The first click left OUT2 unmuted, so this one mutes it. The record and the skin must follow
    // although the frame is held back.
    appstate->gainbusy = 1;
    QTest::mouseClick(view.btnoutmute_2, Qt::LeftButton);
    QCOMPARE(dev->chgain[5].mute, byte(1));
    QCOMPARE(view.btnoutmute_2->styleSheet(),
        QString("background-image:url(:/buttons/skin/outbackmute01.png);"));
    QCOMPARE(settle(0x50, false).size(), 0);
}

// Each row clicks OUT1 on one unit and makes another current before the frame goes out. Whether a
// frame is sent depends on the clicked unit being online and on gainbusy at the end of the wait,
// not on the other unit being online.
void tst_OverviewFrames::unitchangeswhilewaiting_data()
{
    QTest::addColumn<int>("othertype");
    QTest::addColumn<int>("otheraddr");
    QTest::addColumn<int>("clickedonline");
    QTest::addColumn<int>("otheronline");
    QTest::addColumn<int>("busy"); // gainbusy when the wait ends
    QTest::addColumn<int>("otherlinked"); // outlinked of the unit made current
    QTest::addColumn<bool>("sent"); // the clicked unit gets its frame

    const int type = unittype, next = unitaddr + 1;
    QTest::newRow("next address") << type << next << 1 << 1 << 0 << 1 << true;
    // Same address, other model: the type byte must be the clicked unit's as well.
    QTest::newRow("other type, same address") << 0x16 << int(unitaddr) << 1 << 1 << 0 << 1 << true;
    QTest::newRow("other unit offline") << type << next << 1 << 0 << 0 << 1 << true;
    QTest::newRow("clicked unit offline") << type << next << 0 << 1 << 0 << 1 << false;
    QTest::newRow("gain view reloading") << type << next << 1 << 1 << 1 << 1 << false;
    // The clicked unit's links still decide which of its channels follow.
    QTest::newRow("other unit unlinked") << type << next << 1 << 1 << 0 << 0 << true;
}

// Another unit made current during the click's wait: the mute, its frame and its link
// copies stay with the unit that was clicked; the unit now current gets nothing.
void tst_OverviewFrames::unitchangeswhilewaiting()
{
    QFETCH(int, othertype);
    QFETCH(int, otheraddr);
    QFETCH(int, clickedonline);
    QFETCH(int, otheronline);
    QFETCH(int, busy);
    QFETCH(int, otherlinked);
    QFETCH(bool, sent);

    // Keeps the other unit's bytes as they were before the click; the comparison near the end
    // shows that no command altered them.
    const QByteArray otherbefore = bench->addunit(quint8(othertype), quint8(otheraddr)).working();
    FormMainView view;
    DeviceRecord *other = getdevicerec(byte(othertype), byte(otheraddr));
    other->initdefaults();
    other->online = byte(otheronline);
    dev->online = byte(clickedonline);
    // The two levels differ so that the frame tells which record it was built from: 2C 01 comes
    // from the clicked unit, 90 01 would come from the other.
    dev->chgain[4].level = 300; // 0x012c, where the other unit holds 400
    appstate->outlinked = 1;
    // Bits 0 and 1 link OUT1 and OUT2, channels 4 and 5, so muting channel 4 must carry channel 5
    // along.
    dev->linkmask[4] = dev->linkmask[5] = 0x03;
    // With the same links on the other unit, a copy made to the wrong record would show up in its
    // channel 5.
    if (otherlinked)
        other->linkmask[4] = other->linkmask[5] = 0x03;
    bool switched = false;
    // Runs at the first event the click's wait processes, as a device button would.
    QTimer::singleShot(0, this, [&] {
        // Record, type and address change together, so a click handler that reads any of them
        // after its wait gets the other unit's value.
        appstate->curdev = other;
        appstate->curtype = byte(othertype);
        appstate->curaddr = byte(otheraddr);
        appstate->gainbusy = byte(busy);
        appstate->outlinked = byte(otherlinked);
        switched = true;
    });
    QTest::mouseClick(view.btnoutmute, Qt::LeftButton);
    // Proves that the switch happened inside the click. Had the click processed no events, the
    // checks below would say nothing about a change during the wait.
    QVERIFY(switched);
    // Cleared before the frames are collected, so a frame that was only put off while the gain
    // view was busy would still have a chance to turn up and fail the row.
    appstate->gainbusy = 0;
    // The unit made current stays current, frame address included.
    QCOMPARE(appstate->curdev, other);
    QCOMPARE(int(appstate->curtype), othertype);
    QCOMPARE(int(appstate->curaddr), otheraddr);
    QCOMPARE(int(dev->chgain[4].mute), 1);
    QCOMPARE(int(dev->chgain[5].mute), 1);
    QCOMPARE(int(other->chgain[4].mute), 0);
    QCOMPARE(int(other->chgain[5].mute), 0);
    // The buttons show the unit now current.
    QCOMPARE(view.btnoutmute_2->styleSheet(),
        QString("background-image:url(:/buttons/skin/outbackmute.png);"));

    const QList<EmuFrame> frames = settle(0x50, sent);
    // Matches on type and address together, which also tells the units apart in the row where both
    // have address 3.
    QCOMPARE(bench->framesto(quint8(othertype), quint8(otheraddr)).size(), 0);
    if (!sent) {
        QCOMPARE(frames.size(), 0);
    } else {
        QCOMPARE(frames.size(), 1);
        QVERIFY(frames[0].valid);
        QCOMPARE(frames[0].type, unittype);
        QCOMPARE(frames[0].addr, unitaddr);
        // OUT1, muted, level 300. The unit's own bytes, checked next, hold the mute first and then
        // the level, low byte first: 01 2C 01.
        QCOMPARE(hexdata(frames[0].data), QString("10 01 2C 01"));
        // The clicked unit took it; the other one's mute is untouched.
        QCOMPARE(bench->unit(unittype, unitaddr)->working().mid(emuimage::gain(4), 3),
            QByteArray::fromHex("012c01"));
    }
    QCOMPARE(bench->unit(quint8(othertype), quint8(otheraddr))->working(), otherbefore);

    // init() resets curdev but not curtype and curaddr, so they are put back here for the rows and
    // tests that follow.
    appstate->curdev = dev;
    appstate->curtype = unittype;
    appstate->curaddr = unitaddr;
}

// The frame data is 0x10 plus the output, then the whole new routing byte. Adding C (2) to A and D
// (0x09) on OUT3 gives 0x0B, hence 12 0B. The caption has a fixed place for each letter, blank
// where an input is not routed, and reads Off when none is. With D routed, 0xF9 loses D's bit and
// the high four, leaving 0x08.
void tst_OverviewFrames::routing_data()
{
    QTest::addColumn<int>("output"); // 0..7
    QTest::addColumn<int>("input"); // 0..3 for A..D
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("before"); // routing byte
    QTest::addColumn<int>("shown"); // routeshow bits, A = 8 .. D = 1
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("shownafter");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("data");

    QTest::newRow("B onto OUT5") << 4 << 1 << 1 << 0x00 << 0x0 << 0x04 << 0x4 << " B  "
                                 << "14 04";
    QTest::newRow("A off OUT1") << 0 << 0 << 1 << 0x08 << 0x8 << 0x00 << 0x0 << "Off"
                                << "10 00";
    QTest::newRow("C onto OUT3 with A and D") << 2 << 2 << 1 << 0x09 << 0x9 << 0x0B << 0xB << "A CD"
                                              << "12 0B";
    QTest::newRow("D onto OUT8") << 7 << 3 << 1 << 0x00 << 0x0 << 0x01 << 0x1 << "   D"
                                 << "17 01";
    QTest::newRow("B off OUT2, A stays") << 1 << 1 << 1 << 0x0C << 0xC << 0x08 << 0x8 << "A   "
                                         << "11 08";
    // The record's lines decide: a set bit without its line counts as not routed.
    QTest::newRow("bit set, no line") << 0 << 0 << 1 << 0x08 << 0x0 << 0x08 << 0x8 << "A   "
                                      << "10 08";
    // Routing an input out clears bits 4..7 too.
    QTest::newRow("D off clears high bits") << 7 << 3 << 1 << 0xF9 << 0x9 << 0x08 << 0x8 << "A   "
                                            << "17 08";
    QTest::newRow("offline, A onto OUT6") << 5 << 0 << 0 << 0x00 << 0x0 << 0x08 << 0x8 << "A   "
                                          << "";
    QTest::newRow("offline, C off OUT4") << 3 << 2 << 0 << 0x02 << 0x2 << 0x00 << 0x0 << "Off"
                                         << "";
}

void tst_OverviewFrames::routing()
{
    QFETCH(int, output);
    QFETCH(int, input);
    QFETCH(int, online);
    QFETCH(int, before);
    QFETCH(int, shown);
    QFETCH(int, after);
    QFETCH(int, shownafter);
    QFETCH(QString, caption);
    QFETCH(QString, data);

    FormMainView view;
    view.show();
    dev->online = byte(online);
    // Every output linked with every other: routing must not follow links.
    appstate->outlinked = 1;
    for (int o = 0; o < 8; ++o) {
        dev->linkmask[4 + o] = 0xFF;
        dev->routing[o] = o == output ? byte(before) : 0;
        // Input 0 is A and takes bit 3, input 3 is D and takes bit 0: a shown value of 0x9 sets
        // the lines of A and D. The lines are set apart from the routing byte so that a row can
        // make the two disagree.
        for (int i = 0; i < 4; ++i)
            dev->routeshow[i][o] = o == output ? (shown >> (3 - i)) & 1 : 0;
    }
    view.updatemainview(0);

    // OUT1's buttons have no number, the others end in theirs: A onto OUT6 is btnoutA_6, A onto
    // OUT1 is btnoutA.
    const QString name = QString("btnout%1").arg(QChar('A' + input))
        + (output ? QString("_%1").arg(output + 1) : QString());
    QPushButton *button = view.findChild<QPushButton *>(name);
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(int(dev->routing[output]), after);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(int(dev->routeshow[i][output]), (shownafter >> (3 - i)) & 1);
    // The other outputs started with nothing routed, so any routing that followed the links would
    // show in their bytes, lines or captions.
    for (int o = 0; o < 8; ++o) {
        if (o == output)
            continue;
        QCOMPARE(int(dev->routing[o]), 0);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(int(dev->routeshow[i][o]), 0);
        QCOMPARE(
            view.findChild<QLabel *>(QString("labelout%1").arg(o + 1))->text(), QString("Off"));
    }
    QCOMPARE(view.findChild<QLabel *>(QString("labelout%1").arg(output + 1))->text(), caption);
    const bool routed = (shownafter >> (3 - input)) & 1;
    QCOMPARE(button->styleSheet(),
        routed
            ? QString("background-image:url(:/buttons/skin/outback%1.png);").arg(QChar('A' + input))
            : QString("background-image:none;color: rgb(255, 255, 255);"));

    const QList<EmuFrame> frames = settle(0x53, !data.isEmpty());
    if (data.isEmpty()) {
        QCOMPARE(frames.size(), 0);
        return;
    }
    QCOMPARE(frames.size(), 1);
    QVERIFY(frames[0].valid);
    QCOMPARE(frames[0].code, quint8(0x53));
    QCOMPARE(hexdata(frames[0].data), data);
    // Compares the raw bytes with a frame built from the expected type, address, code and data,
    // which covers the framing too.
    QCOMPARE(
        frames[0].raw, emuwire::commandframe(unittype, unitaddr, 0x53, EmuFrame::fromhex(data)));
}

// Mask bit 0 is OUT1 and bit 7 is OUT8, so 0xC0 links OUT7 and OUT8. Linked outputs take the
// clicked one's new value rather than being flipped: with 0x30, OUT5 goes to 1 and OUT6, already
// 1, stays there. The frame names only the clicked output.
void tst_OverviewFrames::polarity_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("linked"); // outlinked
    QTest::addColumn<int>("mask"); // linkmask of the clicked output; -1 keeps its own bit
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<QString>("data");

    // Round brackets give eight zeros; braces would make a list of the two numbers 8 and 0.
    const QList<int> none(8, 0);
    QTest::newRow("OUT1 in") << 0 << 1 << 0 << -1 << none << QList<int> { 1, 0, 0, 0, 0, 0, 0, 0 }
                             << "10 01";
    QTest::newRow("OUT2 with OUT1")
        << 1 << 1 << 1 << 0x03 << none << QList<int> { 1, 1, 0, 0, 0, 0, 0, 0 } << "11 01";
    QTest::newRow("OUT2 mask 3, not linked")
        << 1 << 1 << 0 << 0x03 << none << QList<int> { 0, 1, 0, 0, 0, 0, 0, 0 } << "11 01";
    QTest::newRow("OUT8 out, OUT7 follows")
        << 7 << 1 << 1 << 0xC0 << QList<int> { 0, 0, 0, 0, 0, 0, 1, 1 } << none << "17 00";
    QTest::newRow("OUT5 in, partner was in")
        << 4 << 1 << 1 << 0x30 << QList<int> { 0, 0, 0, 0, 0, 1, 0, 0 }
        << QList<int> { 0, 0, 0, 0, 1, 1, 0, 0 } << "14 01";
    QTest::newRow("offline, OUT4 with all")
        << 3 << 0 << 1 << 0xFF << none << QList<int>(8, 1) << "";
}

void tst_OverviewFrames::polarity()
{
    QFETCH(int, output);
    QFETCH(int, online);
    QFETCH(int, linked);
    QFETCH(int, mask);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    QFETCH(QString, data);

    FormMainView view;
    view.show();
    dev->online = byte(online);
    appstate->outlinked = byte(linked);
    if (mask >= 0)
        dev->linkmask[4 + output] = byte(mask);
    for (int o = 0; o < 8; ++o)
        dev->polarity[o] = byte(before[o]);
    // Called after the record is filled, so that the view is brought up to date with the row's
    // starting values before the click.
    view.updatemainview(0);

    // The index is the output number. The first four names start with btnlimitinon, the last four
    // with btnlimiton.
    QPushButton *const buttons[8]
        = { view.btnlimitinon, view.btnlimitinon_2, view.btnlimitinon_3, view.btnlimitinon_4,
              view.btnlimiton_5, view.btnlimiton_6, view.btnlimiton_7, view.btnlimiton_8 };
    QTest::mouseClick(buttons[output], Qt::LeftButton);
    // Record and button are checked for all eight outputs, so a linked output whose button was not
    // updated fails too.
    for (int o = 0; o < 8; ++o) {
        QCOMPARE(int(dev->polarity[o]), after[o]);
        QCOMPARE(buttons[o]->isChecked(), after[o] == 1);
    }

    const QList<EmuFrame> frames = settle(0x52, !data.isEmpty());
    if (data.isEmpty()) {
        QCOMPARE(frames.size(), 0);
        return;
    }
    QCOMPARE(frames.size(), 1);
    QVERIFY(frames[0].valid);
    QCOMPARE(frames[0].code, quint8(0x52));
    QCOMPARE(hexdata(frames[0].data), data);
}

// Routing and polarity frames keep their distance even when the clicks come at once.
void tst_OverviewFrames::pacing()
{
    // Starts from the default record with nothing routed: A gives routing 0x08, B on top of it
    // gives 0x0C, and the third click sets OUT1's polarity. The frames must arrive in the order of
    // the clicks.
    FormMainView view;
    view.show();
    QTest::mouseClick(view.btnoutA, Qt::LeftButton);
    QTest::mouseClick(view.btnoutB, Qt::LeftButton);
    QTest::mouseClick(view.btnlimitinon, Qt::LeftButton);
    // Waits for three frames without naming one code, since routing uses 0x53 and polarity 0x52.
    QVERIFY(bench->waitforframes(-1, 3, 5000));
    // Leaves time for a fourth frame, which the count below would then catch.
    QTest::qWait(200);
    const QList<EmuFrame> frames = bench->frames();
    QCOMPARE(frames.size(), 3);
    QCOMPARE(hexdata(frames[0].data), QString("10 08"));
    QCOMPARE(hexdata(frames[1].data), QString("10 0C"));
    QCOMPARE(hexdata(frames[2].data), QString("10 01"));
    // Compares neighbours, so the gap must hold between the two routing frames and also from
    // routing to polarity. On failure the message gives the measured gap.
    for (int i = 1; i < 3; ++i)
        QVERIFY2(frames[i].tfirstus - frames[i - 1].tfirstus >= 40000,
            qPrintable(QString::number(frames[i].tfirstus - frames[i - 1].tfirstus)));
}

// Supplies main(), which sets up the application object that the widgets need and runs the slots.
// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(tst_OverviewFrames)
#include "tst_overviewframes.moc"
