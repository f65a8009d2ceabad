// The PEQ view's reload of a channel inside the whole program, connected to an emulated
// unit: channel picks that arrive while a reload waits (a held, repeating channel button),
// and reloads of linked channels, which must leave the record as it was.
#include "../peq/bandframes.h"
#include "formphase.h"
#include "peqrig.h"

#include <QElapsedTimer>
#include <QScopeGuard>

class tst_PeqReload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void picksduringreload_data();
    void picksduringreload();
    void linkedreload_data();
    void linkedreload();

private:
    PeqRig peq;
};

void tst_PeqReload::initTestCase()
{
    QVERIFY(peq.start());
}

void tst_PeqReload::cleanupTestCase()
{
    peq.stop();
}

void tst_PeqReload::init()
{
    peq.reset();
    peq.pick(0);
    peq.bus().clearframes();
}

namespace {
QPushButton *channelbutton(const PeqRig &peq, int chindex)
{
    const char *names[] = { "eqbtnina", "eqbtninb", "eqbtninc", "eqbtnind" };
    return peq.find<QPushButton>(
        chindex < 4 ? QString(names[chindex]) : QString("eqbtnout%1").arg(chindex - 3));
}
}

void tst_PeqReload::picksduringreload_data()
{
    QTest::addColumn<bool>("held"); // a held button repeating, or single clicks from timers
    QTest::addColumn<QList<int>>("channels"); // clicked in turn; the last is where it ends

    QTest::newRow("OUT2 held") << true << QList<int> { 5 };
    QTest::newRow("clicks on four channels") << false << QList<int> { 1, 4, 5, 2 };
}

// Real time. Picks that come while a reload waits never start a reload inside it: the
// running one goes on to the latest channel. Once the picks stop the view shows that
// channel at once, and a band gain typed then reaches the unit within the pacing's time.
void tst_PeqReload::picksduringreload()
{
    QFETCH(bool, held);
    QFETCH(QList<int>, channels);

    settimescale(1.0);
    const auto back = qScopeGuard([] { settimescale(0.3); });
    const int last = channels.last();
    peq.dev()->chgain[last].level = 333;
    peq.dev()->peq[last][1].gain = 310;
    formeq->bands()->pacing().sendtimer->start();

    // How many picks are being handled at the moment each reload starts: one means the
    // reload runs from a pick of its own, more that it runs nested inside another's wait.
    int picking = 0;
    int deepest = 0;
    int reloads = 0;
    qint64 filled = -1; // when the last reload began to fill the controls
    QElapsedTimer clock;
    clock.start();
    QMetaObject::Connection starts
        = connect(formeq->bands(), &Formeqbtns::peqredrawallbtns, formeq, [&] {
              ++reloads;
              deepest = std::max(deepest, picking);
              filled = clock.elapsed();
          });
    QList<QMetaObject::Connection> marks;
    qint64 released = -1;
    const int span = 2000;
    if (held) {
        // The button repeats from its own timer; released() comes before each repeated
        // click, pressed() after it.
        QPushButton *b = channelbutton(peq, last);
        QTest::mousePress(b, Qt::LeftButton);
        marks << connect(b, &QAbstractButton::released, formeq, [&] { ++picking; });
        marks << connect(b, &QAbstractButton::pressed, formeq, [&] { --picking; });
        QTimer::singleShot(span, formeq, [&, b] {
            for (const auto &m : marks)
                disconnect(m);
            ++picking;
            QTest::mouseRelease(b, Qt::LeftButton);
            --picking;
            released = clock.elapsed();
        });
    } else {
        // One single-shot timer per click, so that a click can fall inside another's wait.
        const int n = 40;
        for (int i = 0; i < n; ++i) {
            const int ch = channels[i * channels.size() / n];
            QTimer::singleShot(i * span / n, formeq, [&, ch, i] {
                ++picking;
                QTest::mouseClick(channelbutton(peq, ch), Qt::LeftButton);
                --picking;
                if (i == n - 1)
                    released = clock.elapsed();
            });
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(released >= 0, span + 8000);
    const qint64 end = released;
    QTRY_VERIFY_WITH_TIMEOUT(formeq->curch == last && appstate->peqbusy == 0, 3000);
    const qint64 idle = clock.elapsed() - end;
    const qint64 shown = filled - end;
    disconnect(starts);

    QVERIFY(reloads >= 2);
    QCOMPARE(deepest, 1);
    // At most the wait of the reload running at the release, then one reload of the last
    // channel with its own waits; a load on the machine gets some slack.
    QVERIFY2(shown < 350, qPrintable(QString("last channel filled %1 ms after").arg(shown)));
    QVERIFY2(idle < 1000, qPrintable(QString("reloads over %1 ms after").arg(idle)));
    QVERIFY(channelbutton(peq, last)->isChecked());
    QCOMPARE(peq.ui()->vlSliderGain_1->value(), 333);
    QCOMPARE(peq.find<QLineEdit>("Editeqgain_2")->text(), QString("1.0"));

    // A gain typed into band 2 at once reaches the unit a tick or two later.
    peq.bus().clearframes();
    QLineEdit *gain = peq.find<QLineEdit>("Editeqgain_2");
    QVERIFY(peq.enter(gain, "3"));
    const qint64 typed = EmuBench::nowus();
    QVERIFY(peq.bus().waitforframe(0x20, 3000));
    const EmuFrame f = peq.bus().frames(0x20).first();
    QCOMPARE(f.raw, peqframe(0x18, 1, last, 1, 0, 120, 330, 14));
    const qint64 after = (f.tfirstus - typed) / 1000;
    QVERIFY2(after < 600, qPrintable(QString("band frame %1 ms after the Return").arg(after)));
    formeq->bands()->pacing().sendtimer->stop();
}

void tst_PeqReload::linkedreload_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");

    QTest::newRow("IN-A and IN-B") << 0 << 1;
    QTest::newRow("OUT1 and OUT2") << 4 << 5;
}

// Showing linked channels in turn, each with settings of its own, changes nothing in the
// record: the image packed before and after is the same byte for byte.
void tst_PeqReload::linkedreload()
{
    QFETCH(int, first);
    QFETCH(int, second);

    DeviceRecord *d = peq.dev();
    d->linkmask[first] = d->linkmask[second] = 0x03;
    (first < 4 ? appstate->inlinked : appstate->outlinked) = 1;
    d->peq[first][0] = { 0, 150, 320, 14 };
    d->peq[second][0] = { 0, 200, 280, 20 };
    d->peq[second][3] = { 5, 250, 300, 0 };
    d->peq[first][5] = { 0x83, 300, 360, 3 };
    d->bypassflags[second] = 1;
    d->chgain[first] = { 1, 380 };
    if (first >= 4) {
        d->highpass[first - 4] = { 3, 90 };
        d->lowpass[second - 4] = { 5, 320 };
        d->fir[second - 4].firtype = 3;
        d->fir[second - 4].firmode = 1;
    }
    d->packimage();
    const QByteArray before = d->packedimage.tobytes();

    for (int ch : { second, first, second })
        peq.pick(ch);
    QCOMPARE(formeq->curch, second);
    d->packimage();
    const QByteArray after = d->packedimage.tobytes();
    int at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at])
        ++at;
    QVERIFY2(after == before, qPrintable(QString("the record differs from byte %1").arg(at)));
    QCOMPARE(bandtext(d->peq[first][0]), QString("00/150/320/14"));
    QCOMPARE(bandtext(d->peq[second][0]), QString("00/200/280/20"));
    formeq->bands()->phasewindow->hide();
    formeq->firview->hide();
    peq.drain();
    for (int i = 0; i < 12; ++i)
        formeq->bands()->timetosend();
    QVERIFY(peq.arrived(0x20, 0));
    QCOMPARE(peq.bus().count(0x23) + peq.bus().count(0x24), 0);
}

QTEST_MAIN(tst_PeqReload)
#include "tst_peqreload.moc"
