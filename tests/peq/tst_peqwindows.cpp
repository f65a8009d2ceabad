// The FIR and All Pass windows beside the application-modal main window: the window
// manager's close reaches them, they come back when the view brings them back, and without a
// window manager neither lies over the main window's menus and tool bar.
#include "formphase.h"
#include "peqrig.h"
#include "startup.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <vector>

namespace {
// Asks for the window's close as a window manager does, through the window system: there a
// window that a modal one blocks refuses it.
void wmclose(QWidget *w)
{
    QVERIFY(w->windowHandle());
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
        w->windowHandle());
    QCoreApplication::processEvents();
}

QString rect(const QRect &r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
}

class tst_PeqWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void firclose_data();
    void firclose();
    void phaseclose_data();
    void phaseclose();
    void placement();

private:
    FormPhase *phase() const { return formeq->bands()->phasewindow; }
    QComboBox *bandtype() const { return peq.find<QComboBox>("cbxHPFSlope"); }
    // The main window is the modal one, so it would block any window that is not its own.
    bool modal() const
    {
        return peq.rig->w->windowModality() == Qt::ApplicationModal
            && QGuiApplication::modalWindow() == peq.rig->w->windowHandle();
    }

    PeqRig peq;
};

void tst_PeqWindows::initTestCase()
{
    QVERIFY(peq.start());
}

void tst_PeqWindows::cleanupTestCase()
{
    peq.stop();
}

void tst_PeqWindows::init()
{
    peq.reset();
    formeq->firview->hide();
    phase()->hide();
    peq.pick(0);
    QVERIFY(peq.activate());
}

void tst_PeqWindows::firclose_data()
{
    QTest::addColumn<QString>("back"); // what brings the window back

    QTest::newRow("FIR chosen again") << "mode";
    QTest::newRow("the output chosen again") << "channel";
    QTest::newRow("an order chosen") << "order";
}

// OUT1 switched to FIR shows the FIR window; the window manager closes it, and it comes back
// when the view brings it to the front.
void tst_PeqWindows::firclose()
{
    QFETCH(QString, back);
    Ui::FormEq *ui = peq.ui();
    FormFir *fir = formeq->firview;
    peq.dev()->fir[0].firtype = 2; // low-pass: its order and window can be chosen
    peq.pick(4);
    QVERIFY(peq.choose(ui->comboBox_ir, 1));
    QVERIFY(fir->isVisible());
    QVERIFY(modal());

    wmclose(fir);
    QTRY_VERIFY_WITH_TIMEOUT(!fir->isVisible(), 2000);
    QVERIFY(peq.rig->w->isVisible());
    if (back == "channel") {
        peq.pick(0); // an input leaves it as it is
        QVERIFY(!fir->isVisible());
        peq.pick(4);
    } else if (back == "mode") {
        QVERIFY(peq.choose(ui->comboBox_ir, 0));
        QVERIFY(!fir->isVisible());
        QVERIFY(peq.choose(ui->comboBox_ir, 1));
    } else {
        QVERIFY(peq.choose(ui->cbxFirorder, 2));
    }
    QVERIFY(fir->isVisible());
    QVERIFY(fir->isWindow());

    // Closed again, it closes as often as the user asks.
    wmclose(fir);
    QTRY_VERIFY_WITH_TIMEOUT(!fir->isVisible(), 2000);
}

void tst_PeqWindows::phaseclose_data()
{
    QTest::addColumn<QString>("back");

    QTest::newRow("All Pass chosen again") << "type";
    QTest::newRow("the all-pass band's button") << "band";
}

// Band 1 of IN-A made an all-pass band shows the All Pass window; the window manager closes
// it; it comes back when All Pass is chosen again or the band is selected.
void tst_PeqWindows::phaseclose()
{
    QFETCH(QString, back);
    QVERIFY(peq.choose(bandtype(), 5));
    QVERIFY(phase()->isVisible());
    QVERIFY(modal());

    wmclose(phase());
    QTRY_VERIFY_WITH_TIMEOUT(!phase()->isVisible(), 2000);
    QVERIFY(peq.rig->w->isVisible());
    if (back == "type") {
        QVERIFY(peq.choose(bandtype(), 0));
        QVERIFY(!phase()->isVisible());
        QVERIFY(peq.choose(bandtype(), 5));
    } else {
        peq.click("btn1eqbtn");
    }
    QVERIFY(phase()->isVisible());
    QVERIFY(phase()->isWindow());

    wmclose(phase());
    QTRY_VERIFY_WITH_TIMEOUT(!phase()->isVisible(), 2000);
}

// With the main window where start-up puts it and no window manager to place them, the two
// windows leave its menus and tool bar free.
void tst_PeqWindows::placement()
{
    MainWindow *w = peq.rig->w;
    centrewindow(*w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    peq.pick(4);
    QVERIFY(peq.choose(peq.ui()->comboBox_ir, 1));
    QVERIFY(peq.choose(bandtype(), 5));
    QVERIFY(formeq->firview->isVisible());
    QVERIFY(phase()->isVisible());

    auto global = [](QWidget *c) { return QRect(c->mapToGlobal(QPoint(0, 0)), c->size()); };
    const QRect menus
        = global(w->menuFile) | global(w->menuView) | global(w->menuEdit) | global(w->menuHelp);
    const QRect tools = global(w->formtoolbutton);
    for (QWidget *top :
        { static_cast<QWidget *>(formeq->firview), static_cast<QWidget *>(phase()) }) {
        const QRect r = top->frameGeometry();
        QVERIFY2(!r.intersects(menus),
            qPrintable(
                top->windowTitle() + " at " + rect(r) + " covers the menus at " + rect(menus)));
        QVERIFY2(!r.intersects(tools),
            qPrintable(
                top->windowTitle() + " at " + rect(r) + " covers the tool bar at " + rect(tools)));
    }
}

// Offscreen the screen is smaller than the main window. These tests run on the smallest
// common desktop that holds it, where the two windows come nearest to its top rows.
int main(int argc, char **argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("screen.json");
    {
        QFile f(config);
        if (!dir.isValid() || !f.open(QIODevice::WriteOnly))
            return 1;
        f.write(R"({ "screens": [ { "name": "desktop", "x": 0, "y": 0, "width": 1024,
            "height": 768, "logicalDpi": 96 } ] })");
    }
    QByteArray platform = "offscreen:configfile=" + config.toLocal8Bit();
    char option[] = "-platform";
    std::vector<char *> args(argv, argv + argc);
    args.push_back(option);
    args.push_back(platform.data());
    int n = int(args.size());
    QApplication app(n, args.data());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_PeqWindows tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_peqwindows.moc"
