#ifndef DEVICERECORD_H
#define DEVICERECORD_H

#include "programimage.h"

#include <QString>

struct GainSetting
{
    byte mute; // nonzero = muted
    int level; // 0..520, dB = level / 10 - 40
};

struct PeqBand
{
    // The type codes of bits 0..3 of bandtype.
    enum Type {
        peaking = 0,
        lowshelf6 = 1,
        lowshelf12 = 2,
        highshelf6 = 3,
        highshelf12 = 4,
        allpass = 5
    };

    byte bandtype; // bits 0..3 type, bit 7 bypassed
    int freq; // freqindex
    int gain; // eqgain 0..450; an all-pass band keeps 300
    byte q; // qindex 0..40
};

struct DelaySetting
{
    byte delayon; // 0x80 on
    byte lo; // bits 0..7 of the delay in samples
    int hi; // the delay shifted right by 8
};

struct LimiterSetting
{
    byte mode;
    int threshold;
    byte ratio;
    int attack;
    byte release;
    int phaseband; // PEQ band last switched to all pass; in no image
};

struct XoverSetting
{
    byte slope;
    int freq;
};

struct FirSetting
{
    byte firtype;
    byte order;
    int hpfreq;
    int lpfreq;
    int bpfreqlo;
    int bpfreqhi;
    byte firmode; // 0 IIR crossover, 1 FIR
    byte winhp;
    byte winlp;
    byte winbp;
};

struct PeakSetting
{
    byte peakon;
    int threshold;
    byte attack;
    byte release;
};

struct ProgramNameEntry
{
    byte number;
    byte exists;
    byte name[20];
};

// Everything known about one unit. Views read and write the fields directly; records are
// created on the heap, never copied and never deleted.
class DeviceRecord
{
public:
    static constexpr int channels = 12;
    static constexpr int outputs = 8;
    static constexpr int inputs = 4;
    static constexpr int bands = 7;
    static constexpr int geqbands = 31;
    static constexpr int namecount = 45;
    // Data bytes of a name reply: program, exists mark, 20 name bytes.
    static constexpr int namereply = 22;

    DeviceRecord();
    DeviceRecord(const DeviceRecord &) = delete;
    DeviceRecord &operator=(const DeviceRecord &) = delete;

    byte devtype;
    byte devaddr;
    QString dataname;
    byte rxblocks[ProgramImage::blockcount][ProgramImage::blocksize];
    ProgramImage images[31];
    ProgramImage sendimage;
    ProgramImage packedimage;
    byte rxblockflags[ProgramImage::blockcount];
    byte txblockflags[ProgramImage::blockcount];
    byte readyflag;
    byte rxflag;
    byte txflag;
    byte copyflag;
    byte nameflag;
    byte connectflag;
    byte gainflag;
    ProgramNameEntry prognames[namecount];
    byte imagehead;
    byte curname[20];
    GainSetting chgain[channels];
    PeqBand peq[channels][bands];
    int allpassvalue[channels][bands];
    int geq[channels][geqbands];
    DelaySetting delay[channels];
    LimiterSetting limiter[channels];
    byte online;
    byte lockstate;
    byte lockresult;
    byte curprogram;
    int namesloaded;
    byte bypassflags[channels];
    byte linkmask[channels];
    byte routing[outputs];
    byte polarity[outputs];
    XoverSetting highpass[outputs];
    XoverSetting lowpass[outputs];
    FirSetting fir[outputs];
    PeakSetting peak[outputs];
    byte routeshow[inputs][outputs];

    // Reply stores. text is the reply's data as hex text. received is the number of data
    // bytes the reply frame really carried (between its header and its checksum), as the
    // receive path counts it with replydatalength; the codec's fixed cuts run on into the
    // checksum and end marker of a short reply. When it is negative the text is taken to hold
    // exactly the data. A reply too short for what the store reads, or naming a block or
    // program the record has no room for, is dropped and the record is left as it was; the
    // result says whether it was stored.
    bool setwriteok(const QString &text, int received = -1);
    bool setmuterev(const QString &text, int received = -1);
    bool setprogramblock(const QString &text, int received = -1);
    bool setprogramname(const QString &text, int received = -1);

    void clearwriteacks();
    bool allwriteacked() const;

    void copyprogramtosend(int n);
    void copycurtosend();
    void savereceivedtoprogram(int n);
    void savereceivedtocur();

    void setcurname(const QString &text);
    QString getcurname() const;
    QString getprogramname(int n) const;

    void setgeq(int ch, int band, int value, bool bypass);
    void setpeqtype(int ch, int band, byte type);
    void setpeqbypass(int ch, int band, bool bypass);

    bool outputslinked() const;

    void unpackimage();
    void initdefaults();
    void packimage();

private:
    void unpackparams(const ProgramImage &img);
    void deriverouteshow();
};

// Stores a value in a record field; true when that changed the field.
template <class T> bool storefield(T &field, int value)
{
    const bool changed = field != T(value);
    field = T(value);
    return changed;
}

// Data bytes a whole reply frame (hex text, markers included) carries between its
// seven-byte header and its checksum; -1 when the text is no complete frame.
int replydatalength(const QString &frame);

// On the current record and the PEQ editor's channel.
float peqgaindb(int band);
float peqq(int band);

#endif // DEVICERECORD_H
