// The device button bar: what it shows for the slot tables, which button it selects, and
// what a click on a label makes current.
#include "appstate.h"
#include "formchtool.h"
#include "startup.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class tst_FormChTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void starts_empty();
    void refresh_data();
    void refresh();
    void refresh_keeps_check();
    void click_data();
    void click();
    void colour_follows_online();
    void held_button_repeats();
    void drawn_colour_data();
    void drawn_colour();

private:
    // Fills slot i with `label`; online when `on`.
    void fill(int i, const QString &label, bool on = false);

    FormChTool *bar = nullptr;
};

void tst_FormChTool::initTestCase()
{
    installfontsubstitutes();
}

void tst_FormChTool::init()
{
    appstate = new AppState();
    bar = new FormChTool();
    bar->show();
}

void tst_FormChTool::cleanup()
{
    delete bar;
    delete appstate;
    appstate = nullptr;
}

void tst_FormChTool::fill(int i, const QString &label, bool on)
{
    appstate->slotused[i] = 1;
    appstate->slotonline[i] = on ? 1 : 0;
    setslotlabel(i, label);
}

void tst_FormChTool::starts_empty()
{
    QCOMPARE(bar->size(), QSize(85, 700));
    for (int i = 0; i < FormChTool::slotcount; ++i) {
        QVERIFY(!bar->button(i)->isVisible());
        QCOMPARE(appstate->slotused[i], byte(0));
        QCOMPARE(appstate->slotonline[i], byte(0));
        QCOMPARE(bar->button(i)->geometry(), QRect(3, i == 0 ? 6 : 3 + 50 * i, 79, 34));
        QVERIFY(bar->button(i)->isCheckable());
        QVERIFY(bar->button(i)->autoRepeat());
        QVERIFY(bar->button(i)->autoExclusive());
    }
}

void tst_FormChTool::refresh_data()
{
    QTest::addColumn<int>("used"); // bit i = slot i holds a unit
    QTest::addColumn<int>("n"); // argument of refreshguibtns
    QTest::addColumn<int>("checked"); // button expected checked, -1 none
    QTest::addColumn<byte>("type");
    QTest::addColumn<byte>("addr");

    QTest::newRow("noselect shows two") << 0x3 << 34 << -1 << byte(0x18) << byte(0);
    QTest::newRow("select second of three") << 0x7 << 2 << 1 << byte(0x16) << byte(0x02);
    QTest::newRow("select first") << 0x7 << 1 << 0 << byte(0x18) << byte(0x01);
    QTest::newRow("zero selects nothing") << 0x7 << 0 << -1 << byte(0x18) << byte(0);
    QTest::newRow("twenty selects nothing") << 0x7 << 20 << -1 << byte(0x18) << byte(0);
    QTest::newRow("fourteen selects nothing") << 0x1fff << 14 << -1 << byte(0x18) << byte(0);
    QTest::newRow("select last of thirteen") << 0x1fff << 13 << 12 << byte(0x14) << byte(0x0d);
    QTest::newRow("gap left hidden") << 0x5 << 34 << -1 << byte(0x18) << byte(0);
}

void tst_FormChTool::refresh()
{
    QFETCH(int, used);
    QFETCH(int, n);
    QFETCH(int, checked);
    QFETCH(byte, type);
    QFETCH(byte, addr);

    // Labels by slot: 4IN8OUT for slot 0, 2IN6OUT for 1, 2IN4OUT for the rest; address = slot + 1.
    for (int i = 0; i < FormChTool::slotcount; ++i) {
        if (used & (1 << i)) {
            const QString prefix = i == 0 ? "4IN8OUT:" : i == 1 ? "2IN6OUT:" : "2IN4OUT:";
            fill(i, prefix + QString("%1").arg(i + 1, 2, 16, QChar('0')));
        }
    }
    QSignalSpy spy(bar, &FormChTool::startgui);
    bar->refreshguibtns(n);

    for (int i = 0; i < FormChTool::slotcount; ++i) {
        const bool shown = used & (1 << i);
        QCOMPARE(bar->button(i)->isVisible(), shown);
        if (shown)
            QCOMPARE(bar->button(i)->text(), slotlabel(i));
        QCOMPARE(bar->button(i)->isChecked(), i == checked);
    }
    QCOMPARE(spy.count(), checked >= 0 ? 1 : 0);
    QCOMPARE(appstate->curtype, type);
    QCOMPARE(appstate->curaddr, addr);
}

void tst_FormChTool::refresh_keeps_check()
{
    fill(0, "4IN8OUT:01");
    fill(1, "2IN6OUT:02");
    bar->refreshguibtns(2);
    QVERIFY(bar->button(1)->isChecked());
    // A search answer adds a unit and redraws without choosing.
    fill(2, "2IN4OUT:03", true);
    QSignalSpy spy(bar, &FormChTool::startgui);
    bar->refreshguibtns(FormChTool::noselect);
    QVERIFY(bar->button(1)->isChecked());
    QVERIFY(bar->button(2)->isVisible());
    QCOMPARE(spy.count(), 0);
}

void tst_FormChTool::click_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<byte>("type");
    QTest::addColumn<byte>("addr");

    QTest::newRow("2IN4OUT 1f") << "2IN4OUT:1f" << byte(0x14) << byte(0x1f);
    QTest::newRow("4IN8OUT 0a") << "4IN8OUT:0a" << byte(0x18) << byte(0x0a);
    QTest::newRow("2IN6OUT 20") << "2IN6OUT:20" << byte(0x16) << byte(0x20);
    QTest::newRow("4IN8OUT 01") << "4IN8OUT:01" << byte(0x18) << byte(0x01);
    // A unit of an unknown type is labelled by its address alone: the type stays as it was.
    QTest::newRow("address only") << "05" << byte(0x16) << byte(0x05);
}

void tst_FormChTool::click()
{
    QFETCH(QString, label);
    QFETCH(byte, type);
    QFETCH(byte, addr);

    appstate->curtype = 0x16;
    appstate->curaddr = 0x33;
    fill(4, label);
    bar->refreshguibtns(FormChTool::noselect);
    QSignalSpy spy(bar, &FormChTool::startgui);
    QTest::mouseClick(bar->button(4), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QVERIFY(bar->button(4)->isChecked());
    QCOMPARE(appstate->curtype, type);
    QCOMPARE(appstate->curaddr, addr);

    // Another button releases the first.
    fill(6, "4IN8OUT:07");
    bar->refreshguibtns(FormChTool::noselect);
    QTest::mouseClick(bar->button(6), Qt::LeftButton);
    QVERIFY(bar->button(6)->isChecked());
    QVERIFY(!bar->button(4)->isChecked());
    QCOMPARE(spy.count(), 2);
}

void tst_FormChTool::colour_follows_online()
{
    for (int i = 0; i < FormChTool::slotcount; ++i)
        fill(i, QString("4IN8OUT:%1").arg(i + 1, 2, 16, QChar('0')), i % 2 == 0);
    bar->refreshguibtns(3);
    for (int i = 0; i < FormChTool::slotcount; ++i) {
        const QString own = bar->button(i)->styleSheet();
        QCOMPARE(own,
            i % 2 == 0 ? QString("color:rgb(0,200,200);") : QString("color:rgb(200,200,200);"));
    }
    // A unit that dropped off the bus is redrawn in the offline colour, also while chosen.
    appstate->slotonline[2] = 0;
    bar->refreshguibtns(FormChTool::noselect);
    QVERIFY(bar->button(2)->isChecked());
    QCOMPARE(bar->button(2)->styleSheet(), QString("color:rgb(200,200,200);"));
}

// A held button keeps choosing its unit; the main window copes with the repeats.
void tst_FormChTool::held_button_repeats()
{
    fill(0, "2IN6OUT:09");
    bar->refreshguibtns(FormChTool::noselect);
    QSignalSpy spy(bar, &FormChTool::startgui);
    QPushButton *b = bar->button(0);
    QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 2, 10000);
    QTest::mouseRelease(b, Qt::LeftButton, {}, b->rect().center());
    QCOMPARE(appstate->curtype, byte(0x16));
    QCOMPARE(appstate->curaddr, byte(0x09));
}

void tst_FormChTool::drawn_colour_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("checked");
    QTest::newRow("online") << true << false;
    QTest::newRow("online, chosen") << true << true;
    QTest::newRow("offline") << false << false;
    QTest::newRow("offline, chosen") << false << true;
}

// What the user sees under the application's style sheet: the label keeps its online or
// offline colour whether the button is chosen or not.
void tst_FormChTool::drawn_colour()
{
    QFETCH(bool, online);
    QFETCH(bool, checked);

    QVERIFY(applystylesheet(*bar));
    fill(0, "4IN8OUT:01", online);
    fill(1, "2IN6OUT:02", !online);
    bar->refreshguibtns(checked ? 1 : 2);
    QCOMPARE(bar->button(0)->isChecked(), checked);

    const QImage img = bar->button(0)->grab().toImage();
    // Inside the face only: the picture's transparent rim shows the grab's own backdrop.
    auto near = [&img](QColor c) {
        int n = 0;
        for (int y = 3; y < img.height() - 3; ++y) {
            for (int x = 3; x < img.width() - 3; ++x) {
                const QColor p = img.pixelColor(x, y);
                if (qAbs(p.red() - c.red()) + qAbs(p.green() - c.green())
                        + qAbs(p.blue() - c.blue())
                    < 40)
                    ++n;
            }
        }
        return n;
    };
    const QColor on(0, 200, 200), off(200, 200, 200);
    QVERIFY2(near(online ? on : off) >= 5, "label not drawn in its colour");
    QCOMPARE(near(online ? off : on), 0);
}

QTEST_MAIN(tst_FormChTool)
#include "tst_formchtool.moc"
