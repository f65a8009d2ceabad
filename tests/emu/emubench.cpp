/*
 * Plays the device end of a serial line over a pseudo-terminal, so a test can record and disturb
 * the traffic of the program under test. One worker thread moves the bytes: input passes through
 * feed() and parse(), dispatch() hands a valid frame to the unit with its type and address, and
 * answer() turns the result into segments in tx, which writedue() sends when due. One mutex guards
 * this state and the units use the same one, so functions that need the lock held must not call
 * members that take it. Other threads read the records or queue bytes and wake the worker through
 * a pipe.
 */
#include "emubench.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

using guard = std::lock_guard<std::mutex>;

// One byte at 38400 baud with start and stop bit: 10 bits.
static constexpr qint64 bytens = 1000000000LL / 3840;
// A frame whose rest never comes is given up after this long, so later frames still parse.
static constexpr qint64 stalens = 300LL * 1000000;
// A reply held back for pairing goes out alone after this long if no other reply comes to join it.
static constexpr qint64 heldns = 1000LL * 1000000;

// The program has the slave side closed (or never opened it).
static bool hungup(int fd)
{
    // No events are requested because poll() reports hang-up and error regardless. The zero
    // timeout matters as writedue() calls this with the lock held.
    pollfd p { fd, 0, 0 };
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR));
}

qint64 EmuBench::nowns()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

qint64 EmuBench::nowus()
{
    return nowns() / 1000;
}

EmuBench::EmuBench()
{
    master = posix_openpt(O_RDWR | O_NOCTTY);
    // On failure here or just below, master is -1 and no worker starts, so isopen() returns false.
    if (master < 0)
        return;
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        ::close(master);
        master = -1;
        return;
    }
    char name[128];
    if (ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        master = -1;
        return;
    }
    path = QString::fromLocal8Bit(name);
    // Raw mode before the program opens the line, so nothing is echoed or translated; the
    // setting stays with the pair after this first close.
    int slave = ::open(name, O_RDWR | O_NOCTTY);
    if (slave >= 0) {
        termios t;
        if (tcgetattr(slave, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(slave, TCSANOW, &t);
        }
        ::close(slave);
    }
    // run() reads until the queue is empty and writedue() writes with the lock held; a blocking
    // descriptor could stall the worker in either place.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    // Without the pipe wake() does nothing and run() polls the master alone, so newly queued bytes
    // wait until that poll ends.
    if (pipe(wakepipe) != 0) {
        wakepipe[0] = wakepipe[1] = -1;
    } else {
        fcntl(wakepipe[0], F_SETFL, O_NONBLOCK);
        fcntl(wakepipe[1], F_SETFL, O_NONBLOCK);
    }
    // Started last, since run() uses the descriptors and the path set up above.
    worker = std::thread([this] { run(); });
}

EmuBench::~EmuBench()
{
    // The worker polls the pipe, so it has to be joined before the pipe is closed.
    close();
    for (int fd : wakepipe)
        if (fd >= 0)
            ::close(fd);
}

// The flag is set under the lock, then wake() ends a poll that may have no timeout. The join runs
// without the lock because run() must take it again before it sees the flag. The master is closed
// after the join, so the worker cannot use a stale descriptor. A second call finds nothing to join
// and master already -1.
void EmuBench::close()
{
    {
        guard g(lock);
        stopping = true;
    }
    wake();
    if (worker.joinable())
        worker.join();
    guard g(lock);
    if (master >= 0)
        ::close(master);
    master = -1;
}

bool EmuBench::isopen() const
{
    guard g(lock);
    return master >= 0 && !stopping;
}

void EmuBench::wake()
{
    // A write that fails because the pipe is full loses nothing: the bytes already in it will wake
    // the worker.
    if (wakepipe[1] >= 0) {
        char c = 0;
        [[maybe_unused]] auto r = ::write(wakepipe[1], &c, 1);
    }
}

EmuUnit &EmuBench::addunit(quint8 type, quint8 addr)
{
    guard g(lock);
    for (auto &u : units)
        if (u->utype == type && u->uaddr == addr)
            return *u;
    // Units are held by pointer, so growth of the vector does not move one that a caller has a
    // reference to.
    units.emplace_back(new EmuUnit(this, type, addr));
    return *units.back();
}

EmuUnit *EmuBench::unit(quint8 type, quint8 addr)
{
    guard g(lock);
    for (auto &u : units)
        if (u->utype == type && u->uaddr == addr)
            return u.get();
    return nullptr;
}

void EmuBench::setpacing(bool on)
{
    guard g(lock);
    pacing = on;
}

void EmuBench::setsplitgap(int ms)
{
    guard g(lock);
    splitgapms = ms;
}

QList<EmuFrame> EmuBench::frames() const
{
    guard g(lock);
    return received;
}

QList<EmuFrame> EmuBench::frames(int code) const
{
    guard g(lock);
    QList<EmuFrame> out;
    for (const EmuFrame &f : received)
        if (f.valid && f.code == code)
            out.append(f);
    return out;
}

QList<EmuFrame> EmuBench::framesto(quint8 type, quint8 addr) const
{
    guard g(lock);
    QList<EmuFrame> out;
    for (const EmuFrame &f : received)
        if (f.valid && f.type == type && f.addr == addr)
            out.append(f);
    return out;
}

int EmuBench::count(int code) const
{
    guard g(lock);
    // A negative code counts broken frames too, whereas a real code counts valid frames alone.
    if (code < 0)
        return received.size();
    return int(std::count_if(received.begin(), received.end(),
        [code](const EmuFrame &f) { return f.valid && f.code == code; }));
}

void EmuBench::clearframes()
{
    // Clears the records alone: half-received bytes, queued output and the units' answer counts
    // stay.
    guard g(lock);
    received.clear();
    stray.clear();
    written.clear();
}

bool EmuBench::waitforframes(int code, int n, int timeoutms)
{
    const qint64 end = nowns() + qint64(timeoutms) * 1000000;
    for (;;) {
        // Counted before the deadline is checked, so a timeout of 0 still gets one look. Frames
        // that came before the call count as well.
        if (count(code) >= n)
            return true;
        if (nowns() >= end)
            return false;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
}

QByteArray EmuBench::strays() const
{
    guard g(lock);
    return stray;
}

QList<EmuWrite> EmuBench::writes() const
{
    guard g(lock);
    return written;
}

void EmuBench::inject(const QByteArray &bytes, int delayms)
{
    guard g(lock);
    scheduleunasked(bytes, delayms);
}

// Lock held.
void EmuBench::scheduleunasked(const QByteArray &bytes, int delayms)
{
    schedule(bytes, nowns() + qint64(delayms) * 1000000);
    wake();
}

// Lock held. Segments stay in order of their due time; equal times keep their order.
void EmuBench::schedule(const QByteArray &bytes, qint64 duens)
{
    Segment s;
    s.duens = duens;
    s.bytes = bytes;
    auto it = tx.begin();
    if (it != tx.end() && it->sent > 0)
        ++it; // never cut into a write under way
    while (it != tx.end() && it->duens <= duens)
        ++it;
    tx.insert(it, s);
}

// Lock held: the answer of a unit, spoilt as its faults say.
void EmuBench::answer(EmuUnit *u, const EmuUnit::Answer &a)
{
    // Counted before any fault applies, so dropped replies are included.
    u->answercount[a.code] += 1;
    const EmuFault *f = u->faultfor(a.code, a.block);
    EmuFault none;
    if (f) {
        // Copied before consume() lowers the stored counter. Without a fault the default-built one
        // is used, which changes nothing.
        none = *f;
        u->consume(a.code);
    }
    const EmuFault &k = none;
    if (k.drop)
        return;

    QByteArray data = a.data;
    if (k.block >= 0 && (a.code == 0x60 || a.code == 0x61) && data.size() > 1)
        data[1] = char(k.block);
    if (k.program >= 0 && (a.code == 0x60 || a.code == 0x61 || a.code == 0x64) && !data.isEmpty())
        data[0] = char(k.program);
    // Shortened before the frame is built, so count and checksum fit the short data. cutbytes acts
    // on the finished frame instead: a reply with one data byte has 12 bytes, and cutting 3
    // removes its end marker.
    if (k.keepdata >= 0)
        data = data.left(k.keepdata);
    QByteArray frame = emuwire::replyframe(u->utype, u->uaddr, a.code, data);
    if (k.cutbytes > 0)
        frame.chop(std::min<int>(k.cutbytes, frame.size()));
    if (k.twice)
        frame += frame;
    QByteArray out = k.noisebefore + frame + k.noiseafter;

    // Only the raw bytes are kept, so the held reply's own delay and cuts go unused. The next
    // reply that is not dropped takes it along, even one that asks for pairing itself, and applies
    // its delay and cuts to the joined bytes.
    if (k.pairwithnext && held.isEmpty()) {
        held = out;
        heldflushns = nowns() + heldns;
        return;
    }
    if (!held.isEmpty()) {
        out = held + out;
        held.clear();
    }

    qint64 due = nowns() + qint64(k.delayms) * 1000000;
    // Positions count from the start of the joined bytes, noise included. Sorting lets one pass
    // skip duplicates and cuts outside the bytes: for 12 bytes and cuts 5, 5 and 20, bytes 0 to 4
    // go first and 5 to 11 one split gap later.
    QList<int> cuts = k.splitat;
    std::sort(cuts.begin(), cuts.end());
    int from = 0;
    for (int cut : cuts) {
        if (cut <= from || cut >= out.size())
            continue;
        schedule(out.mid(from, cut - from), due);
        due += qint64(splitgapms) * 1000000;
        from = cut;
    }
    schedule(out.mid(from), due);
}

// Lock held.
void EmuBench::dispatch(const EmuFrame &f)
{
    if (!f.valid)
        return;
    for (auto &u : units) {
        if (u->utype == f.type && u->uaddr == f.addr) {
            EmuUnit::Answer a = u->handle(f);
            if (a.send)
                answer(u.get(), a);
            return;
        }
    }
}

// Lock held: one byte has arrived on the line.
void EmuBench::feed(char byte, qint64 tns)
{
    // The two containers run in step, one time per byte; parse() indexes both with the same
    // positions.
    rxbuf.append(byte);
    rxtimes.push_back(tns);
}

// Lock held: cut complete frames out of the received bytes.
void EmuBench::parse(qint64 now)
{
    static const QByteArray start("\x11\x22\x33", 3);
    static const QByteArray end("\x44\x55\x66", 3);
    auto drop = [&](int n, bool asstray) {
        if (asstray)
            stray.append(rxbuf.left(n));
        rxbuf.remove(0, n);
        rxtimes.erase(rxtimes.begin(), rxtimes.begin() + n);
    };
    for (;;) {
        int i = rxbuf.indexOf(start);
        if (i < 0) {
            // keep a tail that may still become a start marker
            int keep = rxbuf.endsWith("\x11\x22") ? 2 : (rxbuf.endsWith('\x11') ? 1 : 0);
            drop(rxbuf.size() - keep, true);
            return;
        }
        if (i > 0)
            drop(i, true);
        // Measured from the last byte, so a slow frame is not given up while it keeps arriving.
        const bool stale = now - rxtimes.back() > stalens;
        // The seventh byte is the count. Eleven bytes surround the data: 3 start, type, address,
        // code, count, checksum and 3 end, so a count of 2 makes 13.
        int total = rxbuf.size() >= 7 ? 11 + quint8(rxbuf[6]) : -1;
        if (total < 0 || rxbuf.size() < total) {
            if (!stale)
                return;
            total = rxbuf.size(); // the rest never came
        }
        EmuFrame f;
        f.raw = rxbuf.left(total);
        f.tfirstus = rxtimes.front() / 1000;
        f.tus = rxtimes[total - 1] / 1000;
        if (total >= 11) {
            f.type = quint8(f.raw[3]);
            f.addr = quint8(f.raw[4]);
            f.code = quint8(f.raw[5]);
            int n = quint8(f.raw[6]);
            f.data = f.raw.mid(7, n);
            // The length test comes first because it guards the index 7 + n when a given-up frame
            // lacks part of its data.
            f.sumok
                = total == 11 + n && quint8(f.raw[7 + n]) == emuwire::checksum(f.raw.mid(4, 3 + n));
            f.valid = f.sumok && f.raw.endsWith(end);
        }
        if (!f.valid) {
            // resynchronise at the next start marker inside the broken frame, if any
            int next = rxbuf.indexOf(start, 1);
            // Only the bytes before that marker are dropped, so a good frame behind a truncated
            // one is parsed in the next round.
            if (next > 0 && next < total) {
                f.raw = rxbuf.left(next);
                f.tus = rxtimes[next - 1] / 1000;
                total = next;
            }
        }
        received.append(f);
        drop(total, false);
        dispatch(f);
        if (rxbuf.isEmpty())
            return;
    }
}

// Lock held: write what is due; returns the time of the next due byte, or -1.
qint64 EmuBench::writedue(qint64 now)
{
    if (!held.isEmpty() && now >= heldflushns) {
        schedule(held, now);
        held.clear();
    }
    while (!tx.empty()) {
        Segment &s = tx.front();
        if (s.sent == 0) {
            qint64 begin = std::max(s.duens, pacing ? txlinefree : s.duens);
            if (begin > now)
                return begin;
            // The planned time, not the time the worker woke, so a late wake-up does not lower the
            // paced rate.
            s.startns = begin;
        }
        if (hungup(master)) {
            // nobody has the port open: a real line loses what is sent now
            EmuWrite rec;
            rec.tus = now / 1000;
            rec.bytes = s.bytes.mid(s.sent);
            rec.lost = true;
            written.append(rec);
            tx.pop_front();
            continue;
        }
        int upto = s.bytes.size();
        // One byte may go at the start and one more per elapsed byte time: after 1 ms, 1000000 /
        // 260416 gives 3, so 4 bytes may be out.
        if (pacing)
            upto = std::min<qint64>(upto, (now - s.startns) / bytens + 1);
        if (upto > s.sent) {
            ssize_t w = ::write(master, s.bytes.constData() + s.sent, size_t(upto - s.sent));
            if (w < 0)
                return now + 5 * 1000000; // the slave's queue is full; try again shortly
            EmuWrite rec;
            rec.tus = now / 1000;
            rec.bytes = s.bytes.mid(s.sent, int(w));
            written.append(rec);
            s.sent += int(w);
        }
        if (s.sent < s.bytes.size())
            return pacing ? s.startns + qint64(s.sent) * bytens : now + 1000000;
        // The line counts as busy until the last byte's time is over, which holds back a following
        // segment that is due earlier.
        if (pacing)
            txlinefree = s.startns + qint64(s.bytes.size()) * bytens;
        tx.pop_front();
    }
    // With -1 run() polls without a timeout.
    return held.isEmpty() ? -1 : heldflushns;
}

// Empties the slave's input, which outlives the program's close of the port.
void EmuBench::flushline(int fd)
{
    tcflush(fd, TCIOFLUSH);
    int slave = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave >= 0) {
        tcflush(slave, TCIOFLUSH);
        ::close(slave);
    }
}

void EmuBench::run()
{
    char buf[4096];
    // Starts true so that the hang-up seen before the program first opens the port is not taken
    // for a close.
    bool wasclosed = true;
    std::unique_lock<std::mutex> g(lock);
    while (!stopping) {
        qint64 now = nowns();
        while (!rxpending.empty() && rxpending.front().second <= now) {
            feed(rxpending.front().first, rxpending.front().second);
            rxpending.pop_front();
        }
        if (!rxbuf.isEmpty())
            parse(now);
        qint64 next = writedue(now);
        if (!rxpending.empty())
            next = next < 0 ? rxpending.front().second : std::min(next, rxpending.front().second);
        // An unfinished frame needs a wake-up even if no more bytes come. The extra 1 ms puts it
        // past the limit, as parse() tests for strictly more than stalens.
        if (!rxbuf.isEmpty() && rxbuf.startsWith("\x11\x22\x33")) {
            qint64 giveup = rxtimes.back() + stalens + 1000000;
            next = next < 0 ? giveup : std::min(next, giveup);
        }
        // The lock is released for the poll so that callers can get in; the descriptor stays open
        // because close() joins this thread first.
        int fd = master;
        g.unlock();

        pollfd p[2] = { { fd, POLLIN, 0 }, { wakepipe[0], POLLIN, 0 } };
        timespec ts;
        timespec *tsp = nullptr;
        if (next >= 0) {
            qint64 wait = std::max<qint64>(0, next - now);
            ts.tv_sec = wait / 1000000000;
            ts.tv_nsec = wait % 1000000000;
            tsp = &ts;
        }
        int r = ppoll(p, wakepipe[0] >= 0 ? 2 : 1, tsp, nullptr);
        QByteArray got;
        if (r > 0 && (p[0].revents & POLLIN)) {
            ssize_t n;
            while ((n = ::read(fd, buf, sizeof buf)) > 0)
                got.append(buf, int(n));
        }
        // A timeout means no hang-up was reported. A failed poll, such as an interrupted one,
        // tells nothing, so the former state stands.
        const bool closed = r > 0 ? (p[0].revents & (POLLHUP | POLLERR)) != 0
            : r == 0              ? false
                                  : wasclosed;
        if (closed) {
            // The program closed the port: what it did not read is gone, as on a real line.
            // Polling reports the hang-up at once, so pause instead of spinning.
            if (!wasclosed)
                flushline(fd);
            QThread::usleep(3000);
        }
        wasclosed = closed;
        // Emptied in full, so that several wake() calls cost one round and the next poll does not
        // return at once.
        if (r > 0 && wakepipe[0] >= 0 && (p[1].revents & POLLIN)) {
            char sink[64];
            while (::read(wakepipe[0], sink, sizeof sink) > 0) { }
        }

        g.lock();
        qint64 t = nowns();
        for (char c : got) {
            // The pty delivers faster than the line would, so arrival times are spread here: three
            // bytes read at t on an idle line arrive at t plus 260416, 520832 and 781248 ns.
            if (pacing) {
                rxlinefree = std::max(t, rxlinefree) + bytens;
                rxpending.emplace_back(c, rxlinefree);
            } else if (!rxpending.empty()) {
                // Pacing was switched off while paced bytes still wait; newer bytes queue behind
                // them to keep the order.
                rxpending.emplace_back(c, t);
            } else {
                feed(c, t);
            }
        }
    }
}
