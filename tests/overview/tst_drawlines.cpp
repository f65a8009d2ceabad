// The routing lines rendered to an image: each routed path in its input's colour at the
// points of its path, nothing where nothing is routed.
#include "appstate.h"
#include "devicerecord.h"
#include "formdrawlines.h"
#include "formmainview.h"

#include <QtTest>

namespace {
const QColor colours[4]
    = { QColor(252, 213, 82), QColor(4, 228, 7), QColor(228, 4, 4), QColor(79, 100, 205) };

QImage render(QWidget &w)
{
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// An image of the same size and format with nothing painted on it.
QImage cleared(const QImage &like)
{
    QImage empty(like.size(), like.format());
    empty.fill(Qt::transparent);
    return empty;
}

// A pixel that antialiasing may have only partly covered still carries the pen's hue.
bool painted(const QImage &img, QPoint at, QColor colour, int minalpha)
{
    const QColor c = img.pixelColor(at);
    return c.alpha() >= minalpha && qAbs(c.red() - colour.red()) <= 12
        && qAbs(c.green() - colour.green()) <= 12 && qAbs(c.blue() - colour.blue()) <= 12;
}
}

class tst_DrawLines : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void path_data();
    void path();
    void nothingrouted();
    void norecord();
    void routingclick();

private:
    DeviceRecord *dev = nullptr;
};

void tst_DrawLines::init()
{
    if (!appstate)
        appstate = new AppState;
    dev = new DeviceRecord;
    appstate->curdev = dev;
}

void tst_DrawLines::cleanup()
{
    appstate->curdev = nullptr;
    delete dev;
    dev = nullptr;
}

void tst_DrawLines::path_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("output");
    QTest::addColumn<QPoint>("start"); // inside the start ellipse
    QTest::addColumn<QPoint>("bend"); // on the vertical segment
    QTest::addColumn<QPoint>("end"); // inside the end ellipse

    QTest::newRow("IN-A OUT1") << 0 << 0 << QPoint(8, 115) << QPoint(53, 60) << QPoint(101, 11);
    QTest::newRow("IN-A OUT8") << 0 << 7 << QPoint(8, 183) << QPoint(47, 350) << QPoint(101, 515);
    QTest::newRow("IN-B OUT5") << 1 << 4 << QPoint(19, 235) << QPoint(46, 280) << QPoint(98, 313);
    QTest::newRow("IN-B OUT1") << 1 << 0 << QPoint(8, 195) << QPoint(33, 100) << QPoint(98, 25);
    QTest::newRow("IN-C OUT4") << 2 << 3 << QPoint(19, 305) << QPoint(83, 280) << QPoint(98, 256);
    QTest::newRow("IN-C OUT8") << 2 << 7 << QPoint(8, 343) << QPoint(70, 450) << QPoint(98, 544);
    QTest::newRow("IN-D OUT2") << 3 << 1 << QPoint(12, 365) << QPoint(66, 250) << QPoint(101, 126);
    QTest::newRow("IN-D OUT8") << 3 << 7 << QPoint(7, 423) << QPoint(65, 490) << QPoint(101, 558);
}

void tst_DrawLines::path()
{
    QFETCH(int, input);
    QFETCH(int, output);
    QFETCH(QPoint, start);
    QFETCH(QPoint, bend);
    QFETCH(QPoint, end);

    dev->routeshow[input][output] = 1;
    FormDrawLines lines;
    QCOMPARE(lines.size(), QSize(115, 571));
    const QImage img = render(lines);
    const QColor colour = colours[input];
    QVERIFY(painted(img, start, colour, 250));
    QVERIFY(painted(img, end, colour, 250));
    // A one-pixel pen on a whole coordinate covers two pixel columns by half.
    QVERIFY(painted(img, bend, colour, 90) || painted(img, bend - QPoint(1, 0), colour, 90));
    // Only this path: the other inputs' connectors on the same output stay empty.
    int count = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).alpha() >= 64) {
                ++count;
                QVERIFY2(painted(img, QPoint(x, y), colour, 64),
                    qPrintable(QString("%1,%2").arg(x).arg(y)));
            }
    QVERIFY(count > 100);
    // The route bits that no line shows do not draw.
    dev->routeshow[input][output] = 0;
    dev->routing[output] = 0x0F;
    const QImage blank = render(lines);
    QCOMPARE(blank.pixelColor(end).alpha(), 0);
}

void tst_DrawLines::nothingrouted()
{
    FormDrawLines lines;
    const QImage img = render(lines);
    QCOMPARE(img, cleared(img));
}

// Without a current record the widget paints nothing and does not fail.
void tst_DrawLines::norecord()
{
    appstate->curdev = nullptr;
    FormDrawLines lines;
    const QImage img = render(lines);
    QCOMPARE(img, cleared(img));
}

// A routing click on the overview shows its line (the overview's lines widget reads the
// record the click changed), and a second click takes it away.
void tst_DrawLines::routingclick()
{
    FormMainView view;
    view.show();
    view.updatemainview(0);
    FormDrawLines *lines = view.widgetdrawlines;
    QCOMPARE(lines->geometry(), QRect(294, -1, 115, 571));
    QTest::mouseClick(view.btnoutB_5, Qt::LeftButton);
    QVERIFY(painted(render(*lines), QPoint(98, 313), colours[1], 250));
    QTest::mouseClick(view.btnoutB_5, Qt::LeftButton);
    QCOMPARE(render(*lines).pixelColor(98, 313).alpha(), 0);
}

QTEST_MAIN(tst_DrawLines)
#include "tst_drawlines.moc"
