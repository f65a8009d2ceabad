/*
 * Checks the conversion between a DeviceRecord's fields and the fixed 1664-byte program image. The
 * two directions use different buffers: unpackimage reads images[0] and packimage writes
 * packedimage, so a round trip has to copy one into the other. Known bytes of the default image
 * pin down the layout, single vectors cover fields that share a byte or word, and random records
 * and images go through both directions. Some data has no place in the image, and carried and
 * comparecarried hold those exceptions for the tests that compare whole images or records.
 */
#include "devicerecord.h"
#include "programimage.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Bytes that no field carries: packing leaves them 0 and unpacking ignores them.
bool carried(int k)
{
    // From here to the end of the image no field is stored.
    if (k >= imgunused)
        return false;
    // Each channel has 54 bytes of PEQ, nine slots of 6, but a record has seven bands. Offset 48
    // within a channel is slot 48 / 6 = 8 and so not carried; offset 41 is still slot 6.
    if (k >= imgpeq && k < imggeq) {
        const int slot = ((k - imgpeq) % 54) / 6;
        return slot < 7;
    }
    return true;
}

// Fills the record with values that must survive packing and unpacking. The ranges matter: a value
// too wide for its place in the image would fail the round trip without any error in the
// conversion.
void fillrandom(DeviceRecord &r, QRandomGenerator &g)
{
    // bounded leaves out its upper limit, so the + 1 makes hi a possible result.
    auto u = [&](int lo, int hi) { return static_cast<int>(g.bounded(lo, hi + 1)); };
    for (int c = 0; c < 12; ++c) {
        r.chgain[c].mute = u(0, 1);
        r.chgain[c].level = u(0, 520);
        for (int b = 0; b < 7; ++b) {
            PeqBand &p = r.peq[c][b];
            p.bandtype = static_cast<byte>(u(0, 5) | (u(0, 1) ? 0x80 : 0));
            p.freq = u(0, 398);
            // An all-pass band stores its allpassvalue where other bands store the gain, and
            // unpacking sets the gain to 300. Another gain here could not come back.
            p.gain = (p.bandtype & 0x0F) == 5 ? 300 : u(0, 450);
            p.q = u(0, 40);
            // At most 15 bits, because the top bit of the stored word is dropped on reading.
            r.allpassvalue[c][b] = (p.bandtype & 0x0F) == 5 ? u(0, 0x7FFF) : 0;
        }
        for (int b = 0; b < 31; ++b)
            r.geq[c][b] = u(0, 450);
        // Split over two fields: 48000 is 0xBB80, so lo is 0x80 and hi is 0xBB.
        const int d = u(0, 48000);
        r.delay[c].lo = d & 0xFF;
        r.delay[c].hi = d >> 8;
        r.delay[c].delayon = u(0, 1) ? 0x80 : 0;
        LimiterSetting &l = r.limiter[c];
        l.mode = u(0, 6);
        l.threshold = u(0, 400);
        l.ratio = u(0, 9);
        l.attack = u(50, 6000);
        l.release = u(1, 199);
        // The image has no place for it.
        l.phaseband = 0;
        r.bypassflags[c] = static_cast<byte>(u(0, 1) | (u(0, 1) << 4));
        // An input mask has four bits, one per input, and an output mask eight.
        r.linkmask[c] = c < 4 ? u(0, 15) : u(0, 255);
    }
    for (int o = 0; o < 8; ++o) {
        r.routing[o] = u(0, 15);
        r.polarity[o] = u(0, 1);
        // Values in braces are evaluated from left to right, so the slope is drawn before the
        // frequency and a seed keeps giving the same record. The cast is needed because braces do
        // not allow narrowing from int.
        r.highpass[o] = { static_cast<byte>(u(0, 12)), u(0, 398) };
        r.lowpass[o] = { static_cast<byte>(u(0, 12)), u(0, 398) };
        FirSetting &f = r.fir[o];
        f.firtype = u(0, 3);
        f.order = u(0, 2);
        f.hpfreq = u(0, 398);
        f.lpfreq = u(0, 398);
        f.bpfreqlo = u(0, 398);
        f.bpfreqhi = u(0, 398);
        f.firmode = u(0, 1);
        f.winhp = u(0, 10);
        f.winlp = u(0, 10);
        f.winbp = u(0, 10);
        PeakSetting &p = r.peak[o];
        p.peakon = u(0, 1);
        p.threshold = u(0, 400);
        p.attack = u(1, 100);
        p.release = u(1, 20);
    }
    QByteArray name;
    // Printable characters only: a zero byte would end the name when it is read as text.
    for (int k = 0; k < 20; ++k)
        name.append(static_cast<char>(u(32, 126)));
    std::memcpy(r.curname, name.constData(), 20);
}

// Compares every field an image carries; inputs' GEQ words without their bypass bit,
// all-pass gains as 300.
void comparecarried(const DeviceRecord &a, const DeviceRecord &b)
{
    // A failing QCOMPARE returns from this helper, not from the test that called it. A caller that
    // goes on afterwards has to ask QTest::currentTestFailed.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(a.curname), 20),
        QByteArray(reinterpret_cast<const char *>(b.curname), 20));
    for (int c = 0; c < 12; ++c) {
        QCOMPARE(a.chgain[c].mute, b.chgain[c].mute);
        QCOMPARE(a.chgain[c].level, b.chgain[c].level);
        for (int k = 0; k < 7; ++k) {
            const PeqBand &p = a.peq[c][k], &q = b.peq[c][k];
            QCOMPARE(p.bandtype, q.bandtype);
            QCOMPARE(p.freq, q.freq);
            QCOMPARE(p.gain, q.gain);
            QCOMPARE(p.q, q.q);
            // In other band types this value is not stored, so a difference would mean nothing.
            if ((p.bandtype & 0x0F) == 5)
                QCOMPARE(a.allpassvalue[c][k], b.allpassvalue[c][k]);
        }
        // Only the four inputs have GEQ words in the image. The mask leaves out bit 15, which
        // unpacking does not bring back.
        if (c < 4)
            for (int k = 0; k < 31; ++k)
                QCOMPARE(a.geq[c][k] & 0x7FFF, b.geq[c][k] & 0x7FFF);
        QCOMPARE(a.delay[c].lo, b.delay[c].lo);
        QCOMPARE(a.delay[c].hi, b.delay[c].hi);
        QCOMPARE(a.delay[c].delayon, b.delay[c].delayon);
        const LimiterSetting &l = a.limiter[c], &m = b.limiter[c];
        QCOMPARE(l.mode, m.mode);
        QCOMPARE(l.threshold, m.threshold);
        QCOMPARE(l.ratio, m.ratio);
        QCOMPARE(l.attack, m.attack);
        QCOMPARE(l.release, m.release);
        QCOMPARE(a.bypassflags[c], b.bypassflags[c]);
        QCOMPARE(a.linkmask[c], b.linkmask[c]);
    }
    for (int o = 0; o < 8; ++o) {
        QCOMPARE(a.routing[o], b.routing[o]);
        QCOMPARE(a.polarity[o], b.polarity[o]);
        QCOMPARE(a.highpass[o].slope, b.highpass[o].slope);
        QCOMPARE(a.highpass[o].freq, b.highpass[o].freq);
        QCOMPARE(a.lowpass[o].slope, b.lowpass[o].slope);
        QCOMPARE(a.lowpass[o].freq, b.lowpass[o].freq);
        const FirSetting &f = a.fir[o], &g = b.fir[o];
        QCOMPARE(f.firtype, g.firtype);
        QCOMPARE(f.order, g.order);
        QCOMPARE(f.firmode, g.firmode);
        QCOMPARE(f.hpfreq, g.hpfreq);
        QCOMPARE(f.lpfreq, g.lpfreq);
        QCOMPARE(f.bpfreqlo, g.bpfreqlo);
        QCOMPARE(f.bpfreqhi, g.bpfreqhi);
        QCOMPARE(f.winhp, g.winhp);
        QCOMPARE(f.winlp, g.winlp);
        QCOMPARE(f.winbp, g.winbp);
        QCOMPARE(a.peak[o].peakon, b.peak[o].peakon);
        QCOMPARE(a.peak[o].threshold, b.peak[o].threshold);
        QCOMPARE(a.peak[o].attack, b.peak[o].attack);
        QCOMPARE(a.peak[o].release, b.peak[o].release);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(a.routeshow[i][o], b.routeshow[i][o]);
    }
}

} // namespace

class tst_ProgramImage : public QObject
{
    Q_OBJECT

private slots:
    void newrecordholdsdefaultprogram();
    void defaultimagespotbytes_data();
    void defaultimagespotbytes();
    void unpackdefaultgivesnewrecord();
    void packnewrecordgivesdefaultimage();
    void vectors_data();
    void vectors();
    void routeshowfollowsrouting();
    void outputgeqnotcarried();
    void randomrecordsroundtrip();
    void randomimagesroundtrip();
    void corruptimagesunpack();
    void filebytes();
};

void tst_ProgramImage::newrecordholdsdefaultprogram()
{
    auto r = std::make_unique<DeviceRecord>();
    QCOMPARE(r->devtype, byte(0x18));
    QCOMPARE(r->devaddr, byte(0));
    QCOMPARE(r->dataname, QStringLiteral("PC Init Data"));
    QCOMPARE(r->getcurname(), QStringLiteral("PROGRAM             "));
    QCOMPARE(r->imagehead, byte(1));
    for (int c = 0; c < 12; ++c) {
        // Inputs start muted and outputs open.
        QCOMPARE(r->chgain[c].mute, byte(c < 4 ? 1 : 0));
        QCOMPARE(r->chgain[c].level, 400);
        for (int b = 0; b < 7; ++b) {
            QCOMPARE(r->peq[c][b].bandtype, byte(0));
            QCOMPARE(r->peq[c][b].gain, 300);
            QCOMPARE(r->peq[c][b].q, byte(14));
            QCOMPARE(r->allpassvalue[c][b], 0);
        }
        for (int b = 0; b < 31; ++b)
            QCOMPARE(r->geq[c][b], 300);
        QCOMPARE(r->delay[c].lo, byte(0));
        QCOMPARE(r->delay[c].hi, 0);
        QCOMPARE(r->delay[c].delayon, byte(0));
        QCOMPARE(r->limiter[c].mode, byte(0));
        QCOMPARE(r->limiter[c].threshold, 400);
        QCOMPARE(r->limiter[c].ratio, byte(2));
        QCOMPARE(r->limiter[c].attack, 50);
        QCOMPARE(r->limiter[c].release, byte(1));
        QCOMPARE(r->limiter[c].phaseband, 0);
        QCOMPARE(r->bypassflags[c], byte(0));
        // Every channel begins alone in its link group: inputs use bits 0 to 3, outputs count
        // again from bit 0.
        QCOMPARE(int(r->linkmask[c]), c < 4 ? 1 << c : 1 << (c - 4));
    }
    QCOMPARE(r->peq[0][0].freq, 59);
    QCOMPARE(r->peq[4][6].freq, 204);
    QCOMPARE(r->peq[11][0].freq, 276);
    for (int o = 0; o < 8; ++o) {
        QCOMPARE(r->routing[o], byte(0));
        QCOMPARE(r->polarity[o], byte(0));
        QCOMPARE(r->highpass[o].slope, byte(0));
        // Outputs come in pairs: the even one runs from 72 to 263 and the odd one takes over at
        // 263 up to 398.
        QCOMPARE(r->highpass[o].freq, o % 2 ? 263 : 72);
        QCOMPARE(r->lowpass[o].freq, o % 2 ? 398 : 263);
        QCOMPARE(r->fir[o].firtype, byte(0));
        QCOMPARE(r->fir[o].order, byte(0));
        QCOMPARE(r->fir[o].firmode, byte(0));
        QCOMPARE(r->fir[o].winhp, byte(2));
        QCOMPARE(r->fir[o].winlp, byte(0));
        QCOMPARE(r->fir[o].winbp, byte(2));
        QCOMPARE(r->fir[o].hpfreq, 284);
        QCOMPARE(r->fir[o].lpfreq, 284);
        QCOMPARE(r->fir[o].bpfreqlo, 190);
        QCOMPARE(r->fir[o].bpfreqhi, 384);
        QCOMPARE(r->peak[o].peakon, byte(0));
        QCOMPARE(r->peak[o].threshold, 400);
        QCOMPARE(r->peak[o].attack, byte(1));
        QCOMPARE(r->peak[o].release, byte(1));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(r->routeshow[i][o], byte(0));
    }
    QVERIFY(!r->outputslinked());
    QCOMPARE(r->online, byte(0));
    QCOMPARE(r->lockstate, byte(0));
    QCOMPARE(r->namesloaded, 0);
    for (int n = 0; n < 45; ++n) {
        QCOMPARE(r->prognames[n].number, byte(0));
        QCOMPARE(r->prognames[n].exists, byte(0));
        QCOMPARE(r->getprogramname(n), QString(20, QLatin1Char(' ')));
    }
    // Index 0 is the current program and starts as the default image; 1 to 30 are still empty.
    QCOMPARE(r->images[0].tobytes(), defaultimage().tobytes());
    const QByteArray zero(ProgramImage::size, '\0');
    for (int n = 1; n < 31; ++n)
        QCOMPARE(r->images[n].tobytes(), zero);
    QCOMPARE(r->sendimage.tobytes(), zero);
    QCOMPARE(r->packedimage.tobytes(), zero);
    QVERIFY(!r->allwriteacked());
}

void tst_ProgramImage::defaultimagespotbytes_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    auto hex = [](const char *h) { return QByteArray::fromHex(h); };
    // Head byte 1, then the name 12 and 18 spaces. A new record calls itself PROGRAM instead,
    // which the pack and unpack tests have to allow for.
    QTest::newRow("head and name") << 0 << hex("013132202020202020202020202020202020202020");
    // One mute byte, then the level with its low byte first: 90 01 is 0x0190 = 400.
    QTest::newRow("IN-A gain muted 0 dB") << 21 << hex("019001");
    QTest::newRow("OUT1 gain unmuted") << 21 + 3 * 4 << hex("009001");
    // Type 0, frequency 0x003b = 59, gain 0x012c = 300, and the q byte 0x1a = 26, which is 40
    // minus the record's 14.
    QTest::newRow("IN-A slot 0") << 57 << hex("003b002c011a");
    // Slots 7 and 8 hold data in the default image although a record has no band for them, so
    // packing does not reproduce these bytes.
    QTest::newRow("IN-A slot 8") << 57 + 48 << hex("005a012c011a");
    QTest::newRow("OUT1 slot 0") << 57 + 54 * 4 << hex("005b002c011a");
    QTest::newRow("OUT8 slot 6") << 57 + 54 * 11 + 36 << hex("0062012c011a");
    // Four inputs with 31 words of 2 bytes each: this last word is at 705 + 186 + 60 = 951 and
    // ends where the flags begin.
    QTest::newRow("IN-D last GEQ word") << 705 + 62 * 3 + 60 << hex("2c01");
    QTest::newRow("flags") << 953 << hex("000000000000000000000000");
    // High pass, then low pass, each a slope byte and a word: 0x0048 = 72 and 0x0107 = 263.
    QTest::newRow("OUT1 crossover") << 965 << hex("004800000701");
    QTest::newRow("OUT2 crossover") << 971 << hex("000701008e01");
    // Five single bytes, then four words: 284, 284, 190 and 384.
    QTest::newRow("OUT1 FIR") << 1013 << hex("00020002001c011c01be008001");
    QTest::newRow("delay IN-A") << 1117 << hex("000000");
    // Mode 0, threshold 400, ratio 2, attack 0x0032 = 50, release 1.
    QTest::newRow("limiter IN-A") << 1169 << hex("00900102320001");
    QTest::newRow("peak OUT8") << 1253 + 35 << hex("0090010101");
    QTest::newRow("link masks") << 1293 << hex("010204080102040810204080");
    QTest::newRow("unused start") << 1305 << QByteArray(8, '\0');
    // 1656 + 8 = 1664, so this row also fixes the end of the image.
    QTest::newRow("unused end") << 1656 << QByteArray(8, '\0');
}

void tst_ProgramImage::defaultimagespotbytes()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QCOMPARE(defaultimage().tobytes().mid(offset, bytes.size()).toHex(' '), bytes.toHex(' '));
}

void tst_ProgramImage::unpackdefaultgivesnewrecord()
{
    auto fresh = std::make_unique<DeviceRecord>();
    auto r = std::make_unique<DeviceRecord>();
    // A new record already holds the default values, so unpacking that skipped these fields would
    // go unnoticed. Zeroing them first proves that they come from the image.
    std::memset(r->chgain, 0, sizeof r->chgain);
    std::memset(r->linkmask, 0, sizeof r->linkmask);
    r->images[0] = defaultimage();
    r->unpackimage();
    // The one expected difference from a new record. It is checked here and then overwritten, so
    // that the full comparison below can pass.
    QCOMPARE(r->getcurname(), QStringLiteral("12                  "));
    std::memcpy(r->curname, fresh->curname, 20);
    comparecarried(*r, *fresh);
}

void tst_ProgramImage::packnewrecordgivesdefaultimage()
{
    auto r = std::make_unique<DeviceRecord>();
    r->packimage();
    QByteArray expect = defaultimage().tobytes();
    // Twenty characters replace twenty, so every later offset stays where it was.
    expect.replace(1, 20, "PROGRAM             ");
    // Clears what packing leaves at 0: PEQ slots 7 and 8 of each channel and the unused tail.
    for (int k = 0; k < ProgramImage::size; ++k)
        if (!carried(k))
            expect[k] = 0;
    QCOMPARE(r->packedimage.tobytes().toHex(' '), expect.toHex(' '));
}

void tst_ProgramImage::vectors_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    auto hex = [](const char *h) { return QByteArray::fromHex(h); };
    // Type 5 with the bypass bit, frequency 0x0064 = 100, all-pass value 0x1234 in the gain's
    // place, and q byte 14, which unpacks to 40 - 14 = 26.
    QTest::newRow("bypassed all-pass band") << 57 << hex("85640034120e");
    // 48000 is 0xBB80, low byte first; the top bit of the third byte switches the delay on.
    QTest::newRow("delay 48000 on") << 1117 << hex("80bb80");
    QTest::newRow("bypassed GEQ word") << 705 << hex("2c81");
    // One byte for two fields: the top bit is the mode and the low bits are the order, so 0x82
    // means mode 1 and order 2.
    QTest::newRow("FIR order 2 in FIR mode") << 1013 + 4 << hex("82");
}

// Each vector unpacks to the fields below and packs back to the same bytes.
void tst_ProgramImage::vectors()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    auto r = std::make_unique<DeviceRecord>();
    QByteArray img = defaultimage().tobytes();
    img.replace(offset, bytes.size(), bytes);
    QVERIFY(r->images[0].frombytes(img));
    r->unpackimage();
    if (offset == 57) {
        QCOMPARE(r->peq[0][0].bandtype, byte(0x85));
        QCOMPARE(r->peq[0][0].freq, 100);
        QCOMPARE(r->allpassvalue[0][0], 0x1234);
        QCOMPARE(r->peq[0][0].gain, 300);
        QCOMPARE(r->peq[0][0].q, byte(26));
    } else if (offset == 1117) {
        QCOMPARE(r->delay[0].lo, byte(0x80));
        QCOMPARE(r->delay[0].hi, 0xBB);
        QCOMPARE(r->delay[0].delayon, byte(0x80));
        QCOMPARE(r->delay[0].lo + 256 * r->delay[0].hi, 48000);
    } else if (offset == 705) {
        // The image has 0x812C, but unpacking drops the bypass bit. It has to be set again below,
        // or packing would give 2c01 instead of 2c81.
        QCOMPARE(r->geq[0][0], 0x012C);
        r->setgeq(0, 0, 0x012C, true); // the bypass bit is written when packing
    } else {
        QCOMPARE(r->fir[0].order, byte(2));
        QCOMPARE(r->fir[0].firmode, byte(1));
    }
    r->packimage();
    QCOMPARE(r->packedimage.tobytes().mid(offset, bytes.size()).toHex(' '), bytes.toHex(' '));
}

void tst_ProgramImage::routeshowfollowsrouting()
{
    auto r = std::make_unique<DeviceRecord>();
    QByteArray img = defaultimage().tobytes();
    img[1161 + 4] = 0x0A;
    // Just the high half is set, which stands for no input: routeshow must stay 0 although routing
    // keeps the full byte.
    img[1161 + 5] = char(0xF0);
    img[1161 + 7] = 0x0F;
    QVERIFY(r->images[0].frombytes(img));
    r->unpackimage();
    // Input 0 is bit 3 and input 3 is bit 0, so 0x0A, binary 1010, reads as 1, 0, 1, 0 from the
    // first input on.
    const byte out4[4] = { 1, 0, 1, 0 };
    const byte out7[4] = { 1, 1, 1, 1 };
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(r->routeshow[i][4], out4[i]);
        QCOMPARE(r->routeshow[i][5], byte(0));
        QCOMPARE(r->routeshow[i][7], out7[i]);
    }
    QCOMPARE(r->routing[5], byte(0xF0));
}

// Output GEQ words and the phase band live only in the record.
void tst_ProgramImage::outputgeqnotcarried()
{
    auto r = std::make_unique<DeviceRecord>();
    r->packimage();
    const QByteArray before = r->packedimage.tobytes();
    // Changes the first and the last output channel; an input here would change the packed bytes.
    r->setgeq(4, 3, 123, true);
    r->setgeq(11, 30, 7, false);
    r->limiter[2].phaseband = 5;
    r->packimage();
    QCOMPARE(r->packedimage.tobytes(), before);
    // Reads images[0], still the default image, and must leave these fields as they were instead
    // of resetting them.
    r->unpackimage();
    QCOMPARE(r->geq[4][3], 0x8000 | 123);
    QCOMPARE(r->geq[11][30], 7);
    QCOMPARE(r->limiter[2].phaseband, 5);
}

void tst_ProgramImage::randomrecordsroundtrip()
{
    // A fixed seed makes every run draw the same records, so the round number in a failure message
    // is enough to find the case again.
    QRandomGenerator g(20261221);
    for (int round = 0; round < 200; ++round) {
        auto a = std::make_unique<DeviceRecord>();
        fillrandom(*a, g);
        a->packimage();
        auto b = std::make_unique<DeviceRecord>();
        // unpackimage works on images[0], so the packed bytes have to be put there first.
        b->images[0] = a->packedimage;
        b->unpackimage();
        comparecarried(*a, *b);
        // Stops at the first bad round and names it; the helper's return alone would let the loop
        // go on.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

// Unpack then pack keeps every byte the format carries.
void tst_ProgramImage::randomimagesroundtrip()
{
    QRandomGenerator g(1664);
    for (int round = 0; round < 200; ++round) {
        QByteArray img(ProgramImage::size, '\0');
        // Every byte may take any value, including ones that no setting would produce. That covers
        // q bytes above 40 as well: the subtraction from 40 wraps in a byte and wraps back when
        // packed.
        for (int k = 0; k < img.size(); ++k)
            img[k] = static_cast<char>(g.bounded(256));
        auto r = std::make_unique<DeviceRecord>();
        QVERIFY(r->images[0].frombytes(img));
        r->unpackimage();
        QCOMPARE(r->imagehead, byte(img[0]));
        r->packimage();
        const QByteArray out = r->packedimage.tobytes();
        // The head byte is read into the record, but packing writes 1 whatever it was. The
        // comparison loop therefore starts at byte 1.
        QCOMPARE(out[0], char(1));
        // Which image bytes are the high byte of a 16-bit value, read as 15 bits.
        QVector<bool> high(ProgramImage::size, false);
        // Marks the offsets within each channel's entries: a gain entry is mute, low, high, so its
        // high byte is at 2. The third delay byte is left out on purpose, since its top bit is the
        // on switch and has to survive.
        for (int c = 0; c < 12; ++c) {
            high[imggain + 3 * c + 2] = true;
            for (int s = 0; s < 7; ++s) {
                high[imgpeq + 54 * c + 6 * s + 2] = true;
                high[imgpeq + 54 * c + 6 * s + 4] = true;
            }
            high[imglimiter + 7 * c + 2] = true;
            high[imglimiter + 7 * c + 5] = true;
        }
        // GEQ words lie back to back from imggeq to imgflags, so every second byte is a high byte,
        // and its top bit is the bypass that unpacking drops.
        for (int k = imggeq; k < imgflags; k += 2)
            high[k + 1] = true;
        for (int o = 0; o < 8; ++o) {
            high[imgxover + 6 * o + 2] = true;
            high[imgxover + 6 * o + 5] = true;
            // The four frequency words start at offset 5 of an output's 13 bytes, which puts their
            // high bytes at 6, 8, 10 and 12.
            for (int w = 0; w < 4; ++w)
                high[imgfir + 13 * o + 6 + 2 * w] = true;
            high[imgpeak + 5 * o + 2] = true;
        }
        for (int k = 1; k < ProgramImage::size; ++k) {
            const byte in = static_cast<byte>(img[k]);
            const byte got = static_cast<byte>(out[k]);
            // A byte without a field must come out as 0. A high byte loses its top bit, so c5 is
            // expected back as 45.
            byte want = carried(k) ? in : 0;
            if (high[k])
                want &= 0x7F;
            // An all-pass band's gain bytes come back from allpassvalue, the others from gain:
            // either way the 15 bits read.
            if (want != got)
                QFAIL(qPrintable(QStringLiteral("round %1 byte %2: in %3 out %4")
                                     .arg(round)
                                     .arg(k)
                                     .arg(in, 2, 16, QLatin1Char('0'))
                                     .arg(got, 2, 16, QLatin1Char('0'))));
        }
    }
}

// However corrupt a file, unpacking and the lookups behind the fields stay in bounds.
void tst_ProgramImage::corruptimagesunpack()
{
    auto r = std::make_unique<DeviceRecord>();
    QByteArray ff(ProgramImage::size, char(0xFF));
    QVERIFY(r->images[0].frombytes(ff));
    r->unpackimage();
    QCOMPARE(r->peq[0][0].q, byte(41)); // 40 - 255 wraps to 41, kept as it is
    QCOMPARE(r->peq[0][0].freq, 0x7FFF);
    // The on switch takes the top bit of the third byte and the other seven bits count as part of
    // hi: 0xFF + 0x7F * 256 = 0x7FFF.
    QCOMPARE(r->delay[0].hi, 0x7FFF);
    QCOMPARE(r->routeshow[0][0], byte(1));

    QVERIFY(r->images[0].frombytes(QByteArray(ProgramImage::size, '\0')));
    r->unpackimage();
    // The other end of the subtraction: 40 - 0 = 40.
    QCOMPARE(r->peq[3][6].q, byte(40));
    QCOMPARE(r->linkmask[5], byte(0));
    QCOMPARE(r->chgain[0].level, 0);
}

void tst_ProgramImage::filebytes()
{
    ProgramImage img = defaultimage();
    // One byte too few or too many is refused, and the check after these two shows that a refused
    // call leaves the image untouched.
    QVERIFY(!img.frombytes(QByteArray(ProgramImage::size - 1, 'x')));
    QVERIFY(!img.frombytes(QByteArray(ProgramImage::size + 1, 'x')));
    QCOMPARE(img.tobytes(), defaultimage().tobytes());
    // The last byte of the last block: 25 * 64 + 63 = 1663, inside the unused tail.
    QCOMPARE(img.block(25)[63], byte(0));
    // Blocks are 64 bytes each and lie directly in the image: 20 * 64 = 1280.
    QCOMPARE(img.block(20) - img.bytes, 1280);
}

QTEST_GUILESS_MAIN(tst_ProgramImage)
#include "tst_programimage.moc"
