// What the band panel sends, read back at an emulated unit: the band command's bytes, the
// pacing of band edits over the send timer's ticks (every edited band of every channel goes
// out, the one touched last first), busy windows, links, and the send before the unit
// changes.
#include "bandframes.h"
#include "bandrig.h"
#include "formchtool.h"
#include "formphase.h"

#include <QtTest>

class tst_PeqBandSend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void payload_data();
    void payload();
    void pacing_data();
    void pacing();
    void realtime();
    void unitchange_data();
    void unitchange();

private:
    BandUnit setup;
    UnitBench *unit = nullptr;
    BandRig *rig = nullptr;
    DeviceRecord *dev = nullptr;
};

void tst_PeqBandSend::initTestCase()
{
    settimescale(0.2);
}

void tst_PeqBandSend::init()
{
    QVERIFY(setup.start());
    dev = setup.dev;
    unit = setup.unit.get();
    rig = setup.rig.get();
    rig->pick(0);
    rig->panel->pacing().tick = 0;
    rig->panel->pacing().pending = 0;
    unit->bench.clearframes();
}

void tst_PeqBandSend::cleanup()
{
    setup.stop();
}

void tst_PeqBandSend::payload_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("allpass");
    QTest::addColumn<QString>("bytes"); // code, count and data of the frame

    QTest::newRow("IN-A band 1 with the PEQ defaults")
        << 0 << 0 << 0 << 0 << "20 08 00 00 00 EE 00 2C 01 1A";
    QTest::newRow("OUT8 band 7, low shelf") << 11 << 6 << 1 << 0 << "20 08 17 06 01 EE 00 2C 01 27";
    QTest::newRow("an all-pass band carries its all-pass value")
        << 5 << 2 << 5 << 0x1234 << "20 08 11 02 05 EE 00 34 12 28";
}

// The band command's bytes as the unit gets them: count, channel code, band, type, frequency
// and gain low byte first, 40 - q; an all-pass band sends its all-pass value as its gain.
void tst_PeqBandSend::payload()
{
    QFETCH(int, ch);
    QFETCH(int, band);
    QFETCH(int, type);
    QFETCH(int, allpass);
    QFETCH(QString, bytes);

    dev->peq[ch][band] = { byte(type), 239, 300, byte(type == 0 ? 14 : (type == 5 ? 0 : type)) };
    dev->allpassvalue[ch][band] = allpass;
    rig->pick(ch);
    unit->bench.clearframes();
    QTest::mouseClick(rig->button("btndowneqfreq", band), Qt::LeftButton);
    for (int i = 0; i < 5; ++i)
        rig->panel->timetosend();
    QVERIFY(unit->bench.waitforframe(0x20, 5000));
    const EmuFrame f = unit->bench.frames(0x20).first();
    QVERIFY(f.valid);
    QCOMPARE(f.hex().mid(15, bytes.size()), bytes);
    QCOMPARE(f.raw,
        peqframe(0x18, 1, ch, band, type, 238, type == 5 ? allpass : 300,
            type == 0 ? 14 : (type == 5 ? 0 : type)));
    rig->panel->phasewindow->hide();
}

// Script: uB presses Up on the focused gain slider of band B on the channel shown (one
// change; B may be "1.3" for band 3 after picking IN-B), cN picks channel N as the view does,
// b1 and b0 raise and lower the busy flag, t is one tick of the send timer. sent: the band
// commands the unit got before each tick's end, "-" for none, as "ch.band@gain".
void tst_PeqBandSend::pacing_data()
{
    QTest::addColumn<bool>("linked"); // IN-A with IN-B
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("sent");

    QTest::newRow("one change goes on the fifth tick") << false << "u2 t t t t t t"
                                                       << "- - - - 0.2@301 -";
    QTest::newRow("two bands in one window both go, the later first")
        << false << "u2 u4 t t t t t t t"
        << "- - - - 0.4@301 0.2@301 -";
    QTest::newRow("a band edited again is sent once, with its last value")
        << false << "u2 u4 u2 t t t t t t t"
        << "- - - - 0.2@302 0.4@301 -";
    QTest::newRow("four changes go on the next tick and the count starts afresh")
        << false << "u1 u1 u1 u1 t u1 t t t t t t"
        << "0.1@304 - - - - 0.1@305 -";
    QTest::newRow("an edit followed by a channel pick still goes, to its own channel")
        << false << "u2 c1 t t t t t t"
        << "- - - - 0.2@301 -";
    QTest::newRow("edits on two channels") << false << "u2 c1 u5 t t t t t t t"
                                           << "- - - - 1.5@301 0.2@301 -";
    QTest::newRow("an edit in a busy window is held and sent after")
        << false << "b1 u2 t t t t t t b0 t t"
        << "- - - - - - 0.2@301 -";
    QTest::newRow("a burst in a busy window is held too") << false << "b1 u3 u3 u3 u3 t t b0 t t"
                                                          << "- - 0.3@304 -";
    QTest::newRow("linked copies are stored, not sent") << true << "u0 t t t t t t"
                                                        << "- - - - 0.0@301 -";
    QTest::newRow("reloads send nothing") << false << "c1 c0 c2 t t t t t t t t t t"
                                          << "- - - - - - - - - -";
}

void tst_PeqBandSend::pacing()
{
    QFETCH(bool, linked);
    QFETCH(QString, script);
    QFETCH(QString, sent);

    if (linked) {
        appstate->inlinked = 1;
        dev->linkmask[0] = dev->linkmask[1] = 0x03;
    }
    QStringList got;
    int seen = 0;
    for (const QString &tok : script.split(' ', Qt::SkipEmptyParts)) {
        const int n = tok.mid(1).toInt();
        switch (tok.at(0).toLatin1()) {
        case 'u': {
            QSlider *s = rig->slider("gain", n);
            s->setFocus();
            QTest::keyClick(s, Qt::Key_Up);
            break;
        }
        case 'c':
            rig->pick(n);
            break;
        case 'b':
            appstate->peqbusy = byte(n);
            break;
        case 't': {
            rig->panel->timetosend();
            const QStringList all = bandsreceived(unit->bench);
            QStringList now;
            for (const QString &f : all.mid(seen))
                now << f.section(':', 0, 0) + "@" + f.section('/', 2, 2);
            seen = all.size();
            got << (now.isEmpty() ? "-" : now.join(' '));
            break;
        }
        }
    }
    QCOMPARE(got.join(' '), sent);
    if (linked)
        QCOMPARE(dev->peq[1][0].gain, 301);
}

// With the send timer running: edits of three bands on two channels, with a reload between
// them, all reach the unit, one tick or more apart.
void tst_PeqBandSend::realtime()
{
    settimescale(1.0);
    rig->panel->pacing().sendtimer->start();
    const qint64 start = EmuBench::nowus();
    rig->panel->btnschangegainvalue(1, 150, 65);
    rig->panel->btnschangegainvalue(3, 200, 85);
    rig->pick(6);
    rig->panel->btnschangegainvalue(0, 250, 75);
    QVERIFY(unit->bench.waitforframes(0x20, 3, 5000));
    QTest::qWait(300);
    settimescale(0.2);
    const QList<EmuFrame> frames = unit->bench.frames(0x20);
    QStringList got;
    for (const EmuFrame &f : frames)
        got << decodeband(f);
    // The order depends on where the ticks fall in the reload's busy window.
    got.sort();
    QCOMPARE(got, QStringList({ "0.1:00/150/320/14", "0.3:00/200/280/14", "6.0:00/250/300/14" }));
    // The reload takes 300 ms of busy waits; the first frame follows within a pacing window
    // after it, with slack for load.
    QVERIFY(frames[0].tus - start < 3000000);
    const qint64 span = frames[2].tus - frames[0].tus;
    QVERIFY2(span >= 2 * 30000, qPrintable(QString("span %1 us").arg(span)));
}

void tst_PeqBandSend::unitchange_data()
{
    QTest::addColumn<bool>("busy");
    QTest::newRow("between reloads") << false;
    QTest::newRow("while a reload holds the sends") << true;
}

// Band edits still pending when the user picks another unit on the device bar go to the
// unit they were made on, and nothing of them reaches the new one.
void tst_PeqBandSend::unitchange()
{
    QFETCH(bool, busy);
    EmuUnit &other = unit->bench.addunit(0x16, 7);
    DeviceRecord *second = getdevicerec(0x16, 7);
    second->online = 1;
    plainbands(second);
    FormChTool bar;
    appstate->slotused[0] = appstate->slotused[1] = 1;
    setslotlabel(0, "4IN8OUT:01");
    setslotlabel(1, "2IN6OUT:07");
    bar.refreshguibtns(34);
    bar.show();

    rig->panel->btnschangegainvalue(2, 150, 65);
    rig->pick(5);
    rig->panel->btnschangegainvalue(6, 250, 85);
    unit->bench.clearframes();
    appstate->peqbusy = busy;
    QTest::mouseClick(bar.findChild<QPushButton *>("btnleft520"), Qt::LeftButton);
    QCOMPARE(appstate->peqbusy, byte(busy));
    appstate->peqbusy = 0;
    QCOMPARE(appstate->curtype, byte(0x16));
    QCOMPARE(appstate->curaddr, byte(7));
    // What the main window then does: the new unit's record becomes current and reloads.
    appstate->curdev = second;
    rig->pick(5);
    rig->panel->pacing().sendtimer->start();
    QVERIFY(unit->bench.waitforframes(0x20, 2, 5000));
    QTest::qWait(500);
    const QList<EmuFrame> frames = unit->bench.frames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(decodeband(frames[0]), QString("5.6:00/250/280/14"));
    QCOMPARE(decodeband(frames[1]), QString("0.2:00/150/320/14"));
    QCOMPARE(other.answers(0x20), 0);
    QCOMPARE(bandtext(second->peq[5][6]), QString("00/220/300/14"));
}

QTEST_MAIN(tst_PeqBandSend)
#include "tst_peqbandsend.moc"
