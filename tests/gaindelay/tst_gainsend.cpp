// What the gain view sends, read back at an emulated unit: the pacing of slider edits over
// the send timer's ticks, links, mute and reloads (the unit changes: tst_unitchange).
#include "formgain.h"
#include "senders.h"
#include "unitmodel.h"
#include "sendfixture.h"

#include <QPushButton>
#include <QSlider>

namespace {
QString sfx(int chindex)
{
    return chindex == 0 ? QString() : QString("_%1").arg(chindex + 1);
}
}

class tst_GainSend : public QObject, SendFixture<FormGain>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pacing_data();
    void pacing();
    void lackedpartner_data();
    void lackedpartner();
    void realtime();

private:
    QSlider *slider(int c) { return view->findChild<QSlider *>("vlSliderGain" + sfx(c)); }
    QString decode(const EmuFrame &f);

    DeviceRecord *dev = nullptr;
};

void tst_GainSend::initTestCase()
{
    settimescale(0.2);
}

void tst_GainSend::init()
{
    dev = freshstate();
    for (int c = 0; c < 12; ++c) {
        dev->chgain[c].level = 400;
        dev->chgain[c].mute = 0;
    }
    QVERIFY(showview(new FormGain, &formgain));
    view->updatenewdata();
    QVERIFY(openunit());
}

void tst_GainSend::cleanup()
{
    closesend();
}

// "4@401" for a gain command of chindex 4 at 401, "m4@401" when it also mutes. The frame
// must be exactly the command the unit expects for that content.
QString tst_GainSend::decode(const EmuFrame &f)
{
    if (f.data.size() != 4 || !f.valid)
        return "bad:" + f.hex();
    const int code = quint8(f.data[0]);
    const int ch = code < 4 ? code : code - 0x10 + 4;
    const int mute = quint8(f.data[1]);
    const int level = quint8(f.data[2]) | quint8(f.data[3]) << 8;
    if (f.raw != gainframe(0x18, 1, ch, mute, level))
        return "bad:" + f.hex();
    return QString("%1%2@%3").arg(mute ? "m" : "").arg(ch).arg(level);
}

// Script: uN presses Up on channel N's focused slider (a user's one-step drag), mN clicks its
// mute, r reloads the view from the record (which holds 300 on every channel by then), t is
// one send-timer tick. After every tick a meter request goes through the same queue as a
// marker, so the frames the unit got can be told apart by tick. sent: the gain commands the
// unit got before each tick's marker, "-" for none, ticks separated by blanks.
void tst_GainSend::pacing_data()
{
    QTest::addColumn<QString>("links"); // "in" links IN-A with IN-C, "out" OUT2, OUT5, OUT7
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("sent");

    QTest::newRow("six changes go as one command on the next tick")
        << ""
        << "u0 u0 u0 u0 u0 u0 t t t t t t"
        << "0@406 - - - - -";
    QTest::newRow("one change goes on the fifth tick") << ""
                                                       << "u0 t t t t t t"
                                                       << "- - - - 0@401 -";
    QTest::newRow("two channels inside one window both arrive") << ""
                                                                << "u0 u4 t t t t t t t"
                                                                << "- - - - 4@401 0@401 -";
    QTest::newRow("three channels, one command a tick") << ""
                                                        << "u11 u3 u7 u7 t t t t"
                                                        << "7@402 11@401 3@401 -";
    QTest::newRow("linked inputs send once, for the highest") << "in"
                                                              << "u0 u0 t t t t t t"
                                                              << "- - - - 2@402 -";
    QTest::newRow("linked outputs send the highest whichever moved") << "out"
                                                                     << "u8 t t t t t t"
                                                                     << "- - - - 10@401 -";
    QTest::newRow("a reload sends nothing") << ""
                                            << "r t t t t t t t t t t"
                                            << "- - - - - - - - - -";
    QTest::newRow("mute goes at once and carries the pending gain") << ""
                                                                    << "u4 m4 t t t t t t"
                                                                    << "m4@401 - - - - -";
    QTest::newRow("mute on a linked channel sends the clicked channel only")
        << "out" << "m8 t t t t t" << "m8@400 - - - -";
    QTest::newRow("mute on another channel does not lose a gain edit") << ""
                                                                       << "u4 m0 t t t t t t"
                                                                       << "m0@400 - - - 4@401 -";
}

void tst_GainSend::pacing()
{
    QFETCH(QString, links);
    QFETCH(QString, script);
    QFETCH(QString, sent);

    if (links == "in") {
        appstate->inlinked = 1;
        dev->linkmask[0] = dev->linkmask[2] = 0x05;
    } else if (links == "out") {
        appstate->outlinked = 1;
        dev->linkmask[5] = dev->linkmask[8] = dev->linkmask[10] = 0x52;
    }
    holdpacer();
    rig->bench.clearframes();

    int ticks = 0;
    for (const QString &tok : script.split(' ', Qt::SkipEmptyParts)) {
        const int n = tok.mid(1).toInt();
        switch (tok.at(0).toLatin1()) {
        case 'u':
            slider(n)->setFocus();
            QTest::keyClick(slider(n), Qt::Key_Up);
            break;
        case 'm':
            QTest::mouseClick(view->findChild<QPushButton *>("btngainm" + sfx(n)), Qt::LeftButton);
            break;
        case 'r':
            for (int c = 0; c < 12; ++c)
                dev->chgain[c].level = 300;
            view->updatenewdata();
            QCOMPARE(slider(5)->value(), 300);
            break;
        case 't':
            view->timetosend();
            sendmeterrequest();
            ++ticks;
            break;
        }
    }
    QVERIFY(rig->bench.waitforframes(0x56, ticks, 10000));
    QStringList got;
    QStringList bucket;
    for (const EmuFrame &f : rig->bench.frames()) {
        if (f.code == 0x56) {
            got << (bucket.isEmpty() ? "-" : bucket.join(' '));
            bucket.clear();
        } else if (f.code == 0x50) {
            bucket << decode(f);
        } else {
            bucket << "other:" + f.hex();
        }
    }
    QCOMPARE(got.join(' '), sent);
}

// A program whose link masks name channels a 2-in/4-out unit lacks: a drag on a linked
// channel goes out for the highest member the unit has, the one moved when it has no other,
// and nothing goes out for, or is copied into, a channel the unit lacks.
void tst_GainSend::lackedpartner_data()
{
    QTest::addColumn<int>("moved"); // chindex
    QTest::addColumn<QList<int>>("group"); // chindex of every member the masks name
    QTest::addColumn<int>("sentfor");

    QTest::newRow("IN-A with IN-C") << 0 << QList<int> { 0, 2 } << 0;
    QTest::newRow("IN-B with IN-C and IN-D") << 1 << QList<int> { 1, 2, 3 } << 1;
    QTest::newRow("OUT2 with OUT5 and OUT7") << 5 << QList<int> { 5, 8, 10 } << 5;
    QTest::newRow("OUT1 with OUT3 and OUT6") << 4 << QList<int> { 4, 6, 9 } << 6;
}

void tst_GainSend::lackedpartner()
{
    QFETCH(int, moved);
    QFETCH(QList<int>, group);
    QFETCH(int, sentfor);

    dev->devtype = 0x14;
    appstate->curtype = 0x14;
    int mask = 0;
    for (int c : group)
        mask |= c < 4 ? 1 << c : 1 << (c - 4);
    for (int c : group)
        dev->linkmask[c] = byte(mask);
    (moved < 4 ? appstate->inlinked : appstate->outlinked) = 1;
    view->updatenewdata();
    holdpacer();
    rig->bench.clearframes();

    slider(moved)->setFocus();
    QTest::keyClick(slider(moved), Qt::Key_Up);
    for (int t = 0; t < 6; ++t)
        view->timetosend();
    QVERIFY(allarrived(rig->bench));

    const QList<EmuFrame> got = commandsreceived(rig->bench);
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0].raw, gainframe(0x14, 1, sentfor, 0, 401));
    for (int c : group)
        QCOMPARE(int(dev->chgain[c].level), unitmodel::channelshown(2, c) ? 401 : 400);
}

// With the send timer running: edits on three channels inside one window reach the unit as
// three commands a tick or more apart, the first within the pacing window.
void tst_GainSend::realtime()
{
    rig->bench.clearframes();
    const qint64 start = EmuBench::nowus();
    view->messgeformpeq(1, 410);
    view->messgeformpeq(6, 420);
    view->messgeformpeq(9, 430);
    QVERIFY(rig->bench.waitforframes(0x50, 3, 5000));
    QTest::qWait(300);
    const QList<EmuFrame> frames = rig->bench.frames(0x50);
    QCOMPARE(frames.size(), 3);
    QCOMPARE(frames[0].raw, gainframe(0x18, 1, 9, 0, 430));
    QCOMPARE(frames[1].raw, gainframe(0x18, 1, 1, 0, 410));
    QCOMPARE(frames[2].raw, gainframe(0x18, 1, 6, 0, 420));
    // The first goes at the next periodic flush: five ticks at most, with slack for load.
    QVERIFY(frames[0].tus - start < 2000000);
    // One command per tick: on average a tick apart (a late tick may shorten one gap).
    const qint64 span = frames[2].tus - frames[0].tus;
    QVERIFY2(span >= 2 * 30000, qPrintable(QString("span %1 us").arg(span)));
}

QTEST_MAIN(tst_GainSend)
#include "tst_gainsend.moc"
