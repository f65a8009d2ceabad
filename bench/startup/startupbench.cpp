// Start-up benchmark: spawn to the first painted frame of the main window, against a bare
// Qt Widgets program that shows one empty window of the same size, in the same run and on
// the same display. The parent starts fresh copies of itself, the two kinds in turn; each
// copy reports through a pipe once its window's first expose has been painted and flushed,
// then quits. The parent times spawn to report and reads each copy's peak resident size.
//
//   startupbench [runs of each]     (default 10)
#include "mainwindow.h"
#include "startup.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {
const char programmark[] = "--program";
const char baremark[] = "--bare";

// Lets the window handle its first expose (which paints and flushes the frame), then
// writes one byte to stdout and ends the run.
class FirstFrame : public QObject
{
public:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        auto *window = static_cast<QWindow *>(obj);
        if (event->type() != QEvent::Expose || !window->isExposed())
            return false;
        window->removeEventFilter(this);
        QCoreApplication::sendEvent(window, event);
        const char mark = 'p';
        if (::write(STDOUT_FILENO, &mark, 1) != 1)
            std::perror("write");
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return true;
    }
};

void watch(QWidget &w, FirstFrame &filter)
{
    w.windowHandle()->installEventFilter(&filter);
}

int program(int argc, char **argv)
{
    FirstFrame filter;
    return runprogram(argc, argv, [&](MainWindow &w) { watch(w, filter); });
}

// The reference: the least a Qt Widgets program does to put a window of that size up.
int bare(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setFixedSize(1014, 690);
    centrewindow(w);
    w.show();
    FirstFrame filter;
    watch(w, filter);
    return app.exec();
}

struct Run
{
    double ms;
    long maxrsskb;
};

bool runonce(const char *self, const char *mark, Run &run)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // The copies' start-up chatter would bury the figures.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char *args[] = { const_cast<char *>(self), const_cast<char *>(mark), nullptr };
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    char got = 0;
    const ssize_t n = read(fds[0], &got, 1);
    const auto painted = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    struct rusage usage;
    std::memset(&usage, 0, sizeof usage);
    wait4(pid, &status, 0, &usage);
    if (n != 1 || got != 'p')
        return false;
    run.ms = std::chrono::duration<double, std::milli>(painted - start).count();
    run.maxrsskb = usage.ru_maxrss;
    return true;
}

struct Figures
{
    double median, min, max, peakmb;
};

Figures summary(const std::vector<Run> &runs)
{
    std::vector<double> ms;
    long peak = 0;
    for (const Run &r : runs) {
        ms.push_back(r.ms);
        peak = std::max(peak, r.maxrsskb);
    }
    std::sort(ms.begin(), ms.end());
    return { ms[ms.size() / 2], ms.front(), ms.back(), peak / 1024.0 };
}
}

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], programmark) == 0)
        return program(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], baremark) == 0)
        return bare(argc, argv);

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::vector<Run> prog, ref;
    // In turn, so that a change of load on the machine touches both alike.
    for (int i = 0; i < runs; ++i) {
        for (const char *mark : { baremark, programmark }) {
            Run r {};
            if (!runonce("/proc/self/exe", mark, r)) {
                std::fprintf(stderr, "run %d (%s): the window never painted\n", i + 1, mark);
                return 1;
            }
            (mark == baremark ? ref : prog).push_back(r);
        }
    }
    const Figures p = summary(prog);
    const Figures b = summary(ref);
    std::printf("platform %s, %d runs of each, spawn to first painted frame\n",
        std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "default", runs);
    std::printf("program:     median %.1f ms (min %.1f, max %.1f), peak resident %.1f MB\n",
        p.median, p.min, p.max, p.peakmb);
    std::printf("bare window: median %.1f ms (min %.1f, max %.1f), peak resident %.1f MB\n",
        b.median, b.min, b.max, b.peakmb);
    std::printf("ratio: %.2f\n", p.median / b.median);
    return 0;
}
