// The delay view as a user meets it: the three units on display and entry, Return against
// moving the focus, the unit combos, keys, switches with links, layouts and the cover.
// Frames at a unit are in tst_delaysend.
#include "formdelay.h"
#include "viewfixture.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>

namespace {
// Object names count channels from 1 and leave the first bare: index 0 gives an empty suffix,
// index 11 gives "_12".
QString sfx(int chindex)
{
    return chindex == 0 ? QString() : QString("_%1").arg(chindex + 1);
}
// Indexed by channel: four inputs, then eight outputs from index 4. The entries must match the
// form's object names exactly, including the different spelling at index 2, or findChild returns
// null.
const char *switchnames[] = { "delayswitch1", "delayswitch2", "delayoswitch3", "delayswitch4",
    "delayswitch01", "delayswitch02", "delayswitch03", "delayswitch04", "delayswitch05",
    "delayswitch06", "delayswitch07", "delayswitch08" };
// Same channel order as switchnames, so one index reaches both buttons of a channel.
const char *chbuttons[] = { "delay_btnina", "delay_btninb", "delay_btninc", "delay_btnind",
    "delay_btnout1", "delay_btnout2", "delay_btnout3", "delay_btnout4", "delay_btnout5",
    "delay_btnout6", "delay_btnout7", "delay_btnout8" };
}

// Each test gets a new view and a fresh record from init, so no test depends on another. Input
// goes in through the widgets; results are read from the sliders, the fields, the record and the
// pacing counters.
class tst_FormDelay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void construction();
    void display_data();
    void display();
    void entry_data();
    void entry();
    void hugeentry_data();
    void hugeentry();
    void focusleave();
    void combos();
    void keys();
    void steps();
    void switchlinked();
    void channelbutton();
    void models_data();
    void models();
    void lockcover_data();
    void lockcover();
    void reload();
    void closekeepsview();

private:
    QSlider *slider(int c) { return view->findChild<QSlider *>("sldrdelaymi" + sfx(c)); }
    QLineEdit *field(int c) { return view->findChild<QLineEdit *>("Editdelaymi" + sfx(c)); }
    QPushButton *button(const QString &name) { return view->findChild<QPushButton *>(name); }
    // Group 0 sets the unit for channels 0 to 3, group 1 for channels 4 to 11.
    QComboBox *combo(int group)
    {
        return view->findChild<QComboBox *>(group == 0 ? "comboBox_3" : "comboBox_4");
    }

    // Created in init and deleted in cleanup; the global formdelay points to the same object in
    // between.
    FormDelay *view = nullptr;
    DeviceRecord *dev = nullptr;
};

void tst_FormDelay::initTestCase()
{
    settimescale(0.2);
}

void tst_FormDelay::init()
{
    dev = freshstate();
    view = new FormDelay;
    formdelay = view;
    // With the timer stopped, pending moves only through the test's own edits. A tick in between
    // could upset the exact counts compared in focusleave, combos and keys.
    view->pacing().sendtimer->stop();
    QVERIFY(showactive(view));
}

void tst_FormDelay::cleanup()
{
    delete view;
    // The global must not keep pointing to the deleted view.
    formdelay = nullptr;
    view = nullptr;
}

void tst_FormDelay::construction()
{
    for (int c = 0; c < 12; ++c) {
        // The sliders start at 1 while the fields are empty. A slider signals only a real change,
        // so loading 0 into a new view still counts as one.
        QCOMPARE(slider(c)->value(), 1);
        // Full scale is 1000 ms at 48 samples per millisecond.
        QCOMPARE(slider(c)->maximum(), 48000);
        QVERIFY(field(c)->text().isEmpty());
    }
    for (int g = 0; g < 2; ++g) {
        QCOMPARE(combo(g)->currentText(), QString("Millisecond"));
        QCOMPARE(combo(g)->count(), 3);
    }
    QVERIFY(!view->findChild<QWidget *>("widgetdelaylockback")->isVisible());
    QCOMPARE(view->windowTitle(), QString("DELAY"));
}

// Milliseconds are samples / 48, and full scale is 344.43 m. The feet fit the metres after
// rounding to two places, divided by 0.3048: 48 samples give 0.34 m and so 1.12 ft, where the
// unrounded 0.34443 m would give 1.13.
void tst_FormDelay::display_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<QString>("ms");
    QTest::addColumn<QString>("metres");
    QTest::addColumn<QString>("feet");
    QTest::newRow("none") << 0 << "0.00"
                          << "0.00"
                          << "0.00";
    QTest::newRow("one sample") << 1 << "0.02"
                                << "0.01"
                                << "0.03";
    QTest::newRow("one millisecond") << 48 << "1.00"
                                     << "0.34"
                                     << "1.12";
    QTest::newRow("a tenth") << 4800 << "100.00"
                             << "34.44"
                             << "112.99";
    QTest::newRow("half") << 24000 << "500.00"
                          << "172.21"
                          << "564.99";
    QTest::newRow("full scale") << 48000 << "1000.00"
                                << "344.43"
                                << "1130.02";
}

void tst_FormDelay::display()
{
    QFETCH(int, samples);
    QFETCH(QString, ms);
    QFETCH(QString, metres);
    QFETCH(QString, feet);
    const QString expected[3] = { ms, metres, feet };
    QSignalSpy caption(view, &FormDelay::updatedelayvalues);
    for (int unit = 0; unit < 3; ++unit) {
        // Channel 9 is an output, so its unit comes from the second combo.
        combo(1)->setCurrentIndex(unit);
        // Moves the slider off the target first, because setting the value it already has would
        // signal nothing and leave the field in the previous unit.
        slider(9)->setValue(samples == 0 ? 1 : 0);
        slider(9)->setValue(samples);
        QCOMPARE(field(9)->text(), expected[unit]);
    }
    // The caption stays in milliseconds whatever the unit shown.
    QCOMPARE(QString::number(appstate->delayms[9], 'f', 2), ms);
    QCOMPARE(dev->delay[9].lo | dev->delay[9].hi << 8, samples);
    // The signal's first argument is the channel index, counted from 0.
    QCOMPARE(caption.last().at(0).toInt(), 9);
}

// Entries are rounded to the nearest sample, then limited to 0..48000: 0.01 ms is 0.48 samples and
// becomes 0, 0.02 ms is 0.96 and becomes 1. The field then shows the stored sample count converted
// back, not the typed text.
void tst_FormDelay::entry_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("samples");
    QTest::addColumn<QString>("shown"); // what the field holds afterwards
    QTest::newRow("1 ms") << 0 << "1" << 48 << "1.00";
    QTest::newRow("20.5 ms") << 0 << "20.5" << 984 << "20.50";
    QTest::newRow("0.01 ms rounds to none") << 0 << "0.01" << 0 << "0.00";
    QTest::newRow("0.02 ms is one sample") << 0 << "0.02" << 1 << "0.02";
    // This is 48000.48 samples and rounds down to full scale; the next row is 48000.96 and needs
    // the clamp.
    QTest::newRow("1000.01 ms") << 0 << "1000.01" << 48000 << "1000.00";
    QTest::newRow("1000.02 ms is clamped") << 0 << "1000.02" << 48000 << "1000.00";
    // 48000 / 344.43 is 139.36 samples, stored as 139, which converts back to 0.997 m and shows as
    // 1.00.
    QTest::newRow("1 m") << 1 << "1" << 139 << "1.00";
    QTest::newRow("344.43 m") << 1 << "344.43" << 48000 << "344.43";
    QTest::newRow("344.44 m is clamped") << 1 << "344.44" << 48000 << "344.43";
    // One foot is 0.3048 m or 42.48 samples, stored as 42. That is 0.30 m after rounding, and 0.30
    // / 0.3048 shows as 0.98.
    QTest::newRow("1 ft") << 2 << "1" << 42 << "0.98";
    QTest::newRow("1130.02 ft") << 2 << "1130.02" << 48000 << "1130.02";
    QTest::newRow("1130.05 ft is clamped") << 2 << "1130.05" << 48000 << "1130.02";
    QTest::newRow("negative sets none") << 0 << "-5" << 0 << "0.00";
    QTest::newRow("no number counts as none") << 1 << "abc" << 0 << "0.00";
}

void tst_FormDelay::entry()
{
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(int, samples);
    QFETCH(QString, shown);
    combo(0)->setCurrentIndex(unit);
    // No row expects 500, so every entry changes the slider and the field is rewritten. From an
    // equal value the typed text would stay, as focusleave shows.
    slider(2)->setValue(500);
    typeinto(field(2), typed);
    QTest::keyClick(field(2), Qt::Key_Return);
    QCOMPARE(slider(2)->value(), samples);
    QCOMPARE(dev->delay[2].lo | dev->delay[2].hi << 8, samples);
    QCOMPARE(field(2)->text(), shown);
    // The changing flag must be back at 0 once Return has been handled, and curch must name the
    // edited channel.
    QCOMPARE(view->pacing().changing, 0);
    QCOMPARE(view->pacing().curch, 2);
}

// Entries far outside the range clamp like any other; none may overflow.
void tst_FormDelay::hugeentry_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("samples");
    QTest::newRow("huge milliseconds") << 0 << "1e30" << 48000;
    // About 4.2e12 samples, far beyond a 32-bit int, so the limit has to be applied before the
    // conversion to an integer.
    QTest::newRow("huge feet") << 2 << "99999999999" << 48000;
    QTest::newRow("huge negative") << 1 << "-1e30" << 0;
    // Infinity is not clamped to the top like the huge numbers; it counts as none, as text without
    // a number does.
    QTest::newRow("infinite") << 0 << "inf" << 0;
}

void tst_FormDelay::hugeentry()
{
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(int, samples);
    combo(1)->setCurrentIndex(unit);
    // 700 differs from both limits, so an entry that was ignored would fail the comparison.
    slider(6)->setValue(700);
    typeinto(field(6), typed);
    QTest::keyClick(field(6), Qt::Key_Return);
    QCOMPARE(slider(6)->value(), samples);
}

// Return and the keypad's Enter apply the typed text. Moving the focus away applies nothing and
// leaves the text standing.
void tst_FormDelay::focusleave()
{
    slider(0)->setValue(0);
    typeinto(field(0), "-5");
    QTest::keyClick(field(0), Qt::Key_Return);
    // The slider stood at 0 already: it reports no change and the typed text stays.
    QCOMPARE(slider(0)->value(), 0);
    QCOMPARE(field(0)->text(), QString("-5"));

    slider(4)->setValue(100);
    // Compared after the focus has moved, to show that leaving the field queues nothing for
    // sending.
    const int before = view->pacing().pending;
    typeinto(field(4), "250");
    field(5)->setFocus();
    QCOMPARE(slider(4)->value(), 100);
    QCOMPARE(field(4)->text(), QString("250"));
    QCOMPARE(view->pacing().pending, before);
    typeinto(field(4), "250");
    QTest::keyClick(field(4), Qt::Key_Enter);
    // 250 ms * 48 samples per millisecond.
    QCOMPARE(slider(4)->value(), 12000);
}

// A unit combo rewrites the fields of its own group and nothing else: the same 4800 samples read
// 100.00 ms, 34.44 m or 112.99 ft, with no caption signal and nothing pending.
void tst_FormDelay::combos()
{
    for (int c = 0; c < 12; ++c)
        slider(c)->setValue(4800);
    // Attached after the sliders are set, so their own signals are not counted.
    QSignalSpy caption(view, &FormDelay::updatedelayvalues);
    const int pending = view->pacing().pending;
    combo(1)->setCurrentIndex(2);
    for (int c = 0; c < 4; ++c)
        QCOMPARE(field(c)->text(), QString("100.00"));
    for (int c = 4; c < 12; ++c)
        QCOMPARE(field(c)->text(), QString("112.99"));
    combo(0)->setCurrentIndex(1);
    for (int c = 0; c < 4; ++c)
        QCOMPARE(field(c)->text(), QString("34.44"));
    for (int c = 4; c < 12; ++c)
        QCOMPARE(field(c)->text(), QString("112.99"));
    QCOMPARE(caption.count(), 0);
    QCOMPARE(view->pacing().pending, pending);
    QCOMPARE(QString::number(appstate->delayms[5], 'f', 2), QString("100.00"));
}

void tst_FormDelay::keys()
{
    appstate->inlinked = 1;
    // Bits 0 and 1 link the first two inputs; both records hold the same mask.
    dev->linkmask[0] = dev->linkmask[1] = 0x03;
    slider(0)->setValue(10);
    slider(1)->setValue(10);
    const int pending = view->pacing().pending;
    field(0)->setFocus();
    QTest::keyClick(field(0), Qt::Key_Up);
    QCOMPARE(slider(0)->value(), 11);
    QCOMPARE(slider(1)->value(), 11);
    // curch ends on the linked partner, not on the channel whose field took the key. The press
    // counts once in pending although two sliders moved.
    QCOMPARE(view->pacing().curch, 1);
    QCOMPARE(view->pacing().pending, pending + 1);
    QTest::keyClick(field(0), Qt::Key_Down);
    QTest::keyClick(field(0), Qt::Key_Down);
    QCOMPARE(slider(0)->value(), 9);
    QCOMPARE(slider(1)->value(), 9);
    // Escape does not close the view.
    QTest::keyClick(field(0), Qt::Key_Escape);
    QVERIFY(view->isVisible());
    // At the bottom Down does nothing.
    slider(7)->setValue(0);
    field(7)->setFocus();
    QTest::keyClick(field(7), Qt::Key_Down);
    QCOMPARE(slider(7)->value(), 0);
}

// The step buttons move by one sample and hold at both ends. Their suffix counts from 1, so "_12"
// belongs to channel 11.
void tst_FormDelay::steps()
{
    slider(11)->setValue(48000);
    QTest::mouseClick(button("btndelaymiup_12"), Qt::LeftButton);
    QCOMPARE(slider(11)->value(), 48000);
    QTest::mouseClick(button("btndelaymidown_12"), Qt::LeftButton);
    QCOMPARE(slider(11)->value(), 47999);
    QCOMPARE(view->pacing().curch, 11);
    slider(3)->setValue(0);
    QTest::mouseClick(button("btndelaymidown_4"), Qt::LeftButton);
    QCOMPARE(slider(3)->value(), 0);
    QTest::mouseClick(button("btndelaymiup_4"), Qt::LeftButton);
    QCOMPARE(slider(3)->value(), 1);
    QCOMPARE(view->pacing().changing, 0);
}

void tst_FormDelay::switchlinked()
{
    appstate->outlinked = 1;
    // For outputs bit 0 stands for channel 4, so 0x12, bits 1 and 4, links channels 5 and 8.
    dev->linkmask[5] = dev->linkmask[8] = 0x12; // OUT2 and OUT5
    QTest::mouseClick(button("delayswitch02"), Qt::LeftButton);
    QCOMPARE(int(dev->delay[5].delayon), 0x80);
    QCOMPARE(int(dev->delay[8].delayon), 0x80);
    QVERIFY(button("delayswitch05")->isChecked());
    // Channel 4 is outside the mask and must stay off.
    QCOMPARE(int(dev->delay[4].delayon), 0);
    // Unlike with linked keys, curch stays on the clicked channel, and that channel's button is
    // highlighted.
    QCOMPARE(view->pacing().curch, 5);
    QVERIFY(button("delay_btnout2")->isChecked());
    QTest::mouseClick(button("delayswitch02"), Qt::LeftButton);
    QCOMPARE(int(dev->delay[8].delayon), 0);
    QVERIFY(!button("delayswitch05")->isChecked());
}

// Clicking a channel button moves the highlight only; curch stays on the channel last edited.
void tst_FormDelay::channelbutton()
{
    slider(4)->setValue(300);
    QCOMPARE(view->pacing().curch, 4);
    QTest::mouseClick(button("delay_btnina"), Qt::LeftButton);
    QVERIFY(button("delay_btnina")->isChecked());
    QVERIFY(!button("delay_btnout1")->isChecked());
    QCOMPARE(view->pacing().curch, 4);

    // delaychno counts from 1, so 10 selects index 9, which is the sixth output.
    appstate->delaychno = 10;
    view->updatedelay();
    QCOMPARE(view->pacing().curch, 9);
    QVERIFY(button("delay_btnout6")->isChecked());
}

// A smaller unit keeps the channel indexes of the largest: with two inputs, 2 and 3 are hidden and
// the outputs still start at 4.
void tst_FormDelay::models_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("4 in 8 out") << 0 << QList<int>({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 });
    QTest::newRow("2 in 6 out") << 1 << QList<int>({ 0, 1, 4, 5, 6, 7, 8, 9 });
    QTest::newRow("2 in 4 out") << 2 << QList<int>({ 0, 1, 4, 5, 6, 7 });
}

void tst_FormDelay::models()
{
    QFETCH(int, model);
    QFETCH(QList<int>, shown);
    view->updatedelayview(model);
    for (int c = 0; c < 12; ++c) {
        const bool want = shown.contains(c);
        QCOMPARE(button(chbuttons[c])->isVisible(), want);
        QCOMPARE(button(switchnames[c])->isVisible(), want);
        QCOMPARE(
            view->findChild<QWidget *>(QString("widgetdelay%1").arg(c + 1))->isVisible(), want);
    }
    // A value other than the three models leaves the layout as it was, so lockcover can pass 5 to
    // refresh the cover alone.
    view->updatedelayview(5);
    for (int c = 0; c < 12; ++c)
        QCOMPARE(button(chbuttons[c])->isVisible(), shown.contains(c));
}

// The cover shows only while online and only for lock states 1 and 3; a lock state kept from an
// earlier connection does not cover an offline view.
void tst_FormDelay::lockcover_data()
{
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("lockstate");
    QTest::addColumn<bool>("covered");
    QTest::newRow("offline, locked") << 0 << 3 << false;
    QTest::newRow("online, no lock") << 1 << 0 << false;
    QTest::newRow("change only") << 1 << 1 << true;
    QTest::newRow("change and view") << 1 << 2 << false;
    QTest::newRow("change and mute") << 1 << 3 << true;
    QTest::newRow("everything") << 1 << 4 << false;
}

void tst_FormDelay::lockcover()
{
    QFETCH(int, online);
    QFETCH(int, lockstate);
    QFETCH(bool, covered);
    dev->online = byte(online);
    dev->lockstate = byte(lockstate);
    view->updatedelayview(5);
    QWidget *cover = view->findChild<QWidget *>("widgetdelaylockback");
    QCOMPARE(cover->isVisible(), covered);
    // Being visible is not enough: the cover must also be the topmost widget over a slider, so
    // that it takes the mouse. The point is mapped through global coordinates because slider and
    // view have different origins.
    if (covered)
        QCOMPARE(view->childAt(view->mapFromGlobal(slider(8)->mapToGlobal(QPoint(50, 10)))), cover);
}

void tst_FormDelay::reload()
{
    for (int c = 0; c < 12; ++c) {
        // Gives each channel its own value within the slider's range. The last is 44007, or
        // 0xABE7, so the high byte also passes 0x7F and would turn negative if read as signed.
        const int v = 4000 * c + 7;
        dev->delay[c].lo = byte(v & 0xff);
        dev->delay[c].hi = v >> 8;
        dev->delay[c].delayon = c == 3 ? 0x81 : (c % 2 ? 0x80 : 0);
    }
    view->updatenewdata();
    // The busy mark must be cleared again when the reload is over.
    QCOMPARE(appstate->delaybusy, byte(0));
    for (int c = 0; c < 12; ++c) {
        QCOMPARE(slider(c)->value(), 4000 * c + 7);
        // Only exactly 0x80 reads as on.
        QCOMPARE(button(switchnames[c])->isChecked(), c != 3 && c % 2 == 1);
    }
    QCOMPARE(field(5)->text(), FormDelay::delaytext(20007, 0));
}

// Closing the view hides its sub-window and brings the overview back; the view lives on.
void tst_FormDelay::closekeepsview()
{
    QMdiArea area;
    QWidget *overview = new QWidget;
    appstate->subwinmain = area.addSubWindow(overview);
    // Stands in for the delay sub-window's content; the view itself stays outside the area and
    // remains the fixture's to delete.
    QWidget *holder = new QWidget;
    appstate->subwindelay = area.addSubWindow(holder);
    area.show();
    appstate->subwindelay->show();
    appstate->subwinready = 1;
    // Turns null if the close handler deletes the view, which a plain pointer would not reveal.
    QPointer<FormDelay> alive(view);
    QCloseEvent event;
    // sendEvent delivers at once, so the event can be read on the next line. It must come back
    // ignored, as an accepted close would let the view close.
    QApplication::sendEvent(view, &event);
    QVERIFY(!event.isAccepted());
    QVERIFY(alive);
    QVERIFY(!appstate->subwindelay->isVisible());
    QVERIFY(appstate->subwinmain->windowState() & Qt::WindowMaximized);
    // The area is local and takes its sub-windows with it on return, so the shared pointers are
    // cleared first.
    appstate->subwinmain = appstate->subwindelay = nullptr;
}

// The view is made of widgets and needs the full QApplication that this macro creates.
QTEST_MAIN(tst_FormDelay)
#include "tst_formdelay.moc"
