// The band panel's form and look: every widget where the panel's handlers expect it, no
// slot run while the form is built, every by-name slot bound, the pictures and style rules
// reaching their widgets, and the longest texts fitting their fields.
#include "bandrig.h"
#include "formphase.h"
#include "sheeturls.h"
#include "skinfixture.h"
#include "slotscan.h"
#include "ui_formeqbtns.h"

#include <QFile>
#include <QImage>
#include <QtTest>

// Checks the seven-strip equaliser form both bare, as setupUi() makes it, and inside a BandRig,
// where the panel has set its ranges and handlers. The skin is prepared once in initTestCase(),
// and init() renews the record in dev before each test and each data row. A test that needs
// particular bands writes them to dev first and then builds its own local BandRig, which is gone
// before the next init(). Tests of the look show the rig under the sheet and compare grabbed
// pixels with the embedded pictures, while the others read names, geometry, properties and
// counters without showing it.
class tst_FormEqBtns : public QObject, SkinFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void formalone();
    void strips_data();
    void strips();
    void built();
    void slotsbound();
    void pictures_data();
    void pictures();
    void rulesresolve();
    void rulesapply();
    void textsfit();
    void screenshot();
};

void tst_FormEqBtns::initTestCase()
{
    // A failure here stops the whole run: QtTest skips the tests when initTestCase() fails, so
    // none of them meets a half-made skin.
    QVERIFY(setupskins());
}

void tst_FormEqBtns::init()
{
    // Runs again for each data row. A test's own band values have to be written after this point
    // and before its BandRig is built.
    dev = freshstate();
    plainbands(dev);
}

// The form on a plain widget: its placeholders before the panel replaces them, and the
// order the strips are made in.
void tst_FormEqBtns::formalone()
{
    QWidget host;
    Ui::Formeqbtns ui;
    ui.setupUi(&host);
    QCOMPARE(host.objectName(), QString("Formeqbtns"));
    QCOMPARE(host.size(), QSize(748, 490));
    QCOMPARE(host.windowTitle(), QString("Form"));
    // QObject lists children in the order they were added, so this is the creation order, which
    // starts at the fourth strip and does not run from top to bottom. By default Qt also stacks
    // siblings and tabs through them in this order.
    QStringList order;
    for (QObject *o : host.children())
        order << o->objectName();
    QCOMPARE(order,
        QStringList({ "widgeteq_4", "widgeteq_3", "widgeteq_2", "widgeteq", "widgeteq_5",
            "widgeteq_6", "widgeteq_7" }));
    const QStringList types
        = { "PEQ", "L_shelf 6dB", "L_shelf 12dB", "H_shelf 6dB", "H_shelf 12dB", "All Pass" };
    for (QComboBox *c : host.findChildren<QComboBox *>()) {
        QCOMPARE(c->count(), 6);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(c->itemText(i), types[i]);
        QCOMPARE(c->currentIndex(), 0);
        QCOMPARE(c->layoutDirection(), Qt::LeftToRight);
    }
    // 0 to 61 is only the form's placeholder range. The panel replaces it with tops of 398, 450
    // and 40, which built() checks.
    for (QSlider *s : host.findChildren<QSlider *>()) {
        QCOMPARE(s->minimum(), 0);
        QCOMPARE(s->maximum(), 61);
        QCOMPARE(s->value(), 0);
        QCOMPARE(s->orientation(), Qt::Horizontal);
        QCOMPARE(s->focusPolicy(), Qt::WheelFocus);
    }
    for (QLineEdit *e : host.findChildren<QLineEdit *>()) {
        QVERIFY(e->text().isEmpty());
        QCOMPARE(e->alignment(), Qt::AlignCenter);
        // The exact name matches the gain field of the first strip only. Those of the other strips
        // carry a suffix and are expected to have no hint.
        QCOMPARE(e->inputMethodHints(),
            e->objectName() == "Editeqgain" ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone);
    }
    for (QPushButton *b : host.findChildren<QPushButton *>())
        QVERIFY(!b->isChecked());
    // Nine buttons a strip (number, bypass, Set0 and a down and an up arrow for each of three
    // values) make 7 x 9 = 63, and three fields and three sliders a strip make 21 of each. A count
    // of 21 fields also means that no combo is editable, since an editable one brings a line edit
    // of its own.
    QCOMPARE(host.findChildren<QPushButton *>().size(), 63);
    QCOMPARE(host.findChildren<QLineEdit *>().size(), 21);
    QCOMPARE(host.findChildren<QSlider *>().size(), 21);
    QCOMPARE(host.findChildren<QComboBox *>().size(), 7);
    // 7 strips and 21 boxes besides the controls (a combo's own children not counted).
    int plain = 0;
    // Comparing the exact class name leaves out the subclasses that findChildren<QWidget *>()
    // returns as well, and the name prefix leaves out unnamed helpers.
    for (QWidget *w : host.findChildren<QWidget *>())
        plain += QByteArray(w->metaObject()->className()) == "QWidget"
            && w->objectName().startsWith("widget");
    QCOMPARE(plain, 28);
    // This rule is tied to the object name, so it can match the first strip's combo only. The
    // second combo is checked as a sample of those without a rule.
    QCOMPARE(ui.cbxHPFSlope->styleSheet(), QString("#cbxHPFSlope{border-radius:0px;}"));
    QVERIFY(ui.cbxHPFSlope_2->styleSheet().isEmpty());
}

void tst_FormEqBtns::strips_data()
{
    QTest::addColumn<int>("band");
    // Row names count from 1, as the number buttons do, while the value is the index from 0: row
    // "band 3" carries 2 and expects its strip at y = 104.
    for (int b = 0; b < 7; ++b)
        QTest::addRow("band %d", b + 1) << b;
}

// Each strip's widgets at their places: 52 pixels a strip, the boxes alike.
void tst_FormEqBtns::strips()
{
    QFETCH(int, band);
    BandRig rig;
    const QString s = BandRig::sfx(band);
    QWidget *strip = rig.panel->findChild<QWidget *>("widgeteq" + s);
    QVERIFY(strip);
    QCOMPARE(strip->geometry(), QRect(0, 52 * band, 745, 52));

    struct Place
    {
        QString name;
        QString parent;
        QRect rect;
    };
    // Two naming schemes meet here. The strips and controls use the suffix s, which the first
    // strip lacks, while the boxes carry the band number even there, as in widget_peq1_freq.
    const QString n = QString::number(band + 1);
    QList<Place> places = {
        { "btn1eqbtn" + s, "widgeteq" + s, { 25, 10, 16, 26 } },
        { "cbxHPFSlope" + s, "widgeteq" + s, { 55, 10, 140, 24 } },
        { "widget_peq" + n + "_freq", "widgeteq" + s, { 231, 0, 120, 52 } },
        { "widget_peq" + n + "_gain", "widgeteq" + s, { 356, 0, 120, 52 } },
        { "widget_peq" + n + "_width", "widgeteq" + s, { 481, 0, 120, 52 } },
        { "btneqbypass" + s, "widgeteq" + s, { 615, 10, 78, 36 } },
        { "btneqset0" + s, "widgeteq" + s, { 691, 13, 49, 30 } },
    };
    const QList<QPair<QString, QString>> boxes
        = { { "freq", "freq" }, { "gain", "gain" }, { "q", "width" } };
    // The q controls sit in the box named "width", so role and box name are kept apart. Geometry
    // is relative to the parent, which is why one set of rectangles serves all three boxes.
    for (const auto &[role, boxname] : boxes) {
        const QString box = "widget_peq" + n + "_" + boxname;
        places.append({ "Editeq" + role + s, box, { 13, 10, 97, 16 } });
        places.append({ "btndowneq" + role + s, box, { 7, 26, 21, 23 } });
        places.append({ "sldreq" + role + s, box, { 29, 30, 66, 17 } });
        // The up arrows of the last strip are 25 pixels high, those of the other strips 23.
        places.append({ "btnupeq" + role + s, box, { 94, 26, 21, band == 6 ? 25 : 23 } });
    }
    for (const Place &p : places) {
        QWidget *w = rig.panel->findChild<QWidget *>(p.name);
        QVERIFY2(w, qPrintable(p.name));
        QCOMPARE(w->parentWidget()->objectName(), p.parent);
        QCOMPARE(w->geometry(), p.rect);
    }
    QPushButton *number = rig.button("btn1eqbtn", band);
    QCOMPARE(number->text(), n);
    // Without auto-exclusive Qt does not clear the other number buttons when one is checked, so
    // keeping a single band marked is the panel's own work.
    QVERIFY(number->isCheckable() && !number->autoExclusive() && !number->autoRepeat());
    QCOMPARE(number->font().pointSize(), 10);
    for (const char *name : { "btneqbypass", "btneqset0" }) {
        QPushButton *b = rig.button(name, band);
        QVERIFY(b->isCheckable() && b->isFlat());
        QCOMPARE(b->font().family(), QString("Arial"));
        QVERIFY(b->font().bold());
        QCOMPARE(b->font().pointSize(), 12);
    }
    QCOMPARE(rig.button("btneqbypass", band)->text(), QString("ByPass"));
    QCOMPARE(rig.button("btneqset0", band)->text(), QString("Set0"));
    for (const char *name : { "btndowneqfreq", "btnupeqfreq", "btndowneqgain", "btnupeqgain",
             "btndowneqq", "btnupeqq" }) {
        QPushButton *b = rig.button(name, band);
        QVERIFY(b->autoRepeat() && b->isFlat() && !b->isCheckable());
        QVERIFY(b->text().isEmpty());
    }
}

// The panel as its constructor leaves it: working ranges, nothing loaded, nothing stored,
// counted or shown, no window of its own on the screen.
void tst_FormEqBtns::built()
{
    // Stored before the panel exists, with odd values, so that a constructor which loaded or
    // rewrote the band would be noticed: a type ending in 3 would put "H_shelf 6dB" in the combo,
    // yet "PEQ" is expected below.
    dev->peq[0][0] = { 0x13, 7, 8, 9 };
    BandRig rig;
    QCOMPARE(bandtext(dev->peq[0][0]), QString("13/7/8/9"));
    QCOMPARE(rig.panel->pacing().pending, 0);
    QCOMPARE(rig.panel->pacing().unsentcount(), 0);
    QCOMPARE(rig.panel->curband, 0);
    QCOMPARE(rig.panel->curch, 0);
    for (int b = 0; b < 7; ++b) {
        QCOMPARE(rig.combo(b)->currentText(), QString("PEQ"));
        // The tops are indexes, not units. Gain counts tenths of a dB from -30.0, so 300 is 0.0 dB
        // and 450 is 15.0 dB.
        const QList<QPair<QString, int>> ranges = { { "freq", 398 }, { "gain", 450 }, { "q", 40 } };
        for (const auto &[kind, top] : ranges) {
            QCOMPARE(rig.slider(kind, b)->minimum(), 0);
            QCOMPARE(rig.slider(kind, b)->maximum(), top);
            QCOMPARE(rig.slider(kind, b)->value(), 0);
            QVERIFY(rig.edit(kind, b)->text().isEmpty());
        }
    }
    // With WA_QuitOnClose off, Qt leaves the phase window out when it decides whether the last
    // window has closed.
    QVERIFY(rig.panel->phasewindow->isWindow());
    QVERIFY(!rig.panel->phasewindow->isVisible());
    QVERIFY(!rig.panel->phasewindow->testAttribute(Qt::WA_QuitOnClose));
    // The send timer has to run from construction on, before any band has changed.
    QCOMPARE(rig.panel->pacing().sendtimer->interval(), 50);
    QVERIFY(rig.panel->pacing().sendtimer->isActive());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

// Every by-name slot of the panel names a child and one of its signals, so none of the 112
// bindings is silently lost.
void tst_FormEqBtns::slotsbound()
{
    BandRig rig;
    int bound = 0;
    // An empty list alone would also come from a scan that found no slots, so the count is checked
    // with it.
    QCOMPARE(unboundslots(rig.panel, bound), QStringList());
    QCOMPARE(bound, 112);
    // And the binding is live: a click reaches the handler.
    QTest::mouseClick(rig.button("btn1eqbtn", 4), Qt::LeftButton);
    QVERIFY(rig.button("btn1eqbtn", 4)->isChecked());
}

void tst_FormEqBtns::pictures_data()
{
    skincheck::picturecolumns();
    // Apart from the last entry, these sizes are those of the widgets in strips(): 16 x 26 for the
    // number button, 78 x 36 for bypass, 49 x 30 for Set0 and 21 x 23 for the arrows. A new widget
    // size in the form therefore calls for a new picture size too.
    const QList<QPair<QString, QSize>> all = {
        { "eq/skin/eq1btn.png", { 16, 26 } },
        { "eq/skin/eq1btndown.png", { 16, 26 } },
        { "eq/skin/PEQ_07.png", { 78, 36 } },
        { "eq/skin/PEQ_07a.png", { 78, 36 } },
        { "eq/skin/PEQ_08.png", { 49, 30 } },
        { "eq/skin/PEQ_08a.png", { 49, 30 } },
        { "eq/skin/PEQ_02a.png", { 21, 23 } },
        { "eq/skin/PEQ_02aa.png", { 21, 23 } },
        { "eq/skin/PEQ_02b.png", { 21, 23 } },
        { "eq/skin/PEQ_02bb.png", { 21, 23 } },
        { "eq/skin/PEQ02a1.png", { 106, 25 } },
    };
    for (const auto &[path, size] : all)
        QTest::newRow(qPrintable(path)) << ":/" + path << size;
}

void tst_FormEqBtns::pictures()
{
    QCOMPARE(skincheck::rowpicturefault(), QString());
}

// Every picture the panel's rules name is embedded.
void tst_FormEqBtns::rulesresolve()
{
    const QStringList paths = sheeturls(
        sheet, { "Formeqbtns", "eqbtn", "eqbypass", "eqset0", "eqfreq", "eqgain", "eqq" });
    // The lower bound keeps a search that finds no rules from passing, since an empty list has
    // nothing unembedded in it.
    QVERIFY(paths.size() >= 12);
    QCOMPARE(skincheck::unembedded(paths), QStringList());
}

namespace {
QImage shot(QWidget *w)
{
    return skincheck::grabview(*w);
}
using skincheck::pixel;
}

// Under the application's rules the pictures show where the widgets are, in their states,
// and the widgets' own text colours win over the rules' black.
void tst_FormEqBtns::rulesapply()
{
    BandRig rig;
    QVERIFY(skincheck::showstyled(rig, sheet));

    QPushButton *bypass = rig.button("btneqbypass", 2);
    QPushButton *set0 = rig.button("btneqset0", 2);
    QPushButton *number = rig.button("btn1eqbtn", 2);
    // This point lies inside the button but clear of its centred label, so the pixel comes from
    // the picture and not from text. The number button, only 16 pixels wide, is probed at (2, 3)
    // instead.
    const QPoint corner(3, 3);
    QCOMPARE(shot(bypass).pixel(corner), pixel(":/eq/skin/PEQ_07.png", corner));
    // setChecked() changes the state without emitting clicked(), so this tests the checked look
    // and not the click path.
    bypass->setChecked(true);
    set0->setChecked(true);
    number->setChecked(true);
    QCOMPARE(shot(bypass).pixel(corner), pixel(":/eq/skin/PEQ_07a.png", corner));
    // The letter "a" in a file name does not stand for one state throughout: a checked bypass
    // shows PEQ_07a, but a checked Set0 shows PEQ_08.
    QCOMPARE(shot(set0).pixel(corner), pixel(":/eq/skin/PEQ_08.png", corner));
    QCOMPARE(shot(number).pixel(QPoint(2, 3)), pixel(":/eq/skin/eq1btndown.png", QPoint(2, 3)));
    const QPoint face(4, 18);
    QCOMPARE(
        shot(rig.button("btndowneqgain", 5)).pixel(face), pixel(":/eq/skin/PEQ_02a.png", face));
    QCOMPARE(shot(rig.button("btnupeqq", 0)).pixel(face), pixel(":/eq/skin/PEQ_02b.png", face));

    // Text colours: the band number light grey, the bypass and Set0 labels white.
    QCOMPARE(number->palette().color(QPalette::ButtonText), QColor(200, 200, 200));
    // A text colour from a style sheet ends up in the widget's palette, so it can be read there
    // without searching for antialiased label pixels.
    QCOMPARE(bypass->palette().color(QPalette::ButtonText), QColor(255, 255, 255));
    QCOMPARE(set0->palette().color(QPalette::ButtonText), QColor(255, 255, 255));
    QCOMPARE(rig.edit("freq", 3)->palette().color(QPalette::Text), QColor(255, 255, 255));
    QCOMPARE(rig.combo(3)->palette().color(QPalette::ButtonText), QColor(255, 255, 255));
}

// The longest values each field or button shows fit in it under the application's rules.
void tst_FormEqBtns::textsfit()
{
    BandRig rig;
    QVERIFY(skincheck::showstyled(rig, sheet));
    const QList<QPair<QString, QString>> widest = { { "freq", "21900.0" }, { "freq", "10000.0" },
        { "gain", "-30.0" }, { "q", "4.750" }, { "q", "-------" } };
    for (const auto &[kind, text] : widest) {
        QLineEdit *e = rig.edit(kind, 6);
        const QFontMetrics fm(e->font());
        // Four pixels are held back from the 97-pixel field, which leaves 93 for the text. The
        // height check uses the tight rectangle, because a font's line height may exceed the
        // 16-pixel field even where the characters themselves fit.
        QVERIFY2(fm.horizontalAdvance(text) <= e->width() - 4, qPrintable(text));
        QVERIFY2(fm.tightBoundingRect(text).height() <= e->height(), qPrintable(text));
    }
    QComboBox *c = rig.combo(6);
    // Thirty of the combo's 140 pixels are held back, so a type name may be at most 110 wide.
    for (int i = 0; i < c->count(); ++i)
        QVERIFY2(QFontMetrics(c->font()).horizontalAdvance(c->itemText(i)) <= c->width() - 30,
            qPrintable(c->itemText(i)));
    for (const char *name : { "btneqbypass", "btneqset0", "btn1eqbtn" }) {
        QPushButton *b = rig.button(name, 6);
        QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) <= b->width(), name);
    }
}

// The panel over the plot with a few bands set, as the user sees it.
void tst_FormEqBtns::screenshot()
{
    // The bands differ so that the strips show different states: a low shelf at +6.0 dB (360), a
    // peak at -5.0 dB (250), a bypassed peak at +3.0 dB (0x80, 330), an all pass, and a high shelf
    // at -3.0 dB (270).
    dev->peq[4][0] = { 1, 118, 360, 1 };
    dev->peq[4][1] = { 0, 238, 250, 20 };
    dev->peq[4][2] = { 0x80, 300, 330, 10 };
    dev->peq[4][3] = { 5, 200, 300, 0 };
    dev->peq[4][4] = { 4, 358, 270, 4 };
    BandRig rig;
    // The background rule selects the rig by its object name, and WA_StyledBackground is needed
    // for a QWidget subclass to paint a background that comes from a style sheet.
    rig.setStyleSheet("QWidget#bandrig { background: rgb(40, 44, 50); }\n" + sheet);
    rig.setObjectName("bandrig");
    rig.setAttribute(Qt::WA_StyledBackground);
    rig.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig));
    // Loading this channel brings in the 0x80 band, which checks the bypass button probed below,
    // and the all-pass band, whose phase window has to be hidden at the end.
    rig.pick(4);
    QTest::mouseClick(rig.button("btn1eqbtn", 1), Qt::LeftButton);
    const QImage img = shot(&rig);
    const QPoint corner(3, 3), face(4, 18);
    const QString seen = skincheck::shotfault(img, rig,
        { { rig.button("btneqbypass", 2), corner, ":/eq/skin/PEQ_07a.png" },
            { rig.button("btneqbypass", 3), corner, ":/eq/skin/PEQ_07.png" },
            { rig.button("btn1eqbtn", 1), QPoint(2, 3), ":/eq/skin/eq1btndown.png" },
            { rig.button("btndowneqgain", 5), face, ":/eq/skin/PEQ_02a.png" } },
        { { rig.button("btneqbypass", 2), Qt::white } });
    // A fault returns here, before anything is written, so a faulty grab does not replace the
    // saved screenshot.
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    const QString fault
        = skincheck::writescreenshot(img, QStringLiteral(PX_BUILD_DIR "/peqbands-screenshot.png"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    rig.panel->phasewindow->hide();
}

QTEST_MAIN(tst_FormEqBtns)
#include "tst_formeqbtns.moc"
