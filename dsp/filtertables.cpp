/*
 * Turns table indexes into frequencies, Q values and bandwidths, and turns values or pixels back
 * into indexes. Index reads go through tabindex, so -5 gives the first entry and 1000 the last.
 * For the way back, one linear search serves frequencies, pixels and bandwidths; it needs a rising
 * sequence, so the bandwidth table is read from its end. Pixels come from a logarithmic axis
 * through pixeltrunc, and those of the frequency table at scale 800 are kept in a cache built on
 * first use.
 */
#include "filtertables.h"

#include <cmath>

// Every entry as the units define it; the uneven steps (90.1 then 94, 5440 5500 5660,
// 11800 12100 12200 12500) are theirs and must stay.
const double freqtab[freqtabsize] = {
    10, 10.2, 10.4, 10.6, 10.8, 11, 11.3, 11.5, 11.7, 11.9, // 0
    12.2, 12.4, 12.6, 12.9, 13.1, 13.4, 13.7, 13.9, 14.2, 14.5, // 10
    14.7, 15, 15.3, 15.6, 15.9, 16.2, 16.6, 16.9, 17.2, 17.5, // 20
    17.9, 18.2, 18.6, 18.9, 19.3, 19.7, 20.1, 20.5, 20.9, 21.3, // 30
    21.7, 22.1, 22.5, 23, 23.4, 23.9, 24.3, 24.8, 25.3, 25.8, // 40
    26.3, 26.8, 27.3, 27.8, 28.4, 28.9, 29.5, 30.1, 30.7, 31.3, // 50
    31.9, 32.5, 33.1, 33.8, 34.4, 35.1, 35.8, 36.5, 37.2, 37.9, // 60
    38.6, 39.4, 40.1, 40.9, 41.7, 42.5, 43.4, 44.2, 45.1, 45.9, // 70
    46.8, 47.7, 48.7, 49.6, 50.6, 51.6, 52.6, 53.6, 54.6, 55.7, // 80
    56.8, 57.9, 59, 60.1, 61.3, 62.5, 63.7, 65, 66.2, 67.5, // 90
    68.8, 70.2, 71.5, 72.9, 74.3, 75.8, 77.2, 78.7, 80.3, 81.8, // 100
    83.4, 85, 86.7, 88.4, 90.1, 94, 95, 97, 99, 101, // 110
    103, 105, 107, 109, 111, 114, 116, 118, 120, 123, // 120
    125, 127, 130, 132, 135, 138, 140, 143, 146, 149, // 130
    152, 154, 157, 161, 164, 167, 170, 173, 177, 180, // 140
    184, 187, 191, 195, 198, 202, 206, 210, 214, 218, // 150
    223, 227, 231, 236, 241, 245, 250, 255, 260, 265, // 160
    270, 275, 281, 286, 292, 297, 303, 309, 315, 321, // 170
    327, 334, 340, 347, 354, 360, 367, 375, 382, 389, // 180
    397, 405, 412, 420, 429, 437, 445, 454, 463, 472, // 190
    481, 490, 500, 510, 520, 530, 540, 551, 561, 572, // 200
    583, 595, 606, 618, 630, 642, 655, 667, 680, 694, // 210
    707, 721, 735, 749, 764, 779, 794, 809, 825, 841, // 220
    857, 874, 891, 908, 926, 944, 962, 981, 1000, 1020, // 230
    1040, 1060, 1080, 1100, 1120, 1140, 1170, 1190, 1210, 1240, // 240
    1260, 1280, 1310, 1330, 1360, 1390, 1410, 1440, 1470, 1500, // 250
    1530, 1560, 1590, 1620, 1650, 1680, 1710, 1750, 1780, 1820, // 260
    1850, 1890, 1920, 1960, 2000, 2040, 2080, 2120, 2160, 2200, // 270
    2240, 2290, 2330, 2380, 2420, 2470, 2520, 2570, 2620, 2670, // 280
    2720, 2770, 2830, 2880, 2940, 3000, 3050, 3110, 3170, 3240, // 290
    3300, 3360, 3430, 3500, 3560, 3630, 3700, 3780, 3850, 3920, // 300
    4000, 4080, 4160, 4240, 4320, 4400, 4490, 4580, 4670, 4760, // 310
    4850, 4940, 5040, 5140, 5240, 5340, 5440, 5500, 5660, 5770, // 320
    5880, 5990, 6110, 6230, 6350, 6470, 6600, 6730, 6860, 6990, // 330
    7130, 7270, 7410, 7550, 7700, 7850, 8000, 8160, 8310, 8480, // 340
    8640, 8810, 8980, 9150, 9330, 9510, 9700, 9890, 10100, 10300, // 350
    10500, 10700, 10900, 11100, 11300, 11500, 11800, 12100, 12200, 12500, // 360
    12700, 12900, 13200, 13500, 13700, 14000, 14300, 14500, 14800, 15100, // 370
    15400, 15700, 16000, 16300, 16600, 17000, 17300, 17600, 18000, 18300, // 380
    18700, 19000, 19400, 19800, 20200, 20600, 21000, 21400, 21900, // 390
};

// Entry k belongs with entry k of bwtab, so the two tables must keep the same length and order: Q
// 1.41 at 23 stands against 1 octave there.
const double qtab[qtabsize] = {
    0.2, 0.207, 0.22, 0.234, 0.242, 0.267, 0.29, 0.3, 0.33, 0.35, // 0
    0.36, 0.4, 0.45, 0.47, 0.51, 0.56, 0.58, 0.67, 0.78, 0.82, // 10
    0.92, 1.04, 1.12, 1.41, 1.9, 2.1, 2.9, 4.3, 5.8, 7.2, // 20
    8.7, 11.5, 14.4, 17.3, 23.1, 28.9, 36.1, 43.3, 57.7, 72.1, // 30
    86.6, // 40
};

const double bwtab[bwtabsize] = {
    4.75, 4.667, 4.5, 4.333, 4.25, 4, 3.75, 3.667, 3.5, 3.333, // 0
    3.25, 3, 2.75, 2.667, 2.5, 2.333, 2.25, 2, 1.75, 1.667, // 10
    1.5, 1.333, 1.25, 1, 0.75, 0.667, 0.5, 0.333, 0.25, 0.2, // 20
    0.167, 0.125, 0.1, 0.083, 0.063, 0.05, 0.04, 0.033, 0.025, 0.02, // 30
    0.017, // 40
};

const double geqfreqtab[geqfreqtabsize] = {
    20, 25.2, 31.7, 40, 50.4, 63.5, 80, 101, 127, 160, // 0
    202, 254, 320, 403, 508, 640, 806, 1016, 1280, 1613, // 10
    2032, 2560, 3225, 4064, 5120, 6451, 8127, 10240, 12902, 16255, // 20
    20480, // 30
};

double freqtabat(int i)
{
    return freqtab[tabindex(i, freqtabsize)];
}

double qtabat(int k)
{
    return qtab[tabindex(k, qtabsize)];
}

double bwtabat(int k)
{
    return bwtab[tabindex(k, bwtabsize)];
}

double geqfreqtabat(int b)
{
    return geqfreqtab[tabindex(b, geqfreqtabsize)];
}

int pixeltrunc(double v)
{
    // Written as a negated comparison because every ordered comparison with NaN is false: NaN
    // takes this branch and never reaches the cast.
    if (!(v > -pixellimit))
        return -pixellimit;
    if (v > pixellimit)
        return pixellimit;
    return static_cast<int>(v);
}

int freqtox(double f, int scale)
{
    // ln 2190 held in single precision is a little low, so 21900 Hz lands on `scale`
    // exactly; the plots and their drag limits rely on that.
    static const double L = static_cast<float>(std::log(2190.0));
    // 1000 Hz at scale 800 gives 800 * ln 100 / ln 2190 = 478.98, cut to 478. A frequency of 0
    // gives minus infinity and a negative one NaN; pixeltrunc turns both into -pixellimit.
    return pixeltrunc(scale * std::log(f / 10.0) / L);
}

namespace {

struct FreqPixels
{
    int x[freqtabsize];
    FreqPixels()
    {
        for (int i = 0; i < freqtabsize; ++i)
            x[i] = freqtox(freqtab[i]);
    }
};

// Dragging looks a pixel up on every mouse move; the 399 logarithms are taken once.
const FreqPixels &freqpixels()
{
    // Filled on the first call and shared by later ones, so freqtabx and findfreqindexbyx work
    // from the same pixels.
    static const FreqPixels p;
    return p;
}

// First entry not below x; then the lower neighbour only when strictly nearer.
template <typename T, typename Seq> int nearestindex(int n, T x, Seq s)
{
    // The test is negated so that a NaN x matches no entry, runs to n and ends on the last index.
    int i = 0;
    while (i < n && !(s(i) >= x))
        ++i;
    if (i == n)
        return n - 1;
    // The first entry has no lower neighbour; s(-1) would read before the table.
    if (i == 0)
        return 0;
    // For 92 Hz between 90.1 and 94 the distances are 1.9 and 2, so the lower entry 114 wins; for
    // 96 between 95 and 97 they are equal and the upper entry 117 is taken.
    return x - s(i - 1) < s(i) - x ? i - 1 : i;
}

} // namespace

int freqtabx(int i)
{
    return freqpixels().x[tabindex(i, freqtabsize)];
}

int findfreqindexa(int f)
{
    return findfreqindex(f);
}

int findfreqindex(double f)
{
    return nearestindex(freqtabsize, f, [](int i) { return freqtab[i]; });
}

int findfreqindexbyx(int x)
{
    const FreqPixels &p = freqpixels();
    // Distances are compared in the cached whole pixels, not in Hz, so the nearest entry is the
    // nearest on the logarithmic axis.
    return nearestindex(freqtabsize, x, [&p](int i) { return p.x[i]; });
}

int findbwindex(double bw)
{
    // bwtab falls while the search needs rising values, so v counts from its end. The result is
    // then already a qindex: 1 octave sits at bwtab[23] and gives 17.
    return nearestindex(bwtabsize, bw, [](int v) { return bwtab[bwtabsize - 1 - v]; });
}
