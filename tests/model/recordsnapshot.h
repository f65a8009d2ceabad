#ifndef RECORDSNAPSHOT_H
#define RECORDSNAPSHOT_H

#include "devicerecord.h"

#include <QByteArray>

// The parts of a record a dropped reply must leave alone, as bytes to compare before and after.
inline QByteArray snapshot(const DeviceRecord &r)
{
    QByteArray s;
    for (const auto &g : r.chgain)
        s += char(g.mute);
    s += QByteArray(reinterpret_cast<const char *>(r.rxblocks), sizeof r.rxblocks);
    s += QByteArray(reinterpret_cast<const char *>(r.rxblockflags), sizeof r.rxblockflags);
    s += QByteArray(reinterpret_cast<const char *>(r.txblockflags), sizeof r.txblockflags);
    s += QByteArray(reinterpret_cast<const char *>(r.prognames), sizeof r.prognames);
    return s;
}

#endif
