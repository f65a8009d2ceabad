// Edits made while the views are not yet the current unit's, or while the record is about to
// be replaced: clicked as a user clicks them while the views reload for another unit (a
// device button) and while the connect reads the working program (the tool-bar button).
// Afterwards the record is what the unit holds, and nothing reached a unit that was computed
// from another unit's values. A mute is taken during a reload once its view shows the unit
// made current, and reaches that unit when the reload is over; a view still showing the unit
// chosen before takes none. Nothing is taken during a program read.
#include "emuimage.h"
#include "formeq.h"
#include "modaldriver.h"
#include "programs.h"
#include "rig.h"
#include "ui_formeq.h"
#include "unitbench.h"

#include <QSignalSpy>

class tst_EditsDuringLoad : public QObject
{
    Q_OBJECT

private slots:
    void edits_data();
    void edits();

private:
    static QByteArray unitprogram(int seed);
    static QByteArray packed(DeviceRecord *dev);
};

namespace {
// Early in a reload the views after the overview still show the unit chosen before; late
// in it the PEQ view shows the new one already, the limiter views not yet.
enum Moment { reloadearly, reloadlate, connectread };

const int out1 = 4;

// The codes of the edits below: gain, delay, PEQ band, limiter, peak limiter.
const int editcodes[] = { 0x50, 0x51, 0x20, 0x30, 0x31 };

QList<EmuFrame> editframes(const QList<EmuFrame> &frames)
{
    QList<EmuFrame> got;
    for (const EmuFrame &f : frames)
        if (std::find(std::begin(editcodes), std::end(editcodes), f.code) != std::end(editcodes))
            got << f;
    return got;
}
}

// Every setting the edits touch differs between two seeds: OUT1's mute (on for seed 1),
// level and delay, its band 2, its limiter's and its peak limiter's attack.
QByteArray tst_EditsDuringLoad::unitprogram(int seed)
{
    QByteArray img = sampleprogram(seed);
    img[emuimage::gain(out1)] = char(seed == 1 ? 1 : 0);
    const int band = emuimage::peq(out1, 1);
    const int freq = 100 + 20 * seed;
    const int gain = 290 + 5 * seed;
    img[band + 1] = char(freq & 0xff);
    img[band + 2] = char(freq >> 8);
    img[band + 3] = char(gain & 0xff);
    img[band + 4] = char(gain >> 8);
    img[band + 5] = char(40 - (10 + seed));
    const int attack = 50 * seed;
    img[emuimage::limiter(out1) + 4] = char(attack & 0xff);
    img[emuimage::limiter(out1) + 5] = char(attack >> 8);
    img[emuimage::peak(0) + 3] = char(10 * seed);
    return img;
}

QByteArray tst_EditsDuringLoad::packed(DeviceRecord *dev)
{
    dev->packimage();
    return QByteArray(reinterpret_cast<const char *>(dev->packedimage.bytes), ProgramImage::size);
}

void tst_EditsDuringLoad::edits_data()
{
    QTest::addColumn<int>("moment");
    // The main window's button that shows the view, and the control clicked in it.
    QTest::addColumn<QString>("viewbutton");
    QTest::addColumn<QString>("control");
    // OUT1's mute, taken during a reload once its view shows the unit made current: its frame
    // is due at that unit.
    QTest::addColumn<bool>("mute");

    struct Edit
    {
        const char *name, *viewbutton, *control;
        bool mute;
        bool shownearly; // the view shows the unit made current early in the reload already
    };
    const Edit rows[] = {
        { "overview mute", "pushButton", "btnoutmute", true, true },
        { "PEQ mute", "pushButton_6", "eq_btngainm", true, false },
        { "PEQ channel gain step", "pushButton_6", "eqbtnup", false, false },
        { "delay step", "pushButton_3", "btndelaymiup_5", false, false },
        { "PEQ band gain step", "pushButton_6", "btnupeqgain_2", false, false },
        { "limiter attack step", "pushButton_5", "btndelaymioutup_5", false, false },
        { "peak attack step", "pushButton_8", "btnlimitupa1", false, false },
    };
    const std::pair<Moment, const char *> moments[] = {
        { reloadearly, "early in a reload for another unit" },
        { reloadlate, "late in a reload for another unit" },
        { connectread, "connect read" },
    };
    for (const Edit &e : rows)
        for (const auto &[moment, name] : moments)
            QTest::addRow("%s, %s", e.name, name)
                << int(moment) << e.viewbutton << e.control
                << (e.mute && (moment != reloadearly || e.shownearly));
}

void tst_EditsDuringLoad::edits()
{
    QFETCH(int, moment);
    QFETCH(QString, viewbutton);
    QFETCH(QString, control);
    QFETCH(bool, mute);

    Rig rig(1, 0.1);
    EmuUnit &first = rig.bus().addunit(0x18, 1);
    EmuUnit &second = rig.bus().addunit(0x18, 2);
    first.setworking(unitprogram(1));
    second.setworking(unitprogram(2));
    ModalDriver boxes;
    rig.search();
    QCOMPARE(slotlabel(1), QString("4IN8OUT:02"));
    DeviceRecord *two = finddevicerec(0x18, 2);
    QVERIFY(two);
    const bool reload = moment != connectread;
    if (reload) {
        // Both online, the first one current: the second is chosen with the edit's view shown.
        rig.choose(1);
        rig.clickconnect();
        QVERIFY(two->online);
        rig.choose(0);
        rig.clickconnect();
        QVERIFY(appstate->curdev->online);
        QCOMPARE(appstate->curdev, finddevicerec(0x18, 1));
    } else {
        // The second unit current and offline: its record holds the defaults, not the unit's
        // program the connect reads.
        rig.choose(1);
        QCOMPARE(appstate->curdev, two);
        QVERIFY(!two->online);
    }

    auto *show = rig.w->findChild<QPushButton *>(viewbutton);
    const QList<QPushButton *> found = rig.w->findChildren<QPushButton *>(control);
    QCOMPARE(found.size(), 1);
    QPushButton *target = found.first();
    QTest::mouseClick(show, Qt::LeftButton);
    if (control.startsWith("eq") || control.contains("eqgain")) {
        // The PEQ view on OUT1, whose band 2 the band panel shows.
        QTest::mouseClick(formeq->findChild<QPushButton *>("eqbtnout1"), Qt::LeftButton);
        QCOMPARE(formeq->curch, out1);
    }
    QVERIFY(target->isVisible());

    const QByteArray before = second.working();
    rig.bus().clearframes();
    bool clicked = false;
    bool beforelastview = false;
    QSignalSpy lastview(rig.w, &MainWindow::updatelimitview2);
    auto click = [&] {
        clicked = true;
        beforelastview = lastview.isEmpty();
        // The connect shows the overview: the user goes to the edit's view first.
        if (!target->isVisible())
            QTest::mouseClick(show, Qt::LeftButton);
        QVERIFY(target->isVisible());
        QTest::mouseClick(target, Qt::LeftButton);
    };
    qint64 endus = 0;
    if (reload) {
        // In the wait after the overview's reload or after the PEQ view's.
        QMetaObject::Connection once;
        const auto after
            = moment == reloadearly ? &MainWindow::updatemainview : &MainWindow::updatepeqview;
        once = connect(rig.w, after, rig.w, [&] {
            disconnect(once);
            QTimer::singleShot(0, rig.w, click);
        });
        rig.choose(1);
        endus = EmuBench::nowus();
        QVERIFY(beforelastview);
    } else {
        auto *watch = new QTimer(rig.w);
        connect(watch, &QTimer::timeout, rig.w, [&] {
            if (clicked || rig.bus().count(0x61) < 10)
                return;
            watch->stop();
            click();
        });
        watch->start(5);
        rig.clickconnect();
        QVERIFY(two->online);
    }
    QVERIFY(clicked);
    QCOMPARE(appstate->curdev, two);

    QByteArray expected = before;
    if (mute && reload) {
        // Unmuted on the second unit, muted on the first: the click mutes it.
        expected[emuimage::gain(out1)] = char(1);
        const int level = two->chgain[out1].level;
        QVERIFY(rig.bus().waitforframe(0x50, 1500));
        const EmuFrame f = rig.bus().frames(0x50).first();
        QCOMPARE(f.raw, gainframe(0x18, 2, out1, 1, level));
        QVERIFY2(f.tus - endus < 1000 * 1000, qPrintable(QString::number(f.tus - endus)));
    }
    QTest::qWait(300);
    QCOMPARE(editframes(rig.bus().framesto(0x18, 2)).size(), expected == before ? 0 : 1);
    QVERIFY(editframes(rig.bus().framesto(0x18, 1)).isEmpty());
    QCOMPARE(second.working().toHex(' '), expected.toHex(' '));
    auto unit = std::make_unique<DeviceRecord>();
    QVERIFY(unit->images[0].frombytes(second.working()));
    unit->unpackimage();
    QCOMPARE(packed(two).toHex(' '), packed(unit.get()).toHex(' '));
    // What the PEQ view shows of its channel's gain and mute is what the record holds.
    QCOMPARE(formeq->form()->vlSliderGain_1->value(), two->chgain[formeq->curch].level);
    QCOMPARE(formeq->form()->eq_btngainm->isChecked(), two->chgain[formeq->curch].mute != 0);
    QCOMPARE(boxes.titles(), QStringList());
}

QTEST_MAIN(tst_EditsDuringLoad)
#include "tst_editsduringload.moc"
