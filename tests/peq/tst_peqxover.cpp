// The crossover of the PEQ view at an emulated unit: every way to set a side's frequency
// and slope, the low-pass kept above the high-pass, links, the reload, and what goes out.
#include "filtertables.h"
#include "peqrig.h"
#include "ui_formeqdraw.h"

class tst_PeqXover : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void edits_data();
    void edits();
    void payload();
    void linked();
    void reload();

private:
    PeqRig peq;
};

namespace {
QString freqshown(int index)
{
    return QString::number(float(freqtab[index]), 'f', 1);
}

// "h2/100" for a high-pass frame of slope 2 at index 100 to OUT1, "l..." for a low-pass;
// "bad" for a frame that is not byte for byte the command for that content.
QString decode(const EmuFrame &f)
{
    if (f.data.size() != 5)
        return "bad";
    const int side = quint8(f.data[1]);
    const int slope = quint8(f.data[2]);
    const int freq = quint8(f.data[3]) | quint8(f.data[4]) << 8;
    const int ch = quint8(f.data[0]) - 0x10 + 4;
    if (f.raw != xoverframe(0x18, ch, side, slope, freq))
        return "bad";
    return QString("%1%2/%3").arg(side ? 'l' : 'h').arg(slope).arg(freq);
}
}

void tst_PeqXover::initTestCase()
{
    QVERIFY(peq.start());
    peq.pick(4);
}

void tst_PeqXover::cleanupTestCase()
{
    peq.stop();
}

void tst_PeqXover::init()
{
    peq.reset();
}

void tst_PeqXover::edits_data()
{
    QTest::addColumn<int>("high"); // OUT1's record before
    QTest::addColumn<int>("low");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("highafter");
    QTest::addColumn<int>("lowafter");
    QTest::addColumn<QString>("lowtext"); // empty: the table frequency of the slider
    QTest::addColumn<QString>("sent");

    QTest::newRow("low-pass slider below the high-pass stops above it")
        << 100 << 300 << "lowslider 90" << 100 << 101 << "70.2"
        << "l2/101";
    QTest::newRow("high-pass slider above the low-pass stops below it")
        << 100 << 300 << "highslider 310" << 299 << 300 << ""
        << "h2/299";
    QTest::newRow("typed 21900 into the high-pass under a low-pass at 1 kHz")
        << 100 << 238 << "hightype 21900" << 237 << 238 << ""
        << "h2/237";
    QTest::newRow("typed 1000 into the low-pass")
        << 100 << 300 << "lowtype 1000" << 100 << 238 << "1000.0"
        << "l2/238";
    QTest::newRow("typed halfway takes the lower entry")
        << 100 << 300 << "lowtype 990.5" << 100 << 237 << "981.0"
        << "l2/237";
    QTest::newRow("typed and left with the mouse changes nothing")
        << 100 << 300 << "lowleave 1000" << 100 << 300 << "1000"
        << "";
    QTest::newRow("typed text that is no number is the lowest position")
        << 100 << 300 << "hightype abc" << 35 << 300 << ""
        << "h2/35";
    QTest::newRow("Up in the low-pass field") << 100 << 300 << "lowkey up" << 100 << 301 << ""
                                              << "l2/301";
    QTest::newRow("Up in the low-pass field at the end")
        << 100 << 398 << "lowkey up" << 100 << 398 << ""
        << "";
    QTest::newRow("Down in the high-pass field at the end")
        << 35 << 300 << "highkey down" << 35 << 300 << ""
        << "";
    QTest::newRow("step buttons") << 100 << 300 << "lowup lowup lowdown highdown" << 99 << 301 << ""
                                  << "h2/99 l2/301";
    QTest::newRow("L dragged on the curve") << 100 << 300 << "drag 0 250" << 100 << 250 << ""
                                            << "l2/250";
    QTest::newRow("H dragged onto the low-pass") << 100 << 300 << "drag 1 300" << 299 << 300 << ""
                                                 << "h2/299";
    QTest::newRow("L dragged below the high-pass")
        << 100 << 300 << "drag 0 60" << 100 << 101 << "70.2"
        << "l2/101";
    QTest::newRow("low-pass slope") << 100 << 300 << "lowslope 8" << 100 << 300 << ""
                                    << "l8/300";
    QTest::newRow("both slopes in one window")
        << 100 << 300 << "highslope 0 lowslope 5" << 100 << 300 << ""
        << "l5/300 h0/100";
}

// Every input path moves the slider (or the combo); the handler writes the record, the
// fields follow, and every side changed reaches the unit, the one changed last first.
void tst_PeqXover::edits()
{
    QFETCH(int, high);
    QFETCH(int, low);
    QFETCH(QString, action);
    QFETCH(int, highafter);
    QFETCH(int, lowafter);
    QFETCH(QString, lowtext);
    QFETCH(QString, sent);

    DeviceRecord *d = peq.dev();
    d->highpass[0].freq = high;
    d->lowpass[0].freq = low;
    peq.pick(4);
    peq.bus().clearframes();
    Ui::FormEq *ui = peq.ui();
    const QStringList words = action.split(' ');
    for (int i = 0; i < words.size(); ++i) {
        const QString &w = words[i];
        const bool lowside = w.startsWith("low");
        QLineEdit *field = lowside ? ui->Editeqfreqlow : ui->Editeqfreqhigh;
        if (w.endsWith("slider")) {
            (lowside ? ui->sldreqfreqlow : ui->sldreqfreqhigh)->setValue(words[++i].toInt());
        } else if (w.endsWith("type")) {
            QVERIFY(peq.enter(field, words[++i]));
        } else if (w.endsWith("leave")) {
            QVERIFY(peq.focus(field));
            typeinto(field, words[++i]);
            QTest::mouseClick(lowside ? ui->Editeqfreqhigh : ui->Editeqfreqlow, Qt::LeftButton);
        } else if (w.endsWith("key")) {
            QVERIFY(peq.focus(field));
            QTest::keyClick(field, words[++i] == "up" ? Qt::Key_Up : Qt::Key_Down);
        } else if (w.endsWith("up") || w.endsWith("down")) {
            peq.click(QString("btn%1eqfreq%2")
                          .arg(w.endsWith("up") ? "up" : "down", lowside ? "low" : "high"));
        } else if (w == "drag") {
            const int side = words[++i].toInt();
            emit formeq->curve()->btnscutchangevalue(side, words[++i].toInt());
        } else if (w.endsWith("slope")) {
            QVERIFY(
                peq.choose(lowside ? ui->cbxHPFSlopelow : ui->cbxHPFSlopehigh, words[++i].toInt()));
        }
    }

    QCOMPARE(d->highpass[0].freq, highafter);
    QCOMPARE(d->lowpass[0].freq, lowafter);
    QCOMPARE(ui->sldreqfreqhigh->value(), highafter);
    QCOMPARE(ui->sldreqfreqlow->value(), lowafter);
    QCOMPARE(ui->Editeqfreqhigh->text(), freqshown(highafter));
    QCOMPARE(ui->Editeqfreqlow->text(), lowtext.isEmpty() ? freqshown(lowafter) : lowtext);
    QCOMPARE(int(formeq->curve()->lppoint.x), freqtabx(lowafter));
    QCOMPARE(int(formeq->curve()->hppoint.x), freqtabx(highafter));

    peq.drain();
    QVERIFY(peq.arrived(0x23, sent.isEmpty() ? 0 : int(sent.count(' ')) + 1));
    QStringList got;
    for (const EmuFrame &f : peq.bus().frames(0x23))
        got << decode(f);
    QCOMPARE(got.join(' '), sent);
    QCOMPARE(peq.bus().count(0x24), 0);
}

// The frame for OUT1's low-pass, slope 2, at 1 kHz.
void tst_PeqXover::payload()
{
    peq.dev()->lowpass[0] = { 2, 200 };
    peq.pick(4);
    peq.bus().clearframes();
    QVERIFY(peq.enter(peq.ui()->Editeqfreqlow, "1000"));
    peq.drain();
    QVERIFY(peq.arrived(0x23, 1));
    const QList<EmuFrame> frames = peq.bus().frames(0x23);
    QCOMPARE(frames.size(), 1);
    QVERIFY2(frames[0].hex().startsWith("11 22 33 18 01 23 05 10 01 02 EE 00 "),
        qPrintable(frames[0].hex()));
    QCOMPARE(frames[0].raw, xoverframe(0x18, 4, 1, 2, 238));
}

// A slope changed on OUT2, linked with OUT1 and OUT3 (mask 5 on each), goes into all three
// records; only OUT2's frame is sent.
void tst_PeqXover::linked()
{
    DeviceRecord *d = peq.dev();
    d->linkmask[4] = d->linkmask[5] = d->linkmask[6] = 0x07;
    appstate->outlinked = 1;
    peq.pick(5);
    peq.bus().clearframes();
    QVERIFY(peq.choose(peq.ui()->cbxHPFSlopehigh, 6));
    peq.ui()->sldreqfreqhigh->setValue(120);
    for (int o : { 0, 1, 2 }) {
        QCOMPARE(int(d->highpass[o].slope), 6);
        QCOMPARE(d->highpass[o].freq, 120);
    }
    QCOMPARE(int(d->highpass[3].slope), 2);
    peq.drain();
    QVERIFY(peq.arrived(0x23, 1));
    QCOMPARE(raws(peq.bus().frames(0x23)), QList<QByteArray> { xoverframe(0x18, 5, 0, 6, 120) });
}

// A reload writes nothing and sends nothing, yet a stored low-pass at or below the
// high-pass is put above it on the slider; the record keeps what it holds.
void tst_PeqXover::reload()
{
    DeviceRecord *d = peq.dev();
    d->highpass[2] = { 3, 100 };
    d->lowpass[2] = { 4, 90 };
    peq.pick(6);
    QCOMPARE(peq.ui()->sldreqfreqlow->value(), 101);
    QCOMPARE(peq.ui()->cbxHPFSlopelow->currentIndex(), 4);
    QCOMPARE(peq.ui()->cbxHPFSlopehigh->currentIndex(), 3);
    QCOMPARE(d->lowpass[2].freq, 90);
    QCOMPARE(int(formeq->loading), 0);
    QCOMPARE(peq.pacer().unsentcount(), 0);
    peq.drain();
    QVERIFY(peq.arrived(0x23, 0));
    QCOMPARE(peq.bus().count(0x23), 0);
}

QTEST_MAIN(tst_PeqXover)
#include "tst_peqxover.moc"
