#include "myserialport.h"

#include "receivethread.h"
#include "sendthread.h"

#include <QElapsedTimer>

namespace {
const int closebudgetms = 300;
} // namespace

MySerialPort::MySerialPort() = default;

MySerialPort::~MySerialPort()
{
    delete sendthread;
    delete recvthread;
    port.close();
}

bool MySerialPort::openport(const QString &name)
{
    port.reset(name);
    bool ok = port.open();
    if (reopening) {
        // A port that was closed with threads gets them back, even when this open fails.
        if (sendremembered)
            createsendthread();
        if (recvremembered)
            createreceivethread();
        if (recvstarted)
            startreceivethread();
        reopening = false;
    }
    return ok;
}

void MySerialPort::closeport()
{
    sendremembered = sendcreated;
    recvremembered = recvcreated;
    reopening = true;
    if (recvthread) {
        delete recvthread;
        recvthread = nullptr;
        recvcreated = false;
    }
    // What is still on its way shares one budget, so closing takes well under half a second
    // however the line stands; what the line has not taken by then is dropped.
    QElapsedTimer clock;
    clock.start();
    if (sendthread) {
        sendthread->drain(closebudgetms);
        port.cancelwrites();
        delete sendthread;
        sendthread = nullptr;
        sendcreated = false;
    }
    port.close(qMax(0, closebudgetms - int(clock.elapsed())));
}

void MySerialPort::createsendthread()
{
    if (sendthread)
        return;
    sendthread = new SendThread(&port);
    // Queued: the loss is handled in the graphical thread, never in the thread that saw it.
    connect(sendthread, &SendThread::portlost, this, &MySerialPort::mycom_portLost,
        Qt::QueuedConnection);
    sendcreated = true;
}

void MySerialPort::createreceivethread()
{
    if (recvthread)
        return;
    recvthread = new ReceiveThread(&port);
    connect(recvthread, &ReceiveThread::dataReceived, this, &MySerialPort::OnReadThreadCom,
        Qt::AutoConnection);
    connect(recvthread, &ReceiveThread::portlost, this, &MySerialPort::mycom_portLost,
        Qt::QueuedConnection);
    recvcreated = true;
}

byte MySerialPort::startreceivethread()
{
    if (!port.isopen())
        return 2;
    if (!recvthread)
        return 3;
    if (!recvthread->isRunning()) {
        recvstarted = true;
        recvthread->start(QThread::InheritPriority);
    }
    return 1;
}

void MySerialPort::OnReadThreadCom(QByteArray bytes)
{
    if (!bytes.isEmpty())
        emit mycom_dataReceived(bytes);
}
