#include "startup.h"

#include "appstate.h"
#include "deferredpolish.h"
#include "mainwindow.h"
#include "portlist.h"
#include "timing.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <memory>

QPoint centrepos(QSize desktop, QSize window)
{
    // Integer division truncates toward zero, also for a desktop smaller than the window.
    return QPoint(
        (desktop.width() - window.width()) / 2, (desktop.height() - window.height() - 15) / 2);
}

void centrewindow(QWidget &window)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window.move(centrepos(screen->virtualSize(), window.size()));
}

bool applystylesheet(QWidget &window)
{
    QFile file(":/style/style.txt");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    window.setStyleSheet(QString::fromUtf8(file.readAll()));
    return true;
}

void installfontsubstitutes()
{
    // The device bar's labels are set in a narrow CJK system face; without it the default
    // face is too wide for "4IN8OUT:01" on a 79-pixel button.
    QFont::insertSubstitutions(QString::fromUtf8("宋体"), { "SimSun", "Liberation Sans Narrow" });
}

namespace {
// True while the event loop of runwindowunguarded runs.
bool looprunning = false;

// The loop's flag for its run, and the waits as they were before the window: a run that ended
// quitting leaves no wait that returns at once.
//
// The main window's close ends the loop itself (endprogram). The quit the toolkit posts once
// the last window has closed would come on top, from inside whatever wait takes it, and close
// every other window there: a progress window closed so would show itself again at its next
// step.
class LoopRun
{
public:
    LoopRun()
        : quitonlast(QGuiApplication::quitOnLastWindowClosed())
    {
        setquitting(false);
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }
    ~LoopRun()
    {
        looprunning = false;
        setquitting(false);
        QGuiApplication::setQuitOnLastWindowClosed(quitonlast);
    }
    int exec()
    {
        looprunning = true;
        const int rc = QApplication::exec();
        looprunning = false;
        return rc;
    }

private:
    bool quitonlast;
};

// Runs `work` once after the window's first frame: queued from the first expose, whose
// handling paints and flushes that frame, so the work cannot hold the frame back.
class AfterFirstFrame : public QObject
{
public:
    AfterFirstFrame(QWindow *window, std::function<void()> work)
        : work(std::move(work))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(obj)->isExposed()) {
            obj->removeEventFilter(this);
            QMetaObject::invokeMethod(this, work, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> work;
};

// While the window is built no widget has its final style sheet yet: a widget's own rules
// alone would be matched, its pictures decoded and its metrics taken for every style change,
// only to be done again once the window's sheet is in place, which sends every widget a style
// change of its own. Held back for that time.
class StyleChangeHold : public QObject
{
public:
    StyleChangeHold() { qApp->installEventFilter(this); }
    ~StyleChangeHold() override { release(); }
    void release() { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        // Only the window's own widgets get that second change; a window of its own that a
        // view makes keeps its style changes.
        return event->type() == QEvent::StyleChange && obj->isWidgetType()
            && static_cast<QWidget *>(obj)->window()->inherits("MainWindow");
    }
};

int runwindowunguarded(const std::function<void(MainWindow &)> &shown)
{
    installfontsubstitutes();
    // The port list is read while the window is built; the port-settings dialog takes it.
    prefetchportlist();
    appstate = new AppState();
    // Before the window, so that the shut-down in its destructor still runs quitting.
    LoopRun loop;
    StyleChangeHold stylehold;
    MainWindow w;
    stylehold.release();
    centrewindow(w);
    DeferredPolish polish;
    for (QMdiSubWindow *s :
        { appstate->subwingain, appstate->subwindelay, appstate->subwingeq, appstate->subwinpeak,
            appstate->subwinpeq, appstate->subwinlimit, appstate->subwinset })
        if (s)
            polish.hold(s->widget());
    applystylesheet(w);
    // What the first frame does not need waits for it: the hidden views' look, and the
    // About and port-settings dialogs, children of the window as before. Watched before the
    // window shows, so that no expose can come first.
    w.winId();
    AfterFirstFrame later(w.windowHandle(), [&] {
        polish.release();
        w.builddialogs();
    });
    w.show();
    if (shown)
        shown(w);
    return loop.exec();
}

void showthrown(const QString &text)
{
    QMessageBox::about(nullptr, "Error", text);
}
}

void endprogram()
{
    if (!looprunning)
        return;
    // A quit posted when the last window closes is dropped by the next nested loop that a
    // wait starts, and the program would stay without a window. This one reaches every loop
    // running now, and every one started later returns at once; so must the waits.
    setquitting(true);
    QCoreApplication::exit(0);
}

int runwindow(const std::function<void(MainWindow &)> &shown)
{
    try {
        return runwindowunguarded(shown);
    } catch (const QString &text) {
        showthrown(text);
        return 0;
    }
}

int runprogram(int &argc, char **argv, const std::function<void(MainWindow &)> &shown)
{
    std::unique_ptr<QApplication> app;
    try {
        app = std::make_unique<QApplication>(argc, argv);
        return runwindowunguarded(shown);
    } catch (const QString &text) {
        if (app)
            showthrown(text);
        return 0;
    }
}
