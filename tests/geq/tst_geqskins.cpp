// The GEQ view's artwork and style rules: every picture embedded at the size its rules
// expect, the rules reaching their widgets, texts that fit their labels and buttons, and a
// screenshot written to the build folder.
#include "geqfixture.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>

#include <cmath>

using namespace geqtest;

class tst_GeqSkins : public QObject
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
    // Shows a view at its sub-window's size under the application style sheet.
    bool showstyled(FormGeq &view);
    QImage grabview(FormGeq &view);

    QString sheet;
};

void tst_GeqSkins::initTestCase()
{
    QFile f(":/style/style.txt");
    QVERIFY(f.open(QIODevice::ReadOnly));
    sheet = QString::fromUtf8(f.readAll());
    settimescale(0.2);
}

void tst_GeqSkins::cleanupTestCase()
{
    delete appstate;
    appstate = nullptr;
}

bool tst_GeqSkins::showstyled(FormGeq &view)
{
    freshstate();
    formgeq = &view;
    view.setStyleSheet(sheet);
    view.resize(919, 608);
    view.show();
    view.updategeqview(0);
    return QTest::qWaitForWindowExposed(&view);
}

QImage tst_GeqSkins::grabview(FormGeq &view)
{
    QCoreApplication::processEvents();
    return view.grab(QRect(0, 0, 919, 608)).toImage().convertToFormat(QImage::Format_RGB32);
}

void tst_GeqSkins::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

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
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage img(path);
    QVERIFY2(!img.isNull(), qPrintable(path));
    QCOMPARE(img.size(), size);
}

// Every picture a rule naming this view's widgets uses is embedded, and every band's
// slider and buttons are named by the rules.
void tst_GeqSkins::rulesresolve()
{
    const QRegularExpression rule("([^{}]*)\\{([^}]*)\\}");
    const QRegularExpression url("url\\((:/[^)]+)\\)");
    int urls = 0;
    QString selectors;
    for (auto m = rule.globalMatch(sheet); m.hasNext();) {
        const auto r = m.next();
        const QString sel = r.captured(1);
        if (!sel.contains("geq") && !sel.contains("btneqbypassxx"))
            continue;
        selectors += sel + '{';
        for (auto u = url.globalMatch(r.captured(2)); u.hasNext();) {
            const QString path = u.next().captured(1);
            QVERIFY2(QFile::exists(path), qPrintable(path));
            ++urls;
        }
    }
    QCOMPARE(urls, 19);
    for (int b = 0; b < 31; ++b) {
        const QString s = suffix(b);
        for (const QString &name : { "QSlider#slidergeqgain" + s + "::handle:vertical:pressed",
                 "QSlider#slidergeqgain" + s + "::groove:vertical",
                 "QPushButton#btngeqpass" + s + ":checked",
                 "QPushButton#btngeqset0" + s + ":pressed" })
            QVERIFY2(selectors.contains(
                         QRegularExpression(QRegularExpression::escape(name) + "\\s*[,{]")),
                qPrintable(name));
    }
}

// Faces by state: the channel shown and a bypassed band lit, the others not.
void tst_GeqSkins::rulesapply()
{
    FormGeq view;
    QVERIFY(showstyled(view));
    appstate->curdev->geq[4][6] |= 0x8000;
    QTest::mouseClick(chbutton(&view, 4), Qt::LeftButton);
    const QImage shot = grabview(view);
    auto at = [&](QWidget *w, QPoint p) { return shot.pixel(w->mapTo(&view, p)); };
    auto pixel = [](const char *path, QPoint p) {
        return QImage(path).convertToFormat(QImage::Format_RGB32).pixel(p);
    };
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
    QStringList clipped;
    for (QLabel *l : view.findChildren<QLabel *>()) {
        if (l->text().isEmpty())
            continue;
        if (l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width())
            clipped << l->objectName() + " " + l->text();
    }
    for (QPushButton *b : view.findChildren<QPushButton *>()) {
        if (b->text().isEmpty())
            continue;
        if (b->fontMetrics().horizontalAdvance(b->text()) > b->width() - 2)
            clipped << b->objectName() + " " + b->text();
    }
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
    const QImage shot = grabview(view);
    const QString path = QStringLiteral(PX_BUILD_DIR "/geq-screenshot.png");
    QFile::remove(path);
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

QTEST_MAIN(tst_GeqSkins)
#include "tst_geqskins.moc"
