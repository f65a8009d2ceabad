// The GEQ view inside the whole program: no control opens it, yet a connect reloads it for
// the unit's model and program, connect and disconnect set its lock cover, and its show
// function brings it up unless the unit refuses viewing.
#include "../connect/rig.h"
#include "emuimage.h"
#include "formgeq.h"
#include "showviews.h"

#include <QSlider>

class tst_GeqShell : public QObject
{
    Q_OBJECT

private slots:
    void connectreloads();
    void lockfollows_data();
    void lockfollows();
};

namespace {
QWidget *find(const char *name)
{
    return formgeq->findChild<QWidget *>(name);
}
}

// IN-B picked before: after the connect it shows the unit's IN-B, and the 2/6 model's
// missing inputs and outputs are gone from the channel bar.
void tst_GeqShell::connectreloads()
{
    Rig rig(1, 0.3);
    EmuUnit &unit = rig.bus().addunit(0x16, 7);
    QByteArray image = emuimage::defaultimage();
    image[emuimage::geq(1, 8)] = char(0xc8); // band 9 of IN-B at 200: -10 dB
    image[emuimage::geq(1, 8) + 1] = 0;
    unit.setworking(image);
    QTest::mouseClick(find("btngeqinb"), Qt::LeftButton);
    rig.connectfirst();
    QVERIFY(appstate->curdev->online);

    QCOMPARE(formgeq->channel(), 1);
    QCOMPARE(appstate->curdev->geq[1][8], 200);
    QCOMPARE(formgeq->findChild<QSlider *>("slidergeqgain_9")->value(), 200);
    QCOMPARE(appstate->geqdb[8], -10.0);
    QVERIFY(find("btngeqinc")->isHidden());
    QVERIFY(find("btngeqout7")->isHidden());
    QVERIFY(!find("btngeqout6")->isHidden());
    QCOMPARE(int(appstate->geqbusy), 0);

    QVERIFY(!appstate->subwingeq->isVisible());
    showgeqview();
    QVERIFY(appstate->subwingeq->isVisible());
    QCOMPARE(appstate->subwingeq->widget(), formgeq);
    QVERIFY(appstate->subwingeq->isMaximized());
    QCOMPARE(rig.w->mdiArea->activeSubWindow(), appstate->subwingeq);
    QCOMPARE(rig.strays(), QStringList());
}

void tst_GeqShell::lockfollows_data()
{
    QTest::addColumn<int>("lock");
    QTest::addColumn<bool>("covered");
    QTest::addColumn<bool>("shows");

    QTest::newRow("change only") << 1 << true << true;
    QTest::newRow("change and view") << 2 << false << false;
    QTest::newRow("change and mute") << 3 << true << true;
    QTest::newRow("everything") << 4 << false << false;
}

// The cover follows the connect answer's lock state and goes with the disconnect; a unit
// that refuses viewing keeps the view hidden.
void tst_GeqShell::lockfollows()
{
    QFETCH(int, lock);
    QFETCH(bool, covered);
    QFETCH(bool, shows);

    Rig rig(1, 0.3);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    unit.setlock(lock, "12345678");
    rig.connectfirst();
    QVERIFY(appstate->curdev->online);
    QCOMPARE(find("widgetgeqlockback")->isHidden(), !covered);
    QCOMPARE(find("btneqbypassxx")->isEnabled(), !covered);
    showgeqview();
    QCOMPARE(appstate->subwingeq->isVisible(), shows);

    rig.clickconnect();
    QTRY_COMPARE_WITH_TIMEOUT(int(appstate->curdev->online), 0, 5000);
    QVERIFY(find("widgetgeqlockback")->isHidden());
    QVERIFY(find("btneqbypassxx")->isEnabled());
}

QTEST_MAIN(tst_GeqShell)
#include "tst_geqshell.moc"
