#include "leveltext.h"

#include <QtGlobal>

#include <cmath>

namespace leveltext {

QString show(int raw)
{
    return QString::number(raw / 10.0 - 20, 'f', 1) + QLatin1String("dBu");
}

bool read(const QString &text, int &raw)
{
    QString t = text.trimmed();
    // The unit the field shows may be typed along, in either case.
    for (const char *unit : { "dbu", "db" })
        if (t.endsWith(QLatin1String(unit), Qt::CaseInsensitive)) {
            t.chop(int(qstrlen(unit)));
            break;
        }
    bool ok = false;
    const double x = t.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(x))
        return false;
    // In double precision, so a value typed to one decimal is taken as typed (3.3 is 233);
    // bounded before it becomes an int, so a huge number cannot overflow.
    raw = int(qBound(double(lowest), 200 + std::trunc(10 * x), double(highest)));
    return true;
}

}
