// What the delay view sends, read back at an emulated unit: paced slider edits on several
// channels, links, and the on/off switch sent at once.
#include "formdelay.h"
#include "senders.h"
#include "sendfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {
// Channel 0's widgets carry no suffix and the others count from 2, so index 8 gives "_9".
QString sfx(int chindex)
{
    return chindex == 0 ? QString() : QString("_%1").arg(chindex + 1);
}
}

class tst_DelaySend : public QObject, SendFixture<FormDelay>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void twochannels();
    void linkedkeys();
    void switchlinked();
    void switchthenflush();
    void offline();

private:
    QSlider *slider(int c) { return view->findChild<QSlider *>("sldrdelaymi" + sfx(c)); }
    QPushButton *button(const QString &name) { return view->findChild<QPushButton *>(name); }

    DeviceRecord *dev = nullptr;
};

void tst_DelaySend::initTestCase()
{
    settimescale(0.2);
}

void tst_DelaySend::init()
{
    dev = freshstate();
    // Zeroed before updatenewdata loads the record into the sliders, so each value in an expected
    // frame comes from the test's own edit.
    for (int c = 0; c < 12; ++c)
        dev->delay[c] = DelaySetting { 0, 0, 0 };
    QVERIFY(showview(new FormDelay, &formdelay));
    view->updatenewdata();
    holdpacer();
    QVERIFY(openunit());
}

void tst_DelaySend::cleanup()
{
    closesend();
}

// Two channels are edited before either is sent. After five ticks only the later edit, channel 9,
// has gone out; channel 0 follows one tick later.
void tst_DelaySend::twochannels()
{
    rig->bench.clearframes();
    view->messgeformpeq(0, 480);
    view->messgeformpeq(9, 24000);
    QVERIFY(ticks(5));
    QList<EmuFrame> frames = rig->bench.frames(0x51);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].raw, delayframe(0x18, 1, 9, 0, 24000));
    QVERIFY(ticks(1));
    frames = rig->bench.frames(0x51);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[1].raw, delayframe(0x18, 1, 0, 0, 480));
    // Five further ticks add no frame: an edit is sent once and not repeated.
    QVERIFY(ticks(5));
    QCOMPARE(rig->bench.count(0x51), 2);
}

// Mask 0x03 has bits 0 and 1 set and so links the first two inputs. Four key presses on channel 0
// end in a single frame, for channel 1, with the final value 4.
void tst_DelaySend::linkedkeys()
{
    appstate->inlinked = 1;
    dev->linkmask[0] = dev->linkmask[1] = 0x03;
    rig->bench.clearframes();
    QLineEdit *field = view->findChild<QLineEdit *>("Editdelaymi");
    field->setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(field, Qt::Key_Up);
    QCOMPARE(slider(1)->value(), 4);
    QVERIFY(ticks(1));
    const QList<EmuFrame> frames = rig->bench.frames(0x51);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].raw, delayframe(0x18, 1, 1, 0, 4));
}

void tst_DelaySend::switchlinked()
{
    appstate->outlinked = 1;
    dev->linkmask[5] = dev->linkmask[8] = 0x12;
    slider(5)->setValue(4800);
    // Drops what the slider edit left pending, so the one frame below comes from the click alone,
    // without a tick.
    view->pacing().pending = 0;
    rig->bench.clearframes();
    QTest::mouseClick(button("delayswitch02"), Qt::LeftButton);
    QVERIFY(ticks(0));
    const QList<EmuFrame> frames = rig->bench.frames(0x51);
    QCOMPARE(frames.size(), 1);
    // The frame carries the length along with the switch. Linked channel 8 is switched in the
    // record but gets no frame of its own.
    QCOMPARE(frames[0].raw, delayframe(0x18, 1, 5, 1, 4800));
    QCOMPARE(int(dev->delay[8].delayon), 0x80);
}

// A slider edit on OUT1, then a switch click on IN-A before the flush: the click goes at
// once, and OUT1's edit still reaches the unit at the flush.
void tst_DelaySend::switchthenflush()
{
    rig->bench.clearframes();
    view->messgeformpeq(4, 96);
    QTest::mouseClick(button("delayswitch1"), Qt::LeftButton);
    QVERIFY(ticks(5));
    const QList<EmuFrame> frames = rig->bench.frames(0x51);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[0].raw, delayframe(0x18, 1, 0, 1, 0));
    QCOMPARE(frames[1].raw, delayframe(0x18, 1, 4, 0, 96));
}

void tst_DelaySend::offline()
{
    // Cleared after init has run openunit, so it is this flag that keeps the line silent. The
    // record and the button must still follow the edits.
    dev->online = 0;
    rig->bench.clearframes();
    QTest::mouseClick(button("delayswitch04"), Qt::LeftButton);
    view->messgeformpeq(7, 1000);
    QVERIFY(ticks(6));
    QCOMPARE(rig->bench.count(0x51), 0);
    QCOMPARE(int(dev->delay[7].delayon), 0x80);
    // The length is split over two bytes: 1000 is 3 * 256 + 232.
    QCOMPARE(dev->delay[7].lo | dev->delay[7].hi << 8, 1000);
    QVERIFY(button("delayswitch04")->isChecked());
}

QTEST_MAIN(tst_DelaySend)
#include "tst_delaysend.moc"
