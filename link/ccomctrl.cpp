#include "ccomctrl.h"

#include "hextext.h"
#include "myserialport.h"
#include "portlist.h"
#include "sendthread.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

namespace {

const QByteArray startmarker("\x44\x55\x66", 3);
const QByteArray endmarker("\x11\x22\x33", 3);

QString hex2(int v)
{
    return QString::asprintf("%02x", v & 0xff);
}

byte bytefromhex(const QString &text)
{
    return byte(text.toUInt(nullptr, 16) & 0xff);
}

} // namespace

CComCtrl comctrl;

// Created during static initialisation: no thread, timer or port here.
CComCtrl::CComCtrl()
    : lastport(QStringLiteral("COM1"))
    , serialport(new MySerialPort)
    , portopen(false)
    , devicefound(false)
    , portindex(0)
{
}

// The transport is left alone: its threads were ended by closecom, and at program exit
// nothing may wait on them any more.
CComCtrl::~CComCtrl() = default;

void CComCtrl::buildframe(
    byte devicetype, byte busaddress, byte commandcode, const QString &payload)
{
    bodytext = hex2(busaddress) + hex2(commandcode) + payload;
    sumtext = framechecksum(bodytext);
    frametext = QStringLiteral("112233") + hex2(devicetype) + bodytext + sumtext
        + QStringLiteral("445566");
}

void CComCtrl::sendframe(byte devicetype, byte busaddress, byte commandcode, const QString &payload)
{
    buildframe(devicetype, busaddress, commandcode, payload);
    writebytes(frametext);
}

void CComCtrl::sendframeall(
    byte devicetype, byte busaddress, byte commandcode, const QString &payload)
{
    buildframe(devicetype, busaddress, commandcode, payload);
    writeall(frametext);
}

QString CComCtrl::framechecksum(const QString &text)
{
    const QByteArray bytes = hextobytes(text);
    unsigned sum = 0;
    for (char c : bytes)
        sum = (sum + uchar(c)) & 0xff;
    return hex2(sum & 0x7f);
}

void CComCtrl::writebytes(const QString &frame)
{
    const QByteArray bytes = hextobytes(frame);
    if (serialport->port.isopen() && serialport->sendcreated && serialport->sendthread)
        serialport->sendthread->adddata(bytes);
    qDebug().noquote() << QStringLiteral("send data \"%1\"").arg(tracetext(frame));
}

void CComCtrl::writeall(const QString &frame)
{
    const QByteArray bytes = hextobytes(frame);
    if (serialport->port.isopen() && serialport->sendcreated && serialport->sendthread)
        serialport->sendthread->setdata(bytes);
}

QString CComCtrl::tracetext(const QString &frame)
{
    // Marker, type, address and code take 12 digits; checksum and end marker 8.
    if (frame.size() < 20 || frame.mid(10, 2) != QLatin1String("10"))
        return frame;
    QString out = frame.left(12);
    const QString payload = frame.mid(12, frame.size() - 20);
    int digits = 0;
    for (QChar c : payload) {
        if (hexdigit(c) >= 0) {
            out += digits < 2 ? c : QLatin1Char('*'); // the count byte stays readable
            ++digits;
        } else {
            out += c;
        }
    }
    out += QStringLiteral("**") + frame.right(6);
    return out;
}

namespace {
void wipe(QString &text)
{
    text.fill(QLatin1Char('0'));
    text.clear();
}
} // namespace

void CComCtrl::forgetframe()
{
    wipe(frametext);
    wipe(bodytext);
    wipe(sumtext);
}

QString CComCtrl::getportname()
{
    return lastport;
}

QString CComCtrl::findcom()
{
    const QStringList list = getportlist();
    for (int i = 0; i < list.size(); ++i) {
        if (serialport->openport(list.at(i))) {
            setportname(list.at(i));
            portindex = i;
            serialport->closeport();
            emit refreshcomdlg();
            return list.at(i);
        }
    }
    return QStringLiteral("nocom");
}

QString CComCtrl::findnextcom()
{
    const QStringList list = getportlist();
    ++portindex;
    if (portindex >= list.size())
        return QStringLiteral("endcom");
    const QString name = list.at(portindex);
    if (!serialport->openport(name))
        return QStringLiteral("nocom");
    setportname(name);
    serialport->closeport();
    emit refreshcomdlg();
    return name;
}

bool CComCtrl::opencom()
{
    const QString name = currentportname();
    if (!serialport->openport(name))
        return false;
    TtyPort &p = serialport->port;
    p.setbaudrate(portsettings.baudrate);
    p.setdatabits(portsettings.databits);
    p.setparity(portsettings.parity);
    p.setstopbits(portsettings.stopbits);
    p.setflowcontrol(portsettings.flowcontrol);
    p.settimeout(portsettings.timeout);
    serialport->createreceivethread();
    serialport->createsendthread();
    serialport->startreceivethread();
    if (!linked) {
        connect(serialport, &MySerialPort::mycom_dataReceived, this, &CComCtrl::dataReceived,
            Qt::UniqueConnection);
        connect(serialport, &MySerialPort::mycom_portLost, this, &CComCtrl::transportlost,
            Qt::UniqueConnection);
        linked = true;
    }
    portopen = true;
    ++opens;
    lastport = name;
    return true;
}

void CComCtrl::closecom()
{
    serialport->closeport();
    portopen = false;
    lastport.clear();
}

void CComCtrl::transportlost()
{
    // Queued from a transport thread: a port closed or opened again since has no loss.
    if (!portopen || !serialport->port.isgone())
        return;
    emit portlost(lastport);
}

void CComCtrl::dataReceived(QByteArray chunk)
{
    if (chunk.isEmpty())
        return;
    replybuf.append(chunk);
    ++arrivals;
    if (replybuf.size() > maxpending)
        replybuf.remove(0, replybuf.size() - maxpending);
    // A receiver that processes events may bring the next chunk in here; the outer pass
    // dispatches it after the reply it is busy with, so replies keep their order.
    if (dispatching)
        return;
    dispatchframes(false);
    armquiet();
}

void CComCtrl::linequiet()
{
    if (dispatching) {
        armquiet();
        return;
    }
    dispatchframes(true);
    armquiet();
}

void CComCtrl::armquiet()
{
    if (replybuf.isEmpty()) {
        if (quiettimer)
            quiettimer->stop();
        return;
    }
    if (!quiettimer) {
        // Owned by the application so that it ends with the event loop, not at exit.
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        quiettimer = new QTimer(app);
        quiettimer->setSingleShot(true);
        connect(quiettimer, &QTimer::timeout, this, &CComCtrl::linequiet);
    }
    quiettimer->start(quietms);
}

void CComCtrl::dispatchframes(bool quiet)
{
    dispatching = true;
    const unsigned before = arrivals;
    QByteArray frame;
    // Bytes that came in while a receiver was busy are no part of the quiet: the rest of
    // their reply may still be on its way.
    while (takeframe(frame, quiet && arrivals == before))
        parsereply(bytestohex(frame));
    dispatching = false;
}

// Cuts the next complete reply off the front of replybuf. A reply is complete at 11 + count
// bytes when those end with the end marker; units with an odd count are still heard at the
// first end marker once the count has been passed (or the line went quiet).
bool CComCtrl::takeframe(QByteArray &frame, bool quiet)
{
    for (;;) {
        const int start = replybuf.indexOf(startmarker);
        if (start < 0) {
            // Keep a tail that may be the beginning of a start marker.
            int keep = 0;
            if (!quiet) {
                if (replybuf.endsWith(startmarker.left(2)))
                    keep = 2;
                else if (replybuf.endsWith(startmarker.left(1)))
                    keep = 1;
            }
            replybuf = replybuf.right(keep);
            return false;
        }
        if (start > 0)
            replybuf.remove(0, start);

        const int size = replybuf.size();
        if (size >= 7) {
            const int len = 11 + uchar(replybuf.at(6));
            if (size >= len && replybuf.mid(len - 3, 3) == endmarker) {
                frame = replybuf.left(len);
                replybuf.remove(0, len);
                return true;
            }
            if (size >= len || quiet) {
                const int end = replybuf.indexOf(endmarker, 8);
                // A reply whose end never came must not swallow the next one: a start
                // marker before the next end marker begins the reply that end belongs to.
                const int next = replybuf.indexOf(startmarker, startmarker.size());
                if (next >= 0 && (end < 0 || next < end)) {
                    replybuf.remove(0, next);
                    continue;
                }
                if (end >= 0 && end + 3 <= maxframe) {
                    frame = replybuf.left(end + 3);
                    replybuf.remove(0, end + 3);
                    return true;
                }
            }
        }
        if (!quiet && size < maxframe)
            return false; // wait for the rest
        // Never ends, or the line went quiet on a partial reply: give up this start marker
        // and look for the next one.
        replybuf.remove(0, startmarker.size());
    }
}

void CComCtrl::parsereply(const QString &reply)
{
    qDebug().noquote() << QStringLiteral("READ data \"%1\"").arg(reply);
    currentreply = reply;
    if (!reply.startsWith(QLatin1String("445566")) || !reply.endsWith(QLatin1String("112233")))
        return;
    const QString code = reply.mid(10, 2);
    if (code == QLatin1String("01")) {
        devicefound = true;
        emit findok(bytefromhex(reply.mid(6, 2)), bytefromhex(reply.mid(8, 2)));
    } else if (code == QLatin1String("02")) {
        emit connectok(reply.mid(6, 22));
    } else if (code == QLatin1String("03")) {
        emit connectok(reply.mid(6, 8));
    } else if (code == QLatin1String("56")) {
        emit readlight(reply.mid(14, 24));
    } else if (code == QLatin1String("57")) {
        emit muterevok(reply.mid(14, 24));
    } else if (code == QLatin1String("50")) {
        emit getgainisok();
    } else if (code == QLatin1String("64")) {
        emit readprogramname(reply.mid(14, 44));
        emit loadname();
    } else if (code == QLatin1String("61")) {
        const QString data = reply.mid(14, 132);
        if (data.mid(2, 2) == QLatin1String("00"))
            emit loadcurprogramisready();
        emit loadcurprogramdata(data);
        emit loadcurprogram1to25isokflag();
    } else if (code == QLatin1String("60")) {
        emit writeok(reply.mid(14, 4));
        emit loadwritecurprogram1to25isokflag();
    } else if (code == QLatin1String("62") || code == QLatin1String("65")
        || code == QLatin1String("66")) {
        emit loadcurprogramisready();
    } else if (code == QLatin1String("63") || code == QLatin1String("55")
        || code == QLatin1String("54")) {
        emit loadcopy();
    } else if (code == QLatin1String("10")) {
        emit loadcurprogramisready();
        emit lockreturn(reply.mid(14, 2) == QLatin1String("01"));
    } else if (code == QLatin1String("13")) {
        emit logreturn();
    }
}
