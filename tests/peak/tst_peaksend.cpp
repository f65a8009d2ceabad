// What the peak limiter view sends, read back at an emulated unit: the pacing over the send
// timer's ticks, edits on several outputs, links, reloads, a typed threshold, and the timer
// running on its own.
#include "formlimit2.h"
#include "peakfixture.h"
#include "senders.h"
#include "sendfixture.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

namespace {
QByteArray peakframe(int output, const PeakSetting &p)
{
    QByteArray data;
    data.append(char(0x10 + output));
    data.append(char(p.peakon));
    data.append(char(p.threshold & 0xff));
    data.append(char(p.threshold >> 8));
    data.append(char(p.attack));
    data.append(char(p.release));
    return emuwire::commandframe(0x18, 1, 0x31, data);
}
}

class tst_PeakSend : public QObject, SendFixture<FormLimit2>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pacing_data();
    void pacing();
    void typedthreshold();
    void realtime();

private:
    QPushButton *button(const QString &name) { return view->findChild<QPushButton *>(name); }
    // "3:1/200/11/5" for OUT3 on, threshold 200, attack 11, release 5; the frame must be
    // byte for byte the command the unit expects for that content.
    QString decode(const EmuFrame &f);
    // Ticks the send timer once; returns what the unit got for that tick.
    QString tick();

    DeviceRecord *dev = nullptr;
};

void tst_PeakSend::initTestCase()
{
    settimescale(0.2);
}

void tst_PeakSend::init()
{
    dev = freshpeakstate();
    QVERIFY(showview(new FormLimit2, &formlimit2));
    QVERIFY(openunit());
    view->pacing().sendtimer->stop();
    view->updatelimitview2(0);
    holdpacer();
    rig->bench.clearframes();
}

void tst_PeakSend::cleanup()
{
    closesend();
}

QString tst_PeakSend::decode(const EmuFrame &f)
{
    if (f.data.size() != 6 || !f.valid)
        return "bad:" + f.hex();
    const int output = quint8(f.data[0]) - 0x10;
    PeakSetting p;
    p.peakon = byte(f.data[1]);
    p.threshold = quint8(f.data[2]) | quint8(f.data[3]) << 8;
    p.attack = byte(f.data[4]);
    p.release = byte(f.data[5]);
    if (output < 0 || output > 7 || f.raw != peakframe(output, p))
        return "bad:" + f.hex();
    return QString("%1:%2/%3/%4/%5")
        .arg(output + 1)
        .arg(p.peakon)
        .arg(p.threshold)
        .arg(p.attack)
        .arg(p.release);
}

QString tst_PeakSend::tick()
{
    const int before = rig->bench.count(0x31);
    view->timetosend();
    if (!allarrived(rig->bench))
        return "timeout";
    const QList<EmuFrame> frames = rig->bench.frames(0x31);
    QStringList got;
    for (int i = before; i < frames.size(); ++i)
        got << decode(frames[i]);
    return got.isEmpty() ? "-" : got.join('+');
}

// Script: aN clicks OUT N's attack step-up, sN its switch, tN types 3.3 into its threshold,
// r reloads the view from a record that was changed behind its back, o takes the unit
// offline, t is one send-timer tick. sent: what the unit got on each tick.
void tst_PeakSend::pacing_data()
{
    QTest::addColumn<int>("links"); // output link mask, 0 for none
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("sent");

    QTest::newRow("four changes go at the next tick, then five quiet ticks")
        << 0 << "a1 a1 a1 a1 t t t t t t"
        << "1:0/200/14/5 - - - - -";
    QTest::newRow("a burst restarts the five-tick count")
        << 0 << "t t a1 a1 a1 a1 t a2 t t t t t"
        << "- - 1:0/200/14/5 - - - - 2:0/200/11/5";
    QTest::newRow("one change goes within five ticks") << 0 << "a3 t t t t t t"
                                                       << "- - - - 3:0/200/11/5 -";
    QTest::newRow("edits on two outputs both arrive") << 0 << "a1 s6 t t t t t t t"
                                                      << "- - - - 6:1/200/10/5 1:0/200/11/5 -";
    QTest::newRow("linked OUT2 and OUT5: the flush sends OUT5") << 0x12 << "a2 t t t t t t"
                                                                << "- - - - 5:0/200/11/5 -";
    QTest::newRow("a reload sends nothing") << 0 << "r t t t t t t t t t t"
                                            << "- - - - - - - - - -";
    // The first tick stands for the ticks that fall into the reload's wait.
    QTest::newRow("an edit after a reload goes alone") << 0 << "r t a4 t t t t t t"
                                                       << "- - - - - 4:0/300/11/5 -";
    QTest::newRow("offline nothing is sent") << 0 << "o a1 a1 a1 a1 a2 t t t t t t"
                                             << "- - - - - -";
}

void tst_PeakSend::pacing()
{
    QFETCH(int, links);
    QFETCH(QString, script);
    QFETCH(QString, sent);

    if (links) {
        appstate->outlinked = 1;
        for (int o = 0; o < 8; ++o)
            if (links & (1 << o))
                dev->linkmask[4 + o] = byte(links);
    }
    QStringList log;
    for (const QString &tok : script.split(' ', Qt::SkipEmptyParts)) {
        const QString n = tok.mid(1);
        switch (tok.at(0).toLatin1()) {
        case 'a':
            QTest::mouseClick(button("btnlimitupa" + n), Qt::LeftButton);
            break;
        case 's':
            QTest::mouseClick(button("limitswitch" + n), Qt::LeftButton);
            break;
        case 'r':
            for (PeakSetting &p : dev->peak)
                p.threshold = 300;
            view->updatelimitview2(0);
            break;
        case 'o':
            dev->online = 0;
            break;
        case 't':
            log << tick();
            break;
        }
    }
    QCOMPARE(log.join(' '), sent);
    QCOMPARE(view->pacing().pending, 0);
}

// Typed 3.3 reaches the unit as 233, 3.3 dBu, not a tenth below.
void tst_PeakSend::typedthreshold()
{
    QLineEdit *field = view->findChild<QLineEdit *>("Editlimitc7");
    typeinto(field, "3.3");
    QTest::keyClick(field, Qt::Key_Return);
    QStringList log;
    for (int i = 0; i < 5; ++i)
        log << tick();
    QCOMPARE(log.join(' '), QString("- - - - 7:0/233/10/5"));
}

// The view's own timer, in real time: one click arrives once, and nothing follows it.
void tst_PeakSend::realtime()
{
    settimescale(1.0);
    view->pacing().sendtimer->start();
    QTest::mouseClick(button("btnlimitdownb8"), Qt::LeftButton);
    QVERIFY(rig->bench.waitforframe(0x31, 5000));
    QTest::qWait(400);
    const QList<EmuFrame> frames = rig->bench.frames(0x31);
    settimescale(0.2);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(decode(frames[0]), QString("8:0/200/10/4"));
}

QTEST_MAIN(tst_PeakSend)
#include "tst_peaksend.moc"
