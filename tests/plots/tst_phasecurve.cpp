// The all-pass phase curve: the fold into -180..+180, the flat cases, one all-pass band,
// and the literal evaluation's points.
#include "filtertables.h"
#include "formccurvphase.h"
#include "literalcurves.h"
#include "plotfixture.h"

#include <QtTest>

#include <functional>

using namespace plots;

// Checks the points FormCcurvPhase computes and the pixels it paints, first against fixed numbers
// and then against literal::phasecurve(). init() calls flatrecord(4) before every test and data
// row, and the tests write bands straight into that record and then call curve(), without telling
// the widget of the change. In the points, y 100 is 0 degrees, 200 is -180 and 0 is +180, so a
// pixel is 1.8 degrees.
class tst_PhaseCurve : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fold_data();
    void fold();
    void flat_data();
    void flat();
    void onefilter();
    void matchesliteral();
    void followsedits();

private:
    DeviceRecord *dev = nullptr;
};

void tst_PhaseCurve::init()
{
    dev = flatrecord(4);
}

void tst_PhaseCurve::fold_data()
{
    QTest::addColumn<float>("sum");
    QTest::addColumn<float>("folded");
    QTest::newRow("in range") << 179.5f << 179.5f;
    QTest::newRow("180") << 180.0f << 180.0f;
    QTest::newRow("-180") << -180.0f << -180.0f;
    QTest::newRow("-200") << -200.0f << 160.0f;
    QTest::newRow("200") << 200.0f << -160.0f;
    QTest::newRow("-360") << -360.0f << 0.0f;
    QTest::newRow("360") << 360.0f << 0.0f;
    // Both ends belong to the range and keep the sign of the sum: 540 - 360 gives 180, while -540
    // + 360 gives -180.
    QTest::newRow("540") << 540.0f << 180.0f;
    QTest::newRow("-540") << -540.0f << -180.0f;
    QTest::newRow("725") << 725.0f << 5.0f;
    // More than one turn may have to be added: -1000 + 3 × 360 = 80.
    QTest::newRow("-1000") << -1000.0f << 80.0f;
}

void tst_PhaseCurve::fold()
{
    QFETCH(float, sum);
    QFETCH(float, folded);
    QCOMPARE(FormCcurvPhase::fold(sum), folded);
}

void tst_PhaseCurve::flat_data()
{
    QTest::addColumn<int>("bandtype");
    QTest::addColumn<int>("bypassflags");
    QTest::newRow("no all pass") << 0 << 0;
    QTest::newRow("channel bypassed") << 5 << 1;
    // 0x80 on top of type 5 bypasses this band alone; the row before uses the channel's flag
    // instead.
    QTest::newRow("all pass bypassed") << 0x85 << 0;
}

void tst_PhaseCurve::flat()
{
    QFETCH(int, bandtype);
    QFETCH(int, bypassflags);
    dev->peq[4][2] = { byte(bandtype), 238, 300, 0 };
    dev->bypassflags[4] = byte(bypassflags);
    FormCcurvPhase w;
    w.resize(410, 200);
    const QPolygonF pts = w.curve();
    QCOMPARE(pts.first(), QPointF(0, 100));
    QCOMPARE(pts.last(), QPointF(402, 100));
    for (const QPointF &p : pts)
        QCOMPARE(p.y(), 100.0);
    const QImage img = render(w);
    QVERIFY(reddish(img.pixelColor(200, 100)));
    // The area below the line is filled and that above it stays transparent.
    QVERIFY(img.pixelColor(200, 180).alpha() > 50);
    QCOMPARE(img.pixelColor(200, 50).alpha(), 0);
}

void tst_PhaseCurve::onefilter()
{
    // Its Q setting is ignored: every all-pass turns at Q 0.707.
    dev->peq[4][3] = { 5, 238, 300, 33 };
    FormCcurvPhase w;
    const QPolygonF pts = w.curve();
    QCOMPARE(pts[0].x(), 0.0);
    QVERIFY(qAbs(pts[0].y() - 100.9) < 0.05);
    // The index is not the column: point 238, the band's own frequency, lies at x 240. One point
    // further the phase has passed -180 and folds to about +177, which is (100 - 1.8) × 1.8.
    QCOMPARE(pts[238].x(), 240.0);
    QVERIFY(qAbs(pts[238].y() - 200) < 0.01);
    QCOMPARE(pts[239].x(), 241.0);
    QVERIFY(qAbs(pts[239].y() - 1.8) < 0.05);
    QVERIFY(qAbs(pts[398].y() - 99.2) < 0.05);
    // Two of them sum towards -360 and fold back near the frequency.
    dev->peq[4][5] = { 5, 238, 300, 0 };
    const QPolygonF two = w.curve();
    // Below 1 kHz one band is well past -90 degrees, so two pass -180 and fold to positive.
    QVERIFY(pts[230].y() > 180);
    QVERIFY(two[230].y() < 100);
    QCOMPARE(two, literal::phasecurve());
}

void tst_PhaseCurve::matchesliteral()
{
    // The fixed seed makes a failing run repeatable. One widget serves all runs, so phases kept
    // from an earlier record would show as a difference.
    QRandomGenerator g(11);
    FormCcurvPhase w;
    for (int run = 0; run < 100; ++run) {
        randomise(*dev, g);
        appstate->peqch = int(g.bounded(12));
        QVERIFY2(w.curve() == literal::phasecurve(), qPrintable(QString("run %1").arg(run)));
    }
}

void tst_PhaseCurve::followsedits()
{
    // The curve keeps each band's phase for its frequency: every edit must still show.
    dev->peq[4][1] = { 5, 200, 300, 0 };
    FormCcurvPhase w;
    const QPolygonF first = w.curve();
    QCOMPARE(w.curve(), first);
    // The edits build on each other, so their order matters: band 4 joins at the frequency band 1
    // already has, then stays alone when band 1 becomes type 0.
    const QList<std::function<void()>> edits = { [&] { dev->peq[4][1].freq = 201; },
        [&] { dev->peq[4][1].bandtype = 0x85; }, [&] { dev->peq[4][1].bandtype = 5; },
        [&] {
            dev->peq[4][4] = { 5, 201, 300, 0 };
        },
        [&] { dev->peq[4][1].bandtype = 0; }, [&] { dev->bypassflags[4] = 1; },
        [&] { dev->bypassflags[4] = 0; }, [&] { appstate->peqch = 7; },
        [&] { dev->peq[4][4].freq = 200; } };
    for (const auto &edit : edits) {
        edit();
        QCOMPARE(w.curve(), literal::phasecurve());
    }
}

QTEST_MAIN(tst_PhaseCurve)
#include "tst_phasecurve.moc"
