#include "timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <cmath>

namespace {
double scalefactor = 1.0;
bool quitrequested = false;

// Drops the user's input while it lives. The window system's close comes in the same queue as
// the input, so a phase that takes no input but must see the close lets the queue through and
// drops the input on its way.
class InputDrop : public QObject
{
public:
    InputDrop() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputDrop() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
            return true;
        default:
            return false;
        }
    }
};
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
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (quitrequested)
            break;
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

void pausenoinput(unsigned n)
{
    if (quitrequested)
        return;
    pausems(n);
    if (!QCoreApplication::instance())
        return;
    // Qt counts the close among the user's input: leaving the input queued would keep the close
    // queued too.
    InputDrop drop;
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
}

void setquitting(bool quitting)
{
    quitrequested = quitting;
}

bool quitting()
{
    return quitrequested;
}
