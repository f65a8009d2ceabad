// The four plot frames: their forms, and the grid and emphasised lines at the columns and
// rows each frame's scale gives.
#include "ccurvewidget.h"
#include "formccurvefir.h"
#include "formccurvphase.h"
#include "formeqdraw.h"
#include "formfir.h"
#include "formgeqdraw.h"
#include "formphase.h"
#include "formshowdraw.h"
#include "plotfixture.h"
#include "plotgrid.h"

#include <QLabel>
#include <QtTest>
#include <memory>

using namespace plots;

namespace {
// Builds each plot frame by its class name and checks it against tables of expected values: size,
// title, curve geometry and labels in form(), single pixels in lines(). Positions are in the
// frame's own pixels, with the plot area starting at x 30. The pixel rows carry a colour word,
// which lines() turns into this grid colour, framelinecolor() or black. The clipping of the FIR
// frame is checked apart, on a shown window, because its scale runs on past the window's right
// edge.
const QColor grid(38, 68, 79);

// A name that matches none of the three comparisons gives a FormPhase, so a new frame needs its
// own branch here. form() compares objectName() with the name asked for and would report a mix-up;
// lines() has no such check.
std::unique_ptr<QWidget> makeframe(const QString &name)
{
    if (name == "FormEqDraw")
        return std::make_unique<FormEqDraw>(nullptr);
    if (name == "FormGeqDraw")
        return std::make_unique<FormGeqDraw>(nullptr);
    if (name == "FormFir")
        return std::make_unique<FormFir>();
    return std::make_unique<FormPhase>();
}
}

class tst_PlotFrames : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void form_data();
    void form();
    void lines_data();
    void lines();
    void framelinecolour();
    void firclipsright();

private:
    DeviceRecord *dev = nullptr;
};

void tst_PlotFrames::init()
{
    dev = flatrecord();
}

void tst_PlotFrames::form_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("curve");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("labels");
    // The curve's rectangle fixes where the rows must lie: it starts at y 13 and is 225 high, so
    // the outer mark rows are 13 and 238.
    QTest::newRow("PEQ") << "FormEqDraw" << QSize(860, 260) << "Form"
                         << "widgetshow" << QRect(30, 13, 810, 225) << 20;
    QTest::newRow("GEQ") << "FormGeqDraw" << QSize(860, 260) << "Form"
                         << "widgetgeqshow" << QRect(30, 13, 810, 225) << 20;
    // The curve reaches to 30 + 370 = 400, two pixels more than the window's width of 398.
    QTest::newRow("FIR") << "FormFir" << QSize(398, 260) << "FIR"
                         << "widget_fir" << QRect(30, 13, 370, 225) << 20;
    QTest::newRow("phase") << "FormPhase" << QSize(460, 260) << "All Pass"
                           << "widget_phasr" << QRect(30, 25, 410, 200) << 19;
}

void tst_PlotFrames::form()
{
    QFETCH(QString, frame);
    QFETCH(QSize, size);
    QFETCH(QString, title);
    QFETCH(QString, curve);
    QFETCH(QRect, geometry);
    QFETCH(int, labels);

    auto w = makeframe(frame);
    QCOMPARE(w->objectName(), frame);
    QCOMPARE(w->size(), size);
    QCOMPARE(w->windowTitle(), title);
    QWidget *c = w->findChild<QWidget *>(curve);
    // This must come before the geometry check: a failed QVERIFY leaves the test function, so a
    // missing curve is reported instead of dereferenced.
    QVERIFY(c);
    QCOMPARE(c->geometry(), geometry);
    // Only direct children count. The curve's own "labelbypass" is a level deeper and would
    // otherwise change the number and have to meet the checks for axis texts.
    const QList<QLabel *> all = w->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(all.size(), labels);
    for (QLabel *l : all) {
        QCOMPARE(l->height(), 16);
        QCOMPARE(l->styleSheet(), QString("color: rgb(176, 176, 176);"));
        // Every axis text is readable whole in its label.
        const QFontMetrics fm(l->font());
        QVERIFY2(fm.horizontalAdvance(l->text()) <= l->width() && fm.height() <= l->height(),
            qPrintable(l->objectName() + " " + l->text()));
    }
    // The curves' "Bypassed" fits its label too.
    if (QLabel *b = c->findChild<QLabel *>("labelbypass")) {
        QCOMPARE(b->text(), QString("Bypassed"));
        QVERIFY(QFontMetrics(b->font()).horizontalAdvance(b->text()) <= b->width());
    }
}

void tst_PlotFrames::lines_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("colour"); // grid, mark or black

    // Columns are probed at a y between rows, rows at an x between columns.
    const int dbcol = 50, phasecol = 60;
    for (const char *f : { "FormEqDraw", "FormGeqDraw" }) {
        // The columns follow a logarithmic scale with about 240 pixels to a decade. From the mark
        // at 30 the gaps shrink as 72, 42, 30, 23, 19, 16, 14, 12 and 11 up to the next mark at
        // 269; the doubling is 240 × log10(2), about 72.
        for (int x : { 102, 144, 174, 197, 216, 232, 246, 258, 341, 383, 413, 436, 455, 471, 485,
                 498, 581, 623, 653, 676, 695, 711, 725, 737, 820, 830 })
            QTest::addRow("%s column %d", f, x) << f << QPoint(x, dbcol) << "grid";
        for (int x : { 30, 269, 508, 748, 840 })
            QTest::addRow("%s mark column %d", f, x) << f << QPoint(x, dbcol) << "mark";
        // Rows are 25 pixels apart, counted from 13; the ones left out here, 88 and the two ends,
        // are the mark rows.
        for (int y : { 38, 63, 113, 138, 163, 188, 213 })
            QTest::addRow("%s row %d", f, y) << f << QPoint(40, y) << "grid";
        for (int y : { 13, 88, 238 })
            QTest::addRow("%s mark row %d", f, y) << f << QPoint(40, y) << "mark";
        for (QPoint p : { QPoint(15, 8), QPoint(40, 50), QPoint(845, 250), QPoint(835, 50) })
            QTest::addRow("%s panel %d,%d", f, p.x(), p.y()) << f << p << "black";
    }
    // 20 Hz, 50 Hz, then its own steps: 280 Hz, 1400 Hz, 2700 Hz, 10.8 kHz.
    for (int x : { 66, 113, 203, 286, 321, 393 })
        QTest::addRow("FIR column %d", x) << "FormFir" << QPoint(x, dbcol) << "grid";
    for (int x : { 30, 149, 250, 389 })
        QTest::addRow("FIR mark column %d", x) << "FormFir" << QPoint(x, dbcol) << "mark";
    for (int y : { 13, 88, 238 })
        QTest::addRow("FIR mark row %d", y) << "FormFir" << QPoint(40, y) << "mark";
    QTest::addRow("FIR panel at the window edge") << "FormFir" << QPoint(397, 50) << "black";

    for (int x : { 66, 113, 185, 233, 305, 353, 425, 430 })
        QTest::addRow("phase column %d", x) << "FormPhase" << QPoint(x, phasecol) << "grid";
    for (int x : { 30, 149, 269, 389, 435 })
        QTest::addRow("phase mark column %d", x) << "FormPhase" << QPoint(x, phasecol) << "mark";
    for (int y : { 50, 75, 100, 150, 175, 200 })
        QTest::addRow("phase row %d", y) << "FormPhase" << QPoint(40, y) << "grid";
    // The middle mark row is the zero line: the curve starts at y 25 and has 0 degrees at its own
    // y 100. The 25 pixels between rows are then 45 degrees.
    for (int y : { 25, 125, 225 })
        QTest::addRow("phase mark row %d", y) << "FormPhase" << QPoint(40, y) << "mark";
    for (QPoint p : { QPoint(40, 60), QPoint(440, 60), QPoint(445, 250) })
        QTest::addRow("phase panel %d,%d", p.x(), p.y()) << "FormPhase" << p << "black";
}

void tst_PlotFrames::lines()
{
    QFETCH(QString, frame);
    QFETCH(QPoint, at);
    QFETCH(QString, colour);
    auto w = makeframe(frame);
    // The frame alone, without its curve and labels.
    const QImage img = render(*w, {});
    // Any word other than "grid" and "mark" means black, so a misspelt colour in a table row asks
    // for the background.
    const QColor want = colour == "grid" ? grid : colour == "mark" ? framelinecolor() : Qt::black;
    QCOMPARE(img.pixelColor(at), want);
}

void tst_PlotFrames::framelinecolour()
{
    // lines() takes its expected mark colour from this same function, so only this literal value
    // would notice a change of the colour itself.
    QCOMPARE(framelinecolor(), QColor(0x90, 0xC7, 0xE5));
}

void tst_PlotFrames::firclipsright()
{
    // The FIR window is narrower than what it paints: the 13.5 kHz column, the 20 kHz and
    // 21.9 kHz lines and the right edge at 435 are outside it.
    FormFir w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.width(), 398);
    // grab() draws the child widgets too. The FIR curve covers x 30 to 399, so the pixels checked
    // here also show that it leaves the frame visible at this height.
    const QImage img = w.grab().toImage();
    QCOMPARE(img.width(), 398);
    QCOMPARE(img.pixelColor(389, 50), framelinecolor());
    QCOMPARE(img.pixelColor(393, 50), grid);
    for (int x = 394; x < 398; ++x)
        QCOMPARE(img.pixelColor(x, 50), QColor(Qt::black));
    // The scale itself does not stop at the window: both results are beyond 397, the last visible
    // column, and so cannot be checked as pixels.
    QCOMPARE(PlotGrid::fir.x(13500), 404);
    QCOMPARE(PlotGrid::fir.x(21900), 430);
}

QTEST_MAIN(tst_PlotFrames)
#include "tst_plotframes.moc"
