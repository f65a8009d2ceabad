// The PEQ view's artwork and style rules: every picture embedded at the size its widget
// shows it, the rules reaching their widgets, texts that fit, and a screenshot written to
// the build folder.
#include "ccurvewidget.h"
#include "formeq.h"
#include "formeqbtns.h"
#include "formfir.h"
#include "sheeturls.h"
#include "skinfixture.h"
#include "ui_formeq.h"
#include "viewfixture.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using namespace skincheck;

// Checks the PEQ view's pictures and style sheet without a connected unit. Picture sizes and rule
// names are checked from the resources and the sheet text alone; the other tests build a view,
// pick a channel by clicking its button, and compare pixels of a grabbed image with the source
// pictures, or measure texts with the widgets' own fonts. Record settings have to be in place
// before the click, because the pick is what loads them into the controls. QObject stays the first
// base, as moc requires, with the shared skin helpers as the second.
class tst_PeqSkins : public QObject, SkinFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void pictures_data();
    void pictures();
    void rulesresolve();
    void rulesapply();
    void textsfit();
    void screenshot();

private:
    // The view on the fresh record, shown at its sub-window's size under the style sheet.
    bool showstyled(FormEq &view);

    // Used both to show the view and to grab it, so a point mapped to the view is also the pixel
    // position in the image.
    const QSize viewsize { 919, 605 };
};

void tst_PeqSkins::initTestCase()
{
    QVERIFY(setupskins(0.2));
}

void tst_PeqSkins::cleanupTestCase()
{
    teardownskins();
}

// The view needs its record before it is made.
void tst_PeqSkins::init()
{
    // Runs before each test and each data row, so a mute, lock or band set by one test does not
    // reach the next.
    freshstate();
}

bool tst_PeqSkins::showstyled(FormEq &view)
{
    // Slopes are combo indexes: 2 is "Butwrth 12" and 5 is "Butwrth 24". All outputs get the same
    // crossover, so whichever one a test picks has both sides set.
    DeviceRecord *dev = appstate->curdev;
    for (int o = 0; o < DeviceRecord::outputs; ++o) {
        dev->highpass[o] = { 2, 100 };
        dev->lowpass[o] = { 5, 330 };
    }
    // The global has to name this view before it is shown, so that code reaching the view through
    // the global finds this one.
    formeq = &view;
    const bool shown = skincheck::showstyled(view, sheet, viewsize);
    view.updatepeqview(0);
    return shown;
}

void tst_PeqSkins::pictures_data()
{
    picturecolumns();

    // The resource path with the bare picture name left open; each row below gives a path and the
    // exact size expected.
    const QString e = ":/eq/skin/%1.png";
    QTest::newRow("channel bar") << e.arg("eqbtns") << QSize(848, 40);
    for (const char *name : { "gainbtnback", "gainbtnover", "gainbtnpress" })
        QTest::addRow("%s", name) << e.arg(name) << QSize(57, 29);
    QTest::newRow("gain plate") << e.arg("PEQ_03") << QSize(118, 283);
    for (const char *name : { "PEQ_01a", "PEQ_01aa", "PEQ_01b", "PEQ_01bb" })
        QTest::addRow("%s", name) << e.arg(name) << QSize(23, 19);
    QTest::newRow("gain groove") << e.arg("PEQ_03a") << QSize(44, 168);
    QTest::newRow("gain handle") << e.arg("geqgainbtn") << QSize(23, 41);
    QTest::newRow("gain handle held") << e.arg("geqgainbtnok") << QSize(23, 41);
    QTest::newRow("mute") << e.arg("PEQ03c") << QSize(29, 31);
    QTest::newRow("muted") << e.arg("PEQ05") << QSize(29, 31);
    QTest::newRow("dB field") << e.arg("PEQ03b") << QSize(59, 22);
    QTest::newRow("crossover groove") << e.arg("eqslider") << QSize(92, 18);
    QTest::newRow("crossover handle") << e.arg("eqsliderbtn") << QSize(32, 18);
    QTest::newRow("band scroller") << e.arg("apeqscroolback") << QSize(25, 100);
    QTest::newRow("band scroller handle") << e.arg("apeqscrollhand") << QSize(24, 21);
    QTest::newRow("band scroller handle held") << e.arg("apeqscrollhand1") << QSize(24, 21);
    QTest::newRow("bypass-all") << e.arg("PEQ06") << QSize(131, 40);
    QTest::newRow("crossover area") << ":/back/skin/backall1.png" << QSize(723, 103);
    QTest::newRow("upper cover") << ":/back/skin/apeqlock01.png" << QSize(964, 293);
    QTest::newRow("lower cover") << ":/back/skin/apeqlock02.png" << QSize(1000, 250);
    QTest::newRow("title") << ":/Label/skin/PEQ--09.png" << QSize(631, 31);
}

void tst_PeqSkins::pictures()
{
    const QString fault = rowpicturefault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Every picture a rule of this view names is embedded, and every control with a face of
// its own is named by the rules.
void tst_PeqSkins::rulesresolve()
{
    const QStringList urls = sheeturls(sheet,
        { "widgeteq", "eqbtnin", "eqbtnout", "eqbtnup", "eqbtndown", "#vlSliderGain_1:",
            "eq_btngainm", "eq_lineEdit", "widgetoutaa", "eqfreqlow", "eqfreqhigh", "sldreqfir",
            "vlSlidereqview", "widgetpeqlockback", "label666", "btneqbypassall" });
    // Comparing lists, not just a count, makes a failure name the missing pictures.
    QCOMPARE(unembedded(urls), QStringList());
    // The set drops pictures named by several rules. The count also catches a search name that
    // matches nothing, which the check above would pass; it changes whenever these rules gain or
    // lose a picture.
    QCOMPARE(QSet<QString>(urls.begin(), urls.end()).size(), 31);
    // One sample per kind of state: a selector that is missing would leave the control without
    // that face and raise no error.
    for (const QString &name : { "QPushButton#eqbtnout8:checked", "QPushButton#eqbtnind:hover",
             "QPushButton#btnupeqfreqlow_2:pressed", "QSlider#sldreqfirlow::handle:horizontal",
             "QSlider#vlSlidereqview_2::handle:vertical:pressed",
             "QPushButton#btneqbypassall:checked" })
        QVERIFY2(hasselector(sheet, name), qPrintable(name));
}

// Faces by state: the channel shown lit, the others not; a muted channel's lamp; the
// covers over a locked unit.
void tst_PeqSkins::rulesapply()
{
    FormEq view;
    QVERIFY(showstyled(view));
    Ui::FormEq *ui = view.form();
    // Outputs start at index 4, so index 6 is OUT3, the channel clicked next; its pick then shows
    // the muted lamp.
    appstate->curdev->chgain[6].mute = 1;
    QTest::mouseClick(ui->eqbtnout3, Qt::LeftButton);
    QImage shot = grabview(view, viewsize);
    auto at = [&](QWidget *w, QPoint p) { return shot.pixel(w->mapTo(&view, p)); };
    // The same point serves for the widget and its picture, which works because the picture is
    // drawn unscaled from the widget's top left.
    const QPoint corner(4, 3);
    QCOMPARE(at(ui->eqbtnout3, corner), pixel(":/eq/skin/gainbtnpress.png", corner));
    QCOMPARE(at(ui->eqbtnout4, corner), pixel(":/eq/skin/gainbtnback.png", corner));
    // If both faces had the same colour at this point, the two comparisons above would prove
    // nothing.
    QVERIFY(
        pixel(":/eq/skin/gainbtnpress.png", corner) != pixel(":/eq/skin/gainbtnback.png", corner));
    const QPoint lamp(14, 9);
    QCOMPARE(at(ui->eq_btngainm, lamp), pixel(":/eq/skin/PEQ05.png", lamp));
    QVERIFY(pixel(":/eq/skin/PEQ05.png", lamp) != pixel(":/eq/skin/PEQ03c.png", lamp));
    QCOMPARE(at(ui->label666, QPoint(3, 3)), pixel(":/Label/skin/PEQ--09.png", QPoint(3, 3)));
    QCOMPARE(
        at(ui->widgetoutaa, QPoint(700, 90)), pixel(":/back/skin/backall1.png", QPoint(700, 90)));

    // The covers are translucent: what lies under them shows through, darkened.
    const QPoint upper = ui->widgetpeqlockback->mapTo(&view, QPoint(480, 150));
    const QPoint lower = ui->widgetpeqlockback_2->mapTo(&view, QPoint(430, 130));
    // Taken from the uncovered image before the lock is set, as the reference for the same two
    // points afterwards.
    const QRgb open[] = { shot.pixel(upper), shot.pixel(lower) };
    // The cover needs both values: lock state 1 covers the view only while the unit is online.
    appstate->curdev->online = 1;
    appstate->curdev->lockstate = 1;
    view.updatepeqlock();
    shot = grabview(view, viewsize);
    QVERIFY(qGray(shot.pixel(upper)) < qGray(open[0]) || shot.pixel(upper) != open[0]);
    QVERIFY(shot.pixel(lower) != open[1]);
    // Going offline is enough to lift the covers, though the lock state stays 1.
    appstate->curdev->online = 0;
    view.updatepeqlock();
}

// Each label's, button's, field's and combo item's text fits its widget under the style
// sheet: nothing is clipped.
void tst_PeqSkins::textsfit()
{
    FormEq view;
    QVERIFY(showstyled(view));
    // The crossover area shows for outputs only, so an output is picked before its fields and
    // combos are measured.
    QTest::mouseClick(view.form()->eqbtnout1, Qt::LeftButton);
    QWidget *panel = view.bands();
    // True for widgets outside the band panel; the field and combo loops below leave the panel's
    // own widgets out.
    auto own = [panel](QWidget *w) { return !panel->isAncestorOf(w); };
    QStringList clipped = clippedcaptions(view, 2, [&own](QWidget *w) { return !own(w); });
    // A spin box holds a line edit of its own, which is skipped here because a frequency never
    // appears in it. The others must hold "21900.0" with 4 pixels to spare: a field 60 wide takes
    // a text of up to 56.
    for (QLineEdit *e : view.findChildren<QLineEdit *>())
        if (own(e) && !qobject_cast<QAbstractSpinBox *>(e->parentWidget())
            && e->fontMetrics().horizontalAdvance("21900.0") > e->width() - 4)
            clipped << e->objectName() + " 21900.0";
    // The gain field is a spin box, so it is measured by itself, with its minimum of -40.0 as the
    // longest text.
    if (view.form()->eq_lineEdit->fontMetrics().horizontalAdvance("-40.0")
        > view.form()->eq_lineEdit->width() - 4)
        clipped << "eq_lineEdit -40.0";
    // Every item is measured, not just the current one, with 20 pixels of the width kept free. For
    // a combo in the band panel the loop condition fails at once.
    for (QComboBox *c : view.findChildren<QComboBox *>())
        for (int i = 0; own(c) && i < c->count(); ++i)
            if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > c->width() - 20)
                clipped << c->objectName() + " " + c->itemText(i);
    // Faults are gathered first, so one run lists every clipped text.
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
}

void tst_PeqSkins::screenshot()
{
    FormEq view;
    QVERIFY(showstyled(view));
    DeviceRecord *dev = appstate->curdev;
    // Index 5 is OUT2. Band gains are tenths of a dB above 300, so 360 is +6.0 dB and 230 is -7.0
    // dB; the channel level counts from 400, so 380 is -2.0 dB.
    dev->peq[5][0] = { 0, 150, 360, 14 };
    dev->peq[5][1] = { 0, 238, 230, 20 };
    dev->peq[5][2] = { 3, 358, 340, 3 };
    dev->chgain[5].level = 380;
    QTest::mouseClick(view.form()->eqbtnout2, Qt::LeftButton);
    const QImage shot = grabview(view, viewsize);
    Ui::FormEq *ui = view.form();
    const QPoint corner(4, 3);
    const QString seen = shotfault(shot, view,
        { { ui->eqbtnout2, corner, ":/eq/skin/gainbtnpress.png" },
            { ui->eqbtnout3, corner, ":/eq/skin/gainbtnback.png" },
            { ui->label666, QPoint(3, 3), ":/Label/skin/PEQ--09.png" },
            { ui->widgetoutaa, QPoint(700, 90), ":/back/skin/backall1.png" } },
        { { ui->eqbtnout2, Qt::white } });
    // Checked before writing, so a wrongly drawn view ends the test here and leaves an earlier
    // screenshot file as it was.
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    // PX_BUILD_DIR has to be a string literal, since it is joined to the file name at compile
    // time.
    const QString fault = writescreenshot(shot, QStringLiteral(PX_BUILD_DIR "/peq-screenshot.png"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The FIR view is a window of its own that closing the PEQ view leaves open, so it is closed
    // here.
    view.firview->close();
}

QTEST_MAIN(tst_PeqSkins)
#include "tst_peqskins.moc"
