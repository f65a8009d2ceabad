#include "modaldriver.h"
#include "rig.h"

#include <QFileInfo>
#include <QLabel>

namespace {
const QColor onlinecolour(0, 200, 200);
const QColor offlinecolour(200, 200, 200);

// The label colour the device bar draws a button's unit in.
QColor labelcolour(QPushButton *b)
{
    b->ensurePolished();
    return b->palette().color(QPalette::ButtonText);
}
}

class tst_Search : public QObject
{
    Q_OBJECT

private slots:
    void stopsatfirstansweringbus();
    void answeringagainkeepsslot();
    void silentsearchclosesport();
    void passlimitclosesport();
    void searchstartsatfirstport();
    void addnew_data();
    void addnew();
    void thirteenslots();
    void nocomport();
    void remotemenu();
    void remotemenuopenfails_data();
    void remotemenuopenfails();
};

// Real time: the probes go out 50 ms apart on each port in turn.
void tst_Search::stopsatfirstansweringbus()
{
    Rig rig(3);
    rig.bus(1).addunit(0x18, 1);
    rig.bus(1).addunit(0x16, 0x1f);
    rig.bus(2).addunit(0x14, 3);
    QElapsedTimer t;
    t.start();
    rig.search();
    const qint64 ms = t.elapsed();

    // The silent first bus heard all 96 probes; the search stopped at the second.
    QCOMPARE(rig.bus(0).count(0x01), 96);
    QCOMPARE(rig.bus(1).count(0x01), 96);
    QCOMPARE(rig.bus(2).count(0x01), 0);
    const QList<EmuFrame> probes = rig.bus(1).frames(0x01);
    QCOMPARE(probes.first().hex(), QString("11 22 33 18 01 01 00 02 44 55 66"));
    QCOMPARE(probes.last().type, quint8(0x14));
    QCOMPARE(probes.last().addr, quint8(32));
    // 50 ms apart, with slack for a loaded machine.
    const qint64 span = probes.last().tus - probes.first().tus;
    QVERIFY2(span >= 95 * 50 * 1000 * 9 / 10, qPrintable(QString::number(span)));
    QVERIFY(ms >= 2 * 95 * 50);

    QCOMPARE(slotlabel(0), QString("4IN8OUT:01"));
    QCOMPARE(slotlabel(1), QString("2IN6OUT:1f"));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(int(appstate->slotused[i]), 1);
        QCOMPARE(int(appstate->slotonline[i]), 1);
        QVERIFY(rig.devicebutton(i)->isVisible());
        QCOMPARE(rig.devicebutton(i)->text(), slotlabel(i));
        QCOMPARE(labelcolour(rig.devicebutton(i)), onlinecolour);
    }
    QVERIFY(!rig.devicebutton(2)->isVisible());
    QVERIFY(hasdevicerec(0x18, 1));
    QVERIFY(hasdevicerec(0x16, 0x1f));
    QVERIFY(!hasdevicerec(0x14, 3));
    // The answering port stays open and is named in the status line.
    QVERIFY(comctrl.portopen);
    QCOMPARE(comctrl.getportname(), rig.bus(1).slavepath());
    QCOMPARE(rig.w->comshow->text(), QFileInfo(rig.bus(1).slavepath()).fileName() + ":OK");
    QVERIFY(rig.w->actrs232->isChecked());
    // No button is selected by a search.
    QCOMPARE(appstate->curdev->devaddr, quint8(0));
}

void tst_Search::answeringagainkeepsslot()
{
    Rig rig(1, 0.1);
    rig.bus().addunit(0x18, 1);
    EmuUnit &second = rig.bus().addunit(0x18, 2);
    rig.search();
    QCOMPARE(slotlabel(0), QString("4IN8OUT:01"));
    QCOMPARE(slotlabel(1), QString("4IN8OUT:02"));
    const int known = int(devicelist.size());

    // Next time the second unit stays silent: it keeps its slot, drawn offline.
    second.setfault(0x01, EmuFault::never());
    rig.search();
    QCOMPARE(int(devicelist.size()), known);
    QCOMPARE(slotlabel(0), QString("4IN8OUT:01"));
    QCOMPARE(slotlabel(1), QString("4IN8OUT:02"));
    QCOMPARE(int(appstate->slotonline[0]), 1);
    QCOMPARE(int(appstate->slotonline[1]), 0);
    QCOMPARE(labelcolour(rig.devicebutton(0)), onlinecolour);
    QCOMPARE(labelcolour(rig.devicebutton(1)), offlinecolour);
    QVERIFY(rig.devicebutton(1)->isVisible());
    QVERIFY(!rig.devicebutton(2)->isVisible());
}

void tst_Search::silentsearchclosesport()
{
    Rig rig(2, 0.05);
    rig.w->actfindonline->trigger();
    QCOMPARE(rig.bus(0).count(0x01), 96);
    QCOMPARE(rig.bus(1).count(0x01), 96);
    QCOMPARE(rig.w->comshow->text(), QString("Can't Open"));
    QVERIFY(!rig.w->actrs232->isChecked());
    // Nobody answered: no port is left open behind the search.
    QVERIFY(!comctrl.portopen);
    for (int i = 0; i < FormChTool::slotcount; ++i)
        QVERIFY(!rig.devicebutton(i)->isVisible());
}

// The search gives up after 31 passes; the port it opened in the last one is closed too.
void tst_Search::passlimitclosesport()
{
    Rig rig(3, 0.05);
    QStringList ports { rig.bus(0).slavepath() };
    for (int i = 1; i <= 28; ++i)
        ports << QString("/dev/px-missing-%1").arg(i);
    ports << rig.bus(1).slavepath() << rig.bus(2).slavepath();
    rig.setports(ports);
    rig.search();
    QCOMPARE(rig.bus(0).count(0x01), 96);
    QCOMPARE(rig.bus(1).count(0x01), 96);
    QCOMPARE(rig.bus(2).count(0x01), 0);
    QCOMPARE(rig.w->comshow->text(), QString("Can't Open"));
    QVERIFY(!comctrl.portopen);
}

void tst_Search::searchstartsatfirstport()
{
    Rig rig(2, 0.05);
    rig.bus(1).addunit(0x16, 2);
    rig.search();
    QCOMPARE(comctrl.getportname(), rig.bus(1).slavepath());
    rig.search();
    // Each search probes from the first listed port again.
    QCOMPARE(rig.bus(0).count(0x01), 2 * 96);
    QCOMPARE(rig.bus(1).count(0x01), 2 * 96);
    QCOMPARE(comctrl.getportname(), rig.bus(1).slavepath());
    QCOMPARE(slotlabel(0), QString("2IN6OUT:02"));
    QVERIFY(!appstate->slotused[1]);
}

void tst_Search::addnew_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("after a search")
        << QStringList { "4x8" } << QStringList { "4IN8OUT:01", "2IN6OUT:05", "4IN8OUT:02" };
    QTest::newRow("each model counts its own")
        << QStringList { "4x8", "2x6", "2x4", "2x6" }
        << QStringList { "4IN8OUT:01", "2IN6OUT:05", "4IN8OUT:02", "2IN6OUT:01", "2IN4OUT:01",
               "2IN6OUT:02" };
}

void tst_Search::addnew()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, labels);
    Rig rig(1, 0.05);
    rig.bus().addunit(0x18, 1);
    rig.bus().addunit(0x16, 5);
    rig.search();
    QCOMPARE(slotlabel(1), QString("2IN6OUT:05"));
    for (const QString &a : actions) {
        QAction *act = a == "4x8" ? rig.w->actaddnew4x8
                                  : (a == "2x6" ? rig.w->actaddnew2x6 : rig.w->actaddnew2x4);
        act->trigger();
        // The button just filled is selected and its unit made current.
        int slot = 0;
        while (slot + 1 < FormChTool::slotcount && appstate->slotused[slot + 1])
            ++slot;
        QVERIFY(rig.devicebutton(slot)->isChecked());
        QCOMPARE(rig.devicebutton(slot)->text(), slotlabel(slot));
        QCOMPARE(appstate->curdev, finddevicerec(appstate->curtype, appstate->curaddr));
        QCOMPARE(slotlabel(slot).right(2).toInt(nullptr, 16), int(appstate->curaddr));
        QCOMPARE(int(appstate->slotonline[slot]), 0);
        QCOMPARE(int(appstate->curdev->online), 0);
    }
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(slotlabel(i), labels[i]);
    QCOMPARE(rig.w->addedcount, int(actions.size()));
}

void tst_Search::thirteenslots()
{
    Rig rig(1, 0.05);
    for (int i = 0; i < FormChTool::slotcount; ++i)
        rig.w->actaddnew2x4->trigger();
    QCOMPARE(slotlabel(12), QString("2IN4OUT:0d"));
    const int known = int(devicelist.size());
    rig.w->actaddnew4x8->trigger();
    rig.w->actaddnew2x6->trigger();
    // A unit answering a search finds no room either.
    rig.bus().addunit(0x18, 9);
    rig.search();
    QCOMPARE(int(devicelist.size()), known);
    QVERIFY(!hasdevicerec(0x18, 9));
    QCOMPARE(rig.w->addedcount, FormChTool::slotcount);
    QCOMPARE(slotlabel(12), QString("2IN4OUT:0d"));
}

void tst_Search::nocomport()
{
    Rig rig(0);
    rig.search();
    QCOMPARE(rig.w->comshow->text(), QString("Can't Open"));
    QVERIFY(!rig.w->actrs232->isChecked());
    QVERIFY(!comctrl.portopen);
}

void tst_Search::remotemenu()
{
    Rig rig(1, 0.05);
    rig.bus().addunit(0x18, 1);
    rig.search();
    QVERIFY(comctrl.portopen);

    // "No Connection" closes the port and draws every unit offline.
    rig.w->actnoconnection->trigger();
    QVERIFY(!comctrl.portopen);
    QVERIFY(!rig.w->actrs232->isChecked());
    QCOMPARE(rig.w->comshow->text(), QString("DisConnect"));
    QCOMPARE(int(appstate->slotonline[0]), 0);
    QCOMPARE(labelcolour(rig.devicebutton(0)), offlinecolour);

    // "RS232" reopens the port the search found.
    rig.w->actrs232->trigger();
    QVERIFY(rig.w->actrs232->isChecked());
    QVERIFY(comctrl.portopen);
    QCOMPARE(rig.w->comshow->text(), QFileInfo(rig.bus().slavepath()).fileName() + ":OK");
    rig.w->actrs232->trigger();
    QVERIFY(!comctrl.portopen);
    QCOMPARE(rig.w->comshow->text(), QString("DisConnect"));
}

// "RS232" on a port that does not open: the status line says so, the menu entry stays
// checked (the user asked for the port) and no port is open.
void tst_Search::remotemenuopenfails_data()
{
    QTest::addColumn<bool>("found");
    QTest::newRow("no search, no port opens") << false;
    QTest::newRow("the port found has vanished") << true;
}

void tst_Search::remotemenuopenfails()
{
    QFETCH(bool, found);
    Rig rig(1, 0.05);
    if (found) {
        rig.bus().addunit(0x18, 1);
        rig.search();
        QVERIFY(comctrl.devicefound);
        rig.w->actnoconnection->trigger();
        rig.bus().close();
    } else {
        rig.setports({ "/dev/no-such-port" });
        initcomlist();
    }
    QVERIFY(!comctrl.portopen);
    rig.w->actrs232->trigger();
    QCOMPARE(rig.w->comshow->text(), QString("Can't Open"));
    QVERIFY(rig.w->actrs232->isChecked());
    QVERIFY(!comctrl.portopen);
}

QTEST_MAIN(tst_Search)
#include "tst_search.moc"
