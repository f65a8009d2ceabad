#pragma once

#include "bytetype.h"
#include "ttyport.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class SendThread;
class ReceiveThread;

// The transport of the device link: one port with its sending and receiving thread.
// Received chunks reach the graphical thread through mycom_dataReceived, and a device that
// went away under the open port through mycom_portLost (once per open).
class MySerialPort : public QObject
{
    Q_OBJECT
public:
    MySerialPort();
    ~MySerialPort() override;

    bool openport(const QString &name);
    void closeport();
    void createsendthread();
    void createreceivethread();
    byte startreceivethread();

    TtyPort port;
    SendThread *sendthread = nullptr;
    bool sendcreated = false;
    bool sendremembered = false;
    ReceiveThread *recvthread = nullptr;
    bool recvcreated = false;
    bool recvremembered = false;
    bool recvstarted = false;
    bool reopening = false;

signals:
    void mycom_dataReceived(QByteArray bytes);
    void mycom_portLost();

public slots:
    void OnReadThreadCom(QByteArray bytes);
};
