// The program as a user starts it, its main window closed while a request sequence runs: the
// sequence ends with the port, no box is left over the closed window, and the event loop ends
// within a second with status 0. The close comes as a call from inside a running loop, and as
// the window system delivers one: queued from a thread of its own while the program's thread
// sleeps or waits, handled when that thread next looks at the window system's events.
#include "appstate.h"
#include "ccomctrl.h"
#include "devicerecord.h"
#include "emubench.h"
#include "formchtool.h"
#include "formsetview.h"
#include "formtoolbutton.h"
#include "mainwindow.h"
#include "modaldriver.h"
#include "portlist.h"
#include "programs.h"
#include "rig.h"
#include "shownwindows.h"
#include "startup.h"
#include "testfiles.h"
#include "timing.h"

#include <QImage>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {
// The moment the main window takes its close: what the progress window said then, and the
// bench's clock, against which nothing may reach the unit after.
class CloseTaken : public QObject
{
public:
    CloseTaken(QWidget *window, ShownWindows &watch)
        : watch(watch)
    {
        window->installEventFilter(this);
    }
    qint64 atus = -1;
    QString progresslabel;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close && atus < 0) {
            atus = EmuBench::nowus();
            watch.watching = true;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<QProgressDialog *>(top))
                    if (p->value() >= 0)
                        progresslabel = p->labelText();
        }
        return false;
    }

private:
    ShownWindows &watch;
};

// The window system's close from a thread of its own, once `ready` holds (looked at every
// 2 ms from that thread): queued as a platform queues the close it is told of, so the
// program's thread, wherever it is, takes it at its next look at the window system's events,
// through the same path as a close from the window manager (a modal window still blocks it).
class SystemClose
{
public:
    ~SystemClose() { stop(); }

    void start(QWindow *window, std::function<bool()> ready, const QElapsedTimer &clock)
    {
        worker = std::thread([this, window, ready, &clock] {
            while (!stopping) {
                if (ready()) {
                    postedms = clock.elapsed();
                    QWindowSystemInterface::handleCloseEvent<
                        QWindowSystemInterface::AsynchronousDelivery>(window);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    // Before the window goes: a close not yet sent never will be.
    void stop()
    {
        stopping = true;
        if (worker.joinable())
            worker.join();
    }

    std::atomic<qint64> postedms { -1 };

private:
    std::thread worker;
    std::atomic<bool> stopping { false };
};

QStringList visiblewindows()
{
    QStringList list;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible())
            list << top->metaObject()->className();
    return list;
}
}

enum Sequence { download, connectread, search, saveall, loading, savefile, logo, loadprogram };
// The close as QWidget::close(), as the window manager's close handled at once (from a timer
// inside a running loop), or as the window system queues it from another thread.
enum Delivery { closecall, windowmanager, windowsystem };

namespace {
// One unit on an emulated line, the program's only port, and the files a sequence opens.
struct Line
{
    Line()
    {
        unit.setworking(sampleprogram(41));
        const QStringList ports { bench.slavepath() };
        setportlistsource([ports] { return ports; });
        setportlist({});
        setportname(QString());
        cleardevicelist();
        writefile(path, sampleprogram(42));
        QImage black(132, 32, QImage::Format_RGB32);
        black.fill(Qt::black);
        black.save(picture);
    }
    ~Line()
    {
        setportlistsource({});
        settimescale(1.0);
    }

    EmuBench bench;
    EmuUnit &unit = bench.addunit(0x18, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K73");
    const QString picture = dir.filePath("logo.png");
};

// The steps a user takes before the sequence, at a scale of 0.1; the button that starts it
// (none for the search, which the menu starts).
QPushButton *reach(MainWindow &w, int sequence)
{
    settimescale(0.1);
    QPushButton *connectbutton = w.formtoolbutton->findChild<QPushButton *>("btnExcel");
    if (sequence != search) {
        w.actfindonline->trigger();
        QTest::mouseClick(w.formchtool->button(0), Qt::LeftButton);
    }
    if (sequence != search && sequence != connectread && sequence != savefile)
        QTest::mouseClick(connectbutton, Qt::LeftButton);
    if (sequence == saveall || sequence == logo || sequence == loadprogram)
        // the set-device view, its names read
        QTest::mouseClick(w.pushButton_7, Qt::LeftButton);
    if (sequence == loadprogram) {
        // Preset 31, on the tab shown first.
        auto *presets = formsetview->findChild<QTableWidget *>("effectwidget");
        QTest::mouseClick(presets->viewport(), Qt::LeftButton, {},
            presets->visualItemRect(presets->item(0, 0)).center());
    }
    if (sequence == logo)
        QTest::mouseClick(formsetview->findChild<QPushButton *>("pushButton_51"), Qt::LeftButton);
    switch (sequence) {
    case search:
        return nullptr;
    case saveall:
        return formsetview->findChild<QPushButton *>("btnloadcurdata_4");
    case logo:
        return formsetview->findChild<QPushButton *>("pushButton_61");
    case download:
    case loading:
        return w.formtoolbutton->findChild<QPushButton *>("Down_Button");
    case savefile:
        return w.formtoolbutton->findChild<QPushButton *>("Save_Button");
    case loadprogram:
        return formsetview->findChild<QPushButton *>("btn_loadprogram");
    default:
        return connectbutton;
    }
}
}

class tst_WindowClose : public QObject
{
    Q_OBJECT

private slots:
    void endsprogram_data();
    void endsprogram();
    void savefilewritten_data();
    void savefilewritten();
    void modalprogresskeepsclose();
    void loadingtakesnoinput();
};

void tst_WindowClose::endsprogram_data()
{
    QTest::addColumn<int>("sequence");
    QTest::addColumn<int>("delivery");
    QTest::addColumn<double>("scale"); // of the sequence's waits
    QTest::newRow("download, window manager's close") << int(download) << int(windowmanager) << 0.3;
    QTest::newRow("download, close()") << int(download) << int(closecall) << 0.3;
    QTest::newRow("connect read, window manager's close")
        << int(connectread) << int(windowmanager) << 0.3;
    QTest::newRow("search, window manager's close") << int(search) << int(windowmanager) << 0.3;
    QTest::newRow("set-device save all, window manager's close")
        << int(saveall) << int(windowmanager) << 0.3;
    QTest::newRow("Save File's waits, window manager's close")
        << int(savefile) << int(windowmanager) << 0.3;
    QTest::newRow("logo send, window manager's close") << int(logo) << int(windowmanager) << 0.3;

    QTest::newRow("download's loading phase (plain sleeps), window system")
        << int(loading) << int(windowsystem) << 0.3;
    QTest::newRow("download's loading phase, window system, real time")
        << int(loading) << int(windowsystem) << 1.0;
    QTest::newRow("download writes, window system") << int(download) << int(windowsystem) << 0.3;
    QTest::newRow("Save File's waits, window system") << int(savefile) << int(windowsystem) << 0.3;
    QTest::newRow("Save File's waits, window system, real time")
        << int(savefile) << int(windowsystem) << 1.0;
    QTest::newRow("logo send, window system") << int(logo) << int(windowsystem) << 0.3;
    QTest::newRow("logo send, window system, real time") << int(logo) << int(windowsystem) << 1.0;
    QTest::newRow("connect read, window system") << int(connectread) << int(windowsystem) << 0.3;
    QTest::newRow("search, window system") << int(search) << int(windowsystem) << 0.3;
    // The set-device view's operations show their modal progress window: see
    // modalprogresskeepsclose.
}

void tst_WindowClose::endsprogram()
{
    QFETCH(int, sequence);
    QFETCH(int, delivery);
    QFETCH(double, scale);
    Line line;
    EmuBench &bench = line.bench;
    const QString savepath = line.dir.filePath(sequence == saveall ? "all.K73S" : "saved.K73");
    const QStringList before = QDir(line.dir.path()).entryList(QDir::Files);
    ModalDriver driver;
    if (sequence == logo)
        driver.filenames << line.picture;
    driver.filenames << (sequence == saveall || sequence == savefile ? savepath : line.path);
    ShownWindows watch;

    QElapsedTimer clock;
    clock.start();
    // The sequences that send nothing for a while are closed a fixed time after their file
    // dialog is answered: the download's loading phase lasts 5 s at scale 1, Save File's waits
    // 8 s, its write coming after 2.4 s.
    std::atomic<qint64> answeredms { -1 };
    if (sequence == loading || sequence == savefile)
        driver.onfiledialog = [&](QFileDialog *) { answeredms = clock.elapsed(); };
    const int code = sequence == download ? 0x60
        : sequence == search              ? 0x01
        : sequence == logo                ? 0x13
                                          : 0x61;
    const int count = sequence == logo ? 4 : 8;
    const std::function<bool()> ready = [&] {
        if (sequence == loading || sequence == savefile)
            return answeredms >= 0 && clock.elapsed() - answeredms >= qint64(1300 * scale);
        return bench.count(code) >= count;
    };

    bool returned = false;
    QStringList leftshowing;
    qint64 closedms = -1;
    SystemClose systemclose;
    std::unique_ptr<CloseTaken> taken;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [&] {
        systemclose.stop();
        QCoreApplication::exit(2);
    });
    const int rc = runwindow([&](MainWindow &w) {
        taken = std::make_unique<CloseTaken>(&w, watch);
        QTimer::singleShot(0, &w, [&] {
            QPushButton *start = reach(w, sequence);
            if (sequence == logo)
                QVERIFY(start->isVisible());
            if (sequence != search && sequence != connectread && sequence != savefile)
                QVERIFY(appstate->curdev->online);
            if (delivery == windowsystem) {
                systemclose.start(w.windowHandle(), ready, clock);
            } else {
                auto *at = new QTimer(&w);
                connect(at, &QTimer::timeout, &w, [&, at] {
                    if (!ready())
                        return;
                    at->stop();
                    watch.watching = true;
                    closedms = clock.elapsed();
                    if (delivery == windowmanager)
                        w.windowHandle()->close();
                    else
                        w.close();
                });
                at->start(5);
            }
            bench.clearframes();
            settimescale(scale);
            if (start)
                QTest::mouseClick(start, Qt::LeftButton);
            else
                w.actfindonline->trigger();
            returned = true;
            leftshowing = visiblewindows();
        });
        watchdog.start(15000);
    });
    const qint64 endedms = clock.elapsed();
    watchdog.stop();
    systemclose.stop();

    if (delivery == windowsystem)
        closedms = systemclose.postedms;
    QVERIFY(closedms >= 0);
    QCOMPARE(rc, 0);
    QVERIFY(returned);
    QVERIFY2(endedms - closedms < 1000, qPrintable(QString::number(endedms - closedms)));
    QVERIFY(taken->atus >= 0);
    // The close came in the phase the row is about.
    if (sequence == loading)
        QCOMPARE(taken->progresslabel, QString("Loading data from file..."));
    if (sequence == savefile)
        QCOMPARE(taken->progresslabel, QString("Load Gui Current data..."));
    QVERIFY2(watch.shown.isEmpty(), qPrintable(watch.shown.join("; ")));
    QVERIFY2(leftshowing.isEmpty(), qPrintable(leftshowing.join("; ")));
    QVERIFY(driver.boxes.isEmpty());
    QTest::qWait(200);
    for (const EmuFrame &f : bench.frames())
        QVERIFY2(f.tfirstus < taken->atus, qPrintable(f.hex()));
    // No temporary file is left; Save File's file is written all the same (see
    // savefilewritten), the other sequences write none.
    QStringList after = before;
    if (sequence == savefile)
        after << "saved.K73";
    after.sort();
    QCOMPARE(QDir(line.dir.path()).entryList(QDir::Files), after);
}

void tst_WindowClose::savefilewritten_data()
{
    QTest::addColumn<int>("closeat"); // ms after the file dialog is answered, at scale 1
    QTest::addColumn<double>("scale"); // of the save's waits
    // The image goes into the file after 30 of the 100 waits of 80 ms, at 2400 ms.
    QTest::newRow("early in the waits") << 200 << 0.3;
    QTest::newRow("just before the write") << 2200 << 0.3;
    QTest::newRow("just after the write") << 2700 << 0.3;
    QTest::newRow("late in the waits") << 7200 << 0.3;
    QTest::newRow("early in the waits, real time") << 1000 << 1.0;
}

// The user names the file, then closes the window while Save File shows its progress: the
// named file is there as a save without the close writes it, and the program ends at once.
void tst_WindowClose::savefilewritten()
{
    QFETCH(int, closeat);
    QFETCH(double, scale);
    Line line;
    const QString reference = line.dir.filePath("reference.K73");
    const QString named = line.dir.filePath("named.K73");
    ModalDriver driver;
    driver.filenames << reference << named;
    ShownWindows watch;
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> answeredms { -1 };
    driver.onfiledialog = [&](QFileDialog *) {
        if (driver.filedialogs == 2)
            answeredms = clock.elapsed();
    };

    bool returned = false;
    bool referencesaved = false;
    QStringList leftshowing;
    SystemClose systemclose;
    std::unique_ptr<CloseTaken> taken;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [&] {
        systemclose.stop();
        QCoreApplication::exit(2);
    });
    const int rc = runwindow([&](MainWindow &w) {
        taken = std::make_unique<CloseTaken>(&w, watch);
        QTimer::singleShot(0, &w, [&] {
            QPushButton *save = reach(w, savefile);
            settimescale(scale);
            // The same save, to another name, without a close.
            QTest::mouseClick(save, Qt::LeftButton);
            referencesaved = QFile::exists(reference);
            systemclose.start(
                w.windowHandle(),
                [&] {
                    return answeredms >= 0
                        && clock.elapsed() - answeredms >= qint64(closeat * scale);
                },
                clock);
            QTest::mouseClick(save, Qt::LeftButton);
            returned = true;
            leftshowing = visiblewindows();
        });
        watchdog.start(30000);
    });
    const qint64 endedms = clock.elapsed();
    watchdog.stop();
    systemclose.stop();

    QVERIFY(referencesaved);
    QVERIFY(returned);
    QCOMPARE(rc, 0);
    QVERIFY(systemclose.postedms >= 0);
    QVERIFY2(endedms - systemclose.postedms < 1000,
        qPrintable(QString::number(endedms - systemclose.postedms)));
    // The close came during the waits.
    QVERIFY(taken->atus >= 0);
    QCOMPARE(taken->progresslabel, QString("Load Gui Current data..."));
    QVERIFY2(watch.shown.isEmpty(), qPrintable(watch.shown.join("; ")));
    QVERIFY2(leftshowing.isEmpty(), qPrintable(leftshowing.join("; ")));
    QVERIFY(driver.boxes.isEmpty());
    const QByteArray expected = readfile(reference);
    QCOMPARE(expected.size(), 1664);
    QCOMPARE(readfile(named), expected);
    // Nothing else, no temporary file either.
    QStringList files { "logo.png", "named.K73", "p.K73", "reference.K73" };
    QCOMPARE(QDir(line.dir.path()).entryList(QDir::Files), files);
}

// The set-device view's progress window is modal while it shows: the window system's close of
// the main window is refused then, as for any window a modal one blocks. The operation goes to
// its end; a close once it has ended ends the program.
void tst_WindowClose::modalprogresskeepsclose()
{
    Line line;
    ModalDriver driver;
    QElapsedTimer clock;
    clock.start();
    bool returned = false;
    bool modalshown = false;
    int reads = -1;
    bool stillopen = false;
    SystemClose first;
    SystemClose second;
    std::unique_ptr<CloseTaken> taken;
    ShownWindows watch;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [&] {
        first.stop();
        second.stop();
        QCoreApplication::exit(2);
    });
    const int rc = runwindow([&](MainWindow &w) {
        taken = std::make_unique<CloseTaken>(&w, watch);
        QTimer::singleShot(0, &w, [&] {
            QPushButton *start = reach(w, loadprogram);
            QVERIFY(appstate->curdev->online);
            line.bench.clearframes();
            first.start(
                w.windowHandle(), [&] { return line.bench.count(0x61) >= 8; }, clock);
            auto *look = new QTimer(&w);
            connect(look, &QTimer::timeout, &w, [&, look] {
                if (first.postedms < 0)
                    return;
                look->stop();
                modalshown = formsetview->progress.isVisible() && formsetview->progress.isModal();
            });
            look->start(5);
            QTest::mouseClick(start, Qt::LeftButton);
            returned = true;
            reads = line.bench.count(0x61);
            stillopen = w.isVisible();
            second.start(
                w.windowHandle(), [] { return true; }, clock);
        });
        watchdog.start(20000);
    });
    const qint64 endedms = clock.elapsed();
    watchdog.stop();
    first.stop();
    second.stop();

    QVERIFY(returned);
    QVERIFY(first.postedms >= 0);
    QVERIFY(modalshown);
    // The first close changed nothing: the read went on, all 26 blocks.
    QVERIFY2(reads >= 26, qPrintable(QString::number(reads)));
    QVERIFY(stillopen);
    QVERIFY(driver.boxes.isEmpty());
    QCOMPARE(rc, 0);
    QVERIFY(taken->atus >= 0);
    QVERIFY2(
        endedms - second.postedms < 1000, qPrintable(QString::number(endedms - second.postedms)));
}

// The download's loading phase looks at the window system's events for a close, but takes no
// input: a click on the gain view's button, delivered by the window system meanwhile, is
// dropped, and the whole file goes to the unit. The same click after the download shows that
// view.
void tst_WindowClose::loadingtakesnoinput()
{
    Rig rig(1, 0.3);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    rig.connectfirst();
    QVERIFY(appstate->curdev->online);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K73");
    writefile(path, sampleprogram(43));
    ModalDriver driver;
    driver.filenames << path;
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> answeredms { -1 };
    driver.onfiledialog = [&](QFileDialog *) { answeredms = clock.elapsed(); };
    QWindow *const window = rig.w->windowHandle();
    QPushButton *const gain = rig.w->pushButton_2;
    QVERIFY(!gain->isChecked());
    const QPointF at = gain->mapTo(rig.w, gain->rect().center());
    const QPointF global = window->mapToGlobal(at);
    const auto click = [window, at, global] {
        using W = QWindowSystemInterface;
        W::handleMouseEvent<W::AsynchronousDelivery>(
            window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        W::handleMouseEvent<W::AsynchronousDelivery>(
            window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    };
    std::atomic<qint64> clickedms { -1 };
    std::thread clicker([&] {
        while (clock.elapsed() < 20000) {
            if (answeredms >= 0 && clock.elapsed() - answeredms >= 400) {
                clickedms = clock.elapsed();
                click();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    rig.bus().clearframes();
    QTest::mouseClick(rig.toolbutton("Down_Button"), Qt::LeftButton);
    clicker.join();
    QTest::qWait(100);

    QVERIFY(clickedms >= 0);
    // Well inside the loading phase, which lasts 1.5 s here.
    QVERIFY2(clickedms - answeredms < 1000, qPrintable(QString::number(clickedms - answeredms)));
    QVERIFY(!gain->isChecked());
    QVERIFY(driver.boxes.isEmpty());
    QCOMPARE(unit.working(), sampleprogram(43));
    QCOMPARE(rig.bus().count(0x62), 1);

    click();
    QTRY_VERIFY(gain->isChecked());
}

QTEST_MAIN(tst_WindowClose)
#include "tst_windowclose.moc"
