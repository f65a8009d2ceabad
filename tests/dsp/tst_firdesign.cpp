/*
 * Tests the FIR design code from the inside out: window values, filter taps, the chirp-z transform
 * that evaluates samples along a frequency range, and the finished response curve in its four
 * segments. Expected values come from closed forms or from a plain term-by-term Fourier sum, so
 * the fast path is compared with an independent one. One calculator object serves most tests, and
 * its re and im arrays are both input and output of the transform. Several tests plant a marker
 * value just past the expected end of a range to catch a write that runs too far.
 */
#include "cfiltercalc.h"
#include "filtertables.h"

#include <QtTest>

#include <complex>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

using cplx = std::complex<double>;

// X(f) = sum x[n] e^(-j w n) at 48 kHz, term by term.
cplx dtft(const std::vector<cplx> &x, double f)
{
    // Costs one step per sample for each frequency, but has no padding or wraparound to get wrong,
    // which makes it the reference for chirpz and for the response curves.
    cplx sum = 0;
    const double w = 2 * M_PI * f / 48000;
    for (size_t n = 0; n < x.size(); ++n)
        sum += x[n] * std::polar(1.0, -w * double(n));
    return sum;
}

// Widens each float coefficient to double before adding, since a float such as 0.35875f can differ
// from its decimal by far more than the 1e-12 the window test allows. signs needs at least as many
// entries as terms, because the loop stops on terms alone.
double fsum(std::initializer_list<float> terms, std::initializer_list<int> signs)
{
    double s = 0;
    auto sign = signs.begin();
    for (float t : terms)
        s += *sign++ * double(t);
    return s;
}

} // namespace

class tst_FirDesign : public QObject
{
    Q_OBJECT

private slots:
    void windowvalues_data();
    void windowvalues();
    void windowssymmetric();
    void rectangularwindow();
    void tapcounts_data();
    void tapcounts();
    void lowpasssymmetric();
    void centretaps();
    void chirpzagainstdtft_data();
    void chirpzagainstdtft();
    void chirpzlengths_data();
    void chirpzlengths();
    void chirpplanreused();
    void segmentfrequencies();
    void responseagainstdtft_data();
    void responseagainstdtft();
    void segmentsstayapart();
    void rectangularlowpassflat();
    void zeroresponsefloors();

private:
    // Qt Test runs all the functions on one object, so these arrays still hold what the previous
    // row or test left there; a test must set whatever it depends on.
    std::unique_ptr<CFilterCalc> calc { new CFilterCalc };
};

void tst_FirDesign::windowvalues_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("value");

    // A window for N taps has N + 1 points, both ends included, with its centre at N / 2. Orders
    // 0, 1 and 2 mean 64, 96 and 128 taps.
    QTest::newRow("Bartlett 64 start") << 0 << 0 << 0 << 0.0;
    QTest::newRow("Bartlett 64 quarter") << 0 << 0 << 16 << 0.5;
    QTest::newRow("Bartlett 64 centre") << 0 << 0 << 32 << 1.0;
    QTest::newRow("Bartlett 64 end") << 0 << 0 << 64 << 0.0;
    QTest::newRow("Bartlett-Hann 64 start") << 1 << 0 << 0 << 0.0;
    // 0.62 - 0.48 * 0.25 - 0.38 * cos(pi / 2) = 0.5.
    QTest::newRow("Bartlett-Hann 64 quarter") << 1 << 0 << 16 << 0.5;
    QTest::newRow("Bartlett-Hann 64 centre") << 1 << 0 << 32 << 1.0;
    QTest::newRow("Hann 96 start") << 3 << 1 << 0 << 0.0;
    QTest::newRow("Hann 96 centre") << 3 << 1 << 48 << 1.0;
    QTest::newRow("Hann 96 end") << 3 << 1 << 96 << 0.0;
    QTest::newRow("Bohman 64 centre") << 4 << 0 << 32 << 1.0;
    // Halfway to the centre x is 0.5 in (1 - x) cos(pi x) + sin(pi x) / pi; the cosine term is 0
    // and 1 / pi remains.
    QTest::newRow("Bohman 64 quarter") << 4 << 0 << 16 << 1 / M_PI;
    QTest::newRow("Bohman 64 start") << 4 << 0 << 0 << 0.0;
    QTest::newRow("Parzen 64 centre") << 5 << 0 << 32 << 1.0;
    // The inner and outer polynomials meet here: with u = 0.5, both 1 - 6u^2(1 - u) and 2(1 - u)^3
    // give 0.25. At n = 8, u is 0.75 and the outer one gives 2 * 0.25^3 = 0.03125.
    QTest::newRow("Parzen 64 at N/4") << 5 << 0 << 16 << 0.25;
    QTest::newRow("Parzen 64 outer part") << 5 << 0 << 8 << 0.03125;
    QTest::newRow("Parzen 64 start") << 5 << 0 << 0 << 0.0;
    QTest::newRow("Hamming 64 start") << 6 << 0 << 0 << 0.08;
    QTest::newRow("Hamming 64 centre") << 6 << 0 << 32 << 1.0;
    QTest::newRow("Blackman 128 start") << 7 << 2 << 0 << 0.0;
    QTest::newRow("Blackman 128 centre") << 7 << 2 << 64 << 1.0;
    // Single-precision coefficients, summed at cos = +-1.
    const double bh = fsum({ 0.35875f, 0.48829f, 0.14128f, 0.01168f }, { 1, 1, 1, 1 });
    // The terms alternate in sign and so do the cosines at the centre, so all coefficients add up:
    // to 1 in decimals, with the rounding of the floats on top. At the start the cosines are 1 and
    // the signs remain, leaving about 0.00006.
    QTest::newRow("Blackman-Harris 64 centre") << 8 << 0 << 32 << bh;
    QTest::newRow("Blackman-Harris 64 start")
        << 8 << 0 << 0 << fsum({ 0.35875f, 0.48829f, 0.14128f, 0.01168f }, { 1, -1, 1, -1 });
    QTest::newRow("flat top 64 centre")
        << 9 << 0 << 32
        << fsum({ 0.21557899f, 0.41663158f, 0.27726316f, 0.083578944f, 0.006947368f },
               { 1, 1, 1, 1, 1 });
    const double nut = fsum({ 0.3635819f, 0.4891775f, 0.1365995f, 0.0106411f }, { 1, -1, 1, -1 });
    QTest::newRow("Nuttall 64 start") << 10 << 0 << 0 << nut;
    // Codes above 10 fall through to the Nuttall window, so an out-of-range kind still yields a
    // defined window.
    QTest::newRow("code 11 is Nuttall") << 11 << 0 << 0 << nut;
    QTest::newRow("code 255 is Nuttall") << 255 << 0 << 0 << nut;
}

void tst_FirDesign::windowvalues()
{
    QFETCH(int, kind);
    QFETCH(int, order);
    QFETCH(int, n);
    QFETCH(double, value);
    // The order comes first and the kind second, the reverse of the data columns.
    calc->calcfirwindow(order, kind);
    // The tolerance is absolute because several expected values are 0, where a relative comparison
    // has nothing to scale by.
    QVERIFY2(std::abs(calc->window[n] - value) < 1e-12,
        qPrintable(QString::number(calc->window[n], 'g', 17)));
}

void tst_FirDesign::windowssymmetric()
{
    for (int kind = 0; kind <= 10; ++kind) {
        for (int order = 0; order <= 2; ++order) {
            calc->calcfirwindow(order, kind);
            const int n = CFilterCalc::firtaps(order);
            for (int i = 0; i <= n; ++i) {
                QVERIFY2(std::abs(calc->window[i] - calc->window[n - i]) < 1e-12,
                    qPrintable(QString("kind %1 order %2 at %3").arg(kind).arg(order).arg(i)));
                // The flat top dips a little below 0.
                QVERIFY2(calc->window[i] >= -0.1 && calc->window[i] <= 1.001,
                    qPrintable(QString("kind %1 order %2 at %3: %4")
                                   .arg(kind)
                                   .arg(order)
                                   .arg(i)
                                   .arg(calc->window[i])));
            }
        }
    }
}

void tst_FirDesign::rectangularwindow()
{
    // Index 129 is the first one beyond the 129 points of a 128-tap window, so the marker must
    // survive the call. The two arguments below are order 2 and kind 2, the rectangular window.
    calc->window[129] = 7;
    calc->calcfirwindow(2, 2);
    for (int i = 0; i <= 128; ++i)
        QCOMPARE(calc->window[i], 1.0);
    QCOMPARE(calc->window[129], 7.0);
}

void tst_FirDesign::tapcounts_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("taps");
    QTest::newRow("order 0") << 0 << 64;
    QTest::newRow("order 1") << 1 << 96;
    QTest::newRow("order 2 is 128, not 114") << 2 << 128;
    // Orders outside 0 to 2 are held to the nearest valid one, so the count stays between 64 and
    // 128 whatever number is passed.
    QTest::newRow("order 3 from a damaged image") << 3 << 128;
    QTest::newRow("order 255") << 255 << 128;
    QTest::newRow("negative order") << -1 << 64;
}

void tst_FirDesign::tapcounts()
{
    QFETCH(int, order);
    QFETCH(int, taps);
    QCOMPARE(CFilterCalc::firtaps(order), taps);
    // The window has taps + 1 points, so taps + 1 is the first index that must stay untouched. The
    // markers are set once and checked after all three designs, so a stray write by any of them is
    // caught.
    calc->window[taps + 1] = 7;
    calc->re[taps + 1] = 7;
    QCOMPARE(calc->firlowpasstaps(1000, order, 6), taps);
    QCOMPARE(calc->firhighpasstaps(1000, order, 6), taps);
    QCOMPARE(calc->firbandpasstaps(500, 2000, order, 6), taps);
    QCOMPARE(calc->window[taps + 1], 7.0);
    QCOMPARE(calc->re[taps + 1], 7.0);
}

void tst_FirDesign::lowpasssymmetric()
{
    for (int order = 0; order <= 2; ++order) {
        // Kind 2 is the rectangular window, which leaves the bare sinc in the taps.
        const int n = calc->firlowpasstaps(3000, order, 2);
        // With an even count the axis of symmetry falls between taps n / 2 - 1 and n / 2, hence
        // the pairing of i with n - 1 - i. The tap at n / 2 is therefore sin(pi / 16) / (pi / 2) =
        // 0.1242, just under 2 * 3000 / 48000 = 0.125.
        for (int i = 0; i < n; ++i)
            QCOMPARE(calc->re[i], calc->re[n - 1 - i]);
        // The sinc peaks between the two middle taps: 2 fc / 48000 times a little less.
        QVERIFY(calc->re[n / 2] > 0.12 && calc->re[n / 2] < 0.125);
    }
}

void tst_FirDesign::centretaps()
{
    // Unlike the low-pass, these designs are centred on tap n / 2 itself, where sin(x) / x is 0 /
    // 0 and its limit is needed. For 1000 Hz that gives 1 - 2000 / 48000 = 0.9583, times the
    // window value the same call left in window.
    int n = calc->firhighpasstaps(1000, 0, 6);
    QCOMPARE(calc->re[n / 2], (1 - 2 * 1000.0 / 48000) * calc->window[n / 2]);
    n = calc->firhighpasstaps(250, 1, 3);
    QCOMPARE(calc->re[n / 2], (1 - 2 * 250.0 / 48000) * calc->window[n / 2]);
    // The rectangular window is 1 here, so the centre tap is the band width alone: 2 * 3500 /
    // 48000 = 0.1458.
    n = calc->firbandpasstaps(500, 4000, 2, 2);
    QVERIFY(std::abs(calc->re[n / 2] - 2 * (4000.0 - 500.0) / 48000) < 1e-15);
    // Either side of the centre the high-pass taps are the negated low-pass sinc.
    n = calc->firhighpasstaps(6000, 0, 2);
    // One tap from the centre the sinc is sin(pi / 4) / pi = 0.2251, and the high-pass tap is its
    // negative.
    QVERIFY(std::abs(calc->re[n / 2 + 1] - -std::sin(2 * M_PI * 6000 / 48000) / M_PI) < 1e-15);
}

void tst_FirDesign::chirpzagainstdtft_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("m");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::newRow("128 taps, segment 0") << 128 << 100 << 10.0 << 67.5;
    QTest::newRow("128 taps, segment 3") << 128 << 99 << 3300.0 << 21900.0;
    QTest::newRow("96 taps, segment 2") << 96 << 100 << 481.0 << 3240.0;
    QTest::newRow("64 taps, whole band") << 64 << 100 << 0.0 << 24000.0;
    // A start above the end makes the frequency step negative.
    QTest::newRow("falling frequencies") << 128 << 100 << 20000.0 << 100.0;
    QTest::newRow("few taps, few points") << 5 << 7 << 100.0 << 9000.0;
    // Results outnumber samples here, so output goes beyond the part of re and im that held input.
    QTest::newRow("more points than taps") << 16 << 129 << 50.0 << 15000.0;
}

void tst_FirDesign::chirpzagainstdtft()
{
    QFETCH(int, n);
    QFETCH(int, m);
    QFETCH(double, start);
    QFETCH(double, end);
    // The seed depends on the row alone, so a failing row fails again with the same samples.
    std::mt19937 gen(n * 1000 + m);
    std::uniform_real_distribution<double> d(-1, 1);
    std::vector<cplx> x(n);
    for (int i = 0; i < n; ++i) {
        // C++ leaves open which of the two draws comes first; that does not matter, because chirpz
        // and dtft both get the stored values.
        x[i] = cplx(d(gen), d(gen));
        calc->re[i] = x[i].real();
        calc->im[i] = x[i].imag();
    }
    // The m results overwrite re and im, so x keeps the samples for the reference. Entries from n
    // on may hold output of an earlier row, and the result must not depend on them.
    calc->chirpz(n, m, start, end);
    for (int k = 0; k < m; ++k) {
        // The m points include both ends, so the step is (end - start) / (m - 1) and m must be at
        // least 2.
        const cplx want = dtft(x, start + (end - start) * k / (m - 1));
        const cplx got(calc->re[k], calc->im[k]);
        QVERIFY2(std::abs(got - want) < 1e-9,
            qPrintable(QString("point %1: off by %2").arg(k).arg(std::abs(got - want))));
    }
}

void tst_FirDesign::chirpzlengths_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("l");
    // The length is the smallest power of two not below n + m - 1, the room a circular convolution
    // needs to keep wrapped terms out of the m wanted results: 128 + 99 = 227 gives 256, 64 + 64 =
    // 128 fits exactly, and 2 + 1 = 3 goes up to 4.
    QTest::newRow("128 taps, 100 points") << 128 << 100 << 256;
    QTest::newRow("64 taps, 100 points") << 64 << 100 << 256;
    QTest::newRow("64 taps, 65 points") << 64 << 65 << 128;
    QTest::newRow("1 tap, 2 points") << 1 << 2 << 2;
    QTest::newRow("2 taps, 2 points") << 2 << 2 << 4;
}

void tst_FirDesign::chirpzlengths()
{
    QFETCH(int, n);
    QFETCH(int, m);
    QFETCH(int, l);
    QCOMPARE(CFilterCalc::chirpzlength(n, m), l);
}

// A curve makes a segment's plan once and applies it to the taps of every paint: each use
// must give bit for bit what a transform made afresh gives.
void tst_FirDesign::chirpplanreused()
{
    auto plan = std::make_unique<CFilterCalc::ChirpPlan>();
    // The plan is tied to 96 taps, the count that order 1 gives below, and to 100 points from 481
    // to 3240 Hz.
    CFilterCalc::chirpplan(*plan, 96, 100, 481, 3240);
    auto planned = std::make_unique<CFilterCalc>();
    auto fresh = std::make_unique<CFilterCalc>();
    for (double fc : { 700.0, 2500.0, 9000.0 }) {
        const int n = planned->firlowpasstaps(fc, 1, 7);
        // Clears what the previous round's transform left behind and then hands both objects
        // identical input, so a difference can come from the plan alone.
        std::fill(planned->re + n, planned->re + 512, 0.0);
        std::fill(planned->im, planned->im + 512, 0.0);
        std::copy(planned->re, planned->re + 512, fresh->re);
        std::copy(planned->im, planned->im + 512, fresh->im);
        planned->chirpz(*plan);
        fresh->chirpz(n, 100, 481, 3240);
        // memcmp fails on a last-digit difference or a changed sign of zero, which a tolerance
        // would hide. The later rounds would also show a plan altered by its own use.
        QVERIFY(std::memcmp(planned->re, fresh->re, 100 * sizeof(double)) == 0);
        QVERIFY(std::memcmp(planned->im, fresh->im, 100 * sizeof(double)) == 0);
    }
}

void tst_FirDesign::segmentfrequencies()
{
    // The segments start at slots 0, 100, 200 and 300 and the last has 99 points, so the curve
    // ends at 398 and this marker must survive.
    calc->firfreq[399] = 7;
    for (int s = 0; s < firsegmentcount; ++s) {
        const FirSegment &seg = firsegments[s];
        calc->calcsegmentfreqs(s, seg.points, seg.start, seg.end);
        const double *f = calc->firfreq + 100 * s;
        QVERIFY(std::abs(f[0] - seg.start) < 1e-9);
        QVERIFY(std::abs(f[seg.points - 1] - seg.end) < 1e-9);
        // Steps are equal within a segment but differ between segments; the last one uses 18600 /
        // 98 = 189.8 Hz.
        const double step = (seg.end - seg.start) / (seg.points - 1);
        for (int a = 1; a < seg.points; ++a)
            QVERIFY(std::abs(f[a] - f[a - 1] - step) < 1e-9);
    }
    QCOMPARE(firsegments[3].points, 99);
    QCOMPARE(calc->firfreq[399], 7.0);
    QCOMPARE(calc->firfreq[398], calc->firfreq[300] + 98 * (21900.0 - 3300) / 98);
    // The FIR plot's axis: the curve spans 0 to 400.
    QCOMPARE(freqtox(calc->firfreq[0], 400), 0);
    // freqtox truncates, so a last frequency slightly short of 21900 could lose a pixel; the curve
    // must still reach 400.
    QCOMPARE(freqtox(calc->firfreq[398], 400), 400);
}

void tst_FirDesign::responseagainstdtft_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("fa");
    QTest::addColumn<double>("fb");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("kind");
    // Type 1 is high-pass, 2 low-pass and 3 band-pass; fb matters to the band-pass alone.
    QTest::newRow("low-pass 1 kHz Hamming 128") << 2 << 1000.0 << 0.0 << 2 << 6;
    QTest::newRow("low-pass 12 kHz rectangular 64") << 2 << 12000.0 << 0.0 << 0 << 2;
    QTest::newRow("high-pass 200 Hz Blackman 96") << 1 << 200.0 << 0.0 << 1 << 7;
    QTest::newRow("high-pass 5 kHz flat top 64") << 1 << 5000.0 << 0.0 << 0 << 9;
    QTest::newRow("band-pass 500..5000 Hann 128") << 3 << 500.0 << 5000.0 << 2 << 3;
    QTest::newRow("band-pass 100..300 Bohman 96") << 3 << 100.0 << 300.0 << 1 << 4;
    QTest::newRow("band-pass 2k..9k Parzen 64") << 3 << 2000.0 << 9000.0 << 0 << 5;
}

// The curve's calling order: the four segments' frequencies, then one design per segment.
void tst_FirDesign::responseagainstdtft()
{
    QFETCH(int, type);
    QFETCH(double, fa);
    QFETCH(double, fb);
    QFETCH(int, order);
    QFETCH(int, kind);
    for (int s = 0; s < firsegmentcount; ++s)
        calc->calcsegmentfreqs(s, firsegments[s].points, firsegments[s].start, firsegments[s].end);
    for (int s = 0; s < firsegmentcount; ++s) {
        const FirSegment &seg = firsegments[s];
        if (type == 1)
            calc->calcfirhighpass(fa, order, s, seg.start, seg.end, kind);
        else if (type == 2)
            calc->calcfirlowpass(fa, order, s, seg.start, seg.end, kind);
        else
            calc->calcfirbandpass(fa, fb, order, s, seg.start, seg.end, kind);
    }

    // A second object supplies the reference taps, leaving the curve in calc as it was computed.
    std::unique_ptr<CFilterCalc> taps(new CFilterCalc);
    const int n = type == 1 ? taps->firhighpasstaps(fa, order, kind)
        : type == 2         ? taps->firlowpasstaps(fa, order, kind)
                            : taps->firbandpasstaps(fa, fb, order, kind);
    const std::vector<cplx> h(taps->re, taps->re + n);
    for (int i = 0; i < curvepoints; ++i) {
        // The curve uses the natural logarithm: half the amplitude is 20 * ln 0.5 = -13.86 here,
        // not the -6.02 of decibels.
        const double want = 20 * std::log(std::abs(dtft(h, calc->firfreq[i])));
        // Deep in the stopband the terms nearly cancel, so the same rounding error weighs far more
        // in the logarithm. Below -150, an amplitude under about 0.00055, the limit is therefore
        // looser.
        QVERIFY2(std::abs(calc->firresp[i] - want) < (want < -150 ? 1e-2 : 1e-6),
            qPrintable(QString("point %1 (%2 Hz): %3 against %4")
                           .arg(i)
                           .arg(calc->firfreq[i])
                           .arg(calc->firresp[i])
                           .arg(want)));
    }
}

void tst_FirDesign::segmentsstayapart()
{
    for (int i = 0; i < 512; ++i)
        calc->firresp[i] = 999;
    // The arguments are cutoff, order, segment, start, end and kind. Segment 1 owns slots 100 to
    // 199.
    calc->calcfirlowpass(1000, 2, 1, 68.8, 427, 6);
    for (int i = 0; i < 512; ++i) {
        if (i >= 100 && i < 200)
            QVERIFY(calc->firresp[i] != 999);
        else
            QCOMPARE(calc->firresp[i], 999.0);
    }
    // Segment 3 has 99 points, so slot 398 is written while 399 keeps its marker.
    calc->calcfirlowpass(1000, 2, 3, 3300, 21900, 6);
    QVERIFY(calc->firresp[398] != 999);
    QCOMPARE(calc->firresp[399], 999.0);
    // A segment out of range is held to the last one.
    calc->firresp[300] = 999;
    // Taken literally, segment 9 would begin at slot 900; the write must land in the block at 300,
    // whose first slot was reset to show it.
    calc->calcfirlowpass(1000, 2, 9, 3300, 21900, 6);
    QVERIFY(calc->firresp[300] != 999);
    QCOMPARE(calc->firresp[399], 999.0);
}

void tst_FirDesign::rectangularlowpassflat()
{
    // The frequencies are needed to find the point closest to 1000 Hz. Steps of 2759 / 99 = 27.87
    // Hz put it at slot 219, at 1010.5 Hz.
    calc->calcsegmentfreqs(2, 100, 481, 3240);
    calc->calcfirlowpass(12000, 0, 2, 481, 3240, 2);
    int near1k = 200;
    for (int i = 200; i < 300; ++i) {
        if (std::abs(calc->firfreq[i] - 1000) < std::abs(calc->firfreq[near1k] - 1000))
            near1k = i;
    }
    // On the 20 ln scale 0.5 is a gain within about 2.5% of 1, as expected far below the 12000 Hz
    // cutoff.
    QVERIFY2(
        std::abs(calc->firresp[near1k]) < 0.5, qPrintable(QString::number(calc->firresp[near1k])));
}

// Equal band edges make every tap 0: the response is ln 0 at every point.
void tst_FirDesign::zeroresponsefloors()
{
    // The logarithm of 0 is minus infinity, which has to be stored as dbfloor to keep later
    // arithmetic finite.
    calc->calcfirbandpass(1000, 1000, 0, 0, 10, 67.5, 6);
    for (int i = 0; i < 100; ++i)
        QCOMPARE(calc->firresp[i], dbfloor);
    // With dbfloor at -1000 the plot coordinate is 75 - (-1000) = 1075, an ordinary finite number.
    QCOMPARE(pixeltrunc(75 - calc->firresp[0]), 1075);
}

QTEST_APPLESS_MAIN(tst_FirDesign)
#include "tst_firdesign.moc"
