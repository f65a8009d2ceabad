// The mutes the views let through a reload for a unit of another model, clicked at the
// moments of that reload: a mute goes to the unit and channel its view showed when it was
// clicked; a view still showing the unit chosen before takes no click, and no view takes one
// for a channel the new unit lacks (the PEQ view moves off such a channel to OUT1).
#include "choosing.h"
#include "emuimage.h"
#include "formeq.h"
#include "formgain.h"
#include "formmainview.h"
#include "modaldriver.h"
#include "programs.h"
#include "unitbench.h"
#include "unitmodel.h"

using namespace choosing;

class tst_ReloadMutes : public QObject
{
    Q_OBJECT

private slots:
    void mutes_data();
    void mutes();
};

namespace {
const int out1 = 4;
const int out7 = 10;
}

void tst_ReloadMutes::mutes_data()
{
    QTest::addColumn<QString>("viewbutton"); // the main window's button that shows the view
    QTest::addColumn<int>("chindex");
    QTest::addColumn<int>("moment");
    // The view's mute shows the unit made current already when the click lands.
    QTest::addColumn<bool>("shownew");

    struct View
    {
        const char *name, *button;
        Moment newfrom; // from this moment on the view's mutes show the unit made current
    };
    const View views[] = {
        { "overview", "pushButton", aftermain },
        { "gain view", "pushButton_2", aftermain },
        { "PEQ view", "pushButton_6", afterpeq },
    };
    const std::pair<Moment, const char *> moments[] = {
        { aftermain, "after the overview's rebuild" },
        { afterpeq, "after the PEQ view's rebuild" },
        { over, "once the reload is over" },
    };
    for (const View &v : views)
        for (int ch : { 0, out7 })
            for (const auto &[moment, when] : moments)
                QTest::addRow("%s, %s, %s", v.name, ch == 0 ? "IN-A" : "OUT7", when)
                    << QString(v.button) << ch << int(moment) << (moment >= v.newfrom);
}

// A 4-in/8-out unit current with IN-A and OUT7 muted, the view showing the channel; a
// 2-in/6-out unit with IN-A unmuted is chosen and the mute clicked at a moment of its reload.
void tst_ReloadMutes::mutes()
{
    QFETCH(QString, viewbutton);
    QFETCH(int, chindex);
    QFETCH(int, moment);
    QFETCH(bool, shownew);

    Rig rig(1, 0.1);
    QByteArray big = sampleprogram(1);
    big[emuimage::gain(0)] = 1;
    big[emuimage::gain(out7)] = 1;
    QByteArray small = sampleprogram(2);
    small[emuimage::gain(0)] = 0;
    small[emuimage::gain(out7)] = 0;
    small[emuimage::gain(out1)] = 0;
    rig.bus().addunit(0x18, 1).setworking(big);
    EmuUnit &unit = rig.bus().addunit(0x16, 2);
    unit.setworking(small);
    ModalDriver boxes;
    rig.search();
    DeviceRecord *two = connectunit(rig, 0x16, 2);
    QVERIFY(two);
    DeviceRecord *one = connectunit(rig, 0x18, 1);
    QVERIFY(one);
    QVERIFY(one->chgain[0].mute && one->chgain[out7].mute && !two->chgain[0].mute);

    QTest::mouseClick(rig.w->findChild<QPushButton *>(viewbutton), Qt::LeftButton);
    const bool peqview = viewbutton == "pushButton_6";
    // The channel the mute stands for when clicked: the PEQ view showing the unit made
    // current shows a channel that unit has.
    const int acted = peqview && shownew ? unitmodel::channelon(1, chindex) : chindex;
    QPushButton *mute = nullptr;
    if (peqview) {
        QTest::mouseClick(
            formeq->findChild<QPushButton *>(chindex ? "eqbtnout7" : "eqbtnina"), Qt::LeftButton);
        QCOMPARE(formeq->curch, chindex);
        mute = formeq->findChild<QPushButton *>("eq_btngainm");
    } else if (viewbutton == "pushButton_2") {
        mute = formgain->findChild<QPushButton *>(chindex ? "btngainm_11" : "btngainm");
    } else {
        mute = formmainview->findChild<QPushButton *>(chindex ? "btnoutmute_7" : "btninmute1");
    }
    QVERIFY(mute && mute->isVisible());
    // Each view draws a muted channel in a skin of its own.
    const auto showsmuted = [mute] {
        const QString skin = mute->styleSheet();
        return skin.contains("mute01.png") || skin.contains("gain-mute.png")
            || skin.contains("PEQ05.png");
    };

    rig.bus().clearframes();
    bool clicked = false;
    bool visible = false;
    const auto click = [&] {
        clicked = true;
        // A user cannot click a channel its view has hidden for the unit made current.
        visible = mute->isVisible();
        if (!visible)
            return;
        const DeviceRecord *shown = shownew ? two : one;
        QCOMPARE(showsmuted(), shown->chgain[acted].mute != 0);
        QTest::mouseClick(mute, Qt::LeftButton);
    };
    QMetaObject::Connection once;
    if (moment != over) {
        once = connect(rig.w, momentsignal(moment), rig.w, [&](int) {
            disconnect(once);
            QTimer::singleShot(0, rig.w, click);
        });
    }
    rig.choose(slotof(0x16, 2));
    if (moment == over)
        click();
    QVERIFY(clicked);
    QCOMPARE(appstate->curdev, two);

    // Taken only when its view showed the unit made current, and that unit has the channel.
    const bool taken = visible && shownew && unitmodel::channelshown(1, acted);
    if (taken)
        QVERIFY(rig.bus().waitforframe(0x50, 2000));
    QTest::qWait(300);
    const QList<EmuFrame> sent = gainframes(rig.bus(), 0x16, 2);
    QCOMPARE(sent.size(), taken ? 1 : 0);
    if (taken)
        QCOMPARE(sent[0].raw, gainframe(0x16, 2, acted, 1, two->chgain[acted].level));
    QCOMPARE(rig.bus().count(0x50), sent.size());
    QCOMPARE(int(two->chgain[acted].mute), taken ? 1 : 0);
    QCOMPARE(int(two->chgain[chindex].mute), taken && acted == chindex ? 1 : 0);
    QCOMPARE(int(one->chgain[chindex].mute), 1);
    QCOMPARE(unit.working().at(emuimage::gain(acted)), char(taken ? 1 : 0));
    QCOMPARE(unit.working().at(emuimage::gain(chindex)), char(taken && acted == chindex ? 1 : 0));
    // What the view shows now is the record of the unit made current, on a channel it has.
    const int now = peqview ? unitmodel::channelon(1, chindex) : chindex;
    if (peqview)
        QCOMPARE(formeq->curch, now);
    if (mute->isVisible())
        QCOMPARE(showsmuted(), two->chgain[now].mute != 0);
    if (peqview)
        QCOMPARE(mute->isChecked(), two->chgain[now].mute != 0);
    QCOMPARE(boxes.titles(), QStringList());
}

QTEST_MAIN(tst_ReloadMutes)
#include "tst_reloadmutes.moc"
