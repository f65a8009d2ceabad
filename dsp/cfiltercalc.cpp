/*
 * Computes points of filter curves: level and phase of second-order sections, and level of
 * windowed-sinc FIR filters. For a section, a design routine fills a record with coefficients
 * normalised by a0, and an evaluation then finds the level or phase at one frequency. For a FIR,
 * the window and taps go into the object's work arrays, the chirp-z transform replaces them in
 * place with the spectrum, and one segment of firresp is written. A record must be designed before
 * it is evaluated, and the taps must be built again before each transform.
 */
#include "cfiltercalc.h"

#include <cmath>

namespace {

const double twopi = 6.283185307179586;
const double pi = 3.141592653589793;

// Non-finite and vanishing levels end on the floor; a zero denominator (a design no table
// value gives) would be infinite the other way.
double dbclamp(double db)
{
    // The negated test also catches NaN, which fails every ordered comparison; db < dbfloor would
    // let it through.
    if (!(db >= dbfloor))
        return dbfloor;
    if (db > -dbfloor)
        return -dbfloor;
    return db;
}

// |H|^2 on the unit circle as numerator over denominator at the point's phi.
CFilterCalc::Response response(double b0, double b1, double b2, double a1, double a2, double phi)
{
    // At phi 0 (0 Hz) only the squared sum of the coefficients is left; at phi 4 (half the sample
    // rate) the terms collapse to (b0 - b1 + b2)^2.
    const double n = (b0 + b1 + b2) * (b0 + b1 + b2) - phi * (b1 * (b0 + b2) + 4 * b0 * b2)
        + phi * phi * b0 * b2;
    const double d
        = (1 + a1 + a2) * (1 + a1 + a2) - phi * (a1 * (1 + a2) + 4 * a2) + phi * phi * a2;
    return { n, d };
}

// w0, alpha and a-coefficients shared by both pass designs.
void designpass(CFilterCalc::PassRecord &r, float f0, int k)
{
    r.w0 = twopi * f0 / 96000.0;
    // s is 1 / Q, so 2.0 / s below is the usual 2 Q: k = 2 gives s = 1.4142 and Q = 0.7071. The
    // root is rounded to single precision before it is used.
    const float s = static_cast<float>(std::sqrt(static_cast<double>(k)));
    r.alpha = std::sin(r.w0) / (2.0 / s);
    r.a0 = 1 + r.alpha;
    r.a1 = -2 * std::cos(r.w0) / r.a0;
    r.a2 = (1 - r.alpha) / r.a0;
}

// w0, its sine and cosine and alpha of a band at the given sample rate.
void bandangle(CFilterCalc::PeakRecord &r, float f0, float q, double rate)
{
    r.w0 = twopi * f0 / rate;
    r.sinw0 = std::sin(r.w0);
    r.cosw0 = std::cos(r.w0);
    // q must not be zero: alpha would be infinite and the normalised coefficients NaN.
    r.alpha = r.sinw0 / (2.0 * q);
}

// The peaking coefficients, normalised by a0, from A and the band's angle.
void peakingcoeffs(CFilterCalc::PeakRecord &r)
{
    // Dividing by a0 gives the denominator the leading 1 that response and evalphaseat assume. At
    // 0 dB, A is 1, so b0 becomes 1 and b2 equals a2: numerator and denominator match and the band
    // is flat.
    r.alphabya = r.alpha / r.A;
    r.a0 = 1 + r.alphabya;
    r.b0 = (1 + r.alpha * r.A) / r.a0;
    r.b1 = -2 * r.cosw0 / r.a0;
    r.b2 = (1 - r.alpha * r.A) / r.a0;
    r.a1 = r.b1;
    r.a2 = (1 - r.alphabya) / r.a0;
}

} // namespace

void CFilterCalc::designpeq(PeakRecord &r, float f0, float g, float q)
{
    // A is the square root of the linear gain, hence 40 and not 20. For g = 6, A is 1.4125 and the
    // level at f0 is A * A = 1.995, which is 6 dB.
    r.A = std::pow(10.0, g / 40.0);
    bandangle(r, f0, q, 96000.0);
    peakingcoeffs(r);
}

double CFilterCalc::phiat(float f)
{
    const double w = twopi * f / 96000.0;
    const double sh = std::sin(w / 2);
    return 4 * sh * sh;
}

CFilterCalc::Response CFilterCalc::peqresponse(const PeakRecord &r, double phi)
{
    return response(r.b0, r.b1, r.b2, r.a1, r.a2, phi);
}

void CFilterCalc::peqresponses(const PeakRecord *r, int count, double phi, Response *out)
{
    // The same expression as peqresponse, so a batch gives the same values as single calls. out
    // needs room for count entries.
    for (int k = 0; k < count; ++k)
        out[k] = response(r[k].b0, r[k].b1, r[k].b2, r[k].a1, r[k].a2, phi);
}

CFilterCalc::Response CFilterCalc::passresponse(const PassRecord &r, double phi)
{
    return response(r.b0, r.b1, r.b2, r.a1, r.a2, phi);
}

double CFilterCalc::responsedb(const Response &r)
{
    // The factor is 10 because n and d are squared magnitudes. A zero n gives minus infinity and
    // ends on the floor, a zero d ends on +1000, and zero over zero is NaN and also ends on the
    // floor.
    return dbclamp(10 * (std::log10(r.n) - std::log10(r.d)));
}

double CFilterCalc::evalpeqdb(PeakRecord &r, float f)
{
    r.f = f;
    return responsedb(peqresponse(r, phiat(f)));
}

void CFilterCalc::designlpf2(PassRecord &r, float f0, int k)
{
    designpass(r, f0, k);
    const double c = std::cos(r.w0);
    // Needs the a0 and w0 that designpass has just set. The b values add up to 2 (1 - c) / a0, the
    // same as 1 + a1 + a2, so the level at 0 Hz is 0 dB.
    r.b0 = (1 - c) / (2 * r.a0);
    r.b1 = (1 - c) / r.a0;
    r.b2 = r.b0;
}

void CFilterCalc::designhpf2(PassRecord &r, float f0, int k)
{
    designpass(r, f0, k);
    const double c = std::cos(r.w0);
    // b1 is exactly minus twice b0, so the numerator is a true zero at 0 Hz and the level there is
    // dbfloor.
    r.b0 = (1 + c) / (2 * r.a0);
    r.b1 = -(1 + c) / r.a0;
    r.b2 = r.b0;
}

double CFilterCalc::evalpassdb(const PassRecord &r, float f)
{
    return responsedb(passresponse(r, phiat(f)));
}

void CFilterCalc::designphase(PeakRecord &r, float f0, float g, float q, float allpass)
{
    // The angle is twice the one designpeq finds for the same f0, so a record designed here must
    // be evaluated with phasepoint's 48 kHz angles, not with phiat.
    bandangle(r, f0, q, 48000.0);
    if (allpass == 0) {
        // Gain and A are taken in single precision here, unlike the magnitude design.
        const float g40 = g / 40;
        r.A = static_cast<float>(std::pow(10.0, static_cast<double>(g40)));
        peakingcoeffs(r);
    } else {
        // a0 in single precision and b2 left at 1: the all-pass reaches -179.9997 at f0,
        // not -180, and the phase curve shows exactly that.
        r.a0 = static_cast<float>(1 + r.alpha);
        // An all-pass has its denominator coefficients in reverse order as numerator: b0 = a2, b1
        // = a1, b2 = 1. A and alphabya are not set on this path.
        r.b0 = (1 - r.alpha) / r.a0;
        r.a2 = r.b0;
        r.b1 = -2 * r.cosw0 / r.a0;
        r.a1 = r.b1;
        r.b2 = 1;
    }
}

CFilterCalc::PhasePoint CFilterCalc::phasepoint(float f)
{
    const double w = twopi * f / 48000.0;
    return { w, std::cos(w), std::sin(w) };
}

double CFilterCalc::evalphase(PeakRecord &r, float f)
{
    r.f = f;
    return evalphaseat(r, phasepoint(f));
}

double CFilterCalc::evalphaseat(PeakRecord &r, const PhasePoint &p)
{
    const double w = p.w;
    const double c = p.c;
    const double s = p.s;
    // Double-angle identities give the cosine and sine of 2w without two more library calls per
    // band and point.
    const double c2 = 2 * c * c - 1;
    const double s2 = 2 * c * s;
    const double nr = r.b0 + r.b1 * c + r.b2 * c2;
    r.Ni = r.b1 * s + r.b2 * s2;
    r.Dr = 1 + r.a1 * c + r.a2 * c2;
    r.Di = r.a1 * s + r.a2 * s2;
    // Numerator nr - j Ni times the conjugate of the denominator Dr - j Di. The division by the
    // squared denominator is left out, since a positive factor does not change the angle.
    r.Re = r.Ni * r.Di + nr * r.Dr;
    r.Im = nr * r.Di - r.Ni * r.Dr;
    // This replaces the design's A and w0, but the coefficients stay, so the same record can be
    // evaluated at further points without a new design.
    r.A = nr;
    r.w0 = w;
    return std::atan2(r.Im, r.Re) * 180 / pi;
}

double CFilterCalc::calcpeqdb(float f0, float g, float q, float f)
{
    designpeq(peak, f0, g, q);
    return evalpeqdb(peak, f);
}

double CFilterCalc::calclpf2db(float f0, float f, int k)
{
    designlpf2(pass, f0, k);
    return evalpassdb(pass, f);
}

double CFilterCalc::calchpf2db(float f0, float f, int k)
{
    designhpf2(pass, f0, k);
    return evalpassdb(pass, f);
}

double CFilterCalc::calcpeqphase(int i, float f0, float g, float q, float f, float allpass)
{
    // An index outside the curve still gets its phase returned; it is just not stored.
    const bool point = i >= 0 && i < curvepoints;
    if (point)
        phase[i] = 0;
    designphase(peak, f0, g, q, allpass);
    const double p = evalphase(peak, f);
    if (point)
        phase[i] = p;
    return p;
}

namespace {

const double fourpi = 12.566370614359172;
const double sixpi = 18.84955592153876;
const double eightpi = 4 * twopi;
const double invpi = 0.3183098861837907;
const double firrate = 48000.0;

// One complex value of the transform's work arrays.
struct Cplx
{
    double re, im;
};

Cplx cmul(Cplx a, Cplx b)
{
    return { a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re };
}

// In-place radix-2 decimation in time on l = 2^m values; the inverse is left unscaled.
void fft(Cplx *a, int l, bool inverse)
{
    // The transform's own pi, a little off the true one; its rounding is part of the curve.
    const double fftpi = 3.14159265359;
    // Bit-reversal reordering: j counts in reversed bit order beside i. Swapping only when i < j
    // moves each pair once; for l = 8, items 1 and 4 swap at i = 1 and are left alone at i = 4.
    int j = 0;
    for (int i = 0; i < l - 1; ++i) {
        if (i < j)
            std::swap(a[i], a[j]);
        int k = l / 2;
        while (k < j + 1) {
            j -= k;
            k /= 2;
        }
        j += k;
    }
    // Butterflies over blocks of 2h values, h doubling each pass, which is why l must be a power
    // of two.
    for (int h = 1; h < l; h *= 2) {
        const Cplx step
            = { std::cos(fftpi / h), inverse ? std::sin(fftpi / h) : -std::sin(fftpi / h) };
        Cplx w = { 1, 0 };
        for (int p = 0; p < h; ++p) {
            for (int i = p; i < l; i += 2 * h) {
                const Cplx t = cmul(w, a[i + h]);
                // The lower value is written first because it still needs the old a[i].
                a[i + h] = { a[i].re - t.re, a[i].im - t.im };
                a[i] = { a[i].re + t.re, a[i].im + t.im };
            }
            w = cmul(w, step);
        }
    }
}

} // namespace

const FirSegment firsegments[firsegmentcount] = {
    { 10, 67.5, 100 },
    { 68.8, 427, 100 },
    { 481, 3240, 100 },
    { 3300, 21900, 99 },
};

int CFilterCalc::firtaps(int order)
{
    return order <= 0 ? 64 : (order == 1 ? 96 : firmaxtaps);
}

void CFilterCalc::calcfirwindow(int order, int kind)
{
    const int n = firtaps(order);
    const int half = n / 2;
    // N + 1 values are filled, 0 to N inclusive, so that the window is symmetric about N / 2.
    for (int i = 0; i <= n; ++i) {
        const double t = twopi * i / n;
        double w;
        switch (kind) {
        case 0:
            w = i < half ? 2.0 * i / n : 2 - 2.0 * i / n;
            break;
        case 1: {
            const double x = double(i) / n - 0.5;
            w = 0.62 - 0.48 * std::abs(x) + 0.38 * std::cos(twopi * x);
            break;
        }
        case 2:
            w = 1;
            break;
        case 3:
            w = 0.5 * (1 - std::cos(t));
            break;
        case 4: {
            const float x = static_cast<float>(std::abs(2.0 * i / n - 1));
            w = (1.0 - x) * std::cos(pi * x) + std::sin(pi * x) * invpi;
            break;
        }
        case 5: {
            const float a = static_cast<float>(std::abs(i - half));
            const double x = 2.0 * a / n;
            // The two cubic pieces meet at a quarter of the length: with x = 0.5 both give 0.25.
            w = a <= n / 4 ? 1 - 6 * x * x + 6 * x * x * x : 2 * (1 - x) * (1 - x) * (1 - x);
            break;
        }
        case 6:
            w = 0.54 - 0.46 * std::cos(t);
            break;
        case 7:
            w = 0.42 - 0.5 * std::cos(t) + 0.08 * std::cos(fourpi * i / n);
            break;
        case 8:
            w = 0.35875f - 0.48829f * std::cos(t) + 0.14128f * std::cos(fourpi * i / n)
                - 0.01168f * std::cos(sixpi * i / n);
            break;
        case 9:
            w = 0.21557899f - 0.41663158f * std::cos(t) + 0.27726316f * std::cos(fourpi * i / n)
                - 0.083578944f * std::cos(sixpi * i / n) + 0.006947368f * std::cos(eightpi * i / n);
            break;
        default:
            // Codes above 10 come only from damaged images; they draw as the last window.
            w = 0.3635819f - 0.4891775f * std::cos(t) + 0.1365995f * std::cos(fourpi * i / n)
                - 0.0106411f * std::cos(sixpi * i / n);
            break;
        }
        window[i] = w;
    }
    // Copying the second half over the first makes the halves exactly equal, which the rounding of
    // double(i) / n does not ensure for 96 taps.
    if (kind == 1) {
        for (int i = 0; i <= half; ++i)
            window[i] = window[n - i];
    }
}

namespace {

// The low-pass sinc of a high- or band-pass at tap offset k from the centre.
double centredsinc(double w, double f, int k)
{
    // At k = 0 the quotient would be 0 / 0, so its limit w / pi is used: f = 1200 gives 0.05.
    return k != 0 ? std::sin(w * k) / (pi * k) : 2 * f / firrate;
}

} // namespace

int CFilterCalc::firlowpasstaps(double fc, int order, int kind)
{
    calcfirwindow(order, kind);
    const int n = firtaps(order);
    const double wc = twopi * fc / firrate;
    // A half-integer centre: no tap sits on the sinc's 0 / 0.
    const double c = (n - 1) / 2.0;
    for (int i = 0; i <= n; ++i)
        re[i] = std::sin(wc * (i - c)) / (pi * (i - c)) * window[i];
    return n;
}

int CFilterCalc::firhighpasstaps(double fc, int order, int kind)
{
    calcfirwindow(order, kind);
    const int n = firtaps(order);
    const double wc = twopi * fc / firrate;
    for (int i = 0; i <= n; ++i) {
        const int k = i - n / 2;
        // A unit impulse minus the low-pass: the other taps change sign and the centre becomes 1 -
        // 2 fc / rate, 0.95 for 1200 Hz, before windowing.
        re[i] = k != 0 ? -centredsinc(wc, fc, k) * window[i] : (1 - 2 * fc / firrate) * window[i];
    }
    return n;
}

int CFilterCalc::firbandpasstaps(double f1, double f2, int order, int kind)
{
    calcfirwindow(order, kind);
    const int n = firtaps(order);
    const double w1 = twopi * f1 / firrate;
    const double w2 = twopi * f2 / firrate;
    for (int i = 0; i <= n; ++i) {
        const int k = i - n / 2;
        // The low-pass at f2 minus the one at f1 leaves the band between. For 1000 and 4000 Hz the
        // centre tap is 0.125 times the window; equal frequencies give all-zero taps and a level
        // on the floor.
        re[i] = (centredsinc(w2, f2, k) - centredsinc(w1, f1, k)) * window[i];
    }
    return n;
}

void CFilterCalc::firsegmentresp(int taps, int segment, double start, double end)
{
    const int seg = segment < 0 ? 0 : (segment >= firsegmentcount ? firsegmentcount - 1 : segment);
    const int m = firsegments[seg].points;
    // Clearing starts at re[taps], so the design's extra value h[N] is dropped and N taps are
    // transformed. im still holds the previous spectrum and must be zeroed because the taps are
    // real.
    for (int i = taps; i < 256; ++i)
        re[i] = 0;
    for (int i = 0; i < 256; ++i)
        im[i] = 0;
    chirpz(taps, m, start, end);
    for (int k = 0; k < m; ++k) {
        const double mag = std::sqrt(re[k] * re[k] + im[k] * im[k]);
        // With the natural log a magnitude of 0.1 gives about -46, not -20.
        firresp[100 * seg + k] = dbclamp(20 * std::log(mag));
    }
}

void CFilterCalc::calcfirlowpass(
    double fc, int order, int segment, double start, double end, int kind)
{
    // The taps call is an argument, so re is filled before firsegmentresp starts to transform it.
    firsegmentresp(firlowpasstaps(fc, order, kind), segment, start, end);
}

void CFilterCalc::calcfirhighpass(
    double fc, int order, int segment, double start, double end, int kind)
{
    firsegmentresp(firhighpasstaps(fc, order, kind), segment, start, end);
}

void CFilterCalc::calcfirbandpass(
    double f1, double f2, int order, int segment, double start, double end, int kind)
{
    firsegmentresp(firbandpasstaps(f1, f2, order, kind), segment, start, end);
}

void CFilterCalc::calcsegmentfreqs(int segment, int p, double start, double end)
{
    const int seg = segment < 0 ? 0 : (segment >= firsegmentcount ? firsegmentcount - 1 : segment);
    // At least 2, because count - 1 is a divisor; at most 100, so a segment does not run into the
    // next one's block.
    const int count = p < 2 ? 2 : (p > 100 ? 100 : p);
    const double lo = 2 * start / firrate;
    const double hi = 2 * end / firrate;
    for (int a = 0; a < count; ++a)
        firfreq[100 * seg + a] = (lo + (hi - lo) * a / (count - 1)) * 24000;
}

int CFilterCalc::chirpzlength(int n, int m)
{
    int l = 2;
    // A circular convolution shorter than n + m - 1 would wrap onto the wanted points. 128 taps
    // and 100 points need 227, so l is 256.
    while (l < n + m - 1 && l < (1 << 15))
        l *= 2;
    return l;
}

void CFilterCalc::chirpz(int n, int m, double start, double end)
{
    ChirpPlan plan;
    chirpplan(plan, n, m, start, end);
    chirpz(plan);
}

void CFilterCalc::chirpplan(ChirpPlan &plan, int n, int m, double start, double end)
{
    // The work arrays hold 256 values: n + m - 1 must fit.
    n = n < 1 ? 1 : (n > firmaxtaps ? firmaxtaps : n);
    // Two points are the least, since the frequency step divides by m - 1.
    m = m < 2 ? 2 : (m > 257 - n ? 257 - n : m);
    const int l = chirpzlength(n, m);
    plan.n = n;
    plan.m = m;
    plan.l = l;
    plan.start = start;
    plan.end = end;
    const double chirptwopi = 6.28318530717958;
    const double delta = chirptwopi * (end - start) / (firrate * (m - 1));
    const double w0 = chirptwopi * start / firrate;
    for (int k = 0; k < (n > m ? n : m); ++k) {
        // Bluestein's identity ik = (i^2 + k^2 - (k - i)^2) / 2 turns the transform into a
        // convolution with this chirp.
        const double theta = delta * double(k * k) / 2;
        plan.chirpre[k] = std::cos(theta);
        plan.chirpim[k] = std::sin(theta);
    }
    for (int k = 0; k < n; ++k) {
        // Turning the input by the start frequency makes output 0 fall on start instead of 0 Hz.
        plan.turnre[k] = std::cos(w0 * k);
        plan.turnim[k] = -std::sin(w0 * k);
    }

    Cplx v[256];
    for (int k = 0; k < l; ++k)
        v[k] = { 0, 0 };
    for (int k = 0; k < m; ++k)
        v[k] = { plan.chirpre[k], plan.chirpim[k] };
    // Negative lags wrap to the end of the buffer; the chirp is even, so they reuse the same
    // values. With l at least n + m - 1 they do not overlap the first m.
    for (int k = 1; k < n; ++k)
        v[l - k] = { plan.chirpre[k], plan.chirpim[k] };
    fft(v, l, false);
    for (int k = 0; k < l; ++k) {
        plan.kernelre[k] = v[k].re;
        plan.kernelim[k] = v[k].im;
    }
}

void CFilterCalc::chirpz(const ChirpPlan &plan)
{
    const int n = plan.n, m = plan.m, l = plan.l;
    Cplx y[256];
    for (int k = 0; k < n; ++k) {
        const Cplx u = { plan.chirpre[k], -plan.chirpim[k] };
        const Cplx e = { plan.turnre[k], plan.turnim[k] };
        y[k] = cmul(cmul({ re[k], im[k] }, u), e);
    }
    // The padding keeps the convolution from wrapping, and y is otherwise uninitialised here.
    for (int k = n; k < l; ++k)
        y[k] = { 0, 0 };

    fft(y, l, false);
    for (int k = 0; k < l; ++k)
        y[k] = cmul(y[k], { plan.kernelre[k], plan.kernelim[k] });
    fft(y, l, true);
    for (int k = 0; k < m; ++k) {
        // Dividing by l supplies the scaling that the inverse fft leaves out.
        const Cplx z = { y[k].re / l, y[k].im / l };
        const Cplx x = cmul({ plan.chirpre[k], -plan.chirpim[k] }, z);
        // The spectrum overwrites the input taps, so another segment needs them designed again.
        re[k] = x.re;
        im[k] = x.im;
    }
}
