#pragma once

#include "emufault.h"
#include "emuframe.h"

#include <QByteArray>
#include <QHash>

class EmuBench;

// One emulated unit on a bench's line. Every member may be called from the test's thread while
// the bench answers in its own; each call takes the bench's lock.
class EmuUnit
{
public:
    static constexpr int anycode = -1; // setfault: applies to codes without a fault of their own
    static constexpr int programs = 40;

    quint8 type() const { return utype; }
    quint8 addr() const { return uaddr; }

    // Level meters, 12 bytes in channel order, answered to 0x56.
    void setmeter(int ch, int level);
    void setmeters(const QByteArray &levels);
    QByteArray meters() const;

    // Mute byte of a channel in the working program; reportmutes sends the unasked 0x57 report.
    bool mute(int ch) const;
    void setmute(int ch, bool on);
    void reportmutes(int delayms = 0);

    // Program 0 is the working program; 1..30 user programs, 31..40 presets.
    QByteArray working() const { return program(0); }
    void setworking(const QByteArray &image) { setprogram(0, image); }
    QByteArray program(int n) const;
    void setprogram(int n, const QByteArray &image, bool exists = true);
    bool exists(int n) const;
    void setexists(int n, bool exists);
    QByteArray name(int n) const; // the 20 name bytes inside the image
    void setname(int n, const QByteArray &name);
    int curprogram() const;
    void setcurprogram(int n);

    // Lock kind 0 (none) or 1..4, and the 8-byte password it was set with.
    int lockkind() const;
    QByteArray password() const;
    void setlock(int kind, const QByteArray &password);

    QByteArray logo() const; // 528 bytes as received in chunks
    bool connected() const; // between a connect and a disconnect command

    void setfault(int code, const EmuFault &fault);
    void clearfault(int code);
    void clearfaults();

    // An unasked frame from this unit, with a correct checksum.
    void sendframe(quint8 code, const QByteArray &data, int delayms = 0);

    // Answers this unit produced for a code, counting dropped ones too.
    int answers(int code) const;

private:
    friend class EmuBench;
    EmuUnit(EmuBench *bench, quint8 type, quint8 addr);

    struct Answer
    {
        bool send = false;
        quint8 code = 0;
        QByteArray data;
        int block = -1;
    };
    Answer handle(const EmuFrame &f);
    const EmuFault *faultfor(quint8 code, int block);
    void consume(quint8 code);
    void resetprograms();
    void copychannel(int from, int to);
    void put(int at, const QByteArray &bytes) { images[0].replace(at, bytes.size(), bytes); }

    EmuBench *bench;
    quint8 utype;
    quint8 uaddr;
    QByteArray images[programs + 1];
    bool present[programs + 1] = {};
    QByteArray levels;
    QByteArray logobytes;
    QByteArray pass;
    int lock = 0;
    int current = 0;
    bool online = false;
    QHash<int, EmuFault> faults;
    QHash<int, int> answercount;
};
