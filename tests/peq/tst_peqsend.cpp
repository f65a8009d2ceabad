// What the PEQ view's send timer sends, read back at an emulated unit: the pacing of
// crossover and FIR edits, every output and side with an unsent edit reaching the unit,
// edits held while the view reloads, an input current at a flush, and a unit change.
#include "peqrig.h"

#include <QAction>
#include <QElapsedTimer>

class tst_PeqSend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void pacing();
    void burst();
    void unsent_data();
    void unsent();
    void inputcurrent();
    void heldinreload();
    void unitchange();

private:
    PeqRig peq;
};

namespace {
// "4l2/301" for a crossover frame to OUT1's low-pass, slope 2, at 301; "4f" for a FIR frame;
// "bad" for a frame that is not byte for byte the command for its content.
QString decode(const EmuFrame &f)
{
    const int ch = f.data.isEmpty() ? -1 : quint8(f.data[0]) - 0x10 + 4;
    if (f.code == 0x24)
        return f.data.size() == 8 ? QString("%1f").arg(ch) : QString("bad");
    if (f.data.size() != 5)
        return "bad";
    const int side = quint8(f.data[1]);
    const int slope = quint8(f.data[2]);
    const int freq = quint8(f.data[3]) | quint8(f.data[4]) << 8;
    if (f.raw != xoverframe(0x18, ch, side, slope, freq))
        return "bad";
    return QString("%1%2%3/%4").arg(ch).arg(side ? 'l' : 'h').arg(slope).arg(freq);
}

QString received(EmuBench &bus)
{
    QStringList list;
    for (const EmuFrame &f : bus.frames())
        if (f.code == 0x23 || f.code == 0x24)
            list << decode(f);
    return list.join(' ');
}
}

void tst_PeqSend::initTestCase()
{
    QVERIFY(peq.start());
    peq.pick(4);
}

void tst_PeqSend::cleanupTestCase()
{
    peq.stop();
}

void tst_PeqSend::init()
{
    peq.reset();
    peq.pick(4);
    peq.bus().clearframes();
}

// Three changes between two fifth ticks go out as one frame at the next fifth tick.
void tst_PeqSend::pacing()
{
    QSlider *low = peq.ui()->sldreqfreqlow;
    for (int v : { 301, 302, 303 })
        low->setValue(v);
    peq.ticks(4);
    QVERIFY(peq.arrived(0x23, 0));
    peq.ticks(1);
    QVERIFY(peq.arrived(0x23, 1));
    QCOMPARE(received(peq.bus()), QString("4l2/303"));
    QCOMPARE(peq.pacer().pending, 0);
    QCOMPARE(peq.pacer().tick, 0);
}

// A fourth change goes out at the next tick, and both counters restart.
void tst_PeqSend::burst()
{
    peq.ticks(2);
    QSlider *low = peq.ui()->sldreqfreqlow;
    for (int v : { 301, 302, 303, 304 })
        low->setValue(v);
    peq.ticks(1);
    QVERIFY(peq.arrived(0x23, 1));
    QCOMPARE(peq.pacer().pending, 0);
    QCOMPARE(peq.pacer().tick, 0);
    low->setValue(305);
    peq.ticks(4);
    QVERIFY(peq.arrived(0x23, 1));
    peq.ticks(1);
    QVERIFY(peq.arrived(0x23, 2));
    QCOMPARE(received(peq.bus()), QString("4l2/304 4l2/305"));
}

void tst_PeqSend::unsent_data()
{
    QTest::addColumn<QString>("script"); // hN / lN a crossover slider, fN the FIR mode, pC a pick
    QTest::addColumn<QString>("sent");

    QTest::newRow("both sides in one window") << "h101 l301"
                                              << "4l2/301 4h2/101";
    QTest::newRow("a side, then another output's") << "l301 p5 h120"
                                                   << "5h2/120 4l2/301";
    QTest::newRow("an edit, then an input picked") << "l301 p1"
                                                   << "4l2/301";
    QTest::newRow("an edit, then an output picked") << "h99 p6"
                                                    << "4h2/99";
    QTest::newRow("the FIR mode, then a side") << "f1 l301"
                                               << "4l2/301 4f";
    QTest::newRow("one side edited twice goes once") << "l301 h90 l305"
                                                     << "4l2/305 4h2/90";
}

// Every output and side with an unsent edit reaches the unit, one frame a tick, the one
// changed last first: a second edit or a channel pick in the window loses nothing.
void tst_PeqSend::unsent()
{
    QFETCH(QString, script);
    QFETCH(QString, sent);

    Ui::FormEq *ui = peq.ui();
    for (const QString &s : script.split(' ')) {
        const int n = s.mid(1).toInt();
        if (s[0] == 'h')
            ui->sldreqfreqhigh->setValue(n);
        else if (s[0] == 'l')
            ui->sldreqfreqlow->setValue(n);
        else if (s[0] == 'f')
            QVERIFY(peq.choose(ui->comboBox_ir, n));
        else
            peq.pick(n);
    }
    peq.drain();
    QVERIFY(peq.arrived(0x23, int(sent.count("/"))));
    QCOMPARE(received(peq.bus()), sent);
}

// With an input shown, nothing of the crossover or FIR reaches the record or the unit: the
// curve's crossover drags and the slope combos have no output to act on.
void tst_PeqSend::inputcurrent()
{
    peq.pick(0);
    DeviceRecord *d = peq.dev();
    const XoverSetting before[] = { d->highpass[0], d->lowpass[0] };
    emit formeq->curve()->btnscutchangevalue(0, 250);
    emit formeq->curve()->btnscutchangevalue(1, 50);
    peq.ui()->cbxHPFSlopelow->setCurrentIndex(7);
    peq.ui()->comboBox_ir->setCurrentIndex(1);
    peq.ui()->sldreqfirlow->setValue(250);
    peq.drain();
    QVERIFY(peq.arrived(0x23, 0));
    QCOMPARE(peq.bus().count(0x24), 0);
    QCOMPARE(peq.pacer().unsentcount(), 0);
    QCOMPARE(d->lowpass[0].freq, before[1].freq);
    QCOMPARE(d->highpass[0].freq, before[0].freq);
    QCOMPARE(int(d->lowpass[0].slope), int(before[1].slope));
    QCOMPARE(int(d->fir[0].firmode), 0);
}

// Real time: an edit made while a channel pick reloads the view (the band panel's and the
// view's own 150 ms waits, the send timer running) is held until the reload has ended and
// then sent; a flush that falls while loading sends nothing and keeps it due.
void tst_PeqSend::heldinreload()
{
    settimescale(1.0);
    peq.pacer().sendtimer->start();
    bool during = false;
    QTimer::singleShot(100, formeq, [&] {
        during = appstate->peqbusy != 0;
        peq.ui()->sldreqfreqlow->setValue(320);
    });
    QElapsedTimer clock;
    clock.start();
    peq.pick(4);
    const qint64 done = EmuBench::nowus();
    QVERIFY(clock.elapsed() >= 250);
    QVERIFY(during);
    QVERIFY(peq.bus().waitforframe(0x23, 3000));
    QVERIFY(peq.bus().frames(0x23)[0].tfirstus >= done);
    QCOMPARE(received(peq.bus()), QString("4l2/320"));

    peq.pacer().sendtimer->stop();
    peq.ui()->sldreqfreqlow->setValue(330);
    formeq->loading = 1;
    peq.ticks(5);
    QCOMPARE(peq.pacer().pending, 0);
    QVERIFY(peq.arrived(0x23, 1));
    formeq->loading = 0;
    peq.ticks(1);
    QVERIFY(peq.arrived(0x23, 2));
    QCOMPARE(received(peq.bus()), QString("4l2/320 4l2/330"));
    settimescale(0.3);
}

// Before another unit becomes current, what is pending goes to the unit it was made on.
void tst_PeqSend::unitchange()
{
    peq.ui()->sldreqfreqhigh->setValue(110);
    peq.ui()->sldreqfreqlow->setValue(280);
    peq.rig->w->actaddnew2x4->trigger();
    QCOMPARE(int(appstate->curdev->devtype), 0x14);
    QVERIFY(peq.arrived(0x23, 2));
    QCOMPARE(received(peq.bus()), QString("4l2/280 4h2/110"));
    for (const EmuFrame &f : peq.bus().frames(0x23))
        QCOMPARE(int(f.type), 0x18);
    peq.rig->choose(0);
    QCOMPARE(appstate->curdev->devtype, peq.type);
}

QTEST_MAIN(tst_PeqSend)
#include "tst_peqsend.moc"
