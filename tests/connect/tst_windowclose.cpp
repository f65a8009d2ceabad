// The program as a user starts it, its main window closed while a request sequence runs: the
// sequence ends with the port, no box is left over the closed window, and the event loop ends
// within a second with status 0.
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
#include "startup.h"
#include "testfiles.h"
#include "timing.h"

#include <QTemporaryDir>
#include <QWindow>

namespace {
// The windows that show themselves once armed.
class ShowWatch : public QObject
{
public:
    // A filter on qApp sees the events of all objects in the GUI thread, so a box opened deep
    // inside the program is caught without the test knowing about it.
    ShowWatch() { qApp->installEventFilter(this); }
    ~ShowWatch() override { qApp->removeEventFilter(this); }
    // Stays false until just before the close, so the main window and views that show during the
    // set-up are not recorded.
    bool armed = false;
    QStringList shown;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        // Child widgets get Show events too, and so do QWindow objects; isWidgetType() has to come
        // first because it makes the casts valid.
        if (armed && event->type() == QEvent::Show && obj->isWidgetType()
            && static_cast<QWidget *>(obj)->isWindow())
            shown << QString("%1 \"%2\"")
                         .arg(obj->metaObject()->className(),
                             static_cast<QWidget *>(obj)->windowTitle());
        // False lets the event go on to its receiver, so watching changes nothing in the program.
        return false;
    }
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

enum Sequence { download, connectread, search, saveall };

class tst_WindowClose : public QObject
{
    Q_OBJECT

private slots:
    void endsprogram_data();
    void endsprogram();
};

void tst_WindowClose::endsprogram_data()
{
    QTest::addColumn<int>("sequence");
    QTest::addColumn<bool>("bywindowmanager");
    QTest::newRow("download, window manager's close") << int(download) << true;
    QTest::newRow("download, close()") << int(download) << false;
    QTest::newRow("connect read, window manager's close") << int(connectread) << true;
    QTest::newRow("search, window manager's close") << int(search) << true;
    QTest::newRow("set-device save all, window manager's close") << int(saveall) << true;
}

void tst_WindowClose::endsprogram()
{
    QFETCH(int, sequence);
    QFETCH(bool, bywindowmanager);
    // The time scale and the port list source outlive this function, so both are put back before
    // the first QVERIFY below, which would return at once on failure.
    settimescale(0.3);
    EmuBench bench;
    EmuUnit &unit = bench.addunit(0x18, 1);
    unit.setworking(sampleprogram(41));
    const QStringList ports { bench.slavepath() };
    setportlistsource([ports] { return ports; });
    setportlist({});
    setportname(QString());
    cleardevicelist();
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K73");
    writefile(path, sampleprogram(42));
    const QString savepath = dir.filePath("all.K73S");
    ModalDriver driver;
    // Only the save-all row is given the path that must not exist at the end; the other rows get
    // the file just written.
    driver.filenames << (sequence == saveall ? savepath : path);
    ShowWatch watch;

    // Set once the click or trigger that starts the sequence has come back, so it stays false if
    // that call hangs.
    bool returned = false;
    QStringList leftshowing;
    QElapsedTimer sinceclose;
    // No frame count can be -1, so a close that never happened cannot pass for a match.
    qsizetype sentatclose = -1;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Status 2 differs from the 0 checked below, so a hanging program ends as a failure.
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    const int rc = runwindow([&](MainWindow &w) {
        // The zero timer puts the steps off until the event loop runs, as a user's clicks would
        // be.
        QTimer::singleShot(0, &w, [&] {
            QPushButton *connectbutton = w.formtoolbutton->findChild<QPushButton *>("btnExcel");
            if (sequence != search) {
                w.actfindonline->trigger();
                QTest::mouseClick(w.formchtool->button(0), Qt::LeftButton);
            }
            // For the connect read row this click is the sequence under test, so it is left out
            // here and made further down.
            if (sequence == download || sequence == saveall) {
                QTest::mouseClick(connectbutton, Qt::LeftButton);
                QVERIFY(appstate->curdev->online);
            }
            if (sequence == saveall) // the set-device view, its names read
                QTest::mouseClick(w.pushButton_7, Qt::LeftButton);
            const int code = sequence == download ? 0x60 : sequence == search ? 0x01 : 0x61;
            auto *at = new QTimer(&w);
            // The timer can tick after the enclosing lambda has returned, so at and code are
            // captured by value.
            connect(at, &QTimer::timeout, &w, [&, at, code] {
                // Eight frames of the sequence's own code show that it is well under way when the
                // close comes.
                if (bench.count(code) < 8)
                    return;
                // Stopped before the close, so that a later tick cannot close the window a second
                // time.
                at->stop();
                sentatclose = bench.frames().size();
                watch.armed = true;
                sinceclose.start();
                if (bywindowmanager)
                    w.windowHandle()->close();
                else
                    w.close();
            });
            // Started before the click below, which may not return until the sequence is over.
            at->start(5);
            // Drops the frames of the preparation. Save all connects first and waits for 0x61, the
            // code the connect read row counts, so old frames could otherwise trigger the close
            // too early.
            bench.clearframes();
            if (sequence == search)
                w.actfindonline->trigger();
            else if (sequence == saveall)
                QTest::mouseClick(
                    formsetview->findChild<QPushButton *>("btnloadcurdata_4"), Qt::LeftButton);
            else
                QTest::mouseClick(sequence == download
                        ? w.formtoolbutton->findChild<QPushButton *>("Down_Button")
                        : connectbutton,
                    Qt::LeftButton);
            returned = true;
            // Taken as soon as the call returns, while the event loop has yet to end, so a window
            // left open is still found.
            leftshowing = visiblewindows();
        });
        watchdog.start(30000);
    });
    // Read before the clean-up, so that only the program's own ending counts against the 1000 ms.
    const qint64 ended = sinceclose.elapsed();
    watchdog.stop();
    setportlistsource({});
    settimescale(1.0);

    QVERIFY(sinceclose.isValid());
    QVERIFY(returned);
    QCOMPARE(rc, 0);
    QVERIFY2(ended < 1000, qPrintable(QString::number(ended)));
    QVERIFY2(watch.shown.isEmpty(), qPrintable(watch.shown.join("; ")));
    QVERIFY2(leftshowing.isEmpty(), qPrintable(leftshowing.join("; ")));
    QVERIFY(driver.boxes.isEmpty());
    // The count was taken just before the close, so a single frame sent after it, even during
    // these extra 200 ms, fails the comparison.
    QTest::qWait(200);
    QCOMPARE(bench.frames().size(), sentatclose);
    QVERIFY(!QFile::exists(savepath));
}

QTEST_MAIN(tst_WindowClose)
#include "tst_windowclose.moc"
