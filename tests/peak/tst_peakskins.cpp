// The peak limiter view's artwork and style rules: every picture embedded at the size its
// widget needs, the rules reaching their widgets, texts that fit their fields, and a
// screenshot written to the build folder.
#include "formlimit2.h"
#include "sheeturls.h"
#include "skinfixture.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace skincheck;

// Renders FormLimit2 under the fixture's style sheet and compares pixels of the grabbed image with
// the embedded pictures, after separate checks that those pictures exist at the right size. The
// fixture is set up once, so the tests share one record, appstate and sheet, while each test that
// needs a view builds its own. Qt Test runs the slots in declared order and nothing resets the
// record in between: rulesapply leaves OUT2 on, and screenshot later overwrites all eight outputs.
// Both of these show the view, change the record, call the update methods and only then grab.
class tst_PeakSkins : public QObject, SkinFixture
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
    const QSize viewsize { 919, 605 };
};

void tst_PeakSkins::initTestCase()
{
    QVERIFY(setupskins(0.2, true));
    // rulesapply relies on OUT1 still being off from here when it checks the unlit switch face.
    for (PeakSetting &p : dev->peak)
        p = PeakSetting { 0, 200, 10, 5 };
}

void tst_PeakSkins::cleanupTestCase()
{
    teardownskins();
}

void tst_PeakSkins::pictures_data()
{
    picturecolumns();

    QTest::newRow("backdrop") << ":/back/skin/bg_limitbg1.png" << QSize(1014, 700);
    QTest::newRow("headings") << ":/back/skin/peaklabels0.png" << QSize(435, 35);
    QTest::newRow("title") << ":/back/skin/maxpeaks6.png" << QSize(380, 54);
    for (const char *name : { "gainbtnback", "gainbtnover", "gainbtnpress" })
        QTest::addRow("%s", name) << QString(":/limit/skin/%1.png").arg(name) << QSize(57, 29);
    QTest::newRow("switch off") << ":/delay/skin/delay04cc.png" << QSize(26, 61);
    QTest::newRow("switch on") << ":/delay/skin/delay04c.png" << QSize(26, 61);
}

void tst_PeakSkins::pictures()
{
    const QString fault = rowpicturefault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Every picture the view's rules and own style sheets name is embedded.
void tst_PeakSkins::rulesresolve()
{
    const QStringList paths = sheeturls(sheet, { "limitswitch", "btnout100", "widgetlimit50_2" });
    QCOMPARE(unembedded(paths), QStringList());
    // An empty list would pass the check above as well, so the count proves that the rules were
    // found. It depends on the style sheet's rules for these three names.
    QCOMPARE(paths.size(), 9);
    const QRegularExpression url("url\\((:/[^)]+)\\)");
    FormLimit2 view;
    // These labels carry a picture in their own style sheets, which the shared sheet's list does
    // not cover. Capture 1 keeps the leading colon, so QFile looks the path up among the embedded
    // resources.
    for (const char *name : { "label", "label_2" }) {
        const QString own = view.findChild<QWidget *>(name)->styleSheet();
        const auto u = url.match(own);
        QVERIFY2(u.hasMatch() && QFile::exists(u.captured(1)), qPrintable(own));
    }
}

// The switch shows its off face until it is on, the marked output button its lit face.
void tst_PeakSkins::rulesapply()
{
    FormLimit2 view;
    QVERIFY(showstyled(view, sheet, viewsize));
    view.updatelimitview2(0);
    // The record counts outputs from 0 and the widget names from 1, so peak[1] belongs to
    // limitswitch2. The update before this showed it off, so the next one has to switch its face.
    dev->peak[1].peakon = 1;
    view.updatelimitview2(0);
    // Also counted from 0: 2 marks btnout300, and btnout400 must stay unlit.
    appstate->peakout = 2;
    view.updatelimit2();
    const QImage shot = grabview(view, viewsize);
    // The grab covers the whole view, so the widget's point is mapped into it, while the expected
    // colour is read at the unmapped point of the picture. The two correspond only if the picture
    // is drawn unscaled from the widget's corner.
    auto at = [&](const char *name, QPoint p) {
        return shot.pixel(view.findChild<QWidget *>(name)->mapTo(&view, p));
    };
    // The lamp sits in the switch's upper part.
    const QPoint lamp(13, 8);
    QCOMPARE(at("limitswitch1", lamp), pixel(":/delay/skin/delay04cc.png", lamp));
    QCOMPARE(at("limitswitch2", lamp), pixel(":/delay/skin/delay04c.png", lamp));
    // If both faces had the same colour here, the two comparisons above could not tell on from
    // off.
    QVERIFY(pixel(":/delay/skin/delay04cc.png", lamp) != pixel(":/delay/skin/delay04c.png", lamp));
    // Above the white caption, inside the face's edge.
    const QPoint corner(28, 3);
    QCOMPARE(at("btnout300", corner), pixel(":/limit/skin/gainbtnpress.png", corner));
    QCOMPARE(at("btnout400", corner), pixel(":/limit/skin/gainbtnback.png", corner));
    QCOMPARE(at("widgetlimit50_2", QPoint(900, 300)),
        pixel(":/back/skin/bg_limitbg1.png", QPoint(900, 300)));
}

// The widest texts a field or an output button shows fit inside it, under the style sheet.
void tst_PeakSkins::textsfit()
{
    FormLimit2 view;
    QVERIFY(showstyled(view, sheet, viewsize));
    // Every text is tried in every field, whichever of them would really show it, with four pixels
    // kept spare.
    for (const QString &text : { QString("-20.0dBu"), QString("1000ms"), QString("100ms") }) {
        for (const char *name : { "Editlimita8", "Editlimitb8", "Editlimitc8" }) {
            auto *f = view.findChild<QLineEdit *>(name);
            const int room = f->contentsRect().width() - 4;
            QVERIFY2(f->fontMetrics().horizontalAdvance(text) <= room,
                qPrintable(QString("%1 in %2").arg(text, name)));
        }
    }
    auto *b = view.findChild<QPushButton *>("btnout800");
    QVERIFY(b->fontMetrics().horizontalAdvance(b->text()) <= b->width() - 4);
}

void tst_PeakSkins::screenshot()
{
    FormLimit2 view;
    QVERIFY(showstyled(view, sheet, viewsize));
    // Thresholds are tenths of a dBu with 0 dBu at 200: 233 is 3.3 dBu, 165 is -3.5 dBu and 0 is
    // -20.0 dBu.
    const PeakSetting shown[8]
        = { { 1, 200, 10, 5 }, { 0, 165, 1, 1 }, { 1, 400, 100, 20 }, { 1, 0, 50, 10 },
              { 0, 233, 25, 4 }, { 1, 180, 5, 2 }, { 0, 200, 10, 5 }, { 1, 310, 70, 15 } };
    for (int o = 0; o < 8; ++o)
        dev->peak[o] = shown[o];
    view.updatelimitview2(0);
    appstate->peakout = 4;
    view.updatelimit2();
    const QImage shot = grabview(view, viewsize);
    const auto w = [&](const char *name) { return view.findChild<QWidget *>(name); };
    const QPoint lamp(13, 8), corner(28, 3);
    const QString seen = shotfault(shot, view,
        { { w("limitswitch1"), lamp, ":/delay/skin/delay04c.png" },
            { w("limitswitch2"), lamp, ":/delay/skin/delay04cc.png" },
            { w("btnout500"), corner, ":/limit/skin/gainbtnpress.png" },
            { w("btnout400"), corner, ":/limit/skin/gainbtnback.png" },
            { w("widgetlimit50_2"), QPoint(900, 300), ":/back/skin/bg_limitbg1.png" } },
        { { w("btnout500"), Qt::white } });
    // A failed check returns from the test here, so no picture is written for a view that was
    // drawn wrongly.
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    const QString fault
        = writescreenshot(shot, QStringLiteral(PX_BUILD_DIR "/peak-screenshot.png"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(tst_PeakSkins)
#include "tst_peakskins.moc"
