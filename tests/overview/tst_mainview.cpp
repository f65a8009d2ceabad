// The overview as a widget: captions, EQ colours, per-model layout, lock covers, routing
// captions and the channel picks, on real widgets of the form.
#include "appstate.h"
#include "devicerecord.h"
#include "formmainview.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

// Each case builds its own FormMainView, changes the current DeviceRecord or the shared AppState,
// calls one of the view's update methods or clicks a button, and then reads the widgets back. The
// view finds its data through the global appstate, so curdev has to be set before a view is used.
// Widgets are looked up by object name in many cases, which makes the names in the form part of
// what is tested.
class tst_MainView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freshview();
    void captions_data();
    void captions();
    void captionoutofrange();
    void peqbypass_data();
    void peqbypass();
    void models_data();
    void models();
    void hiddeninputparts();
    void lockcover_data();
    void lockcover();
    void lockclicks_data();
    void lockclicks();
    void routingletters_data();
    void routingletters();
    void abcdbuttons_data();
    void abcdbuttons();
    void phasebuttons();
    void picks_data();
    void picks();

private:
    DeviceRecord *dev = nullptr;
};

void tst_MainView::init()
{
    // AppState is created once and kept for the whole run, so values a case writes to it, such as
    // gaindb, are still there in the next one. Only the record and the fields set below start
    // afresh for each data row.
    if (!appstate)
        appstate = new AppState;
    // A fresh record for every case: the default program of a 4-in/8-out unit.
    dev = new DeviceRecord;
    dev->devtype = 0x18;
    dev->devaddr = 1;
    appstate->curdev = dev;
    appstate->inlinked = 0;
    appstate->outlinked = 0;
}

void tst_MainView::cleanup()
{
    // The pointer is cleared before the record is deleted, so the longer-lived AppState never
    // points at freed memory. The view is a local of the test function and is already gone by now.
    appstate->curdev = nullptr;
    delete dev;
    dev = nullptr;
}

// A new overview shows the 4-in/8-out layout with its initial captions and no cover.
void tst_MainView::freshview()
{
    FormMainView view;
    // findChildren searches the whole tree, so adding or removing any widget in the form, however
    // deeply nested, changes this count and the number must be updated with it.
    QCOMPARE(view.findChildren<QWidget *>().size(), 207);
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(view.findChild<QLabel *>(QString("labelout%1").arg(n))->text(), QString("Off"));
    QVERIFY(view.widgetlockback->isHidden());
    QCOMPARE(view.label_gainout3->text(), QString("0.0dB"));
    QCOMPARE(view.label_delay12->text(), QString("0.00ms"));
    QCOMPARE(view.peqbypass_13->text(), QString("bypass"));
    QCOMPARE(view.label_limit27->text(), QString("off"));
    QVERIFY(view.btnlimiton_8->isCheckable());
    QVERIFY(!view.btnoutA_8->isCheckable());
    // isHidden reports the widget's own hidden state, so it gives an answer here although the view
    // has not been shown. isVisible would be false for all of them.
    for (QWidget *w : view.findChildren<QWidget *>())
        QVERIFY2(!w->isHidden() || w == view.widgetlockback, qPrintable(w->objectName()));
}

enum Caption { gain, delay, limit, peak };
// Lets the enum be stored as test data; it has to stand before addColumn and QFETCH use the type.
Q_DECLARE_METATYPE(Caption)

void tst_MainView::captions_data()
{
    QTest::addColumn<Caption>("kind");
    QTest::addColumn<int>("ch"); // chindex; for the peak caption the output
    QTest::addColumn<double>("value"); // gaindb, delayms, limitthr or peak threshold
    QTest::addColumn<int>("on"); // limiter mode or peakon
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");

    QTest::newRow("gain -40") << gain << 0 << -40.0 << 0 << "label_gaina"
                              << "-40.0dB";
    QTest::newRow("gain 12") << gain << 11 << 12.0 << 0 << "label_gainout8"
                             << "12.0dB";
    QTest::newRow("gain -0.5") << gain << 5 << -0.5 << 0 << "label_gainout2"
                               << "-0.5dB";
    QTest::newRow("delay 12.5") << delay << 2 << 12.5 << 0 << "label_delay3"
                                << "12.50ms";
    QTest::newRow("delay 0") << delay << 4 << 0.0 << 0 << "label_delay5"
                             << "0.00ms";
    QTest::newRow("delay 1000") << delay << 11 << 1000.0 << 0 << "label_delay12"
                                << "1000.00ms";
    // Limiter thresholds are stored in tenths of a dB, offset by 20 dB: the caption is value / 10
    // - 20. So 0 gives -20.0dB, 200 gives 0.0dB and 400 gives 20.0dB.
    QTest::newRow("limit 0") << limit << 1 << 0.0 << 2 << "label_limit1"
                             << "-20.0dB";
    QTest::newRow("limit 200") << limit << 4 << 200.0 << 1 << "label_limit4"
                               << "0.0dB";
    QTest::newRow("limit 400") << limit << 11 << 400.0 << 6 << "label_limit11"
                               << "20.0dB";
    // A value that is not a multiple of ten checks that the division keeps its fraction: 155 / 10
    // - 20 is -4.5.
    QTest::newRow("limit 155") << limit << 3 << 155.0 << 1 << "label_limit3"
                               << "-4.5dB";
    // Mode 0 wins over the threshold, which would otherwise read 10.0dB.
    QTest::newRow("limit mode 0") << limit << 6 << 300.0 << 0 << "label_limit6"
                                  << "off";
    // Peak captions are numbered from 20 by output, so output 0 is label_limit20 and output 7 is
    // label_limit27. The scale is the limiter's: 250 / 10 - 20 is 5.0.
    QTest::newRow("peak 250") << peak << 0 << 250.0 << 1 << "label_limit20"
                              << "5.0dB";
    QTest::newRow("peak 0") << peak << 7 << 0.0 << 1 << "label_limit27"
                            << "-20.0dB";
    QTest::newRow("peak off") << peak << 3 << 250.0 << 0 << "label_limit23"
                              << "off";
}

// Gain, delay and limiter thresholds come from the caption values of the application
// state; the limiter mode and the peak limiter from the record.
void tst_MainView::captions()
{
    QFETCH(Caption, kind);
    QFETCH(int, ch);
    QFETCH(double, value);
    QFETCH(int, on);
    QFETCH(QString, label);
    QFETCH(QString, text);

    FormMainView view;
    // Each branch stores the value where that caption is read from and then calls the matching
    // update, since the labels change only through that call.
    switch (kind) {
    case gain:
        appstate->gaindb[ch] = float(value);
        view.updategainvalues(ch);
        break;
    case delay:
        appstate->delayms[ch] = float(value);
        view.updatedelayvalues(ch);
        break;
    case limit:
        appstate->limitthr[ch] = int(value);
        dev->limiter[ch].mode = byte(on);
        // The record's own threshold is not what the caption shows.
        dev->limiter[ch].threshold = 123;
        // On the same scale 123 would read -7.7dB, which no row expects, so a caption taken from
        // the record would fail in the rows with the limiter on.
        view.updatelimitvalues(ch);
        break;
    case peak:
        dev->peak[ch].threshold = int(value);
        dev->peak[ch].peakon = byte(on);
        view.updatelimitvalues2(ch);
        break;
    }
    QCOMPARE(view.findChild<QLabel *>(label)->text(), text);
}

// A channel outside the range changes no caption.
void tst_MainView::captionoutofrange()
{
    FormMainView view;
    // Every channel gets a value whose caption is easy to spot: 3 gives "3.0dB" or "3.00ms", and
    // 300 gives "10.0dB". The limiter mode must be on, or the caption would be "off" whatever the
    // threshold.
    for (int ch = 0; ch < 12; ++ch) {
        appstate->gaindb[ch] = 3;
        appstate->delayms[ch] = 3;
        appstate->limitthr[ch] = 300;
        dev->limiter[ch].mode = 1;
    }
    for (int o = 0; o < 8; ++o)
        dev->peak[o].peakon = 1;
    // -1 and 12 lie just outside the twelve channels and 100 far outside. The peak limiter is
    // indexed by output, so its bounds below are -1 and 8.
    for (int ch : { -1, 12, 100 }) {
        view.updategainvalues(ch);
        view.updatedelayvalues(ch);
        view.updatelimitvalues(ch);
    }
    for (int o : { -1, 8 })
        view.updatelimitvalues2(o);
    // All labels are searched, not just those of one channel, because a bad index could land on
    // any of them. "3.0" also matches "3.00ms".
    for (QLabel *l : view.findChildren<QLabel *>()) {
        QVERIFY2(
            !l->text().contains("3.0") && !l->text().contains("10.0"), qPrintable(l->objectName()));
    }
}

void tst_MainView::peqbypass_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("grey");

    // Only bit 0 of the flags greys the label: 0x11 has it and 0xFE does not, although seven other
    // bits are set. The label numbers do not follow the channel evenly (channel 4 is _5, channel 5
    // is _7), so each row spells its name out.
    QTest::newRow("IN-A none") << 0 << 0x00 << "peqbypass" << false;
    QTest::newRow("IN-D geq only") << 3 << 0x10 << "peqbypass_4" << false;
    QTest::newRow("OUT1 peq") << 4 << 0x01 << "peqbypass_5" << true;
    QTest::newRow("OUT2 peq and geq") << 5 << 0x11 << "peqbypass_7" << true;
    QTest::newRow("OUT8 high bits") << 11 << 0xFE << "peqbypass_13" << false;
}

void tst_MainView::peqbypass()
{
    QFETCH(int, ch);
    QFETCH(int, flags);
    QFETCH(QString, label);
    QFETCH(bool, grey);

    FormMainView view;
    dev->bypassflags[ch] = byte(flags);
    view.updatepeqbypass();
    QLabel *l = view.findChild<QLabel *>(label);
    // The style sheet is compared as text, so even the uneven spaces in the colour must match what
    // the view sets.
    QCOMPARE(
        l->styleSheet(), QString(grey ? "color: rgb(84,84, 84);" : "color: rgb(152,176, 255);"));
    QCOMPARE(l->text(), QString("bypass"));
    // Going back clears the grey again.
    dev->bypassflags[ch] = 0;
    view.updatepeqbypass();
    QCOMPARE(l->styleSheet(), QString("color: rgb(152,176, 255);"));
}

void tst_MainView::models_data()
{
    QTest::addColumn<QList<int>>("models"); // applied in turn
    QTest::addColumn<bool>("fourin"); // IN-C, IN-D, OUT7, OUT8, C/D routing of OUT1..OUT6
    QTest::addColumn<bool>("sixout"); // OUT5, OUT6

    QTest::newRow("PX730") << QList<int> { 0 } << true << true;
    QTest::newRow("PX520") << QList<int> { 1 } << false << true;
    QTest::newRow("PX510") << QList<int> { 2 } << false << false;
    // The rows with two models check that a wider layout brings back what a narrower one hid, and
    // that a narrower one hides more. A view that only ever hid widgets would pass the single rows
    // and fail here.
    QTest::newRow("PX520 then PX730") << QList<int> { 1, 0 } << true << true;
    QTest::newRow("PX520 then PX510") << QList<int> { 1, 2 } << false << false;
    QTest::newRow("PX510 then PX520") << QList<int> { 2, 1 } << false << true;
    // An unknown index leaves the layout as it was. This differs from unitmodel, which answers an
    // unknown index with four inputs and eight outputs.
    QTest::newRow("unknown keeps PX520") << QList<int> { 1, 3 } << false << true;
    QTest::newRow("negative keeps PX510") << QList<int> { 2, -1 } << false << false;
}

void tst_MainView::models()
{
    QFETCH(QList<int>, models);
    QFETCH(bool, fourin);
    QFETCH(bool, sixout);

    FormMainView view;
    view.show();
    for (int m : models)
        view.updatemainview(m);
    // isVisibleTo takes the parents up to the view into account, so a button inside a hidden strip
    // counts as not shown even if it was never hidden itself.
    auto shown = [&](QWidget *w) { return w->isVisibleTo(&view); };
    QVERIFY(shown(view.widgetintone));
    QVERIFY(shown(view.widgetintone_2));
    QCOMPARE(shown(view.widgetintone_3), fourin);
    QCOMPARE(shown(view.widgetintone_4), fourin);
    for (QWidget *w : { view.widgetout, view.widgetout_2, view.widgetout_3, view.widgetout_4 })
        QVERIFY(shown(w));
    QCOMPARE(shown(view.widgetout_5), sixout);
    QCOMPARE(shown(view.widgetout_6), sixout);
    QCOMPARE(shown(view.widgetout_7), fourin);
    QCOMPARE(shown(view.widgetout_8), fourin);
    const QList<QPushButton *> cd = { view.btnoutC, view.btnoutD, view.btnoutC_2, view.btnoutD_2,
        view.btnoutC_3, view.btnoutD_3, view.btnoutC_4, view.btnoutD_4 };
    for (QPushButton *b : cd)
        QCOMPARE(shown(b), fourin);
    // The C and D buttons of OUT5 and OUT6 need both conditions: with model 1 the strip is shown
    // but the button is not, with model 2 the strip itself is hidden.
    QCOMPARE(shown(view.btnoutC_5), fourin && sixout);
    QCOMPARE(shown(view.btnoutD_6), fourin && sixout);
    for (QPushButton *b : { view.btnoutA, view.btnoutB, view.btnoutA_4, view.btnoutB_4 })
        QVERIFY(shown(b));
    // OUT7 and OUT8 keep their C and D buttons: they go with the strips.
    QVERIFY(!view.btnoutC_7->isHidden());
    // isHidden is used on purpose: with the strip hidden, isVisibleTo would be false and could not
    // tell whether the button itself had been hidden.
    QVERIFY(!view.btnoutD_8->isHidden());
}

// The input limiter buttons, their captions and the input badges lie outside their strips.
void tst_MainView::hiddeninputparts()
{
    FormMainView view;
    view.show();
    view.updatemainview(0);
    // visibleRegion is empty for any widget that is not on screen, so without this wait the loop
    // below could pass for the wrong reason.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    for (QWidget *w : QList<QWidget *> { view.btninlimit, view.btninlimit_2, view.btninlimit_3,
             view.btninlimit_4, view.label_limit, view.label_limit1, view.label_limit2,
             view.label_limit3, view.label01, view.label_999, view.label_133, view.label_177 })
        QVERIFY2(w->visibleRegion().isEmpty(), qPrintable(w->objectName()));
    // The counter-check: a button inside its strip does have a visible region, so the empty ones
    // above are due to their position.
    QVERIFY(!view.btninmute1->visibleRegion().isEmpty());
}

void tst_MainView::lockcover_data()
{
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("lockstate");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QRect>("geometry");

    const QString none;
    // Where no cover is expected, the style and geometry columns are only fillers; lockcover()
    // does not read them.
    QTest::newRow("online, none") << 1 << 0 << false << none << QRect();
    QTest::newRow("online, 1") << 1 << 1 << true
                               << "background-image:url(:/back/skin/amainlock01.png);"
                               << QRect(70, 0, 805, 610);
    QTest::newRow("online, 2") << 1 << 2 << true
                               << "background-image:url(:/back/skin/amainlock02.png);"
                               << QRect(73, -2, 795, 610);
    QTest::newRow("online, 3") << 1 << 3 << true
                               << "background-image:url(:/back/skin/alockchange.png);"
                               << QRect(0, 0, 1014, 700);
    QTest::newRow("online, 4") << 1 << 4 << true
                               << "background-image:url(:/back/skin/blacklock.png);"
                               << QRect(0, 0, 1014, 700);
    // Lock states beyond 4 have no cover, even with the unit online.
    QTest::newRow("online, 5") << 1 << 5 << false << none << QRect();
    QTest::newRow("online, 255") << 1 << 255 << false << none << QRect();
    // Offline, none of the states 0 to 4 may show a cover, so the online flag takes precedence
    // over the lock state.
    for (int s = 0; s <= 4; ++s)
        QTest::addRow("offline, %d", s) << 0 << s << false << none << QRect();
}

void tst_MainView::lockcover()
{
    QFETCH(int, online);
    QFETCH(int, lockstate);
    QFETCH(bool, shown);
    QFETCH(QString, style);
    QFETCH(QRect, geometry);

    FormMainView view;
    dev->online = byte(online);
    dev->lockstate = byte(lockstate);
    // updatemainview applies the lock cover as well as the model layout, so no separate
    // updatemainlock call is needed here.
    view.updatemainview(0);
    QCOMPARE(!view.widgetlockback->isHidden(), shown);
    if (shown) {
        QCOMPARE(view.widgetlockback->styleSheet(), style);
        QCOMPARE(view.widgetlockback->geometry(), geometry);
    }
    // The unit going offline (a disconnect reply) takes the cover away.
    dev->online = 0;
    // updatemainlock reads the record again at each call, so online has to be cleared first. The
    // lock state is left set, which shows that going offline is enough by itself.
    view.updatemainlock();
    QVERIFY(view.widgetlockback->isHidden());
}

void tst_MainView::lockclicks_data()
{
    QTest::addColumn<int>("lockstate");
    QTest::addColumn<bool>("inputmute"); // IN-A's mute button can be clicked
    QTest::addColumn<bool>("outputmute"); // OUT1's
    QTest::addColumn<bool>("gain"); // IN-A's gain button

    QTest::newRow("none") << 0 << true << true << true;
    // The cover for kind 1 spans x 70 to 875 and that for kind 2 x 73 to 868, so the mute buttons
    // at the edges lie outside while the gain button is underneath. Kinds 3 and 4 cover the full
    // 1014 by 700.
    QTest::newRow("change only") << 1 << true << true << false;
    QTest::newRow("change and view") << 2 << true << true << false;
    QTest::newRow("change and mute") << 3 << false << false << false;
    QTest::newRow("everything") << 4 << false << false << false;
}

// The cover takes the clicks within its rectangle; the mute buttons at both edges stay
// reachable under the covers of lock kinds 1 and 2.
void tst_MainView::lockclicks()
{
    QFETCH(int, lockstate);
    QFETCH(bool, inputmute);
    QFETCH(bool, outputmute);
    QFETCH(bool, gain);

    FormMainView view;
    view.resize(1014, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    dev->online = 1;
    dev->lockstate = byte(lockstate);
    view.updatemainview(0);

    // childAt returns the topmost visible child at a point, so it yields the cover and not the
    // button when the cover lies above. The button's centre is mapped to the view first, because
    // childAt expects coordinates of the view.
    auto reach = [&](QPushButton *b) {
        const QPoint at = b->mapTo(&view, b->rect().center());
        return view.childAt(at) == b;
    };
    QCOMPARE(reach(view.btninmute1), inputmute);
    QCOMPARE(reach(view.btnoutmute), outputmute);
    QCOMPARE(reach(view.btningain1), gain);

    // A click at the mute button's place: through the widget the user hits there.
    const QPoint at = view.btninmute1->mapTo(&view, view.btninmute1->rect().center());
    // QTest::mouseClick delivers to the widget it is given, whatever lies on top. Clicking the
    // button directly would therefore get past the cover, so the click goes to whichever widget is
    // found at that place.
    QWidget *hit = view.childAt(at);
    const byte before = dev->chgain[0].mute;
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&view, at));
    // The mute byte must change exactly when the button can be reached; a click that lands on the
    // cover leaves the record alone.
    QCOMPARE(dev->chgain[0].mute != before, inputmute);
}

void tst_MainView::routingletters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("put");
    QTest::addColumn<QString>("result");

    // A caption has four fixed places, A to D, with a blank for each input not routed. "Off" is
    // not four characters long, so it becomes four blanks before B goes into the second place.
    QTest::newRow("Off, put B") << "Off"
                                << "B" << true << " B  ";
    QTest::newRow("put A") << "  C "
                           << "A" << true << "A C ";
    QTest::newRow("put D") << "A   "
                           << "D" << true << "A  D";
    QTest::newRow("blank C") << "ABCD"
                             << "C" << false << "AB D";
    QTest::newRow("blank the last") << "   D"
                                    << "D" << false << "    ";
    // Text of the wrong length is discarded, not padded: the A and B are lost and only the new C
    // remains.
    QTest::newRow("short text") << "AB"
                                << "C" << true << "  C ";
    QTest::newRow("empty text") << ""
                                << "A" << false << "    ";
    QTest::newRow("other letter") << "A C "
                                  << "E" << true << "A C ";
    // The reset to four blanks happens even when the letter is not one of the four, whereas text
    // of the right length is left untouched by such a letter.
    QTest::newRow("other letter, short") << "Off"
                                         << "E" << true << "    ";
    QTest::newRow("lower case") << "ABCD"
                                << "a" << false << "ABCD";
}

void tst_MainView::routingletters()
{
    QFETCH(QString, text);
    QFETCH(QString, letter);
    QFETCH(bool, put);
    QFETCH(QString, result);

    // The caption is changed in place, so text is both the input and the result.
    setroutingletters(text, letter, put);
    QCOMPARE(text, result);
}

void tst_MainView::abcdbuttons_data()
{
    QTest::addColumn<QList<int>>("routing"); // by output; routeshow follows
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("nothing routed") << QList<int>(8, 0) << QStringList(8, "Off");
    // Input A is the highest of the four bits: 0x0B is binary 1011, which gives A, C and D with a
    // blank for B.
    QTest::newRow("A, C and D on OUT3") << QList<int> { 0, 0, 0x0B, 0, 0, 0, 0,
        0 } << QStringList { "Off", "Off", "A CD", "Off", "Off", "Off", "Off", "Off" };
    QTest::newRow("every kind") << QList<int> { 0x08, 0x04, 0x02, 0x01, 0x0F, 0x0A, 0x05,
        0x0C } << QStringList { "A   ", " B  ", "  C ", "   D", "ABCD", "A C ", " B D", "AB  " };
}

// Buttons and captions rebuilt from the record replace whatever they showed before.
void tst_MainView::abcdbuttons()
{
    QFETCH(QList<int>, routing);
    QFETCH(QStringList, captions);

    FormMainView view;
    // Stale state from another unit: everything routed.
    for (int i = 0; i < 4; ++i)
        for (int o = 0; o < 8; ++o)
            dev->routeshow[i][o] = 1;
    // Filling every place first means that the second update has to clear letters and button
    // images as well as set them.
    view.updateabcdbtn();
    QCOMPARE(view.labelout1->text(), QString("ABCD"));

    for (int o = 0; o < 8; ++o) {
        dev->routing[o] = byte(routing[o]);
        for (int i = 0; i < 4; ++i)
            dev->routeshow[i][o] = (routing[o] >> (3 - i)) & 1;
    }
    // routing and routeshow now agree: for 0x08, shifting by 3 - 0 gives 1 for input A, and the
    // smaller shifts give 0 for B, C and D.
    view.updateabcdbtn();
    const char *const skins[4] = { "background-image:url(:/buttons/skin/outbackA.png);",
        "background-image:url(:/buttons/skin/outbackB.png);",
        "background-image:url(:/buttons/skin/outbackC.png);",
        "background-image:url(:/buttons/skin/outbackD.png);" };
    for (int o = 0; o < 8; ++o) {
        QCOMPARE(view.findChild<QLabel *>(QString("labelout%1").arg(o + 1))->text(), captions[o]);
        for (int i = 0; i < 4; ++i) {
            // Builds the object name from the letter and the output. OUT1 has no suffix, so output
            // 0 with input A is btnoutA, while output 2 is btnoutA_3.
            const QString name = QString("btnout%1").arg(QChar('A' + i))
                + (o ? QString("_%1").arg(o + 1) : QString());
            const bool routed = (routing[o] >> (3 - i)) & 1;
            QCOMPARE(view.findChild<QPushButton *>(name)->styleSheet(),
                QString(routed ? skins[i] : "background-image:none;color: rgb(255, 255, 255);"));
        }
    }
}

// Only a polarity byte of exactly 1 shows the button pressed in.
void tst_MainView::phasebuttons()
{
    FormMainView view;
    // The index is the output. The first four buttons are named differently from the last four, so
    // the list is written out instead of built from a pattern.
    QPushButton *const buttons[8]
        = { view.btnlimitinon, view.btnlimitinon_2, view.btnlimitinon_3, view.btnlimitinon_4,
              view.btnlimiton_5, view.btnlimiton_6, view.btnlimiton_7, view.btnlimiton_8 };
    const byte values[8] = { 1, 0, 2, 1, 255, 0, 1, 0 };
    // Buttons are preset to the opposite state for 0 and 1, so the update has to act on them. For
    // 2 and 255 they start unchecked and must stay so, which catches a test for nonzero.
    for (int o = 0; o < 8; ++o) {
        dev->polarity[o] = values[o];
        buttons[o]->setChecked(values[o] == 0);
    }
    view.updatephasebtns();
    for (int o = 0; o < 8; ++o)
        QCOMPARE(buttons[o]->isChecked(), values[o] == 1);
}

void tst_MainView::picks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("lockstate");
    QTest::addColumn<QString>("fields"); // AppState channel fields after the click
    QTest::addColumn<QStringList>("events"); // signals and shown sub-windows, in order

    // Channel numbers are stored from 1, inputs first: IN-A is 1, OUT1 is 5 and OUT8 is 12. The
    // output in the peak field counts from 0. Suffixes in button names do not give the channel:
    // btnindelay1_4 picks channel 3.
    QTest::newRow("gain IN-A") << "btningain1" << 0 << "gain 1"
                               << QStringList { "updategaindlg", "show gain", "view 1" };
    QTest::newRow("gain OUT8") << "btnoutgain2_8" << 0 << "gain 12"
                               << QStringList { "updategaindlg", "show gain", "view 1" };
    QTest::newRow("delay IN-C") << "btnindelay1_4" << 0 << "delay 3"
                                << QStringList { "updatedelaydlg", "show delay", "view 2" };
    QTest::newRow("delay OUT1") << "btnoutdelay" << 0 << "delay 5"
                                << QStringList { "updatedelaydlg", "show delay", "view 2" };
    QTest::newRow("eq IN-B") << "btneq1_3" << 0 << "eq 2"
                             << QStringList { "updateeqdlg", "show peq", "view 3" };
    // The EQ picks for channels 4, 5 and 8 also show the peak window, before the EQ window; those
    // for 2 and 6 do not. Any change to that choice has to keep these rows in step.
    QTest::newRow("eq IN-D") << "btneq1_5" << 0 << "eq 4"
                             << QStringList { "updateeqdlg", "show peak", "show peq", "view 3" };
    // An EQ pick on an output also selects its peak limiter: channel 5 gives output 0 and channel
    // 8 gives output 3. An input has no such output, so peakout keeps its -1.
    QTest::newRow("eq OUT1") << "btnouteq" << 0 << "eq 5 peak 0"
                             << QStringList { "updateeqdlg", "updatelimitdlg2", "show peak",
                                    "show peq", "view 3" };
    QTest::newRow("eq OUT2") << "btnouteq_2" << 0 << "eq 6 peak 1"
                             << QStringList { "updateeqdlg", "updatelimitdlg2", "show peq",
                                    "view 3" };
    QTest::newRow("eq OUT4") << "btnouteq_4" << 0 << "eq 8 peak 3"
                             << QStringList { "updateeqdlg", "updatelimitdlg2", "show peak",
                                    "show peq", "view 3" };
    QTest::newRow("limit OUT3") << "btnoutlimit_3" << 0 << "limit 7"
                                << QStringList { "updatelimitdlg", "show limit", "view 4" };
    QTest::newRow("peak OUT1") << "btnoutlimit_20" << 0 << "peak 0"
                               << QStringList { "updatelimitdlg2", "show peak", "view 5" };
    QTest::newRow("peak OUT8") << "btnoutlimit_27" << 0 << "peak 7"
                               << QStringList { "updatelimitdlg2", "show peak", "view 5" };
    // No visible button carries these; the slots act all the same.
    QTest::newRow("input limit IN-C") << "on_btninlimit_3_clicked" << 0 << "limit 3"
                                      << QStringList { "updatelimitdlg", "show limit" };
    QTest::newRow("graphic EQ 7") << "on_btngeq_7_clicked" << 0 << "geq 7"
                                  << QStringList { "updategeqdlg", "show geq" };
    // A lock stops the gain and EQ windows from being shown, but the channel is still stored and
    // both the editor signal and the view number are still sent.
    QTest::newRow("gain, locked 2")
        << "btnoutgain2_3" << 2 << "gain 7" << QStringList { "updategaindlg", "view 1" };
    QTest::newRow("eq OUT5, locked 4")
        << "btnouteq_5" << 4 << "eq 9 peak 4"
        << QStringList { "updateeqdlg", "updatelimitdlg2", "view 3" };
    // The peak pick shows its window even with the lock set, unlike the gain and EQ picks above.
    QTest::newRow("peak, locked 3") << "btnoutlimit_22" << 3 << "peak 2"
                                    << QStringList { "updatelimitdlg2", "show peak", "view 5" };
}

// Records show events of the sub-windows beside the view's signals.
class ShowLog : public QObject
{
public:
    // Not owned: the list must outlive the filter, so picks() declares it first.
    QStringList *log;
    ShowLog(QStringList *l)
        : log(l)
    {
    }
    // Returns false so that the sub-window still handles the event itself; the filter only
    // watches.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            log->append("show " + o->objectName());
        return false;
    }
};

// A pick stores the channel, tells the editor, shows it and then the view selector.
void tst_MainView::picks()
{
    QFETCH(QString, button);
    QFETCH(int, lockstate);
    QFETCH(QString, fields);
    QFETCH(QStringList, events);

    QStringList log;
    QMdiArea area;
    area.resize(919, 605);
    ShowLog filter(&log);
    // These are the addresses of the AppState pointers, so the loop below fills in the fields that
    // the view uses. names follows the same order.
    QMdiSubWindow **wins[] = { &appstate->subwingain, &appstate->subwindelay, &appstate->subwinpeq,
        &appstate->subwinlimit, &appstate->subwinpeak, &appstate->subwingeq };
    const char *names[] = { "gain", "delay", "peq", "limit", "peak", "geq" };
    for (int i = 0; i < 6; ++i) {
        *wins[i] = area.addSubWindow(new QWidget);
        (*wins[i])->setObjectName(names[i]);
    }
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Showing the area shows its sub-windows too. They are hidden again, because a window already
    // visible gets no new show event, and the filter is installed last so that this setup leaves
    // nothing in the log.
    for (int i = 0; i < 6; ++i) {
        (*wins[i])->hide();
        (*wins[i])->installEventFilter(&filter);
    }

    dev->online = 1;
    dev->lockstate = byte(lockstate);
    // Zero means not picked, as channel numbers start at 1. peakout starts at 0 for OUT1, so it
    // needs -1 instead.
    appstate->gainchno = appstate->delaychno = appstate->eqchno = appstate->limitchno = 0;
    appstate->geqchno = 0;
    appstate->peakout = -1;

    FormMainView view;
    const char *sigs[] = { "updategaindlg", "updatedelaydlg", "updategeqdlg", "updateeqdlg",
        "updatelimitdlg", "updatelimitdlg2" };
    // The signals go into the same list as the show events, so one comparison checks the order
    // across both. The view lives in this thread, so each handler runs at the moment of the emit.
    connect(&view, &FormMainView::updategaindlg, this, [&] { log << sigs[0]; });
    connect(&view, &FormMainView::updatedelaydlg, this, [&] { log << sigs[1]; });
    connect(&view, &FormMainView::updategeqdlg, this, [&] { log << sigs[2]; });
    connect(&view, &FormMainView::updateeqdlg, this, [&] { log << sigs[3]; });
    connect(&view, &FormMainView::updatelimitdlg, this, [&] { log << sigs[4]; });
    connect(&view, &FormMainView::updatelimitdlg2, this, [&] { log << sigs[5]; });
    connect(&view, &FormMainView::sChangeButtonview, this,
        [&](int n) { log << QString("view %1").arg(n); });
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Names starting with "on_" are slots and not widgets, so they are called through the
    // meta-object; a slot renamed or removed makes this check fail.
    if (button.startsWith("on_"))
        QVERIFY(QMetaObject::invokeMethod(&view, qPrintable(button)));
    else
        QTest::mouseClick(view.findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(log, events);

    // Collects every field that no longer has its start value, in a fixed order, so "eq 5 peak 0"
    // also proves that gain, delay, limit and geq were left alone.
    QStringList set;
    if (appstate->gainchno)
        set << QString("gain %1").arg(appstate->gainchno);
    if (appstate->delaychno)
        set << QString("delay %1").arg(appstate->delaychno);
    if (appstate->eqchno)
        set << QString("eq %1").arg(appstate->eqchno);
    if (appstate->limitchno)
        set << QString("limit %1").arg(appstate->limitchno);
    if (appstate->geqchno)
        set << QString("geq %1").arg(appstate->geqchno);
    if (appstate->peakout >= 0)
        set << QString("peak %1").arg(appstate->peakout);
    QCOMPARE(set.join(' '), fields);

    // The sub-windows belong to the area and are destroyed with it on return, while AppState lives
    // on, so its pointers are cleared here.
    for (QMdiSubWindow **s : wins)
        *s = nullptr;
}

// Real widgets need a QApplication, which QTEST_MAIN creates; the guiless variant would not do.
QTEST_MAIN(tst_MainView)
#include "tst_mainview.moc"
