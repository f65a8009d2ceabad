// Editing bands on the panel as a user would, on every input path: what the record and its
// linked channels hold afterwards, which band the panel takes as touched last, and what
// reaches an emulated unit. Then typed values, type changes and the channel reload.
#include "bandframes.h"
#include "bandrig.h"
#include "filtertables.h"
#include "formphase.h"

#include <QSignalSpy>
#include <QtTest>

// Drives the equaliser panel through real key and mouse events and follows each edit from the
// control to the record, the linked channel and the band commands an emulated unit receives.
// init() starts a new BandUnit for each test and data row and cleanup() stops it, so dev, unit and
// rig are valid only in between. The usual path is to write bands into dev, load a channel with
// rig->pick(), act through run(), then compare the record. sent() comes last, since it runs the
// send ticks that empty the panel's queue. Bands are written as type/freq/gain/q, with the type in
// hex, and a sent one has "channel.band:" before it.
class tst_PeqBandEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void edits_data();
    void edits();
    void typed_data();
    void typed();
    void leftbytab();
    void typechange_data();
    void typechange();
    void refreshquiet();
    void refreshclamps_data();
    void refreshclamps();
    void linkedrefresh_data();
    void linkedrefresh();
    void allpasstopeq();
    void firstedit();
    void dragoutside();

private:
    void run(const QString &script);
    QStringList sent(int ticks = 12);

    // setup holds the unit and the rig. The three pointers below only borrow from it, so they must
    // not be used after cleanup() has stopped it.
    BandUnit setup;
    UnitBench *unit = nullptr;
    BandRig *rig = nullptr;
    DeviceRecord *dev = nullptr;
};

void tst_PeqBandEdits::initTestCase()
{
    // Set once, before init() starts the first unit, so the same scale holds for the whole run.
    settimescale(0.2);
}

void tst_PeqBandEdits::init()
{
    QVERIFY(setup.start());
    // Fetched again on every start, because the pointers of the previous row belong to a unit and
    // a rig that have been stopped.
    dev = setup.dev;
    unit = setup.unit.get();
    rig = setup.rig.get();
}

void tst_PeqBandEdits::cleanup()
{
    setup.stop();
}

// The ticks of the send timer, then every band command the unit got.
QStringList tst_PeqBandEdits::sent(int ticks)
{
    // Calling the timer's handler directly makes the number of ticks exact and saves waiting for
    // the 50 ms timer. The list holds what has arrived since the last clearframes(), so a test
    // that wants only its own commands clears the frames first.
    for (int i = 0; i < ticks; ++i)
        rig->panel->timetosend();
    return bandsreceived(unit->bench);
}

// Actions on the panel as a user makes them, separated by ";":
//   slider K B N   N steps of the arrow keys on band B's focused K slider (freq, gain, q)
//   up K B, down K B   a click on the band's arrow button
//   key K B up|down    the Up or Down key in the band's K field
//   type K B text      typed into the field and ended with Return
//   set0 B, bypass B, select B   a click on that button
//   curve B X Y        band B's point dragged on the curve to (X, Y)
//   pick B T           type T chosen in band B's combo
void tst_PeqBandEdits::run(const QString &script)
{
    // Each action is split again at spaces with empty parts dropped, so the blank after a ";" does
    // no harm. Every action must hold at least its first word, as a[0] is read unchecked.
    for (const QString &action : script.split(';', Qt::SkipEmptyParts)) {
        const QStringList a = action.split(' ', Qt::SkipEmptyParts);
        const QString &what = a[0];
        if (what == "slider") {
            QSlider *s = rig->slider(a[1], a[2].toInt());
            s->setFocus();
            // The sign of N picks the key and its size the number of presses: "slider gain 1 -4"
            // presses Left four times and takes 300 to 296.
            const int n = a[3].toInt();
            for (int i = 0; i < qAbs(n); ++i)
                QTest::keyClick(s, n > 0 ? Qt::Key_Right : Qt::Key_Left);
        } else if (what == "up" || what == "down") {
            // The button name is put together from the action: "up gain 0" clicks btnupeqgain in
            // band 0.
            QTest::mouseClick(
                rig->button("btn" + what + "eq" + a[1], a[2].toInt()), Qt::LeftButton);
        } else if (what == "key") {
            QLineEdit *e = rig->edit(a[1], a[2].toInt());
            e->setFocus();
            QTest::keyClick(e, a[3] == "up" ? Qt::Key_Up : Qt::Key_Down);
        } else if (what == "type") {
            QLineEdit *e = rig->edit(a[1], a[2].toInt());
            // Whatever follows the band is the text, and it may be empty: "type q 1 " has no
            // fourth part, so mid(3) gives an empty string. Return is what makes the panel apply
            // it, as leftbytab() shows from the other side.
            typeinto(e, a.mid(3).join(' '));
            QTest::keyClick(e, Qt::Key_Return);
        } else if (what == "set0" || what == "bypass") {
            QTest::mouseClick(rig->button("btneq" + what, a[1].toInt()), Qt::LeftButton);
        } else if (what == "select") {
            QTest::mouseClick(rig->button("btn1eqbtn", a[1].toInt()), Qt::LeftButton);
        } else if (what == "curve") {
            const int b = a[1].toInt();
            CCurveWidget *c = rig->curve();
            // The press has to land on the band's point as it is drawn now, so a channel must be
            // loaded before the script runs.
            const QPoint from(c->bandpoints[b].x, c->bandpoints[b].y);
            const QPoint to(a[2].toInt(), a[3].toInt());
            QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseMove(c, to);
            QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, to);
        } else if (what == "pick") {
            // A failing QVERIFY or QFAIL returns from run() only. The test is marked as failed,
            // but its caller carries on with the next line.
            QVERIFY(rig->picktype(a[1].toInt(), a[2].toInt()));
        } else {
            QFAIL(qPrintable("unknown action " + action));
        }
    }
}

void tst_PeqBandEdits::edits_data()
{
    QTest::addColumn<QString>("links"); // "in": IN-A with IN-B
    QTest::addColumn<QString>("before"); // "B=type/freq/gain/q" and "apB=value", ";" apart
    QTest::addColumn<int>("ch");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("fields"); // of that band afterwards
    QTest::addColumn<QString>("copy"); // "ch:fields" of the linked channel's band, or ""
    QTest::addColumn<int>("curband"); // -1: as the reload left it
    QTest::addColumn<QStringList>("sent");

    // Bands start peaking at 0 dB, qindex 14, band b at frequency index 100 + 20 b.
    const int x200 = freqtabx(200);
    // The drag gives the panel a pixel and not an index, so the row expects the index this x maps
    // back to, which need not be 200.
    const int dragged = findfreqindexbyx(x200);
    QTest::newRow("slider, three steps") << ""
                                         << "" << 0 << "slider freq 2 3" << 2 << "00/143/300/14"
                                         << "" << 2 << QStringList { "0.2:00/143/300/14" };
    QTest::newRow("slider on an output, four steps down")
        << ""
        << "" << 6 << "slider gain 1 -4" << 1 << "00/120/296/14"
        << "" << 1 << QStringList { "6.1:00/120/296/14" };
    QTest::newRow("up button twice") << ""
                                     << "" << 0 << "up gain 0; up gain 0" << 0 << "00/100/302/14"
                                     << "" << 0 << QStringList { "0.0:00/100/302/14" };
    QTest::newRow("down button") << ""
                                 << "" << 0 << "down q 6" << 6 << "00/220/300/13"
                                 << "" << 6 << QStringList { "0.6:00/220/300/13" };
    QTest::newRow("Up key in a frequency field")
        << ""
        << "" << 0 << "key freq 1 up; key freq 1 up" << 1 << "00/122/300/14"
        << "" << 1 << QStringList { "0.1:00/122/300/14" };
    QTest::newRow("Down key in a Q field") << ""
                                           << "" << 0 << "key q 3 down" << 3 << "00/160/300/13"
                                           << "" << 3 << QStringList { "0.3:00/160/300/13" };
    // A shelf's Q slider is disabled, but its Q field still takes the arrow keys, and the step
    // from 1 to 2 is stored and sent.
    QTest::newRow("Up key in a shelving band's Q field")
        << ""
        << "3=01/118/300/1" << 0 << "key q 3 up" << 3 << "01/118/300/2"
        << "" << 3 << QStringList { "0.3:01/118/300/2" };
    QTest::newRow("typed gain") << ""
                                << "" << 0 << "type gain 2 2.55" << 2 << "00/140/325/14"
                                << "" << 2 << QStringList { "0.2:00/140/325/14" };
    // 1010 Hz lies halfway between the entries for 1000 and 1020 Hz and goes to the lower one,
    // index 238.
    QTest::newRow("typed frequency") << ""
                                     << "" << 3 << "type freq 4 1010" << 4 << "00/238/300/14"
                                     << "" << 4 << QStringList { "3.4:00/238/300/14" };
    QTest::newRow("Set0") << ""
                          << "5=00/200/350/14" << 0 << "set0 5" << 5 << "00/200/300/14"
                          << "" << 5 << QStringList { "0.5:00/200/300/14" };
    // Each pixel of height is worth two gain steps, counted down from 450 at the top, so y = 25
    // gives 450 - 50 = 400, or +10.0 dB.
    QTest::newRow("curve drag") << ""
                                << "" << 0 << QString("curve 2 %1 25").arg(x200) << 2
                                << QString("00/%1/400/14").arg(dragged) << "" << 2
                                << QStringList { QString("0.2:00/%1/400/14").arg(dragged) };
    // A new type brings its own defaults: band 4 leaves 180/300/14 for the high shelf's 358/300/3.
    QTest::newRow("type change") << ""
                                 << "" << 0 << "pick 4 3" << 4 << "03/358/300/3"
                                 << "" << 4 << QStringList { "0.4:03/358/300/3" };
    // The record keeps the default gain 300, while the command carries 4660, the channel's
    // all-pass value for that band, in the gain's place.
    QTest::newRow("all pass on an output carries its all-pass value")
        << ""
        << "ap0=4660" << 6 << "pick 0 5" << 0 << "05/238/300/0"
        << "" << 0 << QStringList { "6.0:05/238/4660/0" };
    // Bypass is the 0x80 bit of the type, so the type itself and the other three values stay as
    // they were.
    QTest::newRow("bypass") << ""
                            << "" << 0 << "bypass 2" << 2 << "80/140/300/14"
                            << "" << 2 << QStringList { "0.2:80/140/300/14" };
    // Marking a band is not an edit: curband stays where the reload left it and nothing goes to
    // the unit.
    QTest::newRow("select changes nothing") << ""
                                            << "" << 0 << "select 3" << 3 << "00/160/300/14"
                                            << "" << -1 << QStringList {};
    // Both records change, but the only command expected is the one for the channel being edited.
    QTest::newRow("linked: the copy is stored, not sent")
        << "in"
        << "" << 0 << "up gain 0" << 0 << "00/100/301/14"
        << "1:00/100/301/14" << 0 << QStringList { "0.0:00/100/301/14" };
    QTest::newRow("linked: a type change copies type and defaults")
        << "in"
        << "" << 0 << "pick 1 2" << 1 << "02/118/300/2"
        << "1:02/118/300/2" << 1 << QStringList { "0.1:02/118/300/2" };
    QTest::newRow("linked: a bypass from the other side")
        << "in"
        << "" << 1 << "bypass 3" << 3 << "80/160/300/14"
        << "0:80/160/300/14" << 3 << QStringList { "1.3:80/160/300/14" };
    QTest::newRow("linked: a curve drag")
        << "in"
        << "" << 0 << QString("curve 2 %1 25").arg(x200) << 2
        << QString("00/%1/400/14").arg(dragged) << QString("1:00/%1/400/14").arg(dragged) << 2
        << QStringList { QString("0.2:00/%1/400/14").arg(dragged) };
}

void tst_PeqBandEdits::edits()
{
    QFETCH(QString, links);
    QFETCH(QString, before);
    QFETCH(int, ch);
    QFETCH(QString, script);
    QFETCH(int, band);
    QFETCH(QString, fields);
    QFETCH(QString, copy);
    QFETCH(int, curband);
    QFETCH(QStringList, sent);

    if (links == "in") {
        appstate->inlinked = 1;
        // Bits 0 and 1 stand for channels 0 and 1, and both channels carry the same mask.
        dev->linkmask[0] = dev->linkmask[1] = 0x03;
    }
    for (const QString &b : before.split(';', Qt::SkipEmptyParts)) {
        const QStringList kv = b.split('=');
        // An "ap" entry sets the channel's all-pass value for a band, so "ap0=4660" goes to
        // allpassvalue[ch][0]. Other entries replace a whole band.
        if (kv[0].startsWith("ap")) {
            dev->allpassvalue[ch][kv[0].mid(2).toInt()] = kv[1].toInt();
            continue;
        }
        const QStringList f = kv[1].split('/');
        dev->peq[ch][kv[0].toInt()]
            = { byte(f[0].toInt(nullptr, 16)), f[1].toInt(), f[2].toInt(), byte(f[3].toInt()) };
    }
    rig->pick(ch);
    // Anything the reload itself caused to be sent is dropped, so the final comparison sees only
    // what the script did. curband is noted after the reload for the same reason.
    unit->bench.clearframes();
    const int before_curband = rig->panel->curband;

    run(script);
    QCOMPARE(bandtext(dev->peq[ch][band]), fields);
    QCOMPARE(rig->panel->curband, curband < 0 ? before_curband : curband);
    if (copy.isEmpty()) {
        // Nobody else's band moved.
        for (int other = 0; other < 12; ++other)
            if (other != ch)
                QCOMPARE(
                    bandtext(dev->peq[other][band]), QString("00/%1/300/14").arg(100 + 20 * band));
    } else {
        // "1:00/100/301/14" names channel 1 before the colon and the fields its band must hold
        // after it.
        const int other = copy.section(':', 0, 0).toInt();
        QCOMPARE(bandtext(dev->peq[other][band]), copy.section(':', 1));
    }
    // The fetched column "sent" hides the method of that name, hence this->.
    QCOMPARE(this->sent(), sent);
    // Checked after the ticks: once the command is out, no band may still be marked as unsent.
    QCOMPARE(rig->panel->pacing().unsentcount(), 0);
}

void tst_PeqBandEdits::typed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type"); // of band 1, which starts at 120, 300, 14
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // the slider's, and the record's
    QTest::addColumn<QString>("shown");

    QTest::newRow("1010 Hz goes to 1000, not 1020") << "freq" << 0 << "1010" << 238 << "1000.0";
    // The lowest frequency depends on the type: 5 Hz ends at index 35 (19.7 Hz) on a peaking band
    // but at 65 (35.1 Hz) on the high shelf. The top of 398 is the slider's own.
    QTest::newRow("5 Hz: lowest of a peaking band") << "freq" << 0 << "5" << 35 << "19.7";
    QTest::newRow("0 Hz") << "freq" << 0 << "0" << 35 << "19.7";
    QTest::newRow("30000 Hz") << "freq" << 0 << "30000" << 398 << "21900.0";
    QTest::newRow("5 Hz on a high shelf") << "freq" << 3 << "5" << 65 << "35.1";
    // Text that is no number, or that a float cannot hold, ends at the lowest frequency, just as 0
    // does. 1e400 therefore does not go to the top as 30000 does.
    QTest::newRow("frequency not a number") << "freq" << 0 << "abc" << 35 << "19.7";
    QTest::newRow("frequency out of single range") << "freq" << 0 << "1e400" << 35 << "19.7";
    QTest::newRow("bandwidth 0.02") << "q" << 0 << "0.02" << 1 << "0.020";
    // The entries shown as 0.020, 0.025 and 0.033 are at 1, 2 and 3. Typing 0.025 or 0.033 ends
    // one entry lower, at 1 and 2, and 0.04 ends at 3.
    QTest::newRow("bandwidth 0.025") << "q" << 0 << "0.025" << 1 << "0.020";
    QTest::newRow("bandwidth 0.033") << "q" << 0 << "0.033" << 2 << "0.025";
    QTest::newRow("bandwidth 0.04") << "q" << 0 << "0.04" << 3 << "0.033";
    QTest::newRow("bandwidth 1") << "q" << 0 << "1" << 17 << "1.000";
    QTest::newRow("bandwidth 10") << "q" << 0 << "10" << 40 << "4.750";
    QTest::newRow("bandwidth empty") << "q" << 0 << "" << 0 << "0.017";
    // The value is stored although the field goes on showing dashes, because a shelf displays no
    // bandwidth.
    QTest::newRow("bandwidth on a shelf") << "q" << 1 << "1" << 17 << "-------";
    // Gain is 300 plus the tenths of a dB, and what lies below a tenth is dropped: -3.14 gives 300
    // - 31 = 269, and 2.55 gives 300 + 25 = 325.
    QTest::newRow("gain -3.14") << "gain" << 0 << "-3.14" << 269 << "-3.1";
    QTest::newRow("gain 2.55") << "gain" << 0 << "2.55" << 325 << "2.5";
    QTest::newRow("gain -40") << "gain" << 0 << "-40" << 0 << "-30.0";
    QTest::newRow("gain 20") << "gain" << 0 << "20" << 450 << "15.0";
    // A huge but finite gain is limited to the top, while an infinite one, like text that is no
    // number, counts as 0 dB.
    QTest::newRow("gain huge") << "gain" << 0 << "1e300" << 450 << "15.0";
    QTest::newRow("gain not a number") << "gain" << 0 << "-x" << 300 << "0.0";
    QTest::newRow("gain infinite") << "gain" << 0 << "-inf" << 300 << "0.0";
}

void tst_PeqBandEdits::typed()
{
    QFETCH(QString, kind);
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(QString, shown);

    // The shelves start with the q that typechange() expects as their default, which equals the
    // type number: 1 for type 1, 3 for type 3.
    const int q = type == 0 ? 14 : type;
    dev->peq[0][1] = { byte(type), type >= 3 ? 200 : 120, 300, byte(q) };
    rig->pick(0);
    run(QString("type %1 1 %2").arg(kind, text));
    QCOMPARE(rig->slider(kind, 1)->value(), value);
    const PeqBand &p = dev->peq[0][1];
    // Slider and record are compared with the same number, so a value that reached only one of
    // them is caught.
    QCOMPARE(kind == "freq" ? p.freq : (kind == "gain" ? p.gain : int(p.q)), value);
    QCOMPARE(rig->edit(kind, 1)->text(), shown);
}

// Text left in a field by moving the focus away is not applied and stays as typed.
void tst_PeqBandEdits::leftbytab()
{
    rig->pick(0);
    QLineEdit *e = rig->edit("gain", 2);
    typeinto(e, "6");
    QTest::keyClick(e, Qt::Key_Tab);
    // Makes sure the Tab really moved the focus. Otherwise the checks below would pass without the
    // field having been left.
    QVERIFY(!e->hasFocus());
    QCOMPARE(dev->peq[0][2].gain, 300);
    QCOMPARE(rig->slider("gain", 2)->value(), 300);
    QCOMPARE(e->text(), QString("6"));
    QCOMPARE(sent(), QStringList());
}

void tst_PeqBandEdits::typechange_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("fields");
    // gain slider, gain buttons, gain field, Q slider, Q buttons, Q field: 1 enabled
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("gaintext");
    QTest::addColumn<QString>("qtext");
    QTest::addColumn<int>("pending");

    // A new type is counted as well as the sliders its defaults move.
    QTest::newRow("PEQ defaults to L_shelf 6dB") << "00/238/300/14" << 1 << "01/118/300/1"
                                                 << "111001"
                                                 << "0.0"
                                                 << "-------" << 3;
    // Frequency, gain and q all move, so the count is 3 + 1 for the type = 4. It counts changes
    // and not commands, since typechange() expects a single command in the end.
    QTest::newRow("PEQ to All Pass") << "00/200/350/20" << 5 << "05/238/300/0"
                                     << "000000"
                                     << "-------"
                                     << "-------" << 4;
    QTest::newRow("H_shelf 12dB to H_shelf 6dB") << "04/358/280/4" << 3 << "03/358/300/3"
                                                 << "111001"
                                                 << "0.0"
                                                 << "-------" << 3;
    // Frequency and gain already stand at the new defaults, so only q (1 to 2) and the type are
    // counted.
    QTest::newRow("L_shelf 6dB to 12dB, only the type and q move")
        << "01/118/300/1" << 2 << "02/118/300/2"
        << "111001"
        << "0.0"
        << "-------" << 2;
    // The bypass bit survives the change: 0x80 becomes 0x83, with only the low four bits replaced.
    QTest::newRow("a bypassed band stays bypassed") << "80/238/300/14" << 3 << "83/358/300/3"
                                                    << "111001"
                                                    << "0.0"
                                                    << "-------" << 3;
    // The phase window was opened by loading the all-pass band and is expected to stay open after
    // the change back.
    QTest::newRow("All Pass back to PEQ") << "05/238/300/0" << 0 << "00/238/300/14"
                                          << "111111"
                                          << "0.0"
                                          << "0.500" << 2;
}

void tst_PeqBandEdits::typechange()
{
    QFETCH(QString, from);
    QFETCH(int, to);
    QFETCH(QString, fields);
    QFETCH(QString, enabled);
    QFETCH(QString, gaintext);
    QFETCH(QString, qtext);
    QFETCH(int, pending);

    const QStringList f = from.split('/');
    const int b = 3;
    dev->peq[5][b]
        = { byte(f[0].toInt(nullptr, 16)), f[1].toInt(), f[2].toInt(), byte(f[3].toInt()) };
    // -1 means that no band is named. It is set before the load because loading an all-pass band
    // must leave it alone; only the user's switch to All Pass may set it.
    dev->limiter[5].phaseband = -1;
    rig->pick(5);
    // The low four bits are the type, so the bypass bit has to be masked off before the comparison
    // with 5.
    const bool wasallpass = (f[0].toInt(nullptr, 16) & 0x0F) == 5;
    QCOMPARE(rig->panel->phasewindow->isVisible(), wasallpass);
    // Cleared after the load, so that the count covers the type change alone.
    rig->panel->pacing().pending = 0;

    run(QString("pick %1 %2").arg(b).arg(to));
    QCOMPARE(bandtext(dev->peq[5][b]), fields);
    QString got;
    // The order is that of the "enabled" column, one digit a widget. The casts are needed because
    // a braced list in a range-for must hold a single type.
    for (QWidget *w : { static_cast<QWidget *>(rig->slider("gain", b)),
             static_cast<QWidget *>(rig->button("btnupeqgain", b)),
             static_cast<QWidget *>(rig->edit("gain", b)),
             static_cast<QWidget *>(rig->slider("q", b)),
             static_cast<QWidget *>(rig->button("btndowneqq", b)),
             static_cast<QWidget *>(rig->edit("q", b)) })
        got += w->isEnabled() ? '1' : '0';
    QCOMPARE(got, enabled);
    // Only one arrow of each pair went into the string. The other one has to agree with the same
    // digit.
    QCOMPARE(rig->button("btndowneqgain", b)->isEnabled(), enabled[1] == '1');
    QCOMPARE(rig->button("btnupeqq", b)->isEnabled(), enabled[4] == '1');
    QCOMPARE(rig->edit("gain", b)->text(), gaintext);
    QCOMPARE(rig->edit("q", b)->text(), qtext);
    QCOMPARE(rig->panel->pacing().pending, pending);
    // Has to be asked before sent(), whose ticks send the band and clear its mark.
    QVERIFY(rig->panel->pacing().isunsent(Formeqbtns::bandkey(5, b)));
    QVERIFY(rig->button("btn1eqbtn", b)->isChecked());
    // Only a switch to All Pass shows the phase window and names the band for its curve.
    QCOMPARE(rig->panel->phasewindow->isVisible(), to == 5 || wasallpass);
    QCOMPARE(dev->limiter[5].phaseband, to == 5 ? b : -1);
    // An all-pass band goes out with its all-pass value (0 here) in place of the gain.
    QString wire = fields;
    if (to == 5)
        wire.replace("/300/", "/0/");
    // Several changes were counted for the band, yet a single command with its final values goes
    // out.
    QCOMPARE(sent(), QStringList { "5.3:" + wire });
    rig->panel->phasewindow->hide();
}

// A reload of another channel, whatever types it brings, redraws no band on its own, stores
// nothing new and sends nothing; the controls follow the types.
void tst_PeqBandEdits::refreshquiet()
{
    dev->peq[2][0] = { 5, 238, 300, 0 };
    dev->peq[2][1] = { 1, 118, 310, 1 };
    dev->peq[2][2] = { 0x84, 358, 280, 4 };
    dev->peq[2][5] = { 5, 300, 300, 0 };
    rig->pick(0);
    rig->panel->curband = 0;
    // The spies are made after the first load, so they count only the three loads below: one
    // redraw of all bands for each and none for a single band.
    QSignalSpy redraw(rig->panel, &Formeqbtns::peqredraw);
    QSignalSpy all(rig->panel, &Formeqbtns::peqredrawallbtns);
    QString fields[12];
    for (int ch : { 0, 2 })
        for (int b = 0; b < 7; ++b)
            fields[ch] += bandtext(dev->peq[ch][b]) + " ";

    rig->pick(2);
    rig->pick(0);
    rig->pick(2);
    QCOMPARE(redraw.count(), 0);
    QCOMPARE(all.count(), 3);
    for (int ch : { 0, 2 }) {
        QString now;
        for (int b = 0; b < 7; ++b)
            now += bandtext(dev->peq[ch][b]) + " ";
        QCOMPARE(now, fields[ch]);
    }
    QCOMPARE(sent(), QStringList());
    QCOMPARE(rig->combo(1)->currentText(), QString("L_shelf 6dB"));
    // On a shelf the Q slider is off but the field stays enabled, although it shows dashes.
    QVERIFY(!rig->slider("q", 1)->isEnabled());
    QVERIFY(rig->edit("q", 1)->isEnabled());
    QCOMPARE(rig->edit("q", 1)->text(), QString("-------"));
    QVERIFY(!rig->slider("gain", 0)->isEnabled());
    QCOMPARE(rig->edit("gain", 0)->text(), QString("-------"));
    QVERIFY(rig->button("btneqbypass", 2)->isChecked());
    QVERIFY(!rig->button("btneqbypass", 3)->isChecked());
    // Stored 310 is ten tenths above 300, hence 1.0 dB; frequency index 358 reads 10100.0 Hz.
    QCOMPARE(rig->edit("gain", 1)->text(), QString("1.0"));
    QCOMPARE(rig->edit("freq", 2)->text(), QString("10100.0"));
    QVERIFY(rig->panel->phasewindow->isVisible());
    rig->panel->phasewindow->hide();
}

void tst_PeqBandEdits::refreshclamps_data()
{
    QTest::addColumn<QString>("first"); // band 0 of IN-B, loaded before
    QTest::addColumn<QString>("stored"); // band 0 of IN-C
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("all pass at 390 keeps it") << "00/100/300/14"
                                              << "05/390/300/0"
                                              << "05/390/300/0" << QStringList {};
    // An all-pass band tops out at index 394, below the 398 of a peaking band. The command has 0
    // in the gain's place, which is the all-pass value here.
    QTest::newRow("all pass at 398 is stored back at 394")
        << "00/100/300/14"
        << "05/398/300/0"
        << "05/394/300/0" << QStringList { "2.0:05/394/0/0" };
    // QSlider emits valueChanged() only when its value changes. With the slider already at 394,
    // the limited 398 moves nothing, so storing it back cannot depend on that signal.
    QTest::newRow("the same where the slider already stands at 394")
        << "05/394/300/0"
        << "05/398/300/0"
        << "05/394/300/0" << QStringList { "2.0:05/394/0/0" };
    QTest::newRow("a gain above the range")
        << "00/100/300/14"
        << "00/100/470/14"
        << "00/100/450/14" << QStringList { "2.0:00/100/450/14" };
    QTest::newRow("a gain above the range where the slider stands at the top")
        << "00/100/450/14"
        << "00/100/470/14"
        << "00/100/450/14" << QStringList { "2.0:00/100/450/14" };
    QTest::newRow("a q above the range") << "00/100/300/14"
                                         << "00/100/300/55"
                                         << "00/100/300/40" << QStringList { "2.0:00/100/300/40" };
}

// Values a slider cannot show are stored back as it shows them, and reach the unit once the
// reload is over.
void tst_PeqBandEdits::refreshclamps()
{
    QFETCH(QString, first);
    QFETCH(QString, stored);
    QFETCH(QString, loaded);
    QFETCH(QStringList, sent);

    auto set = [](PeqBand &p, const QString &text) {
        const QStringList f = text.split('/');
        p = { byte(f[0].toInt(nullptr, 16)), f[1].toInt(), f[2].toInt(), byte(f[3].toInt()) };
    };
    set(dev->peq[1][0], first);
    set(dev->peq[2][0], stored);
    // Loading IN-B first puts the sliders where the row wants them, and the frames are cleared so
    // that only the load of IN-C is judged.
    rig->pick(1);
    unit->bench.clearframes();
    rig->pick(2);
    QCOMPARE(bandtext(dev->peq[2][0]), loaded);
    QCOMPARE(this->sent(), sent);
    rig->panel->phasewindow->hide();
}

void tst_PeqBandEdits::linkedrefresh_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("bands"); // band=type/freq/gain/q of the second channel

    QTest::newRow("inputs, other values") << 0 << 1 << "0=00/200/280/20;4=00/250/330/30";
    QTest::newRow("inputs, all pass and shelf") << 0 << 1 << "0=05/238/300/0;2=83/358/310/3";
    QTest::newRow("outputs, bypassed band") << 6 << 7 << "1=80/150/320/14;6=04/300/300/4";
}

// Showing one linked channel after the other copies nothing between them: the record packs
// to the same image before and after.
void tst_PeqBandEdits::linkedrefresh()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, bands);

    (first < 4 ? appstate->inlinked : appstate->outlinked) = 1;
    // Mask bits count within a group: outputs start at channel 4, so channels 6 and 7 are bits 2
    // and 3, which makes 0x0C. Inputs 0 and 1 make 0x03.
    dev->linkmask[first] = dev->linkmask[second] = byte(first < 4 ? 0x03 : 0x0C);
    // Gives the first channel a band 0 unlike the second's in each row, so a copy in either
    // direction would alter the image.
    dev->peq[first][0] = { 0, 150, 320, 14 };
    for (const QString &b : bands.split(';')) {
        const QStringList f = b.section('=', 1).split('/');
        dev->peq[second][b.section('=', 0, 0).toInt()]
            = { byte(f[0].toInt(nullptr, 16)), f[1].toInt(), f[2].toInt(), byte(f[3].toInt()) };
    }
    dev->packimage();
    const QByteArray before = dev->packedimage.tobytes();
    // This order crosses the link both ways, each time with the other channel's values still in
    // the controls.
    for (int ch : { second, first, second })
        rig->pick(ch);
    dev->packimage();
    QVERIFY(dev->packedimage.tobytes() == before);
    QCOMPARE(bandtext(dev->peq[first][0]), QString("00/150/320/14"));
    QCOMPARE(sent(), QStringList());
    rig->panel->phasewindow->hide();
}

// Loading a peaking band where an all-pass band was: controls back, no defaults, the phase
// window left as it is.
void tst_PeqBandEdits::allpasstopeq()
{
    dev->peq[0][4] = { 5, 238, 300, 0 };
    // The values differ from the peaking defaults 238/300/14, so defaults applied by mistake
    // during the load would show.
    dev->peq[1][4] = { 0, 250, 320, 18 };
    rig->pick(0);
    QVERIFY(rig->panel->phasewindow->isVisible());
    rig->pick(1);
    QCOMPARE(bandtext(dev->peq[1][4]), QString("00/250/320/18"));
    QVERIFY(rig->slider("gain", 4)->isEnabled());
    QVERIFY(rig->slider("q", 4)->isEnabled());
    QVERIFY(rig->edit("gain", 4)->isEnabled());
    QCOMPARE(rig->edit("gain", 4)->text(), QString("2.0"));
    // The q index runs against the table: q 18 reads bwtab[40 - 18], that is entry 22, and q 0
    // reads the last one used, entry 40.
    QCOMPARE(rig->edit("q", 4)->text(), QString::number(float(bwtab[40 - 18]), 'f', 3));
    QVERIFY(rig->panel->phasewindow->isVisible());
    QCOMPARE(sent(), QStringList());
    rig->panel->phasewindow->hide();
}

// After a reload the first move of any slider by the user marks its band and asks for its
// point to be redrawn.
void tst_PeqBandEdits::firstedit()
{
    // Two loads in a row leave the panel in its state after a reload, where the first user move
    // must already count as an edit.
    rig->pick(0);
    rig->pick(1);
    QSignalSpy redraw(rig->panel, &Formeqbtns::peqredraw);
    for (const QString kind : { "freq", "gain", "q" }) {
        redraw.clear();
        run("slider " + kind + " 5 1");
        QCOMPARE(redraw.count(), 1);
        QCOMPARE(redraw.at(0).at(0).toInt(), 5);
        for (int b = 0; b < 7; ++b)
            QCOMPARE(rig->button("btn1eqbtn", b)->isChecked(), b == 5);
        // Moving to another band takes the mark off band 5, so the next kind has to win it back
        // with its own first move.
        run("up " + kind + " 2");
        QCOMPARE(redraw.count(), 2);
        QCOMPARE(redraw.at(1).at(0).toInt(), 2);
    }
    // The curve follows: the point of the band moved last is the active one.
    QVERIFY(rig->curve()->bandpoints[2].active);
}

// A drag reported for a band the panel does not have changes nothing.
void tst_PeqBandEdits::dragoutside()
{
    rig->pick(0);
    // 7 and -1 lie just outside the valid bands 0 to 6. The call for band 0 that follows shows
    // that the same method does act on a band that exists.
    rig->panel->btnschangegainvalue(7, 200, 0);
    rig->panel->btnschangegainvalue(-1, 200, 0);
    rig->panel->btnschangegainvalue(0, 150, 0);
    QCOMPARE(bandtext(dev->peq[0][0]), QString("00/150/450/14"));
    // The arguments are band, frequency index and height on the curve. Height 0 gave gain 450, and
    // 225 gives 450 - 2 x 225 = 0, so the two calls cover both ends of the gain range.
    rig->panel->btnschangegainvalue(0, 150, 225);
    QCOMPARE(dev->peq[0][0].gain, 0);
    for (int b = 1; b < 7; ++b)
        QCOMPARE(bandtext(dev->peq[0][b]), QString("00/%1/300/14").arg(100 + 20 * b));
}

QTEST_MAIN(tst_PeqBandEdits)
#include "tst_peqbandedits.moc"
