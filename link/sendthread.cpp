/*
 * Queues byte frames and writes them to the port on a thread that lives only while there is work.
 * A hand-over appends under the mutex and starts run when active is false. Run takes one chunk per
 * pass and writes it with the mutex released, so callers can queue more meanwhile.
 */
#include "sendthread.h"

#include "ttyport.h"

#include <QElapsedTimer>
#include <QMutexLocker>

SendThread::SendThread(TtyPort *port)
    : port(port)
{
}

SendThread::~SendThread()
{
    {
        QMutexLocker lock(&mutex);
        // Run looks at this before each chunk, so the write under way finishes but frames still
        // queued are not sent; drain has to come first if they matter.
        stop = true;
    }
    wait();
}

void SendThread::adddata(const QByteArray &bytes)
{
    handover(bytes, false);
}

void SendThread::setdata(const QByteArray &bytes)
{
    handover(bytes, true);
}

int SendThread::pendingbytes() const
{
    QMutexLocker lock(&mutex);
    int n = 0;
    for (const Frame &f : frames)
        n += f.bytes.size();
    return n;
}

void SendThread::drain(int ms)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        {
            QMutexLocker lock(&mutex);
            // An empty queue is not enough: run takes a chunk out before writing it, and active
            // falls only on a later pass.
            if (!active || clock.elapsed() >= ms)
                return;
        }
        QThread::msleep(1);
    }
}

void SendThread::handover(const QByteArray &bytes, bool whole)
{
    if (bytes.isEmpty())
        return;
    bool kick = false;
    {
        QMutexLocker lock(&mutex);
        wholemode = whole;
        frames.enqueue(Frame { bytes, whole });
        if (!active) {
            active = true;
            kick = true;
        }
    }
    if (kick) {
        // A run that has just decided to leave may still be finishing; start() would
        // then do nothing and strand these bytes.
        wait();
        start(QThread::InheritPriority);
    }
}

void SendThread::run()
{
    for (;;) {
        QByteArray chunk;
        {
            QMutexLocker lock(&mutex);
            if (stop || frames.isEmpty()) {
                // Cleared under the lock that saw the queue, so a hand-over is either found by
                // this run or sees active false and starts another.
                stop = false;
                active = false;
                return;
            }
            Frame &f = frames.head();
            if (f.whole) {
                chunk = f.bytes;
                frames.dequeue();
            } else {
                chunk = f.bytes.left(1);
                f.bytes.remove(0, 1);
                if (f.bytes.isEmpty())
                    frames.dequeue();
            }
        }
        if (port->write(chunk) < 0 && port->isgone()) {
            {
                QMutexLocker lock(&mutex);
                frames.clear();
            }
            if (port->claimloss())
                emit portlost();
        }
    }
}
