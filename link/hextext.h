#pragma once

#include <QByteArray>
#include <QString>

// The value of one hex digit, either case; -1 for any other character.
int hexdigit(QChar c);

// Hex text such as "02 00 1a" to bytes: blanks may stand between pairs, not inside one;
// conversion stops at the first character that is not a hex digit, and a lone last digit
// is dropped.
QByteArray hextobytes(const QString &text);

// Every byte as two lower-case hex digits, no separators.
QString bytestohex(const QByteArray &bytes);
