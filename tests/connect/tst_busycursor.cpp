// The pointer while the editor views refuse input: during the views' reload for a unit chosen
// on the device bar, during a connect and its read, and during a tool-bar download, the busy
// cursor shows; while a box or file dialog waits for the user it does not, nor once the views
// take input again. Sampled all along each flow, at the events the flow processes.
#include "ackrequest.h"
#include "choosing.h"
#include "modaldriver.h"
#include "programs.h"
#include "testfiles.h"

#include <QTemporaryDir>

using namespace choosing;

class tst_BusyCursor : public QObject
{
    Q_OBJECT

private slots:
    void pointer_data();
    void pointer();
};

namespace {
enum Flow { unitchosen, chosentwice, connecting, connectcut, downloading };

// What the pointer was while the flow ran, sample by sample.
struct Sampler
{
    Rig &rig;
    QTimer timer;
    int refusing = 0; // samples taken while the views refused input
    int boxes = 0; // samples taken while a box or dialog waited for the user
    QStringList wrong; // each kind of wrong pointer once

    explicit Sampler(Rig &r)
        : rig(r)
    {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] { sample(); });
        timer.start();
    }

    void sample()
    {
        const bool shut = appstate->viewsreloading || AckOperation::programrunning();
        QWidget *modal = QApplication::activeModalWidget();
        const bool box = modal && modal != rig.w;
        const QCursor *c = QApplication::overrideCursor();
        const bool busy = c && c->shape() == Qt::BusyCursor;
        boxes += box;
        QString seen;
        if (shut && !box) {
            ++refusing;
            if (!busy)
                seen = QString("not busy while refusing (%1)").arg(c ? int(c->shape()) : -1);
        } else if (c) {
            seen = QString(box ? "cursor %1 over a box" : "cursor %1 while taking input")
                       .arg(int(c->shape()));
        }
        if (!seen.isEmpty() && !wrong.contains(seen))
            wrong << seen;
    }
};
}

void tst_BusyCursor::pointer_data()
{
    QTest::addColumn<int>("flow");
    QTest::addColumn<bool>("box"); // a box or dialog comes up on the way
    QTest::newRow("unit chosen") << int(unitchosen) << false;
    QTest::newRow("another unit chosen during its reload") << int(chosentwice) << false;
    QTest::newRow("connect") << int(connecting) << false;
    QTest::newRow("connect whose read is cut short") << int(connectcut) << true;
    QTest::newRow("tool-bar download") << int(downloading) << true;
}

void tst_BusyCursor::pointer()
{
    QFETCH(int, flow);
    QFETCH(bool, box);

    Rig rig(1, 0.1);
    EmuUnit &first = rig.bus().addunit(0x18, 1);
    first.setworking(sampleprogram(1));
    rig.bus().addunit(0x18, 2).setworking(sampleprogram(2));
    rig.bus().addunit(0x16, 3).setworking(sampleprogram(3));
    ModalDriver driver;
    rig.search();
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K73");
    writefile(path, sampleprogram(4));
    if (flow == downloading) {
        QVERIFY(connectunit(rig, 0x18, 1));
        driver.filenames << path;
    } else {
        rig.choose(slotof(0x18, 1));
    }
    if (flow == connectcut)
        first.setfault(0x61, EmuFault::never());
    QVERIFY(!QApplication::overrideCursor());
    QMetaObject::Connection once;
    if (flow == chosentwice) {
        once = QObject::connect(rig.w, &MainWindow::updatepeqview, rig.w, [&] {
            QObject::disconnect(once);
            QTimer::singleShot(0, rig.w, [&] { rig.choose(slotof(0x16, 3)); });
        });
    }

    Sampler sampler(rig);
    switch (flow) {
    case unitchosen:
    case chosentwice:
        rig.choose(slotof(0x18, 2));
        break;
    case connecting:
    case connectcut:
        rig.clickconnect();
        break;
    case downloading:
        QTest::mouseClick(rig.toolbutton("Down_Button"), Qt::LeftButton);
        break;
    }
    sampler.sample();
    sampler.timer.stop();

    QVERIFY(sampler.refusing > 0);
    QCOMPARE(sampler.boxes > 0, box);
    QCOMPARE(sampler.wrong.join("; "), QString());
    QVERIFY(!appstate->viewsreloading && !AckOperation::programrunning());
    QVERIFY(!QApplication::overrideCursor());
    // The flow went as it should, so the pointer was watched along the real thing.
    const QStringList titles
        = flow == connectcut ? QStringList { "Load Data Failed" } : QStringList();
    QCOMPARE(driver.titles(), titles);
    if (flow == chosentwice)
        QCOMPARE(appstate->curdev, finddevicerec(0x16, 3));
    if (flow == connecting || flow == downloading)
        QVERIFY(appstate->curdev->online);
    if (flow == downloading)
        QCOMPARE(first.working(), sampleprogram(4));
}

QTEST_MAIN(tst_BusyCursor)
#include "tst_busycursor.moc"
