#include "receivethread.h"

#include "ttyport.h"

ReceiveThread::ReceiveThread(TtyPort *port)
    : port(port)
{
}

ReceiveThread::~ReceiveThread()
{
    if (isRunning()) {
        stop = true;
        wait();
    }
}

void ReceiveThread::run()
{
    while (!stop) {
        msleep(10);
        if (stop)
            break;
        emit dataReceived(port->readall());
    }
    stop = false;
}
