// A whole program read or written, whatever values it holds, and the views' reload of it: a
// program file downloaded from the tool bar is shown in the views before the writes, and the
// line carries the 26 block writes and the recall, byte for byte, nothing between them and
// nothing on the ticks that follow; a connect reads a unit's program and sends nothing back.
#include "emuimage.h"
#include "modaldriver.h"
#include "rig.h"
#include "testfiles.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

class tst_ProgramReload : public QObject
{
    Q_OBJECT

private slots:
    void download_data();
    void download();
    void connectread_data();
    void connectread();
};

namespace {
QByteArray randomfile(quint32 seed)
{
    QRandomGenerator g(seed);
    QByteArray bytes(emuimage::size, '\0');
    for (char &b : bytes)
        b = char(g.bounded(256));
    return bytes;
}

// The command codes in the order they came, for a failure to show what went out.
QString codes(const QList<EmuFrame> &frames)
{
    QStringList list;
    for (const EmuFrame &f : frames)
        list << QString::asprintf("%02x", f.code);
    return list.join(' ');
}

// Every byte 0xff but the link masks, which leave each channel on its own: the views count
// every clamped value for its own channel.
QByteArray unlinkedfile()
{
    QByteArray bytes(emuimage::size, char(0xff));
    for (int c = 0; c < 12; ++c)
        bytes[emuimage::link(c)] = char(c < 4 ? 1 << c : 1 << (c - 4));
    return bytes;
}

const char *const suffixes[] = { "K73", "K52", "K51" };
}

void tst_ProgramReload::download_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("random bytes, 4 in / 8 out") << 0x18 << randomfile(1664);
    QTest::newRow("random bytes, 2 in / 4 out") << 0x14 << randomfile(7);
    // Every level, frequency, Q, type, delay and limiter setting past its range.
    QTest::newRow("every value out of range, 4 in / 8 out")
        << 0x18 << QByteArray(emuimage::size, char(0xff));
    QTest::newRow("every value out of range, no channel linked, 2 in / 6 out")
        << 0x16 << unlinkedfile();
}

void tst_ProgramReload::download()
{
    QFETCH(int, type);
    QFETCH(QByteArray, file);

    Rig rig(1, 0.2);
    EmuUnit &unit = rig.bus().addunit(quint8(type), 3);
    rig.connectfirst();
    DeviceRecord *dev = appstate->curdev;
    QVERIFY(dev->online);
    QTemporaryDir dir;
    const QString path = dir.filePath(QString("p.")
        + suffixes[type == 0x18 ? 0
                : type == 0x16  ? 1
                                : 2]);
    writefile(path, file);
    // The views' reloads after the connect are over and whatever they had to send is out.
    QTest::qWait(500);
    rig.bus().clearframes();

    ModalDriver driver;
    driver.filenames << path;
    QTest::mouseClick(rig.toolbutton("Down_Button"), Qt::LeftButton);
    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
    const qint64 ended = EmuBench::nowus();
    // The ticks of every editor's send timer after the download: nothing of the reload is
    // held back for them.
    QTest::qWait(1000);

    const QList<EmuFrame> frames = rig.bus().frames();
    QCOMPARE(codes(frames), (QStringList(26, "60") << "62").join(' '));
    for (int b = 0; b < 26; ++b) {
        QCOMPARE(frames[b].raw,
            emuwire::commandframe(
                quint8(type), 3, 0x60, QByteArray::fromHex("00") + char(b) + file.mid(64 * b, 64)));
    }
    QCOMPARE(frames[26].raw, emuwire::commandframe(quint8(type), 3, 0x62, QByteArray(1, '\0')));
    QVERIFY(frames[26].tus < ended);
    QVERIFY(rig.bus().strays().isEmpty());
    QCOMPARE(unit.working(), file);
    QCOMPARE(dev->images[0].tobytes(), file);
}

void tst_ProgramReload::connectread_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("random bytes, 4 in / 8 out") << 0x18 << randomfile(1664);
    QTest::newRow("every value out of range, no channel linked, 2 in / 6 out")
        << 0x16 << unlinkedfile();
}

void tst_ProgramReload::connectread()
{
    QFETCH(int, type);
    QFETCH(QByteArray, file);

    Rig rig(1, 0.2);
    EmuUnit &unit = rig.bus().addunit(quint8(type), 3);
    unit.setworking(file);
    rig.search();
    QVERIFY(appstate->slotused[0]);
    rig.choose(0);
    rig.bus().clearframes();
    ModalDriver driver;
    rig.clickconnect();
    DeviceRecord *dev = appstate->curdev;
    QVERIFY(dev->online);
    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
    QTest::qWait(1000);

    QCOMPARE(codes(rig.bus().frames()), (QStringList("02") << QStringList(26, "61")).join(' '));
    QCOMPARE(unit.working(), file);
    QCOMPARE(dev->images[0].tobytes(), file);
}

QTEST_MAIN(tst_ProgramReload)
#include "tst_programreload.moc"
