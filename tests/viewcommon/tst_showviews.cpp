/*
 * Checks the functions that bring one sub-window of the document area forward, using one
 * application state and one area built once for the run. Before each test the main overview is
 * made the one visible window, with no lock set and the layout marked as ready. A table then runs
 * every function under lock kinds 0 to 4, and two further tests cover the time before layout and
 * what the state's destructor deletes.
 */
#include "appstate.h"
#include "showviews.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include <memory>

using ShowFn = void (*)();
// Lets a function pointer travel through a test data column and be read back with QFETCH.
Q_DECLARE_METATYPE(ShowFn)

class tst_ShowViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void show_data();
    void show();
    void beforelayout();
    void destructordeletessubwindows();

private:
    QMdiSubWindow *add(QMdiSubWindow **slot);
    std::unique_ptr<QMdiArea> area;
    QMdiSubWindow *wins[8] = {};
};

QMdiSubWindow *tst_ShowViews::add(QMdiSubWindow **slot)
{
    auto *w = area->addSubWindow(new QWidget);
    *slot = w;
    return w;
}

void tst_ShowViews::initTestCase()
{
    appstate = new AppState;
    appstate->curdev = new DeviceRecord;
    area = std::make_unique<QMdiArea>();
    area->resize(919, 605);
    // This order fixes the indexes into wins that the table's win column uses: 0 is the main
    // window, 4 the geq one.
    QMdiSubWindow **slotsof[8] = { &appstate->subwinmain, &appstate->subwingain,
        &appstate->subwindelay, &appstate->subwinpeq, &appstate->subwingeq, &appstate->subwinlimit,
        &appstate->subwinset, &appstate->subwinpeak };
    for (int i = 0; i < 8; ++i)
        wins[i] = add(slotsof[i]);
    // A child counts as visible only while its ancestors are shown, so the area must be up before
    // isVisible is checked.
    area->show();
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
}

void tst_ShowViews::init()
{
    appstate->subwinready = 1;
    appstate->curdev->lockstate = 0;
    for (int i = 1; i < 8; ++i)
        wins[i]->hide();
    wins[0]->show();
}

void tst_ShowViews::cleanupTestCase()
{
    // The document area owns the sub-windows.
    appstate->subwinmain = appstate->subwingain = appstate->subwindelay = appstate->subwinpeq
        = appstate->subwingeq = appstate->subwinlimit = appstate->subwinset = appstate->subwinpeak
        = nullptr;
    area.reset();
}

void tst_ShowViews::show_data()
{
    QTest::addColumn<ShowFn>("fn");
    QTest::addColumn<int>("win");
    QTest::addColumn<int>("lock");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("meteron");
    struct Row
    {
        const char *name;
        ShowFn fn;
        int win;
        bool gated;
        int meter;
    };
    const Row rows[] = {
        { "main", showmainview, 0, false, 0 },
        { "gain", showgainview, 1, true, 1 },
        { "delay", showdelayview, 2, true, 0 },
        { "peq", showpeqview, 3, true, 0 },
        { "geq", showgeqview, 4, true, 0 },
        { "limit", showlimitview, 5, true, 0 },
        { "set", showsetview, 6, false, 0 },
        { "peak", showpeakview, 7, true, 0 },
    };
    // Gives 40 rows, 8 views by 5 lock kinds. A gated view is expected to be refused under 2 and
    // 4, so "gain lock 2" has shown false but still a meter value of 1.
    for (const Row &r : rows)
        for (int lock = 0; lock <= 4; ++lock)
            QTest::newRow(qPrintable(QStringLiteral("%1 lock %2").arg(r.name).arg(lock)))
                << r.fn << r.win << lock << (!r.gated || (lock != 2 && lock != 4)) << r.meter;
}

void tst_ShowViews::show()
{
    QFETCH(ShowFn, fn);
    QFETCH(int, win);
    QFETCH(int, lock);
    QFETCH(bool, shown);
    QFETCH(int, meteron);
    appstate->curdev->lockstate = static_cast<byte>(lock);
    // Starts from the opposite of the expected value, so the comparison below fails if the
    // function never writes the flag.
    appstate->meteron = meteron ? 0 : 1;
    fn();
    // The meter flag is set even when the view is refused.
    QCOMPARE(int(appstate->meteron), meteron);
    QCOMPARE(wins[win]->isVisible(), shown || win == 0);
    QVERIFY(wins[0]->isVisible());
    if (shown) {
        QVERIFY(wins[win]->windowState() & Qt::WindowMaximized);
        QVERIFY(wins[win]->windowFlags() & Qt::FramelessWindowHint);
        QTRY_COMPARE(area->activeSubWindow(), wins[win]);
    }
}

// Before the main window has laid out the sub-windows the state and flags are left alone.
void tst_ShowViews::beforelayout()
{
    appstate->subwinready = 0;
    // Earlier rows may have left this window maximised and frameless; both are cleared so that the
    // checks below see only what this call does.
    wins[4]->setWindowState(Qt::WindowNoState);
    wins[4]->setWindowFlags(Qt::SubWindow);
    showgeqview();
    QVERIFY(wins[4]->isVisible());
    QVERIFY(!(wins[4]->windowState() & Qt::WindowMaximized));
    QVERIFY(!(wins[4]->windowFlags() & Qt::FramelessWindowHint));
}

// The limiter and peak sub-windows are left to the document area.
void tst_ShowViews::destructordeletessubwindows()
{
    QMdiArea other;
    auto *s = new AppState;
    QMdiSubWindow **slotsof[8] = { &s->subwinmain, &s->subwingain, &s->subwindelay, &s->subwinpeq,
        &s->subwingeq, &s->subwinlimit, &s->subwinset, &s->subwinpeak };
    // A QPointer turns null when its object is deleted, which lets the last loop tell the deleted
    // windows from the two, 5 and 7, that the area still holds.
    QPointer<QMdiSubWindow> made[8];
    for (int i = 0; i < 8; ++i)
        made[i] = *slotsof[i] = other.addSubWindow(new QWidget);
    delete s;
    for (int i = 0; i < 8; ++i)
        QCOMPARE(made[i].isNull(), i != 5 && i != 7);
}

QTEST_MAIN(tst_ShowViews)
#include "tst_showviews.moc"
