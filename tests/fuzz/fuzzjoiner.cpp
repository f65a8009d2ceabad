// Feeds arbitrary chunks into the reply joiner and the dispatcher. The input is a run of
// records: a length byte (low 7 bits; bit 7 set means the line goes quiet afterwards)
// followed by that many bytes of chunk. What is left at the end is fed to the dispatcher
// as reply text.
#include "ccomctrl.h"
#include "hextext.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

// Unsigned, so a long run wraps instead of overflowing: only the joiner's own faults stop it.
unsigned sink = 0;

void setup()
{
    qInstallMessageHandler(quiet);
    // Receivers touch every argument, as the main window's slots do.
    QObject::connect(&comctrl, &CComCtrl::findok, [](byte t, byte a) { sink += t + a; });
    auto text = [](QString s) { sink += s.size(); };
    QObject::connect(&comctrl, &CComCtrl::connectok, text);
    QObject::connect(&comctrl, &CComCtrl::readprogramname, text);
    QObject::connect(&comctrl, &CComCtrl::loadcurprogramdata, text);
    QObject::connect(&comctrl, &CComCtrl::writeok, text);
    QObject::connect(&comctrl, &CComCtrl::muterevok, text);
    QObject::connect(&comctrl, &CComCtrl::readlight, [](QString s) {
        // Meter levels are read pair by pair.
        sink += hextobytes(s).size();
    });
    QObject::connect(&comctrl, &CComCtrl::lockreturn, [](bool b) { sink += b; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = (setup(), true);
    (void)ready;

    comctrl.replybuf.clear();
    size_t i = 0;
    while (i < size) {
        const int head = data[i++];
        const size_t len = std::min<size_t>(head & 0x7f, size - i);
        comctrl.dataReceived(QByteArray(reinterpret_cast<const char *>(data + i), int(len)));
        i += len;
        if (comctrl.pendingreplybytes() > CComCtrl::maxframe)
            abort();
        if (head & 0x80)
            comctrl.linequiet();
    }
    comctrl.linequiet();
    if (comctrl.pendingreplybytes() != 0)
        abort();

    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), int(size));
    comctrl.parsereply(text);
    comctrl.parsereply(QStringLiteral("445566") + text + QStringLiteral("112233"));
    comctrl.framechecksum(text);
    return 0;
}
