#include "receivethread.h"

#include "ttyport.h"

#include <sys/eventfd.h>
#include <unistd.h>

ReceiveThread::ReceiveThread(TtyPort *port)
    : port(port)
    , wakefd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

ReceiveThread::~ReceiveThread()
{
    if (isRunning()) {
        stop = true;
        if (wakefd >= 0) {
            const quint64 one = 1;
            if (::write(wakefd, &one, sizeof one) != sizeof one)
                stop = true; // the wait ends at its time-out instead
        }
        wait();
    }
    if (wakefd >= 0)
        ::close(wakefd);
}

void ReceiveThread::run()
{
    while (!stop) {
        // A long wait costs nothing; the time-out only bounds a missed wake-up.
        const TtyPort::Wait w = port->waitforbytes(wakefd, 500);
        if (stop)
            break;
        if (w == TtyPort::timedout || w == TtyPort::woken)
            continue;
        if (w == TtyPort::gone) {
            // What came before the hang-up is still handed on.
            const QByteArray last = port->readall();
            if (!last.isEmpty())
                emit dataReceived(last);
            break;
        }
        // Bytes came (or the port cannot be waited on: then this paces the loop).
        msleep(10);
        if (stop)
            break;
        const QByteArray bytes = port->readall();
        if (!bytes.isEmpty())
            emit dataReceived(bytes);
        if (port->isgone())
            break;
    }
    // A thread ended by closing the port has no loss to tell.
    if (!stop && port->claimloss())
        emit portlost();
    stop = false;
}
