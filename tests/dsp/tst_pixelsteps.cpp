// The band pixel term without logarithms must be exactly the term the logarithms give, on
// real curves and on ratios placed right at the steps' thresholds.
#include "cfiltercalc.h"
#include "filtertables.h"
#include "pixelsteps.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {
int exact(const CFilterCalc::Response &r)
{
    return int(5 * CFilterCalc::responsedb(r));
}
}

class tst_PixelSteps : public QObject
{
    Q_OBJECT

private slots:
    void alongcurves_data();
    void alongcurves();
    void atthresholds();
    void oddratios_data();
    void oddratios();
};

void tst_PixelSteps::alongcurves_data()
{
    QTest::addColumn<float>("q");
    QTest::newRow("GEQ Q 4.3") << 4.3f;
    QTest::newRow("narrow Q 86.6") << 86.6f;
    QTest::newRow("wide Q 0.2") << 0.2f;
    QTest::newRow("shelf Q 0.707") << 0.707f;
}

void tst_PixelSteps::alongcurves()
{
    QFETCH(float, q);
    // Every gain a band can hold, at a spread of centres, followed along all 399 points.
    int checked = 0;
    // gain counts tenths with an offset of 300: 0 means -30.0, 300 means 0.0 and 450 means 15.0.
    // The step of 3 visits 151 values.
    for (int gain = 0; gain <= 450; gain += 3) {
        for (int centre = 0; centre < freqtabsize; centre += 37) {
            CFilterCalc::PeakRecord r;
            CFilterCalc::designpeq(r, float(freqtab[centre]), float((gain - 300) / 10.0), q);
            // A new object for each curve, fed its points in rising frequency; atthresholds
            // instead keeps one object through all its ratios.
            PixelSteps steps;
            for (int i = 0; i < freqtabsize; ++i) {
                const CFilterCalc::Response resp
                    = CFilterCalc::peqresponse(r, CFilterCalc::phiat(float(freqtab[i])));
                const int got = steps.term(resp);
                // QFAIL leaves the function, so the first mismatch ends the row.
                if (got != exact(resp))
                    QFAIL(qPrintable(QString("gain %1 centre %2 point %3: %4 against %5")
                                         .arg(gain)
                                         .arg(centre)
                                         .arg(i)
                                         .arg(got)
                                         .arg(exact(resp))));
                ++checked;
            }
        }
    }
    // 151 gains, 11 centres and 399 points make 662739 comparisons; this catches loops that ran
    // short and so proved little.
    QVERIFY(checked > 100000);
}

void tst_PixelSteps::atthresholds()
{
    // Ratios on and a hair beside 10^(k / 50), where a comparison alone could go either way.
    PixelSteps steps;
    // The term is 50 * log10(ratio) cut toward zero, so it changes at these powers: k = 50 gives
    // ratio 10 and term 50, while a slightly smaller ratio cuts to 49.
    for (int k = -300; k <= 300; ++k) {
        const double t = std::pow(10.0, k / 50.0);
        // nextafter gives the adjacent double on either side; the wider offsets test the zone
        // around the threshold.
        for (double ratio : { t, std::nextafter(t, 0.0), std::nextafter(t, 2 * t), t * (1 + 1e-12),
                 t * (1 - 1e-12), t * (1 + 3e-9) }) {
            const CFilterCalc::Response r { ratio, 1.0 };
            QCOMPARE(steps.term(r), exact(r));
            // Scaling both parts keeps the ratio except for rounding, which can itself cross a
            // threshold, so the expected term comes from the scaled pair.
            const CFilterCalc::Response scaled { ratio * 3.7e-3, 3.7e-3 };
            QCOMPARE(steps.term(scaled), exact(scaled));
        }
    }
}

void tst_PixelSteps::oddratios_data()
{
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("d");
    const double inf = std::numeric_limits<double>::infinity();
    // Several of these rows are not the positive, finite ratios that a threshold comparison is
    // built on, yet must give the same term as the logarithm path.
    QTest::newRow("equal") << 0.3 << 0.3;
    QTest::newRow("zero numerator") << 0.0 << 1.0;
    QTest::newRow("zero denominator") << 1.0 << 0.0;
    QTest::newRow("negative") << -1.0 << 1.0;
    QTest::newRow("infinite") << inf << 1.0;
    QTest::newRow("not a number") << std::nan("") << 1.0;
    QTest::newRow("beyond the table up") << 1e60 << 1.0;
    QTest::newRow("beyond the table down") << 1e-60 << 1.0;
    // Cutting toward zero makes 0 cover both sides of 0 dB: 50 * log10(0.9999) is about -0.002 and
    // must give 0, not -1.
    QTest::newRow("just under 0 dB") << 0.9999 << 1.0;
    QTest::newRow("just over 0 dB") << 1.0001 << 1.0;
}

void tst_PixelSteps::oddratios()
{
    QFETCH(double, n);
    QFETCH(double, d);
    PixelSteps steps;
    const CFilterCalc::Response r { n, d };
    QCOMPARE(steps.term(r), exact(r));
}

QTEST_MAIN(tst_PixelSteps)
#include "tst_pixelsteps.moc"
