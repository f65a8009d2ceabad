#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The serial settings the device link applies; the first four are item indexes of the
// port-settings dialog's combo boxes.
struct PortSettings
{
    int baudrate;
    int databits;
    int parity;
    int stopbits;
    int flowcontrol;
    int timeout; // milliseconds
};

extern QStringList portlist;
extern QString portname;
extern PortSettings portsettings;

void setportlist(const QStringList &list);
QStringList getportlist();
void setportname(const QString &name);
QString currentportname();

// A port's own name, as the user knows it: its device path without the folder
// ("/dev/ttyUSB0" gives "ttyUSB0"). The status line has room for no more.
QString portshortname(const QString &path);

// Port order: digit runs compare by value, so ttyS2 comes before ttyS10.
bool portnameless(const QString &a, const QString &b);

// The system's serial ports by device path, in a stable order (natural order of names).
QStringList systemportlist();

// Where the port list comes from. Tests put pseudo-terminals here, which the system does
// not list; an empty function restores the system list.
void setportlistsource(std::function<QStringList()> source);
// The list the current source gives now.
QStringList listports();
// Starts reading the system's port list on a thread of its own, so that start-up need not
// wait for the scan; the next listports() without a test source takes that result, waiting
// for it if it is not in yet.
void prefetchportlist();

// Re-reads the list: when it finds ports it stores them and makes the first one current
// and returns true; when it finds none the previous list and name stay and it returns false.
bool refillportlist();
