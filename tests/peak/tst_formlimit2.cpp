// The peak limiter view as a user meets it: typed values, step buttons, switches, links,
// the output marks, layouts by model, the lock cover and the overview's captions. Frames at
// a unit are in tst_peaksend.
#include "formlimit2.h"
#include "formmainview.h"
#include "peakfixture.h"
#include "slotscan.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>

namespace {
enum { A = FormLimit2::attack, R = FormLimit2::release, T = FormLimit2::threshold };
const char *slidernames[] = { "sldrlimit%1", "sldrlimitb%1", "sldrlimitc%1" };
const char *fieldnames[] = { "Editlimita%1", "Editlimitb%1", "Editlimitc%1" };
const char *upnames[] = { "btnlimitupa%1", "btnlimitupb%1", "btnlimitupd%1" };
const char *downnames[] = { "btnlimitdowna%1", "btnlimitdownb%1", "btnlimitdownd%1" };
const char *panelnames[] = { "widgetlimit100", "widgetlimit20", "widgetlimit30", "widgetlimit40",
    "widgetlimit50", "widgetlimit60", "widgetlimit70", "widgetlimit80" };

int recorded(const PeakSetting &p, int setting)
{
    return setting == A ? p.attack : setting == R ? p.release : p.threshold;
}
}

class tst_FormLimit2 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void slotsbind();
    void entry_data();
    void entry();
    void sameentry();
    void steps_data();
    void steps();
    void switches();
    void links_data();
    void links();
    void linkedthreshold();
    void highestholds();
    void linkedswitch();
    void outputmarks();
    void models_data();
    void models();
    void lockcover_data();
    void lockcover();
    void coverblocks();
    void reload();
    void reloadfocus();
    void captions();
    void closekeepsview();

private:
    template <class T> T *get(const char *pattern, int n)
    {
        return view->findChild<T *>(QString::fromLatin1(pattern).arg(n));
    }
    QSlider *slider(int s, int n) { return get<QSlider>(slidernames[s], n); }
    QLineEdit *field(int s, int n) { return get<QLineEdit>(fieldnames[s], n); }
    QPushButton *up(int s, int n) { return get<QPushButton>(upnames[s], n); }
    QPushButton *down(int s, int n) { return get<QPushButton>(downnames[s], n); }
    QPushButton *switchof(int n) { return get<QPushButton>("limitswitch%1", n); }
    QPushButton *outbtn(int n)
    {
        return view->findChild<QPushButton *>(QString("btnout%1").arg(n * 100));
    }
    void linkoutputs(byte mask);
    // Puts the pacing back to rest, after a reload or a set-up step counted changes.
    void settle();

    FormLimit2 *view = nullptr;
    DeviceRecord *dev = nullptr;
};

void tst_FormLimit2::initTestCase()
{
    settimescale(0.2);
}

void tst_FormLimit2::init()
{
    dev = freshpeakstate();
    view = new FormLimit2;
    formlimit2 = view;
    QVERIFY(showactive(view));
    view->updatelimitview2(0);
    view->pacing().sendtimer->stop();
    settle();
}

void tst_FormLimit2::cleanup()
{
    delete view;
    view = nullptr;
    formlimit2 = nullptr;
}

void tst_FormLimit2::settle()
{
    SendPacer &p = view->pacing();
    p.pending = 0;
    p.tick = 0;
}

void tst_FormLimit2::linkoutputs(byte mask)
{
    appstate->outlinked = 1;
    for (int o = 0; o < 8; ++o)
        if (mask & (1 << o))
            dev->linkmask[4 + o] = mask;
}

// The stacking the view relies on (the cover above every row and button, only the two
// pictures above it), the uneven row spacing and the working slider ranges.
void tst_FormLimit2::form()
{
    QWidget *root = view->findChild<QWidget *>("widgetlimit50_2");
    QVERIFY(root);
    QStringList stack;
    for (QObject *o : root->children())
        if (o->isWidgetType())
            stack << o->objectName();
    QCOMPARE(stack,
        QStringList({ "widgetlimit100", "btnout800", "btnout400", "btnout300", "btnout700",
            "btnout200", "btnout500", "btnout100", "btnout600", "widgetlimit20", "widgetlimit30",
            "widgetlimit40", "widgetlimit50", "widgetlimit60", "widgetlimit70", "widgetlimit80",
            "widgetblock", "label_2", "label" }));
    const int paneltops[] = { 76, 134, 197, 260, 323, 386, 449, 512 };
    const int buttontops[] = { 92, 151, 215, 278, 342, 407, 471, 535 };
    const int ranges[][2] = { { 1, 100 }, { 1, 20 }, { 0, 400 } };
    for (int n = 1; n <= 8; ++n) {
        QCOMPARE(view->findChild<QWidget *>(panelnames[n - 1])->geometry(),
            QRect(216, paneltops[n - 1], 411, 63));
        QCOMPARE(outbtn(n)->geometry(), QRect(156, buttontops[n - 1], 57, 29));
        QVERIFY(outbtn(n)->isCheckable() && outbtn(n)->autoExclusive() && outbtn(n)->autoRepeat());
        QCOMPARE(outbtn(n)->text(), QString("OUT%1").arg(n));
        QCOMPARE(switchof(n)->geometry(), QRect(373, 0, 26, 61));
        for (int s = 0; s < 3; ++s) {
            QCOMPARE(slider(s, n)->minimum(), ranges[s][0]);
            QCOMPARE(slider(s, n)->maximum(), ranges[s][1]);
            QCOMPARE(slider(s, n)->geometry(), QRect(32, 28, 65, 22));
            QCOMPARE(field(s, n)->geometry(), QRect(11, 6, 99, 19));
            QVERIFY(up(s, n)->autoRepeat() && down(s, n)->autoRepeat());
        }
    }
    QCOMPARE(view->findChild<QWidget *>("widgetblock")->geometry(), QRect(0, 0, 1101, 551));
}

// Every by-name slot finds its object and signal; a slot that binds to nothing would leave a
// control dead without any other sign.
void tst_FormLimit2::slotsbind()
{
    int bound = 0;
    const QStringList unbound = unboundslots(view, bound);
    QVERIFY2(unbound.isEmpty(), qPrintable(unbound.join(", ")));
    QCOMPARE(bound, 112);
}

// Typed into OUT3's fields and applied with Return: the value stored, the text shown.
void tst_FormLimit2::entry_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("attack 250ms is clamped") << int(A) << 10 << "250ms" << 100 << "100ms";
    QTest::newRow("attack not a number") << int(A) << 10 << "x" << 1 << "1ms";
    QTest::newRow("attack capitals stay") << int(A) << 10 << "20MS" << 1 << "1ms";
    QTest::newRow("release 250ms") << int(R) << 1 << "250ms" << 5 << "250ms";
    QTest::newRow("release 260 drops the rest") << int(R) << 1 << "260" << 5 << "250ms";
    QTest::newRow("release 30 is the least") << int(R) << 5 << "30" << 1 << "50ms";
    QTest::newRow("release 2000 is clamped") << int(R) << 5 << "2000" << 20 << "1000ms";
    QTest::newRow("threshold -3.5dBu") << int(T) << 200 << "-3.5dBu" << 165 << "-3.5dBu";
    QTest::newRow("threshold 3.3 as typed") << int(T) << 200 << "3.3" << 233 << "3.3dBu";
    QTest::newRow("threshold -0.7 as typed") << int(T) << 200 << "-0.7" << 193 << "-0.7dBu";
    QTest::newRow("threshold 25 is clamped") << int(T) << 200 << "25" << 400 << "20.0dBu";
    QTest::newRow("threshold -30 is clamped") << int(T) << 200 << "-30dBu" << 0 << "-20.0dBu";
    QTest::newRow("threshold huge") << int(T) << 200 << "1e300" << 400 << "20.0dBu";
}

void tst_FormLimit2::entry()
{
    QFETCH(int, setting);
    QFETCH(int, before);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shown);

    slider(setting, 3)->setValue(before);
    settle();
    QSignalSpy captions(view, &FormLimit2::updatelimitvalues2);
    typeinto(field(setting, 3), typed);
    QTest::keyClick(field(setting, 3), Qt::Key_Return);
    QCOMPARE(recorded(dev->peak[2], setting), stored);
    QCOMPARE(slider(setting, 3)->value(), stored);
    QCOMPARE(field(setting, 3)->text(), shown);
    QCOMPARE(view->pacing().pending, 1);
    QCOMPARE(view->pacing().curch, 2);
    QVERIFY(outbtn(3)->isChecked());
    QCOMPARE(captions.count(), setting == T ? 1 : 0);
    QCOMPARE(view->pacing().changing, 0);
}

// A typed value that comes to what the slider holds changes nothing, not even the text.
void tst_FormLimit2::sameentry()
{
    slider(T, 2)->setValue(400);
    settle();
    QSignalSpy captions(view, &FormLimit2::updatelimitvalues2);
    typeinto(field(T, 2), "25");
    QTest::keyClick(field(T, 2), Qt::Key_Return);
    QCOMPARE(field(T, 2)->text(), QString("25"));
    QCOMPARE(dev->peak[1].threshold, 400);
    QCOMPARE(view->pacing().pending, 0);
    QCOMPARE(captions.count(), 0);
}

void tst_FormLimit2::steps_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("after");

    QTest::newRow("attack up") << int(A) << 10 << 1 << 11;
    QTest::newRow("attack down at 1") << int(A) << 1 << -1 << 1;
    QTest::newRow("attack up at 100") << int(A) << 100 << 1 << 100;
    QTest::newRow("release down") << int(R) << 5 << -1 << 4;
    QTest::newRow("release up at 20") << int(R) << 20 << 1 << 20;
    QTest::newRow("threshold down at 0") << int(T) << 0 << -1 << 0;
    QTest::newRow("threshold up at 400") << int(T) << 400 << 1 << 400;
    QTest::newRow("threshold up") << int(T) << 399 << 1 << 400;
}

void tst_FormLimit2::steps()
{
    QFETCH(int, setting);
    QFETCH(int, before);
    QFETCH(int, step);
    QFETCH(int, after);

    slider(setting, 6)->setValue(before);
    settle();
    QTest::mouseClick(step > 0 ? up(setting, 6) : down(setting, 6), Qt::LeftButton);
    QCOMPARE(recorded(dev->peak[5], setting), after);
    QCOMPARE(field(setting, 6)->text(), FormLimit2::valuetext(setting, after));
    QCOMPARE(view->pacing().pending, after == before ? 0 : 1);
    QCOMPARE(view->pacing().changing, 0);
}

void tst_FormLimit2::switches()
{
    QSignalSpy captions(view, &FormLimit2::updatelimitvalues2);
    QTest::mouseClick(switchof(7), Qt::LeftButton);
    QCOMPARE(int(dev->peak[6].peakon), 1);
    QVERIFY(outbtn(7)->isChecked());
    QCOMPARE(view->pacing().curch, 6);
    QCOMPARE(view->pacing().pending, 1);
    QCOMPARE(captions.count(), 1);
    QCOMPARE(captions.at(0).at(0).toInt(), 6);
    QTest::mouseClick(switchof(7), Qt::LeftButton);
    QCOMPARE(int(dev->peak[6].peakon), 0);
    QCOMPARE(view->pacing().pending, 2);
}

// OUT2 and OUT5 linked: a change started at either end, by a drag (focus), a typed value or
// a step button, moves both and is counted once, by OUT5, which gets the mark.
void tst_FormLimit2::links_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("value");

    QTest::newRow("drag OUT2's attack") << int(A) << 2 << "drag" << 11;
    QTest::newRow("type into OUT5's attack") << int(A) << 5 << "type" << 42;
    QTest::newRow("step OUT2's release") << int(R) << 2 << "step" << 6;
    QTest::newRow("drag OUT5's release") << int(R) << 5 << "drag" << 6;
}

void tst_FormLimit2::links()
{
    QFETCH(int, setting);
    QFETCH(int, from);
    QFETCH(QString, how);
    QFETCH(int, value);

    linkoutputs(0x12);
    outbtn(1)->setChecked(true);
    if (how == "drag") {
        slider(setting, from)->setFocus();
        QTest::keyClick(slider(setting, from), Qt::Key_Right);
    } else if (how == "type") {
        typeinto(field(setting, from), QString::number(value));
        QTest::keyClick(field(setting, from), Qt::Key_Return);
    } else {
        QTest::mouseClick(up(setting, from), Qt::LeftButton);
    }
    for (int n : { 2, 5 }) {
        QCOMPARE(recorded(dev->peak[n - 1], setting), value);
        QCOMPARE(slider(setting, n)->value(), value);
    }
    QCOMPARE(view->pacing().lastlinked, 9);
    QCOMPARE(view->pacing().curch, 4);
    QCOMPARE(view->pacing().pending, 1);
    QVERIFY(outbtn(5)->isChecked());

    // Without the group flag the same masks link nothing.
    appstate->outlinked = 0;
    settle();
    QTest::mouseClick(up(setting, 2), Qt::LeftButton);
    QCOMPARE(recorded(dev->peak[1], setting), value + 1);
    QCOMPARE(recorded(dev->peak[4], setting), value);
    QCOMPARE(view->pacing().curch, 1);
}

// A threshold change started at OUT2 is counted by OUT5 and once more by OUT2 itself, and
// the mark ends on OUT2; both captions are rewritten.
void tst_FormLimit2::linkedthreshold()
{
    linkoutputs(0x12);
    QSignalSpy captions(view, &FormLimit2::updatelimitvalues2);
    QTest::mouseClick(up(T, 2), Qt::LeftButton);
    QCOMPARE(dev->peak[1].threshold, 201);
    QCOMPARE(dev->peak[4].threshold, 201);
    QCOMPARE(view->pacing().pending, 2);
    QCOMPARE(view->pacing().curch, 4);
    QVERIFY(outbtn(2)->isChecked());
    QList<int> outputs;
    for (const QList<QVariant> &c : captions)
        outputs << c.at(0).toInt();
    QVERIFY(outputs.contains(1) && outputs.contains(4));
}

// The group's highest member already holds the new value: its slider does not move, so
// nobody counts the change.
void tst_FormLimit2::highestholds()
{
    linkoutputs(0x12);
    appstate->outlinked = 0;
    slider(A, 5)->setValue(11);
    appstate->outlinked = 1;
    settle();
    QTest::mouseClick(up(A, 2), Qt::LeftButton);
    QCOMPARE(int(dev->peak[1].attack), 11);
    QCOMPARE(view->pacing().pending, 0);
}

// OUT3's switch with OUT3 and OUT4 linked switches both; one change is counted, for OUT3,
// and both captions are rewritten.
void tst_FormLimit2::linkedswitch()
{
    linkoutputs(0x0C);
    QSignalSpy captions(view, &FormLimit2::updatelimitvalues2);
    QTest::mouseClick(switchof(3), Qt::LeftButton);
    QVERIFY(switchof(4)->isChecked());
    QCOMPARE(int(dev->peak[2].peakon), 1);
    QCOMPARE(int(dev->peak[3].peakon), 1);
    QCOMPARE(view->pacing().pending, 1);
    QCOMPARE(view->pacing().curch, 2);
    QVERIFY(outbtn(3)->isChecked());
    QCOMPARE(captions.count(), 2);
    QCOMPARE(captions.at(0).at(0).toInt(), 2);
    QCOMPARE(captions.at(1).at(0).toInt(), 3);
}

// The overview's pick and the output buttons move the mark only.
void tst_FormLimit2::outputmarks()
{
    QTest::mouseClick(up(A, 2), Qt::LeftButton);
    settle();
    appstate->peakout = 5;
    view->updatelimit2();
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(outbtn(n)->isChecked(), n == 6);
    QCOMPARE(view->pacing().curch, 1);
    appstate->peakout = 8;
    view->updatelimit2();
    QVERIFY(outbtn(6)->isChecked());
    QTest::mouseClick(outbtn(4), Qt::LeftButton);
    QVERIFY(outbtn(4)->isChecked() && !outbtn(6)->isChecked());
    QTest::mouseClick(outbtn(4), Qt::LeftButton);
    QVERIFY(outbtn(4)->isChecked());
    QCOMPARE(view->pacing().curch, 1);
    QCOMPARE(view->pacing().pending, 0);
}

void tst_FormLimit2::models_data()
{
    QTest::addColumn<int>("modelindex");
    QTest::addColumn<int>("shown"); // outputs whose rows show

    QTest::newRow("PX730") << 0 << 8;
    QTest::newRow("PX520") << 1 << 6;
    QTest::newRow("PX510") << 2 << 4;
}

void tst_FormLimit2::models()
{
    QFETCH(int, modelindex);
    QFETCH(int, shown);

    dev->peak[7].attack = 77;
    view->updatelimitview2(modelindex);
    for (int n = 1; n <= 8; ++n) {
        QCOMPARE(view->findChild<QWidget *>(panelnames[n - 1])->isVisible(), n <= shown);
        QCOMPARE(outbtn(n)->isVisible(), n <= shown);
    }
    // Hidden rows are loaded all the same.
    QCOMPARE(slider(A, 8)->value(), 77);
    view->updatelimitview2(0);
    QVERIFY(outbtn(8)->isVisible());

    // Another model index sets the cover and nothing else.
    view->updatelimitview2(modelindex);
    dev->peak[7].attack = 33;
    dev->online = 1;
    dev->lockstate = 1;
    view->updatelimitview2(3);
    QVERIFY(view->findChild<QWidget *>("widgetblock")->isVisible());
    QCOMPARE(slider(A, 8)->value(), 77);
    QCOMPARE(outbtn(8)->isVisible(), shown == 8);
}

void tst_FormLimit2::lockcover_data()
{
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("lockstate");
    QTest::addColumn<bool>("covered");

    QTest::newRow("offline, lock 1") << 0 << 1 << false;
    QTest::newRow("offline, lock 3") << 0 << 3 << false;
    for (int lock = 0; lock <= 4; ++lock)
        QTest::addRow("online, lock %d", lock) << 1 << lock << (lock == 1 || lock == 3);
}

void tst_FormLimit2::lockcover()
{
    QFETCH(int, online);
    QFETCH(int, lockstate);
    QFETCH(bool, covered);

    dev->online = byte(online);
    dev->lockstate = byte(lockstate);
    view->updatelimitview2(0);
    QCOMPARE(view->findChild<QWidget *>("widgetblock")->isVisible(), covered);
    // Every control is switched off while the cover is up, those reaching out below it too.
    QCOMPARE(switchof(8)->isEnabled(), !covered);
    QCOMPARE(outbtn(8)->isEnabled(), !covered);
    QCOMPARE(slider(T, 8)->isEnabled(), !covered);
    QCOMPARE(switchof(7)->isEnabled(), !covered);
    QCOMPARE(field(A, 8)->isEnabled(), !covered);
}

// Under the cover a click anywhere on a control, OUT8's row included, changes nothing.
// Clicks go through the window, so they reach whatever lies on top at that point; the same
// clicks without the cover do change the unit's settings.
void tst_FormLimit2::coverblocks()
{
    QList<QWidget *> controls;
    for (int n = 1; n <= 8; ++n) {
        controls << outbtn(n) << switchof(n);
        for (int s = 0; s < 3; ++s)
            controls << slider(s, n) << field(s, n) << up(s, n) << down(s, n);
    }
    auto state = [&] {
        QByteArray b(reinterpret_cast<const char *>(dev->peak), sizeof dev->peak);
        for (QWidget *w : controls)
            if (auto *btn = qobject_cast<QPushButton *>(w))
                b.append(btn->isChecked() ? '1' : '0');
        return b;
    };
    auto clickall = [&] {
        for (QWidget *w : controls)
            for (QPoint p : { w->rect().center(), QPoint(w->width() / 2, w->height() - 2) })
                QTest::mouseClick(view->windowHandle(), Qt::LeftButton, {}, w->mapTo(view, p));
    };

    for (int o = 0; o < 8; ++o)
        dev->peak[o] = PeakSetting { 0, 200, 50, 10 };
    switchof(1)->setFocus();
    typeinto(field(A, 8), "99");
    dev->online = 1;
    dev->lockstate = 3;
    view->updatelimitview2(0);
    settle();
    const QByteArray before = state();
    clickall();
    // Nor does a key: no control holds the keyboard focus, and Tab finds none.
    for (int k = 0; k < 12; ++k) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(!focus || !controls.contains(focus));
        QTest::keyClick(view->windowHandle(), Qt::Key_Space);
        QTest::keyClick(view->windowHandle(), Qt::Key_Up);
        QTest::keyClick(view->windowHandle(), Qt::Key_Tab);
    }
    QCOMPARE(state(), before);
    QCOMPARE(view->pacing().pending, 0);

    // The same clicks on OUT8's row below the cover's edge reach it once the cover is down.
    dev->lockstate = 0;
    view->updatelimitview2(0);
    for (QWidget *w : { static_cast<QWidget *>(switchof(8)), static_cast<QWidget *>(up(A, 8)) })
        QTest::mouseClick(view->windowHandle(), Qt::LeftButton, {},
            w->mapTo(view, QPoint(w->width() / 2, w->height() - 2)));
    QCOMPARE(int(dev->peak[7].peakon), 1);
    QCOMPARE(int(dev->peak[7].attack), 51);
}

// The reload shows every value, the threshold's too (also where the slider holds it
// already), and counts nothing as an edit.
void tst_FormLimit2::reload()
{
    dev->peak[3] = PeakSetting { 1, 0, 100, 20 };
    dev->peak[4] = PeakSetting { 0, 200, 10, 5 };
    view->updatelimitview2(0);
    QVERIFY(switchof(4)->isChecked());
    QCOMPARE(field(A, 4)->text(), QString("100ms"));
    QCOMPARE(field(R, 4)->text(), QString("1000ms"));
    QCOMPARE(field(T, 4)->text(), QString("-20.0dBu"));
    QCOMPARE(field(T, 5)->text(), QString("0.0dBu"));
    QCOMPARE(view->pacing().unsentcount(), 0);
    QCOMPARE(int(appstate->limit2busy), 0);

    FormLimit2 fresh;
    fresh.updatelimitview2(0);
    QCOMPARE(fresh.findChild<QLineEdit *>("Editlimitc4")->text(), QString("-20.0dBu"));
}

// A slider that kept the keyboard focus does not carry the reloaded value to its group: a
// unit whose linked outputs differ keeps both values.
void tst_FormLimit2::reloadfocus()
{
    linkoutputs(0x12);
    slider(A, 2)->setFocus();
    QVERIFY(slider(A, 2)->hasFocus());
    dev->peak[1].attack = 30;
    dev->peak[4].attack = 40;
    view->updatelimitview2(0);
    QCOMPARE(int(dev->peak[1].attack), 30);
    QCOMPARE(int(dev->peak[4].attack), 40);
    QCOMPARE(slider(A, 5)->value(), 40);
    QCOMPARE(view->pacing().unsentcount(), 0);
}

// Through the main window's wiring, the overview's caption follows the switch and the
// threshold.
void tst_FormLimit2::captions()
{
    FormMainView overview;
    connect(view, &FormLimit2::updatelimitvalues2, &overview, &FormMainView::updatelimitvalues2);
    view->updatealllimitvalues2();
    QCOMPARE(overview.label_limit22->text(), QString("off"));
    QTest::mouseClick(switchof(3), Qt::LeftButton);
    QCOMPARE(overview.label_limit22->text(), QString("0.0dB"));
    typeinto(field(T, 3), "-3.5dBu");
    QTest::keyClick(field(T, 3), Qt::Key_Return);
    QCOMPARE(overview.label_limit22->text(), QString("-3.5dB"));
    QTest::mouseClick(switchof(3), Qt::LeftButton);
    QCOMPARE(overview.label_limit22->text(), QString("off"));
}

void tst_FormLimit2::closekeepsview()
{
    QMdiArea area;
    appstate->subwinmain = area.addSubWindow(new QWidget);
    QWidget *holder = new QWidget;
    appstate->subwinpeak = area.addSubWindow(holder);
    area.show();
    appstate->subwinpeak->show();
    appstate->subwinready = 1;
    QPointer<FormLimit2> alive(view);
    QCloseEvent event;
    QApplication::sendEvent(view, &event);
    QVERIFY(!event.isAccepted());
    QVERIFY(alive);
    QVERIFY(!appstate->subwinpeak->isVisible());
    QVERIFY(appstate->subwinmain->isMaximized());
    appstate->subwinmain = appstate->subwinpeak = nullptr;
}

QTEST_MAIN(tst_FormLimit2)
#include "tst_formlimit2.moc"
