/*
 * Converts bytes to and from hex text and builds frames for both directions through one shared
 * function.
 */
#include "emuframe.h"

QString EmuFrame::tohex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QByteArray EmuFrame::fromhex(const QString &text)
{
    return QByteArray::fromHex(text.toLatin1());
}

namespace emuwire {

quint8 checksum(const QByteArray &addrcodecountdata)
{
    unsigned sum = 0;
    for (char c : addrcodecountdata)
        sum += quint8(c);
    // Address 1, code 2 and count 0 give 3; the mask keeps the checksum's top bit clear.
    return quint8(sum & 0x7F);
}

static QByteArray build(const char *head, const char *tail, quint8 type, quint8 addr, quint8 code,
    const QByteArray &data)
{
    QByteArray body;
    body.append(char(addr));
    body.append(char(code));
    // The count is a single byte, so data must not exceed 255 bytes.
    body.append(char(data.size() & 0xFF));
    body.append(data);
    QByteArray f(head, 3);
    // Added outside the body because the checksum does not cover the type.
    f.append(char(type));
    f.append(body);
    f.append(char(checksum(body)));
    f.append(tail, 3);
    return f;
}

QByteArray commandframe(quint8 type, quint8 addr, quint8 code, const QByteArray &data)
{
    return build("\x11\x22\x33", "\x44\x55\x66", type, addr, code, data);
}

QByteArray replyframe(quint8 type, quint8 addr, quint8 code, const QByteArray &data)
{
    return build("\x44\x55\x66", "\x11\x22\x33", type, addr, code, data);
}

}
