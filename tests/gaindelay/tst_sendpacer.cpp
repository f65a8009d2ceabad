// The pacing mechanism on its own, driven tick by tick: what each tick sends for a given
// sequence of counted changes, immediate sends, reloads and flushes.
#include "ackrequest.h"
#include "appstate.h"
#include "sendpacer.h"
#include "timing.h"

#include <QObject>
#include <QTest>
#include <QTimer>

class tst_SendPacer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pacing_data();
    void pacing();
    void flushall();
    void beforeprogram();
    void partners_data();
    void partners();
    void outputkeys();

private:
    DeviceRecord *dev = nullptr;
    DeviceRecord *other = nullptr; // a second unit, online
};

void tst_SendPacer::init()
{
    appstate = new AppState;
    dev = getdevicerec(0x18, 1);
    other = getdevicerec(0x16, 2);
    dev->online = other->online = 1;
    appstate->curdev = dev;
}

void tst_SendPacer::cleanup()
{
    delete appstate;
    appstate = nullptr;
    cleardevicelist();
}

// A script of tokens: cN counts a change of key N, eN counts one that stored nothing new, t
// is one timer tick, mN makes N current and sends it at once, b1/b0 set and clear the busy
// flag, h1 holds the current unit's edits (the editor's own hold), h0 lifts it, r1/r0 mark a
// reload, f flushes, uN makes unit N (0 or 1) current, dN takes unit N offline. Leading R and E
// make the pacer with the burstrestart and editsonly options. The log gets one character per
// tick (the key sent, or '-') and [N] for every send outside a tick; a send that reaches unit 1
// has a B before its key.
void tst_SendPacer::pacing_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("sent");

    QTest::newRow("six changes, one command on the next tick") << "c0 c0 c0 c0 c0 c0 t t t t t t"
                                                               << "0-----";
    QTest::newRow("one change goes on the fifth tick") << "c0 t t t t t"
                                                       << "----0";
    QTest::newRow("one change with tick at 4 goes on the next") << "t t t t c0 t t"
                                                                << "----0-";
    QTest::newRow("a burst keeps tick: next periodic flush three ticks on")
        << "t t c1 c1 c1 c1 t c1 t t t"
        << "--1--1";
    QTest::newRow("two channels in one window both go, a tick apart") << "c0 c1 t t t t t t t"
                                                                      << "----10-";
    QTest::newRow("three channels drain one per tick") << "c0 c1 c2 t t t t t t t t"
                                                       << "----201-";
    QTest::newRow("a change during the drain waits for its own flush")
        << "c0 c1 c2 t t t t t c2 t t t t t"
        << "----201--2";
    QTest::newRow("an immediate send leaves nothing of its key to send") << "c4 m4 t t t t t"
                                                                         << "[4]-----";
    QTest::newRow("the flush goes to another edited key when the current one went out")
        << "c4 m0 t t t t t"
        << "[0]----4";
    QTest::newRow("write-backs counted while reloading are not sent")
        << "r1 e0 e0 e0 e0 r0 t t t t t"
        << "-----";
    QTest::newRow("a value a reload stored in place of the record's is sent")
        << "r1 e0 e2 c1 e0 r0 t t t t t"
        << "1----";
    QTest::newRow("an edit made before a reload survives it") << "c0 r1 c0 r0 t t t t t"
                                                              << "----0";
    QTest::newRow("while busy nothing goes, and what was due goes after")
        << "b1 c0 c1 t t t t t t b0 t t t"
        << "------10-";
    QTest::newRow("while the editor holds nothing goes, and what was due goes after")
        << "h1 c0 c1 t t t t t t h0 t t t"
        << "------10-";
    QTest::newRow("an immediate send while busy goes once the flag is down") << "b1 m3 t b0 t t"
                                                                             << "-3-";
    QTest::newRow("flush sends every edited key, current first") << "c3 c1 c5 f t t t t t"
                                                                 << "[5][1][3]-----";
    QTest::newRow("flush with nothing edited sends nothing") << "f t"
                                                             << "-";

    QTest::newRow("burstrestart: a burst restarts the five-tick count")
        << "R t t c1 c1 c1 c1 t c1 t t t t t"
        << "--1----1";
    QTest::newRow("burstrestart: the periodic flush is unchanged") << "R c0 t t t t t"
                                                                   << "----0";
    QTest::newRow("without editsonly a write-back is sent like an edit") << "e0 t t t t t"
                                                                         << "----0";
    QTest::newRow("editsonly: write-backs are counted but not sent") << "E e0 e0 e0 e0 t t t t t"
                                                                     << "-----";
    QTest::newRow("editsonly: a write-back keeps an earlier edit due") << "E c0 e0 t t t t t"
                                                                       << "----0";
    QTest::newRow("editsonly: the flush skips a current key that stored nothing")
        << "E c0 e1 t t t t t t"
        << "----0-";
    QTest::newRow("both options: a burst of edits and write-backs") << "R E c2 e3 e3 e3 t t t t t t"
                                                                    << "2-----";

    // An edit goes to the unit it was made on, or nowhere.
    QTest::newRow("a held edit stays with its unit when another becomes current")
        << "c0 h1 t t t t t u1 t t t t t h0 t t"
        << "----------0-";
    QTest::newRow("another unit's edits go out past a held one") << "c0 h1 u1 c3 t t t t t t t"
                                                                 << "----B3--";
    QTest::newRow("the same key held on one unit and edited on another goes to each")
        << "c0 h1 u1 c0 t t t t t h0 t t"
        << "----B00-";
    QTest::newRow("an edit due on a unit that went offline is dropped")
        << "c0 h1 u1 d0 h0 t t t t t u0 t t t t t"
        << "----------";
    QTest::newRow("a flush before a unit change leaves a held edit with its unit")
        << "c0 c1 h1 f u1 h0 t t"
        << "01";
    QTest::newRow("an edit due on a unit whose editor is busy waits for the flag")
        << "c2 u1 b1 t t t t t b0 t"
        << "-----2";
    QTest::newRow("an immediate send goes to the current unit, a held edit stays")
        << "c4 h1 u1 m4 h0 t t t t t"
        << "[B4]4----";
}

void tst_SendPacer::pacing()
{
    QFETCH(QString, script);
    QFETCH(QString, sent);

    QStringList tokens = script.split(' ', Qt::SkipEmptyParts);
    int options = 0;
    for (; !tokens.isEmpty() && (tokens.first() == "R" || tokens.first() == "E");
         tokens.removeFirst())
        options |= tokens.first() == "R" ? SendPacer::burstrestart : SendPacer::editsonly;
    QObject owner;
    SendPacer pacer(&owner, 50, 12, &AppState::gainbusy, options);
    pacer.sendtimer->stop();
    QString log;
    bool inflush = false;
    DeviceRecord *held = nullptr;
    pacer.setholding([&] { return held && appstate->curdev == held; });
    DeviceRecord *const units[] = { dev, other };
    pacer.setsender([&](int key) {
        const QString k = (appstate->curdev == other ? "B" : "") + QString::number(key, 16);
        log += inflush ? "[" + k + "]" : k;
    });
    settimescale(0.1);
    for (const QString &tok : tokens) {
        const int n = tok.mid(1).toInt();
        switch (tok.at(0).toLatin1()) {
        case 'c':
            pacer.count(n);
            break;
        case 'e':
            pacer.count(n, false);
            break;
        case 'm':
            inflush = true;
            pacer.setcurrent(n);
            pacer.sendnow(n);
            inflush = false;
            break;
        case 'b':
            appstate->gainbusy = byte(n);
            break;
        case 'h':
            held = n ? appstate->curdev : nullptr;
            break;
        case 'u':
            appstate->curdev = units[n];
            break;
        case 'd':
            units[n]->online = 0;
            break;
        case 'r':
            pacer.reloading = n != 0;
            break;
        case 'f':
            inflush = true;
            pacer.flush();
            inflush = false;
            break;
        case 't': {
            const int before = log.size();
            pacer.ontick();
            if (log.size() == before)
                log += '-';
            break;
        }
        }
    }
    settimescale(1.0);
    QCOMPARE(log, sent);
}

void tst_SendPacer::flushall()
{
    QObject owner;
    SendPacer gain(&owner, 50, 12, &AppState::gainbusy);
    SendPacer delay(&owner, 50, 12, &AppState::delaybusy);
    QStringList log;
    gain.setsender([&](int k) { log << QString("g%1").arg(k); });
    delay.setsender([&](int k) { log << QString("d%1").arg(k); });
    gain.count(2);
    delay.count(7);
    delay.count(1);
    SendPacer::flushall();
    QCOMPARE(log, QStringList({ "g2", "d1", "d7" }));
    QCOMPARE(gain.pending, 0);
    QCOMPARE(delay.unsentcount(), 0);
    // Edits held by a reload's busy flag go too, and the flag stays up.
    log.clear();
    appstate->gainbusy = 1;
    gain.count(4);
    gain.ontick();
    for (int i = 0; i < 5; ++i)
        gain.ontick();
    QVERIFY(log.isEmpty());
    QVERIFY(gain.isunsent(4));
    SendPacer::flushall();
    QCOMPARE(log, QStringList({ "g4" }));
    QCOMPARE(appstate->gainbusy, byte(1));
    appstate->gainbusy = 0;
    // A pacer that is gone is not reached any more.
    {
        SendPacer gone(&owner, 50, 12);
        gone.setsender([&](int k) { log << QString("x%1").arg(k); });
        gone.count(0);
        gone.flush();
    }
    log.clear();
    SendPacer::flushall();
    QVERIFY(log.isEmpty());
}

// What is due goes out before an operation reads or writes a whole program, not among its
// requests; an operation of other requests leaves the pacing alone.
void tst_SendPacer::beforeprogram()
{
    QObject owner;
    SendPacer gain(&owner, 50, 12, &AppState::gainbusy);
    QStringList log;
    gain.setsender([&](int k) { log << QString("g%1").arg(k); });
    gain.count(3);
    {
        AckOperation names;
        QVERIFY(log.isEmpty());
    }
    QVERIFY(gain.isunsent(3));
    {
        AckOperation read(AckOperation::program);
        QCOMPARE(log, QStringList({ "g3" }));
        QCOMPARE(gain.unsentcount(), 0);
        // What is counted meanwhile comes from the views' reload of the program (a value a
        // slider clamped): nothing goes among the operation's requests, not even at once.
        gain.count(4);
        gain.sendnow(5);
        for (int i = 0; i < 6; ++i)
            gain.ontick();
        SendPacer::flushall();
        QCOMPARE(log, QStringList({ "g3" }));
        QCOMPARE(gain.unsentcount(), 2);
    }
    // It goes to its unit as the operation ends.
    QCOMPARE(log, QStringList({ "g3", "g4", "g5" }));
    QCOMPARE(gain.unsentcount(), 0);
    log.clear();
    {
        // Its unit gone offline meanwhile, it goes nowhere.
        AckOperation read(AckOperation::program);
        gain.count(6);
        appstate->curdev->online = 0;
    }
    QVERIFY(log.isEmpty());
    QCOMPARE(gain.unsentcount(), 0);
    appstate->curdev->online = 1;
    {
        // A refused operation is no operation: it sends nothing.
        AckOperation names;
        gain.count(4);
        AckOperation second(AckOperation::program);
        QVERIFY(!second);
        QVERIFY(log.isEmpty());
        QVERIFY(gain.isunsent(4));
    }
}

void tst_SendPacer::partners_data()
{
    QTest::addColumn<int>("inlinked");
    QTest::addColumn<int>("outlinked");
    QTest::addColumn<int>("chindex");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("unlinked input") << 1 << 1 << 0 << 0x01 << QList<int>();
    QTest::newRow("IN-A with IN-C") << 1 << 0 << 0 << 0x05 << QList<int>({ 2 });
    QTest::newRow("input masks ignored without the group flag")
        << 0 << 1 << 0 << 0x05 << QList<int>();
    QTest::newRow("OUT5 with OUT2 and OUT7") << 0 << 1 << 8 << 0x52 << QList<int>({ 5, 10 });
    QTest::newRow("OUT8 with all outputs")
        << 0 << 1 << 11 << 0xff << QList<int>({ 4, 5, 6, 7, 8, 9, 10 });
    QTest::newRow("a mask without its own bit names only its partners")
        << 1 << 0 << 1 << 0x08 << QList<int>({ 3 });
    QTest::newRow("an empty mask links to nobody") << 1 << 1 << 6 << 0x00 << QList<int>();
}

void tst_SendPacer::partners()
{
    QFETCH(int, inlinked);
    QFETCH(int, outlinked);
    QFETCH(int, chindex);
    QFETCH(int, mask);
    QFETCH(QList<int>, expected);
    appstate->inlinked = byte(inlinked);
    appstate->outlinked = byte(outlinked);
    dev->linkmask[chindex] = byte(mask);
    QCOMPARE(SendPacer::partners(chindex), expected);
}

// Keys 0..7 standing for OUT1..OUT8, OUT2 linked with OUT5: a change started at either is
// counted once, by OUT5, under OUT5's link number; the follower's own key stays clean.
void tst_SendPacer::outputkeys()
{
    appstate->outlinked = 1;
    dev->linkmask[5] = dev->linkmask[8] = 0x12;
    QObject owner;
    SendPacer pacer(&owner, 30, 8, nullptr, SendPacer::editsonly);
    pacer.setfirstchindex(4);
    pacer.sendtimer->stop();
    QList<int> moved, counted;
    std::function<void(int, bool)> handler = [&](int key, bool focus) {
        if (pacer.change(key, focus, [&](int p) {
                moved << p;
                handler(p, false);
            }))
            counted << key;
    };

    QVERIFY(pacer.starts(1, true));
    QVERIFY(!pacer.starts(1, false));
    QVERIFY(!pacer.starts(2, true)); // OUT3 stands alone
    handler(1, true);
    QCOMPARE(moved, QList<int>({ 4 }));
    QCOMPARE(counted, QList<int>({ 4 }));
    QCOMPARE(pacer.lastlinked, 9);
    QCOMPARE(pacer.curch, 4);
    QCOMPARE(pacer.pending, 1);
    QVERIFY(pacer.isunsent(4));
    QVERIFY(!pacer.isunsent(1));

    moved.clear();
    counted.clear();
    pacer.move(4, [&] { handler(4, false); });
    QCOMPARE(pacer.changing, 0);
    QCOMPARE(moved, QList<int>({ 1 }));
    QCOMPARE(counted, QList<int>({ 4 }));
    QCOMPARE(pacer.pending, 2);
}

QTEST_MAIN(tst_SendPacer)
#include "tst_sendpacer.moc"
