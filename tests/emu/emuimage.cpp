/*
 * Builds the program image a unit starts with and maps channel codes from the wire to channel
 * indexes. The image begins as zeros and the defaults are written at the offsets the header
 * defines.
 */
#include "emuimage.h"

namespace emuimage {

// 400 is stored as 0x90, 0x01. The image must have room for both bytes at the given offset.
static void put16(QByteArray &img, int at, int v)
{
    img[at] = char(v & 0xFF);
    img[at + 1] = char((v >> 8) & 0xFF);
}

QByteArray defaultimage()
{
    static const int infreq[9] = { 59, 95, 130, 166, 202, 238, 274, 310, 346 };
    static const int oddfreq[9] = { 91, 110, 128, 147, 166, 185, 204, 223, 242 };
    static const int evenfreq[9] = { 276, 289, 302, 311, 328, 341, 354, 367, 380 };

    QByteArray img(size, '\0');
    img[head] = 1;
    // Two characters and 18 blanks make exactly the 20 bytes replaced, so the settings after the
    // name keep their offsets.
    QByteArray nm("12");
    nm.append(QByteArray(18, ' '));
    img.replace(name, namesize, nm);

    for (int c = 0; c < 12; ++c) {
        img[gain(c)] = c < 4 ? 1 : 0;
        put16(img, gain(c) + 1, 400);
        // c - 4 is even for OUT1, OUT3 and so on, which take the odd table.
        const int *freq = c < 4 ? infreq : ((c - 4) % 2 == 0 ? oddfreq : evenfreq);
        for (int s = 0; s < 9; ++s) {
            int at = peq(c, s);
            img[at] = 0;
            put16(img, at + 1, freq[s]);
            put16(img, at + 3, 300);
            img[at + 5] = 26;
        }
        put16(img, limiter(c) + 1, 400);
        img[limiter(c) + 3] = 2;
        put16(img, limiter(c) + 4, 50);
        img[limiter(c) + 6] = 1;
        // One bit per channel, counted within its group, so each mask holds the channel itself
        // alone: OUT3, c = 6, gets 1 << 2 = 4.
        img[link(c)] = char(1 << (c < 4 ? c : c - 4));
    }
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 31; ++b)
            put16(img, geq(i, b), 300);
    for (int o = 0; o < 8; ++o) {
        bool odd = o % 2 == 0; // OUT1, OUT3, ...
        put16(img, xover(o) + 1, odd ? 72 : 263);
        put16(img, xover(o) + 4, odd ? 263 : 398);
        int f = fir(o);
        img[f + 1] = 2; // high-pass window
        img[f + 3] = 2; // band-pass window
        put16(img, f + 5, 284);
        put16(img, f + 7, 284);
        put16(img, f + 9, 190);
        put16(img, f + 11, 384);
        put16(img, peak(o) + 1, 400);
        img[peak(o) + 3] = 1;
        img[peak(o) + 4] = 1;
    }
    return img;
}

int chindexofcode(quint8 code)
{
    if (code <= 0x03)
        return code;
    // 0x12 gives 4 + 2 = 6, which is OUT3.
    if (code >= 0x10 && code <= 0x17)
        return 4 + (code - 0x10);
    return -1;
}

}
