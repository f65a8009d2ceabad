// Start-up pieces: where the window goes, and the embedded style sheet with the pictures its
// rules name.
#include "startup.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

class tst_Startup : public QObject
{
    Q_OBJECT

private slots:
    void centre_data();
    void centre();
    void centre_on_screen();
    void stylesheet();
    void skins_exist_data();
    void skins_exist();
    void skins_paletted_data();
    void skins_paletted();
};

void tst_Startup::centre_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QPoint>("pos");

    QTest::newRow("1920x1080") << QSize(1920, 1080) << QPoint(453, 187);
    QTest::newRow("1366x768") << QSize(1366, 768) << QPoint(176, 31);
    QTest::newRow("1280x1024") << QSize(1280, 1024) << QPoint(133, 159);
    QTest::newRow("odd sizes round down") << QSize(1025, 706) << QPoint(5, 0);
    // Smaller than the window: the division truncates toward zero, it does not floor.
    QTest::newRow("1024x600") << QSize(1024, 600) << QPoint(5, -52);
    QTest::newRow("800x600") << QSize(800, 600) << QPoint(-107, -52);
    QTest::newRow("1013 wide") << QSize(1013, 704) << QPoint(0, 0);
}

void tst_Startup::centre()
{
    QFETCH(QSize, desktop);
    QFETCH(QPoint, pos);
    QCOMPARE(centrepos(desktop, QSize(1014, 690)), pos);
}

void tst_Startup::centre_on_screen()
{
    QWidget w;
    w.setFixedSize(1014, 690);
    centrewindow(w);
    const QSize desk = QGuiApplication::primaryScreen()->virtualSize();
    QCOMPARE(w.pos(), centrepos(desk, QSize(1014, 690)));
    QCOMPARE(w.size(), QSize(1014, 690));
}

void tst_Startup::stylesheet()
{
    QWidget w;
    QVERIFY(applystylesheet(w));
    QVERIFY(w.styleSheet().contains("QMainWindow>.QWidget"));
    QVERIFY(w.styleSheet().contains("#btnleft730_11"));
}

// Every picture a style rule names must be embedded, or the widget silently draws bare.
void tst_Startup::skins_exist_data()
{
    QTest::addColumn<QString>("path");
    QFile file(":/style/style.txt");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(file.readAll());
    QSet<QString> seen;
    const QRegularExpression url(R"(url\(\s*([^)\s]+)\s*\))");
    for (auto it = url.globalMatch(sheet); it.hasNext();) {
        const QString path = it.next().captured(1);
        if (!seen.contains(path)) {
            seen.insert(path);
            QTest::newRow(qPrintable(path)) << path;
        }
    }
    // Pictures the shell sets from code.
    for (const char *path : { ":/buttons/skin/aonline.png", ":/buttons/skin/aoutline.png",
             ":/back/skin/geqback.png", ":/back/skin/lolos.png" }) {
        if (!seen.contains(path))
            QTest::newRow(path) << QString(path);
    }
}

void tst_Startup::skins_exist()
{
    QFETCH(QString, path);
    QVERIFY2(path.startsWith(":/"), qPrintable(path));
    QVERIFY2(QFile::exists(path), qPrintable(path));
}

// Start-up decodes a hundred skins: one of 256 colours or fewer is stored with a palette,
// which decodes in a fraction of the time.
void tst_Startup::skins_paletted_data()
{
    QTest::addColumn<QString>("path");
    QDirIterator it(":/", { "*.png" }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.startsWith(":/qt-project.org/")) // the toolkit's own
            QTest::newRow(qPrintable(path)) << path;
    }
}

void tst_Startup::skins_paletted()
{
    QFETCH(QString, path);
    const QImage img(path);
    QVERIFY(!img.isNull());
    QSet<QRgb> colours;
    const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height() && colours.size() <= 256; ++y)
        for (int x = 0; x < argb.width(); ++x)
            colours.insert(argb.pixel(x, y));
    if (colours.size() <= 256)
        QCOMPARE(img.format(), QImage::Format_Indexed8);
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
