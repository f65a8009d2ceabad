// The channel copy dialog against an emulated unit: its choices, the frame they make, the
// model's hidden channels, the offline refusals and the read-back of the working program.
#include "dialogrun.h"
#include "programs.h"

#include "dialogcopy.h"
#include "senders.h"

#include <QElapsedTimer>

#include <QSignalSpy>

namespace {

// Both lists run from In A to In D, so index k names the same channel's source and destination,
// and marks() and hides() depend on that order.
const char *const insources[] = { "rbcopya", "rbcopyb", "rbcopyc", "rbcopyd" };
const char *const indests[] = { "rbcopya1", "rbcopyb1", "rbcopyc1", "rbcopyd1" };

// Outputs are numbered from 1 here, while the copy frame counts them from 0.
QString outsource(int o)
{
    return QString("rbcopyout%1").arg(o);
}

// The destination name is the source name with a "1" after it: outdest(8) gives "rbcopyout81", and
// outdest(1) gives "rbcopyout11", not to be read as an output 11.
QString outdest(int o)
{
    return QString("rbcopyout%1").arg(o) + "1";
}

QRadioButton *radio(QWidget *d, const QString &name)
{
    return d->findChild<QRadioButton *>(name);
}

// Destination radios as "checked/disabled" marks, one letter per channel: c checked, x
// disabled, - neither.
QString marks(QWidget *d, bool outputs)
{
    QString m;
    for (int k = 0; k < (outputs ? 8 : 4); ++k) {
        QRadioButton *r = radio(d, outputs ? outdest(k + 1) : QString(indests[k]));
        // Checked is tested before disabled, so a destination that is both shows as c. A source's
        // own destination left checked would then fail against the x expected there.
        m += r->isChecked() ? 'c' : !r->isEnabled() ? 'x' : '-';
    }
    return m;
}

} // namespace

// Each test builds its own Rig and connects its own unit. Qt Test calls a slot ending in _data
// first, to make the rows the slot of the same name fetches.
class tst_DialogCopy : public QObject
{
    Q_OBJECT

private slots:
    void initialstate();
    void sources_data();
    void sources();
    void frames_data();
    void frames();
    void hides_data();
    void hides();
    void readsback();
    void unanswered();
    void missingblock();
    void offline_data();
    void offline();
    void realtime();
};

void tst_DialogCopy::initialstate()
{
    Rig rig(1, 0.2);
    connectunit(rig);
    ModalDriver driver;
    const int opened = runfromtoolbar<DialogCopy>(rig, driver, "btnSave", [](DialogCopy *d) {
        QCOMPARE(d->windowTitle(), QString("Set Copy"));
        QVERIFY(radio(d, "rbcopya")->isChecked());
        QVERIFY(radio(d, "rbcopyout1")->isChecked());
        // In A is the source, so its own destination is disabled and the next one, In B, is
        // checked.
        QCOMPARE(marks(d, false), QString("xc--"));
        QCOMPARE(marks(d, true), QString("xc------"));
        QVERIFY(!d->progress.isVisible());
    });
    // The checks above run only inside the open dialog; without this count the test would pass if
    // the dialog had never opened.
    QCOMPARE(opened, 1);
    QCOMPARE(rig.bus().count(), 0);
}

void tst_DialogCopy::sources_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("outputs");
    QTest::addColumn<QString>("destinations");
    QTest::newRow("In B") << "rbcopyb" << false << "-xc-";
    // The next destination is counted round the group: after In D (index 3) comes index 0, giving
    // "c--x".
    QTest::newRow("In D wraps to In A") << "rbcopyd" << false << "c--x";
    QTest::newRow("Out4") << outsource(4) << true << "---xc---";
    QTest::newRow("Out8 wraps to Out1") << outsource(8) << true << "c------x";
}

// A source offers every destination but itself and picks the next one.
void tst_DialogCopy::sources()
{
    QFETCH(QString, source);
    QFETCH(bool, outputs);
    QFETCH(QString, destinations);
    Rig rig(1, 0.2);
    connectunit(rig);
    ModalDriver driver;
    runfromtoolbar<DialogCopy>(rig, driver, "btnSave", [&](DialogCopy *d) {
        // Another destination is picked first, so the mark has to move when the source is clicked.
        // For In B the checked radio goes from In D to In C; for In D the destination checked is
        // the very one that must become disabled.
        clickradio(d, outputs ? outdest(3) : QString("rbcopyd1"));
        clickradio(d, source);
        QCOMPARE(marks(d, outputs), destinations);
    });
}

void tst_DialogCopy::frames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("data");
    // The first data byte is the source and the second the destination. Inputs count from 0x00 and
    // outputs from 0x10, so In C onto In A is 02 00 and Out1 onto Out8 is 10 17.
    QTest::newRow("In C onto In A") << 0x18 << QStringList { "rbcopyc", "rbcopya1" } << "inputcopy"
                                    << QByteArray::fromHex("0200");
    QTest::newRow("In A onto In B, as opened")
        << 0x18 << QStringList {} << "inputcopy" << QByteArray::fromHex("0001");
    QTest::newRow("Out1 onto Out8")
        << 0x18 << QStringList { outdest(8) } << "inputcopy_2" << QByteArray::fromHex("1017");
    // The next destination is taken even where the model lacks it.
    QTest::newRow("Out4 on a PX510, onto the hidden Out5")
        << 0x14 << QStringList { outsource(4) } << "inputcopy_2" << QByteArray::fromHex("1314");
}

void tst_DialogCopy::frames()
{
    QFETCH(int, type);
    QFETCH(QStringList, clicks);
    QFETCH(QString, button);
    QFETCH(QByteArray, data);
    Rig rig(1, 0.2);
    connectunit(rig, quint8(type));
    ModalDriver driver;
    runfromtoolbar<DialogCopy>(rig, driver, "btnSave", [&](DialogCopy *d) {
        for (const QString &c : clicks)
            clickradio(d, c);
        clickbutton(d, button);
    });
    // The count comes first because the next check indexes the list; it also shows that an
    // answered copy is not sent again.
    QCOMPARE(rig.bus().count(0x55), 1);
    QCOMPARE(rig.bus().frames(0x55)[0].hex(),
        EmuFrame::tohex(emuwire::commandframe(quint8(type), 1, 0x55, data)));
    QVERIFY(driver.boxes.isEmpty());
}

void tst_DialogCopy::hides_data()
{
    // The rows must supply the columns type, inputs and outputs, which hides() fetches by name.
    modelrows();
}

void tst_DialogCopy::hides()
{
    QFETCH(int, type);
    QFETCH(int, inputs);
    QFETCH(int, outputs);
    Rig rig(1, 0.2);
    connectunit(rig, quint8(type));
    ModalDriver driver;
    runfromtoolbar<DialogCopy>(rig, driver, "btnSave", [&](DialogCopy *d) {
        // isVisible() is true only while the dialog itself is shown, so this has to run inside it.
        // The channels shown are the first ones: with 2 inputs, In A and In B stay and In C and In
        // D are hidden.
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(radio(d, insources[k])->isVisible(), k < inputs);
            QCOMPARE(radio(d, indests[k])->isVisible(), k < inputs);
        }
        for (int o = 1; o <= 8; ++o) {
            QCOMPARE(radio(d, outsource(o))->isVisible(), o <= outputs);
            QCOMPARE(radio(d, outdest(o))->isVisible(), o <= outputs);
        }
        for (const char *name : { "inputcopy", "inputcopy_2", "pushButton_copy" })
            QVERIFY(d->findChild<QPushButton *>(name)->isVisible());
    });
}

// The unit copies; the record takes the unit's working program and the views reload once.
void tst_DialogCopy::readsback()
{
    Rig rig(1, 0.2);
    EmuUnit &unit = connectunit(rig, 0x18, sampleprogram(2));
    // A name other than the expected one, so that "Online Data" can only have been set by the
    // copy.
    appstate->curdev->dataname = QStringLiteral("PC Init Data");
    // Inputs take entries 0 to 3 of chgain and outputs follow, so Out8 is 4 + 7 = 11 and Out1 is
    // 4. The old level is kept to show later that the copy really changed it.
    const int before = appstate->curdev->chgain[4 + 7].level;
    ModalDriver driver;
    QSignalSpy reloads(rig.toolbar(), &FormToolButton::updataallviews);
    runfromtoolbar<DialogCopy>(rig, driver, "btnSave", [&](DialogCopy *d) {
        clickradio(d, outdest(8));
        clickbutton(d, "inputcopy_2");
        // The choices stay.
        QVERIFY(radio(d, outdest(8))->isChecked());
    });
    // Blocks 0 to 25, each asked for once.
    QCOMPARE(rig.bus().count(0x61), 26);
    DeviceRecord *dev = appstate->curdev;
    // Compared with the unit's own memory after the copy, so the record has to agree with what the
    // unit made of the command.
    QCOMPARE(dev->images[0].tobytes(), unit.working());
    QCOMPARE(dev->chgain[4 + 7].level, dev->chgain[4].level);
    QVERIFY(dev->chgain[4 + 7].level != before);
    QCOMPARE(dev->dataname, QString("Online Data"));
    QCOMPARE(reloads.count(), 1);
    QVERIFY(driver.boxes.isEmpty());
}

void tst_DialogCopy::unanswered()
{
    Rig rig(1, 0.2);
    EmuUnit &unit = connectunit(rig, 0x18, sampleprogram(2));
    unit.setfault(0x55, EmuFault::never());
    // Shortened only after the unit is connected, so the connection runs at the rig's scale. A
    // 2000 ms reply wait becomes 100 ms, and eleven of them take about 1.1 s.
    settimescale(0.05);
    const QByteArray before = recordstate();
    ModalDriver driver;
    QSignalSpy reloads(rig.toolbar(), &FormToolButton::updataallviews);
    runfromtoolbar<DialogCopy>(
        rig, driver, "btnSave", [&](DialogCopy *d) { clickbutton(d, "inputcopy"); });
    // The first send and ten repeats. No block is read afterwards, because the read-back starts
    // only once the copy is answered.
    QCOMPARE(rig.bus().count(0x55), 11);
    QCOMPARE(rig.bus().count(0x61), 0);
    expectfailure(driver, reloads.count(), before);
}

void tst_DialogCopy::missingblock()
{
    Rig rig(1, 0.2);
    EmuUnit &unit = connectunit(rig, 0x18, sampleprogram(2));
    EmuFault f = EmuFault::never();
    // Only the last block stays unanswered, so the read-back fails as late as it can, with the
    // other 25 blocks already received.
    f.onlyblocks = { 25 };
    unit.setfault(0x61, f);
    settimescale(0.05);
    const QByteArray before = recordstate();
    ModalDriver driver;
    QSignalSpy reloads(rig.toolbar(), &FormToolButton::updataallviews);
    runfromtoolbar<DialogCopy>(
        rig, driver, "btnSave", [&](DialogCopy *d) { clickbutton(d, "inputcopy"); });
    // Blocks 0 to 24 take one request each and block 25 is asked for eleven times, 36 in all.
    QCOMPARE(rig.bus().count(0x61), 25 + 11);
    expectfailure(driver, reloads.count(), before);
}

void tst_DialogCopy::offline_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("output copy") << "inputcopy_2"
                                 << "Can't Copy Data"
                                 << "Please Connect First";
    // Nothing could be sent: the failure box at once, not after eleven waits.
    QTest::newRow("input copy") << "inputcopy"
                                << "Copy Data Failed"
                                << "please try again";
}

// The unit went offline while the dialog was open.
void tst_DialogCopy::offline()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, text);
    Rig rig(1, 0.2);
    connectunit(rig);
    ModalDriver driver;
    runfromtoolbar<DialogCopy>(rig, driver, "btnSave", [&](DialogCopy *d) {
        senddisconnect();
        QTRY_COMPARE(int(appstate->curdev->online), 0);
        // The disconnect request is itself a frame; it is cleared once the record is offline, so
        // the count of 0 below covers just the click.
        rig.bus().clearframes();
        QElapsedTimer t;
        t.start();
        clickbutton(d, button);
        // At scale 0.2 a 2000 ms wait lasts 400 ms and eleven last 4400 ms, so going through the
        // repeats would exceed this limit.
        QVERIFY(t.elapsed() < 1000);
        QVERIFY(!d->progress.isVisible());
    });
    QCOMPARE(rig.bus().count(), 0);
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].kind, QString("critical"));
    QCOMPARE(driver.boxes[0].title, title);
    QCOMPARE(driver.boxes[0].text, text);
    // A wait cursor set for the copy must also be taken back when the copy is refused.
    QVERIFY(!QApplication::overrideCursor());
}

// Real time: the 2000 ms reply timers of the copy and of a block of the read-back.
void tst_DialogCopy::realtime()
{
    Rig rig(1, 0.2);
    EmuUnit &unit = connectunit(rig, 0x18, sampleprogram(2));
    // The first copy command gets no answer and the second does, so one full reply wait lies
    // between the two frames.
    unit.setfault(0x55, EmuFault::dropfirst(1));
    EmuFault f = EmuFault::dropfirst(1);
    f.onlyblocks = { 3 };
    unit.setfault(0x61, f);
    settimescale(1.0);
    ModalDriver driver;
    runfromtoolbar<DialogCopy>(
        rig, driver, "btnSave", [&](DialogCopy *d) { clickbutton(d, "inputcopy"); });
    // Frame times are in microseconds, the gaps in milliseconds.
    const auto gapms = [](const EmuFrame &a, const EmuFrame &b) { return (b.tus - a.tus) / 1000; };
    const QList<EmuFrame> copies = rig.bus().frames(0x55);
    QCOMPARE(copies.size(), 2);
    // The limit leaves 100 ms of tolerance below the 2000 ms timer.
    QVERIFY2(gapms(copies[0], copies[1]) >= 1900,
        qPrintable(QString::number(gapms(copies[0], copies[1]))));
    const QList<EmuFrame> reads = rig.bus().frames(0x61);
    // 26 blocks and one repeat. Blocks 0 to 2 are reads[0] to reads[2], the unanswered request for
    // block 3 is reads[3], and its repeat with the same data is reads[4].
    QCOMPARE(reads.size(), 27);
    QCOMPARE(reads[4].data, reads[3].data);
    QVERIFY2(
        gapms(reads[3], reads[4]) >= 1900, qPrintable(QString::number(gapms(reads[3], reads[4]))));
    QCOMPARE(appstate->curdev->images[0].tobytes(), unit.working());
}

// Makes the QApplication that the widgets need. The moc file is included after it because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_DialogCopy)
#include "tst_dialogcopy.moc"
