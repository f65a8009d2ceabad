// Start-up benchmark. The parent starts a fresh copy of itself a number of times; each copy
// runs the program's own start-up and reports its first paint through a pipe, then quits.
// The parent times spawn to report and reads each copy's peak resident size from wait4.
#include "mainwindow.h"
#include "startup.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {
const char childmark[] = "--child";

// Writes one byte to stdout at the window's first paint, then ends the run.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !done) {
            done = true;
            const char mark = 'p';
            if (::write(STDOUT_FILENO, &mark, 1) != 1)
                std::perror("write");
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(obj, event);
    }
    bool done = false;
};

int child(int argc, char **argv)
{
    FirstPaint filter;
    return runprogram(argc, argv, [&](MainWindow &w) { w.installEventFilter(&filter); });
}

struct Run
{
    double paintms;
    long maxrsskb;
};

bool runonce(const char *self, Run &run)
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
    char *args[] = { const_cast<char *>(self), const_cast<char *>(childmark), nullptr };
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    char mark = 0;
    const ssize_t got = read(fds[0], &mark, 1);
    const auto painted = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    struct rusage usage;
    std::memset(&usage, 0, sizeof usage);
    wait4(pid, &status, 0, &usage);
    if (got != 1 || mark != 'p')
        return false;
    run.paintms = std::chrono::duration<double, std::milli>(painted - start).count();
    run.maxrsskb = usage.ru_maxrss;
    return true;
}
}

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], childmark) == 0)
        return child(argc, argv);

    const int runs = 10;
    std::vector<Run> results;
    for (int i = 0; i < runs; ++i) {
        Run r {};
        if (!runonce("/proc/self/exe", r)) {
            std::fprintf(stderr, "run %d: the window never painted\n", i + 1);
            return 1;
        }
        results.push_back(r);
    }
    std::vector<double> ms;
    long peak = 0;
    for (const Run &r : results) {
        ms.push_back(r.paintms);
        peak = std::max(peak, r.maxrsskb);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("runs: %d\n", runs);
    std::printf("first paint: median %.1f ms, min %.1f ms, max %.1f ms\n", ms[ms.size() / 2],
        ms.front(), ms.back());
    std::printf("peak resident: %.1f MB\n", peak / 1024.0);
    return 0;
}
