// What the limiter view sends, read back byte for byte at an emulated unit: the pacing of
// bursts and single changes, several channels, link groups, reloads, offline edits and a
// change of unit.
#include "emuimage.h"
#include "formchtool.h"
#include "formlimit.h"
#include "limitfixture.h"
#include "senders.h"
#include "sendfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

class tst_LimitSend : public QObject, SendFixture<FormLimit>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void burst();
    void single();
    void twochannels();
    void offline();
    void linkedpair();
    void linkedmodes();
    void reload();
    void unitchange();

private:
    QLineEdit *field(int p, int c)
    {
        return view->findChild<QLineEdit *>(limitname(p, fieldcontrol, c));
    }
    QPushButton *stepbutton(int p, int c, int dir)
    {
        return view->findChild<QPushButton *>(limitname(p, dir > 0 ? upcontrol : downcontrol, c));
    }
    QByteArray frame(int c) const { return limitframe(0x18, 1, c, dev->limiter[c]); }

    LimitView fixture;
    DeviceRecord *dev = nullptr;
};

void tst_LimitSend::initTestCase()
{
    settimescale(0.2);
}

void tst_LimitSend::init()
{
    QVERIFY(fixture.open());
    useview(fixture.view);
    dev = fixture.dev;
    QVERIFY(openunit());
    rig->bench.clearframes();
}

void tst_LimitSend::cleanup()
{
    closesend();
    fixture.close();
}

// Four key presses are sent as one command at the next tick, and the count starts afresh.
void tst_LimitSend::burst()
{
    QLineEdit *f = field(FormLimit::threshold, 4);
    f->setFocus();
    view->timetosend();
    view->timetosend();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(f, Qt::Key_Up);
    QVERIFY(ticks(1));
    QList<EmuFrame> frames = rig->bench.frames(0x30);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].raw, frame(4));
    QCOMPARE(dev->limiter[4].threshold, 204);
    QCOMPARE(view->pacing().tick, 0);

    QTest::keyClick(f, Qt::Key_Up);
    QVERIFY(ticks(4));
    QCOMPARE(rig->bench.count(0x30), 1);
    QVERIFY(ticks(1));
    frames = rig->bench.frames(0x30);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[1].raw, frame(4));
    QCOMPARE(rig->unit->working().mid(emuimage::limiter(4), 7), frame(4).mid(8, 7));
}

void tst_LimitSend::single()
{
    typeinto(field(FormLimit::release, 0), "1000ms");
    QTest::keyClick(field(FormLimit::release, 0), Qt::Key_Return);
    QVERIFY(ticks(4));
    QCOMPARE(rig->bench.count(0x30), 0);
    QVERIFY(ticks(1));
    const QList<EmuFrame> frames = rig->bench.frames(0x30);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].raw, frame(0));
    QCOMPARE(int(dev->limiter[0].release), 19);
    QVERIFY(ticks(10));
    QCOMPARE(rig->bench.count(0x30), 1);
}

// An edit followed within the pacing window by one on another channel: both arrive.
void tst_LimitSend::twochannels()
{
    QTest::mouseClick(stepbutton(FormLimit::attack, 9, +1), Qt::LeftButton);
    QTest::mouseClick(stepbutton(FormLimit::ratio, 1, -1), Qt::LeftButton);
    QVERIFY(ticks(5));
    QList<EmuFrame> frames = rig->bench.frames(0x30);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].raw, frame(1));
    QVERIFY(ticks(1));
    frames = rig->bench.frames(0x30);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[1].raw, frame(9));
    QCOMPARE(dev->limiter[9].attack, 101);
    QCOMPARE(int(dev->limiter[1].ratio), 1);
    QVERIFY(ticks(5));
    QCOMPARE(rig->bench.count(0x30), 2);
}

// Offline edits stay in the record and are not sent later.
void tst_LimitSend::offline()
{
    dev->online = 0;
    QTest::mouseClick(stepbutton(FormLimit::threshold, 7, -1), Qt::LeftButton);
    view->findChild<QComboBox *>(modename(2))->setCurrentIndex(0);
    QVERIFY(ticks(10));
    QCOMPARE(dev->limiter[7].threshold, 199);
    QCOMPARE(int(dev->limiter[2].mode), 0);
    dev->online = 1;
    QVERIFY(ticks(10));
    QCOMPARE(rig->bench.count(0x30), 0);
}

// OUT1 and OUT2 linked: an edit on OUT1 goes out once, as OUT2's command.
void tst_LimitSend::linkedpair()
{
    appstate->outlinked = 1;
    dev->linkmask[4] = dev->linkmask[5] = 0x03;
    typeinto(field(FormLimit::attack, 4), "2500");
    QTest::keyClick(field(FormLimit::attack, 4), Qt::Key_Return);
    QCOMPARE(dev->limiter[4].attack, 2500);
    QVERIFY(ticks(5));
    const QList<EmuFrame> frames = rig->bench.frames(0x30);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].raw, frame(5));
    QCOMPARE(dev->limiter[5].attack, 2500);
    QVERIFY(ticks(5));
    QCOMPARE(rig->bench.count(0x30), 1);
}

// OUT1..OUT4 linked, "S-KN2" chosen on OUT4: four changes, so OUT3 (the last member whose
// selector changed) goes at the next tick; the other members follow, one a tick.
void tst_LimitSend::linkedmodes()
{
    appstate->outlinked = 1;
    for (int c = 4; c <= 7; ++c)
        dev->linkmask[c] = 0x0f;
    view->findChild<QComboBox *>(modename(7))->setCurrentIndex(3);
    QVERIFY(ticks(1));
    QList<EmuFrame> frames = rig->bench.frames(0x30);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].raw, frame(6));
    QVERIFY(ticks(3));
    frames = rig->bench.frames(0x30);
    QCOMPARE(frames.size(), 4);
    QSet<QByteArray> sent;
    for (const EmuFrame &f : frames)
        sent.insert(f.raw);
    QCOMPARE(sent, (QSet<QByteArray> { frame(4), frame(5), frame(6), frame(7) }));
    for (int c = 4; c <= 7; ++c)
        QCOMPARE(int(dev->limiter[c].mode), 3);
}

// A reload writes back what the record holds: nothing of it goes to the unit.
void tst_LimitSend::reload()
{
    dev->limiter[0].threshold = 321;
    dev->limiter[6].threshold = 12;
    dev->limiter[11].mode = 6;
    view->updatenewdata();
    QCOMPARE(
        view->findChild<QSlider *>(limitname(FormLimit::threshold, slidercontrol, 6))->value(), 12);
    QVERIFY(ticks(10));
    QCOMPARE(rig->bench.count(0x30), 0);
}

// An edit still pending when another unit becomes current goes to the unit it was made on.
void tst_LimitSend::unitchange()
{
    EmuUnit &other = rig->bench.addunit(0x16, 7);
    DeviceRecord *second = getdevicerec(0x16, 7);
    second->online = 1;
    for (LimiterSetting &l : second->limiter)
        l = startlimiter;
    FormChTool bar;
    appstate->slotused[0] = appstate->slotused[1] = 1;
    setslotlabel(0, "4IN8OUT:01");
    setslotlabel(1, "2IN6OUT:07");
    bar.refreshguibtns(34);
    bar.show();

    QTest::mouseClick(stepbutton(FormLimit::release, 5, +1), Qt::LeftButton);
    const QByteArray expected = frame(5);
    QTest::mouseClick(bar.findChild<QPushButton *>("btnleft520"), Qt::LeftButton);
    QCOMPARE(appstate->curtype, byte(0x16));
    // What the main window then does: the new unit's record becomes current and reloads.
    appstate->curdev = second;
    view->updatelimitview(1);
    QVERIFY(ticks(10));
    const QList<EmuFrame> frames = rig->bench.frames(0x30);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].raw, expected);
    QCOMPARE(other.answers(0x30), 0);
    QCOMPARE(int(second->limiter[5].release), 4);
    QCOMPARE(int(dev->limiter[5].release), 5);
    appstate->curdev = dev;
}

QTEST_MAIN(tst_LimitSend)
#include "tst_limitsend.moc"
