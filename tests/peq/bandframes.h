#ifndef BANDFRAMES_H
#define BANDFRAMES_H

// Band commands read back at the emulated unit.
#include "bandrig.h"
#include "senders.h"
#include "unitbench.h"

#include <QStringList>

#include <memory>

// Where every band send test starts: plain bands on an online unit at the far end of a pty,
// the rig shown and active, its send timer stopped so that the test drives the ticks.
struct BandUnit
{
    DeviceRecord *dev = nullptr;
    std::unique_ptr<UnitBench> unit;
    std::unique_ptr<BandRig> rig;

    bool start()
    {
        dev = freshstate();
        plainbands(dev);
        unit = std::make_unique<UnitBench>();
        if (!unit->open())
            return false;
        rig = std::make_unique<BandRig>();
        if (!showactive(rig.get()))
            return false;
        rig->panel->pacing().sendtimer->stop();
        return true;
    }
    void stop()
    {
        rig.reset();
        unit.reset();
    }
};

// The band command a unit must receive, built from the wire layout: channel code, band,
// type byte, frequency and gain (low byte first), 40 - q.
inline QByteArray peqframe(
    byte type, byte addr, int chindex, int band, int bandtype, int freq, int gain, int q)
{
    QByteArray data;
    data.append(char(wirecode(chindex)));
    data.append(char(band));
    data.append(char(bandtype));
    data.append(char(freq & 0xff));
    data.append(char(freq >> 8));
    data.append(char(gain & 0xff));
    data.append(char(gain >> 8));
    data.append(char(40 - q));
    return emuwire::commandframe(type, addr, 0x20, data);
}

// "ch.band:type/freq/gain/q" (type in hex, q as the record holds it) for a band command that
// is exactly what the unit expects for that content; "bad:..." for anything else.
inline QString decodeband(const EmuFrame &f, byte type = 0x18, byte addr = 1)
{
    if (!f.valid || f.code != 0x20 || f.data.size() != 8)
        return "bad:" + f.hex();
    auto at = [&](int k) { return int(quint8(f.data[k])); };
    const int code = at(0);
    const int ch = code < 4 ? code : code - 0x10 + 4;
    const int freq = at(3) | at(4) << 8;
    const int gain = at(5) | at(6) << 8;
    const int q = 40 - at(7);
    if (f.raw != peqframe(type, addr, ch, at(1), at(2), freq, gain, q))
        return "bad:" + f.hex();
    return QString("%1.%2:%3/%4/%5/%6")
        .arg(ch)
        .arg(at(1))
        .arg(at(2), 2, 16, QChar('0'))
        .arg(freq)
        .arg(gain)
        .arg(q);
}

// Every band command the unit got so far, in order.
inline QStringList bandsreceived(EmuBench &bench)
{
    if (!allarrived(bench))
        return { "no marker" };
    QStringList out;
    for (const EmuFrame &f : commandsreceived(bench))
        out << decodeband(f);
    return out;
}

#endif
