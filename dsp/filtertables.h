#ifndef FILTERTABLES_H
#define FILTERTABLES_H

// Constant tables that turn the indexes kept in records, images and on the wire into
// physical values. Values are stored, never computed: the units define them.

constexpr int freqtabsize = 399;
constexpr int qtabsize = 41;
constexpr int bwtabsize = 41;
constexpr int geqfreqtabsize = 31;

// Frequency in Hz of a freqindex, 10 .. 21900, rising.
extern const double freqtab[freqtabsize];
// Q of a peaking band, rising; a band's qindex v reads entry 40 - v.
extern const double qtab[qtabsize];
// Bandwidth in octaves that goes with qtab[k], falling.
extern const double bwtab[bwtabsize];
// Centre frequencies of the 31 graphic-EQ bands, 20 .. 20480 Hz.
extern const double geqfreqtab[geqfreqtabsize];

// Clamps an index into a table of n entries. Indexes come straight out of unit replies
// and files, so any value must land on a real entry.
inline int tabindex(int k, int n)
{
    return k < 0 ? 0 : (k >= n ? n - 1 : k);
}

// Table reads with the index clamped to the table.
double freqtabat(int i);
double qtabat(int k);
double bwtabat(int k);
double geqfreqtabat(int b);

// Pixels are kept within +-pixellimit: far outside any plot, yet a painter can take them.
constexpr int pixellimit = 100000;
// A pixel coordinate from a computed value, truncated toward zero. Infinite and NaN values
// (the log of a zero) would make the conversion undefined; they and anything beyond the
// limit are clamped, NaN to -pixellimit.
int pixeltrunc(double v);

// x pixel of a frequency on a plot axis of `scale` pixels: 0 at 10 Hz, `scale` at 21900 Hz.
// The PEQ curve and the GEQ display use 800, the FIR plot 400, the phase plot 402.
int freqtox(double f, int scale = 800);
// freqtox(freqtab[i]) at scale 800, computed once; i clamped.
int freqtabx(int i);

// Nearest-entry lookups. A value beyond either end gives that end; exactly halfway between
// two entries gives the upper one.
int findfreqindexa(int f);
int findfreqindex(double f);
// x is relative to the curve widget (0 = 10 Hz, scale 800).
int findfreqindexbyx(int x);
// Bandwidth in octaves to a qindex 0..40 (0 the narrowest).
int findbwindex(double bw);

#endif // FILTERTABLES_H
