// What the GEQ view sends, read back at an emulated unit: the channel bypass goes out at
// once, band edits never become a command, and the resets keep to their pacing in real time.
#include "emuimage.h"
#include "geqfixture.h"
#include "senders.h"
#include "sendfixture.h"

#include <QElapsedTimer>

using namespace geqtest;

class tst_GeqSend : public QObject, SendFixture<FormGeq>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void channelbypass_data();
    void channelbypass();
    void linkedbypass();
    void bandsstayhome();
    void offline();
    void realtime();

private:
    QPushButton *named(const char *name) { return view->findChild<QPushButton *>(name); }

    DeviceRecord *dev = nullptr;
};

void tst_GeqSend::initTestCase()
{
    settimescale(0.2);
}

void tst_GeqSend::init()
{
    dev = freshstate();
    QVERIFY(showview(freshview(), &formgeq));
    QVERIFY(openunit());
    view->updategeqview(0);
    settle(view);
    rig->bench.clearframes();
}

void tst_GeqSend::cleanup()
{
    closesend();
}

// Each click of the bypass sends the channel's whole flags byte: bit 4 toggled, bits 0-3
// as they were, 5-7 clear.
void tst_GeqSend::channelbypass_data()
{
    QTest::addColumn<int>("chindex");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<int>>("sent");

    QTest::newRow("IN-A, nothing bypassed") << 0 << 0x00 << QList<int> { 0x10, 0x00 };
    QTest::newRow("IN-D, PEQ bypassed") << 3 << 0x01 << QList<int> { 0x11, 0x01 };
    QTest::newRow("OUT2, GEQ bypassed, stray bits") << 5 << 0xF1 << QList<int> { 0x01, 0x11 };
    QTest::newRow("OUT8, low bits kept") << 11 << 0x2E << QList<int> { 0x1E, 0x0E };
}

void tst_GeqSend::channelbypass()
{
    QFETCH(int, chindex);
    QFETCH(int, flags);
    QFETCH(QList<int>, sent);

    dev->bypassflags[chindex] = byte(flags);
    QTest::mouseClick(chbutton(view, chindex), Qt::LeftButton);
    rig->bench.clearframes();
    const int code = chindex < 4 ? chindex : 0x10 + chindex - 4;
    for (int i = 0; i < sent.size(); ++i) {
        QTest::mouseClick(named("btneqbypassxx"), Qt::LeftButton);
        QVERIFY(rig->bench.waitforframes(0x22, i + 1, 5000));
        const EmuFrame f = rig->bench.frames(0x22).at(i);
        QByteArray data;
        data.append(char(code));
        data.append(char(sent[i]));
        QCOMPARE(f.raw, emuwire::commandframe(0x18, 1, 0x22, data));
        QCOMPARE(int(dev->bypassflags[chindex]), sent[i]);
        QCOMPARE(quint8(rig->unit->working().at(emuimage::flags(chindex))), quint8(sent[i]));
    }
    QCOMPARE(received().size(), sent.size());
}

// A linked channel's flags follow in the record; only the channel shown is sent.
void tst_GeqSend::linkedbypass()
{
    dev->linkmask[4] = dev->linkmask[6] = 0x05;
    appstate->outlinked = 1;
    dev->bypassflags[4] = 0x01;
    QTest::mouseClick(chbutton(view, 6), Qt::LeftButton);
    rig->bench.clearframes();
    QTest::mouseClick(named("btneqbypassxx"), Qt::LeftButton);
    const QList<EmuFrame> got = received();
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0].raw, emuwire::commandframe(0x18, 1, 0x22, QByteArray::fromHex("1210")));
    QCOMPARE(int(dev->bypassflags[4]), 0x11);
}

// Band gains, band bypasses, the resets and any number of send-timer ticks: the unit gets
// nothing; the record has it all.
void tst_GeqSend::bandsstayhome()
{
    const QByteArray before = rig->unit->working();
    for (int b : { 0, 14, 30 }) {
        keyto(slider(view, b), 255);
        QTest::mouseClick(bypass(view, b), Qt::LeftButton);
    }
    QTest::mouseClick(setzero(view, 14), Qt::LeftButton);
    QTest::mouseClick(chbutton(view, 9), Qt::LeftButton);
    keyto(slider(view, 3), 100);
    QTest::mouseClick(named("btngeqset0_32"), Qt::LeftButton);
    for (int i = 0; i < 12; ++i)
        view->timetosend();
    QCOMPARE(received().size(), 0);
    QCOMPARE(rig->bench.strays(), QByteArray());
    QCOMPARE(rig->unit->working(), before);
    QCOMPARE(dev->geq[0][0], 255 | 0x8000);
    QCOMPARE(dev->geq[0][14], 300 | 0x8000);
    QCOMPARE(dev->geq[9][3], 300);
}

// Offline the bypass is stored and sent nowhere.
void tst_GeqSend::offline()
{
    dev->online = 0;
    QTest::mouseClick(named("btneqbypassxx"), Qt::LeftButton);
    QCOMPARE(int(dev->bypassflags[0]), 0x10);
    dev->online = 1;
    QCOMPARE(received().size(), 0);
}

// The view's own timer and waits in real time: a reset of two bands waits for each, every
// band is handed over before the next one changes, and nothing reaches the unit.
void tst_GeqSend::realtime()
{
    settimescale(1.0);
    dev->geq[0][2] = 100;
    dev->geq[0][25] = 400;
    view->updatenewdata();
    view->pacing().sendtimer->start();
    int handedtwo = 0;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        // While band 26 waits, band 3 must be out already.
        if (dev->geq[0][25] == 300 && !view->pacing().isunsent(2))
            ++handedtwo;
    });
    watch.start(20);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(named("btngeqset0_32"), Qt::LeftButton);
    const qint64 took = clock.elapsed();
    QTest::qWait(300);
    settimescale(0.2);
    QVERIFY2(took >= 750, qPrintable(QString::number(took)));
    QVERIFY(handedtwo > 0);
    QCOMPARE(view->pacing().unsentcount(), 0);
    QCOMPARE(received().size(), 0);
    QCOMPARE(dev->geq[0][2], 300);
    QCOMPARE(dev->geq[0][25], 300);
}

QTEST_MAIN(tst_GeqSend)
#include "tst_geqsend.moc"
