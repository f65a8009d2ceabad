#ifndef UNITBENCH_H
#define UNITBENCH_H

// An emulated unit on a pseudo-terminal, reached through the program's own port and codec,
// with the current record online. Frames are read back at the unit.
#include "ccomctrl.h"
#include "emubench.h"
#include "portlist.h"
#include "senders.h"
#include "viewfixture.h"

#include <QList>

struct UnitBench
{
    EmuBench bench;
    EmuUnit *unit = nullptr;

    bool open(byte type = 0x18, byte addr = 1)
    {
        unit = &bench.addunit(type, addr);
        setportname(bench.slavepath());
        if (!comctrl.opencom())
            return false;
        appstate->curdev->online = 1;
        return true;
    }
    ~UnitBench() { comctrl.closecom(); }
};

// Sends a meter request and waits until the unit has it: every frame sent before it has
// arrived then, since both go through the one queue.
inline bool allarrived(EmuBench &bench, int ms = 5000)
{
    const int markers = bench.count(0x56) + 1;
    sendmeterrequest();
    return bench.waitforframes(0x56, markers, ms);
}

// Every frame the unit got so far but the meter requests, in order.
inline QList<EmuFrame> commandsreceived(EmuBench &bench)
{
    QList<EmuFrame> got;
    for (const EmuFrame &f : bench.frames())
        if (f.code != 0x56)
            got << f;
    return got;
}

// Every frame one unit got so far but the meter requests, in order.
inline QList<EmuFrame> commandsto(EmuBench &bench, byte type, byte addr)
{
    QList<EmuFrame> got;
    for (const EmuFrame &f : bench.framesto(type, addr))
        if (f.code != 0x56)
            got << f;
    return got;
}

// A command frame for one unit, its data given byte by byte.
inline QByteArray commandto(byte type, byte addr, int code, const QList<int> &data)
{
    QByteArray d;
    for (int v : data)
        d.append(char(v));
    return emuwire::commandframe(type, addr, byte(code), d);
}

inline int wirecode(int chindex)
{
    return chindex < 4 ? chindex : 0x10 + chindex - 4;
}

// The gain command a unit must receive for a channel, built from the wire layout.
inline QByteArray gainframe(byte type, byte addr, int chindex, int mute, int level)
{
    QByteArray data;
    data.append(char(wirecode(chindex)));
    data.append(char(mute ? 1 : 0));
    data.append(char(level & 0xff));
    data.append(char(level >> 8));
    return emuwire::commandframe(type, addr, 0x50, data);
}

inline QByteArray delayframe(byte type, byte addr, int chindex, int on, int samples)
{
    QByteArray data;
    data.append(char(wirecode(chindex)));
    data.append(char(samples & 0xff));
    data.append(char((samples >> 8) & 0xff));
    data.append(char(((samples >> 16) & 0xff) | (on ? 0x80 : 0)));
    return emuwire::commandframe(type, addr, 0x51, data);
}

#endif
