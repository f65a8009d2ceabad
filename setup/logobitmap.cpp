#include "logobitmap.h"

#include <QImage>

namespace logobitmap {

void setlogobit(byte *logo, int i, bool on)
{
    const byte bit = static_cast<byte>(1u << (7 - i % 8));
    if (on)
        logo[i / 8] |= bit;
    else
        logo[i / 8] &= static_cast<byte>(~bit);
}

bool pack(const QImage &picture, byte *logo)
{
    if (picture.isNull())
        return false;
    for (int p = 0; p < height / 8; ++p) {
        for (int x = 0; x < width; ++x) {
            for (int y = 8 * p + 7; y >= 8 * p; --y) {
                bool dark = false;
                if (picture.valid(x, y)) {
                    const QRgb c = picture.pixel(x, y);
                    dark = (11 * qRed(c) + 16 * qGreen(c) + 5 * qBlue(c)) / 32 < 253;
                }
                // Bit index of the pixel, so that it lands in bit y mod 8 of its byte.
                setlogobit(logo, 8 * (width * p + x) + 7 - y % 8, dark);
            }
        }
    }
    return true;
}

} // namespace logobitmap
