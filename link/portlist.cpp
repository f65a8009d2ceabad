/*
 * Holds the shared port list, current port name and serial settings that the dialog and CComCtrl
 * use. A refill asks an installed source first, then a prefetched scan, then scans directly. The
 * background scan works on its own locals; the shared values change only in the thread that calls
 * the setters.
 */
#include "portlist.h"

#include <QSerialPortInfo>

#include <algorithm>
#include <future>

QStringList portlist;
QString portname;
PortSettings portsettings = { 15, 3, 0, 0, 0, 10 };

namespace {

std::function<QStringList()> &source()
{
    static std::function<QStringList()> s;
    return s;
}

std::future<QStringList> &prefetched()
{
    static std::future<QStringList> f;
    return f;
}

} // namespace

// Digit runs compare as numbers, so COM2 sorts before COM10.
bool portnameless(const QString &a, const QString &b)
{
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            int si = i, sj = j;
            while (i < a.size() && a.at(i).isDigit())
                ++i;
            while (j < b.size() && b.at(j).isDigit())
                ++j;
            QString da = a.mid(si, i - si), db = b.mid(sj, j - sj);
            while (da.size() > 1 && da.startsWith(QLatin1Char('0')))
                da.remove(0, 1);
            while (db.size() > 1 && db.startsWith(QLatin1Char('0')))
                db.remove(0, 1);
            // Without leading zeros the longer run is the larger number, so no conversion can
            // overflow.
            if (da.size() != db.size())
                return da.size() < db.size();
            if (da != db)
                return da < db;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j);
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    // Reached when names differ at most in leading zeros, such as COM02 and COM2; plain comparison
    // still gives std::sort a definite order.
    return a < b;
}

QString portshortname(const QString &path)
{
    return path.section(QLatin1Char('/'), -1);
}

void setportlist(const QStringList &list)
{
    portlist = list;
}

QStringList getportlist()
{
    return portlist;
}

void setportname(const QString &name)
{
    portname = name;
}

QString currentportname()
{
    return portname;
}

QStringList systemportlist()
{
    QStringList names;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
        QString location = info.systemLocation();
        if (!location.isEmpty() && !names.contains(location))
            names << location;
    }
    std::sort(names.begin(), names.end(), portnameless);
    return names;
}

void setportlistsource(std::function<QStringList()> s)
{
    source() = std::move(s);
}

QStringList listports()
{
    if (source())
        return source()();
    // get() waits for the scan and leaves the future invalid, so its result serves one refill and
    // the next scans afresh.
    if (prefetched().valid())
        return prefetched().get();
    return systemportlist();
}

void prefetchportlist()
{
    // A pending or unread scan is kept; assigning over a running one would block until it ended.
    if (!prefetched().valid())
        prefetched() = std::async(std::launch::async, systemportlist);
}

bool refillportlist()
{
    QStringList list = listports();
    // An empty result keeps the previous list and current name.
    if (list.isEmpty())
        return false;
    setportname(list.first());
    setportlist(list);
    return true;
}
