/*
 * Keeps the state of one emulated device and turns each command frame into the content of its
 * answer, changing that state on the way. The working program is images[0]: setting commands edit
 * it in place, while recall and store copy whole images between it and the numbered slots.
 * handle() carries out a command and returns the answer's code, data and block number, and
 * faultfor() and consume() then select and count down the fault for that code. The public
 * functions here take the bench's std::mutex, which is not recursive, so none may call another
 * that locks; faultfor() and everything below it expect the lock to be held already.
 */
#include "emuunit.h"
#include "emubench.h"
#include "emuimage.h"

using guard = std::lock_guard<std::mutex>;

static QByteArray blanks(int n)
{
    return QByteArray(n, ' ');
}

// The upper bound is inclusive because images and present hold programs + 1 entries, indexes 0 to
// 40.
static bool validprogram(int n)
{
    return n >= 0 && n <= EmuUnit::programs;
}

EmuUnit::EmuUnit(EmuBench *b, quint8 type, quint8 addr)
    : bench(b)
    , utype(type)
    , uaddr(addr)
    , levels(12, '\0')
    , logobytes(528, '\0')
    , pass(8, ' ')
{
    // Takes no lock itself, so it can run here as well as from handle(), where the lock is already
    // held.
    resetprograms();
}

// Factory state: the default working program, no user programs, the presets filled.
void EmuUnit::resetprograms()
{
    // Lock, password, logo, meter levels and faults are left as they are.
    const QByteArray def = emuimage::defaultimage();
    images[0] = def;
    for (int n = 1; n <= programs; ++n) {
        images[n] = def;
        QByteArray nm = n <= 30 ? blanks(20) : QByteArray("PRESET ") + QByteArray::number(n);
        // Exactly 20 bytes must go in: a replacement of another length would shift every setting
        // behind the name. Program 31 gets "PRESET 31" and eleven blanks.
        nm = nm.leftJustified(20, ' ', true);
        images[n].replace(emuimage::name, emuimage::namesize, nm);
        present[n] = n > 30;
    }
    present[0] = true;
    current = 0;
}

void EmuUnit::setmeter(int ch, int level)
{
    guard g(bench->lock);
    if (ch >= 0 && ch < 12)
        levels[ch] = char(level);
}

void EmuUnit::setmeters(const QByteArray &l)
{
    guard g(bench->lock);
    // left() is needed because leftJustified() does not shorten by default; levels stays at 12
    // bytes for any input.
    levels = l.left(12).leftJustified(12, '\0');
}

QByteArray EmuUnit::meters() const
{
    guard g(bench->lock);
    return levels;
}

bool EmuUnit::mute(int ch) const
{
    guard g(bench->lock);
    return ch >= 0 && ch < 12 && images[0][emuimage::gain(ch)] != 0;
}

void EmuUnit::setmute(int ch, bool on)
{
    guard g(bench->lock);
    if (ch >= 0 && ch < 12)
        images[0][emuimage::gain(ch)] = on ? 1 : 0;
}

void EmuUnit::reportmutes(int delayms)
{
    guard g(bench->lock);
    QByteArray m;
    for (int c = 0; c < 12; ++c)
        m.append(images[0][emuimage::gain(c)]);
    // The frame is built now, so mutes changed during the delay do not alter the report.
    bench->scheduleunasked(emuwire::replyframe(utype, uaddr, 0x57, m), delayms);
}

QByteArray EmuUnit::program(int n) const
{
    guard g(bench->lock);
    // An empty result means a number out of range; a program marked as not existing still returns
    // its image.
    return validprogram(n) ? images[n] : QByteArray();
}

void EmuUnit::setprogram(int n, const QByteArray &image, bool exists)
{
    guard g(bench->lock);
    if (!validprogram(n))
        return;
    // Forced to 1664 bytes, since the fixed offsets in emuimage index into it without further
    // checks.
    images[n] = image.left(emuimage::size).leftJustified(emuimage::size, '\0', true);
    // The working program cannot be marked as missing, whatever the caller passes.
    present[n] = n == 0 || exists;
}

bool EmuUnit::exists(int n) const
{
    guard g(bench->lock);
    return validprogram(n) && present[n];
}

void EmuUnit::setexists(int n, bool e)
{
    guard g(bench->lock);
    if (n > 0 && n <= programs)
        present[n] = e;
}

QByteArray EmuUnit::name(int n) const
{
    guard g(bench->lock);
    return validprogram(n) ? images[n].mid(emuimage::name, emuimage::namesize) : QByteArray();
}

void EmuUnit::setname(int n, const QByteArray &nm)
{
    guard g(bench->lock);
    if (validprogram(n))
        images[n].replace(emuimage::name, emuimage::namesize, nm.leftJustified(20, ' ', true));
}

int EmuUnit::curprogram() const
{
    guard g(bench->lock);
    return current;
}

void EmuUnit::setcurprogram(int n)
{
    guard g(bench->lock);
    // Changes just the number reported on connect; unlike recall (0x62), it does not load that
    // program into the working image.
    current = n;
}

int EmuUnit::lockkind() const
{
    guard g(bench->lock);
    return lock;
}

QByteArray EmuUnit::password() const
{
    guard g(bench->lock);
    return pass;
}

void EmuUnit::setlock(int kind, const QByteArray &password)
{
    guard g(bench->lock);
    lock = kind;
    // Padded or cut to 8 bytes like the password in command 0x10, so "abc" here matches "abc" sent
    // with or without trailing blanks.
    pass = password.leftJustified(8, ' ', true);
}

QByteArray EmuUnit::logo() const
{
    guard g(bench->lock);
    return logobytes;
}

bool EmuUnit::connected() const
{
    guard g(bench->lock);
    return online;
}

void EmuUnit::setfault(int code, const EmuFault &fault)
{
    guard g(bench->lock);
    // Replaces an earlier fault for the code, including what was left of its count.
    faults.insert(code, fault);
}

void EmuUnit::clearfault(int code)
{
    guard g(bench->lock);
    faults.remove(code);
}

void EmuUnit::clearfaults()
{
    guard g(bench->lock);
    faults.clear();
}

void EmuUnit::sendframe(quint8 code, const QByteArray &data, int delayms)
{
    guard g(bench->lock);
    bench->scheduleunasked(emuwire::replyframe(utype, uaddr, code, data), delayms);
}

int EmuUnit::answers(int code) const
{
    guard g(bench->lock);
    return answercount.value(code);
}

// Bench lock held from here on.

const EmuFault *EmuUnit::faultfor(quint8 code, int block)
{
    // A code's own fault hides the anycode one completely, even when it has lapsed or its block
    // list does not match. The returned pointer refers into the hash, so use it before the lock is
    // released or faults change.
    auto it = faults.find(code);
    if (it == faults.end())
        it = faults.find(anycode);
    if (it == faults.end())
        return nullptr;
    const EmuFault &f = it.value();
    // Answers without a block number carry -1, so a fault limited to certain blocks does not touch
    // them.
    if (!f.onlyblocks.isEmpty() && !f.onlyblocks.contains(block))
        return nullptr;
    if (f.times == 0)
        return nullptr;
    return &f;
}

// Uses the same lookup order as faultfor(), so the count lowered belongs to the fault chosen
// there. It does not check onlyblocks; call it only when the fault applied. With times = 2 the
// count goes 2, 1, 0 and the fault lapses, while -1 is never lowered.
void EmuUnit::consume(quint8 code)
{
    auto it = faults.find(code);
    if (it == faults.end())
        it = faults.find(anycode);
    if (it != faults.end() && it->times > 0)
        --it->times;
}

// Copies everything a channel carries (not its link mask) onto another channel of its kind.
void EmuUnit::copychannel(int from, int to)
{
    using namespace emuimage;
    QByteArray &img = images[0];
    auto copy = [&](int src, int dst, int n) { img.replace(dst, n, img.mid(src, n)); };
    copy(gain(from), gain(to), 3);
    copy(peq(from, 0), peq(to, 0), 54);
    copy(flags(from), flags(to), 1);
    copy(delay(from), delay(to), 3);
    copy(limiter(from), limiter(to), 7);
    if (from < 4) {
        copy(geq(from, 0), geq(to, 0), 62);
    } else {
        // Channels 4..11 are outputs 0..7: channel 5 is output 1, whose crossover starts at 965 +
        // 6 = 971.
        int a = from - 4, b = to - 4;
        copy(xover(a), xover(b), 6);
        copy(fir(a), fir(b), 13);
        copy(polarity(a), polarity(b), 1);
        copy(routing(a), routing(b), 1);
        copy(peak(a), peak(b), 5);
    }
}

EmuUnit::Answer EmuUnit::handle(const EmuFrame &f)
{
    using namespace emuimage;
    const QByteArray &d = f.data;
    // Missing data bytes read as 0, so a command cut short acts on channel code 0x00 or program 0
    // instead of reading past the end.
    auto at = [&](int i) { return i < d.size() ? quint8(d[i]) : quint8(0); };
    auto outindex = [&](quint8 code) { return code >= 0x10 && code <= 0x17 ? code - 0x10 : -1; };

    Answer a;
    // Setting commands are answered with empty data even if their channel or band is out of range
    // and nothing was stored.
    a.send = true;
    a.code = f.code;

    switch (f.code) {
    case 0x01: // bus scan probe
        break;
    case 0x02: { // connect: lock kind in data byte 1, running program in data byte 5
        online = true;
        a.data = QByteArray(7, '\0');
        a.data[1] = char(lock);
        a.data[5] = char(current);
        break;
    }
    case 0x03:
        online = false;
        break;
    case 0x10: { // lock (0x81..0x84) or unlock (0x00) with the 8-byte password
        quint8 kind = at(0);
        QByteArray pw = d.mid(1, 8).leftJustified(8, ' ', true);
        bool ok = false;
        if (kind == 0x00) {
            // With no lock set, any password succeeds.
            ok = lock == 0 || pw == pass;
            if (ok)
                lock = 0;
        } else if (kind >= 0x81 && kind <= 0x84) {
            // A locked unit changes its lock kind only with the current password; an unlocked one
            // adopts the password sent. Kind 0x83 is stored as 3.
            ok = lock == 0 || pw == pass;
            if (ok) {
                lock = kind - 0x80;
                pass = pw;
            }
        }
        a.data = QByteArray(1, ok ? 1 : 0);
        break;
    }
    case 0x13: { // logo chunk: index, 48 bytes
        int chunk = at(0);
        a.block = chunk;
        // Chunk 10 fills bytes 480..527, the end of the 528-byte logo. Higher indexes store
        // nothing but are still echoed.
        if (chunk <= 10)
            logobytes.replace(48 * chunk, 48, d.mid(1, 48).leftJustified(48, '\0', true));
        a.data = QByteArray(1, char(chunk));
        break;
    }
    case 0x20: { // EQ band: channel, band, type, freq, gain, 40-q
        int c = chindexofcode(at(0));
        int band = at(1) & 0x0F;
        // put() overwrites only as many bytes as arrived, so a short command leaves the rest of
        // the band and the image length unchanged. Channel 4, band 2 lands at 57 + 216 + 12 = 285.
        if (c >= 0 && band < 7)
            put(peq(c, band), d.mid(2, 6));
        break;
    }
    case 0x21: { // graphic EQ band word of an input: channel, band, low, high
        int c = chindexofcode(at(0));
        if (c >= 0 && c < 4 && at(1) < 31)
            put(geq(c, at(1)), d.mid(2, 2));
        break;
    }
    case 0x22: {
        int c = chindexofcode(at(0));
        if (c >= 0)
            put(flags(c), d.mid(1, 1));
        break;
    }
    case 0x23: { // crossover: output, side (01 low-pass), slope, freq
        int o = outindex(at(0));
        // Any side other than 1 writes the high-pass half. Output 1 with side 1 goes to 965 + 6 +
        // 3 = 974.
        if (o >= 0)
            put(xover(o) + (at(1) == 1 ? 3 : 0), d.mid(2, 3));
        break;
    }
    case 0x24: { // FIR: output, type, window, order|mode, A, B
        int o = outindex(at(0));
        if (o >= 0) {
            int base = fir(o);
            quint8 type = at(1);
            images[0][base] = char(type);
            // Window, A and B have different places depending on type, and places not used by the
            // new type keep their old bytes. Type 3 puts the window at base + 3 and A, B at base +
            // 9..12, the end of the 13-byte record.
            int win = type <= 1 ? 1 : (type == 2 ? 2 : 3);
            images[0][base + win] = char(at(2));
            images[0][base + 4] = char(at(3));
            put(base + (type <= 2 ? 5 : 9), d.mid(4, 4));
        }
        break;
    }
    case 0x30: {
        int c = chindexofcode(at(0));
        if (c >= 0)
            put(limiter(c), d.mid(1, 7));
        break;
    }
    case 0x31: {
        int o = outindex(at(0));
        if (o >= 0)
            put(peak(o), d.mid(1, 5));
        break;
    }
    case 0x50: { // gain: channel, mute, level
        int c = chindexofcode(at(0));
        if (c >= 0)
            put(gain(c), d.mid(1, 3));
        break;
    }
    case 0x51: {
        int c = chindexofcode(at(0));
        if (c >= 0)
            put(delay(c), d.mid(1, 3));
        break;
    }
    case 0x52:
    case 0x53: {
        int o = outindex(at(0));
        if (o >= 0)
            put((f.code == 0x52 ? polarity(o) : routing(o)), d.mid(1, 1));
        break;
    }
    case 0x54: // twelve link masks
        put(link(0), d.left(12));
        break;
    case 0x55: { // copy a channel onto another of its kind
        int from = chindexofcode(at(0)), to = chindexofcode(at(1));
        // Inputs and outputs store different sections, so copychannel() relies on both channels
        // being of one kind.
        if (from >= 0 && to >= 0 && from != to && (from < 4) == (to < 4))
            copychannel(from, to);
        break;
    }
    case 0x56:
        a.data = levels;
        break;
    case 0x60: { // block write: program, block, 64 bytes
        int p = at(0), b = at(1);
        a.block = b;
        // Presets 31..40 cannot be written, but the working program 0 can. The echo below is sent
        // either way.
        if (validprogram(p) && p <= 30 && b < blocks) {
            images[p].replace(blocksize * b, blocksize, d.mid(2, 64).leftJustified(64, '\0', true));
            // A single block is enough to make the program exist; its other blocks keep what the
            // slot held before.
            present[p] = true;
        }
        a.data = d.left(2);
        break;
    }
    case 0x61: { // block read: program, block
        int p = at(0), b = at(1);
        a.block = b;
        a.data = d.left(2).leftJustified(2, '\0', true);
        // The answer has 66 bytes in either case, with zeros for an invalid program or block.
        // Whether the program exists is not checked. Block 5 is image bytes 320..383.
        if (validprogram(p) && b < blocks)
            a.data.append(images[p].mid(blocksize * b, blocksize));
        else
            a.data.append(QByteArray(64, '\0'));
        break;
    }
    case 0x62: { // recall
        int p = at(0);
        // A missing program leaves the working image and current number alone, yet the answer is
        // the same as for a successful recall.
        if (p > 0 && validprogram(p) && present[p]) {
            images[0] = images[p];
            current = p;
        }
        a.data = d.left(1);
        break;
    }
    case 0x63: { // store the working program under a number and a name
        int p = at(0);
        if (p >= 1 && p <= 30) {
            images[p] = images[0];
            // The name goes into the stored copy only; the working image keeps its own.
            images[p].replace(emuimage::name, namesize, d.mid(1, 20).leftJustified(20, ' ', true));
            present[p] = true;
            current = p;
        }
        a.data = d.left(1);
        break;
    }
    case 0x64: { // name: program, exists, 20 name bytes
        int p = at(0);
        a.data = QByteArray(1, char(p));
        // Program 0 is reported as not existing, with a blank name, although present[0] is set.
        bool e = p >= 1 && validprogram(p) && present[p];
        a.data.append(char(e ? 1 : 0));
        a.data.append(e ? images[p].mid(emuimage::name, namesize) : blanks(20));
        break;
    }
    case 0x65:
        resetprograms();
        break;
    case 0x66: { // delete
        int p = at(0);
        if (p >= 1 && p <= 30) {
            // Only the name is wiped: block reads still return the other settings, and current may
            // go on naming the deleted program.
            present[p] = false;
            images[p].replace(emuimage::name, namesize, blanks(20));
        }
        a.data = d.left(1);
        break;
    }
    default: // a code the units do not know goes unanswered
        a.send = false;
        break;
    }
    return a;
}
