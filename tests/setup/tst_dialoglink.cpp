// The channel link dialog against an emulated unit: the grids it shows for the record's
// masks, the masks it sends for the grids, hiding by model, and the read-back of the unit's
// working program that alone changes the record.
#include "dialogrun.h"
#include "programs.h"

#include "dialoglink.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>

namespace {

using Masks = QByteArray; // 12 bytes, IN A..IN D, OUT1..OUT8

const Masks unlinked = QByteArray::fromHex("010204080102040810204080");

QByteArray withmasks(const Masks &masks)
{
    QByteArray img = sampleprogram(4);
    img.replace(emuimage::link(0), 12, masks);
    return img;
}

QString radioname(int ch, int row)
{
    return ch < 4 ? QString("rblink%1%2").arg(QChar('a' + ch)).arg(row + 1)
                  : QString("rblinko%1%2").arg(ch - 3).arg(row + 1);
}

// The row each channel's column has checked, -1 for none or more than one.
QList<int> checkedrows(DialogLink *dlg)
{
    QList<int> rows;
    for (int ch = 0; ch < 12; ++ch) {
        int row = -1;
        const int n = ch < 4 ? 4 : 8;
        for (int g = 0; g < n; ++g) {
            if (dlg->findChild<QRadioButton *>(radioname(ch, g))->isChecked())
                row = row < 0 ? g : -2;
        }
        rows << (row < 0 ? -1 : row);
    }
    return rows;
}

QByteArray recordmasks()
{
    return QByteArray(reinterpret_cast<const char *>(appstate->curdev->linkmask), 12);
}

// What a read-back must leave alone when it fails: the working image, the fields and the
// name of the data.

} // namespace

class tst_DialogLink : public QObject
{
    Q_OBJECT

private slots:
    void shows_data();
    void shows();
    void moves_data();
    void moves();
    void hides_data();
    void hides();
    void readsback();
    void unanswered();
    void readbackfaults_data();
    void readbackfaults();
    void realtime();
};

void tst_DialogLink::shows_data()
{
    QTest::addColumn<Masks>("masks");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<Masks>("sent");
    QTest::newRow("unlinked: the diagonal")
        << unlinked << QList<int> { 0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7 } << unlinked;
    const Masks ac = QByteArray::fromHex("05020508") + unlinked.mid(4);
    QTest::newRow("IN A with IN C, in Link1")
        << ac << QList<int> { 0, 1, 0, 3, 0, 1, 2, 3, 4, 5, 6, 7 } << ac;
    const Masks outs = unlinked.left(4) + QByteArray::fromHex("03031c1c1c204080");
    QTest::newRow("OUT1-2 and OUT3-5")
        << outs << QList<int> { 0, 1, 2, 3, 0, 0, 2, 2, 2, 5, 6, 7 } << outs;
    QTest::newRow("input bits above 3 ignored")
        << QByteArray::fromHex("f1020408") + unlinked.mid(4)
        << QList<int> { 0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7 } << unlinked;
}

// The record's groups in the grid, each in the row of its lowest member; Set Link without a
// change sends them back.
void tst_DialogLink::shows()
{
    QFETCH(Masks, masks);
    QFETCH(QList<int>, rows);
    QFETCH(Masks, sent);
    Rig rig(1, 0.2);
    connectunit(rig, 0x18, withmasks(masks));
    QCOMPARE(recordmasks(), masks);
    ModalDriver driver;
    const int opened = runfromtoolbar<DialogLink>(rig, driver, "btnDownload", [&](DialogLink *d) {
        QCOMPARE(d->windowTitle(), QString("Set Link"));
        QCOMPARE(checkedrows(d), rows);
        clickbutton(d, "pushButton_link_2");
    });
    QCOMPARE(opened, 1);
    QCOMPARE(rig.bus().count(0x54), 1);
    QCOMPARE(rig.bus().frames(0x54)[0].hex(),
        EmuFrame::tohex(emuwire::commandframe(0x18, 1, 0x54, sent)));
    QVERIFY(driver.boxes.isEmpty());
}

void tst_DialogLink::moves_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<Masks>("sent");
    QStringList all;
    for (int o = 2; o <= 8; ++o)
        all << QString("rblinko%1").arg(o) + "1";
    QTest::newRow("every output into Link1") << all << unlinked.left(4) + QByteArray(8, '\xff');
    QTest::newRow("IN A into Link2, with IN B")
        << QStringList { "rblinka2" } << QByteArray::fromHex("03030408") + unlinked.mid(4);
    QTest::newRow("OUT8 into Link3, with OUT3")
        << QStringList { "rblinko83" }
        << unlinked.left(4) + QByteArray::fromHex("0102840810204084");
    QTest::newRow("IN A and IN D into Link3, IN C alone in Link4") << QStringList { "rblinka3",
        "rblinkd3", "rblinkc4" } << QByteArray::fromHex("09020409") + unlinked.mid(4);
}

void tst_DialogLink::moves()
{
    QFETCH(QStringList, clicks);
    QFETCH(Masks, sent);
    Rig rig(1, 0.2);
    EmuUnit &unit = connectunit(rig, 0x18, withmasks(unlinked));
    ModalDriver driver;
    QSignalSpy reloads(rig.toolbar(), &FormToolButton::updataallviews);
    QList<int> rowsafter;
    runfromtoolbar<DialogLink>(rig, driver, "btnDownload", [&](DialogLink *d) {
        for (const QString &c : clicks)
            clickradio(d, c);
        clickbutton(d, "pushButton_link_2");
        rowsafter = checkedrows(d);
    });
    QCOMPARE(rig.bus().count(0x54), 1);
    QCOMPARE(rig.bus().frames(0x54)[0].data.toHex(' '), sent.toHex(' '));
    // The unit took them, and the record has them from its working program.
    QCOMPARE(unit.working().mid(emuimage::link(0), 12).toHex(' '), sent.toHex(' '));
    QCOMPARE(recordmasks().toHex(' '), sent.toHex(' '));
    QCOMPARE(reloads.count(), 1);
    // The grids keep what the user set.
    QVERIFY(!rowsafter.contains(-1));
}

void tst_DialogLink::hides_data()
{
    modelrows();
}

// Rows and columns the model lacks are hidden, captions with them; every mask is still sent,
// the hidden radios deciding those of the missing channels.
void tst_DialogLink::hides()
{
    QFETCH(int, type);
    QFETCH(int, inputs);
    QFETCH(int, outputs);
    // IN A with the hidden IN C, OUT7 with OUT8.
    const Masks masks = QByteArray::fromHex("0502050803031c1c1c20c0c0");
    Rig rig(1, 0.2);
    connectunit(rig, quint8(type), withmasks(masks));
    ModalDriver driver;
    runfromtoolbar<DialogLink>(rig, driver, "btnDownload", [&](DialogLink *d) {
        for (int ch = 0; ch < 12; ++ch) {
            const int n = ch < 4 ? 4 : 8;
            const int shown = ch < 4 ? inputs : outputs;
            const int column = ch < 4 ? ch : ch - 4;
            for (int g = 0; g < n; ++g) {
                const auto *r = d->findChild<QRadioButton *>(radioname(ch, g));
                QCOMPARE(r->isVisible(), column < shown && g < shown);
            }
        }
        // Captions by their own text: "InC", "Link3", "Out7" ...
        const auto captions = [&](const char *box, const QString &prefix, int shown) {
            for (const QLabel *l : d->findChild<QGroupBox *>(box)->findChildren<QLabel *>()) {
                if (!l->text().startsWith(prefix))
                    continue;
                const QChar last = l->text().back();
                const int index = last.isDigit() ? last.digitValue() - 1 : last.unicode() - 'A';
                QCOMPARE(l->isVisible(), index < shown);
            }
        };
        captions("groupBox_10", "In", inputs);
        captions("groupBox_10", "Link", inputs);
        captions("groupBox_11", "Out", outputs);
        captions("groupBox_11", "Link", outputs);
        clickbutton(d, "pushButton_link_2");
    });
    QCOMPARE(rig.bus().frames(0x54)[0].data.toHex(' '), masks.toHex(' '));
}

// After a link the record holds the unit's working program, read back block by block, and
// the views reload once.
void tst_DialogLink::readsback()
{
    Rig rig(1, 0.2);
    EmuUnit &unit = connectunit(rig, 0x18, withmasks(unlinked));
    // Changed in the unit since the connect: the read-back brings it too.
    QByteArray working = unit.working();
    working[emuimage::gain(6) + 1] = char(77);
    unit.setworking(working);
    appstate->curdev->dataname = QStringLiteral("PC Init Data");
    ModalDriver driver;
    QSignalSpy reloads(rig.toolbar(), &FormToolButton::updataallviews);
    runfromtoolbar<DialogLink>(rig, driver, "btnDownload", [&](DialogLink *d) {
        clickradio(d, "rblinkb1");
        clickbutton(d, "pushButton_link_2");
    });
    const QList<EmuFrame> reads = rig.bus().frames(0x61);
    QCOMPARE(reads.size(), 26);
    for (int b = 0; b < 26; ++b)
        QCOMPARE(reads[b].data, QByteArray(1, '\0') + char(b));
    QVERIFY(reads[0].tus > rig.bus().frames(0x54)[0].tus);
    DeviceRecord *dev = appstate->curdev;
    QCOMPARE(dev->images[0].tobytes(), unit.working());
    QCOMPARE(recordmasks(), unit.working().mid(emuimage::link(0), 12));
    QCOMPARE(recordmasks().left(2).toHex(), QByteArray("0303"));
    QCOMPARE(dev->chgain[6].level & 0xff, 77);
    QCOMPARE(dev->dataname, QString("Online Data"));
    QCOMPARE(reloads.count(), 1);
    QVERIFY(driver.boxes.isEmpty());
}

// Eleven sends without an answer: the failure box, nothing read, the record and views alone.
void tst_DialogLink::unanswered()
{
    Rig rig(1, 0.2);
    EmuUnit &unit = connectunit(rig, 0x18, withmasks(unlinked));
    unit.setfault(0x54, EmuFault::never());
    settimescale(0.03);
    const QByteArray before = recordstate();
    ModalDriver driver;
    QSignalSpy reloads(rig.toolbar(), &FormToolButton::updataallviews);
    runfromtoolbar<DialogLink>(rig, driver, "btnDownload", [&](DialogLink *d) {
        clickradio(d, "rblinkb1");
        clickbutton(d, "pushButton_link_2");
        QVERIFY(!d->progress.isVisible());
    });
    QCOMPARE(rig.bus().count(0x54), 11);
    QCOMPARE(rig.bus().count(0x61), 0);
    expectfailure(driver, reloads.count(), before);
}

void tst_DialogLink::readbackfaults_data()
{
    QTest::addColumn<EmuFault>("fault");
    QTest::addColumn<int>("reads");
    QTest::addColumn<bool>("taken");
    EmuFault missing = EmuFault::never();
    missing.onlyblocks = { 7 };
    QTest::newRow("block 7 never answered") << missing << 7 + 11 << false;
    EmuFault foreign = EmuFault::wrongblock(6);
    foreign.onlyblocks = { 7 };
    QTest::newRow("block 7 answered as block 6") << foreign << 7 + 11 << false;
    // Answered after its wait ended: the second request's answer counts, and the late one
    // does not end the wait for block 6.
    EmuFault late = EmuFault::late(180);
    late.onlyblocks = { 5 };
    late.times = 1;
    QTest::newRow("block 5 answered late") << late << 27 << true;
}

// A block that does not come leaves the whole record as it was; a late one is no stale data.
void tst_DialogLink::readbackfaults()
{
    QFETCH(EmuFault, fault);
    QFETCH(int, reads);
    QFETCH(bool, taken);
    Rig rig(1, 0.2);
    EmuUnit &unit = connectunit(rig, 0x18, withmasks(unlinked));
    unit.setfault(0x61, fault);
    // Reply timers of 120 ms: the late answer comes after the timer, before the next try's.
    settimescale(0.03);
    const QByteArray before = recordstate();
    ModalDriver driver;
    QSignalSpy reloads(rig.toolbar(), &FormToolButton::updataallviews);
    runfromtoolbar<DialogLink>(rig, driver, "btnDownload", [&](DialogLink *d) {
        clickradio(d, "rblinkb1");
        clickbutton(d, "pushButton_link_2");
    });
    QCOMPARE(rig.bus().count(0x61), reads);
    if (taken) {
        QCOMPARE(appstate->curdev->images[0].tobytes(), unit.working());
        QCOMPARE(recordmasks().left(2).toHex(), QByteArray("0303"));
        QCOMPARE(reloads.count(), 1);
        QVERIFY(driver.boxes.isEmpty());
        return;
    }
    expectfailure(driver, reloads.count(), before);
    QCOMPARE(recordmasks(), unlinked);
}

// Real time: the 5000 ms reply timer before the second send, and the progress window, which
// stays away while the dialog idles and shows only during Set Link.
void tst_DialogLink::realtime()
{
    Rig rig(1, 0.2);
    EmuUnit &unit = connectunit(rig, 0x18, withmasks(unlinked));
    unit.setfault(0x54, EmuFault::dropfirst(1));
    settimescale(1.0);
    ModalDriver driver;
    bool idleshown = true;
    bool shownduring = false;
    bool shownafter = true;
    runfromtoolbar<DialogLink>(rig, driver, "btnDownload", [&](DialogLink *d) {
        QTest::qWait(4500);
        idleshown = d->progress.isVisible();
        QTimer watch;
        connect(&watch, &QTimer::timeout,
            [&] { shownduring = shownduring || d->progress.isVisible(); });
        watch.start(50);
        clickbutton(d, "pushButton_link_2");
        shownafter = d->progress.isVisible();
    });
    QVERIFY(!idleshown);
    QVERIFY(shownduring);
    QVERIFY(!shownafter);
    const QList<EmuFrame> links = rig.bus().frames(0x54);
    QCOMPARE(links.size(), 2);
    const qint64 gap = (links[1].tus - links[0].tus) / 1000;
    QVERIFY2(gap >= 4800 && gap < 8000, qPrintable(QString::number(gap)));
    QCOMPARE(recordmasks(), unit.working().mid(emuimage::link(0), 12));
}

QTEST_MAIN(tst_DialogLink)
#include "tst_dialoglink.moc"
