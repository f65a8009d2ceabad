// Level meters of the gain view: polled at an emulated unit while the gain view is the view
// shown last and the unit is online, shown as cover heights.
#include "ccomctrl.h"
#include "formgain.h"
#include "meterbacking.h"
#include "showviews.h"
#include "unitbench.h"

#include <QFile>
#include <QMetaObject>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

class tst_Meters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void replytext_data();
    void replytext();
    void levels_data();
    void levels();
    void repaintsexactly();
    void otherview();
    void offline();
    void aftergain();
    void aftermute();

private:
    int cover(int c)
    {
        const QString name = c == 0 ? "widgetlights" : QString("widgetlights_%1").arg(c + 1);
        return view->findChild<QWidget *>(name)->height();
    }

    UnitBench *rig = nullptr;
    FormGain *view = nullptr;
    QMetaObject::Connection replies;
};

void tst_Meters::initTestCase()
{
    settimescale(0.2);
}

void tst_Meters::init()
{
    freshstate();
    view = new FormGain;
    formgain = view;
    view->show();
    replies = connect(&comctrl, &CComCtrl::readlight, view, &FormGain::readlight);
    rig = new UnitBench;
    QVERIFY(rig->open());
}

void tst_Meters::cleanup()
{
    disconnect(replies);
    delete rig;
    rig = nullptr;
    delete view;
    view = nullptr;
    formgain = nullptr;
}

void tst_Meters::replytext_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("heights");
    QTest::newRow("all zero") << QString(24, '0') << QList<int>(12, 85);
    QTest::newRow("empty") << QString() << QList<int>(12, 85);
    QTest::newRow("short: missing channels go dark")
        << "3c01" << QList<int>({ 0, 83, 85, 85, 85, 85, 85, 85, 85, 85, 85, 85 });
    QTest::newRow("a lone last digit counts as none")
        << "ff3" << QList<int>({ 0, 85, 85, 85, 85, 85, 85, 85, 85, 85, 85, 85 });
    QTest::newRow("garbage counts as none") << "zz0a"
            + QString(20, '0') << QList<int>({ 85, 70, 85, 85, 85, 85, 85, 85, 85, 85, 85, 85 });
}

void tst_Meters::replytext()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, heights);
    view->readlight(QString(24, 'f'));
    view->readlight(text);
    for (int c = 0; c < 12; ++c)
        QCOMPARE(cover(c), heights[c]);
}

void tst_Meters::levels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("height");
    QTest::newRow("silent") << 0 << 85;
    QTest::newRow("one step") << 1 << 83;
    QTest::newRow("ten") << 10 << 70;
    QTest::newRow("thirty") << 30 << 42;
    QTest::newRow("just below full") << 59 << 1;
    QTest::newRow("full") << 60 << 0;
    QTest::newRow("past full") << 255 << 0;
}

// Levels set in the unit appear on every meter while the gain view is shown.
void tst_Meters::levels()
{
    QFETCH(int, level);
    QFETCH(int, height);
    view->readlight(level == 0 ? QString(24, 'f') : QString(24, '0'));
    QByteArray levels(12, char(level));
    rig->unit->setmeters(levels);
    showgainview();
    for (int c = 0; c < 12; ++c)
        QTRY_COMPARE_WITH_TIMEOUT(cover(c), height, 5000);
    // Each channel has its own meter.
    levels[3] = char(level == 0 ? 60 : 0);
    rig->unit->setmeters(levels);
    QTRY_COMPARE_WITH_TIMEOUT(cover(3), level == 0 ? 0 : 85, 5000);
    QCOMPARE(cover(4), height);
}

// The covers repaint only the rows a level change uncovers or covers: what is on screen after
// a run of levels is exactly what the styled view draws afresh, each cover shows the top rows
// of its skin and below it the lit meter of its strip's skin. Under the covers sit opaque
// backings, so that an uncovered row repaints nothing beneath them.
void tst_Meters::repaintsexactly()
{
    const QImage skin = QImage(":/gain/skin/gain-05.png").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(skin.size(), QSize(19, 85));
    const QImage lit = QImage(":/gain/skin/gain-gai.png").convertToFormat(QImage::Format_RGB32);
    const QList<MeterBacking *> backings = view->findChildren<MeterBacking *>();
    QCOMPARE(backings.size(), 12);
    QCoreApplication::processEvents();
    // Unstyled, the strips have no background of their own: the backings let them show.
    for (MeterBacking *b : backings)
        QVERIFY(!b->opaque() && !b->testAttribute(Qt::WA_OpaquePaintEvent));
    QFile sheet(":/style/style.txt");
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    view->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCoreApplication::processEvents();
    for (MeterBacking *b : backings)
        QVERIFY(b->opaque() && b->testAttribute(Qt::WA_OpaquePaintEvent));
    QScreen *screen = view->screen();
    for (int level : { 0, 60, 10, 59, 1, 30, 31, 0, 45 }) {
        QString text;
        for (int c = 0; c < 12; ++c)
            text += QString("%1").arg((level + 7 * c) % 64, 2, 16, QChar('0'));
        view->readlight(text);
        QCoreApplication::processEvents();
        const QImage shown
            = screen->grabWindow(view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), fresh.size());
        QVERIFY2(shown == fresh, qPrintable(QString("after level %1").arg(level)));
        for (int c = 0; c < 12; ++c) {
            const QString name = c == 0 ? "widgetlights" : QString("widgetlights_%1").arg(c + 1);
            QWidget *cover = view->findChild<QWidget *>(name);
            const QPoint at = cover->mapTo(view, QPoint(0, 0));
            const int h = cover->height();
            QCOMPARE(shown.copy(QRect(at.x(), at.y() + h, 19, 85 - h)),
                lit.copy(QRect(cover->x(), cover->y() + h, 19, 85 - h)));
            if (h == 0)
                continue;
            QCOMPARE(shown.copy(QRect(at, cover->size())), skin.copy(cover->rect()));
        }
    }
}

void tst_Meters::otherview()
{
    showgainview();
    QVERIFY(rig->bench.waitforframes(0x56, 3, 5000));
    showdelayview();
    QTest::qWait(150);
    const int seen = rig->bench.count(0x56);
    QTest::qWait(600);
    QCOMPARE(rig->bench.count(0x56), seen);
    // Hiding the gain view is not what stops them: only the last show function counts.
    view->hide();
    showgainview();
    QVERIFY(rig->bench.waitforframes(0x56, seen + 3, 5000));
    for (const EmuFrame &f : rig->bench.frames(0x56))
        QCOMPARE(f.raw, emuwire::commandframe(0x18, 1, 0x56, QByteArray()));
}

void tst_Meters::offline()
{
    showgainview();
    QVERIFY(rig->bench.waitforframes(0x56, 2, 5000));
    appstate->curdev->online = 0;
    QTest::qWait(150);
    const int seen = rig->bench.count(0x56);
    QTest::qWait(600);
    QCOMPARE(rig->bench.count(0x56), seen);
    appstate->curdev->online = 1;
    QVERIFY(rig->bench.waitforframes(0x56, seen + 2, 5000));
}

// A gain command from the send timer puts the next meter request a full period after it.
void tst_Meters::aftergain()
{
    showgainview();
    QVERIFY(rig->bench.waitforframes(0x56, 2, 5000));
    for (int i = 0; i < 4; ++i)
        view->messgeformpeq(4, 300 + i);
    QVERIFY(rig->bench.waitforframes(0x50, 1, 5000));
    QVERIFY(rig->bench.waitforframes(0x56, rig->bench.count(0x56) + 2, 5000));
    const QList<EmuFrame> all = rig->bench.frames();
    int gain = -1;
    for (int i = 0; i < all.size() && gain < 0; ++i)
        if (all[i].code == 0x50)
            gain = i;
    QVERIFY(gain >= 0 && gain + 1 < all.size());
    QCOMPARE(all[gain + 1].code, quint8(0x56));
    // Timers may fire a little early; a meter timer left running would be due in 0..100 ms.
    const qint64 gap = all[gain + 1].tus - all[gain].tus;
    QVERIFY2(gap >= 75000, qPrintable(QString("gap %1 us").arg(gap)));
}

// A mute click is sent outside the pacing and leaves the meter timer alone: with the meter
// period stretched, no request may follow the mute command.
void tst_Meters::aftermute()
{
    showgainview();
    QVERIFY(rig->bench.waitforframes(0x56, 1, 5000));
    view->meters()->start(60000);
    QTest::qWait(150);
    const int seen = rig->bench.count(0x56);
    QTest::mouseClick(view->findChild<QPushButton *>("btngainm_3"), Qt::LeftButton);
    QVERIFY(rig->bench.waitforframes(0x50, 1, 5000));
    QCOMPARE(rig->bench.frames(0x50).first().raw,
        gainframe(0x18, 1, 2, appstate->curdev->chgain[2].mute, appstate->curdev->chgain[2].level));
    QTest::qWait(600);
    QCOMPARE(rig->bench.count(0x56), seen);
    QVERIFY(view->meters()->remainingTime() > 10000);
}

QTEST_MAIN(tst_Meters)
#include "tst_meters.moc"
