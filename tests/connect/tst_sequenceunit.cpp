// A request sequence (the tool-bar download, the connect and its read) belongs to the unit and
// the port it began on, from its first request to its last: the port closed or the unit gone at
// any moment of it ends it at once with its message, sends nothing more, and nothing reaches
// another unit. Another unit chosen on the device bar waits for the sequence's end.
#include "ackrequest.h"
#include "choosing.h"
#include "modaldriver.h"
#include "programs.h"
#include "rig.h"
#include "testfiles.h"

#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>

namespace {
const char *const faultnames[] = { "port closed", "unit offline" };

// Two units on one line, both found: the second connected, the first current (and connected
// when asked for).
struct TwoUnits
{
    TwoUnits(double scale, bool connectfirst)
        : rig(1, scale)
        , a(rig.bus().addunit(0x18, 1))
        , b(rig.bus().addunit(0x18, 2))
    {
        a.setworking(sampleprogram(31));
        b.setworking(sampleprogram(32));
        rig.search();
        rig.choose(1);
        rig.clickconnect();
        rig.choose(0);
        if (connectfirst)
            rig.clickconnect();
        one = finddevicerec(0x18, 1);
        two = finddevicerec(0x18, 2);
    }
    QList<EmuFrame> toa() { return rig.bus().framesto(0x18, 1); }
    QList<EmuFrame> tob() { return rig.bus().framesto(0x18, 2); }

    Rig rig;
    EmuUnit &a;
    EmuUnit &b;
    DeviceRecord *one = nullptr;
    DeviceRecord *two = nullptr;
};

// Puts the fault on the line once, and notes what the first unit had received by then.
struct Strike
{
    TwoUnits &line;
    int fault;
    bool done = false;
    qsizetype sent = -1;
    QElapsedTimer since;

    // In the codec's dispatch the unit's disconnect was armed with Rig::disconnectafter.
    void operator()(bool indispatch = false)
    {
        if (done)
            return;
        done = true;
        sent = line.toa().size();
        // The sequence waits below this slot until the unit's report is in.
        if (fault != unitoffline || !indispatch)
            line.rig.strike(LineFault(fault), line.one);
        since.start();
    }
};

// Runs fn once, as soon as the bench holds n frames of this code.
void atframes(Rig &rig, int code, int n, std::function<void()> fn)
{
    auto *watch = new QTimer(rig.w);
    QObject::connect(watch, &QTimer::timeout, rig.w, [&rig, code, n, fn, watch] {
        if (rig.bus().count(code) < n)
            return;
        watch->stop();
        watch->deleteLater();
        fn();
    });
    watch->start(5);
}

QStringList codes(const QList<EmuFrame> &frames)
{
    QStringList list;
    for (const EmuFrame &f : frames)
        list << QString::asprintf("%02x", f.code);
    return list;
}

int block(const QString &text)
{
    return text.mid(2, 2).toInt(nullptr, 16);
}

// Clicks Open with this program's file chosen in the dialog.
void download(Rig &rig, ModalDriver &driver, const QByteArray &program)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K73");
    writefile(path, program);
    driver.filenames << path;
    rig.bus().clearframes();
    QTest::mouseClick(rig.toolbutton("Down_Button"), Qt::LeftButton);
}
}

class tst_SequenceUnit : public QObject
{
    Q_OBJECT

private slots:
    void downloadends_data();
    void downloadends();
    void connectreadends_data();
    void connectreadends();
    void remotemenurefused();
    void findonlinerefused();
    void connectwaitends_data();
    void connectwaitends();
    void devicebarwaits_data();
    void devicebarwaits();
    void devicebarinsave_data();
    void devicebarinsave();
    void devicebarbeforefailure();
};

namespace {
enum DownloadMoment {
    beforefirstblock,
    blocksettle,
    afterblock3,
    afterlastblock,
    afterwrites,
    recallwait,
};

// Strikes at the moment of a download; for the recall's wait the caller makes its answer late.
void atdownload(TwoUnits &line, int moment, Strike &strike)
{
    Rig &rig = line.rig;
    switch (moment) {
    case beforefirstblock:
        // After the main window's own slot, which has shown the file's program.
        QObject::connect(rig.toolbar(), &FormToolButton::updataallviews, rig.w, [&] { strike(); });
        break;
    case blocksettle:
        atframes(rig, 0x60, 5, [&] { strike(); });
        break;
    case afterblock3:
    case afterlastblock: {
        const int b = moment == afterblock3 ? 3 : 25;
        if (strike.fault == unitoffline)
            Rig::disconnectafter(line.a, 0x60, b);
        QObject::connect(&comctrl, &CComCtrl::writeok, rig.w, [&, b](const QString &text) {
            if (block(text) == b)
                strike(true);
        });
        break;
    }
    case afterwrites:
        // Block 25's answer, its settle, then well inside the waits before the recall.
        QObject::connect(&comctrl, &CComCtrl::writeok, rig.w, [&](const QString &text) {
            if (block(text) == 25)
                QTimer::singleShot(scaledms(300), rig.w, [&] { strike(); });
        });
        break;
    case recallwait:
        atframes(rig, 0x62, 1, [&] { strike(); });
        break;
    }
}
}

void tst_SequenceUnit::downloadends_data()
{
    QTest::addColumn<int>("moment");
    QTest::addColumn<int>("fault");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("boundms"); // from the fault to the message
    const char *const moments[] = { "before the first block", "settling after a block",
        "after block 3's answer", "after the last block's answer", "in the waits after the writes",
        "waiting for the recall" };
    for (int m = beforefirstblock; m <= recallwait; ++m)
        for (int f = portclosed; f <= unitoffline; ++f)
            QTest::newRow(qPrintable(QString("%1, %2").arg(moments[m], faultnames[f])))
                << m << f << 0.1 << 500;
    QTest::newRow("settling after a block, port closed, real time")
        << int(blocksettle) << int(portclosed) << 1.0 << 500;
    QTest::newRow("in the waits after the writes, unit offline, real time")
        << int(afterwrites) << int(unitoffline) << 1.0 << 250;
}

void tst_SequenceUnit::downloadends()
{
    QFETCH(int, moment);
    QFETCH(int, fault);
    QFETCH(double, scale);
    QFETCH(int, boundms);
    TwoUnits line(0.1, true);
    Rig &rig = line.rig;
    QCOMPARE(appstate->curdev, line.one);
    QVERIFY(line.one->online && line.two->online);
    const QByteArray bbefore = line.b.working();
    const QByteArray twobefore = line.two->images[0].tobytes();
    settimescale(scale);

    Strike strike { line, fault };
    atdownload(line, moment, strike);
    if (moment == recallwait)
        line.a.setfault(0x62, EmuFault::late(3000));
    ModalDriver driver;
    download(rig, driver, sampleprogram(33));
    const qint64 took = strike.since.elapsed();

    QVERIFY(strike.done);
    QVERIFY2(took < boundms, qPrintable(QString::number(took)));
    QCOMPARE(driver.titles(), QStringList { "Download Program Failed " });
    QVERIFY2(rig.strays().isEmpty(), qPrintable(rig.strays().join("; ")));
    QTest::qWait(300);
    QCOMPARE(line.toa().size(), strike.sent);
    QVERIFY2(line.tob().isEmpty(), qPrintable(codes(line.tob()).join(' ')));
    QCOMPARE(line.b.working(), bbefore);
    QVERIFY(line.b.connected());
    QCOMPARE(int(line.two->online), 1);
    QCOMPARE(line.two->images[0].tobytes(), twobefore);
    QCOMPARE(appstate->curdev, line.one);
    QCOMPARE(comctrl.portopen, fault != portclosed);
}

namespace {
enum ReadMoment { beforefirstread, readgap, afterblock9, lastgap, connectwait };

// Strikes at the moment of a connect and its read; for the connect's wait the caller makes the
// answer late.
void atconnectread(TwoUnits &line, int moment, Strike &strike)
{
    Rig &rig = line.rig;
    switch (moment) {
    case beforefirstread:
        if (strike.fault == unitoffline)
            Rig::disconnectafter(line.a, 0x02);
        // After the main window's own slot, which took the answer.
        QObject::connect(&comctrl, &CComCtrl::connectok, rig.w, [&](const QString &text) {
            if (text.mid(4, 2) == "02")
                strike(true);
        });
        break;
    case readgap:
        atframes(rig, 0x61, 5, [&] { strike(); });
        break;
    case afterblock9:
        if (strike.fault == unitoffline)
            Rig::disconnectafter(line.a, 0x61, 9);
        QObject::connect(&comctrl, &CComCtrl::loadcurprogramdata, rig.w, [&](const QString &data) {
            if (block(data) == 9)
                strike(true);
        });
        break;
    case lastgap:
        atframes(rig, 0x61, 26, [&] { strike(); });
        break;
    case connectwait:
        atframes(rig, 0x02, 1, [&] { strike(); });
        break;
    }
}
}

void tst_SequenceUnit::connectreadends_data()
{
    QTest::addColumn<int>("moment");
    QTest::addColumn<int>("fault");
    QTest::addColumn<double>("scale");
    const char *const moments[] = { "after the connect answer", "in the gap after a request",
        "after block 9's answer", "in the gap after the last request" };
    for (int m = beforefirstread; m <= lastgap; ++m)
        for (int f = portclosed; f <= unitoffline; ++f)
            QTest::newRow(qPrintable(QString("%1, %2").arg(moments[m], faultnames[f])))
                << m << f << 0.1;
    QTest::newRow("after block 9's answer, unit offline, real time")
        << int(afterblock9) << int(unitoffline) << 1.0;
}

void tst_SequenceUnit::connectreadends()
{
    QFETCH(int, moment);
    QFETCH(int, fault);
    QFETCH(double, scale);
    TwoUnits line(0.1, false);
    Rig &rig = line.rig;
    QCOMPARE(appstate->curdev, line.one);
    QVERIFY(!line.one->online && line.two->online);
    const QByteArray onebefore = line.one->images[0].tobytes();
    const QByteArray bbefore = line.b.working();
    const QByteArray twobefore = line.two->images[0].tobytes();
    settimescale(scale);

    Strike strike { line, fault };
    atconnectread(line, moment, strike);
    ModalDriver driver;
    rig.bus().clearframes();
    rig.clickconnect();
    const qint64 took = strike.since.elapsed();

    QVERIFY(strike.done);
    QVERIFY2(took < 500, qPrintable(QString::number(took)));
    QCOMPARE(driver.titles(), QStringList { "Load Data Failed" });
    QTest::qWait(300);
    QCOMPARE(line.toa().size(), strike.sent);
    QVERIFY2(line.tob().isEmpty(), qPrintable(codes(line.tob()).join(' ')));
    // The read is not taken for the unit's program, in either record.
    QCOMPARE(line.one->images[0].tobytes(), onebefore);
    QVERIFY(line.one->dataname != "Online Data");
    QCOMPARE(line.b.working(), bbefore);
    QVERIFY(line.b.connected());
    QCOMPARE(int(line.two->online), 1);
    QCOMPARE(line.two->images[0].tobytes(), twobefore);
    QCOMPARE(appstate->curdev, line.one);
}

// The Remote menu during a download takes no click, as every other menu: open, it would hold
// the block writes in its waits for as long as it stays open. "No Connection" chosen from it
// right after block 3's answer changes nothing; the download ends as it would have.
void tst_SequenceUnit::remotemenurefused()
{
    Rig rig(1, 0.3);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    rig.connectfirst();
    DeviceRecord *dev = appstate->curdev;
    QVERIFY(dev->online);
    bool tried = false;
    bool chosen = false;
    connect(&comctrl, &CComCtrl::writeok, rig.w, [&](const QString &text) {
        if (block(text) != 3 || tried)
            return;
        tried = true;
        chosen = Rig::choosemenu(rig.w->menuEdit, rig.w->actnoconnection);
    });
    ModalDriver driver;
    const QByteArray program = sampleprogram(34);
    download(rig, driver, program);

    QVERIFY(tried);
    QVERIFY(!chosen);
    QVERIFY(!rig.w->remotemenu->isVisible());
    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
    QVERIFY2(rig.strays().isEmpty(), qPrintable(rig.strays().join("; ")));
    QTest::qWait(300);
    QCOMPARE(codes(rig.bus().frames()), QStringList(26, "60") << "62");
    QVERIFY(comctrl.portopen);
    QCOMPARE(unit.working(), program);
    QCOMPARE(appstate->curdev, dev);
    QVERIFY(dev->online);
    // Once the download is over the menu cuts the line again.
    QVERIFY(Rig::choosemenu(rig.w->menuEdit, rig.w->actnoconnection));
    QVERIFY(!comctrl.portopen);
}

// "Find Online" during a download is refused: the Device menu does not open, no probe comes
// between the download's requests, the port stays the one it writes on, and the download
// ends as it would have.
void tst_SequenceUnit::findonlinerefused()
{
    Rig rig(1, 0.3);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    rig.connectfirst();
    DeviceRecord *dev = appstate->curdev;
    QVERIFY(dev->online);
    const unsigned opens = comctrl.opens;
    bool tried = false;
    bool chosen = false;
    connect(&comctrl, &CComCtrl::writeok, rig.w, [&](const QString &text) {
        if (block(text) == 3 && !tried) {
            tried = true;
            chosen = Rig::choosemenu(rig.w->menuView, rig.w->actfindonline);
        }
    });
    ModalDriver driver;
    const QByteArray program = sampleprogram(35);
    download(rig, driver, program);

    QVERIFY(tried);
    QVERIFY(!chosen);
    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
    QTest::qWait(300);
    QCOMPARE(codes(rig.bus().frames()), QStringList(26, "60") << "62");
    QVERIFY(comctrl.portopen);
    QCOMPARE(comctrl.opens, opens);
    QCOMPARE(int(appstate->slotonline[0]), 1);
    QCOMPARE(unit.working(), program);
    QCOMPARE(appstate->curdev, dev);
    // Once the download is over a search runs again.
    rig.bus().clearframes();
    rig.search();
    QVERIFY(rig.bus().count(0x01) > 0);
}

void tst_SequenceUnit::connectwaitends_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("port closed") << int(portclosed);
}

// The first unit answers its connect late; meanwhile the port is closed. The connect ends
// there: the other unit gets nothing and stays online, and the first unit's late answer
// connects nobody.
void tst_SequenceUnit::connectwaitends()
{
    QFETCH(int, fault);
    TwoUnits line(0.3, false);
    Rig &rig = line.rig;
    QVERIFY(!line.one->online && line.two->online);
    settimescale(1.0);
    line.a.setfault(0x02, EmuFault::late(1500));
    Strike strike { line, fault };
    atframes(rig, 0x02, 1, [&] { strike(); });
    ModalDriver driver;
    rig.bus().clearframes();
    rig.clickconnect();
    const qint64 took = strike.since.elapsed();

    QVERIFY(strike.done);
    QVERIFY2(took < 300, qPrintable(QString::number(took)));
    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
    // The late answer comes and goes.
    QTest::qWait(2000);
    QVERIFY2(line.tob().isEmpty(), qPrintable(codes(line.tob()).join(' ')));
    QVERIFY(line.b.connected());
    QCOMPARE(int(line.two->online), 1);
    QCOMPARE(int(line.one->online), 0);
    QCOMPARE(rig.bus().count(0x61), 0);
    QCOMPARE(appstate->curdev, line.one);
    QCOMPARE(codes(line.toa()), QStringList { "02" });
}

void tst_SequenceUnit::devicebarwaits_data()
{
    QTest::addColumn<bool>("downloading"); // else the connect and its read
    QTest::addColumn<int>("moment");
    QTest::addColumn<double>("scale");
    const char *const downloads[] = { "before the first block", "settling after a block",
        "after block 3's answer", "after the last block's answer", "in the waits after the writes",
        "waiting for the recall" };
    for (int m = beforefirstblock; m <= recallwait; ++m)
        QTest::newRow(qPrintable(QString("download, ") + downloads[m])) << true << m << 0.1;
    const char *const reads[]
        = { "after the connect answer", "in the gap after a request", "after block 9's answer",
              "in the gap after the last request", "waiting for the connect answer" };
    for (int m = beforefirstread; m <= connectwait; ++m)
        QTest::newRow(qPrintable(QString("connect, ") + reads[m])) << false << m << 0.1;
    QTest::newRow("download, in the waits after the writes, real time")
        << true << int(afterwrites) << 1.0;
    QTest::newRow("connect, waiting for the connect answer, real time")
        << false << int(connectwait) << 1.0;
}

// The second unit chosen on the device bar at a moment of the download or of the connect and
// its read: the sequence goes on to its end on its own unit, which takes the whole program, and
// the second unit gets nothing meanwhile. Until then frames go to the first unit and the bar
// says so; then the second unit is current and takes the next edit.
void tst_SequenceUnit::devicebarwaits()
{
    QFETCH(bool, downloading);
    QFETCH(int, moment);
    QFETCH(double, scale);
    TwoUnits line(0.1, downloading);
    Rig &rig = line.rig;
    QCOMPARE(appstate->curdev, line.one);
    const QByteArray bbefore = line.b.working();
    const QByteArray twobefore = line.two->images[0].tobytes();
    settimescale(scale);

    Strike strike { line, otherunit };
    bool stayed = false;
    const auto check = [&] {
        stayed = appstate->curdev == line.one && appstate->curaddr == 1
            && choosing::checkedslots(rig) == QList<int> { 0 };
    };
    if (downloading) {
        atdownload(line, moment, strike);
        if (moment == recallwait)
            line.a.setfault(0x62, EmuFault::late(scaledms(600)));
    } else {
        atconnectread(line, moment, strike);
        // Late, but inside the connect's 1.1 s.
        if (moment == connectwait)
            line.a.setfault(0x02, EmuFault::late(scaledms(400)));
    }
    // Right after the click, before anything else is handled.
    connect(rig.devicebutton(1), &QPushButton::clicked, rig.w, check, Qt::QueuedConnection);
    ModalDriver driver;
    const QByteArray program = sampleprogram(36);
    if (downloading) {
        download(rig, driver, program);
    } else {
        rig.bus().clearframes();
        rig.clickconnect();
    }

    QVERIFY(strike.done);
    QVERIFY(stayed);
    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
    QTRY_COMPARE_WITH_TIMEOUT(appstate->curdev, line.two, 2000);
    QTest::qWait(200);
    QVERIFY2(line.tob().isEmpty(), qPrintable(codes(line.tob()).join(' ')));
    QCOMPARE(line.b.working(), bbefore);
    QCOMPARE(line.two->images[0].tobytes(), twobefore);
    // Under load a block may be asked for or written again; the unit's program is what counts.
    const QStringList toa = codes(line.toa());
    if (downloading) {
        QVERIFY2(toa.count("60") >= 26 && toa.count("60") + toa.count("62") == toa.size()
                && toa.last() == "62",
            qPrintable(toa.join(' ')));
        QCOMPARE(line.a.working(), program);
        QCOMPARE(line.one->images[0].tobytes(), program);
    } else {
        QVERIFY2(toa.size() >= 27 && toa.first() == "02" && toa.count("61") == toa.size() - 1,
            qPrintable(toa.join(' ')));
        QCOMPARE(int(line.one->online), 1);
        QCOMPARE(line.one->dataname, QString("Online Data"));
        QCOMPARE(line.one->images[0].tobytes(), line.a.working());
    }
    settimescale(0.1);
    choosing::takesnextedit(rig, line.two, line.one);
}

void tst_SequenceUnit::devicebarinsave_data()
{
    QTest::addColumn<int>("clickms"); // after the file is named, at scale 1
    QTest::addColumn<double>("scale");
    // The file is written after 30 of the save's 100 waits of 80 ms, at 2400 ms.
    QTest::newRow("before the file is written") << 1000 << 0.3;
    QTest::newRow("after the file is written") << 5000 << 0.3;
    QTest::newRow("before the file is written, real time") << 1000 << 1.0;
}

// The second unit chosen on the device bar while Save File shows its progress: the file holds
// the first unit's program as a save without the click writes it, the second unit gets
// nothing meanwhile, and then it is current and takes the next edit.
void tst_SequenceUnit::devicebarinsave()
{
    QFETCH(int, clickms);
    QFETCH(double, scale);
    TwoUnits line(0.1, true);
    Rig &rig = line.rig;
    QCOMPARE(appstate->curdev, line.one);
    QTemporaryDir dir;
    const QString reference = dir.filePath("reference.K73");
    const QString named = dir.filePath("named.K73");
    ModalDriver driver;
    driver.filenames << reference;
    settimescale(scale);
    QTest::mouseClick(rig.toolbutton("Save_Button"), Qt::LeftButton);
    QVERIFY(QFile::exists(reference));

    Strike strike { line, otherunit };
    bool stayed = false;
    bool inside = false;
    driver.filenames << named;
    driver.onfiledialog = [&](QFileDialog *) {
        QTimer::singleShot(scaledms(clickms), rig.w, [&] {
            inside = AckOperation::running();
            strike();
            stayed
                = appstate->curdev == line.one && choosing::checkedslots(rig) == QList<int> { 0 };
        });
    };
    rig.bus().clearframes();
    QTest::mouseClick(rig.toolbutton("Save_Button"), Qt::LeftButton);
    const QList<EmuFrame> tobduring = line.tob();

    QVERIFY(strike.done);
    QVERIFY(inside);
    QVERIFY(stayed);
    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
    QVERIFY2(tobduring.isEmpty(), qPrintable(codes(tobduring).join(' ')));
    QCOMPARE(readfile(named), readfile(reference));
    QCOMPARE(readfile(named).size(), 1664);
    settimescale(0.1);
    choosing::takesnextedit(rig, line.two, line.one);
}

// The second unit chosen on the device bar during a download whose unit then stops answering:
// the download ends on its own unit with its message, which the user reads about that unit;
// only then is the second unit current, and it got nothing meanwhile.
void tst_SequenceUnit::devicebarbeforefailure()
{
    TwoUnits line(0.1, true);
    Rig &rig = line.rig;
    const QByteArray bbefore = line.b.working();
    EmuFault silent = EmuFault::never();
    for (int b = 10; b < 26; ++b)
        silent.onlyblocks << b;
    line.a.setfault(0x60, silent);
    Strike strike { line, otherunit };
    atdownload(line, afterblock3, strike);
    ModalDriver driver;
    DeviceRecord *currentatbox = nullptr;
    QList<EmuFrame> tobatbox;
    QTimer look;
    connect(&look, &QTimer::timeout, [&] {
        if (!currentatbox && qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            currentatbox = appstate->curdev;
            tobatbox = line.tob();
        }
    });
    look.start(5);
    download(rig, driver, sampleprogram(36));

    QVERIFY(strike.done);
    QCOMPARE(driver.titles(), QStringList { "Download Program Failed " });
    QCOMPARE(currentatbox, line.one);
    QVERIFY2(tobatbox.isEmpty(), qPrintable(codes(tobatbox).join(' ')));
    const QStringList toa = codes(line.toa());
    QVERIFY2(!toa.contains("62"), qPrintable(toa.join(' ')));
    QTRY_COMPARE_WITH_TIMEOUT(appstate->curdev, line.two, 2000);
    QCOMPARE(line.b.working(), bbefore);
    choosing::takesnextedit(rig, line.two, line.one);
}

QTEST_MAIN(tst_SequenceUnit)
#include "tst_sequenceunit.moc"
