#ifndef PROGRAMIMAGE_H
#define PROGRAMIMAGE_H

#include "bytetype.h"

#include <QByteArray>

// One program as a unit stores and transfers it: 1664 bytes, moved as 26 blocks of 64.
// The same bytes, without a header, are a single-program file.
struct ProgramImage
{
    static constexpr int size = 1664;
    static constexpr int blocksize = 64;
    static constexpr int blockcount = 26;

    byte bytes[size];

    byte *block(int b) { return bytes + blocksize * b; }
    const byte *block(int b) const { return bytes + blocksize * b; }
    void clear();
    QByteArray tobytes() const;
    // Takes exactly size bytes; anything else leaves the image as it was and returns false.
    bool frombytes(const QByteArray &data);
};

// Offsets of the regions of an image (c = chindex, o = output, s = slot, i = input, b = band).
constexpr int imghead = 0;
constexpr int imgname = 1;
constexpr int imgnamesize = 20;
constexpr int imggain = 21; // + 3c: mute, level
constexpr int imgpeq = 57; // + 54c + 6s; slots 7 and 8 belong to no band
constexpr int imgpeqslots = 9;
constexpr int imggeq = 705; // + 62i + 2b, inputs only
constexpr int imgflags = 953; // + c
constexpr int imgxover = 965; // + 6o: high-pass, low-pass
constexpr int imgfir = 1013; // + 13o
constexpr int imgdelay = 1117; // + 3c
constexpr int imgpolarity = 1153; // + o
constexpr int imgrouting = 1161; // + o
constexpr int imglimiter = 1169; // + 7c
constexpr int imgpeak = 1253; // + 5o
constexpr int imglink = 1293; // + c
constexpr int imgunused = 1305; // to the end: nothing the program reads

// The program a record holds before any unit or file has filled it.
const ProgramImage &defaultimage();

#endif // PROGRAMIMAGE_H
