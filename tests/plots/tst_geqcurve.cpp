// The GEQ display: the summed bands, the bypasses, the band marker, that it draws the
// literal evaluation's points, and the GEQ frame passing the tip on.
#include "filtertables.h"
#include "formgeqdraw.h"
#include "formshowdraw.h"
#include "literalcurves.h"
#include "plotfixture.h"
#include "ui_formgeqdraw.h"

#include <QLabel>
#include <QtTest>

using namespace plots;

class tst_GeqCurve : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void flat();
    void oneband_data();
    void oneband();
    void bandbypass();
    void channelbypass();
    void matchesliteral();
    void marker_data();
    void marker();
    void tipissynchronous();

private:
    DeviceRecord *dev = nullptr;
};

void tst_GeqCurve::init()
{
    dev = flatrecord(2);
}

void tst_GeqCurve::flat()
{
    FormShowDraw w;
    QCOMPARE(w.size(), QSize(810, 225));
    const QPolygonF pts = w.curve();
    QCOMPARE(pts.size(), freqtabsize);
    QCOMPARE(pts.first(), QPointF(0, 75));
    QCOMPARE(pts.last(), QPointF(800, 75));
    for (const QPointF &p : pts)
        QCOMPARE(p.y(), 75.0);
    const QImage img = render(w);
    QVERIFY(reddish(img.pixelColor(500, 75)));
    // Filled in translucent orange below the line.
    const QColor fill = img.pixelColor(500, 200);
    QVERIFY(fill.alpha() > 50 && fill.red() > 200 && fill.green() > 60 && fill.green() < 140);
    QCOMPARE(img.pixelColor(500, 50).alpha(), 0);
}

void tst_GeqCurve::oneband_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // 202 Hz is a table frequency; 1016 Hz lies between 1000 and 1020.
    QTest::newRow("band 10") << 10 << 312 << 15;
    QTest::newRow("band 17") << 17 << 481 << 16;
}

void tst_GeqCurve::oneband()
{
    QFETCH(int, band);
    QFETCH(int, x);
    QFETCH(int, y);
    appstate->geqdb[band] = 12;
    FormShowDraw w;
    appstate->geqdb[band] = 12; // the constructor zeroes the gains
    const QPolygonF pts = w.curve();
    QPointF top = pts.first();
    for (const QPointF &p : pts) {
        if (p.y() < top.y())
            top = p;
    }
    QCOMPARE(top, QPointF(x, y));
}

void tst_GeqCurve::bandbypass()
{
    FormShowDraw w;
    appstate->geqdb[10] = 12;
    dev->geq[2][10] = 420 | 0x8000;
    for (const QPointF &p : w.curve())
        QCOMPARE(p.y(), 75.0);
    // The marker still shows the gain the view holds.
    w.showbandtip(10, "x");
    QCOMPARE(QPoint(w.point.x, w.point.y), QPoint(315, 20));
}

void tst_GeqCurve::channelbypass()
{
    FormShowDraw w;
    appstate->geqdb[10] = 12;
    w.showbandtip(10, "202Hz");
    dev->bypassflags[2] = 0x10;
    QVERIFY(w.curve().isEmpty());
    QImage img = render(w, {});
    for (int x : { 2, 500, 809 })
        QVERIFY(reddish(img.pixelColor(x, 75)));
    QCOMPARE(img.pixelColor(500, 200).alpha(), 0);
    QVERIFY(!w.findChild<QLabel *>("labelbypass")->isHidden());
    // The marker is drawn where it was put: its picture's top left is 10 pixels up-left.
    QVERIFY(img.pixelColor(w.point.x - 4, w.point.y - 4).alpha() > 0);

    dev->bypassflags[2] = 0;
    img = render(w, {});
    QVERIFY(w.findChild<QLabel *>("labelbypass")->isHidden());
    QVERIFY(img.pixelColor(500, 200).alpha() > 0);
}

void tst_GeqCurve::matchesliteral()
{
    QRandomGenerator g(31);
    FormShowDraw w;
    for (int run = 0; run < 60; ++run) {
        randomise(*dev, g);
        appstate->geqch = int(g.bounded(12));
        if (run % 3 == 0) {
            // Only a few bands away from 0 dB, as after a few slider moves.
            for (int b = 0; b < 31; ++b)
                appstate->geqdb[b] = b % 7 == run % 7 ? appstate->geqdb[b] : 0;
        }
        QVERIFY2(w.curve() == literal::geqcurve(), qPrintable(QString("run %1").arg(run)));
    }
}

void tst_GeqCurve::marker_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<double>("db");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("band 0 at 0 dB") << 0 << 0.0 << QPoint(75, 80);
    QTest::newRow("band 10 at +12") << 10 << 12.0 << QPoint(315, 20);
    QTest::newRow("band 30 at -30") << 30 << -30.0 << QPoint(796, 230);
    QTest::newRow("band 15 at +15") << 15 << 15.0 << QPoint(435, 5);
    QTest::newRow("band 5 at -0.5") << 5 << -0.5 << QPoint(195, 82);
}

void tst_GeqCurve::marker()
{
    QFETCH(int, band);
    QFETCH(double, db);
    QFETCH(QPoint, at);
    FormShowDraw w;
    QCOMPARE(QPoint(w.point.x, w.point.y), QPoint(300, 75));
    QVERIFY(!w.point.active);
    appstate->geqdb[band] = db;
    w.showbandtip(band, "tip");
    QCOMPARE(QPoint(w.point.x, w.point.y), at);
    QCOMPARE(w.point.tip, QString("tip"));
    QVERIFY(w.point.active);
    // Out of range it is left alone.
    w.showbandtip(31, "other");
    w.showbandtip(-1, "other");
    QCOMPARE(w.point.tip, QString("tip"));
}

void tst_GeqCurve::tipissynchronous()
{
    FormGeqDraw frame(nullptr);
    FormShowDraw *curve = frame.ui->widgetgeqshow;
    QCOMPARE(curve->geometry(), QRect(30, 13, 810, 225));
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    PaintCounter counter;
    curve->installEventFilter(&counter);
    appstate->geqdb[4] = 6;
    frame.showbandtip(4, "50.4Hz\n6.0dB");
    // Painted before the call returns, with no event processed.
    QCOMPARE(counter.paints, 1);
    QCOMPARE(curve->point.tip, QString("50.4Hz\n6.0dB"));
    QCOMPARE(curve->point.x, 171);
}

QTEST_MAIN(tst_GeqCurve)
#include "tst_geqcurve.moc"
