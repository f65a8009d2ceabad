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

// Floor of a level in dB: the log of a zero magnitude (a high-pass at 0 Hz, a null of a FIR)
// is not finite, and a painter cannot take it. Anything below is far off every plot.
constexpr double dbfloor = -300.0;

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

    static void designpeq(PeakRecord &r, float f0, float g, float q);
    static double evalpeqdb(PeakRecord &r, float f);
    static void designlpf2(PassRecord &r, float f0, int k);
    static void designhpf2(PassRecord &r, float f0, int k);
    static double evalpassdb(const PassRecord &r, float f);
    static void designphase(PeakRecord &r, float f0, float g, float q, float allpass);
    static double evalphase(PeakRecord &r, float f);
};

#endif // CFILTERCALC_H
