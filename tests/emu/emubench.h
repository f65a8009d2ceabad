#pragma once

#include "emuframe.h"
#include "emuunit.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// What the bench wrote to the program in one write call.
struct EmuWrite
{
    qint64 tus = 0;
    QByteArray bytes;
    bool lost = false; // the program had the port closed: the bytes went nowhere
};

// A pseudo-terminal with emulated units on its far side. The program opens slavepath() through
// its normal transport; the bench answers in a thread of its own, so it keeps answering while
// the test's thread is busy or waits. Every public member is thread-safe.
class EmuBench
{
public:
    EmuBench();
    ~EmuBench();
    EmuBench(const EmuBench &) = delete;
    EmuBench &operator=(const EmuBench &) = delete;

    bool isopen() const;
    QString slavepath() const { return path; }

    // A unit of type 0x18, 0x16 or 0x14 at bus address 1..32. The reference stays valid for
    // the bench's life.
    EmuUnit &addunit(quint8 type, quint8 addr);
    EmuUnit *unit(quint8 type, quint8 addr);

    // Line rate of 38400 baud 8N1 (3840 bytes/s) both ways, instead of memory speed.
    void setpacing(bool on);
    // Pause between the chunks of a split answer; longer than the program's 10 ms read poll.
    void setsplitgap(int ms);

    // Frames received from the program since the start or the last clearframes().
    QList<EmuFrame> frames() const;
    QList<EmuFrame> frames(int code) const;
    QList<EmuFrame> framesto(quint8 type, quint8 addr) const; // the valid ones to one unit
    int count(int code = -1) const;
    void clearframes();
    // Wait, processing the caller's events, until count(code) >= n (code -1: any frame).
    bool waitforframes(int code, int n, int timeoutms = 5000);
    bool waitforframe(int code, int timeoutms = 5000) { return waitforframes(code, 1, timeoutms); }

    // Bytes received outside any frame, and every write the bench made.
    QByteArray strays() const;
    QList<EmuWrite> writes() const;

    // Raw bytes to the program, e.g. noise or a hand-made frame.
    void inject(const QByteArray &bytes, int delayms = 0);

    // Closes the pty for good: the port vanishes under the program.
    void close();

    static qint64 nowus();

private:
    friend class EmuUnit;
    struct Segment
    {
        qint64 duens = 0;
        QByteArray bytes;
        qint64 startns = -1;
        int sent = 0;
    };

    void run();
    void feed(char byte, qint64 tns);
    void parse(qint64 nowns);
    void dispatch(const EmuFrame &f);
    void answer(EmuUnit *u, const EmuUnit::Answer &a);
    void schedule(const QByteArray &bytes, qint64 duens);
    void scheduleunasked(const QByteArray &bytes, int delayms);
    qint64 writedue(qint64 nowns);
    void wake();
    void flushline(int fd);
    static qint64 nowns();

    mutable std::mutex lock;
    std::thread worker;
    int master = -1;
    int wakepipe[2] = { -1, -1 };
    bool stopping = false;
    QString path;

    std::vector<std::unique_ptr<EmuUnit>> units;
    QList<EmuFrame> received;
    QByteArray stray;
    QList<EmuWrite> written;

    bool pacing = false;
    int splitgapms = 30;
    std::deque<std::pair<char, qint64>> rxpending; // bytes not yet arrived at line rate
    qint64 rxlinefree = 0;
    QByteArray rxbuf;
    std::vector<qint64> rxtimes;
    std::deque<Segment> tx;
    qint64 txlinefree = 0;
    QByteArray held; // an answer waiting to share a write with the next one
    qint64 heldflushns = 0;
};
