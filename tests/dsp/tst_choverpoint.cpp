/*
 * Paints a CHoverPoint into a transparent image and reads the pixels back to see where its
 * picture, label and tip land. Each part is told by its colour: red for the active picture, blue
 * for the inactive one, green for the tip text and white for the label, whose colour the tests
 * set. solid() writes the one-coloured pictures into a temporary folder, place() hands them to the
 * point, render() paints it and colourbounds() measures the result. Several tests use tiprect()
 * and labelrect() as the expected areas, and tipbox() in turn holds tiprect() to fixed numbers.
 */
#include "choverpoint.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Bounds of the pixels of one colour; antialiased text leaves its edges part transparent,
// which shifts the unpremultiplied colour a little. Empty if none.
QRect colourbounds(const QImage &img, QColor c)
{
    // A null rectangle joined with a pixel becomes that pixel's rectangle, so r grows from nothing
    // and stays null when no pixel matches.
    QRect r;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            // The alpha test keeps the transparent background out, whatever colour its pixels
            // hold.
            if (p.alpha() > 0 && qAbs(p.red() - c.red()) < 24 && qAbs(p.green() - c.green()) < 24
                && qAbs(p.blue() - c.blue()) < 24)
                r |= QRect(x, y, 1, 1);
        }
    }
    return r;
}

bool blank(const QImage &img)
{
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixelColor(x, y).alpha() != 0)
                return false;
        }
    }
    return true;
}

// The colour in which the tests look for the tip text, so a picture of the same colour must not be
// drawn together with a tip.
const QColor green(0, 255, 0);
const QColor white(255, 255, 255);

} // namespace

class tst_CHoverPoint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void imageorigin();
    void hiddendrawsnothing();
    void tiponlywhenactive();
    void activewithoutimage();
    void unloadableimage();
    void replacedimage();
    void tipbox_data();
    void tipbox();
    void longtipnotclipped();
    void skins();

private:
    QImage render(const CHoverPoint &p, QSize size = QSize(640, 320));
    QString solid(const char *name, QColor c, QSize size = QSize(24, 24));
    void place(CHoverPoint &p, int x, int y, bool activepicture, bool inactivepicture);
    QTemporaryDir dir;
};

// When this check fails, Qt Test skips the remaining test functions, which could not store their
// pictures.
void tst_CHoverPoint::initTestCase()
{
    QVERIFY(dir.isValid());
}

QImage tst_CHoverPoint::render(const CHoverPoint &p, QSize size)
{
    QImage img(size, QImage::Format_ARGB32);
    // The memory of a new QImage is not initialised, and blank() and colourbounds() rely on
    // unpainted pixels having alpha 0.
    img.fill(Qt::transparent);
    QPainter painter(&img);
    p.draw(&painter);
    return img;
}

QString tst_CHoverPoint::solid(const char *name, QColor c, QSize size)
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(c);
    const QString path = dir.filePath(name);
    // PNG is lossless, so the colour read back is the one filled in. A name used again overwrites
    // the earlier file.
    img.save(path, "PNG");
    return path;
}

// A point at (x, y) with a red active and a blue inactive picture, as asked.
void tst_CHoverPoint::place(CHoverPoint &p, int x, int y, bool activepicture, bool inactivepicture)
{
    if (activepicture)
        p.setactiveimage(solid("red.png", Qt::red));
    if (inactivepicture)
        p.setinactiveimage(solid("blue.png", Qt::blue));
    p.x = x;
    p.y = y;
}

void tst_CHoverPoint::defaults()
{
    const CHoverPoint p;
    QCOMPARE(p.x, 0);
    QCOMPARE(p.y, 0);
    QCOMPARE(p.width, 20);
    QCOMPARE(p.height, 20);
    QCOMPARE(p.visible, 1);
    QCOMPARE(p.active, 0);
    // The two pictures are pointers and stay null until set; the tests below tell a picture never
    // set from one that failed to load.
    QVERIFY(!p.activeimage && !p.inactiveimage);
    QVERIFY(p.label.isEmpty() && p.tip.isEmpty());
    QCOMPARE(p.labelcolor, QColor(Qt::black));
}

void tst_CHoverPoint::imageorigin()
{
    CHoverPoint p;
    place(p, 50, 60, false, true);
    const QImage img = render(p);
    // Top-left at (x - 10, y - 10), whatever the image's size.
    QCOMPARE(colourbounds(img, Qt::blue), QRect(40, 50, 24, 24));
    // Centring by the image's own size would put this 40 by 6 picture at (30, 57); the fixed
    // offset of 10 keeps it at (40, 50).
    p.setinactiveimage(solid("wide.png", Qt::blue, QSize(40, 6)));
    QCOMPARE(colourbounds(render(p), Qt::blue), QRect(40, 50, 40, 6));
}

void tst_CHoverPoint::hiddendrawsnothing()
{
    CHoverPoint p;
    place(p, 100, 100, true, true);
    p.label = "3";
    p.tip = "Freq:1000.0Hz";
    p.visible = 0;
    QVERIFY(blank(render(p)));
    // Hidden has to win over active, even with both pictures, a label and a tip in place.
    p.active = 1;
    QVERIFY(blank(render(p)));
}

void tst_CHoverPoint::tiponlywhenactive()
{
    CHoverPoint p;
    place(p, 100, 50, true, true);
    p.tip = "A\nB";
    p.label = "1";
    p.labelcolor = white;

    QImage img = render(p);
    QVERIFY(colourbounds(img, green).isEmpty());
    // An inactive point shows the blue picture and its label, but neither the red picture nor the
    // tip.
    QVERIFY(colourbounds(img, Qt::red).isEmpty());
    QVERIFY(!colourbounds(img, Qt::blue).isEmpty());
    const QRect label = colourbounds(img, white);
    QVERIFY(!label.isEmpty());
    QVERIFY(p.labelrect().contains(label));

    p.active = 1;
    img = render(p);
    QVERIFY(colourbounds(img, Qt::blue).isEmpty());
    // The active picture uses the same offset: 100 - 10 and 50 - 10.
    QCOMPARE(colourbounds(img, Qt::red), QRect(90, 40, 24, 24));
    const QRect tip = colourbounds(img, green);
    QVERIFY(!tip.isEmpty());
    QVERIFY(p.tiprect().contains(tip));
    // The label is drawn last, over the active image.
    QVERIFY(p.labelrect().contains(colourbounds(img, white)));
}

// Without an active picture an active point draws no tip and does not fall back to the inactive
// picture; only the label remains.
void tst_CHoverPoint::activewithoutimage()
{
    CHoverPoint p;
    place(p, 100, 50, false, true);
    p.tip = "Freq:1000.0Hz";
    p.label = "H";
    p.labelcolor = white;
    p.active = 1;
    const QImage img = render(p);
    QVERIFY(colourbounds(img, green).isEmpty());
    QVERIFY(colourbounds(img, Qt::blue).isEmpty());
    // QRect::contains() is false for a null rectangle, so this also fails if no label was drawn at
    // all.
    QVERIFY(p.labelrect().contains(colourbounds(img, white)));
}

void tst_CHoverPoint::unloadableimage()
{
    CHoverPoint p;
    p.setactiveimage(dir.filePath("missing.png"));
    p.x = 100;
    p.y = 50;
    p.tip = "A";
    p.active = 1;
    // The pointer is set although the file is missing and the image is null. The tip depends on
    // the pointer, so it is still drawn, unlike for a point without an active picture.
    QVERIFY(p.activeimage);
    QVERIFY(p.activeimage->isNull());
    const QImage img = render(p);
    QVERIFY(p.tiprect().contains(colourbounds(img, green)));
}

void tst_CHoverPoint::replacedimage()
{
    CHoverPoint p;
    p.x = 30;
    p.y = 30;
    p.setinactiveimage(solid("red.png", Qt::red));
    p.setinactiveimage(solid("blue.png", Qt::blue));
    // The last picture set must replace the others completely; at 4 by 4 it would leave parts of a
    // larger one visible if both were painted.
    p.setinactiveimage(solid("small.png", Qt::green, QSize(4, 4)));
    const QImage img = render(p);
    QVERIFY(colourbounds(img, Qt::red).isEmpty());
    QVERIFY(colourbounds(img, Qt::blue).isEmpty());
    QCOMPARE(colourbounds(img, Qt::green), QRect(20, 20, 4, 4));
}

void tst_CHoverPoint::tipbox_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QRect>("box");
    // The corners are inclusive, so the box is 80 by 80 and starts 5 below the point: 111 + 5 =
    // 116.
    QTest::newRow("below and right") << 100 << 111 << QRect(QPoint(100, 116), QPoint(179, 195));
    // From y 112 on the top edge moves to y - 120 = -8, while the bottom stays at y + 84 = 196, so
    // the box becomes taller instead of just moving.
    QTest::newRow("flips up at y 112") << 100 << 112 << QRect(QPoint(100, -8), QPoint(179, 196));
    QTest::newRow("stays right at x 399") << 399 << 50 << QRect(QPoint(399, 55), QPoint(478, 134));
    // From x 400 on the left edge moves to x - 150 = 250 and the right one stays at x + 79 = 479,
    // which makes the box 230 wide.
    QTest::newRow("flips left at x 400") << 400 << 50 << QRect(QPoint(250, 55), QPoint(479, 134));
    QTest::newRow("both flips") << 700 << 200 << QRect(QPoint(550, 80), QPoint(779, 284));
}

void tst_CHoverPoint::tipbox()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QRect, box);
    CHoverPoint p;
    place(p, x, y, true, false);
    p.active = 1;
    p.tip = "A\nB";
    QCOMPARE(p.tiprect(), box);
    // The text is centred in the box as drawn, so it follows a flip.
    const QRect tip = colourbounds(render(p, QSize(800, 320)), green);
    QVERIFY(box.contains(tip));
    QVERIFY2(qAbs(tip.center().x() - box.center().x()) <= 3
            && qAbs(tip.center().y() - box.center().y()) <= 3,
        qPrintable(QString("text centre %1,%2 in box centre %3,%4")
                       .arg(tip.center().x())
                       .arg(tip.center().y())
                       .arg(box.center().x())
                       .arg(box.center().y())));
}

void tst_CHoverPoint::longtipnotclipped()
{
    CHoverPoint p;
    place(p, 100, 50, true, false);
    p.active = 1;
    p.tip = "Freq:21900.0Hz\nGain:-30.0dB\nWidth:4.750";
    QImage img(QSize(400, 320), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    QFont f = painter.font();
    // A size in pixels makes the text width less dependent on the screen's resolution.
    f.setPixelSize(14);
    painter.setFont(f);
    const int textwidth = painter.fontMetrics().horizontalAdvance("Freq:21900.0Hz");
    // Guards the test itself: if the text fitted into the box, the width check below would pass
    // even with clipping.
    QVERIFY2(textwidth > p.tiprect().width(), "the font is too small to test clipping");
    p.draw(&painter);
    painter.end();
    const QRect tip = colourbounds(img, green);
    // The advance includes a little space beside the glyphs, hence the allowance of 4 pixels.
    QVERIFY2(tip.width() >= textwidth - 4,
        qPrintable(QString("%1 of %2 pixels drawn").arg(tip.width()).arg(textwidth)));
    // Text wider than the box must stick out equally on both sides, so its centre stays on that of
    // the box.
    QVERIFY(qAbs(tip.center().x() - p.tiprect().center().x()) <= 3);
}

void tst_CHoverPoint::skins()
{
    for (const char *path :
        { ":/graph/skin/HoverPoint_active.png", ":/graph/skin/HoverPoint_inactive.png" }) {
        const QImage img(path);
        QVERIFY2(!img.isNull(), path);
        // The same size solid() uses by default, so the positions checked above hold for the real
        // pictures too.
        QCOMPARE(img.size(), QSize(24, 24));
    }
}

QTEST_MAIN(tst_CHoverPoint)
#include "tst_choverpoint.moc"
