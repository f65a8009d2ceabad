/*
 * Keeps what is known about one unit and takes in its replies. The reply stores turn hex text into
 * bytes, check length and number, and only then change the record, so a refused reply leaves it
 * intact. Program blocks collect in rxblocks and become an image through savereceivedtoprogram;
 * the parameter fields follow only when unpackimage is called. Image 0 is the current program, 1
 * to 30 the user programs. The free functions at the end measure a reply frame and turn PEQ
 * settings of the current record into figures.
 */
#include "devicerecord.h"

#include "appstate.h"
#include "filtertables.h"
#include "hextext.h"

#include <cstring>

namespace {

// Bytes a store may read: the data as received, never the checksum or end marker that a
// character cut of a short reply runs on into.
QByteArray storebytes(const QString &text, int received)
{
    // A received count larger than the text has no effect; zero leaves no bytes, which every store
    // refuses.
    QByteArray b = hextobytes(text);
    if (received >= 0 && received < b.size())
        b.truncate(received);
    return b;
}

byte at(const QByteArray &b, int k)
{
    return static_cast<byte>(b.at(k));
}

QString namefrom(const byte *name)
{
    // The name may fill all 20 bytes with no terminator, so the scan is bounded. Padding blanks
    // are kept.
    int n = 0;
    while (n < 20 && name[n] != 0)
        ++n;
    return QString::fromLatin1(reinterpret_cast<const char *>(name), n);
}

} // namespace

DeviceRecord::DeviceRecord()
{
    devtype = 0x18;
    devaddr = 0;
    dataname = QStringLiteral("PC Init Data");
    online = 0;
    lockstate = 0;
    lockresult = 0;
    curprogram = 0;
    namesloaded = 0;
    std::memset(bypassflags, 0, sizeof bypassflags);
    // Unpacking writes this only for all-pass bands, and the default image has none, so the zeros
    // must come from here.
    std::memset(allpassvalue, 0, sizeof allpassvalue);
    for (auto &l : limiter)
        l.phaseband = 0;

    initdefaults();

    // Images carry GEQ values for the four inputs only. The output rows get the same 300 that the
    // default image gives the inputs.
    for (int ch = inputs; ch < channels; ++ch)
        for (int b = 0; b < geqbands; ++b)
            geq[ch][b] = 300;
    for (auto &e : prognames) {
        e.number = 0;
        e.exists = 0;
        std::memset(e.name, ' ', sizeof e.name);
    }
    std::memset(rxblockflags, 0, sizeof rxblockflags);
    std::memset(txblockflags, 0, sizeof txblockflags);
    readyflag = rxflag = txflag = copyflag = nameflag = connectflag = gainflag = 0;
    std::memset(rxblocks, 0, sizeof rxblocks);
    sendimage.clear();
    packedimage.clear();
    images[0] = defaultimage();
    for (int n = 1; n < 31; ++n)
        images[n].clear();
}

bool DeviceRecord::setwriteok(const QString &text, int received)
{
    const QByteArray b = storebytes(text, received);
    if (b.size() < 2)
        return false;
    // The block number is the second data byte; the first is not looked at.
    const int block = at(b, 1);
    if (block >= ProgramImage::blockcount)
        return false;
    txblockflags[block] = 1;
    return true;
}

bool DeviceRecord::setmuterev(const QString &text, int received)
{
    // A short report must not unmute the channels it does not cover.
    const QByteArray b = storebytes(text, received);
    if (b.size() < channels)
        return false;
    for (int ch = 0; ch < channels; ++ch)
        chgain[ch].mute = at(b, ch);
    return true;
}

bool DeviceRecord::setprogramblock(const QString &text, int received)
{
    // Only the block number is looked at: the waiting code asks for one block at a time.
    const QByteArray b = storebytes(text, received);
    if (b.size() < 2 + ProgramImage::blocksize)
        return false;
    const int block = at(b, 1);
    if (block >= ProgramImage::blockcount)
        return false;
    std::memcpy(rxblocks[block], b.constData() + 2, ProgramImage::blocksize);
    // Set only after the copy, so a raised flag means the block's bytes are in place.
    rxblockflags[block] = 1;
    return true;
}

bool DeviceRecord::setprogramname(const QString &text, int received)
{
    const QByteArray b = storebytes(text, received);
    if (b.size() < namereply)
        return false;
    // Programs count from 1 here: 1 goes to prognames[0] and 45 to the last entry. Zero would
    // index before the array.
    const int n = at(b, 0);
    if (n < 1 || n > namecount)
        return false;
    ProgramNameEntry &e = prognames[n - 1];
    e.number = at(b, 0);
    e.exists = at(b, 1);
    std::memcpy(e.name, b.constData() + 2, sizeof e.name);
    return true;
}

void DeviceRecord::clearwriteacks()
{
    std::memset(txblockflags, 0, sizeof txblockflags);
}

bool DeviceRecord::allwriteacked() const
{
    for (byte f : txblockflags)
        if (!f)
            return false;
    return true;
}

void DeviceRecord::copyprogramtosend(int n)
{
    if (n >= 0 && n < 31)
        sendimage = images[n];
}

void DeviceRecord::copycurtosend()
{
    sendimage = images[0];
}

void DeviceRecord::savereceivedtoprogram(int n)
{
    // The blocks lie back to back in rxblocks, so one copy joins them. rxblockflags is not
    // consulted: a block that has not arrived contributes whatever its place holds.
    if (n >= 0 && n < 31)
        std::memcpy(images[n].bytes, rxblocks, ProgramImage::size);
}

void DeviceRecord::savereceivedtocur()
{
    savereceivedtoprogram(0);
}

void DeviceRecord::setcurname(const QString &text)
{
    // Padding guarantees the 20 bytes the copy reads; longer text is cut after the 20th.
    const QByteArray latin = text.leftJustified(20, QLatin1Char(' ')).toLatin1();
    std::memcpy(curname, latin.constData(), 20);
}

QString DeviceRecord::getcurname() const
{
    return namefrom(curname);
}

QString DeviceRecord::getprogramname(int n) const
{
    // Counts from 0, unlike the number in a name reply: program 1 is n = 0.
    if (n < 0 || n >= namecount)
        return QString();
    return namefrom(prognames[n].name);
}

void DeviceRecord::setgeq(int ch, int band, int value, bool bypass)
{
    // Bit 15 carries the bypass beside the value: 300 bypassed is stored as 33068.
    geq[ch][band] = (value & 0x7FFF) | (bypass ? 0x8000 : 0);
}

void DeviceRecord::setpeqtype(int ch, int band, byte type)
{
    byte &t = peq[ch][band].bandtype;
    // Keeps the bypass bit, so a bypassed band set to all pass becomes 0x85. The type must stay
    // below 0x80 or it would switch the bypass itself.
    t = type | (t & 0x80);
}

void DeviceRecord::setpeqbypass(int ch, int band, bool bypass)
{
    byte &t = peq[ch][band].bandtype;
    t = (t & 0x0F) | (bypass ? 0x80 : 0);
}

bool DeviceRecord::outputslinked() const
{
    // An unlinked output has just its own bit set, 1 for the first and 4 for the third. Any other
    // mask counts as linked.
    for (int o = 0; o < outputs; ++o)
        if (linkmask[inputs + o] != (1 << o))
            return true;
    return false;
}

int replydatalength(const QString &frame)
{
    const QByteArray b = hextobytes(frame);
    // Eleven bytes surround the data: seven of header including the start marker, one of checksum
    // and three of end marker. A 13-byte frame therefore carries 2 data bytes, and one of exactly
    // 11 gives 0, not -1.
    if (b.size() < 11 || !b.startsWith("\x44\x55\x66") || !b.endsWith("\x11\x22\x33"))
        return -1;
    return b.size() - 11;
}

float peqgaindb(int band)
{
    const PeqBand &p = appstate->curdev->peq[appstate->peqch][band];
    // Tenths of a dB with 300 as zero: 450 gives +15 dB, 0 gives -30 dB.
    return static_cast<float>((p.gain - 300) / 10.0);
}

float peqq(int band)
{
    const PeqBand &p = appstate->curdev->peq[appstate->peqch][band];
    switch (p.bandtype & 0x0F) {
    // Only peaking bands use the stored q; the other types get a fixed figure. q holds 40 minus
    // the image byte, so subtracting again gives the table index: image byte 26 is stored as 14
    // and looked up as 26.
    case 0:
        // q comes unchecked out of images, so the lookup is clamped.
        return static_cast<float>(qtabat(40 - p.q));
    case 1:
    case 3:
        return 0.707f;
    case 2:
    case 4:
        return 0.95f;
    default:
        return 2.9f;
    }
}
