#include "cfiltercalc.h"

#include <cmath>

namespace {

const double twopi = 6.283185307179586;
const double pi = 3.141592653589793;

// Non-finite and vanishing levels end on the floor; a zero denominator (a design no table
// value gives) would be infinite the other way.
double dbclamp(double db)
{
    if (!(db >= dbfloor))
        return dbfloor;
    if (db > -dbfloor)
        return -dbfloor;
    return db;
}

// |H|^2 on the unit circle as numerator over denominator, in dB, at 96 kHz.
double responsedb(double b0, double b1, double b2, double a1, double a2, float f)
{
    const double w = twopi * f / 96000.0;
    const double sh = std::sin(w / 2);
    const double phi = 4 * sh * sh;
    const double n = (b0 + b1 + b2) * (b0 + b1 + b2) - phi * (b1 * (b0 + b2) + 4 * b0 * b2)
        + phi * phi * b0 * b2;
    const double d
        = (1 + a1 + a2) * (1 + a1 + a2) - phi * (a1 * (1 + a2) + 4 * a2) + phi * phi * a2;
    return dbclamp(10 * (std::log10(n) - std::log10(d)));
}

// w0, alpha and a-coefficients shared by both pass designs.
void designpass(CFilterCalc::PassRecord &r, float f0, int k)
{
    r.w0 = twopi * f0 / 96000.0;
    const float s = static_cast<float>(std::sqrt(static_cast<double>(k)));
    r.alpha = std::sin(r.w0) / (2.0 / s);
    r.a0 = 1 + r.alpha;
    r.a1 = -2 * std::cos(r.w0) / r.a0;
    r.a2 = (1 - r.alpha) / r.a0;
}

} // namespace

void CFilterCalc::designpeq(PeakRecord &r, float f0, float g, float q)
{
    r.A = std::pow(10.0, g / 40.0);
    r.w0 = twopi * f0 / 96000.0;
    r.sinw0 = std::sin(r.w0);
    r.cosw0 = std::cos(r.w0);
    r.alpha = r.sinw0 / (2.0 * q);
    r.alphabya = r.alpha / r.A;
    r.a0 = 1 + r.alphabya;
    r.b0 = (1 + r.alpha * r.A) / r.a0;
    r.b1 = -2 * r.cosw0 / r.a0;
    r.b2 = (1 - r.alpha * r.A) / r.a0;
    r.a1 = r.b1;
    r.a2 = (1 - r.alphabya) / r.a0;
}

double CFilterCalc::evalpeqdb(PeakRecord &r, float f)
{
    r.f = f;
    return responsedb(r.b0, r.b1, r.b2, r.a1, r.a2, f);
}

void CFilterCalc::designlpf2(PassRecord &r, float f0, int k)
{
    designpass(r, f0, k);
    const double c = std::cos(r.w0);
    r.b0 = (1 - c) / (2 * r.a0);
    r.b1 = (1 - c) / r.a0;
    r.b2 = r.b0;
}

void CFilterCalc::designhpf2(PassRecord &r, float f0, int k)
{
    designpass(r, f0, k);
    const double c = std::cos(r.w0);
    r.b0 = (1 + c) / (2 * r.a0);
    r.b1 = -(1 + c) / r.a0;
    r.b2 = r.b0;
}

double CFilterCalc::evalpassdb(const PassRecord &r, float f)
{
    return responsedb(r.b0, r.b1, r.b2, r.a1, r.a2, f);
}

void CFilterCalc::designphase(PeakRecord &r, float f0, float g, float q, float allpass)
{
    r.w0 = twopi * f0 / 48000.0;
    r.sinw0 = std::sin(r.w0);
    r.cosw0 = std::cos(r.w0);
    r.alpha = r.sinw0 / (2.0 * q);
    if (allpass == 0) {
        // Gain and A are taken in single precision here, unlike the magnitude design.
        const float g40 = g / 40;
        r.A = static_cast<float>(std::pow(10.0, static_cast<double>(g40)));
        r.alphabya = r.alpha / r.A;
        r.a0 = 1 + r.alphabya;
        r.b0 = (1 + r.alpha * r.A) / r.a0;
        r.b1 = -2 * r.cosw0 / r.a0;
        r.b2 = (1 - r.alpha * r.A) / r.a0;
        r.a1 = r.b1;
        r.a2 = (1 - r.alphabya) / r.a0;
    } else {
        // a0 in single precision and b2 left at 1: the all-pass reaches -179.9997 at f0,
        // not -180, and the phase curve shows exactly that.
        r.a0 = static_cast<float>(1 + r.alpha);
        r.b0 = (1 - r.alpha) / r.a0;
        r.a2 = r.b0;
        r.b1 = -2 * r.cosw0 / r.a0;
        r.a1 = r.b1;
        r.b2 = 1;
    }
}

double CFilterCalc::evalphase(PeakRecord &r, float f)
{
    r.f = f;
    const double w = twopi * f / 48000.0;
    const double c = std::cos(w);
    const double s = std::sin(w);
    const double c2 = 2 * c * c - 1;
    const double s2 = 2 * c * s;
    const double nr = r.b0 + r.b1 * c + r.b2 * c2;
    r.Ni = r.b1 * s + r.b2 * s2;
    r.Dr = 1 + r.a1 * c + r.a2 * c2;
    r.Di = r.a1 * s + r.a2 * s2;
    r.Re = r.Ni * r.Di + nr * r.Dr;
    r.Im = nr * r.Di - r.Ni * r.Dr;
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
    const bool point = i >= 0 && i < curvepoints;
    if (point)
        phase[i] = 0;
    designphase(peak, f0, g, q, allpass);
    const double p = evalphase(peak, f);
    if (point)
        phase[i] = p;
    return p;
}
