// Measures the CPU the program uses while its port is open and the gain view polls the
// level meters of an emulated unit ten times a second. The unit runs in a child process, so
// only the program's own threads (graphical, receiving, sending) are counted.
//
//   cpubench_gain [seconds]     (default 60)
#include "appstate.h"
#include "ccomctrl.h"
#include "emubench.h"
#include "formgain.h"
#include "portlist.h"
#include "showviews.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

// The codec's frame traces are produced as usual but not printed: writing them to a terminal
// would measure the terminal.
void droptraces(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(msg));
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
    appstate = new AppState;
    DeviceRecord *dev = getdevicerec(0x18, 1);
    appstate->curdev = dev;
    appstate->curaddr = 1;
    FormGain view;
    formgain = &view;
    int replies = 0;
    QObject::connect(&comctrl, &CComCtrl::readlight, &view, [&](const QString &text) {
        ++replies;
        view.readlight(text);
    });
    setportname(path);
    if (!comctrl.opencom()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 1;
    }
    dev->online = 1;
    view.updategainview(0);
    view.show();
    showgainview();

    // Let start-up settle before measuring.
    QElapsedTimer wall;
    double cpu0 = 0;
    int replies0 = 0;
    QTimer::singleShot(2000, [&] {
        wall.start();
        cpu0 = cpuseconds();
        replies0 = replies;
    });
    QTimer::singleShot(2000 + seconds * 1000, [&] {
        const double cpu = cpuseconds() - cpu0;
        const double secs = wall.elapsed() / 1000.0;
        std::printf("gain view polling meters for %.1f s: %.2f s CPU = %.2f %% of one core, "
                    "%.1f meter replies/s\n",
            secs, cpu, 100.0 * cpu / secs, (replies - replies0) / secs);
        std::fflush(stdout);
        app.exit(0);
    });
    app.exec();
    comctrl.closecom();
    close(quitpipe[1]);
    waitpid(child, nullptr, 0);
    return 0;
}
