#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// A pseudo-terminal pair: the program opens the slave by name, the test reads and writes
// the raw master side. The test keeps a slave descriptor of its own open so the pair
// survives the program closing and reopening it.
class PtyPair
{
public:
    PtyPair()
    {
        int m = -1, s = -1;
        char name[256] = {};
        if (openpty(&m, &s, name, nullptr, nullptr) != 0)
            return;
        termios t;
        tcgetattr(s, &t);
        cfmakeraw(&t);
        tcsetattr(s, TCSANOW, &t);
        fcntl(m, F_SETFL, fcntl(m, F_GETFL) | O_NONBLOCK);
        master = m;
        slave = s;
        slavename = QString::fromLocal8Bit(name);
    }
    ~PtyPair()
    {
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
    }
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool ok() const { return master >= 0; }

    // Writes bytes as the unit would.
    bool send(const QByteArray &bytes)
    {
        qint64 done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(master, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0)
                done += n;
            else if (n < 0 && errno != EAGAIN && errno != EINTR)
                return false;
        }
        return true;
    }

    // Reads until count bytes have come or the time is up.
    QByteArray receive(int count, int timeoutms = 5000)
    {
        QByteArray out;
        QElapsedTimer t;
        t.start();
        while (out.size() < count && t.elapsed() < timeoutms) {
            pollfd p { master, POLLIN, 0 };
            if (poll(&p, 1, 20) > 0) {
                char buf[512];
                ssize_t n = ::read(master, buf, sizeof buf);
                if (n > 0)
                    out.append(buf, int(n));
            }
        }
        return out;
    }

    // Whatever arrives within the given time.
    QByteArray drain(int ms) { return receive(1 << 30, ms); }

    // Fills the line towards the unit until it takes no more, as a unit that never reads
    // leaves it; returns the count of filler bytes the unit has yet to read.
    int fill()
    {
        const QByteArray path = slavename.toLocal8Bit();
        const int f = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (f < 0)
            return -1;
        const QByteArray filler(512, '\x7e');
        int done = 0;
        for (;;) {
            const ssize_t n = ::write(f, filler.constData(), size_t(filler.size()));
            if (n > 0)
                done += int(n);
            else if (n < 0 && errno == EINTR)
                continue;
            else
                break;
        }
        ::close(f);
        return done;
    }

    int master = -1;
    int slave = -1;
    QString slavename;
};
