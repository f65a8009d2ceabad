#pragma once

#include <QByteArray>
#include <QList>

// How a unit misbehaves when it answers one command code. Knobs combine; a default-built fault
// changes nothing. Set with EmuUnit::setfault(code, fault).
struct EmuFault
{
    int times = -1; // how many answers the fault spoils, then it lapses; -1 = every one
    // Block reads/writes (0x61, 0x60), logo chunks (0x13): spoil only answers for these blocks
    // or chunks.
    QList<int> onlyblocks;
    bool drop = false; // do not answer (the command is still carried out)
    int delayms = 0; // answer this much later
    QList<int> splitat; // write the answer in chunks, cut before these byte positions
    bool pairwithnext = false; // hold the answer and write it together with the next one
    bool twice = false; // write the answer two times in one write
    QByteArray noisebefore; // bytes written in the same write just before the answer
    QByteArray noiseafter; // bytes written in the same write just after it
    int block = -1; // block reads/writes: answer with this block number instead
    int program = -1; // block reads/writes, name reads: answer with this program number
    int keepdata = -1; // answer short: keep only this many data bytes (count follows)
    int cutbytes = 0; // answer broken: leave off this many bytes at the frame's end

    static EmuFault dropfirst(int k)
    {
        EmuFault f;
        f.drop = true;
        f.times = k;
        return f;
    }
    static EmuFault never()
    {
        EmuFault f;
        f.drop = true;
        return f;
    }
    static EmuFault late(int ms)
    {
        EmuFault f;
        f.delayms = ms;
        return f;
    }
    static EmuFault split(const QList<int> &positions)
    {
        EmuFault f;
        f.splitat = positions;
        return f;
    }
    static EmuFault paired()
    {
        EmuFault f;
        f.pairwithnext = true;
        return f;
    }
    static EmuFault noise(const QByteArray &before, const QByteArray &after = QByteArray())
    {
        EmuFault f;
        f.noisebefore = before;
        f.noiseafter = after;
        return f;
    }
    static EmuFault wrongblock(int b)
    {
        EmuFault f;
        f.block = b;
        return f;
    }
    static EmuFault wrongprogram(int p)
    {
        EmuFault f;
        f.program = p;
        return f;
    }
    static EmuFault shortanswer(int databytes)
    {
        EmuFault f;
        f.keepdata = databytes;
        return f;
    }
    // Never acknowledge this block of a write (use with code 0x60).
    static EmuFault noackblock(int b)
    {
        EmuFault f;
        f.drop = true;
        f.onlyblocks = { b };
        return f;
    }
};
