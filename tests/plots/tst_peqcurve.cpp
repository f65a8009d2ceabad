// The PEQ and crossover curve: what it draws from a small record, that it draws exactly the
// literal evaluation's points, its markers and what a drag reports; and the PEQ frame
// passing the drags on.
#include "ccurvewidget.h"
#include "cfiltercalc.h"
#include "filtertables.h"
#include "formeqdraw.h"
#include "literalcurves.h"
#include "plotfixture.h"
#include "ui_ccurvewidget.h"
#include "ui_formeqdraw.h"

#include <QPainter>
#include <QPainterPath>
#include <QtTest>

using namespace plots;

namespace {
// Keeps just the y of each point, cut to a whole pixel, so two curves compare as plain lists. The
// x values drop out, and an empty curve gives an empty list.
QList<int> ys(const QPolygonF &pts)
{
    QList<int> out;
    for (const QPointF &p : pts)
        out << int(p.y());
    return out;
}

// Counts the seven band markers only; the two crossover markers, hppoint and lppoint, are left
// out.
int markersvisible(const CCurveWidget &w)
{
    int n = 0;
    for (int b = 0; b < 7; ++b)
        n += w.bandpoints[b].visible ? 1 : 0;
    return n;
}

// Presses without releasing, so a marker stays grabbed for the moves that follow until a test
// sends the release itself.
void press(QWidget *w, QPoint at)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
}
}

// QtTest runs each private slot as a test, and a slot named with _data supplies the rows for the
// test of the same name. The tests edit the current record directly and then ask the widget for
// its curve, markers or signals.
class tst_PeqCurve : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void flat();
    void bypassedinput();
    void bypassedoutput();
    void bandpeak();
    void lowshelf();
    void bandbypass();
    void crossover_data();
    void crossover();
    void butterworthnear();
    void matchesliteral();
    void drawsliteralpixels();
    void bandcount_data();
    void bandcount();
    void drag_data();
    void drag();
    void crossoverdrag_data();
    void crossoverdrag();
    void bandchangedonce();
    void invisiblenotgrabbed();
    void redrawallbtns();
    void tips_data();
    void tips();
    void framepassesdrags();

private:
    // Not owned: flatrecord() holds the record and destroys the previous one when called again, so
    // a test that calls it must assign the result here before using dev.
    DeviceRecord *dev = nullptr;
};

// QtTest calls this before every test function and every data row, so edits to the record and to
// the channel or type in appstate never carry over. The default is PEQ channel 4, the first
// output, whose crossover settings are highpass[0] and lowpass[0].
void tst_PeqCurve::init()
{
    dev = flatrecord();
}

void tst_PeqCurve::flat()
{
    CCurveWidget w;
    // The scale used throughout is y = 75 - 5 * dB, cut to whole pixels: 0 dB lies at 75, +12 dB
    // at 15 and -20 dB at 175.
    const QPolygonF pts = w.curve();
    QCOMPARE(pts.size(), freqtabsize);
    QCOMPARE(pts.first().x(), 0.0);
    QCOMPARE(pts.last().x(), 800.0);
    for (const QPointF &p : pts)
        QCOMPARE(p.y(), 75.0);
    w.resize(810, 225);
    const QImage img = render(w);
    QVERIFY(reddish(img.pixelColor(300, 75)));
    // Filled below the line, nothing above it.
    QVERIFY(img.pixelColor(300, 150).alpha() > 50);
    QCOMPARE(img.pixelColor(300, 40).alpha(), 0);
    QVERIFY(w.findChild<QLabel *>("labelbypass")->isHidden());
}

void tst_PeqCurve::bypassedinput()
{
    // Channel 1 is an input, so it has no crossover and a bypass leaves nothing to plot. The new
    // record replaces the one init() made.
    dev = flatrecord(1);
    dev->bypassflags[1] = 0x01;
    dev->peq[1][0].gain = 420;
    CCurveWidget w;
    w.resize(810, 225);
    w.redrawallbtns();
    QVERIFY(w.curve().isEmpty());
    // Empty flags leave the child widgets out, so the bypass label cannot cover the pixels probed
    // below.
    const QImage img = render(w, {});
    // Clear of the markers, which sit on the line too.
    for (int x : { 2, 250, 809 })
        QVERIFY2(reddish(img.pixelColor(x, 75)), qPrintable(QString::number(x)));
    QCOMPARE(img.pixelColor(250, 150).alpha(), 0);
    QVERIFY(!w.findChild<QLabel *>("labelbypass")->isHidden());
    // The markers are still drawn: band 1's picture sits at its position, at +12 dB.
    const CHoverPoint &m = w.bandpoints[0];
    // Gain 420 means (420 - 300) / 10 = +12 dB, so the marker belongs at 75 - 60 = 15 even while
    // the channel is bypassed.
    QCOMPARE(m.y, 15);
    QVERIFY(img.pixelColor(m.x, m.y).alpha() > 0);
}

// On an output the bypass takes out the bands but not the crossover, so the bypassed curve must
// equal the one with the high-pass alone.
void tst_PeqCurve::bypassedoutput()
{
    dev->highpass[0] = { 2, 238 };
    CCurveWidget w;
    // Taken while every band is still at 0 dB, which makes it the high-pass response by itself.
    const QList<int> crossoveralone = ys(w.curve());
    dev->peq[4][2].gain = 420;
    dev->peq[4][5] = { 3, 200, 150, 3 };
    dev->bypassflags[4] = 0x01;
    QCOMPARE(ys(w.curve()), crossoveralone);
    // Painting is what updates the bypass label, so each check of it needs a render first.
    render(w);
    QVERIFY(!w.findChild<QLabel *>("labelbypass")->isHidden());
    dev->bypassflags[4] = 0;
    QVERIFY(ys(w.curve()) != crossoveralone);
    render(w);
    QVERIFY(w.findChild<QLabel *>("labelbypass")->isHidden());
}

void tst_PeqCurve::bandpeak()
{
    dev->peq[4][3] = { 0, 238, 420, 17 }; // +12 dB at 1 kHz
    CCurveWidget w;
    const QPolygonF pts = w.curve();
    QCOMPARE(pts[238].x(), 478.0);
    // The peak may compute to a hair under 12 dB; int(5 * 11.99) is 59, which gives 16 instead of
    // 15.
    QVERIFY(pts[238].y() == 15 || pts[238].y() == 16);
    for (const QPointF &p : pts)
        QVERIFY(p.y() >= pts[238].y());
    QCOMPARE(pts[0].y(), 75.0);
    QCOMPARE(pts[398].y(), 75.0);
}

void tst_PeqCurve::lowshelf()
{
    dev->peq[4][1] = { 1, 118, 360, 1 }; // L_shelf 6dB, +6 dB at 99 Hz
    CCurveWidget w;
    const QPolygonF pts = w.curve();
    CFilterCalc calc;
    // The table frequency is used as the centre, not the rounded 99 Hz, so the expected values go
    // through the same arithmetic as the curve.
    const float f0 = float(freqtab[118]);
    // The plateau height is the response at the centre itself: 6 dB gives 75 - 30 = 45, or 46 when
    // the float result falls just short of 6.
    const int shelf = 75 - int(5 * calc.calcpeqdb(f0, 6, 3, f0));
    QVERIFY(shelf == 45 || shelf == 46);
    // From the lowest frequency up to and including the centre the shelf is one flat line.
    for (int i = 0; i <= 118; ++i)
        QCOMPARE(pts[i].y(), double(shelf));
    // Above the centre it follows the peaking response at Q 0.707 back to 0 dB.
    for (int i = 119; i <= 398; ++i) {
        const int y = 75 - int(5 * calc.calcpeqdb(f0, 6, 0.707f, float(freqtab[i])));
        QCOMPARE(pts[i].y(), double(y));
    }
    QCOMPARE(pts[398].y(), 75.0);
}

void tst_PeqCurve::bandbypass()
{
    // Bit 0x80 of the type marks a bypassed band and the low bits keep its type, so 0x84 is type 4
    // bypassed. Without the bit the gains of +12 and -15 dB would bend the line.
    dev->peq[4][0] = { 0x80, 238, 420, 17 };
    dev->peq[4][6] = { 0x84, 300, 150, 4 }; // a bypassed shelf too
    CCurveWidget w;
    for (const QPointF &p : w.curve())
        QCOMPARE(p.y(), 75.0);
}

void tst_PeqCurve::crossover_data()
{
    QTest::addColumn<int>("slope");
    QTest::addColumn<bool>("highpass");
    const char *names[] = { "FLAT THRU", "Bessel  12", "Butwrth 12", "Lnk/Ril 12", "Bessel  24",
        "Butwrth 24", "Lnk/Ril 24", "Bessel  36", "Butwrth 36", "Lnk/Ril 36", "Bessel  48",
        "Butwrth 48", "Lnk/Ril 48", "unknown 13" };
    // The slope code is the index into names, so the table needs an entry for each code up to 13.
    // Codes 0 and 13 stand for the two ends that must not filter.
    for (int s = 0; s <= 13; ++s) {
        QTest::addRow("HP %s", names[s]) << s << true;
        QTest::addRow("LP %s", names[s]) << s << false;
    }
}

void tst_PeqCurve::crossover()
{
    QFETCH(int, slope);
    QFETCH(bool, highpass);
    dev->peq[6][2] = { 0, 150, 250, 30 };
    // PEQ channel 6 is output 2, since outputs start at channel 4; that is why the crossover is
    // set at index 2 below and the band at peq[6]. It also shows that the right output's settings
    // are read.
    appstate->peqch = 6;
    CCurveWidget w;
    // The baseline holds the -5 dB band with both slopes at 0, so any later difference comes from
    // the one filter under test.
    const QList<int> bands = ys(w.curve());
    (highpass ? dev->highpass[2] : dev->lowpass[2]) = { byte(slope), 238 };
    const QList<int> got = ys(w.curve());
    QCOMPARE(got, ys(literal::peqcurve()));
    // Only the codes 1..12 filter; far on the stop side every filter has cut.
    const int stop = highpass ? 20 : 390;
    // Larger y is lower on screen: 50 pixels more means over 10 dB of extra cut. A code outside
    // 1..12 must leave the baseline untouched.
    if (slope >= 1 && slope <= 12)
        QVERIFY2(got[stop] > bands[stop] + 50, qPrintable(QString::number(got[stop])));
    else
        QCOMPARE(got, bands);
}

void tst_PeqCurve::butterworthnear()
{
    // At its own frequency a second-order Butterworth is 3.01 dB down: 15 pixels.
    dev->highpass[0] = { 2, 238 };
    CCurveWidget w;
    // int(5 * 3.01) is 15, so the point lies at 75 + 15 = 90.
    QCOMPARE(w.curve()[238].y(), 90.0);
    // The 24 dB table reaches an octave above a 100 Hz high-pass, nothing beyond 200 Hz.
    dev->highpass[0] = { 5, 118 };
    // Slope 0 keeps the low-pass out of the sum, leaving the high-pass as the only thing that can
    // move the line.
    dev->lowpass[0] = { 0, 398 };
    const QPolygonF pts = w.curve();
    for (int i = 0; i < freqtabsize; ++i) {
        if (freqtab[i] > 2 * float(freqtab[118]))
            QCOMPARE(pts[i].y(), 75.0);
    }
    // At the lowest frequency the cut exceeds 25 dB, since 75 + 5 * 25 = 200.
    QVERIFY(pts[0].y() > 200);
}

void tst_PeqCurve::matchesliteral()
{
    // The fixed seed repeats the same records on every run, so a reported run number can be
    // reproduced.
    QRandomGenerator g(20261226);
    // One widget serves all runs, so anything it keeps from an earlier record must give way to the
    // new values.
    CCurveWidget w;
    for (int run = 0; run < 300; ++run) {
        randomise(*dev, g);
        // bounded(12) gives 0..11, which covers the four inputs and the eight outputs. For a
        // bypassed input both lists are empty and still have to agree.
        appstate->peqch = int(g.bounded(12));
        const QList<int> got = ys(w.curve());
        const QList<int> want = ys(literal::peqcurve());
        QVERIFY2(got == want, qPrintable(QString("run %1").arg(run)));
    }
}

void tst_PeqCurve::drawsliteralpixels()
{
    // The widget's picture against the literal points drawn with the same pen and fill.
    dev->peq[4][0] = { 0, 100, 420, 30 };
    dev->peq[4][1] = { 2, 150, 200, 2 };
    dev->peq[4][2] = { 4, 330, 390, 4 };
    dev->peq[4][3] = { 0, 250, 120, 5 };
    dev->highpass[0] = { 11, 60 };
    dev->lowpass[0] = { 10, 370 };
    CCurveWidget w;
    w.resize(810, 225);
    w.redrawallbtns();
    // Markers are moved off the picture after redrawallbtns() placed them, because the reference
    // image below has none.
    for (CHoverPoint *m : { &w.bandpoints[0], &w.bandpoints[1], &w.bandpoints[2], &w.bandpoints[3],
             &w.bandpoints[4], &w.bandpoints[5], &w.bandpoints[6], &w.hppoint, &w.lppoint })
        m->x = -100;
    // Leaves out child widgets as well, so only the curve and its fill are compared.
    const QImage got = render(w, {});

    QImage want(w.size(), QImage::Format_ARGB32);
    want.fill(Qt::transparent);
    {
        QPainter p(&want);
        p.setRenderHint(QPainter::Antialiasing);
        // The comparison is exact for each pixel, so pen width, caps, joins and antialiasing all
        // have to match the widget's own.
        p.setPen(QPen(Qt::red, 2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        const QPolygonF pts = literal::peqcurve();
        QPainterPath path(pts.first());
        for (const QPointF &pt : pts)
            path.lineTo(pt);
        // The line is stroked before the path is extended, so the sides and bottom of the filled
        // area get no outline. The translucent fill then goes over the lower half of the line; the
        // other order would blend differently.
        p.drawPath(path);
        path.lineTo(pts.last().x(), 225);
        // The fill's left edge is at x 2, while the line itself starts at x 0.
        path.lineTo(2, 225);
        path.lineTo(2, pts.first().y());
        QColor fill(255, 0, 0);
        fill.setAlphaF(0.35f);
        QLinearGradient grad(0, 0, 810, 225);
        // With a single stop the gradient has the same colour everywhere.
        grad.setColorAt(0, fill);
        p.fillPath(path, grad);
    }
    QCOMPARE(got, want);
}

void tst_PeqCurve::bandcount_data()
{
    QTest::addColumn<int>("type");
    // eqchno counts channels from 1 and peqch from 0: inputs are 1..4 against 0..3, outputs 5..12
    // against 4..11. An eqchno outside 1..12 leaves the decision to peqch, as the last three rows
    // show.
    QTest::addColumn<int>("eqchno");
    QTest::addColumn<int>("peqch");
    QTest::addColumn<int>("visible");
    QTest::newRow("PX730 IN-A") << 0x18 << 1 << 0 << 4;
    QTest::newRow("PX730 IN-D") << 0x18 << 4 << 3 << 4;
    QTest::newRow("PX730 OUT1") << 0x18 << 5 << 4 << 5;
    QTest::newRow("PX730 OUT8") << 0x18 << 12 << 11 << 5;
    QTest::newRow("PX520 IN-A") << 0x16 << 1 << 0 << 7;
    QTest::newRow("PX510 OUT1") << 0x14 << 5 << 4 << 7;
    // Before any channel was picked eqchno is 0: the PEQ channel decides.
    QTest::newRow("PX730 unpicked input") << 0x18 << 0 << 0 << 4;
    QTest::newRow("PX730 unpicked output") << 0x18 << 0 << 6 << 5;
    QTest::newRow("PX730 eqchno 13") << 0x18 << 13 << 2 << 4;
}

void tst_PeqCurve::bandcount()
{
    QFETCH(int, type);
    QFETCH(int, eqchno);
    QFETCH(int, peqch);
    QFETCH(int, visible);
    // Set before the widget is built, because the visible flags are checked straight after
    // construction.
    appstate->curtype = byte(type);
    appstate->eqchno = eqchno;
    appstate->peqch = peqch;
    CCurveWidget w;
    QCOMPARE(markersvisible(w), visible);
    for (int b = 0; b < 7; ++b)
        QCOMPARE(bool(w.bandpoints[b].visible), b < visible);
    // The curve sums all seven bands whatever the model offers.
    dev->peq[peqch][6] = { 0, 238, 420, 17 };
    // Band 7 at +12 dB peaks at y 15 or 16, so it counts in the sum even where its marker is
    // hidden.
    QVERIFY(w.curve()[238].y() < 20);
    // A band the model does not offer is passed over by a press.
    w.redrawallbtns();
    // The band's marker now stands at +12 dB, away from the others at 0 dB, so a press there can
    // only reach that one.
    QSignalSpy spy(&w, &CCurveWidget::hoverActived);
    press(&w, QPoint(w.bandpoints[6].x, w.bandpoints[6].y));
    QCOMPARE(spy.count(), visible == 7 ? 1 : 0);
}

void tst_PeqCurve::drag_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("index"); // -1: no btnschangevalue
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("x"); // where the marker ends
    QTest::addColumn<int>("moved"); // hoverMoved emissions

    // The limits depend on the type. Peaking bands stop at x 70 and 800, low shelves on the right
    // at 767, high shelves on the left at 130, and all pass on the right at 791. At or past a
    // limit the value is still reported but hoverMoved is not. The y is held to 0..225 and has no
    // effect on hoverMoved.
    const int mid = findfreqindexbyx(400);
    QTest::newRow("peaking inside") << 0 << QPoint(400, 100) << mid << 100 << 400 << 1;
    QTest::newRow("peaking at left limit") << 0 << QPoint(70, 100) << 35 << 100 << 70 << 0;
    QTest::newRow("peaking past left") << 0 << QPoint(20, 50) << 35 << 50 << 70 << 0;
    QTest::newRow("peaking at right limit") << 0 << QPoint(800, 60) << 398 << 60 << 800 << 0;
    QTest::newRow("peaking above top") << 0 << QPoint(400, -20) << mid << 0 << 400 << 1;
    QTest::newRow("peaking below bottom") << 0 << QPoint(400, 300) << mid << 225 << 400 << 1;
    QTest::newRow("low shelf past right") << 1 << QPoint(780, 90) << 382 << 90 << 767 << 0;
    QTest::newRow("low shelf inside")
        << 2 << QPoint(766, 90) << findfreqindexbyx(766) << 90 << 766 << 1;
    QTest::newRow("high shelf past left") << 3 << QPoint(100, 90) << 65 << 90 << 130 << 0;
    QTest::newRow("high shelf at right") << 4 << QPoint(800, 90) << 394 << 90 << 800 << 0;
    QTest::newRow("all pass keeps 0 dB") << 5 << QPoint(400, 10) << mid << 75 << 400 << 1;
    QTest::newRow("all pass past right") << 5 << QPoint(795, 10) << 394 << 75 << 791 << 0;
    // A type with no drag rule reports no value and its marker stays at x 503, though hoverMoved
    // still comes. The y column is not used in this row.
    QTest::newRow("unknown type") << 9 << QPoint(400, 100) << -1 << 0 << 503 << 1;
}

void tst_PeqCurve::drag()
{
    QFETCH(int, type);
    QFETCH(QPoint, to);
    QFETCH(int, index);
    QFETCH(int, y);
    QFETCH(int, x);
    QFETCH(int, moved);

    dev->peq[4][2] = { byte(type), 250, 300, 20 }; // marker at (503, 75)
    CCurveWidget w;
    w.resize(810, 225);
    w.redrawallbtns();
    QCOMPARE(w.bandpoints[2].x, 503);
    QSignalSpy values(&w, &CCurveWidget::btnschangevalue);
    QSignalSpy movedspy(&w, &CCurveWidget::hoverMoved);
    QSignalSpy cut(&w, &CCurveWidget::btnscutchangevalue);
    // The press is 2 pixels right of and 3 below the marker's centre. That offset is not kept: a
    // move to (400, 100) puts the marker exactly there.
    press(&w, QPoint(505, 78));
    QTest::mouseMove(&w, to);
    QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, to);
    if (index < 0) {
        QCOMPARE(values.count(), 0);
    } else {
        QCOMPARE(values.count(), 1);
        // The arguments are the band, the index into the frequency table and the y in pixels; the
        // receiver has to turn y into a gain.
        QCOMPARE(values.at(0), (QVariantList { 2, index, y }));
        QCOMPARE(w.bandpoints[2].y, y);
    }
    QCOMPARE(w.bandpoints[2].x, x);
    QCOMPARE(movedspy.count(), moved);
    // The crossover markers report through a signal of their own, which a band drag must not
    // raise.
    QCOMPARE(cut.count(), 0);
    // After the release a move drags nothing.
    QTest::mouseMove(&w, QPoint(300, 30));
    QCOMPARE(values.count(), index < 0 ? 0 : 1);
}

void tst_PeqCurve::crossoverdrag_data()
{
    QTest::addColumn<bool>("highpass");
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("moved");
    // Each marker has a limit on one side only: L at x 800 and H at x 70. On the other side the
    // marker follows the pointer out of the picture, to -30 or 900, while the reported index stops
    // at 0 or 398.
    QTest::newRow("L inside") << false << 600 << findfreqindexbyx(600) << 600 << 1;
    QTest::newRow("L far left") << false << -30 << 0 << -30 << 1;
    QTest::newRow("L at right limit") << false << 800 << 398 << 800 << 0;
    QTest::newRow("H inside") << true << 300 << findfreqindexbyx(300) << 300 << 1;
    QTest::newRow("H far right") << true << 900 << 398 << 900 << 1;
    QTest::newRow("H at left limit") << true << 70 << 35 << 70 << 0;
}

void tst_PeqCurve::crossoverdrag()
{
    QFETCH(bool, highpass);
    QFETCH(int, px);
    QFETCH(int, index);
    QFETCH(int, x);
    QFETCH(int, moved);

    dev->highpass[0] = { 2, 80 }; // clear of the band markers
    dev->lowpass[0] = { 2, 340 };
    CCurveWidget w;
    w.resize(810, 225);
    w.redrawallbtns();
    CHoverPoint &m = highpass ? w.hppoint : w.lppoint;
    QSignalSpy cut(&w, &CCurveWidget::btnscutchangevalue);
    QSignalSpy movedspy(&w, &CCurveWidget::hoverMoved);
    press(&w, QPoint(m.x, m.y));
    // The pointer goes to y 10, but only x counts for a crossover marker; it stays on the 0 dB
    // line at 75.
    QTest::mouseMove(&w, QPoint(px, 10));
    QCOMPARE(cut.count(), 1);
    // The first argument tells the filters apart: 1 for the high-pass, 0 for the low-pass.
    QCOMPARE(cut.at(0), (QVariantList { highpass ? 1 : 0, index }));
    QCOMPARE(m.x, x);
    QCOMPARE(m.y, 75);
    QCOMPARE(movedspy.count(), moved);
}

void tst_PeqCurve::bandchangedonce()
{
    CCurveWidget w;
    w.resize(810, 225);
    w.redrawallbtns();
    QSignalSpy changed(&w, &CCurveWidget::btnschanged);
    QSignalSpy actived(&w, &CCurveWidget::hoverActived);
    const QPoint at(w.bandpoints[2].x, w.bandpoints[2].y);
    // Both presses raise hoverActived, but btnschanged comes only when the band differs from the
    // current one, so the second press adds none.
    for (int n = 0; n < 2; ++n) {
        press(&w, at);
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, at);
    }
    QCOMPARE(actived.count(), 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 2);
    // The pressed marker is the active one at the front; the one before is inactive.
    QVERIFY(w.bandpoints[2].active);
    QVERIFY(!w.bandpoints[0].active);
    QVERIFY(!w.bandpoints[2].tip.isEmpty());
}

void tst_PeqCurve::invisiblenotgrabbed()
{
    // An input has no crossover, so both of its markers are hidden.
    dev = flatrecord(2);
    CCurveWidget w;
    w.resize(810, 225);
    w.redrawallbtns();
    QVERIFY(!w.hppoint.visible && !w.lppoint.visible);
    QSignalSpy actived(&w, &CCurveWidget::hoverActived);
    QSignalSpy cut(&w, &CCurveWidget::btnscutchangevalue);
    // Pressing where a hidden marker stands must neither activate it nor start a drag, so the move
    // that follows reports nothing.
    press(&w, QPoint(w.lppoint.x, w.lppoint.y));
    QTest::mouseMove(&w, QPoint(400, 100));
    press(&w, QPoint(w.hppoint.x, w.hppoint.y));
    QTest::mouseMove(&w, QPoint(400, 100));
    QCOMPARE(actived.count(), 0);
    QCOMPARE(cut.count(), 0);
}

void tst_PeqCurve::redrawallbtns()
{
    dev->peq[4][0] = { 0, 238, 420, 17 };
    // Gain 302 is +0.2 dB, the smallest step that moves a marker: 5 * 0.2 is one pixel.
    dev->peq[4][1] = { 0, 118, 302, 17 }; // +0.2 dB: 74 after the truncation
    dev->peq[4][2] = { 0, 190, 100, 17 }; // -20 dB
    dev->highpass[0] = { 2, 65 };
    dev->lowpass[0] = { 2, 382 };
    CCurveWidget w;
    w.redrawallbtns();
    QCOMPARE(QPoint(w.bandpoints[0].x, w.bandpoints[0].y), QPoint(478, 15));
    QCOMPARE(QPoint(w.bandpoints[1].x, w.bandpoints[1].y), QPoint(freqtox(99), 74));
    // freqtox() takes a frequency in Hz, not a table index: index 190 is 397 Hz.
    QCOMPARE(QPoint(w.bandpoints[2].x, w.bandpoints[2].y), QPoint(freqtox(397), 175));
    QCOMPARE(QPoint(w.hppoint.x, w.hppoint.y), QPoint(130, 75));
    QCOMPARE(QPoint(w.lppoint.x, w.lppoint.y), QPoint(767, 75));
    QVERIFY(w.hppoint.visible && w.lppoint.visible);
    // A single marker put back by redrawbtn lands where redrawallbtns put it.
    for (int b = 0; b < 3; ++b) {
        const QPoint before(w.bandpoints[b].x, w.bandpoints[b].y);
        w.redrawbtn(b);
        QCOMPARE(QPoint(w.bandpoints[b].x, w.bandpoints[b].y), before);
    }
    // The same widget turns to an input, and redrawallbtns() has to hide the crossover markers it
    // showed before.
    appstate->peqch = 0;
    w.redrawallbtns();
    QVERIFY(!w.hppoint.visible && !w.lppoint.visible);
}

void tst_PeqCurve::tips_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("tip");
    // The lines depend on the type: a peaking band lists frequency, gain and width, a shelf has no
    // width, and an all pass shows the frequency alone. The trailing newline or space is part of
    // the expected text.
    QTest::newRow("peaking") << 0 << "Freq:1000.0Hz\nGain:12.0dB\nWidth:1.000";
    QTest::newRow("shelf") << 1 << "Freq:99.0Hz\nGain:-6.5dB\n";
    QTest::newRow("all pass") << 2 << "Freq:16000.0Hz\n ";
    // Ids 0..6 are the bands, 9 the low-pass and 10 the high-pass.
    QTest::newRow("L") << 9 << "Freq:10100.0Hz\n";
    QTest::newRow("H") << 10 << "Freq:35.1Hz\n";
}

void tst_PeqCurve::tips()
{
    QFETCH(int, id);
    QFETCH(QString, tip);
    dev->peq[4][0] = { 0, 238, 420, 17 };
    dev->peq[4][1] = { 4, 118, 235, 4 };
    dev->peq[4][2] = { 5, 382, 300, 0 };
    dev->highpass[0] = { 2, 65 };
    dev->lowpass[0] = { 2, 358 };
    CCurveWidget w;
    w.redrawallbtns();
    // Besides placing the marker, this writes its tip and makes it the active one.
    w.redrawbtn(id);
    // Ids 9 and 10 are sorted out first, since they lie beyond the seven entries of bandpoints.
    const CHoverPoint &m = id == 9 ? w.lppoint : id == 10 ? w.hppoint : w.bandpoints[id];
    QCOMPARE(m.tip, tip);
    QVERIFY(m.active);
    int active = 0;
    for (const CHoverPoint *p :
        { &w.bandpoints[0], &w.bandpoints[1], &w.bandpoints[2], &w.bandpoints[3], &w.bandpoints[4],
            &w.bandpoints[5], &w.bandpoints[6], &w.hppoint, &w.lppoint })
        active += p->active ? 1 : 0;
    // Activating one marker has to clear the flag on the other eight.
    QCOMPARE(active, 1);
}

void tst_PeqCurve::framepassesdrags()
{
    dev->highpass[0] = { 2, 80 }; // clear of the band markers
    FormEqDraw frame(nullptr);
    CCurveWidget *curve = frame.ui->widgetshow;
    QCOMPARE(curve->geometry(), QRect(30, 13, 810, 225));
    curve->redrawallbtns();
    QSignalSpy values(&frame, &FormEqDraw::btnschangevalue);
    QSignalSpy changed(&frame, &FormEqDraw::btnschanged);
    QSignalSpy cut(&frame, &FormEqDraw::btnscutchangevalue);
    // Mouse events go straight to the curve, so positions are in its own coordinates, without the
    // offset of (30, 13) in the frame.
    press(curve, QPoint(curve->bandpoints[3].x, curve->bandpoints[3].y));
    QTest::mouseMove(curve, QPoint(420, 120));
    QTest::mouseMove(curve, QPoint(440, 130));
    // The release ends the band drag, so the next press can grab the high-pass marker.
    QTest::mouseRelease(curve, Qt::LeftButton, Qt::NoModifier, QPoint(440, 130));
    press(curve, QPoint(curve->hppoint.x, curve->hppoint.y));
    QTest::mouseMove(curve, QPoint(200, 75));
    // The first press selects band 3; the press on the crossover marker is no change of band.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0), QVariantList { 3 });
    QCOMPARE(values.count(), 2);
    QCOMPARE(values.at(0), (QVariantList { 3, findfreqindexbyx(420), 120 }));
    QCOMPARE(values.at(1), (QVariantList { 3, findfreqindexbyx(440), 130 }));
    QCOMPARE(cut.count(), 1);
    QCOMPARE(cut.at(0), (QVariantList { 1, findfreqindexbyx(200) }));
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_PeqCurve)
#include "tst_peqcurve.moc"
