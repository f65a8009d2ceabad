#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <atomic>

// A serial port over a Linux tty in polling mode: reads never block, writes go out whole.
// One mutex serialises every operation, so the sending and the receiving thread may share it;
// nothing sleeps holding it, so a line that takes no bytes stalls only the writer.
// Setting values are the indexes the port-settings dialog lists (baud rate 15 is 38400).
class TtyPort
{
public:
    explicit TtyPort(const QString &name = QString());
    ~TtyPort();
    TtyPort(const TtyPort &) = delete;
    TtyPort &operator=(const TtyPort &) = delete;

    // Closes the port and starts over for another name with the default settings.
    void reset(const QString &name);
    QString portname() const;

    bool open();
    // Bytes the driver still holds get up to `ms` to leave; what the line will not take by
    // then is dropped, where closing a tty would wait for it (30 s for a serial port).
    void close(int ms = 0);
    bool isopen() const;

    // Everything the port holds now; empty when nothing came or the port is closed.
    QByteArray readall();
    // Sleeps until the port has bytes to read, `wakefd` becomes readable or `ms` pass.
    // broken: the port is closed or cannot be waited on; gone: the device went away under
    // the open port (adapter pulled, far end of a pty closed).
    enum Wait { bytes, woken, timedout, broken, gone };
    Wait waitforbytes(int wakefd, int ms);
    // Writes all bytes; returns the count written, -1 when the port is closed or fails.
    qint64 write(const QByteArray &bytes);
    // The write under way, and every write until the next open, gives up at once: a port
    // being closed drops what the line does not take.
    void cancelwrites() { cancelled = true; }

    bool setbaudrate(int index);
    bool setdatabits(int index);
    bool setparity(int index);
    bool setstopbits(int index);
    bool setflowcontrol(int index);
    void settimeout(int ms);

    // The device went away while open; only a new open clears it.
    bool isgone() const { return lost; }
    // True for the first caller only after the device went away, so the loss is reported
    // once however many threads notice it.
    bool claimloss() { return lost && !lossclaimed.exchange(true); }

    // The baud rate that a setting index stands for, 0 for an index out of range.
    static int baudrateofindex(int index);

private:
    bool applylocked();
    void closelocked(int ms);
    void checkgone(int err);

    mutable QMutex mutex;
    QString name;
    int fd = -1;
    int baudindex = 12; // 9600 until told otherwise
    int databitsindex = 3;
    int parityindex = 0;
    int stopbitsindex = 0;
    int flowindex = 0;
    int timeoutms = 10;
    quint64 opens = 0; // tells a write that waited outside the lock whether its open is over
    std::atomic<bool> cancelled { false };
    std::atomic<bool> lost { false };
    std::atomic<bool> lossclaimed { false };
};
