// A reload writes nothing into the record: each view, shown on a unit whose linked channels
// differ, with the keyboard focus left on a linked channel's control, reloads and shows
// another channel and back, and the record packs to the same bytes as before.
#include "viewfixture.h"
#include "formdelay.h"
#include "formgain.h"
#include "formgeq.h"
#include "formlimit.h"
#include "formlimit2.h"
#include "formmainview.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>

#include <functional>

// Checks that displaying a record leaves its bytes alone. For each row of unchanged_data,
// unchanged builds a linked record, creates the one view the row names and reloads it three times:
// on the first record, then after each of two otherprogram calls. The expected bytes are packed
// after the record changes and before the view reloads, so a later difference comes from the view
// and not from the load. Keep that order of change, pack, reload, compare.
class tst_ReloadRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unchanged_data();
    void unchanged();

private:
    static DeviceRecord *linkedunit();
    // Another program of the same unit, as a load brings it: every setting moved by step.
    static void otherprogram(DeviceRecord *dev, int step);
    static QByteArray packed(DeviceRecord *dev);
};

void tst_ReloadRecord::initTestCase()
{
    settimescale(0.05);
}

// IN-A with IN-B and OUT1 with OUT2 linked, every setting of each pair different.
DeviceRecord *tst_ReloadRecord::linkedunit()
{
    DeviceRecord *dev = freshstate();
    // Each channel starts linked to itself alone. Outputs count their bits from OUT1, so channel 4
    // gets 1 << 0, not 1 << 4.
    for (int c = 0; c < 12; ++c)
        dev->linkmask[c] = byte(c < 4 ? 1 << c : 1 << (c - 4));
    // 0x03 names the first two channels of a group; both members carry the same mask.
    dev->linkmask[0] = dev->linkmask[1] = 0x03;
    dev->linkmask[4] = dev->linkmask[5] = 0x03;
    // The masks link nothing unless the group's flag is set as well.
    appstate->inlinked = 1;
    appstate->outlinked = 1;
    for (int c = 0; c < 12; ++c) {
        dev->chgain[c] = GainSetting { byte(c % 2), 300 + 10 * c };
        const int samples = 100 * (c + 1);
        // The delay is split into low and high byte: channel 2 has 300 samples, stored as 44 and
        // 1, since 256 + 44 = 300.
        dev->delay[c] = DelaySetting { byte(c % 2 ? 0x80 : 0), byte(samples & 0xff), samples >> 8 };
        dev->limiter[c]
            = LimiterSetting { byte(c % 7), 150 + 10 * c, byte(c % 10), 60 + c, byte(1 + c), 0 };
        // On odd channels every third band also carries bit 0x8000. The levels stay far below it
        // (340 at most), so adding a step later cannot disturb the bit.
        for (int b = 0; b < 31; ++b)
            dev->geq[c][b] = 200 + c * 10 + b + (b % 3 == 0 && c % 2 ? 0x8000 : 0);
    }
    // Thresholds run from 150 to 290, attacks from 10 to 17 and releases from 2 to 9. They stay
    // inside the sliders' ranges even after both loads, so no slider clamps them.
    for (int o = 0; o < 8; ++o)
        dev->peak[o] = PeakSetting { byte(o % 2), 150 + 20 * o, byte(10 + o), byte(2 + o) };
    return dev;
}

// Only levels, thresholds, the delay's low byte, the limiter's attack and the EQ bands follow
// step. Mode, ratio, releases and the peak attack advance by one whatever step is, and peakon
// flips.
void tst_ReloadRecord::otherprogram(DeviceRecord *dev, int step)
{
    for (int c = 0; c < 12; ++c) {
        dev->chgain[c].level += step;
        dev->delay[c].lo = byte(dev->delay[c].lo + step);
        LimiterSetting &l = dev->limiter[c];
        // Mode and ratio wrap to stay in range: mode 6 becomes 0, ratio 9 becomes 0.
        l = LimiterSetting { byte((l.mode + 1) % 7), l.threshold + step, byte((l.ratio + 1) % 10),
            l.attack + step, byte(l.release + 1), 0 };
        for (int b = 0; b < 31; ++b)
            dev->geq[c][b] += step;
    }
    for (PeakSetting &p : dev->peak)
        p = PeakSetting { byte(!p.peakon), p.threshold + step, byte(p.attack + 1),
            byte(p.release + 1) };
}

QByteArray tst_ReloadRecord::packed(DeviceRecord *dev)
{
    dev->packimage();
    // QByteArray copies the bytes, so an earlier result survives the next packimage, which refills
    // the same buffer.
    return QByteArray(reinterpret_cast<const char *>(dev->packedimage.bytes), ProgramImage::size);
}

void tst_ReloadRecord::unchanged_data()
{
    QTest::addColumn<QString>("viewname");
    // The control the user left the focus on, of IN-B or OUT2.
    QTest::addColumn<QString>("focus");
    QTest::newRow("gain") << "gain"
                          << "vlSliderGain_2";
    QTest::newRow("gain, output") << "gain"
                                  << "vlSliderGain_6";
    QTest::newRow("delay") << "delay"
                           << "sldrdelaymi_2";
    QTest::newRow("delay, output") << "delay"
                                   << "sldrdelaymi_6";
    QTest::newRow("graphic EQ") << "geq"
                                << "slidergeqgain_5";
    QTest::newRow("limiter") << "limit"
                             << "sldrlimitind_2";
    QTest::newRow("limiter, output attack") << "limit"
                                            << "sldrlimita1";
    QTest::newRow("limiter, mode") << "limit"
                                   << "comboxlimit2";
    QTest::newRow("peak limiter") << "peak"
                                  << "sldrlimit2";
    // An empty focus skips the focus step in unchanged.
    QTest::newRow("overview") << "overview"
                              << "";
}

void tst_ReloadRecord::unchanged()
{
    QFETCH(QString, viewname);
    QFETCH(QString, focus);
    DeviceRecord *dev = linkedunit();
    const QByteArray before = packed(dev);

    std::unique_ptr<QWidget> view;
    std::function<void()> reload;
    // Stays empty for views without such buttons, and the click loop then does nothing.
    QStringList picks; // channel buttons clicked in turn, each showing its channel
    if (viewname == "gain") {
        auto *v = new FormGain;
        view.reset(v);
        reload = [v] { v->updategainview(0); };
    } else if (viewname == "delay") {
        auto *v = new FormDelay;
        view.reset(v);
        reload = [v] { v->updatedelayview(0); };
    } else if (viewname == "geq") {
        auto *v = new FormGeq;
        view.reset(v);
        reload = [v] { v->updategeqview(0); };
        picks << "btngeqinb"
              << "btngeqina"
              << "btngeqout2"
              << "btngeqout1";
    } else if (viewname == "limit") {
        auto *v = new FormLimit;
        formlimit = v;
        view.reset(v);
        reload = [v] { v->updatelimitview(0); };
        picks << "limit_btninb"
              << "limit_btnina";
    } else if (viewname == "peak") {
        auto *v = new FormLimit2;
        formlimit2 = v;
        view.reset(v);
        reload = [v] { v->updatelimitview2(0); };
    } else {
        auto *v = new FormMainView;
        view.reset(v);
        reload = [v] {
            v->updatemainview(0);
            v->updatemetubtn();
        };
    }
    // The window has to be active first, or hasFocus below would be false.
    QVERIFY(showactive(view.get()));
    reload();
    QCOMPARE(packed(dev), before);
    if (!focus.isEmpty()) {
        QWidget *w = view->findChild<QWidget *>(focus);
        QVERIFY2(w, qPrintable(focus));
        w->setFocus();
        QVERIFY(w->hasFocus());
    }
    // A load behind the view's back; the view shows it when told to reload.
    otherprogram(dev, 5);
    const QByteArray loaded = packed(dev);
    // Guards against an empty test: if the load did not alter the packed bytes, the comparisons
    // after it would prove nothing.
    QVERIFY(loaded != before);
    reload();
    QCOMPARE(packed(dev), loaded);
    for (const QString &name : picks) {
        auto *b = view->findChild<QPushButton *>(name);
        QVERIFY2(b, qPrintable(name));
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(packed(dev), loaded);
    }
    // A downward step this time: IN-A's gain level goes 300, 305, 302, so the reload has new
    // values to show again.
    otherprogram(dev, -3);
    const QByteArray again = packed(dev);
    reload();
    QCOMPARE(packed(dev), again);
    // The view is deleted when this function returns, so the globals must let go of it.
    formlimit = nullptr;
    formlimit2 = nullptr;
}

QTEST_MAIN(tst_ReloadRecord)
#include "tst_reloadrecord.moc"
