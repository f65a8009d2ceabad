// The limiter view as a user meets it: the form, typing into the fields, the step buttons
// and keys, channel choice, links, the transfer curve, models, locks and reload.
#include "compressorcur.h"
#include "formlimit.h"
#include "limitfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>

namespace {
// Indexed by the raw ratio value, 0 to 9, as the slider, the record and the curve hold it: 2 reads
// "2:1". The order is therefore part of the check.
const char *const ratiotexts[10]
    = { "1.2:1", "1.5:1", "2:1", "3:1", "4:1", "6:1", "10:1", "20:1", "40:1", "128:1" };
}

// Every slot gets a newly built view on a fresh record: init() opens it through the fixture and
// cleanup() deletes it, so no slot sees another's edits. A slot drives the widgets by mouse and
// key, then compares what should agree: slider, field text, record, the mirrors in appstate, the
// curve, and the pacing counters. Channels are numbered 0-3 for the inputs and 4-11 for the
// outputs, in widgets, record and pacing().curch alike. The send timer is stopped, so pending is
// not run down behind a test's back.
class tst_FormLimit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void built();
    void exclusive();
    void threshold_data();
    void threshold();
    void onedecimal();
    void release_data();
    void release();
    void attack_data();
    void attack();
    void ratiotext();
    void focusrule_data();
    void focusrule();
    void stepends_data();
    void stepends();
    void keys();
    void linkpair();
    void linkmodes();
    void linkheld();
    void curvethreshold();
    void curveratio();
    void overviewpick();
    void models_data();
    void models();
    void locks_data();
    void locks();
    void reload();

private:
    // Stops the whole run when the name is missing or belongs to a widget of another class, so
    // callers can use the result without a null check.
    template <class T> T *get(const QString &name)
    {
        T *w = view->findChild<T *>(name);
        if (!w)
            qFatal("no widget %s", qPrintable(name));
        return w;
    }
    QSlider *slider(int p, int c) { return get<QSlider>(limitname(p, slidercontrol, c)); }
    QLineEdit *field(int p, int c) { return get<QLineEdit>(limitname(p, fieldcontrol, c)); }
    // A positive dir picks the up button, anything else the down button.
    QPushButton *stepbutton(int p, int c, int dir)
    {
        return get<QPushButton>(limitname(p, dir > 0 ? upcontrol : downcontrol, c));
    }
    QPushButton *chbutton(int c) { return get<QPushButton>(chbuttonname(c)); }
    QComboBox *mode(int c) { return get<QComboBox>(modename(c)); }
    // Counted changes start from nothing.
    void settle()
    {
        // Setting a slider from code can count as a change too. Tests that prepare a value call
        // this afterwards, so that pending then shows just the step under test.
        view->pacing().pending = 0;
        view->pacing().tick = 0;
    }

    // Owns the view. The two pointers below are borrowed from it, set again by each init(), and
    // must not be used once cleanup() has closed the fixture.
    LimitView fixture;
    FormLimit *view = nullptr;
    DeviceRecord *dev = nullptr;
};

void tst_FormLimit::initTestCase()
{
    // Only the reload's settling wait is scaled here.
    settimescale(0.1);
}

void tst_FormLimit::init()
{
    QVERIFY(fixture.open());
    view = fixture.view;
    dev = fixture.dev;
    settle();
}

// Qt Test runs this after a failed slot as well, so a view does not live on into the next one.
void tst_FormLimit::cleanup()
{
    fixture.close();
}

// Looks at a second view straight from its constructor, neither loaded nor shown, so the values
// are the form's own and not those of the fixture's record.
void tst_FormLimit::built()
{
    FormLimit fresh;
    QCOMPARE(fresh.windowTitle(), QString("Form"));
    QCOMPARE(fresh.objectName(), QString("FormLimit"));
    for (int c = 0; c < 12; ++c) {
        QComboBox *combo = fresh.findChild<QComboBox *>(modename(c));
        QCOMPARE(combo->count(), 7);
        QCOMPARE(combo->currentIndex(), 0);
        // The first box spells this entry with an underscore, the other eleven with a hyphen; the
        // texts are compared as they stand.
        QCOMPARE(combo->itemText(1), QString(c == 0 ? "H_KN" : "H-KN"));
        QCOMPARE(combo->itemText(6), QString("S-KN5"));
        // Both arrays are indexed by parameter: attack, release, ratio, threshold. Attack counts
        // single milliseconds, release steps of 50 ms, ratio the index into ratiotexts, threshold
        // tenths of a dB above -20 dBu.
        const int lows[4] = { 50, 1, 0, 0 };
        const int highs[4] = { 6000, 199, 9, 400 };
        for (int p = 0; p < 4; ++p) {
            QSlider *s = fresh.findChild<QSlider *>(limitname(p, slidercontrol, c));
            QVERIFY2(s, qPrintable(limitname(p, slidercontrol, c)));
            QCOMPARE(s->minimum(), lows[p]);
            QCOMPARE(s->maximum(), highs[p]);
            QLineEdit *f = fresh.findChild<QLineEdit *>(limitname(p, fieldcontrol, c));
            // The ratio field just displays its text, so typing is possible in the other three.
            QCOMPARE(f->isEnabled(), p != FormLimit::ratio);
            QVERIFY(fresh.findChild<QPushButton *>(limitname(p, downcontrol, c))->autoRepeat());
            QVERIFY(fresh.findChild<QPushButton *>(limitname(p, upcontrol, c))->autoRepeat());
        }
        QPushButton *b = fresh.findChild<QPushButton *>(chbuttonname(c));
        // Auto-exclusive buttons under one parent uncheck each other, which is what keeps a single
        // channel lit. IN-A starts as the chosen one.
        QVERIFY(b->isCheckable() && b->autoExclusive());
        QCOMPARE(b->isChecked(), c == 0);
    }
    // With the flag off, pressing a page button cannot clear the channel choice.
    QVERIFY(!fresh.findChild<QPushButton *>("btnout14")->autoExclusive());
    QVERIFY(!fresh.findChild<QPushButton *>("btnout58")->autoExclusive());
    // This view is never shown, so isVisible() would be false for any child; isHidden() tells
    // whether the widget itself was hidden.
    QVERIFY(fresh.findChild<QWidget *>("widgetlimitlockback")->isHidden());
    QVERIFY(fresh.findChild<QWidget *>("widgetlimitlockback_2")->isHidden());
    QVERIFY(fresh.findChild<QWidget *>("labelfenge")->isHidden());

    CompressorCur *curve = fresh.findChild<CompressorCur *>("Compwidget");
    QVERIFY(curve);
    QCOMPARE(curve->geometry(), QRect(24, 70, 285, 285));
    // The curve's range matches the threshold slider's: raw 0 is -20 dBu, raw 400 is +20 dBu.
    QCOMPARE(curve->thresholdmin, -20.0f);
    QCOMPARE(curve->thresholdmax, 20.0f);
    QVERIFY(curve->showhandle);

    // The root panel holds every row; the lowest ends at y 1143.
    QScrollArea *area = fresh.findChild<QScrollArea *>("scrollarealimit");
    QWidget *root = fresh.findChild<QWidget *>("widgetlimit");
    QCOMPARE(area->widget(), root);
    QVERIFY(root->height() >= 1143);
    // The window cannot be stretched beyond the panel it scrolls.
    QCOMPARE(fresh.maximumHeight(), root->height());
}

void tst_FormLimit::exclusive()
{
    QTest::mouseClick(chbutton(6), Qt::LeftButton);
    QVERIFY(chbutton(6)->isChecked());
    QVERIFY(!chbutton(0)->isChecked());
    QCOMPARE(view->pacing().curch, 6);
    // A second click leaves it checked; the page buttons are outside the group.
    QTest::mouseClick(chbutton(6), Qt::LeftButton);
    QVERIFY(chbutton(6)->isChecked());
    QTest::mouseClick(get<QPushButton>("btnout14"), Qt::LeftButton);
    QVERIFY(get<QPushButton>("btnout14")->isChecked());
    QVERIFY(chbutton(6)->isChecked());
    // Choosing a channel or a page is no edit: nothing is counted.
    QCOMPARE(view->pacing().pending, 0);
}

// The raw value is (dBu + 20) * 10, so -3.5 gives 165 and 1.3 gives 213. Numbers outside the range
// stop at its ends. Text without a number keeps the old value: "abc" at 300 stays 300 and does not
// become 0 dBu, which would be 200. 2.37 is cut to 2.3, raw 223, where rounding would give 224.
// "inf" is not taken as a very large number, which would end at 400.
void tst_FormLimit::threshold_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("shown");
    QTest::newRow("with unit") << 200 << "-3.5dBu" << 165 << "-3.5dBu";
    QTest::newRow("one decimal") << 200 << "1.3" << 213 << "1.3dBu";
    QTest::newRow("above the range") << 200 << "25" << 400 << "20.0dBu";
    QTest::newRow("below the range") << 200 << "-30" << 0 << "-20.0dBu";
    QTest::newRow("no number") << 300 << "abc" << 300 << "10.0dBu";
    QTest::newRow("no number, already 0 dBu") << 200 << "abc" << 200 << "0.0dBu";
    QTest::newRow("more decimals truncate") << 200 << "2.37 dB" << 223 << "2.3dBu";
    QTest::newRow("infinite") << 200 << "inf" << 200 << "0.0dBu";
}

void tst_FormLimit::threshold()
{
    QFETCH(int, before);
    QFETCH(QString, typed);
    QFETCH(int, raw);
    QFETCH(QString, shown);
    QSlider *s = slider(FormLimit::threshold, 4);
    s->setValue(before);
    settle();
    // Created after the starting value is set, so it records the typed entry alone.
    QSignalSpy captions(view, &FormLimit::updatelimitvalues);
    typeinto(field(FormLimit::threshold, 4), typed);
    QTest::keyClick(field(FormLimit::threshold, 4), Qt::Key_Return);
    QCOMPARE(s->value(), raw);
    QCOMPARE(dev->limiter[4].threshold, raw);
    QCOMPARE(appstate->limitthr[4], raw);
    // The text must be rewritten even when the value stays: a slider set to the value it already
    // has emits no change, and "abc" would otherwise remain in the field.
    QCOMPARE(field(FormLimit::threshold, 4)->text(), shown);
    // An entry that ends at the old value announces nothing and counts nothing.
    QCOMPARE(captions.size(), raw == before ? 0 : 1);
    QCOMPARE(view->pacing().pending, raw == before ? 0 : 1);
    QCOMPARE(view->pacing().changing, 0);
}

// Every value the field can show reads back as itself, typed with or without its unit.
void tst_FormLimit::onedecimal()
{
    // Tenths have no exact binary form, so a value that is scaled and then truncated could come
    // out one step low. Trying all 401 raw values catches a single bad one.
    for (int raw = 0; raw <= 400; ++raw) {
        const QString shown = FormLimit::fieldtext(FormLimit::threshold, raw);
        QCOMPARE(FormLimit::thresholdentry(shown), raw);
        // Drops the three letters "dBu": raw 213 is read back from "1.3" as well as from "1.3dBu".
        QCOMPARE(FormLimit::thresholdentry(shown.chopped(3)), raw);
    }
    for (int v = 1; v <= 199; ++v)
        QCOMPARE(FormLimit::releaseentry(FormLimit::fieldtext(FormLimit::release, v)), v);
}

// A step v stands for (v + 1) * 50 ms, so 1 is 100 ms and 199 is 10000 ms. 1234 holds 24 whole
// steps of 50, giving v = 23 and 1200 ms; the remainder is dropped, not rounded. Text without a
// number goes to the shortest time, unlike the threshold, which keeps its value: the record starts
// at 4 here, and 1 is expected.
void tst_FormLimit::release_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("as shown") << "150ms" << 2 << "150ms";
    QTest::newRow("below the shortest") << "20" << 1 << "100ms";
    QTest::newRow("above the longest") << "99999" << 199 << "10000ms";
    QTest::newRow("between steps") << "1234" << 23 << "1200ms";
    QTest::newRow("no number") << "x" << 1 << "100ms";
}

void tst_FormLimit::release()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, shown);
    typeinto(field(FormLimit::release, 5), typed);
    QTest::keyClick(field(FormLimit::release, 5), Qt::Key_Return);
    QCOMPARE(slider(FormLimit::release, 5)->value(), value);
    QCOMPARE(int(dev->limiter[5].release), value);
    QCOMPARE(field(FormLimit::release, 5)->text(), shown);
}

// The raw value is the time in milliseconds, bounded to 50 and 6000. Text without a number ends at
// 50, not at the 100 the channel started with. The huge entry does not fit a 32-bit integer and
// must still end at the upper bound instead of wrapping or counting as no number.
void tst_FormLimit::attack_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("above the range") << "7000" << 6000 << "6000ms";
    QTest::newRow("no number") << "x" << 50 << "50ms";
    QTest::newRow("blanks and unit") << " 120 ms" << 120 << "120ms";
    QTest::newRow("negative") << "-5" << 50 << "50ms";
    QTest::newRow("huge") << "123456789012" << 6000 << "6000ms";
}

void tst_FormLimit::attack()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, shown);
    typeinto(field(FormLimit::attack, 1), typed);
    QTest::keyClick(field(FormLimit::attack, 1), Qt::Key_Return);
    QCOMPARE(slider(FormLimit::attack, 1)->value(), value);
    QCOMPARE(dev->limiter[1].attack, value);
    QCOMPARE(field(FormLimit::attack, 1)->text(), shown);
}

void tst_FormLimit::ratiotext()
{
    QTest::mouseClick(chbutton(8), Qt::LeftButton);
    QPushButton *down = stepbutton(FormLimit::ratio, 8, -1);
    QPushButton *up = stepbutton(FormLimit::ratio, 8, +1);
    // The fixture starts each ratio at index 2, so two steps down reach 0, where the loop begins.
    QTest::mouseClick(down, Qt::LeftButton);
    QTest::mouseClick(down, Qt::LeftButton);
    for (int v = 0; v <= 9; ++v) {
        QCOMPARE(field(FormLimit::ratio, 8)->text(), QString(ratiotexts[v]));
        QCOMPARE(int(dev->limiter[8].ratio), v);
        QCOMPARE(appstate->ratioidx[8], v);
        QCOMPARE(int(view->curve()->ratioindex), v);
        // The tenth click comes at index 9, the top, and must change nothing; the slider is
        // checked for that after the loop.
        QTest::mouseClick(up, Qt::LeftButton);
    }
    QCOMPARE(slider(FormLimit::ratio, 8)->value(), 9);
    // A channel that is not shown leaves the curve alone.
    QTest::mouseClick(stepbutton(FormLimit::ratio, 9, +1), Qt::LeftButton);
    QCOMPARE(appstate->ratioidx[9], 3);
    // Stepping channel 9 also makes it the channel chosen, so the curve leaves channel 8's index 9
    // and shows channel 9's 3, one step up from the starting 2.
    QVERIFY(chbutton(9)->isChecked());
    QCOMPARE(int(view->curve()->ratioindex), 3);
}

// Return applies an entry in the rows that use it. Losing the focus applies it for OUT1's
// threshold and IN-B's attack, but not for the thresholds of IN-A and IN-D or for OUT2's release,
// where the typed text has no effect on the value.
void tst_FormLimit::focusrule_data()
{
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("chindex");
    QTest::addColumn<bool>("byreturn");
    QTest::addColumn<bool>("applied");
    const int thr = FormLimit::threshold;
    QTest::newRow("IN-A threshold, focus leaves") << thr << 0 << false << false;
    QTest::newRow("IN-A threshold, Return") << thr << 0 << true << true;
    QTest::newRow("IN-D threshold, focus leaves") << thr << 3 << false << false;
    QTest::newRow("OUT1 threshold, focus leaves") << thr << 4 << false << true;
    QTest::newRow("OUT2 release, focus leaves") << int(FormLimit::release) << 5 << false << false;
    QTest::newRow("IN-B release, Return") << int(FormLimit::release) << 1 << true << true;
    QTest::newRow("IN-B attack, focus leaves") << int(FormLimit::attack) << 1 << false << true;
}

void tst_FormLimit::focusrule()
{
    QFETCH(int, param);
    QFETCH(int, chindex);
    QFETCH(bool, byreturn);
    QFETCH(bool, applied);
    const QString typed[3] = { "3000", "1000ms", "" };
    // The raw values of the typed texts: 1000 ms is step 19, as (19 + 1) * 50, and 10 dBu is 300.
    // They differ from the starting 100, 4 and 200, so an applied entry cannot be mistaken for an
    // ignored one. The ratio places are fillers, as that field takes no typing.
    const int values[4] = { 3000, 19, 0, 300 };
    const QString text = param == FormLimit::threshold ? QString("10dBu") : typed[param];
    QSlider *s = slider(param, chindex);
    const int before = s->value();
    typeinto(field(param, chindex), text);
    if (byreturn)
        QTest::keyClick(field(param, chindex), Qt::Key_Return);
    else
        field(FormLimit::attack, 11)->setFocus();
    // Return leaves the focus where it is, so in those rows the change cannot have come from the
    // focus leaving.
    QVERIFY(!byreturn || field(param, chindex)->hasFocus());
    QCOMPARE(s->value(), applied ? values[param] : before);
}

void tst_FormLimit::stepends_data()
{
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("dir");
    QTest::addColumn<int>("after");
    QTest::newRow("threshold up at 400") << int(FormLimit::threshold) << 400 << 1 << 400;
    QTest::newRow("threshold down at 0") << int(FormLimit::threshold) << 0 << -1 << 0;
    QTest::newRow("threshold up") << int(FormLimit::threshold) << 200 << 1 << 201;
    QTest::newRow("attack up at 6000") << int(FormLimit::attack) << 6000 << 1 << 6000;
    QTest::newRow("attack down at 50") << int(FormLimit::attack) << 50 << -1 << 50;
    QTest::newRow("release up at 199") << int(FormLimit::release) << 199 << 1 << 199;
    QTest::newRow("release down at 1") << int(FormLimit::release) << 1 << -1 << 1;
    QTest::newRow("ratio up at 9") << int(FormLimit::ratio) << 9 << 1 << 9;
    QTest::newRow("ratio down at 0") << int(FormLimit::ratio) << 0 << -1 << 0;
    QTest::newRow("ratio down") << int(FormLimit::ratio) << 5 << -1 << 4;
}

void tst_FormLimit::stepends()
{
    QFETCH(int, param);
    QFETCH(int, at);
    QFETCH(int, dir);
    QFETCH(int, after);
    // One input and one output, whose widgets follow different naming schemes.
    for (int c : { 2, 10 }) {
        slider(param, c)->setValue(at);
        settle();
        QTest::mouseClick(stepbutton(param, c, dir), Qt::LeftButton);
        QCOMPARE(slider(param, c)->value(), after);
        // A click at the end of the range moves nothing and so must not count as a change.
        QCOMPARE(view->pacing().pending, after == at ? 0 : 1);
        QCOMPARE(view->pacing().changing, 0);
    }
}

void tst_FormLimit::keys()
{
    QLineEdit *f = field(FormLimit::threshold, 4);
    f->setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(f, Qt::Key_Up);
    QCOMPARE(slider(FormLimit::threshold, 4)->value(), 204);
    QCOMPARE(field(FormLimit::threshold, 4)->text(), QString("0.4dBu"));
    // Four key presses are four counted changes; they are not merged. Stepping by key also chooses
    // the field's channel.
    QCOMPARE(view->pacing().pending, 4);
    QCOMPARE(view->pacing().curch, 4);

    QLineEdit *a = field(FormLimit::attack, 0);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Down);
    QCOMPARE(slider(FormLimit::attack, 0)->value(), 99);
    // Page Up in a field steps nothing, so the value is still the 99 left by the Down key.
    QTest::keyClick(a, Qt::Key_PageUp);
    QCOMPARE(slider(FormLimit::attack, 0)->value(), 99);
    // Without a value field in focus the keys step nothing.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Up);
    // Four steps on the threshold and one on the attack; the counter has not been reset in
    // between.
    QCOMPARE(view->pacing().pending, 5);
    QCOMPARE(view->pacing().changing, 0);
}

void tst_FormLimit::linkpair()
{
    appstate->outlinked = 1;
    // Bit n of the mask stands for output n + 1, channel 4 + n, and each member holds the whole
    // group's mask: 0x03 is OUT1 with OUT2.
    dev->linkmask[4] = dev->linkmask[5] = 0x03;
    QSlider *s = slider(FormLimit::threshold, 4);
    s->setFocus();
    // Here the slider itself has the focus and handles Page Up. The test reads the result instead
    // of relying on the size of a page step.
    QTest::keyClick(s, Qt::Key_PageUp);
    const int v = s->value();
    QVERIFY(v > 200);
    QCOMPARE(dev->limiter[4].threshold, v);
    QCOMPARE(dev->limiter[5].threshold, v);
    QCOMPARE(slider(FormLimit::threshold, 5)->value(), v);
    // The edit was made on OUT1, yet the choice ends on its partner OUT2, and the pair counts as
    // one change.
    QVERIFY(chbutton(5)->isChecked());
    QCOMPARE(view->pacing().curch, 5);
    QCOMPARE(view->pacing().pending, 1);
    QCOMPARE(view->curve()->thresholddb, float(v) / 10 - 20);
}

void tst_FormLimit::linkmodes()
{
    appstate->outlinked = 1;
    for (int c = 4; c <= 7; ++c)
        dev->linkmask[c] = 0x0f;
    QSignalSpy captions(view, &FormLimit::updatelimitvalues);
    mode(7)->setCurrentIndex(3);
    for (int c = 4; c <= 7; ++c) {
        QCOMPARE(int(dev->limiter[c].mode), 3);
        QCOMPARE(mode(c)->currentText(), QString("S-KN2"));
    }
    // Unlike a linked slider, which counts once for its group, each of the four mode boxes counts
    // its own change and sends its own signal.
    QCOMPARE(view->pacing().pending, 4);
    // The choice ends on channel 6, not on channel 7, whose box was changed.
    QVERIFY(chbutton(6)->isChecked());
    QCOMPARE(view->pacing().curch, 6);
    QCOMPARE(int(view->curve()->kneestyle), 3);
    QCOMPARE(captions.size(), 4);
    // OUT5 is outside the mask 0x0f and keeps its starting mode.
    QCOMPARE(int(dev->limiter[8].mode), 1);
}

// OUT1, OUT3 and OUT7 linked: the highest member counts the change, unless it already held
// the value, in which case nothing is counted.
void tst_FormLimit::linkheld()
{
    appstate->outlinked = 1;
    // 0x45 has bits 0, 2 and 6 set, which are channels 4, 6 and 10.
    for (int c : { 4, 6, 10 })
        dev->linkmask[c] = 0x45;
    QTest::mouseClick(stepbutton(FormLimit::ratio, 6, +1), Qt::LeftButton);
    for (int c : { 4, 6, 10 }) {
        QCOMPARE(int(dev->limiter[c].ratio), 3);
        QCOMPARE(appstate->ratioidx[c], 3);
    }
    // OUT2 lies between the members, but its bit is clear, so it stays at 2.
    QCOMPARE(int(dev->limiter[5].ratio), 2);
    QCOMPARE(view->pacing().pending, 1);
    QVERIFY(chbutton(10)->isChecked());
    QCOMPARE(view->pacing().curch, 10);

    // Brings the highest member to 4 ahead of the others. Setting it from code does not spread
    // over the link: channel 6 is still at 3, or the next step would take it to 5.
    slider(FormLimit::ratio, 10)->setValue(4);
    // Moves the choice away from the group, so that the last check can tell whether the step
    // pulled it back.
    QTest::mouseClick(chbutton(0), Qt::LeftButton);
    settle();
    QTest::mouseClick(stepbutton(FormLimit::ratio, 6, +1), Qt::LeftButton);
    QCOMPARE(int(dev->limiter[4].ratio), 4);
    QCOMPARE(int(dev->limiter[6].ratio), 4);
    QCOMPARE(view->pacing().pending, 0);
    QVERIFY(chbutton(0)->isChecked());
}

void tst_FormLimit::curvethreshold()
{
    QTest::mousePress(chbutton(5), Qt::LeftButton);
    QTest::mouseRelease(chbutton(5), Qt::LeftButton);
    QCOMPARE(view->pacing().curch, 5);
    CompressorCur *curve = view->curve();
    QCOMPARE(curve->thresholddb, 0.0f);
    // 0 dBu sits at (180, 103); y 87 is +3.56 dBu, kept right of the unity line.
    QTest::mousePress(curve, Qt::LeftButton, Qt::NoModifier, QPoint(180, 103));
    QTest::mouseMove(curve, QPoint(250, 87));
    QTest::mouseRelease(curve, Qt::LeftButton, Qt::NoModifier, QPoint(250, 87));
    // The height alone sets the value here: (283 - 87) / 4.5 - 40 is 3.56 dBu, cut to 3, and (3 +
    // 20) * 10 is 230. A drag moves in whole dB although the slider has steps of 0.1.
    QCOMPARE(slider(FormLimit::threshold, 5)->value(), 230);
    QCOMPARE(dev->limiter[5].threshold, 230);
    QCOMPARE(field(FormLimit::threshold, 5)->text(), QString("3.0dBu"));
    QCOMPARE(curve->thresholddb, 3.0f);
    // No handle is held any more once the button is released.
    QCOMPARE(int(curve->lastgrab), -1);
    QCOMPARE(view->pacing().pending, 1);
    QCOMPARE(view->pacing().changing, 0);
}

void tst_FormLimit::curveratio()
{
    QTest::mouseClick(chbutton(4), Qt::LeftButton);
    CompressorCur *curve = view->curve();
    // Threshold 0 dBu, ratio 2:1: the handle sits at (270, 58); at y 62 the slope is 3:1.
    QTest::mousePress(curve, Qt::LeftButton, Qt::NoModifier, QPoint(270, 58));
    QTest::mouseMove(curve, QPoint(270, 62));
    QTest::mouseRelease(curve, Qt::LeftButton, Qt::NoModifier, QPoint(270, 62));
    QCOMPARE(int(curve->ratioindex), 3);
    QCOMPARE(slider(FormLimit::ratio, 4)->value(), 3);
    QCOMPARE(int(dev->limiter[4].ratio), 3);
    QCOMPARE(field(FormLimit::ratio, 4)->text(), QString("3:1"));
    // Dragging the ratio handle must not move the threshold as well.
    QCOMPARE(dev->limiter[4].threshold, 200);
}

void tst_FormLimit::overviewpick()
{
    // Written to the record alone, past the mode box, so the curve can show it later just by
    // reading the record when the channel is picked.
    dev->limiter[2].mode = 4;
    slider(FormLimit::threshold, 2)->setValue(150);
    slider(FormLimit::ratio, 2)->setValue(6);
    // Chooses another channel first, so the pick below has something to change.
    QTest::mouseClick(chbutton(9), Qt::LeftButton);
    // This number counts from 1: 3 means channel index 2, IN-C.
    appstate->limitchno = 3;
    view->updatelimit();
    QVERIFY(chbutton(2)->isChecked());
    QCOMPARE(view->pacing().curch, 2);
    CompressorCur *curve = view->curve();
    QCOMPARE(curve->thresholddb, -5.0f);
    QCOMPARE(int(curve->ratioindex), 6);
    QCOMPARE(int(curve->kneestyle), 4);
    // -5 dBu sits at (157, 125): a drag now edits IN-C.
    QTest::mousePress(curve, Qt::LeftButton, Qt::NoModifier, QPoint(157, 125));
    QTest::mouseMove(curve, QPoint(200, 170));
    QTest::mouseRelease(curve, Qt::LeftButton, Qt::NoModifier, QPoint(200, 170));
    // (283 - 170) / 4.5 - 20 is 5.11, cut to 5, so raw 50 or -15 dBu. The cut comes after the 20
    // is added, so it goes down: -14.89 becomes -15, not -14.
    QCOMPARE(dev->limiter[2].threshold, 10 * int((283 - 170) / 4.5 - 40 + 20));
    // The channel chosen before the pick must not receive the drag.
    QCOMPARE(dev->limiter[9].threshold, 200);

    // One past the twelve channels: the pick is ignored and the choice stays.
    appstate->limitchno = 13;
    view->updatelimit();
    QVERIFY(chbutton(2)->isChecked());
}

// The lists hold channel indexes: model 1 lacks IN-C, IN-D, OUT7 and OUT8, model 2 also OUT5 and
// OUT6. The page buttons appear with model 0 alone.
void tst_FormLimit::models_data()
{
    QTest::addColumn<int>("modelindex");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<bool>("pages");
    QTest::newRow("PX730") << 0 << QList<int>() << true;
    QTest::newRow("PX520") << 1 << QList<int> { 2, 3, 10, 11 } << false;
    QTest::newRow("PX510") << 2 << QList<int> { 2, 3, 8, 9, 10, 11 } << false;
}

void tst_FormLimit::models()
{
    QFETCH(int, modelindex);
    QFETCH(QList<int>, hidden);
    QFETCH(bool, pages);
    // From the other end first, so every row both hides and shows again.
    view->updatelimitview(modelindex == 0 ? 2 : 0);
    view->updatelimitview(modelindex);
    for (int c = 0; c < 12; ++c) {
        const bool shown = !hidden.contains(c);
        // The fixture's view is on screen, so isVisible() is meaningful here; a row merely
        // scrolled out of sight still counts as visible.
        QCOMPARE(chbutton(c)->isVisible(), shown);
        QCOMPARE(mode(c)->isVisible(), shown);
        QCOMPARE(get<QWidget>(rowname(c))->isVisible(), shown);
    }
    QCOMPARE(get<QPushButton>("btnout14")->isVisible(), pages);
    QCOMPARE(get<QPushButton>("btnout58")->isVisible(), pages);
    // Another model index changes no row.
    view->updatelimitview(7);
    QCOMPARE(chbutton(11)->isVisible(), !hidden.contains(11));
}

// The covers need both a connected unit and lock state 1 or 3. States 2 and 4 leave them off, and
// offline the stored state has no effect.
void tst_FormLimit::locks_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("lockstate");
    QTest::addColumn<bool>("covered");
    QTest::newRow("offline, lock 1") << false << 1 << false;
    QTest::newRow("online, unlocked") << true << 0 << false;
    QTest::newRow("online, change only") << true << 1 << true;
    QTest::newRow("online, change and view") << true << 2 << false;
    QTest::newRow("online, change and mute") << true << 3 << true;
    QTest::newRow("online, everything") << true << 4 << false;
}

void tst_FormLimit::locks()
{
    QFETCH(bool, online);
    QFETCH(int, lockstate);
    QFETCH(bool, covered);
    dev->online = online ? 1 : 0;
    dev->lockstate = byte(lockstate);
    view->updatelimitlock();
    QCOMPARE(get<QWidget>("widgetlimitlockback")->isVisible(), covered);
    QCOMPARE(get<QWidget>("widgetlimitlockback_2")->isVisible(), covered);
    // The lower cover reaches only IN-A's row: every row stays out of reach all the same.
    for (int c = 0; c < 12; ++c) {
        QCOMPARE(chbutton(c)->isEnabled(), !covered);
        QCOMPARE(mode(c)->isEnabled(), !covered);
        for (int p = 0; p < 4; ++p) {
            QCOMPARE(slider(p, c)->isEnabled(), !covered);
            QCOMPARE(stepbutton(p, c, +1)->isEnabled(), !covered);
        }
        // The ratio field is left out because it is disabled without any lock too.
        QCOMPARE(field(FormLimit::threshold, c)->isEnabled(), !covered);
    }
    QCOMPARE(view->curve()->isEnabled(), !covered);
    QCOMPARE(get<QPushButton>("btnout14")->isEnabled(), !covered);
    QTest::mouseClick(stepbutton(FormLimit::attack, 3, +1), Qt::LeftButton);
    // A disabled button ignores the click, so the attack stays at 100; without the cover it steps
    // to 101.
    QCOMPARE(dev->limiter[3].attack, covered ? 100 : 101);

    dev->lockstate = 0;
    view->updatelimitlock();
    QVERIFY(field(FormLimit::threshold, 3)->isEnabled());
    // Lifting the lock must not enable everything in a row: the ratio field stays display-only.
    QVERIFY(!field(FormLimit::ratio, 3)->isEnabled());
}

void tst_FormLimit::reload()
{
    // The attack itself is unchanged, so its slider will not move on reload; the field must be
    // rewritten regardless.
    field(FormLimit::attack, 0)->setText("garbage");
    dev->limiter[0].threshold = 150;
    dev->limiter[6].threshold = 250;
    // Out of range in the record: the slider bounds it, and the unit is to get the bound.
    dev->limiter[3].attack = 0;
    view->updatenewdata();
    QVERIFY(chbutton(6)->isChecked());
    QCOMPARE(view->pacing().curch, 6);
    // Three sliders move: the thresholds of channels 0 and 6 and the attack of channel 3. The
    // choice ends on 6, the highest of these channels.
    QCOMPARE(view->pacing().pending, 3);
    // Channels 0 and 6 took the record's values as they were. Channel 3 alone is marked, because
    // its attack of 0 was raised to 50 and now differs from what was loaded.
    QCOMPARE(view->pacing().unsentcount(), 1);
    QVERIFY(view->pacing().isunsent(3));
    QCOMPARE(appstate->limitbusy, byte(0));
    QCOMPARE(field(FormLimit::attack, 0)->text(), QString("100ms"));
    QCOMPARE(field(FormLimit::threshold, 0)->text(), QString("-5.0dBu"));
    QCOMPARE(field(FormLimit::release, 11)->text(), QString("250ms"));
    QCOMPARE(field(FormLimit::ratio, 3)->text(), QString("2:1"));
    // The bounded value is written back, so record and slider agree again.
    QCOMPARE(dev->limiter[3].attack, 50);
}

QTEST_MAIN(tst_FormLimit)
#include "tst_formlimit.moc"
