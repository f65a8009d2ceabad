/*
 * Builds unit commands as hex text and passes them to the codec. The text opens with a count of
 * the data bytes after it, and 16-bit values go low byte first. A typical sender checks its gate,
 * reads the record through cur() and calls simple(), which stores the text in appstate and frames
 * it with curtype and curaddr. That payload is shared by the senders, so it must be filled after
 * any wait that processes events, right before its frame goes out.
 */
#include "senders.h"

#include "appstate.h"
#include "ccomctrl.h"
#include "timing.h"

namespace {

QString hex(int v)
{
    // Only the low 8 bits survive: 300 (0x12c) gives "2c" and -1 gives "ff", so wider values need
    // hex16.
    return QString::asprintf("%02x", v & 0xFF);
}

QString hex16(int v)
{
    // Low byte first: 1000 is 0x03e8 and becomes "e803".
    return hex(v) + hex(v >> 8);
}

DeviceRecord &cur()
{
    // There is no null check here, so a caller without the online() gate needs a current record to
    // exist.
    return *appstate->curdev;
}

bool online()
{
    return appstate->curdev && appstate->curdev->online;
}

bool ischannel(int ch)
{
    return ch >= 0 && ch < DeviceRecord::channels;
}

bool isoutput(int ch)
{
    return ch >= DeviceRecord::inputs && ch < DeviceRecord::channels;
}

void send(byte code)
{
    comctrl.sendframe(appstate->curtype, appstate->curaddr, code, appstate->payload);
}

void sendall(byte code)
{
    comctrl.sendframeall(appstate->curtype, appstate->curaddr, code, appstate->payload);
}

void simple(byte code, const QString &payload)
{
    // send() reads the payload from appstate, so it has to be stored first.
    appstate->payload = payload;
    send(code);
}

// The routing, polarity and FIR frames keep at least this far apart.
void pause()
{
    pausems(50);
}

} // namespace

byte chcode(int ch)
{
    // Outputs restart at 0x10: chindex 4 gives 0x10 and 11 gives 0x17.
    return static_cast<byte>(ch < DeviceRecord::inputs ? ch : 0x10 + ch - DeviceRecord::inputs);
}

void sendfinddevices()
{
    comctrl.devicefound = false;
    // A port closed and reopened during a wait looks open again; the changed count still ends the
    // old scan.
    const unsigned opens = comctrl.opens;
    static const byte types[] = { 0x18, 0x16, 0x14 };
    for (byte type : types) {
        for (int addr = 1; addr <= 32; ++addr) {
            waitms(50);
            // The port closed under the probes ("No Connection", the window's close).
            if (!comctrl.portopen || comctrl.opens != opens)
                return;
            // Senders running during the wait may have used payload meanwhile.
            appstate->payload = QStringLiteral("00");
            comctrl.sendframe(type, static_cast<byte>(addr), 0x01, appstate->payload);
        }
    }
}

void sendconnect()
{
    simple(0x02, QStringLiteral("00"));
}

void senddisconnect()
{
    simple(0x03, QStringLiteral("00"));
}

void disconnectall()
{
    // With the port closed nothing would go out; the pauses would only hold up the exit.
    if (!comctrl.portopen)
        return;
    // The frames take type and address from each record, so the current unit stays as it is.
    for (DeviceRecord *r : devicelist) {
        appstate->payload = QStringLiteral("00");
        comctrl.sendframe(r->devtype, r->devaddr, 0x03, appstate->payload);
        pausems(50);
    }
}

void senddevicelock(byte locktype, const QString &passwordhex)
{
    // The count 09 covers the lock type and eight more bytes, so passwordhex has to be 16 hex
    // digits.
    simple(0x10, QStringLiteral("09") + hex(locktype) + passwordhex);
    // The transport holds the bytes now; the texts they were built in carry the password.
    appstate->payload.fill(QLatin1Char('0'));
    // Clearing alone would release the buffer with the characters still in it, hence the overwrite
    // before it.
    appstate->payload.clear();
    comctrl.forgetframe();
}

void sendlogochunk(int chunk)
{
    if (chunk < 0 || chunk >= AppState::logosize / 48)
        return;
    // 0x31 is 49: the chunk number and its 48 bytes.
    QString p = QStringLiteral("31  ") + hex(chunk);
    for (int k = 0; k < 48; ++k)
        p += QStringLiteral("  ") + hex(appstate->logosend[48 * chunk + k]);
    appstate->payload = p;
    sendall(0x13);
}

void sendpeqband(int ch, int band)
{
    // Framed even while offline: the codec drops it when no port is open.
    if (appstate->peqbusy || !ischannel(ch) || band < 0 || band >= DeviceRecord::bands)
        return;
    const PeqBand &p = cur().peq[ch][band];
    // An all-pass band sends its own stored value in the place of the gain. Only the low four bits
    // of bandtype decide this, while the whole byte is sent.
    const int g = (p.bandtype & 0x0F) == PeqBand::allpass ? cur().allpassvalue[ch][band] : p.gain;
    // q goes out reversed: 0 is sent as 40 (0x28) and 40 as 0.
    simple(0x20,
        QStringLiteral("08") + hex(chcode(ch)) + hex(band & 0x0F) + hex(p.bandtype) + hex16(p.freq)
            + hex16(g) + hex(40 - p.q));
}

void sendbypassall(int which)
{
    if (!online())
        return;
    // Any other value of which gives -1, which ischannel then refuses.
    const int ch = which == 0 ? appstate->peqch : (which == 1 ? appstate->geqch : -1);
    if (!ischannel(ch))
        return;
    simple(0x22, QStringLiteral("02") + hex(chcode(ch)) + hex(cur().bypassflags[ch]));
}

void sendxover(int ch, int side)
{
    if (!online() || !isoutput(ch))
        return;
    // The crossover arrays are indexed by output from 0, while the frame carries the chcode of the
    // channel.
    const int o = ch - DeviceRecord::inputs;
    const XoverSetting &x = side == 1 ? cur().lowpass[o] : cur().highpass[o];
    simple(0x23,
        QStringLiteral("05") + hex(chcode(ch)) + hex(side == 1 ? 1 : 0) + hex(x.slope)
            + hex16(x.freq));
}

void sendfir(int ch)
{
    if (!online() || !isoutput(ch))
        return;
    pause();
    const FirSetting &f = cur().fir[ch - DeviceRecord::inputs];
    // These defaults serve any firtype above 2, which goes out as type 3 with the band-pass window
    // and both band edges.
    int type = 3, window = f.winbp, a = f.bpfreqlo, b = f.bpfreqhi;
    if (f.firtype <= 2) {
        type = f.firtype;
        window = f.firtype == 2 ? f.winlp : f.winhp;
        a = f.hpfreq;
        b = f.lpfreq;
    }
    // Bit 7 of the order byte carries firmode: order 5 with the mode set goes out as 0x85.
    simple(0x24,
        QStringLiteral("08") + hex(chcode(ch)) + hex(type) + hex(window)
            + hex(f.order | (f.firmode ? 0x80 : 0)) + hex16(a) + hex16(b));
}

void sendlimit(int ch)
{
    if (!online() || appstate->limitbusy || !ischannel(ch))
        return;
    const LimiterSetting &l = cur().limiter[ch];
    // Threshold and attack take two bytes here; the peak limiter's frame has only one for attack.
    simple(0x30,
        QStringLiteral("08") + hex(chcode(ch)) + hex(l.mode) + hex16(l.threshold) + hex(l.ratio)
            + hex16(l.attack) + hex(l.release));
}

void sendlimit2(int output)
{
    if (!online() || appstate->limit2busy || output < 0 || output >= DeviceRecord::outputs)
        return;
    const PeakSetting &p = cur().peak[output];
    simple(0x31,
        QStringLiteral("06") + hex(0x10 + output) + hex(p.peakon) + hex16(p.threshold)
            + hex(p.attack) + hex(p.release));
}

void sendgain(int ch)
{
    if (!online() || appstate->gainbusy || !ischannel(ch))
        return;
    const GainSetting &g = cur().chgain[ch];
    simple(0x50, QStringLiteral("04") + hex(chcode(ch)) + hex(g.mute ? 1 : 0) + hex16(g.level));
}

void senddelay(int ch)
{
    if (!online() || appstate->delaybusy || !ischannel(ch))
        return;
    const DelaySetting &d = cur().delay[ch];
    // The last byte merges the bits of hi above the low eight with delayon, so for hi below 256 it
    // is delayon alone.
    simple(0x51,
        QStringLiteral("04") + hex(chcode(ch)) + hex(d.lo) + hex(d.hi)
            + hex(((d.hi >> 8) & 0xFF) | d.delayon));
}

void sendphase(int output)
{
    if (!online() || output < 0 || output >= DeviceRecord::outputs)
        return;
    pause();
    simple(0x52, QStringLiteral("02") + hex(0x10 + output) + hex(cur().polarity[output]));
}

void sendrouting(int outputnumber)
{
    if (!online() || outputnumber < 1 || outputnumber > DeviceRecord::outputs)
        return;
    pause();
    // Outputs are numbered from 1 here, unlike in sendphase: outputnumber 1 reads routing[0] and
    // is sent as 0x10.
    const int o = outputnumber - 1;
    simple(0x53, QStringLiteral("02") + hex(0x10 + o) + hex(cur().routing[o]));
}

void sendlink(const QString &maskshex)
{
    // 0x0c announces twelve bytes, one mask per channel, so maskshex has to hold 24 hex digits.
    simple(0x54, QStringLiteral("0c") + maskshex);
}

void sendcopy(byte source, byte target)
{
    if (!online())
        return;
    // Both bytes go out as given; chcode is not applied here.
    simple(0x55, QStringLiteral("02") + hex(source) + hex(target));
}

void sendmeterrequest()
{
    simple(0x56, QStringLiteral("00"));
}

void sendprogramblock(int block, int program)
{
    if (block < 0 || block >= ProgramImage::blockcount)
        return;
    // 0x42 is 66: program, block and 64 image bytes. The frame puts program before block, the
    // reverse of the argument order.
    QString p = QStringLiteral("42  ") + hex(program) + QStringLiteral("  ") + hex(block);
    const byte *data = cur().sendimage.block(block);
    for (int k = 0; k < ProgramImage::blocksize; ++k)
        p += QStringLiteral("  ") + hex(data[k]);
    appstate->payload = p;
    sendall(0x60);
}

void sendreadblock(int program, int block)
{
    simple(0x61, QStringLiteral("02") + hex(program) + hex(block));
}

void sendreadcurblock(int block)
{
    // The same command as sendreadblock, with the program byte fixed at 00.
    simple(0x61, QStringLiteral("02 00") + hex(block));
}

void sendrecallprogram(int program)
{
    simple(0x62, QStringLiteral("01") + hex(program));
}

void sendstoreprogram(int program, const QString &namehex)
{
    if (!online())
        return;
    // 0x15 is 21: the program number and a 20-byte name, so namehex has to be 40 hex digits.
    simple(0x63, QStringLiteral("15") + hex(program) + namehex);
}

void sendreadprogramname(int program)
{
    simple(0x64, QStringLiteral("01") + hex(program));
}

void sendresetprograms()
{
    simple(0x65, QStringLiteral("00"));
}

void senddeleteprogram(int program)
{
    simple(0x66, QStringLiteral("01") + hex(program));
}

void sendgeqband(int ch, int band)
{
    if (!online() || appstate->geqbusy || !ischannel(ch) || band < 0
        || band >= DeviceRecord::geqbands)
        return;
    // The text stays in the shared payload only until the next sender overwrites it.
    appstate->payload
        = QStringLiteral("04") + hex(chcode(ch)) + hex(band) + hex16(cur().geq[ch][band]);
}
