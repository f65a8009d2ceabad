#pragma once

#include <QByteArray>
#include <QThread>

#include <atomic>

class TtyPort;

// Reads the port and hands on each read that holds bytes. It sleeps until bytes come, then
// gives the rest of what is on its way 10 ms to arrive before it reads, so a reply comes as
// one or a few chunks; an idle line wakes nothing. When the device goes away it reports that
// once and ends, so a dead port is not polled.
class ReceiveThread : public QThread
{
    Q_OBJECT
public:
    explicit ReceiveThread(TtyPort *port);
    ~ReceiveThread() override;

signals:
    void dataReceived(QByteArray bytes);
    void portlost();

protected:
    void run() override;

private:
    TtyPort *port;
    std::atomic<bool> stop { false };
    int wakefd = -1; // written by the destructor to end the wait at once
};
