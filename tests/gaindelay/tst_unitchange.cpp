// A unit change on the real device bar while gain and delay edits are still on their way:
// each reaches the unit it was made on and nothing of it the unit chosen next. The whole
// program's window against two emulated units sharing one line.
#include "../connect/rig.h"
#include "formdelay.h"
#include "formgain.h"
#include "unitbench.h"

#include <QSlider>

class tst_UnitChange : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pendingedits();
    void gainmute();

private:
    Rig *rig = nullptr;
    DeviceRecord *a = nullptr; // 4 in / 8 out at address 1, slot 0
    DeviceRecord *b = nullptr; // 2 in / 6 out at address 7, slot 1
};

void tst_UnitChange::init()
{
    rig = new Rig(1, 0.2);
    rig->bus().addunit(0x18, 1);
    rig->bus().addunit(0x16, 7);
    rig->search();
    QCOMPARE(slotlabel(0), QString("4IN8OUT:01"));
    QCOMPARE(slotlabel(1), QString("2IN6OUT:07"));
    // Both connected, as a user does: choose, connect; then the first one again.
    for (int slot : { 1, 0 }) {
        rig->choose(slot);
        rig->clickconnect();
        QVERIFY(appstate->curdev->online);
    }
    a = finddevicerec(0x18, 1);
    b = finddevicerec(0x16, 7);
    QCOMPARE(appstate->curdev, a);
    QVERIFY(b->online);
}

void tst_UnitChange::cleanup()
{
    delete rig;
    rig = nullptr;
}

// Edits still pending in the gain and delay views go out to their unit before the new one
// becomes current.
void tst_UnitChange::pendingedits()
{
    const int blevel = b->chgain[0].level;
    formgain->pacing().sendtimer->stop();
    formdelay->pacing().sendtimer->stop();
    rig->bus().clearframes();

    formgain->messgeformpeq(0, 111);
    formgain->messgeformpeq(5, 222);
    formdelay->messgeformpeq(9, 4800);
    rig->choose(1);
    QCOMPARE(appstate->curdev, b);
    formgain->pacing().sendtimer->start();
    formdelay->pacing().sendtimer->start();
    QTest::qWait(500);
    QList<EmuFrame> frames;
    for (const EmuFrame &f : rig->bus().frames())
        if (f.code == 0x50 || f.code == 0x51)
            frames << f;
    QCOMPARE(frames.size(), 3);
    QCOMPARE(frames[0].raw, gainframe(0x18, 1, 5, a->chgain[5].mute, 222));
    QCOMPARE(frames[1].raw, gainframe(0x18, 1, 0, a->chgain[0].mute, 111));
    QCOMPARE(frames[2].raw, delayframe(0x18, 1, 9, a->delay[9].delayon, 4800));
    QCOMPARE(a->chgain[0].level, 111);
    QCOMPARE(b->chgain[0].level, blevel);
    // The gain view now shows the new unit.
    QCOMPARE(formgain->findChild<QSlider *>("vlSliderGain")->value(), blevel);
}

// A mute click waits a moment before it sends; another unit chosen in that moment does not
// take the mute or its link copies, and the clicked unit still gets it.
void tst_UnitChange::gainmute()
{
    // OUT2, OUT5 and OUT7 of the first unit are linked; the second unit has no links.
    for (int c : { 5, 8, 10 })
        a->linkmask[c] = 0x52;
    rig->choose(0);
    QCOMPARE(int(appstate->outlinked), 1);
    QTest::mouseClick(rig->w->pushButton_2, Qt::LeftButton);
    QVERIFY(appstate->subwingain->isVisible());
    for (DeviceRecord *d : { a, b })
        for (int c = 0; c < 12; ++c)
            d->chgain[c].mute = 0;
    const int level = a->chgain[8].level;
    rig->bus().clearframes();

    // The other unit's button is clicked while the mute click waits.
    QTimer::singleShot(0, rig->w, [this] { rig->choose(1); });
    QTest::mouseClick(formgain->findChild<QPushButton *>("btngainm_9"), Qt::LeftButton);
    QCOMPARE(appstate->curdev, b);
    QTest::qWait(300);
    QList<EmuFrame> gains;
    for (const EmuFrame &f : rig->bus().frames())
        if (f.code == 0x50)
            gains << f;
    QCOMPARE(gains.size(), 1);
    QCOMPARE(gains[0].raw, gainframe(0x18, 1, 8, 1, level));
    for (int c : { 5, 8, 10 }) {
        QCOMPARE(int(a->chgain[c].mute), 1);
        QCOMPARE(int(b->chgain[c].mute), 0);
    }
    // The view shows the unit now current.
    QCOMPARE(formgain->findChild<QPushButton *>("btngainm_9")->styleSheet(),
        QString("background-image:url(:/gain/skin/gain-mute-a.png);"));
}

QTEST_MAIN(tst_UnitChange)
#include "tst_unitchange.moc"
