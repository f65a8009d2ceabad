// The PEQ view showing a channel of a 4-in/8-out unit when a unit of a smaller model is chosen
// on the device bar: it moves to a channel that unit has (the first of the same side when the
// unit lacks the one shown) and shows that channel's bands, crossover and FIR; every kind of
// control then sends for that channel only, read back byte for byte at the emulated unit.
#include "../connect/choosing.h"
#include "../connect/modaldriver.h"
#include "../connect/programs.h"
#include "bandframes.h"
#include "emuimage.h"
#include "peqrig.h"
#include "shownwindows.h"

#include <functional>

using namespace choosing;

class tst_PeqChannels : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void unitlacks_data();
    void unitlacks();
    void picknoted();

private:
    PeqRig peq;
};

namespace {
const byte smalladdr = 2;

void put16(QByteArray &img, int offset, int v)
{
    img[offset] = char(v & 0xff);
    img[offset + 1] = char(v >> 8);
}

// Band b of channel c as the image keeps it: type, frequency, gain, 40 - q.
void putband(QByteArray &img, int c, int b, int type, int freq, int gain, int q)
{
    img[emuimage::peq(c, b)] = char(type);
    put16(img, emuimage::peq(c, b) + 1, freq);
    put16(img, emuimage::peq(c, b) + 3, gain);
    img[emuimage::peq(c, b) + 5] = char(40 - q);
}

void putxover(QByteArray &img, int o, int side, int slope, int freq)
{
    img[emuimage::xover(o) + 3 * side] = char(slope);
    put16(img, emuimage::xover(o) + 3 * side + 1, freq);
}

// The image bytes that hold channel c's settings.
QByteArray channelbytes(const QByteArray &img, int c)
{
    QByteArray b = img.mid(emuimage::peq(c, 0), 6 * DeviceRecord::bands)
        + img.mid(emuimage::gain(c), 3) + img.mid(emuimage::flags(c), 1);
    if (c >= 4)
        b += img.mid(emuimage::xover(c - 4), 6) + img.mid(emuimage::fir(c - 4), 13);
    return b;
}

QByteArray command(byte type, int code, QList<int> data)
{
    return commandto(type, smalladdr, code, data);
}
}

void tst_PeqChannels::cleanup()
{
    if (formeq)
        formeq->closewindows();
    peq.stop();
}

void tst_PeqChannels::unitlacks_data()
{
    QTest::addColumn<int>("shown"); // chindex shown on the 4-in/8-out unit
    QTest::addColumn<int>("type"); // of the unit chosen then
    QTest::addColumn<int>("moved"); // chindex the view shows for that unit
    QTest::addColumn<QString>("bar");

    QTest::newRow("OUT7, 2-in/4-out chosen") << 10 << 0x14 << 4 << "oo--xooo----";
    QTest::newRow("OUT8, 2-in/6-out chosen") << 11 << 0x16 << 4 << "oo--xooooo--";
    QTest::newRow("IN-C, 2-in/4-out chosen") << 2 << 0x14 << 0 << "xo--oooo----";
    QTest::newRow("IN-D, 2-in/6-out chosen") << 3 << 0x16 << 0 << "xo--oooooo--";
    QTest::newRow("OUT5, 2-in/4-out chosen") << 8 << 0x14 << 4 << "oo--xooo----";
    // A channel the unit has stays shown.
    QTest::newRow("OUT6, 2-in/6-out chosen") << 9 << 0x16 << 9 << "oo--ooooox--";
    QTest::newRow("IN-B, 2-in/4-out chosen") << 1 << 0x14 << 1 << "ox--oooo----";
}

void tst_PeqChannels::unitlacks()
{
    QFETCH(int, shown);
    QFETCH(int, type);
    QFETCH(int, moved);
    QFETCH(QString, bar);
    const byte t = byte(type);
    const bool output = moved >= 4;
    const int o = moved - 4;
    const int code = wirecode(moved);

    // The channel the view must show, with values of its own; the one shown before, where
    // the unit lacks it, with others (its FIR on, its mute set).
    QByteArray img = sampleprogram(2);
    for (int b = 0; b < DeviceRecord::bands; ++b)
        putband(img, moved, b, 0, 150 + 10 * b, 300, 20);
    img[emuimage::gain(moved)] = 0;
    put16(img, emuimage::gain(moved) + 1, 400);
    img[emuimage::flags(moved)] = 0x10;
    if (output) {
        putxover(img, o, 0, 2, 90);
        putxover(img, o, 1, 2, 300);
        const int f = emuimage::fir(o);
        img[f] = 1; // high-pass
        img[f + 1] = 2; // its window: rectangular
        img[f + 2] = 0;
        img[f + 3] = 6;
        img[f + 4] = 0x03; // order 3, IIR
        put16(img, f + 5, 250);
        put16(img, f + 7, 320);
        put16(img, f + 9, 220);
        put16(img, f + 11, 330);
    }
    if (shown != moved) {
        for (int b = 0; b < DeviceRecord::bands; ++b)
            putband(img, shown, b, 0, 250 + 10 * b, 200, 10);
        img[emuimage::gain(shown)] = 1;
        put16(img, emuimage::gain(shown) + 1, 300);
        if (shown >= 4) {
            putxover(img, shown - 4, 0, 3, 120);
            putxover(img, shown - 4, 1, 3, 350);
            img[emuimage::fir(shown - 4) + 4] = char(0x83);
        }
    }

    peq.rig = std::make_unique<Rig>(1, 0.1);
    Rig &rig = *peq.rig;
    rig.bus().addunit(0x18, 1).setworking(sampleprogram(1));
    EmuUnit &unit = rig.bus().addunit(t, smalladdr);
    unit.setworking(img);
    ModalDriver boxes;
    rig.search();
    DeviceRecord *small = connectunit(rig, t, smalladdr);
    QVERIFY(small);
    QVERIFY(connectunit(rig, 0x18, 1));
    QTest::mouseClick(rig.w->pushButton_6, Qt::LeftButton);
    QVERIFY(formeq->isVisible());
    peq.pick(shown);
    QCOMPARE(formeq->curch, shown);

    rig.bus().clearframes();
    ShownWindows windows;
    windows.watching = true;
    rig.choose(slotof(t, smalladdr));
    QCOMPARE(appstate->curdev, small);
    QCOMPARE(windows.shown, QStringList());

    // The channel bar, the bands, the gain and mute, the bypass-all and the output area are
    // the moved-to channel's of the unit chosen.
    QCOMPARE(peq.channelbar(), bar);
    QCOMPARE(formeq->curch, moved);
    QCOMPARE(appstate->peqch, moved);
    for (int b = 0; b < 3; ++b)
        QCOMPARE(peq.find<QSlider>(b ? QString("sldreqfreq_%1").arg(b + 1) : "sldreqfreq")->value(),
            150 + 10 * b);
    QCOMPARE(peq.find<QSlider>("sldreqgain")->value(), 300);
    QCOMPARE(peq.find<QSlider>("sldreqq")->value(), 20);
    QCOMPARE(peq.ui()->vlSliderGain_1->value(), 400);
    QVERIFY(peq.ui()->eq_btngainm->styleSheet().contains("PEQ03c.png"));
    QVERIFY(!peq.ui()->btneqbypassall->isChecked());
    QCOMPARE(peq.ui()->widgetoutaa->isVisible(), output);
    if (output) {
        QCOMPARE(peq.ui()->comboBox_ir->currentIndex(), 0);
        QVERIFY(peq.ui()->widget_iir->isVisible());
        QVERIFY(!formeq->firview->isVisible());
        QCOMPARE(peq.ui()->sldreqfreqhigh->value(), 90);
        QCOMPARE(peq.ui()->sldreqfreqlow->value(), 300);
    }
    QCOMPARE(rig.bus().count(), 0);

    const QByteArray lacking = channelbytes(unit.working(), shown);
    const auto band = [&](int b, int bandtype, int freq, int gain, int q) {
        return peqframe(t, smalladdr, moved, b, bandtype, freq, gain, q);
    };
    const auto gain
        = [&](int mute, int level) { return gainframe(t, smalladdr, moved, mute, level); };
    struct Step
    {
        const char *what;
        std::function<void()> act;
        QByteArray frame;
    };
    QList<Step> steps = {
        { "band frequency", [&] { peq.click("btnupeqfreq"); }, band(0, 0x00, 151, 300, 20) },
        { "band gain", [&] { peq.click("btnupeqgain_2"); }, band(1, 0x00, 160, 301, 20) },
        { "band Q", [&] { peq.click("btnupeqq_3"); }, band(2, 0x00, 170, 300, 21) },
        { "band type", [&] { QVERIFY(peq.choose(peq.find<QComboBox>("cbxHPFSlope_4"), 1)); },
            band(3, 0x01, 118, 300, 1) },
        { "band bypass", [&] { peq.click("btneqbypass"); }, band(0, 0x80, 151, 300, 20) },
        { "bypass-all", [&] { peq.click("btneqbypassall"); }, command(t, 0x22, { code, 0x11 }) },
        { "mute", [&] { peq.click("eq_btngainm"); }, gain(1, 400) },
        { "channel gain", [&] { peq.click("eqbtnup"); }, gain(1, 401) },
    };
    if (output) {
        steps += {
            { "crossover frequency", [&] { peq.click("btnupeqfreqhigh"); },
                command(t, 0x23, { code, 0, 2, 91, 0 }) },
            { "crossover slope", [&] { QVERIFY(peq.choose(peq.ui()->cbxHPFSlopelow, 3)); },
                command(t, 0x23, { code, 1, 3, 300 & 0xff, 300 >> 8 }) },
            { "FIR mode", [&] { QVERIFY(peq.choose(peq.ui()->comboBox_ir, 1)); },
                command(t, 0x24, { code, 1, 2, 0x83, 250, 0, 320 & 0xff, 320 >> 8 }) },
            { "FIR edge",
                [&] {
                    QVERIFY(peq.focus(peq.ui()->btnupeqfreqhigh_2));
                    peq.click("btnupeqfreqhigh_2");
                },
                command(t, 0x24, { code, 1, 2, 0x83, 251, 0, 320 & 0xff, 320 >> 8 }) },
        };
    }

    for (const Step &s : steps) {
        const qsizetype before = commandsto(rig.bus(), t, smalladdr).size();
        s.act();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(QTest::qWaitFor(
                     [&] { return commandsto(rig.bus(), t, smalladdr).size() > before; }, 3000),
            s.what);
        QTest::qWait(100);
        const QList<EmuFrame> got = commandsto(rig.bus(), t, smalladdr);
        QVERIFY2(got.size() == before + 1, s.what);
        QVERIFY2(
            got.last().raw == s.frame, qPrintable(QString("%1: %2").arg(s.what, got.last().hex())));
    }
    QTest::qWait(400);
    // The combos' lists aside, only the FIR mode brings up a window: the FIR response.
    windows.shown.removeAll("QComboBoxPrivateContainer \"\"");
    windows.shown.removeDuplicates();
    QCOMPARE(windows.shown, output ? QStringList { "FormFir \"FIR\"" } : QStringList());
    QCOMPARE(commandsto(rig.bus(), t, smalladdr).size(), steps.size());
    QCOMPARE(commandsto(rig.bus(), 0x18, 1).size(), 0);
    QCOMPARE(rig.bus().count(), rig.bus().count(0x56) + int(steps.size()));
    if (shown != moved)
        QCOMPARE(channelbytes(unit.working(), shown), lacking);
    QCOMPARE(boxes.titles(), QStringList());
}

// OUT7 picked during the wait of another pick's reload and the 2-in/4-out unit chosen right
// after: the pick, noted until the running reload is over, shows OUT1 of that unit.
void tst_PeqChannels::picknoted()
{
    peq.rig = std::make_unique<Rig>(1, 0.1);
    Rig &rig = *peq.rig;
    rig.bus().addunit(0x18, 1).setworking(sampleprogram(1));
    rig.bus().addunit(0x14, smalladdr).setworking(sampleprogram(2));
    ModalDriver boxes;
    rig.search();
    DeviceRecord *small = connectunit(rig, 0x14, smalladdr);
    QVERIFY(small);
    QVERIFY(connectunit(rig, 0x18, 1));
    QTest::mouseClick(rig.w->pushButton_6, Qt::LeftButton);
    peq.pick(4);
    // The reload's waits at their own length, so the clicks land inside them.
    settimescale(1.0);

    bool clicked = false;
    QTimer::singleShot(30, formeq, [&] {
        clicked = true;
        peq.pick(10);
        rig.choose(slotof(0x14, smalladdr));
    });
    peq.pick(5);
    QVERIFY(clicked);
    QCOMPARE(appstate->curdev, small);
    QCOMPARE(formeq->curch, 4);
    QCOMPARE(peq.channelbar(), QString("oo--xooo----"));

    rig.bus().clearframes();
    const PeqBand b = small->peq[4][0];
    peq.click("btnupeqfreq");
    QVERIFY(rig.bus().waitforframe(0x20, 3000));
    QTest::qWait(300);
    const QList<EmuFrame> got = commandsto(rig.bus(), 0x14, smalladdr);
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0].raw, peqframe(0x14, smalladdr, 4, 0, b.bandtype, b.freq + 1, b.gain, b.q));
    QCOMPARE(commandsto(rig.bus(), 0x18, 1).size(), 0);
    QCOMPARE(boxes.titles(), QStringList());
}

QTEST_MAIN(tst_PeqChannels)
#include "tst_peqchannels.moc"
