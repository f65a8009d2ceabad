#include "replysource.h"

#include "ccomctrl.h"
#include "myserialport.h"

namespace {
ReplySource *watcher = nullptr;
const QByteArray startmarker("\x44\x55\x66", 3);
const QByteArray endmarker("\x11\x22\x33", 3);
}

void ReplySource::attach()
{
    if (watcher)
        return;
    watcher = new ReplySource;
    // The watcher must see each chunk before the codec does. When the codec is already
    // listening, it is put back behind the watcher; its single connection stays single.
    const bool codeclistens = disconnect(
        comctrl.serialport, &MySerialPort::mycom_dataReceived, &comctrl, &CComCtrl::dataReceived);
    connect(comctrl.serialport, &MySerialPort::mycom_dataReceived, watcher, &ReplySource::chunk);
    if (codeclistens)
        connect(comctrl.serialport, &MySerialPort::mycom_dataReceived, &comctrl,
            &CComCtrl::dataReceived, Qt::UniqueConnection);
}

void ReplySource::chunk(const QByteArray &c)
{
    seen = comctrl.replybuf + c;
}

bool ReplySource::find(byte *type, byte *addr) const
{
    const int held = int(comctrl.replybuf.size());
    if (held > seen.size() || !seen.endsWith(comctrl.replybuf))
        return false;
    const int end = int(seen.size()) - held;
    if (end < 11 || seen.mid(end - 3, 3) != endmarker)
        return false;
    // The frame ends where the codec's buffer now begins. Its start is the start marker
    // whose count byte makes the frame end there; failing that, the nearest one before.
    int fallback = -1;
    for (int p = end - 11; p >= 0; --p) {
        if (seen.mid(p, 3) != startmarker)
            continue;
        if (p + 11 + uchar(seen.at(p + 6)) == end) {
            *type = byte(seen.at(p + 3));
            *addr = byte(seen.at(p + 4));
            return true;
        }
        if (fallback < 0)
            fallback = p;
    }
    if (fallback < 0)
        return false;
    *type = byte(seen.at(fallback + 3));
    *addr = byte(seen.at(fallback + 4));
    return true;
}

bool ReplySource::from(byte type, byte addr)
{
    byte t = 0, a = 0;
    if (!watcher || !watcher->find(&t, &a))
        return true;
    return t == type && a == addr;
}
