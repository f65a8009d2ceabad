// Broken answers from an emulated unit on the far side of a pty: whatever one answer lost,
// the answers after it come out whole and as themselves.
#include "ccomctrl.h"
#include "emubench.h"
#include "emuimage.h"
#include "portlist.h"
#include "recorder.h"

#include <QtTest>

Q_DECLARE_METATYPE(EmuFault)

class tst_BrokenReplies : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void nextanswer_data();
    void nextanswer();
    void busyreceiveronquietline();
};

namespace {

bool openline(const EmuBench &bench)
{
    comctrl.closecom();
    setportname(bench.slavepath());
    return comctrl.opencom();
}

EmuFault cut(int bytes)
{
    EmuFault f;
    f.cutbytes = bytes;
    f.times = 1;
    return f;
}

QString blocktext(int block)
{
    return QString::fromLatin1(QByteArray(1, 0).toHex() + QByteArray(1, char(block)).toHex()
        + emuimage::defaultimage().mid(64 * block, 64).toHex());
}

QString nametext(int program)
{
    return QString::fromLatin1(
        QByteArray(1, char(program)).toHex() + "00" + QByteArray(20, ' ').toHex());
}

} // namespace

void tst_BrokenReplies::cleanup()
{
    comctrl.closecom();
}

void tst_BrokenReplies::nextanswer_data()
{
    QTest::addColumn<int>("code"); // the command whose first answer is broken
    QTest::addColumn<EmuFault>("fault");
    QTest::addColumn<QString>("first"); // payload of the command answered broken
    QTest::addColumn<QString>("second"); // payload of the command sent right after
    QTest::addColumn<int>("secondcode");
    QTest::addColumn<QStringList>("signals_");

    const QStringList block5 { "loadcurprogramdata(" + blocktext(5) + ")",
        "loadcurprogram1to25isokflag()" };
    QTest::newRow("block read lost its tail, next block read") << 0x61 << cut(10) << "02 00 04"
                                                               << "02 00 05" << 0x61 << block5;
    QTest::newRow("block read lost its end marker, next block read")
        << 0x61 << cut(3) << "02 00 04"
        << "02 00 05" << 0x61 << block5;
    QTest::newRow("connect answer cut, name read")
        << 0x02 << cut(5) << "00"
        << "01 07" << 0x64 << QStringList { "readprogramname(" + nametext(7) + ")", "loadname()" };
    QTest::newRow("name answer cut, gain")
        << 0x64 << cut(8) << "01 03"
        << "04 10 00 90 01" << 0x50 << QStringList { "getgainisok()" };
}

void tst_BrokenReplies::nextanswer()
{
    QFETCH(int, code);
    QFETCH(EmuFault, fault);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, secondcode);
    QFETCH(QStringList, signals_);

    EmuBench bench;
    bench.addunit(0x18, 1).setfault(code, fault);
    QVERIFY(openline(bench));
    Recorder rec(&comctrl);
    comctrl.sendframe(0x18, 1, byte(code), first);
    comctrl.sendframe(0x18, 1, byte(secondcode), second);
    QVERIFY(bench.waitforframes(-1, 2, 10000));
    QTRY_VERIFY_WITH_TIMEOUT(rec.seen.size() >= signals_.size(), 10000);
    // Long enough for the joiner to settle whatever it still holds.
    QTest::qWait(2 * CComCtrl::quietms);
    QCOMPARE(rec.seen, signals_);
    QCOMPARE(comctrl.pendingreplybytes(), 0);
}

// A reply settled because the line fell quiet reaches a receiver that processes events;
// the next reply starts coming in meanwhile and ends after the receiver has returned.
void tst_BrokenReplies::busyreceiveronquietline()
{
    EmuBench bench;
    bench.setsplitgap(60);
    EmuUnit &unit = bench.addunit(0x18, 1);
    unit.setfault(0x64, EmuFault::split({ 10 }));
    QVERIFY(openline(bench));
    Recorder rec(&comctrl);
    bool asked = false;
    connect(&comctrl, &CComCtrl::muterevok, this, [&] {
        if (asked)
            return;
        asked = true;
        comctrl.sendframe(0x18, 1, 0x64, "01 07");
        QElapsedTimer t;
        t.start();
        while (comctrl.pendingreplybytes() == 0 && t.elapsed() < 10000)
            QTest::qWait(1);
    });
    // Mute states whose count says more than the unit sent: heard once the line is quiet.
    bench.inject(QByteArray::fromHex("445566180157200001000001010000000000017c112233"));
    QTRY_VERIFY_WITH_TIMEOUT(rec.seen.size() >= 3, 10000);
    QTest::qWait(2 * CComCtrl::quietms);
    QCOMPARE(rec.seen,
        (QStringList { "muterevok(000100000101000000000001)",
            "readprogramname(" + nametext(7) + ")", "loadname()" }));
}

QTEST_GUILESS_MAIN(tst_BrokenReplies)
#include "tst_brokenreplies.moc"
