// Packing a picture into the unit's logo pages, from generated pictures.
#include "logobitmap.h"

#include <QImage>
#include <QtTest>

#include <functional>

using Paint = std::function<QImage()>;
using Pixels = QList<QPoint>;
// Lets a test table carry a Paint as a column value, so a row holds the function and its picture
// is only built when pack() calls it.
Q_DECLARE_METATYPE(Paint)

namespace {

QImage filled(QSize size, QColor colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img.convertToFormat(format);
}

// A light picture of full logo size, with the given pixels dark. Points must lie within x 0 to 131
// and y 0 to 31, since setPixelColor ignores others.
QImage white(const Pixels &dark = {}, QColor darkcolour = Qt::black)
{
    QImage img = filled(QSize(132, 32), Qt::white);
    for (const QPoint &p : dark)
        img.setPixelColor(p, darkcolour);
    return img;
}

// The bytes a set of dark pixels must give, from the page layout: byte 132 × (y / 8) + x,
// bit y mod 8.
QByteArray expected(const Pixels &dark)
{
    QByteArray b(528, '\0');
    // OR keeps earlier pixels that share a byte. For (130, 30) the index is 132 × 3 + 130 = 526
    // and the bit is 6.
    for (const QPoint &p : dark)
        b[132 * (p.y() / 8) + p.x()] = char(b[132 * (p.y() / 8) + p.x()] | (1 << (p.y() % 8)));
    return b;
}

// All points of a w by h block at the origin. With 10 and 5, expected() turns them into 0x1f in
// bytes 0 to 9.
Pixels rect(int w, int h)
{
    Pixels all;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            all << QPoint(x, y);
    return all;
}

} // namespace

class tst_LogoBitmap : public QObject
{
    Q_OBJECT

private slots:
    void pack_data();
    void pack();
    void nullpicture();
    void secondpicturereplacesfirst();
    void setlogobit();
};

void tst_LogoBitmap::pack_data()
{
    QTest::addColumn<Paint>("paint");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("all white") << Paint([] { return white(); }) << QByteArray(528, '\0');
    QTest::newRow("all black") << Paint([] {
        return filled({ 132, 32 }, Qt::black);
    }) << QByteArray(528, '\xff');
    QTest::newRow("(0, 0): bit 0 of byte 0") << Paint([] {
        return white({ { 0, 0 } });
    }) << expected({ { 0, 0 } });
    QTest::newRow("(131, 31): bit 7 of byte 527") << Paint([] {
        return white({ { 131, 31 } });
    }) << expected({ { 131, 31 } });
    // The first row of the second page: 132 × 1 + 5 = 137.
    QTest::newRow("(5, 8): bit 0 of byte 137") << Paint([] {
        return white({ { 5, 8 } });
    }) << expected({ { 5, 8 } });
    // The weights 11, 16 and 5 add up to 32, so a grey weighs in at its own value and this row and
    // the next sit on either side of the limit.
    QTest::newRow("grey 252 is dark") << Paint([] {
        return white({ { 7, 3 } }, QColor(252, 252, 252));
    }) << expected({ { 7, 3 } });
    QTest::newRow("grey 253 is light") << Paint([] {
        return white({ { 7, 3 } }, QColor(253, 253, 253));
    }) << expected({});
    // (11 × 255 + 16 × 250 + 5 × 255) / 32 = 252 and with green 251 it is 253.
    QTest::newRow("weighted, 252") << Paint([] {
        // The exact quotient is 8080 / 32 = 252.5. Integer division drops the half, which keeps
        // the pixel dark; rounding up would make it light.
        return white({ { 60, 20 } }, QColor(255, 250, 255));
    }) << expected({ { 60, 20 } });
    QTest::newRow("weighted, 253") << Paint([] {
        return white({ { 60, 20 } }, QColor(255, 251, 255));
    }) << expected({});
    QTest::newRow("smaller picture, outside light") << Paint([] {
        return filled({ 10, 5 }, Qt::black);
    }) << expected(rect(10, 5));
    QTest::newRow("larger picture, cut") << Paint([] {
        return filled({ 200, 50 }, Qt::black);
    }) << QByteArray(528, '\xff');
    // Pixels here are colour table indices, not colours. Pure black and white survive the
    // conversion unchanged.
    QTest::newRow("one-bit picture") << Paint([] {
        return white({ { 1, 1 }, { 130, 30 } }).convertToFormat(QImage::Format_Mono);
    }) << expected({ { 1, 1 }, { 130, 30 } });
    QTest::newRow("palette picture") << Paint([] {
        return white({ { 64, 16 } }).convertToFormat(QImage::Format_Indexed8);
    }) << expected({ { 64, 16 } });
}

void tst_LogoBitmap::pack()
{
    QFETCH(Paint, paint);
    QFETCH(QByteArray, bytes);
    // Start from garbage: every bit is rewritten.
    QByteArray logo(528, '\x5a');
    // 0x5a has both set and clear bits, so pack() must clear light pixels as well as set dark ones
    // to pass.
    QVERIFY(logobitmap::pack(paint(), reinterpret_cast<byte *>(logo.data())));
    QCOMPARE(logo.toHex(' '), bytes.toHex(' '));
}

// A null picture makes pack() return false and leaves the buffer as it was.
void tst_LogoBitmap::nullpicture()
{
    QByteArray logo(528, '\x5a');
    QVERIFY(!logobitmap::pack(QImage(), reinterpret_cast<byte *>(logo.data())));
    QCOMPARE(logo, QByteArray(528, '\x5a'));
}

void tst_LogoBitmap::secondpicturereplacesfirst()
{
    QByteArray logo(528, '\0');
    byte *b = reinterpret_cast<byte *>(logo.data());
    QVERIFY(logobitmap::pack(filled({ 132, 32 }, Qt::black), b));
    // The buffer is all 0xff by now, and only bit 1 of byte 135 may remain set.
    QVERIFY(logobitmap::pack(white({ { 3, 9 } }), b));
    QCOMPARE(logo.toHex(' '), expected({ { 3, 9 } }).toHex(' '));
}

// Bits are numbered from the high end of each byte, unlike the page layout: n goes to byte n / 8,
// bit 7 - n mod 8. For 29 that is byte 3, bit 2, or 0x04.
void tst_LogoBitmap::setlogobit()
{
    QByteArray logo(4, '\0');
    byte *b = reinterpret_cast<byte *>(logo.data());
    logobitmap::setlogobit(b, 0, true); // bit 7 of byte 0
    logobitmap::setlogobit(b, 15, true); // bit 0 of byte 1
    logobitmap::setlogobit(b, 29, true); // bit 2 of byte 3
    QCOMPARE(logo.toHex(' '), QByteArray("80 01 00 04"));
    // Clearing one bit must leave the other bytes alone.
    logobitmap::setlogobit(b, 0, false);
    QCOMPARE(logo.toHex(' '), QByteArray("00 01 00 04"));
}

QTEST_MAIN(tst_LogoBitmap)
#include "tst_logobitmap.moc"
