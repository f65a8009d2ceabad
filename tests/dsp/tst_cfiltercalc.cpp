/*
 * Checks the level in dB and the phase in degrees that CFilterCalc gives for peaking, low-pass,
 * high-pass and all-pass bands. Some expected values are known points, such as the gain at a
 * centre or cutoff; the others come from cookbook() and response(), which build the same
 * second-order filter separately and evaluate it with complex numbers. Levels are compared at a
 * sample rate of 96000 Hz and phases at 48000 Hz. A further test holds the split into design and
 * evaluation to the same bits as the one-call routines, and the last ones feed in values where the
 * formulas divide by zero or take the logarithm of zero.
 */
#include "cfiltercalc.h"
#include "filtertables.h"

#include <QtTest>

#include <complex>
#include <cstring>
#include <memory>

namespace {

using cplx = std::complex<double>;

// Numerator b and denominator a in rising powers of 1/z. a[0] is not scaled to 1, which is
// harmless because response() divides the two whole polynomials and a common factor cancels.
struct Coeffs
{
    double b[3], a[3];
};

// The cookbook designs, unnormalised, written out here on their own.
Coeffs cookbook(const QString &kind, double f0, double g, double q, double fs)
{
    // The centre as an angle per sample: 1000 Hz at 48000 Hz gives 2 * pi / 48, about 0.131.
    const double w0 = 2 * M_PI * f0 / fs;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / (2 * q);
    // The divisor is 40, not 20, because A multiplies alpha above and divides it below, so the
    // gain at the centre is A squared. For 12 dB A is about 1.995 and its square about 3.98, which
    // is 12 dB again.
    const double A = std::pow(10.0, g / 40);
    if (kind == "peq")
        return { { 1 + alpha * A, -2 * c, 1 - alpha * A },
            { 1 + alpha / A, -2 * c, 1 - alpha / A } };
    // At 0 Hz both coefficient sums are 2 - 2c, so the low-pass passes with gain 1 there.
    if (kind == "lp")
        return { { (1 - c) / 2, 1 - c, (1 - c) / 2 }, { 1 + alpha, -2 * c, 1 - alpha } };
    // The numerator adds up to 0 at 0 Hz, while at half the sample rate both sides come to 2 + 2c,
    // so the gain there is 1.
    if (kind == "hp")
        return { { (1 + c) / 2, -(1 + c), (1 + c) / 2 }, { 1 + alpha, -2 * c, 1 - alpha } };
    // The all-pass keeps its a0 in single precision and its b2 at a0: near 0 Hz that shows.
    const double a0 = float(1 + alpha);
    // The numerator is the denominator in reverse order, which keeps the magnitude at 1 and leaves
    // only a phase shift. The gain g plays no part.
    return { { 1 - alpha, -2 * c, a0 }, { a0, -2 * c, 1 - alpha } };
}

cplx response(const Coeffs &k, double f, double fs)
{
    // This is 1/z on the unit circle, hence the minus sign; with a plus the phase would come out
    // with its sign reversed.
    const cplx z1 = std::polar(1.0, -2 * M_PI * f / fs);
    return (k.b[0] + k.b[1] * z1 + k.b[2] * z1 * z1) / (k.a[0] + k.a[1] * z1 + k.a[2] * z1 * z1);
}

// Difference of two angles in degrees, across the +-180 seam.
double angledelta(double a, double b)
{
    // fmod() leaves a value between -360 and 360, so one correction is enough. For 179.9995
    // against -179.9995 the difference 359.999 becomes -0.001.
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

} // namespace

class tst_CFilterCalc : public QObject
{
    Q_OBJECT

private slots:
    void peqatcentre_data();
    void peqatcentre();
    void peqflat();
    void peqfaraway();
    void passatcutoff_data();
    void passatcutoff();
    void passbands();
    void magnitudeagainstcomplex_data();
    void magnitudeagainstcomplex();
    void allpassphase();
    void phaseagainstcomplex_data();
    void phaseagainstcomplex();
    void phaseflat();
    void phasepointoutofrange();
    void designonceisbitidentical();
    void floors_data();
    void floors();

private:
    // Qt Test runs all slots on one test object, so calc and its phase array carry over from test
    // to test. A test that reads phase must first write the points it looks at.
    std::unique_ptr<CFilterCalc> calc { new CFilterCalc };
};

void tst_CFilterCalc::peqatcentre_data()
{
    QTest::addColumn<float>("f0");
    QTest::addColumn<float>("g");
    QTest::addColumn<float>("q");
    // These three rows differ only in Q, which must not matter at the centre, where alpha cancels.
    QTest::newRow("1 kHz +6 dB Q 0.2") << 1000.0f << 6.0f << 0.2f;
    QTest::newRow("1 kHz +6 dB Q 1.41") << 1000.0f << 6.0f << 1.41f;
    QTest::newRow("1 kHz +6 dB Q 86.6") << 1000.0f << 6.0f << 86.6f;
    QTest::newRow("20 Hz -30 dB Q 4.3") << 20.0f << -30.0f << 4.3f;
    QTest::newRow("21900 Hz +15 dB Q 2.9") << 21900.0f << 15.0f << 2.9f;
    QTest::newRow("10 Hz -12.5 dB Q 0.67") << 10.0f << -12.5f << 0.67f;
}

void tst_CFilterCalc::peqatcentre()
{
    QFETCH(float, f0);
    QFETCH(float, g);
    QFETCH(float, q);
    const double db = calc->calcpeqdb(f0, g, q, f0);
    QVERIFY2(std::abs(db - g) < 1e-6, qPrintable(QString::number(db, 'g', 17)));
}

void tst_CFilterCalc::peqflat()
{
    // Without gain the numerator equals the denominator, so the level is exactly 0. The tolerance
    // of QCOMPARE is relative and vanishes at 0, so even a tiny remainder fails.
    for (int i = 0; i < freqtabsize; ++i)
        QCOMPARE(calc->calcpeqdb(1000, 0, 1.41f, float(freqtab[i])), 0.0);
}

void tst_CFilterCalc::peqfaraway()
{
    QVERIFY(std::abs(calc->calcpeqdb(1000, 6, 1.41f, 10)) < 0.01);
    // The wider limit fits the distance: 21900 Hz is about 22 times the centre, while 10 Hz is a
    // hundredth of it, so more of the bell is left here.
    QVERIFY(std::abs(calc->calcpeqdb(1000, 6, 1.41f, 21900)) < 0.05);
}

void tst_CFilterCalc::passatcutoff_data()
{
    QTest::addColumn<bool>("highpass");
    QTest::addColumn<int>("k");
    QTest::addColumn<float>("f0");
    QTest::addColumn<double>("db");
    for (bool hp : { false, true }) {
        const char *side = hp ? "high-pass" : "low-pass";
        // The level at the cutoff equals Q, and Q is 1 / sqrt(k), so the expected value is -10 *
        // log10(k): about -3.01 dB for 2, -4.77 for 3 and -6.99 for 5.
        for (int k : { 2, 3, 5 }) {
            for (float f0 : { 35.1f, 1000.0f, 16000.0f })
                QTest::addRow("%s k %d at %g Hz", side, k, double(f0))
                    << hp << k << f0 << -10 * std::log10(double(k));
        }
    }
}

void tst_CFilterCalc::passatcutoff()
{
    QFETCH(bool, highpass);
    QFETCH(int, k);
    QFETCH(float, f0);
    QFETCH(double, db);
    const double got = highpass ? calc->calchpf2db(f0, f0, k) : calc->calclpf2db(f0, f0, k);
    QVERIFY2(std::abs(got - db) < 1e-5, qPrintable(QString::number(got, 'g', 17)));
}

void tst_CFilterCalc::passbands()
{
    for (int k : { 2, 3, 5 }) {
        QVERIFY(std::abs(calc->calclpf2db(10000, 20, k)) < 1e-3);
        QVERIFY(std::abs(calc->calchpf2db(30, 20000, k)) < 1e-3);
        // A second-order filter falls by about 40 dB per decade, and this point lies one decade
        // past the cutoff, so -35 leaves some room.
        QVERIFY(calc->calclpf2db(1000, 10000, k) < -35);
        QVERIFY(calc->calchpf2db(1000, 100, k) < -35);
    }
}

void tst_CFilterCalc::magnitudeagainstcomplex_data()
{
    // A row fills only the columns its kind uses: g and q stay 0 for the pass filters, and k stays
    // 0 for peaking.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<float>("f0");
    QTest::addColumn<float>("g");
    QTest::addColumn<float>("q");
    QTest::addColumn<int>("k");
    QTest::newRow("peq 1 kHz +9 Q 2.9") << "peq" << 1000.0f << 9.0f << 2.9f << 0;
    QTest::newRow("peq 63.7 Hz -20 Q 0.45") << "peq" << 63.7f << -20.0f << 0.45f << 0;
    QTest::newRow("peq 12.5 kHz +3.5 Q 17.3") << "peq" << 12500.0f << 3.5f << 17.3f << 0;
    QTest::newRow("lp 200 Hz k 2") << "lp" << 200.0f << 0.0f << 0.0f << 2;
    QTest::newRow("lp 5440 Hz k 5") << "lp" << 5440.0f << 0.0f << 0.0f << 5;
    QTest::newRow("hp 80.3 Hz k 3") << "hp" << 80.3f << 0.0f << 0.0f << 3;
    QTest::newRow("hp 2 kHz k 2") << "hp" << 2000.0f << 0.0f << 0.0f << 2;
}

void tst_CFilterCalc::magnitudeagainstcomplex()
{
    QFETCH(QString, kind);
    QFETCH(float, f0);
    QFETCH(float, g);
    QFETCH(float, q);
    QFETCH(int, k);
    // The pass filters are described by k instead of Q: k 2 gives 0.7071, the Butterworth case,
    // and k 5 gives about 0.447.
    const double qq = kind == "peq" ? double(q) : 1 / std::sqrt(double(k));
    const Coeffs ref = cookbook(kind, f0, g, qq, 96000);
    for (int i = 0; i < freqtabsize; i += 7) {
        const float f = float(freqtab[i]);
        const double got = kind == "peq" ? calc->calcpeqdb(f0, g, q, f)
            : kind == "lp"               ? calc->calclpf2db(f0, f, k)
                                         : calc->calchpf2db(f0, f, k);
        const double want = 20 * std::log10(std::abs(response(ref, f, 96000)));
        // Deep in a stop band both sides lose digits to cancellation.
        const double tol = want < -60 ? 1e-2 : 1e-5;
        QVERIFY2(std::abs(got - want) < tol,
            qPrintable(QString("%1 Hz: %2 against %3").arg(f).arg(got).arg(want)));
    }
}

void tst_CFilterCalc::allpassphase()
{
    const double atf0 = calc->calcpeqphase(238, 1000, 0, 0.707f, 1000, 1);
    // Exact arithmetic would give 180 degrees at f0. Rounding a0 to single precision, as
    // cookbook() does, moves the result by about 0.0003 and decides on which side of the seam it
    // falls.
    QVERIFY2(std::abs(atf0 - -179.9997) < 5e-5, qPrintable(QString::number(atf0, 'g', 10)));
    QCOMPARE(calc->phase[238], atf0);
    QVERIFY(std::abs(calc->calcpeqphase(0, 1000, 0, 0.707f, 10, 1)) < 2);
    // Just above f0 the phase has passed -180 and wraps: about -183 degrees at 1020 Hz reads as
    // about 177.
    QVERIFY(calc->calcpeqphase(239, 1000, 0, 0.707f, 1020, 1) > 170);
    // Falls steadily from 0 to -180 up to f0, then from +180 back toward 0.
    double last = 0;
    // Points 0 to 238 are taken as not above 1000 Hz and those from 239 on as above it, so a
    // changed freqtab needs new indices here.
    for (int i = 0; i <= 238; ++i) {
        const double p = calc->calcpeqphase(i, 1000, 0, 0.707f, float(freqtab[i]), 1);
        QVERIFY2(p <= last && p >= -180, qPrintable(QString::number(i)));
        last = p;
    }
    last = 180;
    for (int i = 239; i < freqtabsize; ++i) {
        const double p = calc->calcpeqphase(i, 1000, 0, 0.707f, float(freqtab[i]), 1);
        QVERIFY2(p <= last && p > 0, qPrintable(QString::number(i)));
        last = p;
    }
    // last now holds the phase at the final point of the table.
    QVERIFY(last < 40);
}

void tst_CFilterCalc::phaseagainstcomplex_data()
{
    QTest::addColumn<float>("f0");
    QTest::addColumn<float>("g");
    QTest::addColumn<float>("q");
    // A number, not a flag: nonzero selects the all-pass and 0 the peaking filter.
    QTest::addColumn<float>("allpass");
    QTest::newRow("all-pass 100 Hz") << 100.0f << 0.0f << 0.707f << 1.0f;
    QTest::newRow("all-pass 5 kHz Q 2.9") << 5000.0f << 0.0f << 2.9f << 1.0f;
    // The reference all-pass takes no account of the 12 dB, so the row fails if the gain leaks
    // into the phase.
    QTest::newRow("all-pass ignores gain") << 300.0f << 12.0f << 0.707f << 1.0f;
    QTest::newRow("peaking 1 kHz +12") << 1000.0f << 12.0f << 1.41f << 0.0f;
    QTest::newRow("peaking 40 Hz -15") << 40.0f << -15.0f << 4.3f << 0.0f;
}

void tst_CFilterCalc::phaseagainstcomplex()
{
    QFETCH(float, f0);
    QFETCH(float, g);
    QFETCH(float, q);
    QFETCH(float, allpass);
    const Coeffs ref = cookbook(allpass != 0 ? "allpass" : "peq", f0, g, q, 48000);
    for (int i = 0; i < freqtabsize; i += 5) {
        const float f = float(freqtab[i]);
        const double got = calc->calcpeqphase(i, f0, g, q, f, allpass);
        QVERIFY(got >= -180 && got <= 180);
        QCOMPARE(calc->phase[i], got);
        const double want = std::arg(response(ref, f, 48000)) * 180 / M_PI;
        // Near the seam one side may give -179.9999 and the other 179.9999, so a plain difference
        // would be wrong by almost 360.
        QVERIFY2(std::abs(angledelta(got, want)) < 1e-3,
            qPrintable(QString("%1 Hz: %2 against %3").arg(f).arg(got).arg(want)));
    }
}

void tst_CFilterCalc::phaseflat()
{
    for (int i = 0; i < freqtabsize; ++i)
        QCOMPARE(calc->calcpeqphase(i, 2000, 0, 2.9f, float(freqtab[i]), 0), 0.0);
}

void tst_CFilterCalc::phasepointoutofrange()
{
    // The 7 is a marker in each element, so that a stray write anywhere in the array shows up at
    // the end.
    for (int i = 0; i < curvepoints; ++i)
        calc->phase[i] = 7;
    // A valid index stores its result, so the marker at 5 has to be put back before the final
    // check.
    const double inside = calc->calcpeqphase(5, 1000, 0, 0.707f, 800, 1);
    calc->phase[5] = 7;
    // An index outside the array must still return the phase and only skip the storing; -1 and
    // curvepoints are the nearest such values on either side.
    for (int i : { -1, curvepoints, 100000 })
        QCOMPARE(calc->calcpeqphase(i, 1000, 0, 0.707f, 800, 1), inside);
    for (int i = 0; i < curvepoints; ++i)
        QCOMPARE(calc->phase[i], 7.0);
}

// A curve designs each band once per paint; that must draw exactly what the per-point
// routines give, or the curve and the markers would part by a pixel.
void tst_CFilterCalc::designonceisbitidentical()
{
    CFilterCalc::PeakRecord peq, ap, pk;
    CFilterCalc::PassRecord lp, hp;
    CFilterCalc::designpeq(peq, 412, -7.5f, 4.3f);
    CFilterCalc::designphase(ap, 1000, 0, 0.707f, 1);
    CFilterCalc::designphase(pk, 90.1f, 4.5f, 0.82f, 0);
    CFilterCalc::designlpf2(lp, 2470, 3);
    CFilterCalc::designhpf2(hp, 61.3f, 5);
    for (int i = 0; i < freqtabsize; ++i) {
        const float f = float(freqtab[i]);
        const double once[] = { CFilterCalc::evalpeqdb(peq, f), CFilterCalc::evalphase(ap, f),
            CFilterCalc::evalphase(pk, f), CFilterCalc::evalpassdb(lp, f),
            CFilterCalc::evalpassdb(hp, f) };
        const double each[]
            = { calc->calcpeqdb(412, -7.5f, 4.3f, f), calc->calcpeqphase(i, 1000, 0, 0.707f, f, 1),
                  calc->calcpeqphase(i, 90.1f, 4.5f, 0.82f, f, 0), calc->calclpf2db(2470, f, 3),
                  calc->calchpf2db(61.3f, f, 5) };
        // memcmp() compares bits, so a difference in the last digit, or 0.0 against -0.0, fails
        // where QCOMPARE could let it through.
        QVERIFY2(std::memcmp(once, each, sizeof once) == 0, qPrintable(QString::number(i)));
        // And in steps, with the point's phi or angle found once for every design.
        const double phi = CFilterCalc::phiat(f);
        const CFilterCalc::PhasePoint at = CFilterCalc::phasepoint(f);
        const double steps[] = { CFilterCalc::responsedb(CFilterCalc::peqresponse(peq, phi)),
            CFilterCalc::evalphaseat(ap, at), CFilterCalc::evalphaseat(pk, at),
            CFilterCalc::responsedb(CFilterCalc::passresponse(lp, phi)),
            CFilterCalc::responsedb(CFilterCalc::passresponse(hp, phi)) };
        QVERIFY2(std::memcmp(once, steps, sizeof once) == 0, qPrintable(QString::number(i)));
    }
}

void tst_CFilterCalc::floors_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<float>("f0");
    QTest::addColumn<float>("q");
    QTest::addColumn<float>("f");
    QTest::addColumn<bool>("onfloor");
    // Here the numerator is 0, and its logarithm would be minus infinity without a floor. The same
    // happens to the low-pass at 48000 Hz, half of 96000.
    QTest::newRow("high-pass at 0 Hz") << "hp" << 1000.0f << 0.0f << 0.0f << true;
    QTest::newRow("low-pass at its Nyquist") << "lp" << 1000.0f << 0.0f << 48000.0f << true;
    // The next rows strain the peaking formula: Q 0 divides by zero in alpha, a centre of 0 Hz
    // turns the response at 0 Hz into 0 / 0, and a negative Q makes alpha negative.
    QTest::newRow("peaking Q 0") << "peq" << 1000.0f << 0.0f << 1000.0f << false;
    QTest::newRow("peaking at 0 Hz centre") << "peq" << 0.0f << 1.0f << 0.0f << false;
    QTest::newRow("peaking negative Q") << "peq" << 1000.0f << -2.0f << 500.0f << false;
}

void tst_CFilterCalc::floors()
{
    QFETCH(QString, kind);
    QFETCH(float, f0);
    QFETCH(float, q);
    QFETCH(float, f);
    QFETCH(bool, onfloor);
    const double db = kind == "hp" ? calc->calchpf2db(f0, f, 2)
        : kind == "lp"             ? calc->calclpf2db(f0, f, 2)
                                   : calc->calcpeqdb(f0, 6, q, f);
    // Comparisons with NaN are false, so this line rejects NaN as well as infinities.
    QVERIFY2(db >= dbfloor && db <= -dbfloor, qPrintable(QString::number(db)));
    if (onfloor)
        QCOMPARE(db, dbfloor);
}

QTEST_APPLESS_MAIN(tst_CFilterCalc)
#include "tst_cfiltercalc.moc"
