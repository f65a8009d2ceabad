#pragma once

#include <QByteArray>

// Where a unit keeps each setting inside its 1664-byte program image. c = channel 0..11
// (IN-A..IN-D, OUT1..OUT8), o = output 0..7, i = input 0..3. 16-bit values low byte first.
namespace emuimage {
constexpr int size = 1664;
constexpr int blocks = 26;
constexpr int blocksize = 64;

constexpr int head = 0;
constexpr int name = 1; // 20 bytes, blank padded
constexpr int namesize = 20;
constexpr int gain(int c)
{
    return 21 + 3 * c;
} // mute, level lo, level hi
constexpr int peq(int c, int s)
{
    return 57 + 54 * c + 6 * s;
} // type, freq, gain, 40-q
constexpr int geq(int i, int b)
{
    return 705 + 62 * i + 2 * b;
}
constexpr int flags(int c)
{
    return 953 + c;
}
constexpr int xover(int o)
{
    return 965 + 6 * o;
} // high-pass 3 bytes, low-pass 3 bytes
constexpr int fir(int o)
{
    return 1013 + 13 * o;
}
constexpr int delay(int c)
{
    return 1117 + 3 * c;
}
constexpr int polarity(int o)
{
    return 1153 + o;
}
constexpr int routing(int o)
{
    return 1161 + o;
}
constexpr int limiter(int c)
{
    return 1169 + 7 * c;
}
constexpr int peak(int o)
{
    return 1253 + 5 * o;
}
constexpr int link(int c)
{
    return 1293 + c;
}

// The program a unit runs out of the box.
QByteArray defaultimage();

// Channel index 0..11 of a channel code on the wire (0x00..0x03, 0x10..0x17), -1 otherwise.
int chindexofcode(quint8 code);
}
