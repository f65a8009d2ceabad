// The set-device view's program files with a second unit online, struck at every moment of
// their request sequences: the port closed, the unit gone offline. Each ends at once with its
// one failure box, sends nothing more, sends nothing to the other unit, and leaves an existing
// file as it was.
#include "strike.h"

namespace {
const QString tryagain = "Please Try Again";
}

class tst_FileSequences : public QObject
{
    Q_OBJECT

private slots:
    void savetopc_data();
    void savetopc();
    void loadfrompc_data();
    void loadfrompc();
};

void tst_FileSequences::savetopc_data()
{
    momentrows({ { "in a settle wait", "port closed" }, { "in the last wait", "unit offline" } });
}

// Preset 31 into an existing file.
void tst_FileSequences::savetopc()
{
    QFETCH(QString, moment);
    QFETCH(QString, fault);
    QFETCH(double, scale);
    TwoUnits s(scale);
    s.connect();
    s.refresh();
    s.select(1, 0);
    OldFile file("K73");
    Strike strike(s, moment, fault, blocks(moment, 0x61, 31, 3));
    strike.follow(formsetview->progress);
    s.driver.filenames << file.path;
    s.click(form()->btnloadcurdata_3);

    strike.check("Cannot Save To PC ", tryagain);
    file.intact();
    QCOMPARE(s.rig.strays(), QStringList());
}

void tst_FileSequences::loadfrompc_data()
{
    momentrows({ { "in a settle wait", "unit offline" }, { "in the last wait", "port closed" } });
}

// A program file into user program 3; the other unit's program 3 stays as it was.
void tst_FileSequences::loadfrompc()
{
    QFETCH(QString, moment);
    QFETCH(QString, fault);
    QFETCH(double, scale);
    TwoUnits s(scale);
    s.connect();
    s.refresh();
    const QByteArray others = s.other.program(3);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K73");
    writefile(path, sampleprogram(7));
    s.select(0, 2);
    Strike strike(s, moment, fault, blocks(moment, 0x60, 3, 3));
    strike.follow(formsetview->progress);
    s.driver.filenames << path;
    s.click(form()->btnloadFromPc);

    strike.check("Download Program Failed ", tryagain);
    // Nor was the name read back.
    QCOMPARE(s.rig.bus().count(0x64), 0);
    QCOMPARE(s.other.program(3), others);
    QVERIFY(!s.other.exists(3));
    QCOMPARE(s.rig.strays(), QStringList());
}

QTEST_MAIN(tst_FileSequences)
#include "tst_filesequences.moc"
