#include "timing.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QtTest>

// Emits from another thread, so the signal reaches the test thread queued.
class Pinger : public QThread
{
    Q_OBJECT
signals:
    void ping();

protected:
    void run() override
    {
        // The sleep gives the test thread time to enter waitms, so that the signal normally
        // arrives during the wait.
        msleep(20);
        emit ping();
    }
};

class tst_Timing : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { settimescale(1.0); }
    void lasts_data();
    void lasts();
    void acrossasecondboundary();
    void deliversqueuedsignalsandticks();
    void scaled_data();
    void scaled();
    void pauseprocessesnoevents();
    void pausenoinputrunsnotimer();
    void quittingendswaits();
};

void tst_Timing::lasts_data()
{
    QTest::addColumn<int>("ms");
    QTest::newRow("50") << 50;
    QTest::newRow("500") << 500;
    QTest::newRow("999") << 999;
    QTest::newRow("1200, past the old one-second limit") << 1200;
}

void tst_Timing::lasts()
{
    QFETCH(int, ms);
    QElapsedTimer t;
    t.start();
    waitms(static_cast<unsigned>(ms));
    const qint64 took = t.elapsed();
    QVERIFY2(took >= ms, qPrintable(QString::number(took)));
    QVERIFY2(took < ms + 2000, qPrintable(QString::number(took)));
}

void tst_Timing::acrossasecondboundary()
{
    // Start close to the end of a wall-clock second.
    QElapsedTimer guard;
    guard.start();
    // The guard ends the search after three seconds, so the case cannot hang here.
    while (QTime::currentTime().msec() < 970 && guard.elapsed() < 3000)
        QThread::msleep(1);
    QElapsedTimer t;
    t.start();
    waitms(50);
    const qint64 took = t.elapsed();
    QVERIFY2(took >= 50, qPrintable(QString::number(took)));
    QVERIFY2(took < 2000, qPrintable(QString::number(took)));
}

void tst_Timing::deliversqueuedsignalsandticks()
{
    Pinger pinger;
    int pings = 0;
    connect(
        &pinger, &Pinger::ping, this, [&] { ++pings; }, Qt::QueuedConnection);
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
    timer.start(10);
    pinger.start();
    // 300 ms covers the thread's 20 ms sleep and about thirty 10 ms ticks, of which only three are
    // demanded.
    waitms(300);
    pinger.wait();
    QCOMPARE(pings, 1);
    QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
    // The flag an acknowledgement loop polls is seen right after the wait.
    bool flag = false;
    QTimer::singleShot(0, this, [&] { flag = true; });
    // A zero timer fires only when the event loop runs, so even a 1 ms wait has to process events.
    waitms(1);
    QVERIFY(flag);
}

void tst_Timing::scaled_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("expected");
    QTest::newRow("tenth") << 0.1 << 500 << 50;
    // 50 * 0.01 is 0.5, which must become 1: a short wait may not vanish, while scaledms(0) stays
    // 0.
    QTest::newRow("hundredth rounds up") << 0.01 << 50 << 1;
    QTest::newRow("unscaled") << 1.0 << 350 << 350;
    QTest::newRow("nonsense scale means unscaled") << -3.0 << 350 << 350;
}

void tst_Timing::scaled()
{
    QFETCH(double, scale);
    QFETCH(int, ms);
    QFETCH(int, expected);
    settimescale(scale);
    QCOMPARE(scaledms(ms), expected);
    QCOMPARE(scaledms(0), 0);
    QElapsedTimer t;
    t.start();
    waitms(static_cast<unsigned>(ms));
    QVERIFY(t.elapsed() >= expected);
    QVERIFY(t.elapsed() < expected + 2000);
}

void tst_Timing::pauseprocessesnoevents()
{
    bool fired = false;
    QTimer::singleShot(0, this, [&] { fired = true; });
    QElapsedTimer t;
    t.start();
    pausems(50);
    QVERIFY(t.elapsed() >= 50);
    QVERIFY(!fired);
    // QTRY_VERIFY runs the event loop, so the timer was held back and not lost.
    QTRY_VERIFY(fired);
}

// The pause that sees the window's close: what is posted (a queued signal of the serial
// threads) is handled after the sleep, a timer due meanwhile is not.
void tst_Timing::pausenoinputrunsnotimer()
{
    Pinger pinger;
    int pings = 0;
    connect(
        &pinger, &Pinger::ping, this, [&] { ++pings; }, Qt::QueuedConnection);
    bool fired = false;
    QTimer::singleShot(10, this, [&] { fired = true; });
    pinger.start();
    QElapsedTimer t;
    t.start();
    pausenoinput(100);
    QVERIFY(t.elapsed() >= 100);
    pinger.wait();
    QCOMPARE(pings, 1);
    QVERIFY(!fired);
    QTRY_VERIFY(fired);
}

// Once the program quits no wait waits: what is pending is handled, the wait returns at once.
void tst_Timing::quittingendswaits()
{
    bool flag = false;
    QTimer::singleShot(0, this, [&] { flag = true; });
    setquitting(true);
    QVERIFY(quitting());
    QElapsedTimer t;
    t.start();
    waitms(2000);
    pausenoinput(2000);
    const qint64 took = t.elapsed();
    setquitting(false);
    QVERIFY2(took < 500, qPrintable(QString::number(took)));
    QVERIFY(flag);
    // Set back, the waits wait again.
    t.start();
    waitms(50);
    QVERIFY(t.elapsed() >= 50);
}

QTEST_GUILESS_MAIN(tst_Timing)
#include "tst_timing.moc"
