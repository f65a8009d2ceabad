// The GEQ view as a user meets it: its form, band edits and their hand-over, links, the
// channel bypass, channel choice and reloads, the resets, layouts by model and the lock
// cover. What reaches a unit is in tst_geqsend, the look in tst_geqskins.
#include "filtertables.h"
#include "formshowdraw.h"
#include "geqfixture.h"
#include "slotscan.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>

#include <memory>

using namespace geqtest;

// Drives a FormGeq with keys, clicks and direct calls, and checks its widgets, the device record
// and the shared appstate against each other. init() loads a new view from a fresh record before
// each test row and cleanup() deletes it, so edits do not carry over. A band word holds the slider
// value in its low bits, with 300 as 0 dB and 0.1 dB per step, and the band bypass in 0x8000.
// Channel indexes run from 0 to 3 for the inputs and from 4 to 11 for the outputs. The view's send
// timer is stopped, so tests of the pacing call timetosend() themselves.
class tst_FormGeq : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void creationorder();
    void geometry_data();
    void geometry();
    void texts();
    void controls();
    void slotsbind();
    void bandedit_data();
    void bandedit();
    void handover_data();
    void handover();
    void links_data();
    void links();
    void reloadkeepslinked();
    void channelbypass();
    void channelpick();
    void updategeq_data();
    void updategeq();
    void startup();
    void setzeroband();
    void resetall_data();
    void resetall();
    void models_data();
    void models();
    void lock_data();
    void lock();
    void coverextent();
    void coverblocks();
    void closekeepsview();

private:
    // The qualified call is needed here: inside the class the member name hides the helper of the
    // same name in geqtest. Tests that build a second view call the geqtest function directly,
    // because these members look only in view.
    QSlider *slider(int band) { return geqtest::slider(view, band); }
    QPushButton *bypass(int band) { return geqtest::bypass(view, band); }
    QPushButton *chbutton(int c) { return geqtest::chbutton(view, c); }
    QPushButton *named(const char *name) { return view->findChild<QPushButton *>(name); }
    FormShowDraw *curve() { return view->findChild<FormShowDraw *>("widgetgeqshow"); }
    QWidget *cover() { return view->findChild<QWidget *>("widgetgeqlockback"); }
    void pick(int chindex);

    FormGeq *view = nullptr;
    // Record behind the view. init() replaces it for each row and startup() once more, so a
    // pointer kept from an earlier row would be stale. This class does not delete it.
    DeviceRecord *dev = nullptr;
    // Built by the first geometry() row and shared by the later ones, which only read from it. It
    // stays null when geometry() is not among the tests run.
    std::unique_ptr<FormGeq> unshown;
};

void tst_FormGeq::initTestCase()
{
    settimescale(0.2);
}

void tst_FormGeq::cleanupTestCase()
{
    unshown.reset();
}

void tst_FormGeq::init()
{
    // The record has to be in place before the view loads from it. The view must also be shown and
    // active before a test sends keys, since key and focus checks depend on the active window.
    dev = freshstate();
    view = freshview();
    QVERIFY(showactive(view));
    view->updategeqview(0);
    // Loading is not an edit, but the counters are cleared anyway so that each test counts its
    // changes from zero.
    settle(view);
}

void tst_FormGeq::cleanup()
{
    delete view;
    view = nullptr;
    // The global still points at the view just deleted, so it is cleared before the next row sets
    // it again.
    formgeq = nullptr;
}

void tst_FormGeq::pick(int chindex)
{
    // A failed comparison in this helper is recorded and ends the helper only. The calling test
    // goes on with whatever channel is then shown.
    QTest::mouseClick(chbutton(chindex), Qt::LeftButton);
    QCOMPARE(view->channel(), chindex);
}

// Creation order is stacking order: the cover above every band widget, the channel bar
// above the plot's top rows and below the bypass button.
void tst_FormGeq::creationorder()
{
    // Only direct children of the panel are listed, in the order children() returns them. For
    // sibling widgets that is also the order from bottom to top, so moving a line here means that
    // something is drawn, and catches clicks, at another depth.
    QStringList expected { "widgetgeqdraw", "label_22", "label_24", "label_23", "label_8",
        "label_9", "label_14", "label_12", "label_10", "label_13", "label_15" };
    for (int b = 0; b < 31; ++b)
        expected << "slidergeqgain" + suffix(b);
    expected << "label_11"
             << "label_16"
             << "label_17"
             << "label_18"
             << "label_20"
             << "label_25"
             << "label_26"
             << "label_27"
             << "label_21";
    for (int b = 0; b < 31; ++b)
        expected << QString("label_%1").arg(28 + b);
    // The bypass row has a label in the middle of its sequence: label_59 comes after the third
    // button, not after the last one.
    for (int b = 0; b < 31; ++b) {
        expected << "btngeqpass" + suffix(b);
        if (b == 2)
            expected << "label_59";
    }
    expected << "label_60"
             << "widgetgeqtop"
             << "btneqbypassxx";
    for (int b = 0; b < 31; ++b)
        expected << "btngeqset0" + suffix(b);
    expected << "label_61"
             << "label_62"
             << "btngeqset0_32"
             << "widgetgeqlockback";

    QWidget *root = view->findChild<QWidget *>("widgetgeq");
    QStringList got;
    // Skips children that are not widgets, which have no place in the stacking. The channel bar
    // further down is read without this filter, so any extra object in it fails the comparison.
    for (QObject *o : root->children())
        if (o->isWidgetType())
            got << o->objectName();
    QCOMPARE(got, expected);
    QStringList bar;
    for (QObject *o : root->findChild<QWidget *>("widgetgeqtop")->children())
        bar << o->objectName();
    QCOMPARE(bar,
        QStringList({ "btngeqina", "btngeqinb", "btngeqinc", "btngeqind", "btngeqout1",
            "btngeqout2", "btngeqout3", "btngeqout4", "btngeqout5", "btngeqout6", "btngeqout7",
            "btngeqout8" }));
    // The form's widgets: these two lists and the panel itself.
    QCOMPARE(got.size() + bar.size() + 1, 165);
}

// The strips on their 27-pixel grid and the widgets that sit off it.
void tst_FormGeq::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("form") << "FormGeq" << QRect(0, 0, 1014, 700);
    QTest::newRow("panel") << "widgetgeq" << QRect(0, 0, 1014, 900);
    QTest::newRow("plot") << "widgetgeqdraw" << QRect(25, 28, 860, 260);
    // Slider n starts at x = 35 + 27 * (n - 1), so slider 31 is at 35 + 810 = 845.
    QTest::newRow("slider 1") << "slidergeqgain" << QRect(35, 285, 27, 263);
    QTest::newRow("slider 31") << "slidergeqgain_31" << QRect(845, 285, 27, 263);
    QTest::newRow("bypass 10") << "btngeqpass_10" << QRect(281, 560, 20, 20);
    // The small buttons start at x = 38 + 27 * (n - 1), as button 10 does at 281. These four sit
    // one pixel further right: button 11 would be at 308 on the grid and is at 309. Both button
    // rows share the shift.
    for (int b : { 11, 13, 16, 21 }) {
        const int x = b == 11 ? 309 : b == 13 ? 363 : b == 16 ? 444 : 579;
        QTest::addRow("bypass %d", b) << QString("btngeqpass_%1").arg(b) << QRect(x, 560, 20, 20);
        QTest::addRow("set0 %d", b) << QString("btngeqset0_%1").arg(b) << QRect(x, 583, 20, 20);
    }
    QTest::newRow("set0 1") << "btngeqset0" << QRect(38, 583, 20, 20);
    QTest::newRow("label 1") << "label_28" << QRect(35, 545, 27, 16);
    // Several frequency labels leave the grid of the sliders above them. Label 2 would be at 62
    // and is at 60, label 6 at 170 and is at 172, label 9 at 251 and is at 250. The last rows
    // differ in width instead.
    QTest::newRow("label 2") << "label_29" << QRect(60, 545, 27, 16);
    QTest::newRow("label 6") << "label_33" << QRect(172, 545, 27, 16);
    QTest::newRow("label 9") << "label_36" << QRect(250, 545, 27, 16);
    QTest::newRow("label 23") << "label_50" << QRect(630, 545, 27, 16);
    QTest::newRow("label 27") << "label_54" << QRect(737, 545, 27, 16);
    QTest::newRow("label 28") << "label_55" << QRect(764, 545, 28, 16);
    QTest::newRow("label 30") << "label_57" << QRect(818, 545, 28, 16);
    QTest::newRow("label 31") << "label_58" << QRect(845, 545, 40, 16);
    QTest::newRow("channel bar") << "widgetgeqtop" << QRect(35, 3, 760, 28);
    QTest::newRow("IN-D") << "btngeqind" << QRect(190, 4, 50, 20);
    QTest::newRow("OUT1") << "btngeqout1" << QRect(280, 4, 50, 20);
    QTest::newRow("OUT8") << "btngeqout8" << QRect(700, 4, 50, 20);
    QTest::newRow("channel bypass") << "btneqbypassxx" << QRect(800, 3, 79, 25);
    QTest::newRow("every band to 0") << "btngeqset0_32" << QRect(872, 368, 40, 20);
    QTest::newRow("row label") << "label_61" << QRect(0, 585, 31, 16);
    QTest::newRow("left +5") << "label_12" << QRect(15, 345, 16, 16);
    QTest::newRow("right -5dB") << "label_17" << QRect(875, 395, 31, 16);
    QTest::newRow("cover") << "widgetgeqlockback" << QRect(10, 30, 941, 700);
}

void tst_FormGeq::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    // As the form sets it up, before a window manager places it.
    if (!unshown)
        unshown = std::make_unique<FormGeq>();
    // findChild() searches descendants only, so the form itself needs its own case.
    QWidget *w = name == "FormGeq" ? unshown.get() : unshown->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->geometry(), rect);
}

void tst_FormGeq::texts()
{
    // The labels are shorter than the frequencies in the tooltips: band 18 reads 1K here and
    // 1016Hz in its tooltip, band 23 reads 3K2 and 3225Hz. The two texts have to be changed
    // separately.
    const QStringList freqs { "20", "25.2", "31.7", "40", "50.4", "63.5", "80", "101", "127", "160",
        "202", "254", "320", "403", "508", "640", "806", "1K", "1K28", "1K6", "2K", "2K56", "3K2",
        "4K", "5K1", "6K45", "8K1", "10K2", "12K9", "16K2", "20K48" };
    for (int b = 0; b < 31; ++b) {
        auto *l = view->findChild<QLabel *>(QString("label_%1").arg(28 + b));
        QCOMPARE(l->text(), freqs[b]);
        QCOMPARE(l->alignment(), Qt::AlignCenter);
        QCOMPARE(setzero(view, b)->text(), QString("s"));
        QCOMPARE(bypass(b)->text(), QString());
    }
    // The label numbers do not follow the scale, so each is paired with its text by hand. The
    // right-hand scale has no 0 dB label; the button btngeqset0_32 stands at that height, between
    // +5dB and -5dB.
    const QList<QPair<const char *, const char *>> labels { { "label_8", "+15" },
        { "label_9", "+10" }, { "label_12", "+5" }, { "label_10", "0dB" }, { "label_13", "-5" },
        { "label_14", "-10" }, { "label_15", "-15" }, { "label_22", "-20" }, { "label_23", "-25" },
        { "label_24", "-30" }, { "label_11", "+15" }, { "label_16", "+10" }, { "label_20", "+5dB" },
        { "label_17", "-5dB" }, { "label_18", "-10" }, { "label_21", "-15" }, { "label_26", "-20" },
        { "label_25", "-25" }, { "label_27", "-30" }, { "label_59", "Bypass" },
        { "label_60", "Bypass" }, { "label_61", "Set 0" }, { "label_62", "Set 0" } };
    for (const auto &[name, text] : labels)
        QCOMPARE(view->findChild<QLabel *>(name)->text(), QString(text));
    QCOMPARE(named("btngeqset0_32")->text(), QString("Set0"));
    QCOMPARE(named("btneqbypassxx")->text(), QString("Bypass"));
    QCOMPARE(chbutton(1)->text(), QString("IN-B"));
    QCOMPARE(chbutton(11)->text(), QString("OUT8"));
    QCOMPARE(view->windowTitle(), QString("Form"));
}

// What the view relies on of its widgets after construction.
void tst_FormGeq::controls()
{
    // A second view that has not loaded a record, because init() has already moved the sliders and
    // stopped the timer of the first.
    FormGeq fresh;
    for (int b = 0; b < 31; ++b) {
        QSlider *s = geqtest::slider(&fresh, b);
        QCOMPARE(s->orientation(), Qt::Vertical);
        QVERIFY(!s->invertedAppearance());
        QCOMPARE(s->minimum(), 0);
        QCOMPARE(s->maximum(), 450);
        // The sliders start at 0, which is -30 dB and not the 0 dB position at 300. startup()
        // depends on this: a band stored as 0 does not move its slider on the first load.
        QCOMPARE(s->value(), 0);
        QCOMPARE(s->focusPolicy(), Qt::WheelFocus);
        QVERIFY(geqtest::bypass(&fresh, b)->isCheckable());
    }
    for (int c = 0; c < 12; ++c) {
        QPushButton *btn = geqtest::chbutton(&fresh, c);
        QVERIFY(btn->isCheckable() && btn->autoExclusive() && btn->autoRepeat());
        QVERIFY(!btn->isChecked());
        QCOMPARE(btn->font().pointSize(), c < 4 ? 12 : 11);
        QVERIFY(btn->font().bold());
    }
    QVERIFY(fresh.findChild<QWidget *>("widgetgeqlockback")->isHidden());
    QCOMPARE(fresh.channel(), 0);
    QCOMPARE(fresh.band(), 0);
    QVERIFY(fresh.pacing().sendtimer->isActive());
    QCOMPARE(fresh.pacing().sendtimer->interval(), 50);
}

// Every by-name slot finds its object and signal; one that binds to nothing would leave a
// control dead without any other sign.
void tst_FormGeq::slotsbind()
{
    int bound = 0;
    const QStringList unbound = unboundslots(view, bound);
    QVERIFY2(unbound.isEmpty(), qPrintable(unbound.join(", ")));
    // The count catches a slot that was removed altogether, which the list of unbound names could
    // not show. 107 is 31 sliders, 31 bypass and 31 zero buttons, 12 channel buttons, the channel
    // bypass and the button that zeroes the whole channel.
    QCOMPARE(bound, 107);
}

// A band slider moved by keys: the word stored, the dB value the curve reads, the tooltip
// and the marker.
void tst_FormGeq::bandedit_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<bool>("bypassed");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("word");
    QTest::addColumn<double>("db");
    QTest::addColumn<QString>("tip");

    QTest::newRow("band 5 at 255")
        << 4 << false << 255 << 255 << -4.5 << "Gain:-4.5dB\nFreq:50.4Hz";
    // The bypass bit must survive a slider move: 255 is stored as 0x80FF, while the dB value and
    // the tooltip stay those of an unbypassed band.
    QTest::newRow("band 5 at 255, bypassed")
        << 4 << true << 255 << (255 | 0x8000) << -4.5 << "Gain:-4.5dB\nFreq:50.4Hz";
    QTest::newRow("band 1 at 0") << 0 << false << 0 << 0 << -30.0 << "Gain:-30.0dB\nFreq:20Hz";
    QTest::newRow("band 18 at 300")
        << 17 << false << 300 << 300 << 0.0 << "Gain:0.0dB\nFreq:1016Hz";
    QTest::newRow("band 31 at 450")
        << 30 << false << 450 << 450 << 15.0 << "Gain:15.0dB\nFreq:20480Hz";
    QTest::newRow("band 23 bypassed at 301")
        << 22 << true << 301 << (301 | 0x8000) << 0.1 << "Gain:0.1dB\nFreq:3225Hz";
}

void tst_FormGeq::bandedit()
{
    QFETCH(int, band);
    QFETCH(bool, bypassed);
    QFETCH(int, value);
    QFETCH(int, word);
    QFETCH(double, db);
    QFETCH(QString, tip);

    pick(2);
    // The bypass is set first, so that the slider edit after it meets a word with the bit already
    // in it.
    if (bypassed)
        QTest::mouseClick(bypass(band), Qt::LeftButton);
    keyto(slider(band), value);
    QCOMPARE(dev->geq[2][band], word);
    QCOMPARE(appstate->geqdb[band], db);
    QCOMPARE(slider(band)->toolTip(), tip);
    QCOMPARE(curve()->point.tip, tip);
    QCOMPARE(curve()->point.active, 1);
    // The marker moves 5 pixels per dB from y = 80, and the offset is cut towards zero. At -4.5 dB
    // the product is -22.5, cut to -22, which gives y = 102; at 0.1 dB it is 0.5, cut to 0, and
    // the marker stays at 80.
    QCOMPARE(curve()->point.y, 80 - int(db * 5));
    QCOMPARE(view->band(), band);
    QVERIFY(view->pacing().pending > 0);
    // The pacing keeps channel and band in one number, channel * 31 + band. Band 5 of IN-C gives 2
    // * 31 + 4 = 66.
    QCOMPARE(view->pacing().curch, 2 * 31 + band);
    // Nothing else of the record moved.
    for (int c = 0; c < 12; ++c)
        for (int b = 0; b < 31; ++b)
            if (c != 2 || b != band)
                QCOMPARE(dev->geq[c][b], 300);
}

// Script: uN one key step up on band N (1..31) of the channel shown, pN a click on its
// bypass, cK a click on channel button chindex K, o the unit goes offline, t one tick of the
// send timer. handed: after each step, what the band sender prepared ("chindex/band:word",
// "-" for nothing).
void tst_FormGeq::handover_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("handed");

    // Four changes are enough for the next tick to send, and only the latest value goes out: 300 +
    // 4 = 304, or 0x0130. With fewer changes the edit waits for the fifth tick, as the next row
    // shows.
    QTest::newRow("four changes: the next tick") << "u3 u3 u3 u3 t"
                                                 << "- - - - 0/3:0130";
    QTest::newRow("one change: the fifth tick") << "u3 t t t t t"
                                                << "- - - - - 0/3:012d";
    QTest::newRow("four on two bands: the one touched last") << "u3 u3 u3 u9 t"
                                                             << "- - - - 0/9:012d";
    // A bypass click is handed over in the same step and does not use up the slider edit that is
    // waiting. 0x812c is 300 with the bypass bit.
    QTest::newRow("a bypass at once, the slider's band after") << "u3 p7 t t t t t"
                                                               << "- 0/7:812c - - - - 0/3:012d";
    // The waiting edit remembers the channel it was made on. It must still go out as channel 0
    // after channel 6 has been picked, or the value would land on the wrong channel.
    QTest::newRow("a pick keeps its channel's edit") << "u3 c6 t t t t t"
                                                     << "- - - - - - 0/3:012d";
    QTest::newRow("edits on the next channel") << "c6 u1 u1 u1 u1 t"
                                               << "- - - - - 6/1:0130";
    QTest::newRow("offline: nothing") << "o u3 u3 u3 u3 t p5 t t t t t"
                                      << "- - - - - - - - - - - -";
}

void tst_FormGeq::handover()
{
    QFETCH(QString, script);
    QFETCH(QString, handed);

    // Nothing is prepared for an offline unit, so the record is put online first; the script step
    // o takes it back. The payload is emptied here and after each step, so that a dash really
    // means that this step prepared nothing.
    dev->online = 1;
    appstate->payload.clear();
    QStringList got;
    for (const QString &step : script.split(' ')) {
        const int n = step.mid(1).toInt();
        switch (step[0].toLatin1()) {
        case 'u':
            QTest::keyClick(slider(n - 1), Qt::Key_Up);
            break;
        case 'p':
            QTest::mouseClick(bypass(n - 1), Qt::LeftButton);
            break;
        case 'c':
            pick(n);
            break;
        case 'o':
            dev->online = 0;
            break;
        case 't':
            view->timetosend();
            break;
        }
        const QString p = appstate->payload;
        if (p.isEmpty()) {
            got << "-";
            continue;
        }
        // count 04, chcode, band, word low and high byte
        QCOMPARE(p.size(), 10);
        QCOMPARE(p.left(2), QString("04"));
        // Inputs are coded from 0x00 and outputs from 0x10, so code 0x12 is channel index 6. The
        // word travels low byte first: payload 0412003001 reads as 6/1:0130.
        const int code = p.mid(2, 2).toInt(nullptr, 16);
        const int ch = code < 0x10 ? code : code - 0x10 + 4;
        const int band = p.mid(4, 2).toInt(nullptr, 16) + 1;
        got << QString("%1/%2:%3%4").arg(ch).arg(band).arg(p.mid(8, 2), p.mid(6, 2));
        appstate->payload.clear();
    }
    QCOMPARE(got.join(' '), handed);
    QCOMPARE(int(appstate->geqbusy), 0);
}

// Every edit of a band goes to the record's linked channels too; nothing else changes.
void tst_FormGeq::links_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("grouplinked");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QList<int>>("written");

    // Bits of a mask count within the group, inputs or outputs, and include the channel itself.
    // 0x89 has bits 0, 3 and 7, which for outputs are the indexes 4, 7 and 11.
    for (const char *edit : { "gain", "bypass", "channel bypass" }) {
        QTest::addRow("IN-A with IN-B, %s", edit)
            << 0 << 0x03 << true << edit << QList<int> { 0, 1 };
        // The masks alone do not link anything. With the group's flag clear, the same mask leaves
        // IN-B untouched.
        QTest::addRow("IN-A with IN-B, group flag clear, %s", edit)
            << 0 << 0x03 << false << edit << QList<int> { 0 };
        QTest::addRow("IN-A alone, %s", edit) << 0 << 0x01 << true << edit << QList<int> { 0 };
        QTest::addRow("OUT3 with OUT1, %s", edit)
            << 6 << 0x05 << true << edit << QList<int> { 4, 6 };
        QTest::addRow("OUT8 with OUT1 and OUT4, %s", edit)
            << 11 << 0x89 << true << edit << QList<int> { 4, 7, 11 };
    }
}

void tst_FormGeq::links()
{
    QFETCH(int, shown);
    QFETCH(int, mask);
    QFETCH(bool, grouplinked);
    QFETCH(QString, edit);
    QFETCH(QList<int>, written);

    // Each member of a link carries the same full mask, so the loop writes it to every channel
    // whose bit is set, starting at index 0 or 4.
    const int first = shown < 4 ? 0 : 4;
    for (int k = 0; k < 8; ++k)
        if (mask & (1 << k))
            dev->linkmask[first + k] = byte(mask);
    (shown < 4 ? appstate->inlinked : appstate->outlinked) = grouplinked ? 1 : 0;
    // IN-B starts with another bit set in its flags. A linked channel bypass has to change bit 4
    // alone, so IN-B ends at 0x11 rather than as a copy of IN-A's 0x10.
    dev->bypassflags[1] = 0x01;
    pick(shown);
    settle(view);

    const int band = 9;
    if (edit == "gain")
        QTest::keyClick(slider(band), Qt::Key_Up);
    else if (edit == "bypass")
        QTest::mouseClick(bypass(band), Qt::LeftButton);
    else
        QTest::mouseClick(named("btneqbypassxx"), Qt::LeftButton);

    const int word = edit == "gain" ? 301 : edit == "bypass" ? (300 | 0x8000) : 300;
    for (int c = 0; c < 12; ++c) {
        const bool in = written.contains(c);
        QCOMPARE(dev->geq[c][band], in ? word : 300);
        const int base = c == 1 ? 0x01 : 0;
        QCOMPARE(int(dev->bypassflags[c]), edit == "channel bypass" && in ? base | 0x10 : base);
        for (int b = 0; b < 31; ++b)
            if (b != band)
                QCOMPARE(dev->geq[c][b], 300);
    }
    // The copies are not counted.
    QCOMPARE(view->pacing().pending, edit == "gain" ? 1 : 0);
    QCOMPARE(view->pacing().unsentcount(), edit == "gain" ? 1 : 0);
}

// Picking a channel shows it; it changes nothing of a channel linked with the one shown
// before, even where the sliders move.
void tst_FormGeq::reloadkeepslinked()
{
    // The two linked channels are given different values on purpose. Picking IN-B moves slider 4
    // from 280 to 300 and slider 6 from 300 to 260; if those moves counted as edits, the link
    // would write them into IN-A.
    dev->linkmask[0] = dev->linkmask[1] = 0x03;
    appstate->inlinked = 1;
    dev->geq[0][3] = 280;
    dev->geq[1][3] = 300;
    dev->geq[1][5] = 260 | 0x8000;
    view->updatenewdata();
    QCOMPARE(slider(3)->value(), 280);
    settle(view);
    pick(1);
    QCOMPARE(slider(3)->value(), 300);
    QCOMPARE(slider(5)->value(), 260);
    QVERIFY(bypass(5)->isChecked());
    QCOMPARE(dev->geq[0][3], 280);
    QCOMPARE(dev->geq[0][5], 300);
    QCOMPARE(dev->geq[1][5], 260 | 0x8000);
    QCOMPARE(view->pacing().unsentcount(), 0);
    QCOMPARE(int(appstate->geqbusy), 0);
}

// Two toggles bring bit 4 back; the parametric EQ's bit stays, the unused bits end clear.
void tst_FormGeq::channelbypass()
{
    pick(5);
    // 0xE1 holds bit 0 and the three top bits. The first click sets bit 4 and clears the top
    // three, giving 0x11, and the second leaves 0x01. The curve is empty while the channel is
    // bypassed.
    dev->bypassflags[5] = 0xE1;
    QSignalSpy tomain(view, &FormGeq::geqbypassalltomain);
    QPushButton *b = named("btneqbypassxx");
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(int(dev->bypassflags[5]), 0x11);
    QVERIFY(curve()->curve().isEmpty());
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(int(dev->bypassflags[5]), 0x01);
    QVERIFY(!curve()->curve().isEmpty());
    QCOMPARE(tomain.count(), 2);
    // The button follows the record on the next reload, whatever its own state.
    dev->bypassflags[5] = 0x10;
    view->updatenewdata();
    QVERIFY(b->isChecked());
    QCOMPARE(view->pacing().pending, 0);
}

// A channel button shows that channel's bands, bypasses and channel bypass; the buttons
// are exclusive, and the channel field the curve reads follows.
void tst_FormGeq::channelpick()
{
    // The two ends of the slider range, with the bypass bit on the upper one. The slider must show
    // 450 without the bit, and the check at the end makes sure that loading has not dropped the
    // bit from the record.
    dev->geq[7][0] = 0;
    dev->geq[7][30] = 450 | 0x8000;
    dev->bypassflags[7] = 0x10;
    pick(7);
    QCOMPARE(appstate->geqch, 7);
    QVERIFY(chbutton(7)->isChecked());
    QCOMPARE(slider(0)->value(), 0);
    QCOMPARE(slider(30)->value(), 450);
    QVERIFY(bypass(30)->isChecked());
    QVERIFY(!bypass(0)->isChecked());
    QVERIFY(named("btneqbypassxx")->isChecked());
    pick(0);
    QVERIFY(!chbutton(7)->isChecked());
    QVERIFY(chbutton(0)->isChecked());
    QCOMPARE(slider(30)->value(), 300);
    QVERIFY(!bypass(30)->isChecked());
    QVERIFY(!named("btneqbypassxx")->isChecked());
    QCOMPARE(int(appstate->geqbusy), 0);
    QCOMPARE(dev->geq[7][30], 450 | 0x8000);
}

// The overview's channel number: 1..12 shows that channel, anything else leaves the view.
void tst_FormGeq::updategeq_data()
{
    QTest::addColumn<int>("chno");
    QTest::addColumn<int>("shown");

    // The number passed in counts from 1 and the channel index from 0, so 5 stands for index 4,
    // which is OUT1.
    QTest::newRow("IN-A") << 1 << 0;
    QTest::newRow("OUT1") << 5 << 4;
    QTest::newRow("OUT8") << 12 << 11;
    QTest::newRow("none yet") << 0 << 2;
    QTest::newRow("past OUT8") << 13 << 2;
    QTest::newRow("negative") << -1 << 2;
}

void tst_FormGeq::updategeq()
{
    QFETCH(int, chno);
    QFETCH(int, shown);

    pick(2);
    // Both words are written behind the view's back, after channel 2 has been loaded. If the
    // number is refused, slider 7 must still stand at 300: 200 there would mean that the view had
    // reloaded.
    dev->geq[shown][6] = 123;
    dev->geq[2][6] = 200;
    appstate->geqchno = chno;
    view->updategeq();
    QCOMPARE(view->channel(), shown);
    QCOMPARE(appstate->geqch, shown);
    QVERIFY(chbutton(shown)->isChecked());
    if (shown == 2)
        QCOMPARE(slider(6)->value(), 300);
    else
        QCOMPARE(slider(6)->value(), 123);
}

// The first reload draws what the record holds, a band at -30 dB included, though every
// slider already stood at 0; its tooltip says so.
void tst_FormGeq::startup()
{
    dev = freshstate();
    // Band 7 is stored at the value its slider already has. QSlider emits no valueChanged for an
    // unchanged value, so the load has to fill in the dB value, the tooltip and the curve without
    // relying on that signal.
    dev->geq[0][6] = 0;
    FormGeq fresh;
    formgeq = &fresh;
    auto *c = fresh.findChild<FormShowDraw *>("widgetgeqshow");
    fresh.updategeqview(0);
    QCOMPARE(appstate->geqdb[6], -30.0);
    QCOMPARE(appstate->geqdb[7], 0.0);
    QCOMPARE(geqtest::slider(&fresh, 6)->toolTip(), QString("Gain:-30.0dB\nFreq:80Hz"));
    QCOMPARE(geqtest::slider(&fresh, 7)->toolTip(), QString("Gain:0.0dB\nFreq:101Hz"));
    QCOMPARE(dev->geq[0][6], 0);
    // Deepest near 80 Hz, and well below the 0 dB line there.
    const QPolygonF pts = c->curve();
    QVERIFY(!pts.isEmpty());
    QPointF deepest = pts.first();
    for (const QPointF &p : pts)
        if (p.y() > deepest.y())
            deepest = p;
    // y grows downwards at 5 pixels per dB, so the limit of 175 asks for a dip of more than 20 dB
    // below a 0 dB line at 75.
    QVERIFY2(deepest.y() > 75 + 5 * 20, qPrintable(QString::number(deepest.y())));
    QVERIFY(qAbs(deepest.x() - freqtox(80)) <= 5);
    formgeq = view;
}

void tst_FormGeq::setzeroband()
{
    keyto(slider(12), 100);
    settle(view);
    QTest::mouseClick(setzero(view, 12), Qt::LeftButton);
    QCOMPARE(slider(12)->value(), 300);
    QCOMPARE(dev->geq[0][12], 300);
    QCOMPARE(slider(12)->toolTip(), QString("Gain:0.0dB\nFreq:320Hz"));
    // The jump from 100 to 300 counts as one change, unlike the same way made by keys, where each
    // step counts. The second click finds the slider at 300 already and adds nothing.
    QCOMPARE(view->pacing().pending, 1);
    // At 0 dB already: nothing happens.
    QTest::mouseClick(setzero(view, 12), Qt::LeftButton);
    QCOMPARE(view->pacing().pending, 1);
}

// Every band of the channel shown back to 0 dB, band after band; a channel picked meanwhile
// is shown but keeps its own settings, and the rest of the first channel is still reset.
void tst_FormGeq::resetall_data()
{
    QTest::addColumn<QList<int>>("changed"); // bands of IN-A off 0 dB
    QTest::addColumn<int>("picked"); // channel picked during the reset's first wait, or -1
    QTest::addColumn<bool>("linked"); // IN-A and IN-C linked

    QTest::newRow("one band") << QList<int> { 4 } << -1 << false;
    QTest::newRow("two bands") << QList<int> { 4, 20 } << -1 << false;
    QTest::newRow("two bands, IN-B picked") << QList<int> { 4, 20 } << 1 << false;
    QTest::newRow("three bands, linked, IN-B picked") << QList<int> { 0, 4, 30 } << 1 << true;
    // Here the channel picked is itself linked, so the rest of the reset goes on changing the
    // channel on show, and its sliders have to follow.
    QTest::newRow("three bands, linked, IN-C picked") << QList<int> { 0, 4, 30 } << 2 << true;
    QTest::newRow("all at 0 dB") << QList<int> {} << -1 << false;
}

void tst_FormGeq::resetall()
{
    QFETCH(QList<int>, changed);
    QFETCH(int, picked);
    QFETCH(bool, linked);

    if (linked) {
        dev->linkmask[0] = dev->linkmask[2] = 0x05;
        appstate->inlinked = 1;
    }
    for (int b : changed) {
        // The values differ from band to band and from 0 dB, so a band that was skipped or mixed
        // up with another shows.
        dev->geq[0][b] = 150 + b;
        if (linked)
            dev->geq[2][b] = 150 + b;
    }
    // IN-B's own settings, and IN-C's beyond the link.
    dev->geq[1][4] = 250;
    dev->geq[1][20] = 100 | 0x8000;
    dev->geq[2][10] = 333;
    // The reset may change the gain only. Band 31 keeps its bypass and ends as 300 with 0x8000
    // set, whether or not its gain was off 0 dB.
    dev->geq[0][30] |= 0x8000;
    view->updatenewdata();
    settle(view);

    if (picked >= 0)
        QTimer::singleShot(20, chbutton(picked), [&] { chbutton(picked)->click(); });
    QTest::mouseClick(named("btngeqset0_32"), Qt::LeftButton);
    if (picked >= 0)
        QCOMPARE(view->channel(), picked);

    for (int b = 0; b < 31; ++b) {
        QCOMPARE(dev->geq[0][b] & 0x7FFF, 300);
        // A linked band takes over the whole word: IN-C's band 31 starts without a bypass and ends
        // with IN-A's. Band index 10 was at 0 dB in IN-A, so it was not edited there, nothing was
        // copied, and IN-C keeps its 333.
        if (linked)
            QCOMPARE(dev->geq[2][b], b == 10 && !changed.contains(10) ? 333 : dev->geq[0][b]);
    }
    QCOMPARE(dev->geq[0][30], 300 | 0x8000);
    QCOMPARE(dev->geq[1][4], 250);
    QCOMPARE(dev->geq[1][20], 100 | 0x8000);
    QCOMPARE(dev->geq[2][10], 333);
    // The sliders show the channel picked last.
    const int shown = picked >= 0 ? picked : 0;
    for (int b = 0; b < 31; ++b)
        QCOMPARE(slider(b)->value(), dev->geq[shown][b] & 0x7FFF);
    QCOMPARE(int(appstate->geqbusy), 0);
    if (changed.isEmpty())
        QCOMPARE(view->pacing().pending, 0);
}

void tst_FormGeq::models_data()
{
    QTest::addColumn<int>("modelindex");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<int>("shown"); // the channel shown after OUT7

    QTest::newRow("PX730") << 0 << QList<int> {} << 10;
    QTest::newRow("PX520") << 1 << QList<int> { 2, 3, 10, 11 } << 4;
    QTest::newRow("PX510") << 2 << QList<int> { 2, 3, 8, 9, 10, 11 } << 4;
}

// The buttons of the channels a model lacks hide; the channel shown stays on the sliders where
// the model has it, else the view moves to OUT1.
void tst_FormGeq::models()
{
    QFETCH(int, modelindex);
    QFETCH(QList<int>, hidden);
    QFETCH(int, shown);

    dev->geq[10][2] = 111;
    dev->geq[4][2] = 144;
    const int value = shown == 10 ? 111 : 144;
    pick(10);
    view->updategeqview(modelindex);
    for (int c = 0; c < 12; ++c)
        QCOMPARE(chbutton(c)->isVisible(), !hidden.contains(c));
    QCOMPARE(view->channel(), shown);
    QCOMPARE(appstate->geqch, shown);
    QVERIFY(chbutton(shown)->isChecked());
    QCOMPARE(slider(2)->value(), value);
    view->updategeqview(0);
    for (int c = 0; c < 12; ++c)
        QVERIFY(chbutton(c)->isVisible());

    // Any other index updates the cover and nothing else.
    view->updategeqview(modelindex);
    dev->geq[10][2] = 222;
    dev->geq[4][2] = 222;
    dev->online = 1;
    dev->lockstate = 3;
    view->updategeqview(3);
    QVERIFY(cover()->isVisible());
    QCOMPARE(slider(2)->value(), value);
    QCOMPARE(chbutton(11)->isVisible(), hidden.isEmpty());
}

void tst_FormGeq::lock_data()
{
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("lockstate");
    QTest::addColumn<bool>("covered");

    QTest::newRow("offline, lock 1 (after a disconnect)") << 0 << 1 << false;
    QTest::newRow("offline, lock 3") << 0 << 3 << false;
    for (int lock = 0; lock <= 4; ++lock)
        QTest::addRow("online, lock %d", lock) << 1 << lock << (lock == 1 || lock == 3);
}

// Only the channel bypass is switched off under the cover; the channel buttons stay usable.
void tst_FormGeq::lock()
{
    QFETCH(int, online);
    QFETCH(int, lockstate);
    QFETCH(bool, covered);

    // Puts the cover up first, so that the rows expecting none check that it is taken away and not
    // merely that it was never there.
    dev->online = 1;
    dev->lockstate = 1;
    view->updategeqlock();
    dev->online = byte(online);
    dev->lockstate = byte(lockstate);
    view->updategeqlock();
    QCOMPARE(cover()->isVisible(), covered);
    QCOMPARE(named("btneqbypassxx")->isEnabled(), !covered);
    for (int c = 0; c < 12; ++c)
        QVERIFY(chbutton(c)->isEnabled());
    for (int b = 0; b < 31; ++b)
        QVERIFY(slider(b)->isEnabled() && bypass(b)->isEnabled());
    QCOMPARE(slider(3)->focusPolicy(), covered ? Qt::NoFocus : Qt::WheelFocus);
    pick(6);
    QCOMPARE(appstate->geqch, 6);
}

// What lies under the cover's rectangle, and what stays above or beside it.
void tst_FormGeq::coverextent()
{
    dev->online = 1;
    dev->lockstate = 1;
    view->updategeqlock();
    QWidget *root = view->findChild<QWidget *>("widgetgeq");
    // childAt() returns the topmost visible widget at a point of the panel, so it tells which
    // widget a real click there would reach.
    auto top = [&](QWidget *w, QPoint p) { return root->childAt(w->mapTo(root, p)); };
    QList<QWidget *> under { view->findChild<QWidget *>("widgetgeqdraw"),
        view->findChild<QWidget *>("label_24"), view->findChild<QWidget *>("label_27"),
        named("btngeqset0_32") };
    for (int b = 0; b < 31; ++b)
        under << slider(b) << bypass(b) << setzero(view, b)
              << view->findChild<QWidget *>(QString("label_%1").arg(28 + b));
    for (QWidget *w : under)
        QVERIFY2(top(w, w->rect().center()) == cover(), qPrintable(w->objectName()));
    for (int c = 0; c < 12; ++c)
        QCOMPARE(top(chbutton(c), chbutton(c)->rect().center()), chbutton(c));
    QCOMPARE(top(named("btneqbypassxx"), QPoint(40, 12)), named("btneqbypassxx"));
    // The row labels at the left edge are covered from x = 10 on only.
    QWidget *row = view->findChild<QWidget *>("label_59");
    QCOMPARE(top(row, QPoint(5, 8)), row);
    QCOMPARE(top(row, QPoint(12, 8)), cover());
}

// Under the cover no click or key reaches a band; the channel buttons still work.
void tst_FormGeq::coverblocks()
{
    // The slider gets the focus before the lock arrives. Changing a focus policy does not take
    // away a focus already held, so the view has to clear it, or the arrow keys would go on moving
    // the band.
    slider(4)->setFocus();
    QVERIFY(slider(4)->hasFocus());
    dev->online = 1;
    dev->lockstate = 3;
    view->updategeqlock();
    QVERIFY(!slider(4)->hasFocus());
    QList<QWidget *> band { named("btngeqset0_32") };
    for (int b = 0; b < 31; ++b)
        band << slider(b) << bypass(b) << setzero(view, b);
    // Written to the record only, while the slider still stands at 300. An edit that slipped
    // through would overwrite the 200, and a reload that moves the slider to 200 must not count as
    // an edit.
    dev->geq[0][4] = 200;
    for (QWidget *w : band)
        QTest::mouseClick(
            view->windowHandle(), Qt::LeftButton, {}, w->mapTo(view, w->rect().center()));
    // Walks the focus chain with Tab and tries an arrow key and Space at each stop, so a band
    // control that can still be reached by keyboard is found.
    for (int k = 0; k < 40; ++k) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(!focus || !band.contains(focus));
        QTest::keyClick(view->windowHandle(), Qt::Key_Up);
        QTest::keyClick(view->windowHandle(), Qt::Key_Space);
        QTest::keyClick(view->windowHandle(), Qt::Key_Tab);
    }
    // A key may still pick a channel; a reload is no edit.
    QCOMPARE(dev->geq[0][4], 200);
    for (int b = 0; b < 31; ++b)
        if (b != 4)
            QCOMPARE(dev->geq[0][b], 300);
    QCOMPARE(view->pacing().unsentcount(), 0);
    QTest::mouseClick(view->windowHandle(), Qt::LeftButton, {},
        chbutton(8)->mapTo(view, chbutton(8)->rect().center()));
    QCOMPARE(view->channel(), 8);
}

void tst_FormGeq::closekeepsview()
{
    QMdiArea area;
    // The view is not inside these two windows; they only give the close handling something to
    // hide and to maximize.
    appstate->subwinmain = area.addSubWindow(new QWidget);
    appstate->subwingeq = area.addSubWindow(new QWidget);
    area.show();
    appstate->subwingeq->show();
    appstate->subwinready = 1;
    // Turns null if closing deletes the view, which cleanup() still has to delete itself.
    QPointer<FormGeq> alive(view);
    QCloseEvent event;
    QApplication::sendEvent(view, &event);
    // A new QCloseEvent starts out accepted, so this holds only if the view refused the event
    // explicitly.
    QVERIFY(!event.isAccepted());
    QVERIFY(alive);
    QVERIFY(!appstate->subwingeq->isVisible());
    QVERIFY(appstate->subwinmain->isMaximized());
    // The sub-windows are destroyed with the local area at the end of this function, so the shared
    // pointers must be cleared before that.
    appstate->subwinmain = appstate->subwingeq = nullptr;
}

QTEST_MAIN(tst_FormGeq)
#include "tst_formgeq.moc"
