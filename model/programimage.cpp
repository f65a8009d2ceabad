/*
 * Translates between a program image, the flat byte layout used by units and files, and the fields
 * of a DeviceRecord. unpackimage reads images[0] into the fields; packimage writes the fields to
 * packedimage and leaves images[0] alone. Both walk the same offsets and strides, as does
 * builddefault, so a change of layout must be made in all three. A new record gets its fields from
 * the default image through initdefaults. routeshow is no part of the image and is derived again
 * from routing after each pass.
 */
#include "programimage.h"

#include "devicerecord.h"

#include <cstring>

void ProgramImage::clear()
{
    std::memset(bytes, 0, sizeof bytes);
}

QByteArray ProgramImage::tobytes() const
{
    return QByteArray(reinterpret_cast<const char *>(bytes), size);
}

bool ProgramImage::frombytes(const QByteArray &data)
{
    // Any other length is refused and the image keeps its contents.
    if (data.size() != size)
        return false;
    std::memcpy(bytes, data.constData(), size);
    return true;
}

namespace {

int get16(const byte *img, int k)
{
    // Low byte first: 0x90, 0x01 reads as 400. The top bit of the high byte is left out of the
    // value, because some words use it as a flag.
    return img[k] + 256 * (img[k + 1] & 0x7F);
}

void put16(byte *img, int k, int v)
{
    // Writes all 16 bits, so a flag in bit 15 of v goes into the image along with the value.
    img[k] = static_cast<byte>(v & 0xFF);
    img[k + 1] = static_cast<byte>((v >> 8) & 0xFF);
}

ProgramImage builddefault()
{
    ProgramImage img;
    // Delays, polarity, routing and the bypass flags are not set below; their defaults are these
    // zeros.
    img.clear();
    byte *d = img.bytes;
    d[imghead] = 1;
    std::memcpy(d + imgname, "12                  ", imgnamesize);

    static const int infreq[imgpeqslots] = { 59, 95, 130, 166, 202, 238, 274, 310, 346 };
    static const int oddfreq[imgpeqslots] = { 91, 110, 128, 147, 166, 185, 204, 223, 242 };
    static const int evenfreq[imgpeqslots] = { 276, 289, 302, 311, 328, 341, 354, 367, 380 };
    for (int c = 0; c < DeviceRecord::channels; ++c) {
        // Inputs start muted and outputs open. Level 400 is 0 dB, as 400 / 10 - 40.
        d[imggain + 3 * c] = c < DeviceRecord::inputs ? 1 : 0;
        put16(d, imggain + 3 * c + 1, 400);
        // Channel 4 is OUT1, so an even c - 4 means an odd-numbered output.
        const int *f = c < DeviceRecord::inputs ? infreq : ((c - 4) % 2 == 0 ? oddfreq : evenfreq);
        for (int s = 0; s < imgpeqslots; ++s) {
            // Each channel has nine slots of six bytes: type, frequency word, gain word, Q.
            // Channel 1, slot 2 starts 54 + 12 = 66 bytes into the PEQ area. Records use the first
            // seven slots only.
            const int k = imgpeq + 54 * c + 6 * s;
            d[k] = 0;
            put16(d, k + 1, f[s]);
            put16(d, k + 3, 300);
            // Becomes q 14 in a record, which stores 40 minus this byte.
            d[k + 5] = 26;
        }
        const int l = imglimiter + 7 * c;
        d[l] = 0;
        // The top of the threshold range: 400 / 10 - 20 = 20 dBu.
        put16(d, l + 1, 400);
        d[l + 3] = 2;
        put16(d, l + 4, 50);
        d[l + 6] = 1;
    }
    // 62 bytes per input: 31 bands of one word each.
    for (int i = 0; i < DeviceRecord::inputs; ++i)
        for (int b = 0; b < DeviceRecord::geqbands; ++b)
            put16(d, imggeq + 62 * i + 2 * b, 300);
    for (int o = 0; o < DeviceRecord::outputs; ++o) {
        const bool odd = o % 2 == 0; // OUT1, OUT3, ...
        const int x = imgxover + 6 * o;
        d[x] = 0;
        put16(d, x + 1, odd ? 72 : 263);
        d[x + 3] = 0;
        put16(d, x + 4, odd ? 263 : 398);
        // Thirteen bytes per output: type, the three windows, a byte with the order in its low
        // seven bits and the mode in the top one, then four frequency words. The zero in the fifth
        // byte selects the IIR crossover.
        const int f = imgfir + 13 * o;
        d[f] = 0;
        d[f + 1] = 2;
        d[f + 2] = 0;
        d[f + 3] = 2;
        d[f + 4] = 0;
        put16(d, f + 5, 284);
        put16(d, f + 7, 284);
        put16(d, f + 9, 190);
        put16(d, f + 11, 384);
        const int p = imgpeak + 5 * o;
        d[p] = 0;
        put16(d, p + 1, 400);
        d[p + 3] = 1;
        d[p + 4] = 1;
    }
    // Each channel is linked to itself only. Inputs and outputs count their bits separately, so
    // IN1 and OUT1 both hold 1.
    for (int c = 0; c < DeviceRecord::channels; ++c)
        d[imglink + c] = static_cast<byte>(c < DeviceRecord::inputs ? 1 << c : 1 << (c - 4));
    return img;
}

} // namespace

const ProgramImage &defaultimage()
{
    // Built on the first call and shared afterwards, so a record can be constructed at any time
    // without an order of initialisation to respect.
    static const ProgramImage img = builddefault();
    return img;
}

// Every image byte is taken as it is: units and files rely on values passing through
// unchanged. Whoever turns a value into a table entry clamps the lookup instead.
void DeviceRecord::unpackparams(const ProgramImage &image)
{
    const byte *d = image.bytes;
    for (int c = 0; c < channels; ++c) {
        chgain[c].mute = d[imggain + 3 * c];
        chgain[c].level = get16(d, imggain + 3 * c + 1);
        for (int b = 0; b < bands; ++b) {
            const int k = imgpeq + 54 * c + 6 * b;
            PeqBand &p = peq[c][b];
            p.bandtype = d[k];
            p.freq = get16(d, k + 1);
            const int g = get16(d, k + 3);
            // An all-pass band keeps its own value in the gain word. It goes to allpassvalue, and
            // the gain stays at 300, which peqgaindb shows as 0 dB. For other types allpassvalue
            // keeps what it held.
            if ((p.bandtype & 0x0F) == 5) {
                allpassvalue[c][b] = g;
                p.gain = 300;
            } else {
                p.gain = g;
            }
            // A byte above 40 wraps but survives the round trip: 41 is stored as 255, and packing
            // gives (40 - 255) & 0xFF = 41 again.
            p.q = static_cast<byte>(40 - d[k + 5]);
        }
        const int dl = imgdelay + 3 * c;
        // Three bytes hold a 23-bit delay with the on mark in the top bit: 1000 samples, switched
        // on, are 0xE8, 0x03, 0x80, giving lo 0xE8, hi 3 and delayon 0x80.
        delay[c].lo = d[dl];
        delay[c].hi = d[dl + 1] + 256 * (d[dl + 2] & 0x7F);
        delay[c].delayon = d[dl + 2] & 0x80;
        const int l = imglimiter + 7 * c;
        LimiterSetting &lm = limiter[c];
        lm.mode = d[l];
        lm.threshold = get16(d, l + 1);
        lm.ratio = d[l + 3];
        lm.attack = get16(d, l + 4);
        lm.release = d[l + 6];
        bypassflags[c] = d[imgflags + c];
        linkmask[c] = d[imglink + c];
    }
    for (int i = 0; i < inputs; ++i)
        for (int b = 0; b < geqbands; ++b)
            geq[i][b] = get16(d, imggeq + 62 * i + 2 * b);
    for (int o = 0; o < outputs; ++o) {
        const int x = imgxover + 6 * o;
        highpass[o].slope = d[x];
        highpass[o].freq = get16(d, x + 1);
        lowpass[o].slope = d[x + 3];
        lowpass[o].freq = get16(d, x + 4);
        const int f = imgfir + 13 * o;
        FirSetting &fs = fir[o];
        fs.firtype = d[f];
        fs.winhp = d[f + 1];
        fs.winlp = d[f + 2];
        fs.winbp = d[f + 3];
        // One byte holds both: 0x85 is order 5 in FIR mode.
        fs.order = d[f + 4] & 0x7F;
        fs.firmode = d[f + 4] >> 7;
        fs.hpfreq = get16(d, f + 5);
        fs.lpfreq = get16(d, f + 7);
        fs.bpfreqlo = get16(d, f + 9);
        fs.bpfreqhi = get16(d, f + 11);
        polarity[o] = d[imgpolarity + o];
        routing[o] = d[imgrouting + o];
        const int p = imgpeak + 5 * o;
        PeakSetting &pk = peak[o];
        pk.peakon = d[p];
        pk.threshold = get16(d, p + 1);
        pk.attack = d[p + 3];
        pk.release = d[p + 4];
    }
    deriverouteshow();
}

void DeviceRecord::deriverouteshow()
{
    // Routing bits run opposite to the inputs: bit 3 is the first input, bit 0 the fourth. A
    // routing byte of 0x08 shows only the first input on that output.
    for (int o = 0; o < outputs; ++o)
        for (int i = 0; i < inputs; ++i)
            routeshow[i][o] = (routing[o] >> (3 - i)) & 1;
}

void DeviceRecord::unpackimage()
{
    // Head and name are read here and not in unpackparams, so initdefaults can take the default
    // parameters with a name of its own.
    imagehead = images[0].bytes[imghead];
    std::memcpy(curname, images[0].bytes + imgname, imgnamesize);
    unpackparams(images[0]);
}

void DeviceRecord::initdefaults()
{
    imagehead = 1;
    // Replaces the name held in the default image, which a record takes on only when unpackimage
    // reads it from images[0].
    setcurname(QStringLiteral("PROGRAM"));
    unpackparams(defaultimage());
}

void DeviceRecord::packimage()
{
    // The image is not cleared first: PEQ slots eight and nine have no field in the record and
    // keep what packedimage held.
    byte *d = packedimage.bytes;
    d[imghead] = 1;
    std::memcpy(d + imgname, curname, imgnamesize);
    for (int c = 0; c < channels; ++c) {
        d[imggain + 3 * c] = chgain[c].mute;
        put16(d, imggain + 3 * c + 1, chgain[c].level);
        for (int b = 0; b < bands; ++b) {
            const int k = imgpeq + 54 * c + 6 * b;
            const PeqBand &p = peq[c][b];
            d[k] = p.bandtype;
            put16(d, k + 1, p.freq);
            // Mirrors the unpacking: for an all-pass band the word takes allpassvalue, not the
            // fixed 300.
            put16(d, k + 3, (p.bandtype & 0x0F) == 5 ? allpassvalue[c][b] : p.gain);
            d[k + 5] = static_cast<byte>((40 - p.q) & 0xFF);
        }
        const int dl = imgdelay + 3 * c;
        d[dl] = delay[c].lo;
        d[dl + 1] = static_cast<byte>(delay[c].hi & 0xFF);
        // The on mark shares this byte with the highest delay bits, so hi must stay below 0x8000
        // or it would switch the delay on.
        d[dl + 2] = static_cast<byte>(((delay[c].hi >> 8) & 0xFF) | delay[c].delayon);
        const int l = imglimiter + 7 * c;
        const LimiterSetting &lm = limiter[c];
        d[l] = lm.mode;
        put16(d, l + 1, lm.threshold);
        d[l + 3] = lm.ratio;
        put16(d, l + 4, lm.attack);
        d[l + 6] = lm.release;
        d[imgflags + c] = bypassflags[c];
        d[imglink + c] = linkmask[c];
    }
    for (int i = 0; i < inputs; ++i)
        for (int b = 0; b < geqbands; ++b)
            put16(d, imggeq + 62 * i + 2 * b, geq[i][b]);
    for (int o = 0; o < outputs; ++o) {
        const int x = imgxover + 6 * o;
        d[x] = highpass[o].slope;
        put16(d, x + 1, highpass[o].freq);
        d[x + 3] = lowpass[o].slope;
        put16(d, x + 4, lowpass[o].freq);
        const int f = imgfir + 13 * o;
        const FirSetting &fs = fir[o];
        d[f] = fs.firtype;
        d[f + 1] = fs.winhp;
        d[f + 2] = fs.winlp;
        d[f + 3] = fs.winbp;
        // The order must stay below 0x80, since the top bit is the mode.
        d[f + 4] = static_cast<byte>(fs.order | (fs.firmode ? 0x80 : 0));
        put16(d, f + 5, fs.hpfreq);
        put16(d, f + 7, fs.lpfreq);
        put16(d, f + 9, fs.bpfreqlo);
        put16(d, f + 11, fs.bpfreqhi);
        d[imgpolarity + o] = polarity[o];
        d[imgrouting + o] = routing[o];
        const int p = imgpeak + 5 * o;
        const PeakSetting &pk = peak[o];
        d[p] = pk.peakon;
        put16(d, p + 1, pk.threshold);
        d[p + 3] = pk.attack;
        d[p + 4] = pk.release;
    }
    // Views may have changed routing directly since the last unpacking, so routeshow is brought up
    // to date with what was just packed.
    deriverouteshow();
}
