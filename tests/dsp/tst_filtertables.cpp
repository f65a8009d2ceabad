/*
 * Checks the frequency, Q, bandwidth and band-centre tables together with the lookups and the
 * pixel mapping built on them. An index found from a typed value or a dragged pixel makes sense
 * only while the tables keep their order and known entries, so both are tested along with the
 * searches. Functions ending in _data supply rows, and Qt Test runs the function of the same name
 * without the suffix once per row. The tests share no state and do not depend on their order.
 */
#include "filtertables.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>

class tst_FilterTables : public QObject
{
    Q_OBJECT

private slots:
    void lookups_data();
    void lookups();
    void tablesrise();
    void anchors();
    void qandbandwidthagree();
    void geqcentres();
    void frequencyaxis_data();
    void frequencyaxis();
    void tablepixels();
    void clampedreads_data();
    void clampedreads();
    void pixelguard_data();
    void pixelguard();
};

void tst_FilterTables::lookups_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("index");

    // Values outside the table, including 0 and negative ones, must give the nearest end: index 0
    // holds 10 Hz and 398 holds 21900 Hz.
    QTest::newRow("below 10 Hz") << "freq" << 5.0 << 0;
    QTest::newRow("zero Hz") << "freq" << 0.0 << 0;
    QTest::newRow("negative Hz") << "freq" << -40.0 << 0;
    QTest::newRow("10 Hz") << "freq" << 10.0 << 0;
    QTest::newRow("21900 Hz") << "freq" << 21900.0 << 398;
    QTest::newRow("above 21900 Hz") << "freq" << 30000.0 << 398;
    QTest::newRow("1000 Hz exact") << "freq" << 1000.0 << 238;
    QTest::newRow("16000 Hz exact") << "freq" << 16000.0 << 382;
    // A value midway between two entries goes to the upper one. The midpoint between indexes 238
    // and 239 is 1010, so 1009.99 still gives 238.
    QTest::newRow("1010 Hz halfway takes upper") << "freq" << 1010.0 << 239;
    QTest::newRow("1009.99 Hz lower") << "freq" << 1009.99 << 238;
    // Indexes 114 and 115 hold 90.1 and 94 Hz, so their midpoint is (90.1 + 94) / 2 = 92.05.
    QTest::newRow("91 Hz uneven step") << "freq" << 91.0 << 114;
    QTest::newRow("92.05 Hz halfway in uneven step") << "freq" << 92.05 << 115;
    QTest::newRow("single-precision 1000 - 0.005")
        << "freq" << double(float(float(1000.0f) - 0.005f)) << 238;

    // The FIR editors pass trunc(typed - 0.005).
    QTest::newRow("whole 999 Hz") << "freqa" << 999.0 << 238;
    QTest::newRow("whole 1000 Hz") << "freqa" << 1000.0 << 238;
    QTest::newRow("whole 0 Hz") << "freqa" << 0.0 << 0;
    QTest::newRow("whole 100000 Hz") << "freqa" << 100000.0 << 398;
    // A typed 21900 arrives as trunc(21899.995) = 21899 and must still select the last entry, just
    // as the 999 row stands for a typed 1000.
    QTest::newRow("whole 21899 Hz") << "freqa" << 21899.0 << 398;

    QTest::newRow("pixel left of 0") << "x" << -30.0 << 0;
    QTest::newRow("pixel 0") << "x" << 0.0 << 0;
    // Index 2 lies at pixel 4 and index 3 at pixel 6, so pixel 5 is midway and goes to the higher
    // index.
    QTest::newRow("pixel 4 exact") << "x" << 4.0 << 2;
    QTest::newRow("pixel 5 halfway") << "x" << 5.0 << 3;
    QTest::newRow("pixel 6 exact") << "x" << 6.0 << 3;
    QTest::newRow("pixel 478") << "x" << 478.0 << 238;
    QTest::newRow("pixel 800") << "x" << 800.0 << 398;
    QTest::newRow("pixel right of 800") << "x" << 950.0 << 398;

    // Bandwidth indexes run opposite to bwtab: the result counts from the narrow end. 1 octave is
    // stored at bwtab[23] but gives 40 - 23 = 17, so the result must be subtracted from 40 before
    // it is used on bwtab.
    QTest::newRow("1 octave") << "bw" << 1.0 << 17;
    QTest::newRow("0.01 octave") << "bw" << 0.01 << 0;
    QTest::newRow("10 octaves") << "bw" << 10.0 << 40;
    QTest::newRow("1.125 octaves halfway") << "bw" << 1.125 << 18;
    QTest::newRow("1.12 octaves") << "bw" << 1.12 << 17;
    QTest::newRow("4.75 octaves") << "bw" << 4.75 << 40;
    QTest::newRow("0.017 octave") << "bw" << 0.017 << 0;
}

void tst_FilterTables::lookups()
{
    QFETCH(QString, lookup);
    QFETCH(double, value);
    QFETCH(int, index);
    int got = -1;
    // A name that matches none of the first three falls through to the bandwidth search, so a
    // misspelt row would run the wrong function.
    if (lookup == "freq")
        got = findfreqindex(value);
    else if (lookup == "freqa")
        got = findfreqindexa(int(value));
    else if (lookup == "x")
        got = findfreqindexbyx(int(value));
    else
        got = findbwindex(value);
    QCOMPARE(got, index);
}

void tst_FilterTables::tablesrise()
{
    // The order must be strict: two equal neighbours would leave an index that no value could
    // single out.
    for (int i = 1; i < freqtabsize; ++i)
        QVERIFY2(freqtab[i] > freqtab[i - 1], qPrintable(QString::number(i)));
    // Q and bandwidth are two columns of the same row k, so one falls as the other rises: a
    // narrower band has a higher Q.
    for (int k = 1; k < qtabsize; ++k) {
        QVERIFY2(qtab[k] > qtab[k - 1], qPrintable(QString::number(k)));
        QVERIFY2(bwtab[k] < bwtab[k - 1], qPrintable(QString::number(k)));
    }
    for (int b = 1; b < geqfreqtabsize; ++b)
        QVERIFY(geqfreqtab[b] > geqfreqtab[b - 1]);
}

void tst_FilterTables::anchors()
{
    const struct
    {
        int i;
        double hz;
    } anchor[] = { { 0, 10 }, { 35, 19.7 }, { 65, 35.1 }, { 114, 90.1 }, { 115, 94 }, { 118, 99 },
        { 190, 397 }, { 238, 1000 }, { 326, 5440 }, { 327, 5500 }, { 328, 5660 }, { 358, 10100 },
        { 366, 11800 }, { 367, 12100 }, { 368, 12200 }, { 369, 12500 }, { 382, 16000 },
        { 394, 20200 }, { 398, 21900 } };
    for (const auto &a : anchor)
        QCOMPARE(freqtab[a.i], a.hz);
    QCOMPARE(qtab[0], 0.2);
    QCOMPARE(qtab[23], 1.41);
    QCOMPARE(bwtab[23], 1.0);
    QCOMPARE(qtab[27], 4.3);
    QCOMPARE(bwtab[27], 0.333);
    QCOMPARE(bwtab[0], 4.75);
    QCOMPARE(bwtab[40], 0.017);
}

// The pairs are stored, so a typo in either column shows as a pair that disagrees.
void tst_FilterTables::qandbandwidthagree()
{
    for (int k = 0; k < qtabsize; ++k) {
        // For a bandwidth of N octaves Q is sqrt(2^N) / (2^N - 1); 1 octave gives 1.414 against
        // the stored 1.41.
        const double p = std::pow(2.0, bwtab[k]);
        const double q = std::sqrt(p) / (p - 1);
        // The 3% leaves room for rounded entries: the last pair, 0.017 octave and Q 86.6, gives
        // 84.9 by the formula, about 2% away.
        QVERIFY2(std::abs(qtab[k] / q - 1) < 0.03,
            qPrintable(QString("k %1: Q %2 against %3").arg(k).arg(qtab[k]).arg(q)));
    }
}

void tst_FilterTables::geqcentres()
{
    QCOMPARE(geqfreqtab[0], 20.0);
    QCOMPARE(geqfreqtab[30], 20480.0);
    for (int b = 0; b < geqfreqtabsize; ++b) {
        // Centres are a third of an octave apart, so band 30 is 20 * 2^10 = 20480. The 0.5% lets
        // the stored centres be rounded.
        const double ideal = 20 * std::pow(2.0, b / 3.0);
        QVERIFY2(std::abs(geqfreqtab[b] / ideal - 1) < 0.005, qPrintable(QString::number(b)));
    }
    // The display places its band marks at these pixels.
    const int bandx[geqfreqtabsize]
        = { 72, 96, 119, 144, 168, 192, 216, 240, 264, 288, 312, 336, 360, 384, 408, 432, 456, 480,
              504, 528, 552, 576, 600, 624, 648, 672, 696, 720, 744, 768, 793 };
    // The pixels follow the stored centre, not the ideal one: band 2 is 31.75 Hz by the formula,
    // which would fall on pixel 120, while its mark is at 119.
    for (int b = 0; b < geqfreqtabsize; ++b)
        QCOMPARE(freqtox(geqfreqtab[b]), bandx[b]);
}

void tst_FilterTables::frequencyaxis_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("x");
    // x is scale * log(hz / 10) / log(2190), cut to an integer: 1000 Hz gives 800 * 2 / 3.3404 =
    // 478.97, hence 478.
    QTest::newRow("10 Hz") << 10.0 << 800 << 0;
    QTest::newRow("1000 Hz") << 1000.0 << 800 << 478;
    QTest::newRow("21900 Hz") << 21900.0 << 800 << 800;
    QTest::newRow("19.7 Hz") << 19.7 << 800 << 70;
    QTest::newRow("35.1 Hz") << 35.1 << 800 << 130;
    QTest::newRow("16000 Hz") << 16000.0 << 800 << 767;
    QTest::newRow("20200 Hz") << 20200.0 << 800 << 791;
    // The top frequency must reach the full scale; after truncation, a quotient a rounding error
    // short of 1 would give 399 here.
    QTest::newRow("FIR plot 21900 Hz") << 21900.0 << 400 << 400;
    QTest::newRow("phase plot 21900 Hz") << 21900.0 << 402 << 402;
    QTest::newRow("phase plot 10 Hz") << 10.0 << 402 << 0;
    QTest::newRow("below 10 Hz truncates toward zero") << 9.9 << 800 << -1;
}

void tst_FilterTables::frequencyaxis()
{
    QFETCH(double, hz);
    QFETCH(int, scale);
    QFETCH(int, x);
    QCOMPARE(freqtox(hz, scale), x);
}

void tst_FilterTables::tablepixels()
{
    QCOMPARE(freqtabx(0), 0);
    QCOMPARE(freqtabx(freqtabsize - 1), 800);
    for (int i = 0; i < freqtabsize; ++i) {
        QCOMPARE(freqtabx(i), freqtox(freqtab[i]));
        // Two entries on one pixel would make the reverse lookup below ambiguous, so the pixels
        // must rise strictly.
        if (i > 0)
            QVERIFY2(freqtabx(i) > freqtabx(i - 1), qPrintable(QString::number(i)));
        // Distinct pixels: every entry can be reached by dragging.
        QCOMPARE(findfreqindexbyx(freqtabx(i)), i);
    }
}

void tst_FilterTables::clampedreads_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("value");
    // An index past either end reads the nearest end entry. The INT_MAX and INT_MIN rows would
    // expose a clamp that computes with the index before comparing it, since that could overflow.
    QTest::newRow("freq -1") << "freq" << -1 << 10.0;
    QTest::newRow("freq 399") << "freq" << 399 << 21900.0;
    QTest::newRow("freq INT_MAX") << "freq" << INT_MAX << 21900.0;
    QTest::newRow("freq INT_MIN") << "freq" << INT_MIN << 10.0;
    QTest::newRow("freq 238") << "freq" << 238 << 1000.0;
    QTest::newRow("q 41") << "q" << 41 << 86.6;
    QTest::newRow("q -5") << "q" << -5 << 0.2;
    QTest::newRow("bw 41") << "bw" << 41 << 0.017;
    QTest::newRow("bw -1") << "bw" << -1 << 4.75;
    QTest::newRow("bw 23") << "bw" << 23 << 1.0;
    QTest::newRow("geq 31") << "geq" << 31 << 20480.0;
    QTest::newRow("geq -1") << "geq" << -1 << 20.0;
    QTest::newRow("pixel 399") << "x" << 399 << 800.0;
    QTest::newRow("pixel -7") << "x" << -7 << 0.0;
}

void tst_FilterTables::clampedreads()
{
    QFETCH(QString, table);
    QFETCH(int, index);
    QFETCH(double, value);
    double got = 0;
    if (table == "freq")
        got = freqtabat(index);
    else if (table == "q")
        got = qtabat(index);
    else if (table == "bw")
        got = bwtabat(index);
    else if (table == "geq")
        got = geqfreqtabat(index);
    else
        got = freqtabx(index);
    QCOMPARE(got, value);
}

void tst_FilterTables::pixelguard_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("pixel");
    const double inf = std::numeric_limits<double>::infinity();
    // Converting an infinity, a NaN or a double beyond the int range to int is undefined in C++,
    // so the value has to be bounded first. NaN fails every ordering test and needs a fixed side,
    // here the lower limit.
    QTest::newRow("minus infinity") << -inf << -pixellimit;
    QTest::newRow("plus infinity") << inf << pixellimit;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << -pixellimit;
    QTest::newRow("huge") << 1e300 << pixellimit;
    QTest::newRow("toward zero, negative") << -2.9 << -2;
    QTest::newRow("toward zero, positive") << 2.9 << 2;
    // The log of 0 Hz: the axis must not hand an undefined conversion to a painter.
    QTest::newRow("axis at 0 Hz") << double(freqtox(0.0)) << -pixellimit;
    // The log of a negative number is NaN, which also ends at the lower limit. freqtox has already
    // bounded this value when the test passes it through pixeltrunc again, so the limit must map
    // to itself.
    QTest::newRow("axis at negative Hz") << double(freqtox(-5.0)) << -pixellimit;
}

void tst_FilterTables::pixelguard()
{
    QFETCH(double, value);
    QFETCH(int, pixel);
    QCOMPARE(pixeltrunc(value), pixel);
}

// No application object is created, as the tests work on plain values. The .moc is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(tst_FilterTables)
#include "tst_filtertables.moc"
