// The graphic EQ, limiter and peak limiter views showing a channel of a 4-in/8-out unit when a
// unit of a smaller model is chosen on the device bar: each moves to a channel that unit has
// (the first of the same side when the unit lacks the one shown) and shows that channel's
// values; every kind of control, the transfer curve's drags included, then sends for that
// channel only, read back byte for byte at the emulated unit. The clicks and drags come
// through the window system, at the controls' places in the main window.
#include "../limit/limitfixture.h"
#include "choosing.h"
#include "compressorcur.h"
#include "editgate.h"
#include "emuimage.h"
#include "formgeq.h"
#include "formlimit.h"
#include "formlimit2.h"
#include "formmainview.h"
#include "modaldriver.h"
#include "programs.h"
#include "shownwindows.h"
#include "showviews.h"
#include "unitbench.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <functional>

using namespace choosing;

class tst_LackedChannels : public QObject
{
    Q_OBJECT

private slots:
    void unitlacks_data();
    void unitlacks();
    void picknoted_data();
    void picknoted();
};

namespace {
enum View { geqview, limitview, peakview };
const byte bigaddr = 1;
const byte smalladdr = 2;

const char *const geqnames[12]
    = { "btngeqina", "btngeqinb", "btngeqinc", "btngeqind", "btngeqout1", "btngeqout2",
          "btngeqout3", "btngeqout4", "btngeqout5", "btngeqout6", "btngeqout7", "btngeqout8" };

QWidget *viewof(int view)
{
    return view == geqview  ? static_cast<QWidget *>(formgeq)
        : view == limitview ? static_cast<QWidget *>(formlimit)
                            : static_cast<QWidget *>(formlimit2);
}

template <class W = QWidget> W *find(int view, const QString &name)
{
    W *w = viewof(view)->findChild<W *>(name);
    if (!w)
        qWarning("no %s", qPrintable(name));
    return w;
}

// The channel buttons as seen: 'x' shown and checked, 'o' shown, '-' hidden. The peak limiter
// view has one per output.
QString channelbar(int view)
{
    QString s;
    for (int c = view == peakview ? 4 : 0; c < 12; ++c) {
        const QString name = view == geqview ? QString(geqnames[c])
            : view == limitview              ? chbuttonname(c)
                                             : QString("btnout%1").arg((c - 3) * 100);
        const QPushButton *b = find<QPushButton>(view, name);
        s += b->isHidden() ? '-' : (b->isChecked() ? 'x' : 'o');
    }
    return s;
}

// Where a point of w lies in its window, after scrolling it into sight when a scroll area
// holds it; null when something else lies on top there, so a click would not reach w.
QWindow *placeof(QWidget *w, QPoint local, QPointF &at)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
            area->ensureWidgetVisible(w, 0, 20);
            break;
        }
    QWidget *top = w->window();
    at = QPointF(w->mapTo(top, local));
    QWidget *hit = top->childAt(at.toPoint());
    if (hit != w && !w->isAncestorOf(hit))
        return nullptr;
    return top->windowHandle();
}

using W = QWindowSystemInterface;

void systemmouse(
    QWindow *window, QPointF at, Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type)
{
    W::handleMouseEvent<W::SynchronousDelivery>(
        window, at, window->mapToGlobal(at), state, button, type);
}

// A click as the window system delivers it, at the middle of w (or at a point of it).
bool systemclick(QWidget *w, QPoint local = QPoint(-1, -1))
{
    if (!w)
        return false;
    QPointF at;
    QWindow *window = placeof(w, local.x() < 0 ? w->rect().center() : local, at);
    if (!window)
        return false;
    systemmouse(window, at, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    systemmouse(window, at, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    return true;
}

// A drag from one point of w to another, button held.
bool systemdrag(QWidget *w, QPoint from, QPoint to)
{
    QPointF at;
    QWindow *window = placeof(w, from, at);
    if (!window)
        return false;
    const QPointF end = at + QPointF(to - from);
    systemmouse(window, at, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    systemmouse(window, end, Qt::LeftButton, Qt::NoButton, QEvent::MouseMove);
    systemmouse(window, end, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    return true;
}

bool activate(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// Types into a field and finishes it with Return, as a user would.
bool enter(QWidget *main, QLineEdit *field, const QString &text)
{
    if (!field || !activate(main))
        return false;
    typeinto(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    return true;
}

QByteArray command(byte type, int code, QList<int> data)
{
    return commandto(type, smalladdr, code, data);
}

void put16(QByteArray &img, int offset, int v)
{
    img[offset] = char(v & 0xff);
    img[offset + 1] = char(v >> 8);
}

// mode, threshold, ratio, attack, release
void putlimiter(QByteArray &img, int c, QList<int> l)
{
    img[emuimage::limiter(c)] = char(l[0]);
    put16(img, emuimage::limiter(c) + 1, l[1]);
    img[emuimage::limiter(c) + 3] = char(l[2]);
    put16(img, emuimage::limiter(c) + 4, l[3]);
    img[emuimage::limiter(c) + 6] = char(l[4]);
}

// on, threshold, attack, release
void putpeak(QByteArray &img, int o, QList<int> p)
{
    img[emuimage::peak(o)] = char(p[0]);
    put16(img, emuimage::peak(o) + 1, p[1]);
    img[emuimage::peak(o) + 3] = char(p[2]);
    img[emuimage::peak(o) + 4] = char(p[3]);
}

QByteArray limitcommand(byte type, int c, QList<int> l)
{
    return command(type, 0x30,
        { wirecode(c), l[0], l[1] & 0xff, l[1] >> 8, l[2], l[3] & 0xff, l[3] >> 8, l[4] });
}

QByteArray peakcommand(byte type, int o, QList<int> p)
{
    return command(type, 0x31, { 0x10 + o, p[0], p[1] & 0xff, p[1] >> 8, p[2], p[3] });
}

// The bytes of the unit's program that hold channel c's settings in the view.
QByteArray channelbytes(int view, const QByteArray &img, int c)
{
    switch (view) {
    case geqview:
        return img.mid(emuimage::flags(c), 1);
    case limitview:
        return img.mid(emuimage::limiter(c), 7);
    default:
        return img.mid(emuimage::peak(c - 4), 5);
    }
}

void showview(Rig &rig, int view)
{
    if (view == geqview)
        showgeqview();
    else
        QTest::mouseClick(
            view == limitview ? rig.w->pushButton_5 : rig.w->pushButton_8, Qt::LeftButton);
    QVERIFY(viewof(view)->isVisible());
}

// The search and connects: the small unit first, the 4-in/8-out unit current at the end.
DeviceRecord *connectboth(Rig &rig, byte type, const QByteArray &img)
{
    rig.bus().addunit(0x18, bigaddr).setworking(sampleprogram(1));
    rig.bus().addunit(type, smalladdr).setworking(img);
    rig.search();
    DeviceRecord *small = connectunit(rig, type, smalladdr);
    if (!small || !connectunit(rig, 0x18, bigaddr))
        return nullptr;
    return small;
}
}

void tst_LackedChannels::unitlacks_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("shown"); // chindex shown on the 4-in/8-out unit
    QTest::addColumn<int>("type"); // of the unit chosen then
    QTest::addColumn<int>("moved"); // chindex the view shows for that unit
    QTest::addColumn<QString>("bar");

    const struct
    {
        const char *name;
        int shown, type, moved;
        const char *bar;
    } rows[] = {
        { "OUT7, 2-in/6-out chosen", 10, 0x16, 4, "oo--xooooo--" },
        { "OUT8, 2-in/4-out chosen", 11, 0x14, 4, "oo--xooo----" },
        { "IN-C, 2-in/6-out chosen", 2, 0x16, 0, "xo--oooooo--" },
        { "IN-D, 2-in/4-out chosen", 3, 0x14, 0, "xo--oooo----" },
        { "OUT5, 2-in/4-out chosen", 8, 0x14, 4, "oo--xooo----" },
        // A channel the unit has stays shown.
        { "OUT6, 2-in/6-out chosen", 9, 0x16, 9, "oo--ooooox--" },
        { "IN-B, 2-in/4-out chosen", 1, 0x14, 1, "ox--oooo----" },
    };
    const std::pair<View, const char *> views[]
        = { { geqview, "graphic EQ" }, { limitview, "limiter" }, { peakview, "peak limiter" } };
    for (const auto &[view, name] : views)
        for (const auto &r : rows) {
            if (view == peakview && r.shown < 4)
                continue;
            QTest::addRow("%s, %s", name, r.name)
                << int(view) << r.shown << r.type << r.moved
                << (view == peakview ? QString(r.bar).mid(4) : QString(r.bar));
        }
}

void tst_LackedChannels::unitlacks()
{
    QFETCH(int, view);
    QFETCH(int, shown);
    QFETCH(int, type);
    QFETCH(int, moved);
    QFETCH(QString, bar);
    const byte t = byte(type);
    const int code = wirecode(moved);

    // The channel the view must show, with values of its own; the one shown before, where
    // the unit lacks it, with others.
    const QList<int> limitmoved = { 1, 200, 2, 100, 4 };
    const QList<int> peakmoved = { 0, 200, 10, 5 };
    QByteArray img = sampleprogram(2);
    img[emuimage::flags(moved)] = 0x01;
    putlimiter(img, moved, limitmoved);
    if (moved >= 4)
        putpeak(img, moved - 4, peakmoved);
    if (shown != moved) {
        img[emuimage::flags(shown)] = 0x10;
        putlimiter(img, shown, { 3, 300, 5, 500, 10 });
        if (shown >= 4)
            putpeak(img, shown - 4, { 1, 300, 20, 8 });
    }

    Rig rig(1, 0.1);
    ModalDriver boxes;
    DeviceRecord *small = connectboth(rig, t, img);
    QVERIFY(small);
    EmuUnit &unit = *rig.bus().unit(t, smalladdr);
    for (int b = 0; b < 3; ++b) {
        small->geq[moved][b] = 280 + b;
        if (shown != moved)
            small->geq[shown][b] = 200 + b;
    }
    const QByteArray lacking = channelbytes(view, unit.working(), shown);
    const auto lackedgeq = [&] {
        return QByteArray(
            reinterpret_cast<const char *>(small->geq[shown]), sizeof small->geq[shown]);
    };
    const QByteArray geqbefore = lackedgeq();

    showview(rig, view);
    if (QTest::currentTestFailed())
        return;
    // The channel shown on the 4-in/8-out unit; the peak limiter view marks the output a
    // control of its row changed last.
    if (view == geqview) {
        QVERIFY(systemclick(find(view, geqnames[shown])));
        QCOMPARE(formgeq->channel(), shown);
    } else if (view == limitview) {
        QVERIFY(systemclick(find(view, chbuttonname(shown))));
        QCOMPARE(formlimit->pacing().curch, shown);
    } else {
        QVERIFY(systemclick(find(view, QString("btnlimitupa%1").arg(shown - 3))));
        QVERIFY(rig.bus().waitforframe(0x31, 3000));
        QTest::qWait(100);
        QCOMPARE(formlimit2->pacing().curch, shown - 4);
    }

    rig.bus().clearframes();
    ShownWindows windows;
    windows.watching = true;
    QVERIFY(systemclick(rig.devicebutton(slotof(t, smalladdr))));
    QCOMPARE(appstate->curdev, small);
    QCOMPARE(windows.shown, QStringList());

    // The view shows the moved-to channel of the unit chosen.
    QCOMPARE(channelbar(view), bar);
    QWidget *const main = rig.w;
    struct Step
    {
        const char *what;
        std::function<void()> act;
        QByteArray frame; // none: nothing may reach the unit
    };
    QList<Step> steps;
    if (view == geqview) {
        QCOMPARE(formgeq->channel(), moved);
        QCOMPARE(appstate->geqch, moved);
        for (int b = 0; b < 3; ++b)
            QCOMPARE(find<QSlider>(view,
                         b ? QString("slidergeqgain_%1").arg(b + 1) : QString("slidergeqgain"))
                         ->value(),
                280 + b);
        QVERIFY(!find<QPushButton>(view, "btneqbypassxx")->isChecked());
        QSlider *band2 = find<QSlider>(view, "slidergeqgain_2");
        steps = {
            { "band gain",
                [=] {
                    QVERIFY(activate(main));
                    band2->setFocus();
                    QTest::keyClick(band2, Qt::Key_Up);
                },
                {} },
            { "band bypass", [=] { QVERIFY(systemclick(find(view, "btngeqpass_3"))); }, {} },
            // Along the view's lower edge, which the main window's own buttons overlap here.
            { "band to 0 dB", [=] { QTest::mouseClick(find(view, "btngeqset0"), Qt::LeftButton); },
                {} },
            { "every band to 0 dB",
                [=] {
                    // The band edits went into the channel shown.
                    QCOMPARE(small->geq[moved][0], 300);
                    QCOMPARE(small->geq[moved][1], 282);
                    QCOMPARE(small->geq[moved][2], 282 | 0x8000);
                    QVERIFY(systemclick(find(view, "btngeqset0_32")));
                },
                {} },
            { "channel bypass", [=] { QVERIFY(systemclick(find(view, "btneqbypassxx"))); },
                command(t, 0x22, { code, 0x11 }) },
        };
    } else if (view == limitview) {
        QCOMPARE(formlimit->pacing().curch, moved);
        CompressorCur *curve = formlimit->curve();
        QCOMPARE(curve->thresholddb, 0.0f);
        QCOMPARE(int(curve->ratioindex), 2);
        QCOMPARE(int(curve->kneestyle), 1);
        QList<int> l = limitmoved;
        const auto after = [&](int i, int v) {
            l[i] = v;
            return limitcommand(t, moved, l);
        };
        const auto control
            = [&](int param, Control kind) { return find(view, limitname(param, kind, moved)); };
        steps = {
            // Threshold 0 dBu, ratio 2:1: the handle sits at (270, 58); at y 62 the slope is 3:1.
            { "curve ratio drag",
                [=] {
                    QVERIFY(systemdrag(curve, { 270, 58 }, { 270, 62 }));
                },
                after(2, 3) },
            // 0 dBu sits at (180, 103); y 87 is +3.56 dBu.
            { "curve threshold drag",
                [=] {
                    QVERIFY(systemdrag(curve, { 180, 103 }, { 250, 87 }));
                },
                after(1, 230) },
            { "attack step", [=] { QVERIFY(systemclick(control(FormLimit::attack, upcontrol))); },
                after(3, 101) },
            { "release step",
                [=] { QVERIFY(systemclick(control(FormLimit::release, downcontrol))); },
                after(4, 3) },
            { "threshold typed",
                [=] {
                    QVERIFY(enter(main,
                        qobject_cast<QLineEdit *>(control(FormLimit::threshold, fieldcontrol)),
                        "-5"));
                },
                after(1, 150) },
            { "mode chosen",
                [=] {
                    auto *c = find<QComboBox>(view, modename(moved));
                    QVERIFY(activate(main));
                    QVERIFY(systemclick(c));
                    c->hidePopup();
                    QVERIFY(c->hasFocus());
                    QTest::keyClick(c, Qt::Key_Down);
                },
                after(0, 2) },
        };
    } else {
        const int o = moved - 4;
        const int n = o + 1;
        QList<int> p = peakmoved;
        const auto after = [&](int i, int v) {
            p[i] = v;
            return peakcommand(t, o, p);
        };
        steps = {
            { "switch", [=] { QVERIFY(systemclick(find(view, QString("limitswitch%1").arg(n)))); },
                after(0, 1) },
            { "attack step",
                [=] { QVERIFY(systemclick(find(view, QString("btnlimitupa%1").arg(n)))); },
                after(2, 11) },
            { "release step",
                [=] { QVERIFY(systemclick(find(view, QString("btnlimitdownb%1").arg(n)))); },
                after(3, 4) },
            { "threshold typed",
                [=] {
                    QVERIFY(
                        enter(main, find<QLineEdit>(view, QString("Editlimitc%1").arg(n)), "-5"));
                },
                after(1, 150) },
        };
    }
    QCOMPARE(rig.bus().count(), rig.bus().count(0x56));

    int sent = 0;
    for (const Step &s : steps) {
        const qsizetype before = commandsto(rig.bus(), t, smalladdr).size();
        s.act();
        if (QTest::currentTestFailed())
            return;
        if (s.frame.isEmpty()) {
            QTest::qWait(400);
            QVERIFY2(commandsto(rig.bus(), t, smalladdr).size() == before, s.what);
            continue;
        }
        ++sent;
        QVERIFY2(QTest::qWaitFor(
                     [&] { return commandsto(rig.bus(), t, smalladdr).size() > before; }, 3000),
            s.what);
        QTest::qWait(100);
        const QList<EmuFrame> got = commandsto(rig.bus(), t, smalladdr);
        QVERIFY2(got.size() == before + 1, s.what);
        QVERIFY2(
            got.last().raw == s.frame, qPrintable(QString("%1: %2").arg(s.what, got.last().hex())));
    }
    QTest::qWait(400);
    windows.shown.removeAll("QComboBoxPrivateContainer \"\"");
    QCOMPARE(windows.shown, QStringList());
    QCOMPARE(commandsto(rig.bus(), t, smalladdr).size(), sent);
    QCOMPARE(commandsto(rig.bus(), 0x18, bigaddr).size(), 0);
    QCOMPARE(rig.bus().count(), rig.bus().count(0x56) + sent);
    if (view == geqview) {
        for (int b = 0; b < FormGeq::bands; ++b)
            QCOMPARE(small->geq[moved][b] & 0x7fff, 300);
        QCOMPARE(small->geq[moved][2] & 0x8000, 0x8000);
        QCOMPARE(int(small->bypassflags[moved]), 0x11);
    }
    if (shown != moved) {
        QCOMPARE(channelbytes(view, unit.working(), shown), lacking);
        QCOMPARE(lackedgeq(), geqbefore);
    }
    QCOMPARE(boxes.titles(), QStringList());
}

void tst_LackedChannels::picknoted_data()
{
    QTest::addColumn<int>("view"); // that must show OUT1
    QTest::addColumn<QString>("trigger"); // clicked on the 4-in/8-out unit; it reloads a view
    QTest::addColumn<QString>("pick"); // clicked in that reload's wait, before the choice

    // OUT7 picked during the wait of the view's own reload for the pick of OUT2.
    QTest::newRow("graphic EQ, its channel buttons") << int(geqview) << "btngeqout2"
                                                     << "btngeqout7";
    // The overview's output EQ of OUT7 marks that output in the peak limiter view once the PEQ
    // view has reloaded.
    QTest::newRow("peak limiter, the overview's EQ button") << int(peakview) << "btnouteq_7"
                                                            << "";
}

// OUT7 picked on the 4-in/8-out unit and the 2-in/4-out unit chosen while the pick's reload
// waits: the view ends on OUT1 of that unit, and the graphic EQ's bypass goes to OUT1.
void tst_LackedChannels::picknoted()
{
    QFETCH(int, view);
    QFETCH(QString, trigger);
    QFETCH(QString, pick);

    Rig rig(1, 0.1);
    ModalDriver boxes;
    DeviceRecord *small = connectboth(rig, 0x14, sampleprogram(2));
    QVERIFY(small);
    showview(rig, view);
    if (QTest::currentTestFailed())
        return;
    const auto widget = [&](const QString &name) {
        QWidget *w = viewof(view)->findChild<QWidget *>(name);
        return w ? w : formmainview->findChild<QWidget *>(name);
    };
    if (view == geqview)
        QVERIFY(systemclick(widget("btngeqout1")));
    if (!viewof(view)->isAncestorOf(widget(trigger))) {
        QTest::mouseClick(rig.w->pushButton, Qt::LeftButton);
        QVERIFY(formmainview->isVisible());
    }
    // The reloads' waits at their own length, so the clicks land inside them.
    settimescale(1.0);

    rig.bus().clearframes();
    bool returned = false;
    bool inside = false;
    QTimer::singleShot(30, rig.w, [&] {
        inside = !returned;
        if (!pick.isEmpty())
            QVERIFY(systemclick(widget(pick)));
        QVERIFY(systemclick(rig.devicebutton(slotof(0x14, smalladdr))));
    });
    QVERIFY(systemclick(widget(trigger)));
    returned = true;
    QVERIFY(inside);
    QCOMPARE(appstate->curdev, small);
    QVERIFY(!EditGate::holding());
    QVERIFY(viewof(view)->isVisible());
    QCOMPARE(channelbar(view), view == peakview ? QString("xooo----") : QString("oo--xooo----"));

    if (view == geqview) {
        QCOMPARE(formgeq->channel(), 4);
        QCOMPARE(appstate->geqch, 4);
        const qsizetype before = commandsto(rig.bus(), 0x14, smalladdr).size();
        QVERIFY(systemclick(widget("btneqbypassxx")));
        QVERIFY(rig.bus().waitforframe(0x22, 3000));
        QTest::qWait(300);
        const QList<EmuFrame> got = commandsto(rig.bus(), 0x14, smalladdr);
        QCOMPARE(got.size(), before + 1);
        QCOMPARE(got.last().raw, command(0x14, 0x22, { wirecode(4), small->bypassflags[4] }));
    }
    QCOMPARE(commandsto(rig.bus(), 0x18, bigaddr).size(), 0);
    QCOMPARE(boxes.titles(), QStringList());
}

QTEST_MAIN(tst_LackedChannels)
#include "tst_lackedchannels.moc"
