// A typed threshold is read the same way in the limiter and the peak limiter view: typed
// into OUT1's threshold field of each and applied with Return, the value stored and the
// text shown. Text that is no finite number is refused and the stored value shown again.
#include "formlimit.h"
#include "formlimit2.h"
#include "leveltext.h"
#include "limitfixture.h"

#include <QLineEdit>
#include <QSlider>

// Each data row runs on newly built views over a reset record, and typed() puts the same text
// through both of them, so a row fails if either view reads it differently. The expected numbers
// are raw steps as the record holds them, from 0 to 400, with 200 standing for 0.0dBu.
class tst_ThresholdEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void typed_data();
    void typed();
    void roundtrip();

private:
    DeviceRecord *dev = nullptr;
    FormLimit *limit = nullptr;
    FormLimit2 *peak = nullptr;
};

void tst_ThresholdEntry::initTestCase()
{
    settimescale(0.1);
}

void tst_ThresholdEntry::init()
{
    dev = freshstate();
    for (LimiterSetting &l : dev->limiter)
        l = startlimiter;
    for (PeakSetting &p : dev->peak)
        p = PeakSetting { 0, 200, 10, 5 };
    limit = new FormLimit;
    // The global pointers are set to the views under test; cleanup() clears them once the views
    // are deleted, so they do not dangle between rows.
    formlimit = limit;
    peak = new FormLimit2;
    formlimit2 = peak;
    limit->updatelimitview(0);
    peak->updatelimitview2(0);
    // A running timer could send the edit before typed() looks at it. With both stopped, the
    // pending and unsent counts stay as the key press left them.
    limit->pacing().sendtimer->stop();
    peak->pacing().sendtimer->stop();
}

void tst_ThresholdEntry::cleanup()
{
    delete limit;
    delete peak;
    limit = nullptr;
    peak = nullptr;
    formlimit = nullptr;
    formlimit2 = nullptr;
}

void tst_ThresholdEntry::typed_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");

    // A raw step is a tenth of a dBu, counted from -20: 5 gives 5 * 10 + 200 = 250.
    QTest::newRow("whole number") << 200 << "5" << 250 << "5.0dBu";
    QTest::newRow("with dBu") << 200 << "-3.5dBu" << 165 << "-3.5dBu";
    // Digits after the first decimal are cut, not rounded: 2.37 would be step 223.7, is stored as
    // 223 and shows as 2.3dBu.
    QTest::newRow("with dB and a space") << 200 << "2.37 dB" << 223 << "2.3dBu";
    QTest::newRow("unit in capitals") << 200 << "4DBU" << 240 << "4.0dBu";
    QTest::newRow("plus sign") << 200 << "+1.5" << 215 << "1.5dBu";
    QTest::newRow("minus, one decimal") << 200 << "-0.7" << 193 << "-0.7dBu";
    // 3.3 has no exact binary form, so careless cutting of the scaled number could land one step
    // low, on 232.
    QTest::newRow("one decimal as typed") << 200 << "3.3" << 233 << "3.3dBu";
    QTest::newRow("blanks around") << 200 << "  -2  dBu " << 180 << "-2.0dBu";
    QTest::newRow("above the range") << 200 << "25" << 400 << "20.0dBu";
    QTest::newRow("below the range") << 200 << "-30dBu" << 0 << "-20.0dBu";
    // This number is finite, so it is accepted and limited; it is far outside the range of int, so
    // the limit has to come before the conversion.
    QTest::newRow("huge") << 200 << "1e300" << 400 << "20.0dBu";
    QTest::newRow("lowest") << 200 << "-20" << 0 << "-20.0dBu";
    QTest::newRow("highest") << 200 << "20.0dBu" << 400 << "20.0dBu";
    // Refused: the stored value stays and is shown again.
    QTest::newRow("inf") << 150 << "inf" << 150 << "-5.0dBu";
    // Treated as a very low number this would store 0, so an unchanged 150 shows that it was
    // refused.
    QTest::newRow("-inf") << 150 << "-inf" << 150 << "-5.0dBu";
    QTest::newRow("inf dBu") << 250 << "inf dBu" << 250 << "5.0dBu";
    QTest::newRow("nan") << 300 << "nan" << 300 << "10.0dBu";
    QTest::newRow("empty") << 150 << "" << 150 << "-5.0dBu";
    QTest::newRow("unit alone") << 150 << "dBu" << 150 << "-5.0dBu";
    // Starting from 150 exposes text that is taken as zero, which would store 200.
    QTest::newRow("letters") << 150 << "abc" << 150 << "-5.0dBu";
    QTest::newRow("letters at 0 dBu") << 200 << "abc" << 200 << "0.0dBu";
    QTest::newRow("two numbers") << 150 << "1 2" << 150 << "-5.0dBu";
}

void tst_ThresholdEntry::typed()
{
    QFETCH(int, before);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shown);

    // The limiter view, OUT1.
    QVERIFY(showactive(limit));
    auto *lslider = limit->findChild<QSlider *>(limitname(FormLimit::threshold, slidercontrol, 4));
    auto *lfield = limit->findChild<QLineEdit *>(limitname(FormLimit::threshold, fieldcontrol, 4));
    dev->limiter[4].threshold = before;
    limit->updatenewdata();
    // Loading the start value is not the edit being tested, so the count starts from zero here.
    limit->pacing().pending = 0;
    typeinto(lfield, typed);
    QTest::keyClick(lfield, Qt::Key_Return);
    QCOMPARE(int(dev->limiter[4].threshold), stored);
    QCOMPARE(lslider->value(), stored);
    QCOMPARE(lfield->text(), shown);
    // No accepted row stores the value it began with, so stored equals before just in the refused
    // rows, which must leave nothing to send.
    QCOMPARE(limit->pacing().pending, stored == before ? 0 : 1);
    QCOMPARE(limit->pacing().unsentcount(), stored == before ? 0 : 1);
    limit->hide();

    // The peak limiter view, OUT1.
    QVERIFY(showactive(peak));
    auto *pslider = peak->findChild<QSlider *>("sldrlimitc1");
    auto *pfield = peak->findChild<QLineEdit *>("Editlimitc1");
    // OUT1 is entry 0 in the peak record but entry 4 in the limiter record.
    dev->peak[0].threshold = before;
    peak->updatelimitview2(0);
    peak->pacing().pending = 0;
    typeinto(pfield, typed);
    QTest::keyClick(pfield, Qt::Key_Return);
    QCOMPARE(int(dev->peak[0].threshold), stored);
    QCOMPARE(pslider->value(), stored);
    QCOMPARE(pfield->text(), shown);
    QCOMPARE(peak->pacing().pending, stored == before ? 0 : 1);
    QCOMPARE(peak->pacing().unsentcount(), stored == before ? 0 : 1);
}

// Every value a field shows reads back as itself, in both views' words.
void tst_ThresholdEntry::roundtrip()
{
    for (int raw = 0; raw <= 400; ++raw) {
        const QString text = leveltext::show(raw);
        QCOMPARE(FormLimit::fieldtext(FormLimit::threshold, raw), text);
        QCOMPARE(FormLimit2::valuetext(FormLimit2::threshold, raw), text);
        // -1 lies outside the range, so a read that reports success without storing a value fails
        // the comparison.
        int back = -1;
        QVERIFY(leveltext::read(text, back));
        QCOMPARE(back, raw);
        QCOMPARE(FormLimit2::parsevalue(FormLimit2::threshold, text), raw);
    }
}

QTEST_MAIN(tst_ThresholdEntry)
#include "tst_thresholdentry.moc"
