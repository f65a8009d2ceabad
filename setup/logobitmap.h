#ifndef LOGOBITMAP_H
#define LOGOBITMAP_H

#include "bytetype.h"

class QImage;

// The unit's 132 × 32 monochrome logo: 4 pages of 8 pixel rows, one byte per column and page
// (byte 132 × page + x), bit k of a byte the pixel in row 8 × page + k; 1 is dark.
namespace logobitmap {
constexpr int width = 132;
constexpr int height = 32;
constexpr int size = width * height / 8;

// Sets (on) or clears bit 7 − (i mod 8) of byte i div 8.
void setlogobit(byte *logo, int i, bool on);

// Rewrites all 528 bytes from the picture's pixels at 0..131 × 0..31: a pixel is dark when
// its grey value (11 red + 16 green + 5 blue) / 32 is below 253; pixels the picture does not
// have count as light. A null picture leaves the bytes alone and returns false.
bool pack(const QImage &picture, byte *logo);
}

#endif
