// The gain view as a user meets it: fields, step and 0 dB buttons, model layouts, lock
// covers and the record it writes. Frames at a unit are in tst_gainsend.
#include "formgain.h"
#include "viewfixture.h"

#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>

namespace {
// Channel 0 has no suffix and the others carry the index plus one, so channel 6 gives "_7". A
// button called btnup_9 therefore belongs to channel 8.
QString sfx(int chindex)
{
    return chindex == 0 ? QString() : QString("_%1").arg(chindex + 1);
}
// Indexed by channel and matched to object names exactly as spelled. The numbering is uneven:
// channel 1 is Button1, channel 2 is Button3, and from there on the number is the index plus one.
const char *zerobuttons[] = { "Bttton0", "Button1", "Button3", "Button4", "Button5", "Button6",
    "Button7", "Button8", "Button9", "Button10", "Button11", "Button12" };
// Indexed by channel: 0 to 3 are the inputs, 4 to 11 the outputs, so OUT1 is channel 4.
const char *chbuttons[] = { "btnina", "btninb", "btninc", "btnind", "btnout1", "btnout2", "btnout3",
    "btnout4", "btnout5", "btnout6", "btnout7", "btnout8" };
}

// Each test gets a new view on fresh state with the send timer stopped, so pending, curch and
// changing can be read from the pacer without a tick altering them in between.
class tst_FormGain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void display_data();
    void display();
    void entry_data();
    void entry();
    void everyentry();
    void focusleave();
    void steps_data();
    void steps();
    void zerodb();
    void linkedmove();
    void fromeqview();
    void mutelinked();
    void models_data();
    void models();
    void lockcover_data();
    void lockcover();
    void reloadshows();
    void closekeepsview();

private:
    QSlider *slider(int c) { return view->findChild<QSlider *>("vlSliderGain" + sfx(c)); }
    QDoubleSpinBox *field(int c) { return view->findChild<QDoubleSpinBox *>("lineEdit" + sfx(c)); }
    QPushButton *button(const QString &name) { return view->findChild<QPushButton *>(name); }

    // Owned by the test: made in init, deleted in cleanup. The global formgain points to the same
    // object in between.
    FormGain *view = nullptr;
    DeviceRecord *dev = nullptr;
};

void tst_FormGain::initTestCase()
{
    settimescale(0.2);
}

void tst_FormGain::init()
{
    dev = freshstate();
    view = new FormGain;
    formgain = view;
    // Pacing is driven by the tests where it matters.
    view->pacing().sendtimer->stop();
    QVERIFY(showactive(view));
    // Loads the record into the sliders. The comparison below makes sure they agree before a test
    // changes anything.
    view->updatenewdata();
    QCOMPARE(slider(0)->value(), dev->chgain[0].level);
}

void tst_FormGain::cleanup()
{
    delete view;
    // Cleared with the view so that the global does not keep pointing to a deleted object.
    formgain = nullptr;
    view = nullptr;
}

// A level counts tenths of a dB up from -40.0, so dB = (level - 400) / 10: 359 gives -4.1 and 520
// gives 12.0.
void tst_FormGain::display_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("db");
    QTest::newRow("bottom") << 0 << "-40.0" << -40.0f;
    QTest::newRow("just above the bottom") << 1 << "-39.9" << -39.9f;
    QTest::newRow("0 dB") << 400 << "0.0" << 0.0f;
    QTest::newRow("-4.1 dB") << 359 << "-4.1" << -4.1f;
    QTest::newRow("top") << 520 << "12.0" << 12.0f;
}

void tst_FormGain::display()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(float, db);
    // A slider signals only a real change of value, so it is first parked somewhere other than the
    // target. The spy is made after this move and therefore counts just the second one.
    slider(6)->setValue(value == 250 ? 251 : 250);
    QSignalSpy caption(view, &FormGain::updategainvalues);
    slider(6)->setValue(value);
    QCOMPARE(field(6)->text(), text);
    QCOMPARE(appstate->gaindb[6], db);
    QCOMPARE(dev->chgain[6].level, value);
    QCOMPARE(caption.count(), 1);
    QCOMPARE(caption.at(0).at(0).toInt(), 6);
}

void tst_FormGain::entry_data()
{
    QTest::addColumn<int>("chindex");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::newRow("bottom") << 0 << "-40.0" << 0;
    QTest::newRow("0 dB") << 1 << "0.0" << 400;
    QTest::newRow("top") << 4 << "12.0" << 520;
    QTest::newRow("-3.5") << 11 << "-3.5" << 365;
    QTest::newRow("6.0") << 7 << "6" << 460;
    QTest::newRow("-4.1") << 2 << "-4.1" << 359;
    QTest::newRow("0.3") << 3 << "0.3" << 403;
}

void tst_FormGain::entry()
{
    QFETCH(int, chindex);
    QFETCH(QString, typed);
    QFETCH(int, value);
    slider(chindex)->setValue(value == 250 ? 251 : 250);
    slider(11)->setValue(1); // another channel is current before the entry
    typeinto(field(chindex), typed);
    // Return is what applies the typed text; focusleave checks that leaving the field does not.
    QTest::keyClick(field(chindex), Qt::Key_Return);
    QCOMPARE(slider(chindex)->value(), value);
    QCOMPARE(dev->chgain[chindex].level, value);
    QCOMPARE(view->pacing().curch, chindex);
    QVERIFY(button(chbuttons[chindex])->isChecked());
}

// Every entry with one decimal maps to 400 plus ten times the entry, with no off-by-one
// from the binary value of the decimal.
void tst_FormGain::everyentry()
{
    QDoubleSpinBox *f = field(5);
    f->setFocus();
    // Covers the whole range, -40.0 to 12.0 dB in steps of 0.1.
    for (int v = 0; v <= 520; ++v) {
        // Start elsewhere so that each entry really moves the slider.
        slider(5)->setValue(v == 0 ? 1 : 0);
        f->setValue((v - 400) / 10.0);
        QTest::keyClick(f, Qt::Key_Return);
        QVERIFY2(slider(5)->value() == v, qPrintable(QString("entry for %1").arg(v)));
    }
}

// Text typed without Return is not applied when the field loses focus: 5.0 would be level 450, but
// the slider stays at 100 and no change is counted.
void tst_FormGain::focusleave()
{
    slider(0)->setValue(100);
    // Read after the slider move, because that move is itself counted as a change.
    const int before = view->pacing().pending;
    typeinto(field(0), "5.0");
    field(1)->setFocus();
    QCOMPARE(slider(0)->value(), 100);
    QCOMPARE(view->pacing().pending, before);
    QCOMPARE(view->pacing().changing, 0);
}

// Each end of the range is tried twice: at the limit, where a click must do nothing, and one step
// before it, where the click must just reach it.
void tst_FormGain::steps_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("chindex");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("after");
    QTest::newRow("up at the top changes nothing") << "btnup_3" << 2 << 520 << 520;
    QTest::newRow("down at the bottom changes nothing") << "btndown_9" << 8 << 0 << 0;
    QTest::newRow("up below the top") << "btnup" << 0 << 519 << 520;
    QTest::newRow("down above the bottom") << "btndown_12" << 11 << 1 << 0;
}

void tst_FormGain::steps()
{
    QFETCH(QString, name);
    QFETCH(int, chindex);
    QFETCH(int, start);
    QFETCH(int, after);
    slider(chindex)->setValue(start);
    const int before = view->pacing().pending;
    QTest::mouseClick(button(name), Qt::LeftButton);
    QCOMPARE(slider(chindex)->value(), after);
    QCOMPARE(dev->chgain[chindex].level, after);
    // A click counts only if it moved the slider: 519 to 520 adds one, while a click at 520 adds
    // none.
    QCOMPARE(view->pacing().pending, before + (after != start ? 1 : 0));
    QCOMPARE(view->pacing().changing, 0);
}

// At 0 dB already, the button counts no change. From 250 it moves the slider to 400, stores that
// level and makes its channel current.
void tst_FormGain::zerodb()
{
    slider(3)->setValue(400);
    const int before = view->pacing().pending;
    QTest::mouseClick(button("Button4"), Qt::LeftButton);
    QCOMPARE(view->pacing().pending, before);
    slider(9)->setValue(250);
    QTest::mouseClick(button(zerobuttons[9]), Qt::LeftButton);
    QCOMPARE(slider(9)->value(), 400);
    QCOMPARE(dev->chgain[9].level, 400);
    QCOMPARE(view->pacing().curch, 9);
}

// A step on a linked channel moves its partners and is counted once, by the highest.
void tst_FormGain::linkedmove()
{
    // The masks take effect only while the group flag is set.
    appstate->outlinked = 1;
    // Bit n of an output mask is channel 4 + n, so bits 1, 4 and 6 are channels 5, 8 and 10. Each
    // member holds the same mask, so the link works from whichever one is moved.
    dev->linkmask[5] = dev->linkmask[8] = dev->linkmask[10] = 0x52; // OUT2, OUT5, OUT7
    QSignalSpy caption(view, &FormGain::updategainvalues);
    const int before = view->pacing().pending;
    QTest::mouseClick(button("btnup_9"), Qt::LeftButton);
    for (int c : { 5, 8, 10 }) {
        QCOMPARE(slider(c)->value(), 401);
        QCOMPARE(dev->chgain[c].level, 401);
    }
    QCOMPARE(slider(4)->value(), 400);
    QCOMPARE(view->pacing().pending, before + 1);
    // Channel 8 was clicked, but the highest linked channel becomes the current one.
    QCOMPARE(view->pacing().curch, 10);
    QVERIFY(button("btnout7")->isChecked());
    QList<int> order;
    for (const auto &args : caption)
        order << args.at(0).toInt();
    // The clicked channel reports first, then its partners in ascending order.
    QCOMPARE(order, QList<int>({ 8, 5, 10 }));
}

// A level passed in from outside moves the slider and the record even while the view is hidden.
// Channels outside 0 to 11 are ignored and count nothing.
void tst_FormGain::fromeqview()
{
    view->hide();
    view->messgeformpeq(7, 333);
    QCOMPARE(slider(7)->value(), 333);
    QCOMPARE(dev->chgain[7].level, 333);
    QCOMPARE(view->pacing().curch, 7);
    QCOMPARE(view->pacing().changing, 0);
    const int before = view->pacing().pending;
    view->messgeformpeq(12, 100);
    view->messgeformpeq(-1, 100);
    QCOMPARE(view->pacing().pending, before);
}

void tst_FormGain::mutelinked()
{
    appstate->outlinked = 1;
    // Bits 1 to 3 are channels 5 to 7; the click below lands on the middle one, channel 6.
    dev->linkmask[5] = dev->linkmask[6] = dev->linkmask[7] = 0x0e; // OUT2..OUT4
    QSignalSpy refresh(view, &FormGain::upmetubtns);
    QTest::mouseClick(button("btngainm_7"), Qt::LeftButton);
    for (int c : { 5, 6, 7 }) {
        QCOMPARE(int(dev->chgain[c].mute), 1);
        QVERIFY(button("btngainm" + sfx(c))->styleSheet().contains("gain-mute.png"));
    }
    QCOMPARE(int(dev->chgain[4].mute), 0);
    QVERIFY(button("btngainm_5")->styleSheet().contains("gain-mute-a.png"));
    // One refresh for the whole group, not one for each muted channel.
    QCOMPARE(refresh.count(), 1);
    // Unlike a linked gain move, a mute leaves the clicked channel current, not the highest
    // partner.
    QCOMPARE(view->pacing().curch, 6);
    QVERIFY(button("btnout3")->isChecked());
    QTest::mouseClick(button("btngainm_7"), Qt::LeftButton);
    for (int c : { 5, 6, 7 })
        QCOMPARE(int(dev->chgain[c].mute), 0);
}

// The smaller models drop inputs 2 and 3 and then outputs from the top end; the remaining channels
// keep their indexes.
void tst_FormGain::models_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("4 in 8 out") << 0 << QList<int>({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 });
    QTest::newRow("2 in 6 out") << 1 << QList<int>({ 0, 1, 4, 5, 6, 7, 8, 9 });
    QTest::newRow("2 in 4 out") << 2 << QList<int>({ 0, 1, 4, 5, 6, 7 });
}

void tst_FormGain::models()
{
    QFETCH(int, model);
    QFETCH(QList<int>, shown);
    view->updategainview(model);
    for (int c = 0; c < 12; ++c) {
        const bool want = shown.contains(c);
        QCOMPARE(button(chbuttons[c])->isVisible(), want);
        // These names number every channel from 1, so channel 0 is widgetgain1 and sfx does not
        // fit here.
        QCOMPARE(view->findChild<QWidget *>(QString("widgetgain%1").arg(c + 1))->isVisible(), want);
    }
    // An unknown model only updates the cover and leaves the layout alone.
    view->updategainview(5);
    for (int c = 0; c < 12; ++c)
        QCOMPARE(button(chbuttons[c])->isVisible(), shown.contains(c));
}

void tst_FormGain::lockcover_data()
{
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("lockstate");
    QTest::addColumn<int>("height"); // 0: no cover
    QTest::newRow("offline, locked") << 0 << 3 << 0;
    QTest::newRow("online, no lock") << 1 << 0 << 0;
    QTest::newRow("change only") << 1 << 1 << 535;
    QTest::newRow("change and view") << 1 << 2 << 535;
    QTest::newRow("change and mute") << 1 << 3 << 700;
    QTest::newRow("everything") << 1 << 4 << 0;
}

void tst_FormGain::lockcover()
{
    QFETCH(int, online);
    QFETCH(int, lockstate);
    QFETCH(int, height);
    dev->online = byte(online);
    dev->lockstate = byte(lockstate);
    // The cover follows the record only when this is called, so both fields have to be set first.
    view->updategainlock();
    QWidget *cover = view->findChild<QWidget *>("widgetgainlockback");
    QCOMPARE(cover->isVisible(), height > 0);
    if (height == 0)
        return;
    QCOMPARE(cover->geometry(), QRect(0, 0, 1014, height));
    // The mute buttons stick out below a short cover, so they stay clickable; a slider
    // does not.
    QWidget *top
        = view->childAt(view->mapFromGlobal(button("btngainm_4")->mapToGlobal(QPoint(20, 35))));
    // childAt gives the topmost visible child at a point. At height 535 that is the mute button
    // itself; at 700 the cover lies over it.
    QCOMPARE(top == button("btngainm_4"), height == 535);
    QCOMPARE(view->childAt(view->mapFromGlobal(slider(3)->mapToGlobal(QPoint(15, 100)))), cover);
}

void tst_FormGain::reloadshows()
{
    for (int c = 0; c < 12; ++c) {
        // Levels run from 5 to 115 and differ on every channel, and mutes alternate, so a value
        // shown on the wrong channel would be noticed.
        dev->chgain[c].level = 10 * c + 5;
        dev->chgain[c].mute = c % 2;
    }
    QSignalSpy refresh(view, &FormGain::upmetubtns);
    view->updatenewdata();
    // The pacer sends nothing while this flag is up, so a reload has to leave it down.
    QCOMPARE(appstate->gainbusy, byte(0));
    for (int c = 0; c < 12; ++c) {
        QCOMPARE(slider(c)->value(), 10 * c + 5);
        QVERIFY(button("btngainm" + sfx(c))
                    ->styleSheet()
                    .contains(c % 2 ? "gain-mute.png" : "gain-mute-a.png"));
    }
    QCOMPARE(refresh.count(), 1);
}

// Closing the view hides its sub-window and brings the overview back; the view lives on.
void tst_FormGain::closekeepsview()
{
    QMdiArea area;
    QWidget *overview = new QWidget;
    appstate->subwinmain = area.addSubWindow(overview);
    // Stands in for the view inside the area: the close is expected to act on the sub-window held
    // in appstate, not on the view's own parent.
    QWidget *holder = new QWidget;
    appstate->subwingain = area.addSubWindow(holder);
    area.show();
    appstate->subwingain->show();
    appstate->subwinready = 1;
    // A QPointer turns null when its object is deleted, which shows whether the close destroyed
    // the view.
    QPointer<FormGain> alive(view);
    QCloseEvent event;
    // The event is delivered directly and starts out accepted, so finding it not accepted means
    // that the view refused the close.
    QApplication::sendEvent(view, &event);
    QVERIFY(!event.isAccepted());
    QVERIFY(alive);
    QVERIFY(!appstate->subwingain->isVisible());
    QVERIFY(appstate->subwinmain->windowState() & Qt::WindowMaximized);
    // The area deletes its sub-windows when it goes out of scope, so the shared pointers are
    // cleared before that.
    appstate->subwinmain = appstate->subwingain = nullptr;
}

QTEST_MAIN(tst_FormGain)
#include "tst_formgain.moc"
