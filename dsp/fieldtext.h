#ifndef FIELDTEXT_H
#define FIELDTEXT_H

#include <QString>

// A table frequency as the fields and tips show it: single precision, one decimal.
QString freqtext(int index);

// What a user typed, as a number; anything that is not a finite number counts as 0.
float typedfloat(const QString &text);
double typeddouble(const QString &text);

#endif // FIELDTEXT_H
