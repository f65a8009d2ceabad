#ifndef PROGRAMS_H
#define PROGRAMS_H

#include "emuimage.h"

#include <QByteArray>

// A working program unlike the default one in every region the program reads, so a block
// that went missing or landed in the wrong place shows.
inline QByteArray sampleprogram(int seed = 1)
{
    QByteArray img = emuimage::defaultimage();
    const QByteArray name = QByteArray("SAMPLE ") + QByteArray::number(seed);
    img.replace(
        emuimage::name, emuimage::namesize, name.leftJustified(emuimage::namesize, ' ', true));
    for (int c = 0; c < 12; ++c) {
        const int level = 100 + 17 * c + seed;
        img[emuimage::gain(c)] = char(c % 2);
        img[emuimage::gain(c) + 1] = char(level & 0xff);
        img[emuimage::gain(c) + 2] = char(level >> 8);
        img[emuimage::delay(c)] = char(10 * c + seed);
        img[emuimage::limiter(c)] = char(c % 7);
        img[emuimage::link(c)] = char(c < 4 ? 1 << c : 1 << (c - 4));
    }
    for (int o = 0; o < 8; ++o) {
        img[emuimage::routing(o)] = char((o + seed) & 0x0f);
        img[emuimage::polarity(o)] = char(o % 2);
    }
    return img;
}

#endif
