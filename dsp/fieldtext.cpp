/*
 * Formats table frequencies for display and parses typed numbers, turning unusable input into
 * zero.
 */
#include "fieldtext.h"

#include "filtertables.h"

#include <cmath>

QString freqtext(int index)
{
    return QString::number(float(freqtabat(index)), 'f', 1);
}

float typedfloat(const QString &text)
{
    bool ok = false;
    const float f = text.toFloat(&ok);
    // Qt parses "inf" and "nan" successfully, so ok alone would let them through.
    return ok && std::isfinite(f) ? f : 0.0f;
}

double typeddouble(const QString &text)
{
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}
