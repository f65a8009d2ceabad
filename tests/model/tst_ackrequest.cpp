// The acknowledged request on its own: tries, budget, the end when the unit goes away, and the
// refusal of a second request or operation while one waits. The acknowledgement is raised by
// a timer, as a reply slot raises it in the program; frames at a unit are tested with the
// set-device view.
#include "ackrequest.h"
#include "appstate.h"
#include "ccomctrl.h"
#include "devicerecord.h"
#include "timing.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

class tst_AckRequest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answeredontry_data();
    void answeredontry();
    void flagclearedonce();
    void unitgoes_data();
    void unitgoes();
    void offlinesendsnothing();
    void operationkeepsitsunit_data();
    void operationkeepsitsunit();
    void wholeprogramleavesotherunit();
    void operationwaitends();
    void secondrequestrefused();
    void operationsoneatatime();
    void realtimeresend();

private:
    // A request whose sends are counted; send number `answerat` is acknowledged a moment later
    // (0: never), well within the reply timer.
    AckRequest::Result request(int answerat, const AckRequest::Timing &t, QList<int> *tries);

    QTimer replytimer;
    bool timedout = false;
    int sends = 0;
    // Run right after each send, with its number.
    std::function<void(int)> onsend;
    DeviceRecord *dev = nullptr;
    DeviceRecord other; // a second unit, online

    // Rows naming how the request's unit or port goes away, for takeaway.
    static void awayrows();
    void takeaway(const QString &how);
};

void tst_AckRequest::init()
{
    appstate = new AppState;
    dev = new DeviceRecord;
    dev->online = 1;
    appstate->curdev = dev;
    other.online = 1;
    // As after a connect: a request needs an open port.
    comctrl.portopen = true;
    comctrl.opens = 1;
    sends = 0;
    onsend = nullptr;
    timedout = false;
    replytimer.disconnect();
    connect(&replytimer, &QTimer::timeout, this, [this] {
        replytimer.stop();
        timedout = true;
    });
    // Reply timers of 100 to 150 ms: an answer within 25 ms is in time even under load.
    settimescale(0.05);
}

void tst_AckRequest::cleanup()
{
    comctrl.portopen = false;
    settimescale(1.0);
    delete dev;
    delete appstate;
    appstate = nullptr;
}

AckRequest::Result tst_AckRequest::request(
    int answerat, const AckRequest::Timing &t, QList<int> *tries)
{
    AckRequest req(&replytimer, &timedout);
    return req.run(
        dev->copyflag,
        [this, answerat] {
            if (++sends == answerat)
                QTimer::singleShot(scaledms(500), this, [this] { dev->copyflag = 1; });
            if (onsend)
                onsend(sends);
        },
        t, [tries](int k) { *tries << k; });
}

void tst_AckRequest::answeredontry_data()
{
    QTest::addColumn<int>("answerat");
    QTest::addColumn<int>("budget");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("sent");

    QTest::newRow("first send") << 1 << 11 << int(AckRequest::acked) << 1;
    QTest::newRow("third send") << 3 << 11 << int(AckRequest::acked) << 3;
    QTest::newRow("last of the budget") << 11 << 11 << int(AckRequest::acked) << 11;
    QTest::newRow("never") << 0 << 11 << int(AckRequest::unanswered) << 11;
    QTest::newRow("one send only") << 2 << 1 << int(AckRequest::unanswered) << 1;
}

void tst_AckRequest::answeredontry()
{
    QFETCH(int, answerat);
    QFETCH(int, budget);
    QFETCH(int, result);
    QFETCH(int, sent);

    QList<int> tries;
    QCOMPARE(int(request(answerat, { 100, 3000, budget }, &tries)), result);
    QCOMPARE(sends, sent);
    QList<int> expected;
    for (int k = 1; k <= sent; ++k)
        expected << k;
    QCOMPARE(tries, expected);
    QVERIFY(!replytimer.isActive());
    QVERIFY(!AckRequest::waiting());
}

// A flag left up by an earlier answer is no acknowledgement of this request.
void tst_AckRequest::flagclearedonce()
{
    dev->copyflag = 1;
    QList<int> tries;
    QCOMPARE(request(2, { 100, 3000 }, &tries), AckRequest::acked);
    QCOMPARE(sends, 2);
}

void tst_AckRequest::awayrows()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("unit offline") << "offline";
    QTest::newRow("another unit made current") << "other";
    QTest::newRow("port closed") << "closed";
    QTest::newRow("port closed and opened again") << "reopened";
}

void tst_AckRequest::takeaway(const QString &how)
{
    if (how == "offline")
        dev->online = 0;
    else if (how == "other")
        appstate->curdev = &other;
    else if (how == "closed")
        comctrl.portopen = false;
    else if (how == "reopened")
        ++comctrl.opens;
}

void tst_AckRequest::unitgoes_data()
{
    awayrows();
}

// A silent unit that goes away ends the request at once, not after the budget.
void tst_AckRequest::unitgoes()
{
    QFETCH(QString, how);
    onsend = [&](int n) {
        if (n == 2)
            takeaway(how);
    };
    QList<int> tries;
    QCOMPARE(request(0, { 100, 3000 }, &tries), AckRequest::lost);
    QCOMPARE(sends, 2);
    QCOMPARE(tries.size(), 2);
}

void tst_AckRequest::offlinesendsnothing()
{
    dev->online = 0;
    QList<int> tries;
    QCOMPARE(request(1, { 100, 3000 }, &tries), AckRequest::lost);
    QCOMPARE(sends, 0);
    QVERIFY(tries.isEmpty());
}

// Every request of an operation belongs to the unit and port of the user's click: a change
// between two requests ends the next one before it sends anything.
void tst_AckRequest::operationkeepsitsunit_data()
{
    awayrows();
    QTest::newRow("nothing changed") << "";
}

void tst_AckRequest::operationkeepsitsunit()
{
    QFETCH(QString, how);
    AckOperation operation;
    QVERIFY(!AckOperation::gone());
    takeaway(how);
    QList<int> tries;
    const AckRequest::Result r = request(1, { 100, 3000 }, &tries);
    if (how.isEmpty()) {
        QCOMPARE(r, AckRequest::acked);
        QVERIFY(!AckOperation::gone());
        return;
    }
    QCOMPARE(r, AckRequest::lost);
    QCOMPARE(sends, 0);
    QVERIFY(AckOperation::gone());
    // Going back to the unit does not give the operation its port back.
    appstate->curdev = dev;
    dev->online = 1;
    comctrl.portopen = true;
    QCOMPARE(AckOperation::gone(), how == "reopened");
}

// A whole-program read or write whose unit is gone before it begins touches nothing: not the
// flags of the unit chosen since, which its first step would clear.
void tst_AckRequest::wholeprogramleavesotherunit()
{
    AckOperation operation(AckOperation::program);
    QVERIFY(AckOperation::programrunning());
    appstate->curdev = &other;
    other.rxblockflags[3] = 1;
    other.txblockflags[3] = 1;
    AckRequest req(&replytimer, &timedout);
    QVERIFY(!req.readworkingprogram({ 100, 3000 }));
    QVERIFY(!req.writeprogram(1, { 100, 3000 }));
    QCOMPARE(req.readblocks(1, 0, 25, { 100, 3000 }), AckRequest::lost);
    QCOMPARE(AckRequest::sweepworkingprogram(120, 11), AckRequest::lost);
    QCOMPARE(int(other.rxblockflags[3]), 1);
    QCOMPARE(int(other.txblockflags[3]), 1);
}

// An operation's pause between its requests lasts its time, and ends soon once the unit is gone.
void tst_AckRequest::operationwaitends()
{
    settimescale(1.0);
    AckOperation operation;
    QElapsedTimer t;
    t.start();
    QVERIFY(AckOperation::wait(100));
    QVERIFY(t.elapsed() >= 95);
    QTimer::singleShot(50, this, [this] { appstate->curdev = &other; });
    t.restart();
    QVERIFY(!AckOperation::wait(5000));
    QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
}

// A click that starts a second request while the first waits is refused, sends nothing and
// leaves the first one running to its end.
void tst_AckRequest::secondrequestrefused()
{
    int inner = -1;
    int innersends = 0;
    onsend = [&](int n) {
        if (n != 1)
            return;
        QTimer::singleShot(0, this, [&] {
            QVERIFY(AckRequest::waiting());
            AckRequest second(&replytimer, &timedout);
            inner = second.run(dev->nameflag, [&] { ++innersends; }, { 100, 2000 });
        });
    };
    QList<int> tries;
    QCOMPARE(request(2, { 100, 3000 }, &tries), AckRequest::acked);
    QCOMPARE(inner, int(AckRequest::refused));
    QCOMPARE(innersends, 0);
    QCOMPARE(sends, 2);
}

void tst_AckRequest::operationsoneatatime()
{
    {
        AckOperation first;
        QVERIFY(bool(first));
        QVERIFY(AckOperation::running());
        AckOperation second;
        QVERIFY(!second);
    }
    QVERIFY(!AckOperation::running());
    AckOperation again;
    QVERIFY(bool(again));
}

// Real time: an unanswered send is repeated once its reply timer has run out, not sooner.
void tst_AckRequest::realtimeresend()
{
    settimescale(1.0);
    QElapsedTimer clock;
    qint64 secondsend = -1;
    AckRequest req(&replytimer, &timedout);
    clock.start();
    const AckRequest::Result r = req.run(dev->nameflag,
        [&] {
            if (++sends == 2) {
                secondsend = clock.elapsed();
                dev->nameflag = 1;
            }
        },
        { 150, 2000 });
    QCOMPARE(r, AckRequest::acked);
    QCOMPARE(sends, 2);
    QVERIFY2(secondsend >= 2150, qPrintable(QString::number(secondsend)));
    QVERIFY2(secondsend < 2150 + 3000, qPrintable(QString::number(secondsend)));
}

QTEST_MAIN(tst_AckRequest)
#include "tst_ackrequest.moc"
