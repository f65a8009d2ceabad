// The program as a user starts it, left alone: for six seconds no window but the main one
// may show itself (a progress dialog does after its minimum duration unless it was reset).
#include "mainwindow.h"
#include "startup.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <QtTest>

class tst_StartIdle : public QObject
{
    Q_OBJECT

private slots:
    void onlythemainwindow();
};

void tst_StartIdle::onlythemainwindow()
{
    QStringList strays;
    bool sampled = false;
    const int rc = runwindow([&](MainWindow &w) {
        auto *sampler = new QTimer(&w);
        auto *clock = new QElapsedTimer;
        clock->start();
        QObject::connect(sampler, &QTimer::timeout, &w, [&, sampler, clock] {
            for (QWindow *win : QGuiApplication::topLevelWindows()) {
                if (!win->isVisible() || win == w.windowHandle())
                    continue;
                const QString what = QString("%1 \"%2\" %3x%4")
                                         .arg(win->objectName(), win->title())
                                         .arg(win->width())
                                         .arg(win->height());
                if (!strays.contains(what))
                    strays << what;
            }
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible() && top != &w && !strays.contains(top->objectName()))
                    strays << top->metaObject()->className() + QString(" ") + top->objectName();
            if (clock->elapsed() >= 6000) {
                sampler->stop();
                delete clock;
                sampled = true;
                // Closing the main window ends the program; a stray window would keep it.
                w.close();
                QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(2); });
            }
        });
        sampler->start(50);
    });
    QVERIFY(sampled);
    QVERIFY2(strays.isEmpty(), qPrintable(strays.join("; ")));
    QCOMPARE(rc, 0);
}

QTEST_MAIN(tst_StartIdle)
#include "tst_startidle.moc"
