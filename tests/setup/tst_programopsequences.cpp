// The set-device view's program operations with a second unit online, struck right after
// their first answer: the port closed, the unit gone offline, the other unit chosen. Each ends
// at once with its usual outcome, sends nothing more, sends nothing to the other unit, and
// marks nothing in the other unit's record.
#include "strike.h"

class tst_ProgramOpSequences : public QObject
{
    Q_OBJECT

private slots:
    void afterfirstanswer_data();
    void afterfirstanswer();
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
        for (const char *fault : { "port closed", "unit offline", "other unit chosen" })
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

QTEST_MAIN(tst_ProgramOpSequences)
#include "tst_programopsequences.moc"
