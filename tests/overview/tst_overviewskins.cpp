// The overview's artwork and style rules: every picture embedded at the size its widget
// needs, the rules reaching their widgets, and a screenshot of a unit with routing, mutes
// and links set, written to the build folder.
#include "appstate.h"
#include "devicerecord.h"
#include "formmainview.h"
#include "sheeturls.h"
#include "skinfixture.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QtTest>

using namespace skincheck;

class tst_OverviewSkins : public QObject, SkinFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pictures_data();
    void pictures();
    void rulesresolve();
    void rulesapply();
    void screenshot();
};

void tst_OverviewSkins::initTestCase()
{
    QVERIFY(setupskins(1.0, true));
}

void tst_OverviewSkins::pictures_data()
{
    picturecolumns();

    const QSize button(59, 34), routing(20, 27);
    QTest::newRow("panel") << ":/back/skin/001d.png" << QSize(920, 587);
    QTest::newRow("input strip") << ":/back/skin/inback11.png" << QSize(323, 78);
    QTest::newRow("output strip") << ":/back/skin/outback-1.png" << QSize(537, 70);
    QTest::newRow("lock 1") << ":/back/skin/amainlock01.png" << QSize(1014, 672);
    QTest::newRow("lock 2") << ":/back/skin/amainlock02.png" << QSize(855, 610);
    QTest::newRow("lock 3") << ":/back/skin/alockchange.png" << QSize(1014, 672);
    QTest::newRow("lock 4") << ":/back/skin/blacklock.png" << QSize(924, 608);
    for (char c : { 'A', 'B', 'C', 'D' }) {
        QTest::addRow("badge %c", c)
            << QString(":/Label/skin/inputback%1.png").arg(c) << QSize(28, 28);
        QTest::addRow("routed %c", c) << QString(":/buttons/skin/outback%1.png").arg(c) << routing;
    }
    for (int n = 1; n <= 8; ++n)
        QTest::addRow("badge %d", n)
            << QString(":/Label/skin/outback%1.png").arg(n) << QSize(21, 31);
    for (const char *name : { "outback-A", "outback-B", "outback-c", "outback-d" })
        QTest::addRow("%s", name) << QString(":/buttons/skin/%1.png").arg(name) << routing;
    for (const char *name : { "inputback-mute", "inputbackmute01", "outbackgain", "outbackPEQ",
             "outbackdelay", "outbackRMSc", "outbackRMSp", "outbackPEAKc", "outbackPEAKp" })
        QTest::addRow("%s", name) << QString(":/buttons/skin/%1.png").arg(name) << button;
    QTest::newRow("output mute") << ":/buttons/skin/outbackmute.png" << QSize(35, 34);
    QTest::newRow("output muted") << ":/buttons/skin/outbackmute01.png" << QSize(35, 34);
    QTest::newRow("polarity off") << ":/limit/skin/limitoff.png" << QSize(21, 22);
    QTest::newRow("polarity on") << ":/limit/skin/limiton.png" << QSize(21, 22);
}

void tst_OverviewSkins::pictures()
{
    const QString fault = rowpicturefault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Every picture the overview's rules name is embedded.
void tst_OverviewSkins::rulesresolve()
{
    const QStringList paths = sheeturls(sheet, { "FormMainView" });
    QCOMPARE(unembedded(paths), QStringList());
    QVERIFY(paths.size() >= 30);
}

namespace {
const QSize viewsize(919, 605);
}

// The rules reach the widgets they name: strip backgrounds, badges and the run-time skins
// of the mute and routing buttons show up where the widgets sit.
void tst_OverviewSkins::rulesapply()
{
    FormMainView view;
    QVERIFY(showstyled(view, sheet, viewsize));
    dev->initdefaults();
    dev->routing[0] = 0x08;
    dev->routeshow[0][0] = 1;
    view.updatemainview(0);
    view.updatemetubtn();
    const QImage shot = grabview(view, viewsize);

    auto at = [&](QWidget *w, QPoint p) { return shot.pixel(w->mapTo(&view, p)); };
    // Above the gain button of IN-A's strip only the strip picture shows.
    QCOMPARE(at(view.widgetintone, QPoint(110, 6)), pixel(":/back/skin/inback11.png", { 110, 6 }));
    QCOMPARE(at(view.widgetout_3, QPoint(150, 4)), pixel(":/back/skin/outback-1.png", { 150, 4 }));
    QCOMPARE(at(view.label_211, QPoint(10, 15)), pixel(":/Label/skin/outback1.png", { 10, 15 }));
    // Inputs muted and outputs not, as in a fresh record.
    QCOMPARE(at(view.btninmute1, QPoint(29, 17)),
        pixel(":/buttons/skin/inputbackmute01.png", { 29, 17 }));
    QCOMPARE(
        at(view.btnoutmute_4, QPoint(17, 17)), pixel(":/buttons/skin/outbackmute.png", { 17, 17 }));
    QCOMPARE(at(view.btnoutA, QPoint(10, 13)), pixel(":/buttons/skin/outbackA.png", { 10, 13 }));
    QCOMPARE(at(view.btnoutB, QPoint(10, 13)), pixel(":/buttons/skin/outback-B.png", { 10, 13 }));
    QCOMPARE(at(view.btnlimitinon, QPoint(10, 11)), pixel(":/limit/skin/limitoff.png", { 10, 11 }));

    // The opaque cover lies above the strips and the routing lines.
    dev->online = 1;
    dev->lockstate = 4;
    view.updatemainlock();
    const QImage locked = grabview(view, viewsize);
    for (QPoint p : { QPoint(40, 150), QPoint(350, 300), QPoint(600, 40) })
        QCOMPARE(locked.pixel(p), pixel(":/back/skin/blacklock.png", p));
    dev->online = 0;
}

// A unit with routing, mutes and links set, as the user sees it.
void tst_OverviewSkins::screenshot()
{
    FormMainView view;
    QVERIFY(showstyled(view, sheet, viewsize));

    dev->initdefaults();
    dev->online = 1;
    dev->lockstate = 0; // an earlier case may have left the unit locked
    const byte routing[8] = { 0x08, 0x04, 0x0C, 0x02, 0x01, 0x0F, 0x00, 0x09 };
    for (int o = 0; o < 8; ++o) {
        dev->routing[o] = routing[o];
        for (int i = 0; i < 4; ++i)
            dev->routeshow[i][o] = (routing[o] >> (3 - i)) & 1;
    }
    dev->chgain[0].mute = 0;
    dev->chgain[6].mute = 1;
    dev->chgain[7].mute = 1;
    dev->polarity[1] = 1;
    dev->bypassflags[5] = 0x01;
    // OUT3 and OUT4 linked.
    appstate->outlinked = 1;
    dev->linkmask[6] = dev->linkmask[7] = 0x0C;
    appstate->gaindb[4] = -6.5f;
    appstate->delayms[8] = 12.5f;
    dev->peak[2].peakon = 1;
    dev->peak[2].threshold = 250;
    view.updatemainview(0);
    view.updatemetubtn();
    view.updategainvalues(4);
    view.updatedelayvalues(8);
    for (int o = 0; o < 8; ++o)
        view.updatelimitvalues2(o);
    QTest::mouseClick(view.btnlimitinon_3, Qt::LeftButton);
    QVERIFY(view.btnlimitinon_4->isChecked());

    const QImage shot = grabview(view, viewsize);
    QCOMPARE(shot.size(), QSize(919, 605));
    const QString seen = shotfault(shot, view,
        { { view.widgetintone, QPoint(110, 6), ":/back/skin/inback11.png" },
            { view.widgetout_3, QPoint(150, 4), ":/back/skin/outback-1.png" },
            { view.label_211, QPoint(10, 15), ":/Label/skin/outback1.png" },
            { view.btnoutA, QPoint(10, 13), ":/buttons/skin/outbackA.png" },
            { view.btnoutB, QPoint(10, 13), ":/buttons/skin/outback-B.png" } },
        { { view.findChild<QWidget *>("label_gainout1"), QColor(200, 200, 200) } });
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    const QString fault
        = writescreenshot(shot, QStringLiteral(PX_BUILD_DIR "/overview-screenshot.png"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(tst_OverviewSkins)
#include "tst_overviewskins.moc"
