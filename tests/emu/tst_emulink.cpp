// The program's own device link against the bench: two units on one line, one on another,
// faults on the far side, assertions on what the bench recorded. Also the pattern an
// integration test follows.
#include "ccomctrl.h"
#include "emubench.h"
#include "emuimage.h"
#include "portlist.h"

#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(EmuFault)

class tst_EmuLink : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void twolines();
    void blockread_data();
    void blockread();
};

namespace {

bool openline(const EmuBench &bench)
{
    comctrl.closecom();
    setportname(bench.slavepath());
    return comctrl.opencom();
}

} // namespace

void tst_EmuLink::cleanup()
{
    comctrl.closecom();
    setportlistsource({});
}

void tst_EmuLink::twolines()
{
    EmuBench a, b;
    a.addunit(0x18, 1).setcurprogram(7);
    a.addunit(0x16, 2).setlock(4, "abc     ");
    b.addunit(0x14, 9);
    const QStringList ports { a.slavepath(), b.slavepath() };
    setportlistsource([ports] { return ports; });
    QVERIFY(refillportlist());

    QSignalSpy connected(&comctrl, &CComCtrl::connectok);
    QSignalSpy found(&comctrl, &CComCtrl::findok);
    QVERIFY(openline(a));
    comctrl.sendframe(0x18, 1, 0x02, "00");
    comctrl.sendframe(0x16, 2, 0x02, "00");
    comctrl.sendframe(0x14, 9, 0x01, "00"); // not on this line: no answer
    QVERIFY(a.waitforframes(-1, 3));
    QTRY_COMPARE(connected.count(), 2);
    QCOMPARE(a.frames()[0].hex(), QString("11 22 33 18 01 02 00 03 44 55 66"));
    QCOMPARE(a.frames()[1].hex(), QString("11 22 33 16 02 02 00 04 44 55 66"));
    QVERIFY(a.frames()[2].valid);
    QVERIFY(a.strays().isEmpty());
    // lock kind at characters 10..11, running program at 18..19
    QCOMPARE(connected[0][0].toString().mid(18, 2), QString("07"));
    QCOMPARE(connected[1][0].toString().mid(10, 2), QString("04"));
    QVERIFY(a.unit(0x18, 1)->connected());

    QVERIFY(openline(b));
    comctrl.sendframe(0x14, 9, 0x01, "00");
    QTRY_COMPARE(found.count(), 1);
    QCOMPARE(found[0][0].value<byte>(), byte(0x14));
    QCOMPARE(found[0][1].value<byte>(), byte(9));
    QCOMPARE(b.count(0x01), 1);
    QCOMPARE(a.count(), 3); // nothing more reached the first line
}

// A block reply that the bench spoils in transit still reaches the program whole and once.
void tst_EmuLink::blockread_data()
{
    QTest::addColumn<EmuFault>("fault");
    QTest::addColumn<bool>("pacing");
    QTest::newRow("clean") << EmuFault() << false;
    QTest::newRow("at line rate") << EmuFault() << true;
    QTest::newRow("split after the start marker") << EmuFault::split({ 3 }) << false;
    QTest::newRow("last byte alone") << EmuFault::split({ 76 }) << false;
    QTest::newRow("four chunks") << EmuFault::split({ 1, 20, 40, 60 }) << false;
    QTest::newRow("late") << EmuFault::late(300) << false;
}

void tst_EmuLink::blockread()
{
    QFETCH(EmuFault, fault);
    QFETCH(bool, pacing);
    EmuBench bench;
    bench.setpacing(pacing);
    bench.addunit(0x18, 1).setfault(0x61, fault);
    QVERIFY(openline(bench));
    QSignalSpy data(&comctrl, &CComCtrl::loadcurprogramdata);
    comctrl.sendframe(0x18, 1, 0x61, "02 00" + QString("05"));
    QVERIFY(bench.waitforframe(0x61));
    QCOMPARE(bench.frames(0x61)[0].hex(), QString("11 22 33 18 01 61 02 00 05 69 44 55 66"));
    QTRY_COMPARE_WITH_TIMEOUT(data.count(), 1, 5000);
    QCOMPARE(data[0][0].toString(),
        QString::fromLatin1("0005" + emuimage::defaultimage().mid(320, 64).toHex()));
    QTest::qWait(400);
    QCOMPARE(data.count(), 1);
}

QTEST_GUILESS_MAIN(tst_EmuLink)
#include "tst_emulink.moc"
