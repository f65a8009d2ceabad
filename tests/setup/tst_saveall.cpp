// "Save all to PC" with a second unit online: its sequence struck at every moment ends at once
// with its one failure box and leaves an existing file as it was; and the LOCK, COPY and LINK
// buttons clicked while it reads open nothing inside its waits, and the save completes.
#include "dialogrun.h"
#include "strike.h"

class tst_SaveAll : public QObject
{
    Q_OBJECT

private slots:
    void moments_data();
    void moments();
    void nodialogs();
};

void tst_SaveAll::moments_data()
{
    momentrows({ { "in a settle wait", "unit offline" }, { "after an answer", "port closed" } });
}

// All thirty programs into an existing file: struck in program 1's blocks, after program 1's
// last answer (before program 2 is asked for), and in the wait for program 30's last block.
void tst_SaveAll::moments()
{
    QFETCH(QString, moment);
    QFETCH(QString, fault);
    QFETCH(double, scale);
    TwoUnits s(scale);
    s.connect();
    OldFile file("M73");
    Target t = blocks(moment, 0x61, 1, 26);
    if (moment == "in the last wait") {
        t.program = 30;
        t.late = true;
    }
    Strike strike(s, moment, fault, t);
    strike.follow(formsetview->progress);
    s.driver.filenames << file.path;
    s.click(form()->btnloadcurdata_4);

    strike.check("Cannot Save To PC ",
        "this file is save error\n can not be used and opened\n Please save Again");
    file.intact();
    // No program after the one struck was asked for.
    for (const EmuFrame &f : s.rig.bus().frames(0x61))
        QVERIFY(f.data.at(0) <= t.program);
    QCOMPARE(s.rig.strays(), QStringList());
}

// The view's and the tool bar's buttons, one in each of programs 2 to 7, as a user clicks
// them when the progress window lets a click through.
void tst_SaveAll::nodialogs()
{
    Session s(0.1);
    QByteArray all;
    for (int k = 1; k <= 30; ++k) {
        s.unit.setprogram(k, sampleprogram(k));
        all += sampleprogram(k);
    }
    s.connect();
    QTemporaryDir dir;
    const QString path = dir.filePath("all.M73");
    QStringList opened;
    s.driver.ondialog = [&](QDialog *d) {
        opened << d->metaObject()->className();
        d->reject();
    };
    const QList<QPushButton *> buttons { setviewbutton("pushButton_31"),
        setviewbutton("pushButton1"), setviewbutton("pushButton_21"), s.rig.toolbutton("btnLock"),
        s.rig.toolbutton("btnSave"), s.rig.toolbutton("btnDownload") };
    for (QPushButton *b : buttons)
        QVERIFY(b && b->isVisible());
    QStringList windows;
    int clicked = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (clicked == buttons.size())
            return;
        const int program = clicked + 2;
        bool asked = false;
        for (const EmuFrame &f : s.rig.bus().frames(0x61))
            asked = asked || (f.data.at(0) == program && f.data.at(1) == 5);
        if (!asked)
            return;
        QPushButton *b = buttons[clicked++];
        QVERIFY(formsetview->progress.isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
        for (const QString &w : s.rig.strays())
            if (!w.startsWith("QProgressDialog"))
                windows << w;
    });
    watch.start(5);
    s.driver.filenames << path;
    s.click(form()->btnloadcurdata_4);
    watch.stop();

    QCOMPARE(clicked, buttons.size());
    QCOMPARE(opened, QStringList());
    QCOMPARE(windows, QStringList());
    QCOMPARE(s.driver.titles(), QStringList { "Save All Data To PC OK " });
    QCOMPARE(readfile(path), all);
    QCOMPARE(s.rig.strays(), QStringList());
}

QTEST_MAIN(tst_SaveAll)
#include "tst_saveall.moc"
