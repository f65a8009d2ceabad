#ifndef LEVELTEXT_H
#define LEVELTEXT_H

#include <QString>

// Limiter and peak limiter thresholds: raw 0..400 in tenths of a dB from -20 dBu.
namespace leveltext {
constexpr int lowest = 0;
constexpr int highest = 400;

// "-3.5dBu" for raw 165.
QString show(int raw);
// A typed level ("-3.5", "+2dBu", "2.37 dB") as a raw value within 0..400, tenths beyond the
// first decimal dropped. False for text that is no finite number; raw is then untouched.
bool read(const QString &text, int &raw);
}

#endif
