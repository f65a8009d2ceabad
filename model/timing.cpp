/*
 * Scales millisecond waits by one shared factor, then spends them either in nested event loops or
 * in a plain sleep. Each wait computes its length once on entry, so settimescale affects only
 * waits that start later.
 */
#include "timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <cmath>

namespace {
double scalefactor = 1.0;
}

int scaledms(int ms)
{
    if (ms <= 0)
        return 0;
    // Rounding up keeps a short positive wait from vanishing: 5 ms at scale 0.01 gives 0.05 and
    // becomes 1.
    const double v = std::ceil(ms * scalefactor);
    return v < 1.0 ? 1 : (v > 2.0e9 ? 2000000000 : static_cast<int>(v));
}

void settimescale(double scale)
{
    scalefactor = scale > 0.0 ? scale : 1.0;
}

double timescale()
{
    return scalefactor;
}

void waitms(unsigned n)
{
    const qint64 target = scaledms(static_cast<int>(qMin<unsigned>(n, 2000000000u)));
    QElapsedTimer clock;
    clock.start();
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(target));
        return;
    }
    // A nested loop woken by a precise timer handles events as they come without
    // spinning the processor for the whole wait.
    do {
        // Runs once even when the target is 0, so waitms(0) still handles pending events.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const qint64 left = target - clock.elapsed();
        if (left <= 0)
            break;
        QEventLoop loop;
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
        wake.start(static_cast<int>(left));
        loop.exec();
    } while (clock.elapsed() < target);
}

void pausems(unsigned n)
{
    QThread::msleep(
        static_cast<unsigned long>(scaledms(static_cast<int>(qMin<unsigned>(n, 2000000000u)))));
}
