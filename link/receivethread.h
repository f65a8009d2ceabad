#pragma once

#include <QByteArray>
#include <QThread>

#include <atomic>

class TtyPort;

// Polls the port every 10 ms and hands each read on, empty or not.
class ReceiveThread : public QThread
{
    Q_OBJECT
public:
    explicit ReceiveThread(TtyPort *port);
    ~ReceiveThread() override;

signals:
    void dataReceived(QByteArray bytes);

protected:
    void run() override;

private:
    TtyPort *port;
    std::atomic<bool> stop { false };
};
