#ifndef CFILTERCALC_H
#define CFILTERCALC_H

// Response maths of the curves: biquads designed with the audio EQ cookbook formulas
// (magnitudes at 96 kHz, phase at 48 kHz) and windowed-sinc FIR designs at 48 kHz.
//
// Curves truncate every term to whole pixels, so a one-ulp difference can move a pixel.
// Everything here is compiled out of line with IEEE semantics and no fused multiply-add,
// and keeps one operation order. A curve that designs each band once per paint and then
// evaluates every point with the design*/eval* pairs gets bit for bit what the calc*
// routines return: they are those very pairs.

constexpr int curvepoints = 399;

// Floor of a level in dB: the log of a zero magnitude (a high-pass at 0 Hz, all-zero FIR
// taps) is not finite, and a painter cannot take it. Set far below every plot and below
// what rounding noise of a real response reaches, so only a true zero lands on it.
constexpr double dbfloor = -1000.0;

// FIR designs: at most this many taps, whatever order a damaged image holds.
constexpr int firmaxtaps = 128;

// The FIR curve's points come in four segments of evenly spaced frequencies: points
// 100 * segment onward, `points` of them, from start to end (Hz) inclusive.
struct FirSegment
{
    double start, end;
    int points;
};
constexpr int firsegmentcount = 4;
extern const FirSegment firsegments[firsegmentcount];

struct CFilterCalc
{
    // Peaking or all-pass band: design values, then those of the last evaluation. The phase
    // evaluation keeps Nr in A and w in w0.
    struct PeakRecord
    {
        double A, w0, sinw0, cosw0, alpha, alphabya, a0, b0, b1, b2, a1, a2, f, Ni, Dr, Di, Re, Im;
    };
    // Second-order low- or high-pass.
    struct PassRecord
    {
        double w0, alpha, a0, b0, b1, b2, a1, a2;
    };
    // |H|^2 on the unit circle as numerator n over denominator d; its level in dB is
    // responsedb's 10 (log10 n - log10 d), clamped.
    struct Response
    {
        double n, d;
    };
    // The angle of an all-pass or peaking phase evaluation frequency at 48 kHz, with its
    // cosine and sine.
    struct PhasePoint
    {
        double w, c, s;
    };
    // What a chirp-z transform of n taps onto m points from start to end computes before it
    // sees the taps: the transformed kernel, the chirp and the start frequency's turn.
    struct ChirpPlan
    {
        int n, m, l;
        double start, end;
        double kernelre[256], kernelim[256];
        double chirpre[256], chirpim[256];
        double turnre[firmaxtaps], turnim[firmaxtaps];
    };

    double phase[curvepoints];
    PeakRecord peak;
    PassRecord pass;
    double firresp[512];
    double firfreq[512];
    double re[512];
    double im[512];
    double window[256];

    // Peaking magnitude in dB at f: centre f0 (Hz), gain g (dB), Q.
    double calcpeqdb(float f0, float g, float q, float f);
    // Second-order low- and high-pass magnitude in dB at f, Q = 1 / sqrt(k), k 2, 3 or 5.
    double calclpf2db(float f0, float f, int k);
    double calchpf2db(float f0, float f, int k);
    // Phase in degrees (-180..180) of a peaking band, or of an all-pass when allpass is
    // non-zero (g ignored); also kept in phase[i] when i is a curve point.
    double calcpeqphase(int i, float f0, float g, float q, float f, float allpass);

    // Fills window[0..N]; window kinds 0..9 as listed in firwindow codes, anything else is
    // the Nuttall window.
    void calcfirwindow(int order, int kind);
    // Design a windowed-sinc of N taps at 48 kHz, transform it and write the response,
    // 20 ln |X| (natural log), into firresp for the points of one segment (0..3).
    void calcfirlowpass(double fc, int order, int segment, double start, double end, int kind);
    void calcfirhighpass(double fc, int order, int segment, double start, double end, int kind);
    void calcfirbandpass(
        double f1, double f2, int order, int segment, double start, double end, int kind);
    // firfreq of a segment's p points (2 .. 100), evenly from start to end.
    void calcsegmentfreqs(int segment, int p, double start, double end);
    // Bluestein's chirp-z transform of the n complex values in re/im (n 1..firmaxtaps): X at
    // m frequencies (m 2..257 - n) evenly from start to end at 48 kHz, left in re/im[0..m-1].
    void chirpz(int n, int m, double start, double end);

    // Taps N of a FIR order: 0 gives 64, 1 gives 96, 2 and anything above 128.
    static int firtaps(int order);
    // The transform length chirpz uses for n taps and m points.
    static int chirpzlength(int n, int m);
    // The design steps of the calcfir* routines without the transform: window and taps
    // h[0..N] in re; they return N.
    int firlowpasstaps(double fc, int order, int kind);
    int firhighpasstaps(double fc, int order, int kind);
    int firbandpasstaps(double f1, double f2, int order, int kind);

    // A chirp-z transform in two steps: the plan depends on the sizes and the span only, so a
    // curve makes it once and applies it to the taps of every paint. chirpz(n, m, start, end)
    // is chirpplan and then chirpz(plan).
    static void chirpplan(ChirpPlan &plan, int n, int m, double start, double end);
    void chirpz(const ChirpPlan &plan);

    static void designpeq(PeakRecord &r, float f0, float g, float q);
    static double evalpeqdb(PeakRecord &r, float f);
    static void designlpf2(PassRecord &r, float f0, int k);
    static void designhpf2(PassRecord &r, float f0, int k);
    static double evalpassdb(const PassRecord &r, float f);
    static void designphase(PeakRecord &r, float f0, float g, float q, float allpass);
    static double evalphase(PeakRecord &r, float f);

    // The eval routines in steps, for a curve that evaluates many designs at one point: the
    // point's phi (4 sin^2 of half its angle at 96 kHz) or phase angle is found once. Each
    // eval routine is exactly its steps: evalpeqdb(r, f) is
    // responsedb(peqresponse(r, phiat(f))), evalphase(r, f) is evalphaseat(r, phasepoint(f)).
    static double phiat(float f);
    static Response peqresponse(const PeakRecord &r, double phi);
    // peqresponse of count designs at one point, into out.
    static void peqresponses(const PeakRecord *r, int count, double phi, Response *out);
    static Response passresponse(const PassRecord &r, double phi);
    static double responsedb(const Response &r);
    static PhasePoint phasepoint(float f);
    static double evalphaseat(PeakRecord &r, const PhasePoint &p);

private:
    void firsegmentresp(int taps, int segment, double start, double end);
};

#endif // CFILTERCALC_H
