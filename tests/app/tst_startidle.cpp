// The program as a user starts it, left alone: for six seconds no window but the main one
// may show itself (a progress dialog does after its minimum duration unless it was reset).
// Start-up holds the hidden views' look back until the first frame is up; once it is, every
// view must be exactly as a window built and styled the plain way has it.
#include "appstate.h"
#include "dialogabout.h"
#include "dialogcom.h"
#include "mainwindow.h"
#include "startup.h"

#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {
struct ViewLook
{
    QStringList tree; // every widget: class, name, geometry, hidden
    QImage image;
};

void describe(const QWidget *w, int depth, QStringList &out)
{
    out << QString("%1%2 %3 %4,%5 %6x%7%8")
               .arg(QString(depth, ' '), w->metaObject()->className(), w->objectName())
               .arg(w->x())
               .arg(w->y())
               .arg(w->width())
               .arg(w->height())
               .arg(w->isHidden() ? " hidden" : "");
    for (const QObject *o : w->children())
        if (o->isWidgetType())
            describe(static_cast<const QWidget *>(o), depth + 1, out);
}

// Each view by its title, as the window holds it now.
QMap<QString, ViewLook> looks()
{
    QMap<QString, ViewLook> m;
    for (QMdiSubWindow *s : { appstate->subwinmain, appstate->subwingain, appstate->subwindelay,
             appstate->subwingeq, appstate->subwinpeak, appstate->subwinpeq, appstate->subwinlimit,
             appstate->subwinset }) {
        QWidget *view = s->widget();
        view->ensurePolished();
        ViewLook &l = m[view->windowTitle()];
        describe(view, 0, l.tree);
        l.image = view->grab().toImage();
    }
    return m;
}
}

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
    QMap<QString, ViewLook> started;
    bool waitedforframe = false;
    bool dialogsafter = false;
    const int rc = runwindow([&](MainWindow &w) {
        // Shown but not yet on screen: what waits for the first frame is still waiting.
        waitedforframe = !dialogabout && !dialogcom
            && appstate->subwingain->widget()->findChildren<QWidget *>().isEmpty();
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
                dialogsafter = dialogabout && dialogabout->parent() == &w && dialogcom
                    && dialogcom->parent() == &w;
                started = looks();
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
    QVERIFY(waitedforframe);
    QVERIFY(dialogsafter);

    // The same window built and styled in one go, as the views then look.
    appstate = new AppState;
    QMap<QString, ViewLook> plain;
    {
        MainWindow w;
        QVERIFY(applystylesheet(w));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        plain = looks();
    }
    QCOMPARE(started.keys(), plain.keys());
    for (const QString &title : plain.keys()) {
        QCOMPARE(started[title].tree, plain[title].tree);
        QVERIFY2(started[title].image == plain[title].image, qPrintable(title));
    }
}

QTEST_MAIN(tst_StartIdle)
#include "tst_startidle.moc"
