#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One frame as the bench saw it on the wire (a command from the program) or wrote it (a reply).
struct EmuFrame
{
    qint64 tfirstus = 0; // arrival of the first byte, microseconds on EmuBench::nowus()
    qint64 tus = 0; // arrival of the last byte
    QByteArray raw; // every byte of the frame, markers included
    quint8 type = 0;
    quint8 addr = 0;
    quint8 code = 0;
    QByteArray data; // the data bytes after the count byte
    bool sumok = false; // checksum matches
    bool valid = false; // both markers in place and checksum matches

    // "11 22 33 18 01 02 00 03 44 55 66": upper-case pairs, one blank apart, for readable compares.
    QString hex() const { return tohex(raw); }
    static QString tohex(const QByteArray &bytes);
    static QByteArray fromhex(const QString &text);
};

// Frame builders of the bench, written from the wire layout: command frames start 11 22 33 and
// end 44 55 66, replies the other way round; the checksum is the 7-bit sum of address, code,
// count and data.
namespace emuwire {
quint8 checksum(const QByteArray &addrcodecountdata);
QByteArray commandframe(quint8 type, quint8 addr, quint8 code, const QByteArray &data);
QByteArray replyframe(quint8 type, quint8 addr, quint8 code, const QByteArray &data);
}
