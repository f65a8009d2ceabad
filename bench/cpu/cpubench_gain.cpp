// Measures the CPU the program uses with its port open to an emulated unit: first with the
// main view shown and nothing arriving, then with the gain view polling the level meters ten
// times a second. The program is the real styled window, found, chosen and connected as a
// user does; the unit runs in a child process, so only the program's own threads
// (graphical, receiving, sending) are counted. Run it on the display to measure (offscreen,
// or a real X server: see run.sh).
//
//   cpubench_gain [seconds per figure]     (default 60)
#include "appstate.h"
#include "ccomctrl.h"
#include "emubench.h"
#include "formchtool.h"
#include "formgain.h"
#include "mainwindow.h"
#include "portlist.h"
#include "startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

namespace {
// The emulated unit: answers on its pty and moves its meters every 100 ms until the
// program closes the pipe.
int rununit(int pathfd, int quitfd)
{
    EmuBench bench;
    EmuUnit &unit = bench.addunit(0x18, 1);
    const QByteArray path = bench.slavepath().toLocal8Bit() + '\n';
    if (write(pathfd, path.constData(), size_t(path.size())) != path.size())
        return 1;
    close(pathfd);
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> level(0, 70);
    pollfd p { quitfd, POLLIN, 0 };
    while (poll(&p, 1, 100) == 0) {
        QByteArray levels(12, '\0');
        for (char &l : levels)
            l = char(level(gen));
        unit.setmeters(levels);
    }
    return 0;
}

double cpuseconds()
{
    rusage r {};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// Times a thread of the program gave up or lost the processor: each is a wake-up.
long switches()
{
    rusage r {};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_nvcsw + r.ru_nivcsw;
}

// The codec's frame traces are produced as usual but not printed: writing them to a terminal
// would measure the terminal.
void droptraces(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (type != QtDebugMsg && type != QtWarningMsg)
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}

struct Figure
{
    double share; // % of one core
    double wakeups; // per second
    double replies; // per second
};

// CPU share of one core over `seconds`, after a second to settle; the event loop runs.
Figure measure(int seconds, const int &replies)
{
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    const int replies0 = replies;
    const double cpu0 = cpuseconds();
    const long switches0 = switches();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double secs = wall.elapsed() / 1000.0;
    return { 100.0 * (cpuseconds() - cpu0) / secs, (switches() - switches0) / secs,
        (replies - replies0) / secs };
}
}

int main(int argc, char **argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    int pathpipe[2];
    int quitpipe[2];
    if (pipe(pathpipe) != 0 || pipe(quitpipe) != 0)
        return 1;
    const pid_t child = fork();
    if (child == 0) {
        close(pathpipe[0]);
        close(quitpipe[1]);
        _exit(rununit(pathpipe[1], quitpipe[0]));
    }
    close(pathpipe[1]);
    close(quitpipe[0]);
    char buf[512] = {};
    const ssize_t n = read(pathpipe[0], buf, sizeof buf - 1);
    if (n <= 1)
        return 1;
    const QString path = QString::fromLocal8Bit(buf, int(n) - 1);

    qInstallMessageHandler(droptraces);
    QApplication app(argc, argv);
    installfontsubstitutes();
    setportlistsource([path] { return QStringList { path }; });
    appstate = new AppState;
    int rc = 0;
    {
        MainWindow w;
        centrewindow(w);
        applystylesheet(w);
        w.show();
        int replies = 0;
        QObject::connect(&comctrl, &CComCtrl::readlight, &w, [&] { ++replies; });

        // As a user does: search, choose the unit, connect it.
        w.actfindonline->trigger();
        w.formchtool->button(0)->click();
        emit w.formtoolbutton->connectcom();
        if (!appstate->curdev->online || !comctrl.portopen) {
            std::fprintf(stderr, "the unit on %s did not connect\n", qPrintable(path));
            rc = 1;
        } else {
            std::printf("platform %s, %d s per figure\n",
                qPrintable(QGuiApplication::platformName()), seconds);
            const Figure idle = measure(seconds, replies);
            std::printf("port open, nothing arriving (main view): %.2f %% of one core, "
                        "%.0f wake-ups/s\n",
                idle.share, idle.wakeups);
            w.pushButton_2->click();
            const Figure polling = measure(seconds, replies);
            std::printf("gain view polling the meters: %.2f %% of one core, %.0f wake-ups/s, "
                        "%.1f replies/s\n",
                polling.share, polling.wakeups, polling.replies);
        }
        std::fflush(stdout);
        comctrl.closecom();
    }
    close(quitpipe[1]);
    waitpid(child, nullptr, 0);
    return rc;
}
