// The GEQ view's artwork and style rules: every picture embedded at the size its rules
// expect, the rules reaching their widgets, texts that fit their labels and buttons, and a
// screenshot written to the build folder.
#include "geqfixture.h"
#include "sheeturls.h"
#include "skinfixture.h"

#include <QFile>
#include <QFontMetrics>
#include <QLabel>

#include <cmath>

using namespace geqtest;
using namespace skincheck;

class tst_GeqSkins : public QObject, SkinFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pictures_data();
    void pictures();
    void rulesresolve();
    void rulesapply();
    void textsfit();
    void screenshot();

private:
    // Shows a view on a fresh record at its sub-window's size under the style sheet.
    bool showstyled(FormGeq &view);

    const QSize viewsize { 919, 608 };
};

void tst_GeqSkins::initTestCase()
{
    QVERIFY(setupskins(0.2));
}

void tst_GeqSkins::cleanupTestCase()
{
    teardownskins();
}

bool tst_GeqSkins::showstyled(FormGeq &view)
{
    freshstate();
    formgeq = &view;
    const bool shown = skincheck::showstyled(view, sheet, viewsize);
    view.updategeqview(0);
    return shown;
}

void tst_GeqSkins::pictures_data()
{
    picturecolumns();

    for (const char *name : { "geqbypass", "geqbypassover", "geqbypassok", "geqset0", "geqset0ok" })
        QTest::addRow("%s", name) << QString(":/geq/skin/%1.png").arg(name) << QSize(20, 20);
    for (const char *name : { "geqsetall", "geqsetallok" })
        QTest::addRow("%s", name) << QString(":/geq/skin/%1.png").arg(name) << QSize(40, 20);
    for (const char *name : { "geqbtn", "geqbtnover", "geqbtnok" })
        QTest::addRow("%s", name) << QString(":/geq/skin/%1.png").arg(name) << QSize(50, 20);
    QTest::newRow("channel bar") << ":/geq/skin/geqtopbtn.png" << QSize(760, 28);
    QTest::newRow("groove") << ":/geq/skin/geqgainback.png" << QSize(28, 250);
    QTest::newRow("handle") << ":/geq/skin/geqgainbtn.png" << QSize(23, 41);
    QTest::newRow("handle held") << ":/geq/skin/geqgainbtnok.png" << QSize(23, 41);
    QTest::newRow("bypass") << ":/eq/skin/PEQ06.png" << QSize(131, 40);
    QTest::newRow("bypassed") << ":/eq/skin/PEQ06a.png" << QSize(131, 40);
    QTest::newRow("backdrop") << ":/back/skin/001d.png" << QSize(920, 587);
    QTest::newRow("lock cover") << ":/back/skin/alockchange.png" << QSize(1014, 672);
}

void tst_GeqSkins::pictures()
{
    const QString fault = rowpicturefault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Every picture a rule naming this view's widgets uses is embedded, and every band's
// slider and buttons are named by the rules.
void tst_GeqSkins::rulesresolve()
{
    const QStringList urls = sheeturls(sheet, { "geq", "btneqbypassxx" });
    QCOMPARE(unembedded(urls), QStringList());
    QCOMPARE(urls.size(), 19);
    for (int b = 0; b < 31; ++b) {
        const QString s = suffix(b);
        for (const QString &name : { "QSlider#slidergeqgain" + s + "::handle:vertical:pressed",
                 "QSlider#slidergeqgain" + s + "::groove:vertical",
                 "QPushButton#btngeqpass" + s + ":checked",
                 "QPushButton#btngeqset0" + s + ":pressed" })
            QVERIFY2(hasselector(sheet, name), qPrintable(name));
    }
}

// Faces by state: the channel shown and a bypassed band lit, the others not.
void tst_GeqSkins::rulesapply()
{
    FormGeq view;
    QVERIFY(showstyled(view));
    appstate->curdev->geq[4][6] |= 0x8000;
    QTest::mouseClick(chbutton(&view, 4), Qt::LeftButton);
    const QImage shot = grabview(view, viewsize);
    auto at = [&](QWidget *w, QPoint p) { return shot.pixel(w->mapTo(&view, p)); };
    // Inside the face's edge, clear of the white caption.
    const QPoint corner(4, 3);
    QCOMPARE(at(chbutton(&view, 4), corner), pixel(":/geq/skin/geqbtnok.png", corner));
    QCOMPARE(at(chbutton(&view, 5), corner), pixel(":/geq/skin/geqbtn.png", corner));
    QVERIFY(pixel(":/geq/skin/geqbtnok.png", corner) != pixel(":/geq/skin/geqbtn.png", corner));
    QCOMPARE(at(bypass(&view, 6), corner), pixel(":/geq/skin/geqbypassok.png", corner));
    QCOMPARE(at(bypass(&view, 7), corner), pixel(":/geq/skin/geqbypass.png", corner));
    QVERIFY(
        pixel(":/geq/skin/geqbypassok.png", corner) != pixel(":/geq/skin/geqbypass.png", corner));
    QCOMPARE(at(view.findChild<QWidget *>("widgetgeq"), QPoint(905, 200)),
        pixel(":/back/skin/001d.png", QPoint(905, 200)));
    QWidget *bar = view.findChild<QWidget *>("widgetgeqtop");
    QCOMPARE(at(bar, QPoint(255, 14)), pixel(":/geq/skin/geqtopbtn.png", QPoint(255, 14)));
}

// Each label's and button's text fits inside it under the style sheet: nothing is clipped.
void tst_GeqSkins::textsfit()
{
    FormGeq view;
    QVERIFY(showstyled(view));
    const QStringList clipped = clippedcaptions(view, 2);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
}

void tst_GeqSkins::screenshot()
{
    FormGeq view;
    QVERIFY(showstyled(view));
    DeviceRecord *dev = appstate->curdev;
    for (int b = 0; b < 31; ++b)
        dev->geq[5][b] = 300 + int(120 * std::sin(b / 4.0)) - (b > 24 ? 150 : 0);
    dev->geq[5][9] |= 0x8000;
    QTest::mouseClick(chbutton(&view, 5), Qt::LeftButton);
    keyto(slider(&view, 12), 380);
    const QImage shot = grabview(view, viewsize);
    const QPoint corner(4, 3);
    const QString seen = shotfault(shot, view,
        { { chbutton(&view, 5), corner, ":/geq/skin/geqbtnok.png" },
            { chbutton(&view, 6), corner, ":/geq/skin/geqbtn.png" },
            { bypass(&view, 9), corner, ":/geq/skin/geqbypassok.png" },
            { bypass(&view, 10), corner, ":/geq/skin/geqbypass.png" },
            { view.findChild<QWidget *>("widgetgeq"), QPoint(905, 200), ":/back/skin/001d.png" } },
        { { chbutton(&view, 5), Qt::white } });
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    const QString fault = writescreenshot(shot, QStringLiteral(PX_BUILD_DIR "/geq-screenshot.png"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(tst_GeqSkins)
#include "tst_geqskins.moc"
