// A whole program read or written, whatever values it holds, and the views' reload of it: a
// program file downloaded from the tool bar is shown in the views before the writes, and the
// line carries the 26 block writes and the recall, byte for byte, with nothing between them; a
// connect's request and reads come the same way. What the reload clamped follows once the
// operation has ended, so that what Save File would write is what the unit holds.
#include "emuimage.h"
#include "formdelay.h"
#include "formeq.h"
#include "formgain.h"
#include "formgeq.h"
#include "formlimit.h"
#include "formlimit2.h"
#include "modaldriver.h"
#include "rig.h"
#include "testfiles.h"

#include <QRandomGenerator>
#include <QSlider>
#include <QTemporaryDir>

class tst_ProgramReload : public QObject
{
    Q_OBJECT

private slots:
    void download_data();
    void download();
    void connectread_data();
    void connectread();
    void clampedconnect_data();
    void clampedconnect();
    void clampeddownload_data();
    void clampeddownload();
    void clampedportgone();
    void clampedlacked_data();
    void clampedlacked();

private:
    static void clampedtable();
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

// What Save File writes for the record.
QByteArray saved(DeviceRecord *dev)
{
    dev->packimage();
    return dev->packedimage.tobytes();
}

// The default program with one 16-bit value, low byte first, put at offset. Slots 7 and 8 of
// every channel, which belong to no band, hold 0, as in every program Save File writes.
QByteArray withvalue(int offset, int value)
{
    QByteArray img = emuimage::defaultimage();
    for (int c = 0; c < 12; ++c)
        img.replace(emuimage::peq(c, 7), 12, QByteArray(12, '\0'));
    img[offset] = char(value & 0xff);
    img[offset + 1] = char(value >> 8);
    return img;
}

// The program with channels a and b (chindex) linked to each other.
QByteArray linkedpair(QByteArray img, int a, int b)
{
    const auto bit = [](int c) { return c < 4 ? 1 << c : 1 << (c - 4); };
    img[emuimage::link(a)] = char(bit(a) | bit(b));
    img[emuimage::link(b)] = char(bit(a) | bit(b));
    return img;
}

// The channel byte of a setting command on the wire.
int chcodeof(int chindex)
{
    return chindex < 4 ? chindex : 0x10 + chindex - 4;
}

// The offsets where the unit's program and the record differ, with both bytes.
QString differences(const QByteArray &unit, const QByteArray &record)
{
    QStringList list;
    for (int i = 0; i < qMin(unit.size(), record.size()); ++i)
        if (unit[i] != record[i])
            list << QString::asprintf(
                "%d: unit %02x, record %02x", i, quint8(unit[i]), quint8(record[i]));
    return list.join("; ");
}

// A view's slider, named "view:object".
QSlider *sliderof(const QString &name)
{
    const QMap<QString, QWidget *> views = { { "gain", formgain }, { "delay", formdelay },
        { "limit", formlimit }, { "peak", formlimit2 }, { "geq", formgeq }, { "peq", formeq } };
    QWidget *view = views.value(name.section(':', 0, 0));
    return view ? view->findChild<QSlider *>(name.section(':', 1)) : nullptr;
}

// The 16-bit value at offset, low byte first.
int valueat(const QByteArray &img, int offset)
{
    return quint8(img[offset]) | quint8(img[offset + 1]) << 8;
}

// The PEQ view in front on a channel, picked with its own button.
void showpeq(Rig &rig, int chindex)
{
    QTest::mouseClick(rig.w->pushButton_6, Qt::LeftButton);
    QVERIFY(formeq->isVisible());
    const char *names[] = { "eqbtnina", "eqbtninb", "eqbtninc", "eqbtnind" };
    const QString name
        = chindex < 4 ? QString(names[chindex]) : QString("eqbtnout%1").arg(chindex - 3);
    QTest::mouseClick(formeq->findChild<QPushButton *>(name), Qt::LeftButton);
    QCOMPARE(formeq->curch, chindex);
}

// The file's program downloaded from the tool bar to the connected unit, once the views'
// reloads after the connect are over and whatever they had to send is out.
void downloadfile(Rig &rig, int type, const QByteArray &file)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString("p.")
        + suffixes[type == 0x18 ? 0
                : type == 0x16  ? 1
                                : 2]);
    writefile(path, file);
    QTest::qWait(500);
    rig.bus().clearframes();

    ModalDriver driver;
    driver.filenames << path;
    QTest::mouseClick(rig.toolbutton("Down_Button"), Qt::LeftButton);
    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
}

// The unit found and chosen, the PEQ view on a channel (chindex, or none below 0), then the
// tool bar's connect and its read, answered without a box.
void connectunit(Rig &rig, int peqchannel)
{
    rig.search();
    QVERIFY(appstate->slotused[0]);
    rig.choose(0);
    if (peqchannel >= 0)
        showpeq(rig, peqchannel);
    rig.bus().clearframes();
    ModalDriver driver;
    rig.clickconnect();
    QVERIFY(appstate->curdev->online);
    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
}

// The frames of the operation itself, codes in order, and what followed them: only commands
// that carry a setting into the working program, addressed to the unit.
void checkline(const QList<EmuFrame> &frames, const QStringList &operation, int type)
{
    QVERIFY2(frames.size() >= operation.size(), qPrintable(codes(frames)));
    QCOMPARE(codes(frames.mid(0, operation.size())), operation.join(' '));
    static const QList<int> settings
        = { 0x20, 0x21, 0x22, 0x23, 0x24, 0x30, 0x31, 0x50, 0x51, 0x52, 0x53 };
    for (const EmuFrame &f : frames.mid(operation.size())) {
        QVERIFY2(settings.contains(f.code), qPrintable(codes(frames)));
        QCOMPARE(int(f.type), type);
        QCOMPARE(int(f.addr), 3);
    }
}
}

// Programs whose values the views clamp as they show them: the record then holds the clamped
// value, so the unit must be given it too. Where the control already stands at the clamp
// (again: the same program reloaded a second time, the unit holding it again) it does not
// move, and the clamp is due all the same.
void tst_ProgramReload::clampedtable()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("shown"); // the channel the PEQ view shows, chindex
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<bool>("clamped"); // the views store another value in the record
    QTest::addColumn<bool>("again"); // reloaded a second time, the control at the clamp
    QTest::addColumn<QString>("slider"); // "view:object", showing the value at offset
    QTest::addColumn<int>("offset");

    using namespace emuimage;
    QTest::newRow("IN-A band 1 frequency 0x7fff, 4 in / 8 out")
        << 0x18 << 0 << withvalue(peq(0, 0) + 1, 0x7fff) << true << false << "peq:sldreqfreq"
        << peq(0, 0) + 1;
    QTest::newRow("OUT2 band 3 frequency 400, 2 in / 4 out")
        << 0x14 << 5 << withvalue(peq(5, 2) + 1, 400) << true << false << "peq:sldreqfreq_3"
        << peq(5, 2) + 1;
    QTest::newRow("IN-B band 2 gain 0x7fff, 2 in / 6 out")
        << 0x16 << 1 << withvalue(peq(1, 1) + 3, 0x7fff) << true << false << "peq:sldreqgain_2"
        << peq(1, 1) + 3;
    QTest::newRow("IN-A gain 600, 4 in / 8 out") << 0x18 << 0 << withvalue(gain(0) + 1, 600) << true
                                                 << false << "gain:vlSliderGain" << gain(0) + 1;
    QTest::newRow("OUT3 gain 0x7fff, 2 in / 4 out")
        << 0x14 << 0 << withvalue(gain(6) + 1, 0x7fff) << true << false << "gain:vlSliderGain_7"
        << gain(6) + 1;
    QTest::newRow("IN-C delay 60000 samples, 4 in / 8 out")
        << 0x18 << 0 << withvalue(delay(2), 60000) << true << false << "delay:sldrdelaymi_3"
        << delay(2);
    QTest::newRow("OUT2 limiter attack 0x7fff, 2 in / 6 out")
        << 0x16 << 0 << withvalue(limiter(5) + 4, 0x7fff) << true << false << "limit:sldrlimita1"
        << limiter(5) + 4;
    // A linked channel's value is its own in a reload: nothing is mirrored, and what was
    // clamped goes to that channel.
    QTest::newRow("IN-A gain 600, IN-A and IN-B linked, 4 in / 8 out")
        << 0x18 << 0 << linkedpair(withvalue(gain(0) + 1, 600), 0, 1) << true << false
        << "gain:vlSliderGain" << gain(0) + 1;
    QTest::newRow("OUT2 delay 60000 samples, OUT1 and OUT2 linked, 2 in / 6 out")
        << 0x16 << 0 << linkedpair(withvalue(delay(5), 60000), 4, 5) << true << false
        << "delay:sldrdelaymi_6" << delay(5);
    QTest::newRow("OUT1 limiter attack 0x7fff, OUT1 and OUT3 linked, 2 in / 4 out")
        << 0x14 << 0 << linkedpair(withvalue(limiter(4) + 4, 0x7fff), 4, 6) << true << false
        << "limit:sldrlimita" << limiter(4) + 4;

    QTest::newRow("IN-A gain 600, again, 4 in / 8 out")
        << 0x18 << 0 << withvalue(gain(0) + 1, 600) << true << true << "gain:vlSliderGain"
        << gain(0) + 1;
    QTest::newRow("OUT3 gain 0x7fff, again, 2 in / 4 out")
        << 0x14 << 0 << withvalue(gain(6) + 1, 0x7fff) << true << true << "gain:vlSliderGain_7"
        << gain(6) + 1;
    QTest::newRow("IN-C delay 60000 samples, again, 4 in / 8 out")
        << 0x18 << 0 << withvalue(delay(2), 60000) << true << true << "delay:sldrdelaymi_3"
        << delay(2);
    QTest::newRow("OUT2 limiter attack 0x7fff, again, 2 in / 6 out")
        << 0x16 << 0 << withvalue(limiter(5) + 4, 0x7fff) << true << true << "limit:sldrlimita1"
        << limiter(5) + 4;
    QTest::newRow("IN-B band 2 gain 0x7fff, again, 2 in / 6 out")
        << 0x16 << 1 << withvalue(peq(1, 1) + 3, 0x7fff) << true << true << "peq:sldreqgain_2"
        << peq(1, 1) + 3;
    QTest::newRow("IN-A gain 600, IN-A and IN-B linked, again, 4 in / 8 out")
        << 0x18 << 0 << linkedpair(withvalue(gain(0) + 1, 600), 0, 1) << true << true
        << "gain:vlSliderGain" << gain(0) + 1;
    QTest::newRow("OUT1 limiter attack 0x7fff, OUT1 and OUT3 linked, again, 2 in / 4 out")
        << 0x14 << 0 << linkedpair(withvalue(limiter(4) + 4, 0x7fff), 4, 6) << true << true
        << "limit:sldrlimita" << limiter(4) + 4;

    // These controls show the nearest value they offer and leave the record's, whether they
    // move or not: the peak threshold stands at the top already, the attack moves up to it.
    // The graphic EQ's band gains never go to a unit on their own.
    // Attack 200, release 5.
    QTest::newRow("OUT2 peak limiter attack 200, OUT1 and OUT2 linked, 4 in / 8 out")
        << 0x18 << 0 << linkedpair(withvalue(peak(1) + 3, 0x05c8), 4, 5) << false << false
        << "peak:sldrlimit2" << peak(1) + 3;
    QTest::newRow("OUT4 peak limiter threshold 0x7fff, 2 in / 4 out")
        << 0x14 << 0 << withvalue(peak(3) + 1, 0x7fff) << false << false << "peak:sldrlimitc4"
        << peak(3) + 1;
    // Attack 255, release 1.
    QTest::newRow("OUT2 peak limiter attack 255, 2 in / 6 out")
        << 0x16 << 0 << withvalue(peak(1) + 3, 0x01ff) << false << false << "peak:sldrlimit2"
        << peak(1) + 3;
    QTest::newRow("OUT2 peak limiter attack 255, OUT1 and OUT2 linked, 2 in / 6 out")
        << 0x16 << 0 << linkedpair(withvalue(peak(1) + 3, 0x01ff), 4, 5) << false << false
        << "peak:sldrlimit2" << peak(1) + 3;
    QTest::newRow("OUT2 peak limiter attack 255, again, 2 in / 6 out")
        << 0x16 << 0 << withvalue(peak(1) + 3, 0x01ff) << false << true << "peak:sldrlimit2"
        << peak(1) + 3;
    QTest::newRow("IN-A graphic EQ band 5 gain 512, 4 in / 8 out")
        << 0x18 << 0 << withvalue(geq(0, 4), 512) << false << false << "geq:slidergeqgain_5"
        << geq(0, 4);
    QTest::newRow("IN-A graphic EQ band 31 gain 0x7fff, again, 2 in / 4 out")
        << 0x14 << 0 << withvalue(geq(0, 30), 0x7fff) << false << true << "geq:slidergeqgain_31"
        << geq(0, 30);
    QTest::newRow("OUT1 high-pass frequency 0x7fff, 4 in / 8 out")
        << 0x18 << 4 << withvalue(xover(0) + 1, 0x7fff) << false << false << QString() << 0;
    QTest::newRow("OUT6 low-pass frequency 500, 2 in / 6 out")
        << 0x16 << 9 << withvalue(xover(5) + 4, 500) << false << false << QString() << 0;
}

// What Save File would write and what the view shows after the reload: the unit's program and
// the record's value, as near as the slider comes to it.
static void checkreload(DeviceRecord *dev, const QByteArray &unit, const QByteArray &program)
{
    QFETCH(bool, clamped);
    QFETCH(QString, slider);
    QFETCH(int, offset);
    const QByteArray record = saved(dev);
    QVERIFY2(unit == record, qPrintable(differences(unit, record)));
    QVERIFY2((record != program) == clamped, qPrintable(differences(program, record)));
    if (slider.isEmpty())
        return;
    QSlider *s = sliderof(slider);
    QVERIFY(s);
    QCOMPARE(s->value(), qBound(s->minimum(), valueat(record, offset), s->maximum()));
}

void tst_ProgramReload::clampedconnect_data()
{
    clampedtable();
}

void tst_ProgramReload::clampedconnect()
{
    QFETCH(int, type);
    QFETCH(int, shown);
    QFETCH(QByteArray, program);
    QFETCH(bool, again);

    Rig rig(1, 0.2);
    EmuUnit &unit = rig.bus().addunit(quint8(type), 3);
    unit.setworking(program);
    connectunit(rig, shown);
    if (QTest::currentTestFailed())
        return;
    DeviceRecord *dev = appstate->curdev;
    if (again) {
        // The first connect's clamp sent, then disconnected, and the unit given the program
        // once more: the views stand where the first reload left them.
        QTest::qWait(1000);
        rig.clickconnect();
        QTRY_COMPARE_WITH_TIMEOUT(int(dev->online), 0, 5000);
        unit.setworking(program);
        rig.bus().clearframes();
        ModalDriver driver;
        rig.clickconnect();
        QVERIFY(dev->online);
        QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
    }
    // The editors' send timers have ticked many times over.
    QTest::qWait(1000);

    checkline(rig.bus().frames(), QStringList("02") << QStringList(26, "61"), type);
    checkreload(dev, unit.working(), program);
}

void tst_ProgramReload::clampeddownload_data()
{
    clampedtable();
}

void tst_ProgramReload::clampeddownload()
{
    QFETCH(int, type);
    QFETCH(int, shown);
    QFETCH(QByteArray, program);
    QFETCH(bool, again);

    Rig rig(1, 0.2);
    EmuUnit &unit = rig.bus().addunit(quint8(type), 3);
    rig.connectfirst();
    DeviceRecord *dev = appstate->curdev;
    QVERIFY(dev->online);
    showpeq(rig, shown);
    downloadfile(rig, type, program);
    // Downloaded once more, the views where the first download's reload left them.
    if (again)
        downloadfile(rig, type, program);
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(1000);

    const QList<EmuFrame> frames = rig.bus().frames();
    checkline(frames, QStringList(26, "60") << "62", type);
    for (int b = 0; b < 26; ++b)
        QCOMPARE(frames[b].data.mid(2), program.mid(64 * b, 64));
    checkreload(dev, unit.working(), program);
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
    rig.bus().addunit(quint8(type), 3);
    rig.connectfirst();
    DeviceRecord *dev = appstate->curdev;
    QVERIFY(dev->online);
    downloadfile(rig, type, file);
    if (QTest::currentTestFailed())
        return;
    const qint64 ended = EmuBench::nowus();
    // The ticks of every editor's send timer after the download: nothing of the reload is
    // held back for them.
    QTest::qWait(1000);

    const QList<EmuFrame> frames = rig.bus().frames();
    checkline(frames, QStringList(26, "60") << "62", type);
    for (int b = 0; b < 26; ++b) {
        QCOMPARE(frames[b].raw,
            emuwire::commandframe(
                quint8(type), 3, 0x60, QByteArray::fromHex("00") + char(b) + file.mid(64 * b, 64)));
    }
    QCOMPARE(frames[26].raw, emuwire::commandframe(quint8(type), 3, 0x62, QByteArray(1, '\0')));
    QVERIFY(frames[26].tus < ended);
    QVERIFY(rig.bus().strays().isEmpty());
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
    connectunit(rig, -1);
    if (QTest::currentTestFailed())
        return;
    DeviceRecord *dev = appstate->curdev;
    QTest::qWait(1000);

    checkline(rig.bus().frames(), QStringList("02") << QStringList(26, "61"), type);
    QCOMPARE(dev->images[0].tobytes(), file);
}

// The port closed and opened again while the download writes its blocks: the download ends
// with its message, and what its reload clamped is not sent over the port opened since, which
// is no longer the one the operation began on.
void tst_ProgramReload::clampedportgone()
{
    Rig rig(1, 0.2);
    rig.bus().addunit(0x18, 3);
    rig.connectfirst();
    QVERIFY(appstate->curdev->online);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K73");
    writefile(path, withvalue(emuimage::peq(0, 0) + 1, 0x7fff));
    QTest::qWait(500);
    rig.bus().clearframes();

    ModalDriver driver;
    driver.filenames << path;
    bool struck = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (struck || rig.bus().count(0x60) < 3)
            return;
        struck = true;
        rig.strike(portclosed, appstate->curdev);
        rig.w->actrs232->trigger();
    });
    poll.start(10);
    QTest::mouseClick(rig.toolbutton("Down_Button"), Qt::LeftButton);
    poll.stop();
    QVERIFY(struck);
    QVERIFY(comctrl.portopen);
    QCOMPARE(driver.titles(), QStringList { "Download Program Failed " });
    QTest::qWait(1000);
    QVERIFY2(rig.bus().count(0x20) == 0, qPrintable(codes(rig.bus().frames())));
}

void tst_ProgramReload::clampedlacked_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("lacked"); // chindex of a channel the model does not have
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<bool>("download"); // from the tool bar, else read by the connect

    QTest::newRow("IN-C gain 600, 2 in / 4 out, connect")
        << 0x14 << 2 << withvalue(emuimage::gain(2) + 1, 600) << false;
    QTest::newRow("OUT6 delay 60000 samples, 2 in / 4 out, download")
        << 0x14 << 9 << withvalue(emuimage::delay(9), 60000) << true;
    QTest::newRow("OUT8 limiter attack 0x7fff, 2 in / 6 out, connect")
        << 0x16 << 11 << withvalue(emuimage::limiter(11) + 4, 0x7fff) << false;
    // Attack 200, release 5.
    QTest::newRow("OUT7 peak limiter attack 200, 2 in / 6 out, connect")
        << 0x16 << 10 << withvalue(emuimage::peak(6) + 3, 0x05c8) << false;
    QTest::newRow("IN-D gain 0x7fff, IN-D and IN-A linked, 2 in / 6 out, download")
        << 0x16 << 3 << linkedpair(withvalue(emuimage::gain(3) + 1, 0x7fff), 0, 3) << true;
}

// A value the views clamp on a channel the unit does not have: nothing is sent for that
// channel, after the connect or the download, and the unit's program stays as it was given.
void tst_ProgramReload::clampedlacked()
{
    QFETCH(int, type);
    QFETCH(int, lacked);
    QFETCH(QByteArray, program);
    QFETCH(bool, download);

    Rig rig(1, 0.2);
    EmuUnit &unit = rig.bus().addunit(quint8(type), 3);
    if (download) {
        rig.connectfirst();
        QVERIFY(appstate->curdev->online);
        downloadfile(rig, type, program);
    } else {
        unit.setworking(program);
        connectunit(rig, -1);
    }
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(1000);

    const QList<EmuFrame> frames = rig.bus().frames();
    checkline(frames,
        download ? QStringList(26, "60") << "62" : QStringList("02") << QStringList(26, "61"),
        type);
    for (const EmuFrame &f : frames.mid(27))
        QVERIFY2(f.data.isEmpty() || quint8(f.data[0]) != chcodeof(lacked), qPrintable(f.hex()));
    QVERIFY2(unit.working() == program, qPrintable(differences(unit.working(), program)));
}

QTEST_MAIN(tst_ProgramReload)
#include "tst_programreload.moc"
