#pragma once

#include <QByteArray>
#include <QMutex>
#include <QQueue>
#include <QThread>

class TtyPort;

// Writes what the graphical thread hands over, then ends; the next hand-over starts it again.
// Frames leave in the order they were handed over and never interleave: a byte-queue frame
// goes out one byte per write call, a whole-buffer frame in one call.
class SendThread : public QThread
{
    Q_OBJECT
public:
    explicit SendThread(TtyPort *port);
    ~SendThread() override;

    // Byte-queue mode.
    void adddata(const QByteArray &bytes);
    // Whole-buffer mode.
    void setdata(const QByteArray &bytes);

    // Bytes handed over and not yet written.
    int pendingbytes() const;
    // Waits, at most ms, until every byte handed over has been written (or dropped with a
    // lost device), the write under way included: what a closing port still holds, a flushed
    // edit above all, goes out first.
    void drain(int ms);

signals:
    // The device went away under a write; what was still queued is dropped.
    void portlost();

protected:
    void run() override;

private:
    struct Frame
    {
        QByteArray bytes;
        bool whole;
    };
    void handover(const QByteArray &bytes, bool whole);

    TtyPort *port;
    QQueue<Frame> frames;
    mutable QMutex mutex;
    bool stop = false;
    bool wholemode = false; // mode of the latest hand-over
    bool active = false; // run has been started and has not yet decided to leave
};
