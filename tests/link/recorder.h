/*
 * Provides both ends of a codec test: replyframe() builds the bytes to feed in, and a Recorder
 * turns the signals that come out into a list of strings to compare. A Recorder hears only what is
 * emitted after its construction, so it has to exist before the bytes arrive. Its connections end
 * when it is destroyed, which lets a test make a new one for each pass over the same codec.
 */
#pragma once

#include "ccomctrl.h"

#include <QObject>
#include <QStringList>

// Writes down every signal of the codec, in order, as "name(arguments)".
class Recorder : public QObject
{
public:
    explicit Recorder(CComCtrl *c)
    {
        auto add = [this](const QString &s) { seen << s; };
        connect(c, &CComCtrl::refreshcomdlg, this, [add] { add("refreshcomdlg()"); });
        // The suffix " early" appears if devicefound is still false when the signal is emitted, so
        // a test that expects plain "findok(18,05)" also checks that the codec sets the flag
        // first.
        connect(c, &CComCtrl::findok, this, [add, c](byte t, byte a) {
            add(QString::asprintf("findok(%02x,%02x)%s", t, a, c->devicefound ? "" : " early"));
        });
        connect(c, &CComCtrl::connectok, this, [add](QString s) { add("connectok(" + s + ")"); });
        connect(c, &CComCtrl::readprogramname, this,
            [add](QString s) { add("readprogramname(" + s + ")"); });
        connect(c, &CComCtrl::loadcurprogramdata, this,
            [add](QString s) { add("loadcurprogramdata(" + s + ")"); });
        connect(
            c, &CComCtrl::loadcurprogramisready, this, [add] { add("loadcurprogramisready()"); });
        connect(c, &CComCtrl::loadcurprogram1to25isokflag, this,
            [add] { add("loadcurprogram1to25isokflag()"); });
        connect(c, &CComCtrl::loadwritecurprogram1to25isokflag, this,
            [add] { add("loadwritecurprogram1to25isokflag()"); });
        connect(c, &CComCtrl::loadcopy, this, [add] { add("loadcopy()"); });
        connect(c, &CComCtrl::loadname, this, [add] { add("loadname()"); });
        connect(c, &CComCtrl::getgainisok, this, [add] { add("getgainisok()"); });
        connect(c, &CComCtrl::lockreturn, this,
            [add](bool b) { add(b ? "lockreturn(true)" : "lockreturn(false)"); });
        connect(c, &CComCtrl::writeok, this, [add](QString s) { add("writeok(" + s + ")"); });
        connect(c, &CComCtrl::muterevok, this, [add](QString s) { add("muterevok(" + s + ")"); });
        connect(c, &CComCtrl::logreturn, this, [add] { add("logreturn()"); });
        connect(c, &CComCtrl::readlight, this, [add](QString s) { add("readlight(" + s + ")"); });
    }

    QStringList seen;
};

// A reply frame as a unit sends it; the checksum is right, the count is what the data say
// unless given.
inline QByteArray replyframe(int type, int addr, int code, const QByteArray &data, int count = -1)
{
    QByteArray body;
    body.append(char(addr));
    body.append(char(code));
    body.append(char(count < 0 ? data.size() : count));
    body.append(data);
    // The sum covers address, code, count and data, but not the type or the markers, and keeps
    // seven bits. Address 01, code 56, count 02 and data aa bb add up to 1be, which gives 3e. A
    // count passed in is summed as given, so a frame with a false count still has a matching
    // checksum.
    unsigned sum = 0;
    for (char c : body)
        sum += uchar(c);
    QByteArray f = QByteArray::fromHex("445566");
    f.append(char(type));
    f.append(body);
    f.append(char(sum & 0x7f));
    f.append(QByteArray::fromHex("112233"));
    return f;
}
