// The set-device view's program operations with a second unit online, struck right after
// their first answer: the port closed, the unit gone offline. Each ends at once with its usual
// outcome, sends nothing more, sends nothing to the other unit, and marks nothing in the other
// unit's record. The other unit chosen on the device bar then waits for the operation's end.
#include "choosing.h"
#include "strike.h"

class tst_ProgramOpSequences : public QObject
{
    Q_OBJECT

private slots:
    void afterfirstanswer_data();
    void afterfirstanswer();
    void namescutshort_data();
    void namescutshort();
    void devicebarwaits_data();
    void devicebarwaits();
};

void tst_ProgramOpSequences::afterfirstanswer_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("code"); // of the first answer
    QTest::addColumn<QStringList>("titles"); // every box, confirmations included
    QTest::addColumn<QString>("fault");
    const QString readfailed = "Load Data Failed";
    const struct
    {
        const char *name;
        const char *button;
        int code;
        QStringList titles;
    } ops[] = {
        { "recall", "btn_loadprogram", 0x62, { readfailed } },
        { "working program", "btnloadcurdata", 0x61, { readfailed } },
        { "reset", "btnreset", 0x65, { "Reset Programes", readfailed } },
        { "delete", "btndelete", 0x66, { "Delete" } },
        { "refresh", "btn_ref", 0x64, {} },
    };
    for (const auto &op : ops)
        for (const char *fault : { "port closed", "unit offline" })
            QTest::newRow(qPrintable(QString(op.name) + ", " + fault))
                << op.button << op.code << op.titles << fault;
}

// Program 5 of the first unit is the one recalled or deleted.
void tst_ProgramOpSequences::afterfirstanswer()
{
    QFETCH(QString, button);
    QFETCH(int, code);
    QFETCH(QStringList, titles);
    QFETCH(QString, fault);
    TwoUnits s(0.1);
    s.unit.setprogram(5, sampleprogram(5));
    s.connect();
    s.refresh();
    s.select(0, 4);
    const byte othersprogram = s.second->curprogram;
    const byte othersnames = s.second->namesloaded;
    s.second->namesloaded = 0;
    s.driver.answer = "Yes";
    const bool blocks = code == 0x61;
    Strike strike(s, "after an answer", fault,
        { 0x61, 0, 2, blocks ? 3 : 1, code, 150, false, blocks ? 2 : -1 });
    s.click(formsetview->findChild<QPushButton *>(button));

    strike.ended(titles);
    if (QTest::currentTestFailed())
        return;
    if (button == "btn_loadprogram")
        QCOMPARE(int(s.first->curprogram), 5);
    QCOMPARE(s.second->curprogram, othersprogram);
    QCOMPARE(int(s.second->namesloaded), 0);
    s.second->namesloaded = othersnames;
    if (!titles.isEmpty() && titles.last() == "Load Data Failed")
        QCOMPARE(
            s.driver.boxes.last().text, QString("Can't Read Device Program\nPlease Try Again"));
    QCOMPARE(s.rig.strays(), QStringList());
}

void tst_ProgramOpSequences::namescutshort_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("fault");
    for (const char *fault : { "unit offline", "port closed" })
        QTest::newRow(qPrintable(QString("set button, ") + fault)) << "set button" << fault;
    QTest::newRow("reset, port closed") << "reset"
                                        << "port closed";
}

// A name list read cut short after the seventh name, that of the set button or the one after a
// reset: what came is not the unit's list. Back on the unit, the set button reads all forty
// names again, the presets show, and Load Program recalls the preset.
void tst_ProgramOpSequences::namescutshort()
{
    QFETCH(QString, operation);
    QFETCH(QString, fault);
    TwoUnits s(0.1);
    s.connect();
    const bool reset = operation == "reset";
    if (reset)
        s.refresh();
    QCOMPARE(int(s.first->namesloaded), reset ? 1 : 0);
    s.driver.answer = "Yes";
    Strike strike(s, "after an answer", fault, { 0x61, 0, 2, 7, 0x64, 150 });
    int answered = 0;
    if (fault == "unit offline") {
        // The unit's report comes with the seventh name, not the first.
        s.unit.clearfault(0x64);
        connect(&comctrl, &CComCtrl::loadname, s.rig.w, [&] {
            if (++answered == 6)
                Rig::disconnectafter(s.unit, 0x64);
        });
    }
    QPushButton *const setbutton = s.rig.toolbutton("btnSet");
    if (reset)
        s.click(form()->btnreset);
    else
        QTest::mouseClick(setbutton, Qt::LeftButton);

    strike.ended(reset ? QStringList { "Reset Programes", "Load Data Failed" } : QStringList());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(sent(s.rig.bus(), 0x64), names(1, 7));
    QCOMPARE(int(s.first->namesloaded), 0);
    s.driver.boxes.clear();
    {
        Unhurried u;
        if (fault == "unit offline")
            s.rig.clickconnect();
        else
            s.rig.w->actrs232->trigger();
    }
    QCOMPARE(appstate->curdev, s.first);
    QVERIFY(s.first->online);
    QVERIFY(comctrl.portopen);
    s.rig.bus().clearframes();
    QTest::mouseClick(setbutton, Qt::LeftButton);

    QCOMPARE(sent(s.rig.bus(), 0x64), names(1, 40));
    QCOMPARE(s.rig.bus().framesto(0x18, 2).size(), 0);
    QCOMPARE(int(s.first->namesloaded), 1);
    QCOMPARE(form()->effectwidget->item(0, 2)->text(), QString("PRESET 31").leftJustified(20));
    s.select(1, 0);
    s.rig.bus().clearframes();
    s.click(form()->btn_loadprogram);

    QCOMPARE(sent(s.rig.bus(), 0x62), QList<QByteArray> { QByteArray(1, 31) });
    QCOMPARE(s.unit.curprogram(), 31);
    QCOMPARE(int(s.first->curprogram), 31);
    QVERIFY2(s.driver.boxes.isEmpty(), qPrintable(s.driver.titles().join(',')));
}

void tst_ProgramOpSequences::devicebarwaits_data()
{
    QTest::addColumn<QString>("button"); // of the view, or the tool bar's set button
    QTest::addColumn<int>("code"); // of the answer the click comes after
    QTest::addColumn<int>("answers"); // how many of them
    QTest::addColumn<QStringList>("titles"); // every box, confirmations included
    QTest::newRow("recall") << "btn_loadprogram" << 0x62 << 1 << QStringList();
    QTest::newRow("working program") << "btnloadcurdata" << 0x61 << 3 << QStringList();
    QTest::newRow("reset") << "btnreset" << 0x65 << 1 << QStringList { "Reset Programes" };
    QTest::newRow("delete") << "btndelete" << 0x66 << 1 << QStringList { "Delete" };
    QTest::newRow("refresh, after the first name") << "btn_ref" << 0x64 << 1 << QStringList();
    QTest::newRow("set button, after the seventh name") << "btnSet" << 0x64 << 7 << QStringList();
}

// The other unit chosen on the device bar right after an answer of the operation: the
// operation goes on to its end on its own unit, as without the click, and the other unit gets
// nothing meanwhile. Then the other unit is current and takes the next edit.
void tst_ProgramOpSequences::devicebarwaits()
{
    QFETCH(QString, button);
    QFETCH(int, code);
    QFETCH(int, answers);
    QFETCH(QStringList, titles);
    TwoUnits s(0.1);
    s.unit.setprogram(5, sampleprogram(5));
    s.connect();
    if (button != "btnSet")
        s.refresh();
    s.select(0, 4);
    s.driver.answer = "Yes";
    const bool blocks = code == 0x61;
    Strike strike(s, "after an answer", "other unit chosen",
        { 0x61, 0, 2, answers, code, 150, false, blocks ? 2 : -1 });
    if (button == "btnSet")
        QTest::mouseClick(s.rig.toolbutton("btnSet"), Qt::LeftButton);
    else
        s.click(formsetview->findChild<QPushButton *>(button));

    QVERIFY(strike.struck);
    QCOMPARE(s.driver.titles(), titles);
    QTRY_COMPARE_WITH_TIMEOUT(appstate->curdev, s.second, 2000);
    QTest::qWait(100);
    QCOMPARE(s.rig.bus().framesto(0x18, 2).size(), 0);
    if (button == "btn_loadprogram") {
        QCOMPARE(s.unit.curprogram(), 5);
        QCOMPARE(int(s.first->curprogram), 5);
    }
    if (button == "btn_loadprogram" || button == "btnloadcurdata")
        QCOMPARE(s.first->images[0].tobytes(), s.unit.working());
    if (button == "btndelete")
        QVERIFY(!s.unit.exists(5));
    if (button == "btn_ref" || button == "btnSet" || button == "btnreset") {
        QCOMPARE(sent(s.rig.bus(), 0x64), names(1, 40));
        QCOMPARE(int(s.first->namesloaded), 1);
    }
    QCOMPARE(s.rig.strays(), QStringList());
    settimescale(0.1);
    choosing::takesnextedit(s.rig, s.second, s.first);
}

QTEST_MAIN(tst_ProgramOpSequences)
#include "tst_programopsequences.moc"
