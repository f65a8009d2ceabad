#include "myserialport.h"

#include "receivethread.h"
#include "sendthread.h"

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
    if (sendthread) {
        sendthread->drain(500);
        delete sendthread;
        sendthread = nullptr;
        sendcreated = false;
    }
    port.close();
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
