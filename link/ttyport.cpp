#include "ttyport.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct Speed
{
    int rate;
    speed_t code; // 0 where the tty has no such rate
};

const Speed speeds[] = {
    { 50, B50 },
    { 75, B75 },
    { 110, B110 },
    { 134, B134 },
    { 150, B150 },
    { 200, B200 },
    { 300, B300 },
    { 600, B600 },
    { 1200, B1200 },
    { 1800, B1800 },
    { 2400, B2400 },
    { 4800, B4800 },
    { 9600, B9600 },
    { 14400, 0 },
    { 19200, B19200 },
    { 38400, B38400 },
    { 56000, 0 },
    { 57600, B57600 },
    { 76800, 0 },
    { 115200, B115200 },
    { 128000, 0 },
    { 256000, 0 },
};
const int speedcount = int(sizeof(speeds) / sizeof(speeds[0]));

// A write that cannot go on for this long is given up: a vanished or stuck port must
// not hold the sending thread.
const int writestallms = 1000;

} // namespace

TtyPort::TtyPort(const QString &name)
    : name(name)
{
}

TtyPort::~TtyPort()
{
    close();
}

void TtyPort::closelocked(int ms)
{
    if (fd >= 0) {
        QElapsedTimer clock;
        clock.start();
        int queued = 0;
        while (ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0 && clock.elapsed() < ms)
            QThread::msleep(2);
        if (queued > 0)
            tcflush(fd, TCOFLUSH);
        ::close(fd);
        fd = -1;
    }
    lost = false;
    lossclaimed = false;
}

// Errors by which a tty says its device is no more (pulled adapter, pty without its master).
void TtyPort::checkgone(int err)
{
    if (err == EIO || err == ENXIO || err == ENODEV)
        lost = true;
}

void TtyPort::reset(const QString &newname)
{
    QMutexLocker lock(&mutex);
    closelocked(0);
    name = newname;
    baudindex = 12;
    databitsindex = 3;
    parityindex = 0;
    stopbitsindex = 0;
    flowindex = 0;
    timeoutms = 10;
}

QString TtyPort::portname() const
{
    QMutexLocker lock(&mutex);
    return name;
}

bool TtyPort::open()
{
    QMutexLocker lock(&mutex);
    if (fd >= 0)
        return true;
    if (name.isEmpty())
        return false;
    const QByteArray path = name.toLocal8Bit();
    int f = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (f < 0)
        return false;
    if (!isatty(f)) {
        ::close(f);
        return false;
    }
    fd = f;
    ++opens;
    cancelled = false;
    lost = false;
    lossclaimed = false;
    if (!applylocked()) {
        ::close(fd);
        fd = -1;
        return false;
    }
    return true;
}

void TtyPort::close(int ms)
{
    QMutexLocker lock(&mutex);
    closelocked(ms);
}

bool TtyPort::isopen() const
{
    QMutexLocker lock(&mutex);
    return fd >= 0;
}

QByteArray TtyPort::readall()
{
    QMutexLocker lock(&mutex);
    QByteArray result;
    if (fd < 0)
        return result;
    char buf[512];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            result.append(buf, int(n));
            if (result.size() >= 65536)
                break;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            checkgone(errno);
        break; // nothing more now (EAGAIN or, with VMIN and VTIME 0, a read of 0)
    }
    return result;
}

TtyPort::Wait TtyPort::waitforbytes(int wakefd, int ms)
{
    int f;
    {
        QMutexLocker lock(&mutex);
        f = fd;
    }
    if (f < 0)
        return broken;
    // Outside the lock: the sending thread writes meanwhile. The port is closed only once
    // the receiving thread has ended.
    pollfd p[2] = { { f, POLLIN, 0 }, { wakefd, POLLIN, 0 } };
    int n;
    do
        n = ::poll(p, wakefd >= 0 ? 2 : 1, ms);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return broken;
    if (p[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
        // The program holds the tty open, so a hang-up here means the device itself went
        // away. A port closed meanwhile (POLLNVAL on a stale descriptor) is no loss.
        QMutexLocker lock(&mutex);
        if (fd != f)
            return broken;
        lost = true;
        return gone;
    }
    if (p[1].revents & POLLIN)
        return woken;
    return n == 0 ? timedout : bytes;
}

qint64 TtyPort::write(const QByteArray &bytes)
{
    QMutexLocker lock(&mutex);
    if (fd < 0 || lost || cancelled)
        return -1;
    const quint64 thisopen = opens;
    qint64 done = 0;
    int stalled = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            stalled = 0;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            checkgone(errno);
            return done > 0 ? done : -1;
        }
        if (stalled >= writestallms || cancelled)
            break;
        // The line takes no bytes: wait outside the lock, so the receiving thread and the
        // graphical thread are not held up by it.
        pollfd p { fd, POLLOUT, 0 };
        lock.unlock();
        poll(&p, 1, 10);
        lock.relock();
        if (fd < 0 || opens != thisopen || lost || cancelled)
            break;
        stalled += 10;
    }
    return done;
}

int TtyPort::baudrateofindex(int index)
{
    return index >= 0 && index < speedcount ? speeds[index].rate : 0;
}

bool TtyPort::setbaudrate(int index)
{
    if (index < 0 || index >= speedcount || speeds[index].code == 0)
        return false;
    QMutexLocker lock(&mutex);
    int old = baudindex;
    baudindex = index;
    if (fd >= 0 && !applylocked()) {
        baudindex = old;
        return false;
    }
    return true;
}

bool TtyPort::setdatabits(int index)
{
    if (index < 0 || index > 3)
        return false;
    QMutexLocker lock(&mutex);
    databitsindex = index;
    return fd < 0 || applylocked();
}

bool TtyPort::setparity(int index)
{
    if (index < 0 || index > 2)
        return false;
    QMutexLocker lock(&mutex);
    parityindex = index;
    return fd < 0 || applylocked();
}

bool TtyPort::setstopbits(int index)
{
    // 1.5 stop bits has no tty equivalent.
    if (index != 0 && index != 2)
        return false;
    QMutexLocker lock(&mutex);
    stopbitsindex = index;
    return fd < 0 || applylocked();
}

bool TtyPort::setflowcontrol(int index)
{
    if (index < 0 || index > 2)
        return false;
    QMutexLocker lock(&mutex);
    flowindex = index;
    return fd < 0 || applylocked();
}

void TtyPort::settimeout(int ms)
{
    QMutexLocker lock(&mutex);
    timeoutms = ms < 0 ? 0 : ms;
    if (fd >= 0)
        applylocked();
}

bool TtyPort::applylocked()
{
    termios t;
    if (tcgetattr(fd, &t) != 0)
        return false;
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    static const tcflag_t sizes[] = { CS5, CS6, CS7, CS8 };
    t.c_cflag |= sizes[databitsindex];
    if (parityindex == 1)
        t.c_cflag |= PARENB | PARODD;
    else if (parityindex == 2)
        t.c_cflag |= PARENB;
    if (stopbitsindex == 2)
        t.c_cflag |= CSTOPB;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (flowindex == 1)
        t.c_cflag |= CRTSCTS;
    else if (flowindex == 2)
        t.c_iflag |= IXON | IXOFF;
    // Reads are polled; the descriptor is non-blocking, so the time-out only shapes VTIME.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = cc_t(timeoutms / 100);
    cfsetispeed(&t, speeds[baudindex].code);
    cfsetospeed(&t, speeds[baudindex].code);
    return tcsetattr(fd, TCSANOW, &t) == 0;
}
