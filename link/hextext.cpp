/*
 * Converts between hex text and raw bytes, for the frames CComCtrl sends and the replies it
 * parses.
 */
#include "hextext.h"

int hexdigit(QChar c)
{
    ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

QByteArray hextobytes(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() / 2);
    int i = 0;
    const int n = text.size();
    while (i < n) {
        QChar first = text.at(i++);
        // Blanks are skipped only where a pair starts: in "0 2" the blank is taken as the low
        // digit, gives -1 and ends the conversion.
        if (first == QLatin1Char(' '))
            continue;
        if (i >= n)
            break;
        int hi = hexdigit(first);
        int lo = hexdigit(text.at(i));
        if (hi < 0 || lo < 0)
            break;
        out.append(char(hi * 16 + lo));
        ++i;
    }
    return out;
}

QString bytestohex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}
