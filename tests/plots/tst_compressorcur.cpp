// The compressor curve: which point a press grabs, what a drag step writes, the marker
// colours, and that the curve stays still while nothing changes.
#include "compressorcur.h"
#include "plotfixture.h"

#include <QtTest>

namespace {
QImage render(QWidget &w)
{
    return plots::render(w, QWidget::DrawChildren, Qt::black);
}

// The limiter view's set-up: limits +-20 dB and the ratio handle shown.
void asinlimiterview(CompressorCur &c, float thr, int ratio)
{
    c.setthresholdrange(-20.0f, 20.0f);
    c.setshowhandle(true);
    c.setthresholddb(thr);
    c.setratioindex(ratio);
    c.setkneestyle(1);
}

// The brightest red and green found on a short run of pixels.
QPair<int, int> redgreen(const QImage &img, QPoint from, QPoint step, int n)
{
    int r = 0, g = 0;
    for (int i = 0; i < n; ++i) {
        const QColor c = img.pixelColor(from + step * i);
        r = qMax(r, c.red());
        g = qMax(g, c.green());
    }
    return { r, g };
}
}

class tst_CompressorCur : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void press_data();
    void press();
    void move_data();
    void move();
    void moveignoredwithouthandle();
    void releaseends();
    void markercolours_data();
    void markercolours();
    void kneestyles();
    void stillwhenidle();
};

void tst_CompressorCur::construction()
{
    CompressorCur c;
    QCOMPARE(c.objectName(), QString("CompressorCur"));
    QCOMPARE(c.size(), QSize(400, 300));
    QCOMPARE(c.windowTitle(), QString("Form"));
    QCOMPARE(int(c.grabbed), -1);
    QCOMPARE(c.thresholdmax, 16.0f);
    QCOMPARE(c.thresholdmin, -20.0f);
    QCOMPARE(c.thresholddb, 10.0f);
    QVERIFY(!c.showhandle);
}

void tst_CompressorCur::press_data()
{
    QTest::addColumn<float>("thr");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<bool>("handle");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("grabbed");

    // +10 dB: threshold point at (225, 58); ratio 2:1 puts the handle at (270, 35).
    const int left = Qt::LeftButton;
    QTest::newRow("threshold centre") << 10.0f << 2 << true << QPoint(225, 58) << left << 0;
    QTest::newRow("threshold corner") << 10.0f << 2 << true << QPoint(230, 63) << left << 0;
    QTest::newRow("beside threshold") << 10.0f << 2 << true << QPoint(231, 58) << left << -1;
    QTest::newRow("handle centre") << 10.0f << 2 << true << QPoint(270, 35) << left << 1;
    QTest::newRow("handle corner") << 10.0f << 2 << true << QPoint(265, 40) << left << 1;
    QTest::newRow("below handle") << 10.0f << 2 << true << QPoint(270, 41) << left << -1;
    QTest::newRow("handle hidden") << 10.0f << 2 << false << QPoint(270, 35) << left << -1;
    QTest::newRow("right button") << 10.0f << 2 << true << QPoint(225, 58) << int(Qt::RightButton)
                                  << -1;
    // At +20 dB both squares sit at (270, 13): the handle wins.
    QTest::newRow("overlap") << 20.0f << 9 << true << QPoint(270, 13) << left << 1;
    QTest::newRow("overlap, no handle") << 20.0f << 9 << false << QPoint(270, 13) << left << 0;
}

void tst_CompressorCur::press()
{
    QFETCH(float, thr);
    QFETCH(int, ratio);
    QFETCH(bool, handle);
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(int, grabbed);

    CompressorCur c;
    asinlimiterview(c, thr, ratio);
    c.setshowhandle(handle);
    QTest::mousePress(&c, Qt::MouseButton(button), Qt::NoModifier, at);
    QCOMPARE(int(c.grabbed), grabbed);
}

void tst_CompressorCur::move_data()
{
    QTest::addColumn<float>("thr");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<float>("newthr");
    QTest::addColumn<int>("newratio");
    QTest::addColumn<int>("lastgrab");

    // The handle starts at ratio 2 (2:1); from +10 dB it spans d = 45 pixels.
    const QPoint thr10(225, 58), handle10(270, 35);
    QTest::newRow("threshold bottom left") << 10.0f << thr10 << QPoint(0, 400) << -20.0f << 2 << 0;
    QTest::newRow("threshold top right") << 10.0f << thr10 << QPoint(300, -50) << 20.0f << 2 << 0;
    QTest::newRow("threshold on the line") << 10.0f << thr10 << QPoint(270, 13) << 20.0f << 2 << 0;
    // Above the unity line the pointer's x decides: 100 / 4.5 - 40.
    QTest::newRow("threshold above the line")
        << 10.0f << thr10 << QPoint(100, 50) << float(100 / 4.5 - 40) << 2 << 0;
    QTest::newRow("threshold below the line")
        << 10.0f << thr10 << QPoint(150, 150) << float(133 / 4.5 - 40) << 2 << 0;
    // t = d - d / R against the pointer's y: 7.5, 15, 22.5, 30, 33.75, 37.5, 40.5, ...
    QTest::newRow("ratio y 23") << 10.0f << handle10 << QPoint(270, 23) << 10.0f << 2 << 1;
    QTest::newRow("ratio y 35") << 10.0f << handle10 << QPoint(270, 35) << 10.0f << 4 << 1;
    QTest::newRow("ratio y 7, lifted to 13")
        << 10.0f << handle10 << QPoint(270, 7) << 10.0f << 0 << 1;
    QTest::newRow("ratio y 100") << 10.0f << handle10 << QPoint(270, 100) << 10.0f << 9 << 1;
    // At +20 dB the span is 0, so any y gives the last ratio.
    QTest::newRow("ratio at +20 dB")
        << 20.0f << QPoint(270, 13) << QPoint(270, 20) << 20.0f << 9 << 1;
}

void tst_CompressorCur::move()
{
    QFETCH(float, thr);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(float, newthr);
    QFETCH(int, newratio);
    QFETCH(int, lastgrab);

    CompressorCur c;
    asinlimiterview(c, thr, 2);
    QSignalSpy spy(&c, &CompressorCur::updateholdvalues);
    QTest::mousePress(&c, Qt::LeftButton, Qt::NoModifier, from);
    QVERIFY(c.grabbed >= 0);
    c.lastgrab = -1;
    QTest::mouseMove(&c, to);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(c.thresholddb, newthr);
    QCOMPARE(int(c.ratioindex), newratio);
    QCOMPARE(int(c.lastgrab), lastgrab);
    QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, to);
}

void tst_CompressorCur::moveignoredwithouthandle()
{
    CompressorCur c;
    asinlimiterview(c, 10.0f, 2);
    c.setshowhandle(false);
    c.grabbed = 1;
    c.lastgrab = -1;
    QSignalSpy spy(&c, &CompressorCur::updateholdvalues);
    // A press that misses both points leaves the grab as it was.
    QTest::mousePress(&c, Qt::LeftButton, Qt::NoModifier, QPoint(20, 200));
    QTest::mouseMove(&c, QPoint(270, 100));
    // The signal still comes; nothing changed, so the owner takes nothing.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(int(c.ratioindex), 2);
    QCOMPARE(int(c.lastgrab), -1);
}

void tst_CompressorCur::releaseends()
{
    CompressorCur c;
    asinlimiterview(c, 10.0f, 2);
    QSignalSpy spy(&c, &CompressorCur::updateholdvalues);
    QTest::mousePress(&c, Qt::LeftButton, Qt::NoModifier, QPoint(225, 58));
    QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, QPoint(225, 58));
    QCOMPARE(int(c.grabbed), -1);
    QTest::mouseMove(&c, QPoint(100, 200));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(c.thresholddb, 10.0f);

    // A press that misses both points grabs nothing, so a drag moves nothing.
    QTest::mousePress(&c, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(int(c.grabbed), -1);
    QTest::mouseMove(&c, QPoint(100, 200));
    QCOMPARE(spy.count(), 0);
}

void tst_CompressorCur::markercolours_data()
{
    QTest::addColumn<int>("grabbed");
    QTest::addColumn<bool>("thrgreen");
    QTest::addColumn<bool>("handlegreen");
    QTest::newRow("none held") << -1 << false << false;
    QTest::newRow("threshold held") << 0 << true << false;
    QTest::newRow("handle held") << 1 << false << true;
}

void tst_CompressorCur::markercolours()
{
    QFETCH(int, grabbed);
    QFETCH(bool, thrgreen);
    QFETCH(bool, handlegreen);

    CompressorCur c;
    asinlimiterview(c, 10.0f, 2);
    c.setkneestyle(0); // no curve, so only the markers are green or red
    c.grabbed = qint8(grabbed);
    const QImage img = render(c);
    // The top edge of the threshold square (y 54) and the right edge of the handle's (x 274),
    // both outside the filled area.
    // Columns 222..224 stay clear of the grid line at x 225.
    const auto thr = redgreen(img, QPoint(222, 54), QPoint(1, 0), 3);
    const auto handle = redgreen(img, QPoint(274, 33), QPoint(0, 1), 5);
    // A 1-pixel antialiased edge covers two rows half each.
    auto lit = [](QPair<int, int> rg, bool green) {
        const int want = green ? rg.second : rg.first, other = green ? rg.first : rg.second;
        return want > 100 && other < 30;
    };
    QVERIFY2(lit(thr, thrgreen),
        qPrintable(QString("threshold r %1 g %2").arg(thr.first).arg(thr.second)));
    QVERIFY2(lit(handle, handlegreen),
        qPrintable(QString("handle r %1 g %2").arg(handle.first).arg(handle.second)));
}

void tst_CompressorCur::kneestyles()
{
    // The filled area is drawn over the curve, so a curve shows as the difference from an
    // unknown style, which draws the same area and no curve.
    CompressorCur c;
    asinlimiterview(c, -10.0f, 2); // threshold point (135, 148), handle (270, 80)
    auto image = [&](int style) {
        c.setkneestyle(style);
        return render(c);
    };
    const QImage none = image(7), hard = image(1), softest = image(6), off = image(0);
    auto greener = [&](const QImage &img, QPoint from, int n) {
        int most = 0;
        for (int i = 0; i < n; ++i) {
            const QPoint p = from + QPoint(0, i);
            most = qMax(most, img.pixelColor(p).green() - none.pixelColor(p).green());
        }
        return most;
    };
    // Style 1 runs straight from (0, 283) to the threshold point.
    QVERIFY(greener(hard, QPoint(60, 221), 5) > 60);
    // The Bezier of style 6 passes (135, 156) halfway, below the threshold point.
    QVERIFY(greener(softest, QPoint(135, 154), 6) > 60);
    QVERIFY(greener(hard, QPoint(135, 154), 6) < 10);
    // Style 0: a grey area and no green line on it.
    const QColor grey = off.pixelColor(60, 223);
    QVERIFY(qAbs(grey.green() - grey.red()) < 20);
    // The threshold marker is drawn in every style.
    for (const QImage *img : { &none, &hard, &softest, &off })
        QVERIFY(redgreen(*img, QPoint(132, 144), QPoint(1, 0), 2).first > 100);
}

void tst_CompressorCur::stillwhenidle()
{
    CompressorCur c;
    plots::PaintCounter counter;
    c.installEventFilter(&counter);
    asinlimiterview(c, 0.0f, 3);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints >= 1, 5000);

    counter.paints = 0;
    QTest::qWait(300);
    QCOMPARE(counter.paints, 0);

    // Each setter shows its change, with a single paint.
    using Step = std::function<void()>;
    const QList<Step> steps = { [&] { c.setkneestyle(3); }, [&] { c.setratioindex(5); },
        [&] { c.setthresholddb(-5.0f); }, [&] { c.setshowhandle(false); } };
    for (const Step &step : steps) {
        counter.paints = 0;
        step();
        QTRY_VERIFY_WITH_TIMEOUT(counter.paints >= 1, 5000);
        QTest::qWait(200);
        QCOMPARE(counter.paints, 1);
    }

    // Writing the same value again changes nothing and paints nothing.
    counter.paints = 0;
    c.setkneestyle(3);
    QTest::qWait(200);
    QCOMPARE(counter.paints, 0);
}

QTEST_MAIN(tst_CompressorCur)
#include "tst_compressorcur.moc"
