#include "formgain.h"
#include "formmainview.h"
#include "modaldriver.h"
#include "programs.h"
#include "rig.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QMdiArea>
#include <QSignalSpy>

// Connecting a unit and reading its working program, against emulated units.
class tst_Connect : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared here; one ending in _data fills the rows for
    // the slot it is named after.
    void readsworkingprogram();
    void rerequestsmissingblocks_data();
    void rerequestsmissingblocks();
    void incompletereadkeepsrecord();
    void silentunit();
    void portvanishesduringread();
    void lockedunit_data();
    void lockedunit();
    void shortconnectreply_data();
    void shortconnectreply();
    void shortlockreply();
    void disconnect();
    void noconnectionkeepsrecord();
    void setviewbutton_data();
    void setviewbutton();
    void mutereport();
    void quickconnectlinks_data();
    void quickconnectlinks();
    void pendingeditbeforeleaving_data();
    void pendingeditbeforeleaving();
    void otherunitchosenduringread();
};

// Real time: the connect wait and the 26 block requests 120 ms apart.
void tst_Connect::readsworkingprogram()
{
    Rig rig(1, 0.3);
    EmuUnit &unit = rig.bus().addunit(0x16, 7);
    unit.setworking(sampleprogram(3));
    unit.setcurprogram(12);
    rig.search();
    rig.choose(0);
    // Only the search ran on the shortened time scale; the gaps between block requests are
    // measured below and need the real one.
    settimescale(1.0);
    using Update = void (MainWindow::*)(int);
    const Update updates[] = { &MainWindow::updatemainview, &MainWindow::updategainview,
        &MainWindow::updatedelayview, &MainWindow::updategeqview, &MainWindow::updatepeqview,
        &MainWindow::updatelimitview, &MainWindow::updatelimitview2 };
    // Created after the unit was chosen, so the spies count only the reloads that the connect
    // causes, not those of the choice.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (Update u : updates)
        spies.push_back(std::make_unique<QSignalSpy>(rig.w, u));
    rig.bus().clearframes();
    QString during;
    // Fires inside clickconnect: the 25 gaps of 120 ms alone take 3 s, so at 2 s the read is still
    // running and its status text can be caught.
    QTimer::singleShot(2000, [&] { during = rig.w->comshow->text(); });
    rig.clickconnect();

    QCOMPARE(during, QString("Load Data..."));
    DeviceRecord *dev = appstate->curdev;
    QCOMPARE(dev, finddevicerec(0x16, 7));
    QCOMPARE(int(dev->online), 1);
    QCOMPARE(int(dev->curprogram), 12);
    QCOMPARE(dev->dataname, QString("Online Data"));
    QCOMPARE(dev->images[0].tobytes(), unit.working());
    // The fields were unpacked from it.
    QCOMPARE(dev->chgain[5].level, 100 + 17 * 5 + 3);
    // sampleprogram(3) gives output 2 the value (2 + 3) & 0x0f = 5.
    QCOMPARE(int(dev->routing[2]), (2 + 3) & 0x0f);
    // The name comes back with its padding: 8 characters and 12 blanks.
    QCOMPARE(dev->getcurname(), QString("SAMPLE 3").leftJustified(20));

    // One connect, then blocks 0..25 of the working program, 120 ms apart.
    QCOMPARE(rig.bus().count(0x02), 1);
    const QList<EmuFrame> reads = rig.bus().frames(0x61);
    QCOMPARE(reads.size(), 26);
    for (int b = 0; b < 26; ++b) {
        // A request carries 00 and the block number, so block 9 is 00 09. fromHex is used because
        // a plain string literal would end at the zero byte.
        QCOMPARE(reads[b].data, QByteArray::fromHex("00") + char(b));
        QCOMPARE(reads[b].addr, quint8(7));
        QCOMPARE(reads[b].type, quint8(0x16));
    }
    // The first and last of 26 requests enclose 25 gaps: 3,000,000 us nominally, of which 90
    // percent, 2,700,000 us, must have passed.
    const qint64 span = reads.last().tus - reads.first().tus;
    QVERIFY2(span >= 25 * 120 * 1000 * 9 / 10, qPrintable(QString::number(span)));
    // Every view was told to reload for the 2-in/6-out model.
    for (const auto &spy : spies) {
        QVERIFY(!spy->isEmpty());
        QCOMPARE(spy->last().at(0).toInt(), 1);
    }
    QCOMPARE(rig.w->comshow->text(), QString("Online..."));
    QCOMPARE(rig.toolbutton("btnExcel")->toolTip(), QString("Disonnect Device"));
}

// Each row lists the blocks whose first answer gets lost. The numbers must ascend, since the test
// compares them in order with the re-requests.
void tst_Connect::rerequestsmissingblocks_data()
{
    QTest::addColumn<QList<int>>("dropped");
    QTest::newRow("one block") << QList<int> { 9 };
    QTest::newRow("first and last") << QList<int> { 0, 25 };
    QTest::newRow("three") << QList<int> { 4, 5, 17 };
}

// Loses some block answers in the first pass and checks that just those blocks are asked for again
// and the record still ends up complete.
void tst_Connect::rerequestsmissingblocks()
{
    QFETCH(QList<int>, dropped);
    Rig rig(1, 0.5);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    unit.setworking(sampleprogram(5));
    // As many answers are dropped as blocks are listed, so each block loses one and its repeat
    // gets through. For 4, 5, 17 that makes 29 requests, the last three for those blocks.
    EmuFault f = EmuFault::dropfirst(int(dropped.size()));
    f.onlyblocks = dropped;
    unit.setfault(0x61, f);
    rig.connectfirst();
    const QList<EmuFrame> reads = rig.bus().frames(0x61);
    QCOMPARE(reads.size(), 26 + int(dropped.size()));
    // The re-requests ask for the missing blocks, lowest first.
    for (int i = 0; i < dropped.size(); ++i)
        QCOMPARE(int(quint8(reads[26 + i].data.at(1))), dropped[i]);
    QCOMPARE(appstate->curdev->images[0].tobytes(), unit.working());
    QCOMPARE(appstate->curdev->dataname, QString("Online Data"));
}

// One block never arrives although the unit stays connected: the read must end with a message and
// leave both the stored image and the unpacked fields as they were.
void tst_Connect::incompletereadkeepsrecord()
{
    Rig rig(1, 0.5);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    unit.setworking(sampleprogram(6));
    EmuFault f = EmuFault::never();
    f.onlyblocks = { 13 };
    unit.setfault(0x61, f);
    // Must exist before the connect click, because the failure message comes up while that click
    // is still being handled.
    ModalDriver boxes;
    rig.search();
    rig.choose(0);
    DeviceRecord *dev = appstate->curdev;
    const QByteArray before = dev->images[0].tobytes();
    // Packs the record's fields back into an image, so that a partial unpacking shows even if
    // images[0] stayed untouched.
    dev->packimage();
    const QByteArray fieldsbefore = dev->packedimage.tobytes();
    rig.clickconnect();

    // 26 requests and 11 more for the missing block, then it gives up.
    const QList<EmuFrame> reads = rig.bus().frames(0x61);
    QCOMPARE(reads.size(), 26 + 11);
    for (int i = 26; i < reads.size(); ++i)
        QCOMPARE(int(reads[i].data.at(1)), 13);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].kind, QString("critical"));
    // The record is not taken for the unit's program.
    QCOMPARE(dev->images[0].tobytes(), before);
    dev->packimage();
    QCOMPARE(dev->packedimage.tobytes(), fieldsbefore);
    // A complete read renames the data to "Online Data"; the old name shows that this one was not
    // accepted.
    QCOMPARE(dev->dataname, QString("PC Init Data"));
    // The connect itself was answered, so giving up the read does not take the unit offline.
    QCOMPARE(int(dev->online), 1);
}

// The serial line disappears while the program is being read: the read gives up with its
// message and the record is not taken for the unit's program.
void tst_Connect::portvanishesduringread()
{
    Rig rig(1, 0.3);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    unit.setworking(sampleprogram(6));
    ModalDriver boxes;
    rig.search();
    rig.choose(0);
    DeviceRecord *dev = appstate->curdev;
    const QByteArray before = dev->images[0].tobytes();
    // A plain QTimer, not affected by the rig's time scale. It fires inside clickconnect, while
    // blocks are still being requested.
    QTimer::singleShot(500, [&] { rig.bus().close(); });
    rig.clickconnect();

    QCOMPARE(boxes.titles().size(), 1);
    QCOMPARE(boxes.boxes[0].kind, QString("critical"));
    QCOMPARE(dev->images[0].tobytes(), before);
    QCOMPARE(dev->dataname, QString("PC Init Data"));
}

// Real time: the eleven 100 ms looks for the connect answer.
void tst_Connect::silentunit()
{
    Rig rig(1, 0.3);
    EmuUnit &unit = rig.bus().addunit(0x18, 2);
    rig.search();
    rig.choose(0);
    settimescale(1.0);
    unit.setfault(0x02, EmuFault::never());
    rig.bus().clearframes();
    QElapsedTimer t;
    t.start();
    rig.clickconnect();
    const qint64 ms = t.elapsed();
    // Eleven looks 100 ms apart make about 1100 ms; the lower bound leaves a little slack, the
    // upper one only catches a hang.
    QVERIFY2(ms >= 1000 && ms < 5000, qPrintable(QString::number(ms)));
    // Gives late frames time to arrive, so the counts below would show a repeated connect or a
    // read started anyway.
    QTest::qWait(300);
    QCOMPARE(rig.bus().count(0x02), 1);
    // The failed connect is closed with one disconnect frame.
    QCOMPARE(rig.bus().count(0x03), 1);
    QCOMPARE(rig.bus().count(0x61), 0);
    QCOMPARE(int(appstate->curdev->online), 0);
    QCOMPARE(rig.toolbutton("btnExcel")->toolTip(), QString("Connect  Device"));
}

// Pairs each lock value with whether the gain view may still be opened; only lock 1, which blocks
// changes but not viewing, allows it.
void tst_Connect::lockedunit_data()
{
    QTest::addColumn<int>("lock");
    QTest::addColumn<bool>("gainshows");
    QTest::newRow("change only") << 1 << true;
    QTest::newRow("change and view") << 2 << false;
    QTest::newRow("everything") << 4 << false;
}

// The lock state arrives with the connect answer, so the unit is locked before connecting and the
// view button is tried afterwards.
void tst_Connect::lockedunit()
{
    QFETCH(int, lock);
    QFETCH(bool, gainshows);
    Rig rig(1, 0.3);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    unit.setlock(lock, "12345678");
    rig.connectfirst();
    QCOMPARE(int(appstate->curdev->lockstate), lock);
    QCOMPARE(rig.w->mdiArea->activeSubWindow(), appstate->subwinmain);
    // The gain view button leaves the overview in front while the unit refuses viewing.
    QTest::mouseClick(rig.w->pushButton_2, Qt::LeftButton);
    // Both sides are bool: the gain view must come to the front when viewing is allowed and must
    // not when it is refused.
    QCOMPARE(rig.w->mdiArea->activeSubWindow() == appstate->subwingain, gainshows);
    QCOMPARE(appstate->subwingain->isVisible(), gainshows);
}

// Numbers of data bytes in the cut answer. Five is one byte short, so a whole answer has six.
void tst_Connect::shortconnectreply_data()
{
    QTest::addColumn<int>("databytes");
    QTest::newRow("no data") << 0;
    QTest::newRow("lock state only") << 2;
    QTest::newRow("one byte short") << 5;
}

// A connect answer too short to carry the lock state and program is no connect: the cut
// would read checksum and end-marker bytes as the lock state.
void tst_Connect::shortconnectreply()
{
    QFETCH(int, databytes);
    Rig rig(1, 0.3);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    // A nonzero lock makes a wrongly accepted answer visible: the record's lockstate must stay 0
    // even in the row whose two bytes do carry the lock state.
    unit.setlock(2, "12345678");
    unit.setfault(0x02, EmuFault::shortanswer(databytes));
    rig.search();
    rig.choose(0);
    rig.clickconnect();
    QTest::qWait(300);
    QCOMPARE(int(appstate->curdev->online), 0);
    QCOMPARE(int(appstate->curdev->lockstate), 0);
    QCOMPARE(rig.bus().count(0x61), 0);
}

// Sends lock answers unasked, first without data and then with one byte, and watches the stored
// result.
void tst_Connect::shortlockreply()
{
    Rig rig(1, 0.3);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    rig.connectfirst();
    // Preset to 1 so that the 0 of the whole answer below is seen as a change.
    appstate->curdev->lockresult = 1;
    // A data-less answer is dropped; a whole one is stored.
    unit.sendframe(0x10, QByteArray());
    // currentreply is hex text, two characters a byte, so position 10 is the sixth byte, the
    // frame's code. Waiting for it proves the short answer was received; otherwise the next check
    // could pass just because nothing had come yet.
    QTRY_VERIFY_WITH_TIMEOUT(comctrl.currentreply.mid(10, 2) == QLatin1String("10"), 3000);
    QCOMPARE(int(appstate->curdev->lockresult), 1);
    unit.sendframe(0x10, QByteArray::fromHex("00"));
    QTRY_COMPARE_WITH_TIMEOUT(int(appstate->curdev->lockresult), 0, 3000);
}

// The button that connected the unit also disconnects it; record, emulated unit, status text and
// tool tip must agree afterwards.
void tst_Connect::disconnect()
{
    Rig rig(1, 0.3);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    rig.connectfirst();
    DeviceRecord *dev = appstate->curdev;
    QCOMPARE(int(dev->online), 1);
    QVERIFY(unit.connected());
    // Set by hand so that the reset on disconnect can be seen.
    dev->namesloaded = 1;
    rig.clickconnect();
    // The record goes offline some time after the click returns, so this has to be waited for.
    QTRY_COMPARE_WITH_TIMEOUT(int(dev->online), 0, 5000);
    QVERIFY(!unit.connected());
    QCOMPARE(dev->namesloaded, 0);
    QCOMPARE(rig.w->comshow->text(), QString("Disconnect"));
    QCOMPARE(rig.toolbutton("btnExcel")->toolTip(), QString("Connect  Device"));
}

void tst_Connect::noconnectionkeepsrecord()
{
    Rig rig(1, 0.3);
    rig.bus().addunit(0x18, 1);
    rig.connectfirst();
    QCOMPARE(int(appstate->curdev->online), 1);
    rig.w->actnoconnection->trigger();
    QVERIFY(!comctrl.portopen);
    // Spelled differently from the "Disconnect" shown after a unit's disconnect; the two ways out
    // set different texts.
    QCOMPARE(rig.w->comshow->text(), QString("DisConnect"));
    // The slot's online flag is cleared with the port, while the record keeps its own.
    QCOMPARE(int(appstate->slotonline[0]), 0);
    // Closing the port is not a disconnect of the unit.
    QCOMPARE(int(appstate->curdev->online), 1);
}

void tst_Connect::setviewbutton_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("online") << true;
    QTest::newRow("offline") << false;
}

// The button opens its view in both rows, but asks for a program list refresh only with a
// connected unit; offline a message box appears instead.
void tst_Connect::setviewbutton()
{
    QFETCH(bool, online);
    Rig rig(1, 0.3);
    rig.bus().addunit(0x18, 1);
    if (online)
        rig.connectfirst();
    ModalDriver driver;
    // Attached after the connect, so that only the click's own signal is counted.
    QSignalSpy refresh(rig.w, &MainWindow::refprogram);
    QTest::mouseClick(rig.w->pushButton_7, Qt::LeftButton);
    QCOMPARE(refresh.size(), online ? 1 : 0);
    QCOMPARE(driver.titles(), online ? QStringList() : QStringList { "Refresh Program Failed" });
    if (!online)
        QCOMPARE(driver.boxes[0].text, QString("Can't Refresh Program List\nPlease Connect First"));
    QCOMPARE(rig.w->mdiArea->activeSubWindow(), appstate->subwinset);
}

// A unit reports its mutes by itself (a mute pressed on its front panel): the record takes
// them and both the overview's and the gain view's mute buttons show them at once.
void tst_Connect::mutereport()
{
    Rig rig(1, 0.2);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    rig.connectfirst();
    DeviceRecord *dev = appstate->curdev;
    QVERIFY(dev->online);
    // Changes the emulated unit only, input index 2 and output index 9; the program learns of it
    // through the report.
    for (int c = 0; c < 12; ++c)
        unit.setmute(c, c == 2 || c == 9);
    unit.reportmutes();
    QTRY_COMPARE_WITH_TIMEOUT(int(dev->chgain[9].mute), 1, 5000);
    // Indexed by channel: 0 to 3 are the inputs, 4 to 11 the outputs. The names follow no common
    // rule, so they are listed.
    const char *const overview[12] = { "btninmute1", "btninmute1_3", "btninmute1_4", "btninmute1_5",
        "btnoutmute", "btnoutmute_2", "btnoutmute_3", "btnoutmute_4", "btnoutmute_5",
        "btnoutmute_6", "btnoutmute_7", "btnoutmute_8" };
    for (int c = 0; c < 12; ++c) {
        const bool muted = c == 2 || c == 9;
        QCOMPARE(int(dev->chgain[c].mute), int(muted));
        const QString skin = c < 4 ? (muted ? "inputbackmute01.png" : "inputback-mute.png")
                                   : (muted ? "outbackmute01.png" : "outbackmute.png");
        QCOMPARE(formmainview->findChild<QPushButton *>(overview[c])->styleSheet(),
            "background-image:url(:/buttons/skin/" + skin + ");");
        // Channel 0 has no number here and channel 9 is btngainm_10.
        const QString gainname = c == 0 ? QString("btngainm") : QString("btngainm_%1").arg(c + 1);
        QCOMPARE(formgain->findChild<QPushButton *>(gainname)->styleSheet(),
            QString("background-image:url(:/gain/skin/%1);")
                .arg(muted ? "gain-mute.png" : "gain-mute-a.png"));
    }
}

void tst_Connect::quickconnectlinks_data()
{
    QTest::addColumn<bool>("duringreload");
    QTest::newRow("connect clicked while the views reload") << true;
    QTest::newRow("connect clicked afterwards") << false;
}

// The links read from the unit are in force after the read, also when the connect was clicked
// into the reload that choosing the unit started.
void tst_Connect::quickconnectlinks()
{
    QFETCH(bool, duringreload);
    Rig rig(1, 0.3);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    QByteArray program = sampleprogram(7);
    for (int c : { 0, 1, 4, 5 })
        program[emuimage::link(c)] = char(3);
    unit.setworking(program);
    rig.search();
    bool clicked = false;
    QMetaObject::Connection during;
    if (duringreload) {
        during = connect(rig.w, &MainWindow::updategainview, rig.w, [&] {
            if (clicked)
                return;
            clicked = true;
            rig.clickconnect();
        });
    }
    rig.choose(0);
    QObject::disconnect(during);
    if (!duringreload)
        rig.clickconnect();
    else
        QVERIFY(clicked);
    DeviceRecord *dev = appstate->curdev;
    QCOMPARE(int(dev->online), 1);
    QCOMPARE(dev->images[0].tobytes(), program);
    QCOMPARE(int(appstate->inlinked), 1);
    QCOMPARE(int(appstate->outlinked), 1);
    QCOMPARE(rig.w->comshow->text(), QString("Online..."));

    rig.typegain(0, "-3.0");
    QCOMPARE(dev->chgain[0].level, 370);
    QCOMPARE(dev->chgain[1].level, 370);
    QVERIFY(dev->chgain[2].level != 370);
    rig.typegain(4, "-6.0");
    QCOMPARE(dev->chgain[4].level, 340);
    QCOMPARE(dev->chgain[5].level, 340);
    QVERIFY(dev->chgain[6].level != 340);
}

void tst_Connect::pendingeditbeforeleaving_data()
{
    QTest::addColumn<bool>("closewindow");
    QTest::newRow("disconnect") << false;
    QTest::newRow("window closed") << true;
}

// An edit still waiting in its editor's send timer reaches the unit before the disconnect or
// before the port closes with the window.
void tst_Connect::pendingeditbeforeleaving()
{
    QFETCH(bool, closewindow);
    Rig rig(1, 0.3);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    rig.connectfirst();
    DeviceRecord *dev = appstate->curdev;
    QCOMPARE(int(dev->online), 1);
    rig.typegain(0, "-3.0");
    QCOMPARE(dev->chgain[0].level, 370);
    rig.bus().clearframes();
    if (closewindow)
        rig.w->close();
    else
        rig.clickconnect();
    const QByteArray gain
        = QByteArray::fromHex("00") + char(dev->chgain[0].mute) + char(370 & 0xff) + char(370 >> 8);
    QVERIFY(rig.bus().waitforframe(0x50, 3000));
    QCOMPARE(rig.bus().frames(0x50).first().data, gain);
    QCOMPARE(unit.working().mid(emuimage::gain(0) + 1, 2), gain.mid(2, 2));
    if (!closewindow) {
        QVERIFY(rig.bus().waitforframe(0x03, 3000));
        // In that order on the line (both may come in one write).
        QStringList codes;
        for (const EmuFrame &f : rig.bus().frames())
            codes << QString::number(f.code, 16);
        QCOMPARE(codes, QStringList({ "50", "3" }));
        QTRY_COMPARE_WITH_TIMEOUT(int(dev->online), 0, 5000);
    }
}

// Choosing another unit on the line during the connect read waits for the read's end: the
// first unit's program is read whole into its own record, then the other unit is current, and
// neither record takes the other's blocks.
void tst_Connect::otherunitchosenduringread()
{
    Rig rig(1, 0.3);
    EmuUnit &first = rig.bus().addunit(0x18, 1);
    EmuUnit &second = rig.bus().addunit(0x18, 2);
    first.setworking(sampleprogram(21));
    second.setworking(sampleprogram(22));
    rig.search();
    QCOMPARE(slotlabel(1), QString("4IN8OUT:02"));
    rig.choose(0);
    DeviceRecord *one = appstate->curdev;
    DeviceRecord *two = finddevicerec(0x18, 2);
    const QByteArray twobefore = two->images[0].tobytes();
    settimescale(1.0);
    rig.bus().clearframes();
    ModalDriver boxes;
    bool chosen = false;
    auto *watch = new QTimer(rig.w);
    connect(watch, &QTimer::timeout, rig.w, [&] {
        if (chosen || rig.bus().count(0x61) < 13)
            return;
        chosen = true;
        watch->stop();
        rig.choose(1);
        QCOMPARE(appstate->curdev, one);
    });
    watch->start(10);
    rig.clickconnect();

    QVERIFY(chosen);
    QTRY_COMPARE_WITH_TIMEOUT(appstate->curdev, two, 2000);
    QTest::qWait(300);
    QVERIFY(rig.bus().framesto(0x18, 2).isEmpty());
    QCOMPARE(rig.bus().frames(0x61).size(), 26);
    QCOMPARE(one->images[0].tobytes(), first.working());
    QCOMPARE(int(one->online), 1);
    QCOMPARE(two->images[0].tobytes(), twobefore);
    QCOMPARE(boxes.titles(), QStringList());
}

// The Q_OBJECT class is defined in this source file, so its moc output is included at the end,
// after the class.
QTEST_MAIN(tst_Connect)
#include "tst_connect.moc"
