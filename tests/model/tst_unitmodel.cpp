/*
 * Checks the unitmodel lookups from two starting points: a device type byte, which gives a model
 * index and channel counts, and a model index, which gives the counts and the twelve-strip layout.
 * Qt Test runs each slot once per row of its _data partner. The two string helpers fold twelve
 * per-channel answers into one value, so a row holds a whole layout and a mismatch prints it.
 */
#include "unitmodel.h"

#include <QtTest>

// Strips of the twelve the views lay out (IN-A..IN-D, OUT1..OUT8) a model has, '1' for shown.
static QString stripsof(int modelindex)
{
    QString s;
    for (int c = 0; c < 12; ++c)
        s += unitmodel::channelshown(modelindex, c) ? '1' : '0';
    return s;
}

// The channel a view shows on the model in place of each of the twelve, by chindex.
static QString shownas(int modelindex)
{
    // Joined with spaces because indexes 10 and 11 take two digits and would otherwise run
    // together.
    QStringList s;
    for (int c = 0; c < 12; ++c)
        s << QString::number(unitmodel::channelon(modelindex, c));
    return s.join(' ');
}

class tst_UnitModel : public QObject
{
    Q_OBJECT

private slots:
    void bytype_data()
    {
        QTest::addColumn<int>("devtype");
        QTest::addColumn<int>("modelindex");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("outputs");
        QTest::newRow("4/8") << 0x18 << 0 << 4 << 8;
        QTest::newRow("2/6") << 0x16 << 1 << 2 << 6;
        QTest::newRow("2/4") << 0x14 << 2 << 2 << 4;
        // A type no model has shows every channel.
        QTest::newRow("zero") << 0x00 << -1 << 4 << 8;
        // Lies between two known types, so a lookup by range or nearest value would fail here.
        QTest::newRow("between") << 0x15 << -1 << 4 << 8;
        QTest::newRow("ff") << 0xff << -1 << 4 << 8;
    }
    void bytype()
    {
        QFETCH(int, devtype);
        QFETCH(int, modelindex);
        QFETCH(int, inputs);
        QFETCH(int, outputs);
        const auto t = static_cast<unsigned char>(devtype);
        QCOMPARE(unitmodel::modelindexof(t), modelindex);
        QCOMPARE(unitmodel::inputsof(t), inputs);
        QCOMPARE(unitmodel::outputsof(t), outputs);
    }

    void bymodel_data()
    {
        QTest::addColumn<int>("modelindex");
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("outputs");
        QTest::addColumn<QString>("strips");
        // A channel the model lacks is shown as the first of its side.
        QTest::addColumn<QString>("shown");
        const QString all = "0 1 2 3 4 5 6 7 8 9 10 11";
        QTest::newRow("0") << 0 << true << 4 << 8 << "111111111111" << all;
        // Outputs start at index 4 even with two inputs. Here inputs 0-1 and outputs 4-9 exist, so
        // 2 and 3 fall back to 0, and 10 and 11 to 4.
        QTest::newRow("1") << 1 << true << 2 << 6 << "110011111100"
                           << "0 1 0 0 4 5 6 7 8 9 4 4";
        QTest::newRow("2") << 2 << true << 2 << 4 << "110011110000"
                           << "0 1 0 0 4 5 6 7 4 4 4 4";
        // The index modelindexof gives for an unknown type; 3 is the first past the last model.
        QTest::newRow("-1") << -1 << false << 4 << 8 << "111111111111" << all;
        QTest::newRow("3") << 3 << false << 4 << 8 << "111111111111" << all;
    }
    void bymodel()
    {
        QFETCH(int, modelindex);
        QFETCH(bool, known);
        QFETCH(int, inputs);
        QFETCH(int, outputs);
        QFETCH(QString, strips);
        QFETCH(QString, shown);
        // Only this check tells model 0 from an unknown index, as their other columns are equal.
        QCOMPARE(unitmodel::knownmodel(modelindex), known);
        QCOMPARE(unitmodel::inputsofmodel(modelindex), inputs);
        QCOMPARE(unitmodel::outputsofmodel(modelindex), outputs);
        QCOMPARE(stripsof(modelindex), strips);
        QCOMPARE(shownas(modelindex), shown);
    }
};

QTEST_GUILESS_MAIN(tst_UnitModel)
#include "tst_unitmodel.moc"
