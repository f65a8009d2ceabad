#include "modaldriver.h"
#include "programs.h"
#include "rig.h"
#include "testfiles.h"
#include "windowclick.h"

#include "dialoglink.h"
#include "dialogstr.h"
#include "formsetview.h"
#include "ui_dialogstr.h"

#include <QMdiArea>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {
// Gives the record's fields as program bytes. Comparing two results shows whether an edit or a
// load touched the fields, which images[0] alone would not tell.
QByteArray packed(DeviceRecord *dev)
{
    // Packing comes first because packedimage does not follow the fields by itself; the call
    // overwrites what packedimage held.
    dev->packimage();
    return dev->packedimage.tobytes();
}

// Types a name into the program-name dialog and confirms or cancels it.
std::function<void(QDialog *)> namedialog(const QString &name, bool ok)
{
    // Captures by value: the function runs later, when the dialog opens, and the arguments of
    // namedialog may be gone by then.
    return [name, ok](QDialog *d) {
        auto *dlg = qobject_cast<DialogStr *>(d);
        // A dialog of another kind is closed at once, so that its modal loop ends and the test
        // goes on to fail in its checks instead of hanging.
        if (!dlg) {
            d->reject();
            return;
        }
        QTest::keyClicks(dlg->ui->lineEdit_STR, name);
        QTest::mouseClick(
            ok ? dlg->ui->pushButton_ok1 : dlg->ui->pushButton_cancel2, Qt::LeftButton);
    };
}

// Writes the program to a file and downloads it from the toolbar, the file chosen in the dialog.
void downloadfile(Rig &rig, ModalDriver &driver, const QByteArray &program)
{
    // The folder and its file vanish when this function returns. That is soon enough, as the file
    // is read within the click below.
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K73");
    writefile(path, program);
    // Drops the frames of the search and the connect, so that later counts of 0x60 and 0x62 start
    // from zero.
    rig.bus().clearframes();
    // Queued before the click, because the file dialog opens and is answered while the click is
    // still running.
    driver.filenames << path;
    QTest::mouseClick(rig.toolbutton("Down_Button"), Qt::LeftButton);
}

}

class tst_ToolBar : public QObject
{
    Q_OBJECT

private slots:
    void buttons();
    void connecttooltip();
    void nodevice_data();
    void nodevice();
    void save_data();
    void save();
    void savepacksbeforewaiting();
    void savefails_data();
    void savefails();
    void openrejects_data();
    void openrejects();
    void openpipe();
    void openoffline_data();
    void openoffline();
    void download();
    void downloadblockfails();
    void downloadsilentunit_data();
    void downloadsilentunit();
    void downloadlastblockunanswered();
    void downloadrecallunanswered();
    void downloadgoesonafterunitchosen();
    void downloadrefusesoverlap();
    void downloadendswhenunitgoes_data();
    void downloadendswhenunitgoes();
    void downloadstayswithitsunit();
    void dialogsneedonlineunit_data();
    void dialogsneedonlineunit();
    void progresscancel_data();
    void progresscancel();

private:
    // One unit on the bus, found, chosen and connected.
    static EmuUnit &connectunit(Rig &rig, quint8 type = 0x18, quint8 addr = 1);
};

// The unit has to be on the bus before connectfirst() searches for it. The defaults give type 0x18
// at address 1. The result refers to the bus's unit and is for use while rig lives.
EmuUnit &tst_ToolBar::connectunit(Rig &rig, quint8 type, quint8 addr)
{
    EmuUnit &unit = rig.bus().addunit(type, addr);
    rig.connectfirst();
    return unit;
}

// Checks the fixed layout with no unit on the line: places, sizes, tips and which view each view
// button brings up.
void tst_ToolBar::buttons()
{
    Rig rig(0);
    struct Row
    {
        const char *name;
        int x;
        const char *tip;
    };
    // The buttons stand 50 pixels apart, except the last at 398. A null tip skips the tip check:
    // that of btnExcel changes with the connection and is covered by connecttooltip().
    const Row rows[] = {
        { "btnExcel", 0, nullptr },
        { "btnOpen", 50, "Main View" },
        { "btnSet", 100, "Setting View" },
        { "btnDownload", 150, "Set Link" },
        { "btnSave", 200, "Set Copy" },
        { "btnLock", 250, "Set Lock Info" },
        { "Save_Button", 300, "Save File" },
        { "Down_Button", 350, "Open File" },
        { "btnHelp", 398, "Set Connect Type" },
    };
    for (const Row &r : rows) {
        QPushButton *b = rig.toolbutton(r.name);
        // Stops the test with the button's name before the null pointer would be used.
        QVERIFY2(b, r.name);
        QCOMPARE(b->geometry(), QRect(r.x, 0, 42, 37));
        QVERIFY(b->text().isEmpty());
        if (r.tip)
            QCOMPARE(b->toolTip(), QString(r.tip));
    }
    // Hidden, yet it exists and keeps its place, which the loop above has already checked.
    QVERIFY(!rig.toolbutton("btnHelp")->isVisible());
    QVERIFY(rig.toolbutton("Down_Button")->isVisible());

    // The view buttons switch views and check the view button.
    ModalDriver driver;
    // Without an online unit this click also raises a critical box, which the driver has to close
    // before the click can return. The view switches all the same.
    QTest::mouseClick(rig.toolbutton("btnSet"), Qt::LeftButton);
    QCOMPARE(driver.titles(), QStringList { "Refresh Program Failed" });
    QVERIFY(rig.w->pushButton_7->isChecked());
    QCOMPARE(rig.w->mdiArea->activeSubWindow(), appstate->subwinset);
    QTest::mouseClick(rig.toolbutton("btnOpen"), Qt::LeftButton);
    QVERIFY(rig.w->pushButton->isChecked());
    QCOMPARE(rig.w->mdiArea->activeSubWindow(), appstate->subwinmain);
}

// The connect button shows its state by tip and picture, so both are compared before and after a
// connect.
void tst_ToolBar::connecttooltip()
{
    Rig rig(1, 0.2);
    ModalDriver boxes;
    rig.w->refreshstatus();
    QCOMPARE(rig.toolbutton("btnExcel")->toolTip(), QString("Connect  Device"));
    QCOMPARE(rig.toolbutton("btnExcel")->styleSheet(),
        QString("background-image:url(:/buttons/skin/excel1.png);"));
    connectunit(rig);
    QCOMPARE(int(appstate->curdev->online), 1);
    QCOMPARE(rig.toolbutton("btnExcel")->toolTip(), QString("Disonnect Device"));
    QCOMPARE(rig.toolbutton("btnExcel")->styleSheet(),
        QString("background-image:url(:/buttons/skin/excel2.png);"));
    // The set view button asks for the program names only of an online unit.
    QSignalSpy refresh(rig.toolbar(), &FormToolButton::refprogram);
    // The spy was made after the connect, so it counts this click alone. An online unit gives one
    // request and no box, unlike the offline click in buttons().
    QTest::mouseClick(rig.toolbutton("btnSet"), Qt::LeftButton);
    QCOMPARE(refresh.size(), 1);
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_ToolBar::nodevice_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("save") << "Save_Button"
                          << "Save File";
    QTest::newRow("open") << "Down_Button"
                          << "Read File";
}

// With no device chosen, Save and Open must warn before any file dialog appears, hence the check
// that filedialogs is still 0.
void tst_ToolBar::nodevice()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    Rig rig(0);
    ModalDriver boxes;
    QTest::mouseClick(rig.toolbutton(qPrintable(button)), Qt::LeftButton);
    // QTRY_COMPARE keeps the event loop running, so a box that appears only after the click has
    // returned is counted too.
    QTRY_COMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].kind, QString("warning"));
    QCOMPARE(boxes.boxes[0].title, title);
    QCOMPARE(boxes.boxes[0].text, QString("please select type first"));
    QCOMPARE(boxes.filedialogs, 0);

    // The set view button while offline.
    QTest::mouseClick(rig.toolbutton("btnSet"), Qt::LeftButton);
    // The driver keeps the earlier box in its list, so the second click brings the count to 2 and
    // its box is at index 1.
    QTRY_COMPARE(boxes.boxes.size(), 2);
    QCOMPARE(boxes.boxes[1].kind, QString("critical"));
    QCOMPARE(boxes.boxes[1].title, QString("Refresh Program Failed"));
    QCOMPARE(boxes.boxes[1].text, QString("Can't Refresh Program List\nPlease Connect First"));
    QCOMPARE(rig.w->mdiArea->activeSubWindow(), appstate->subwinset);
}

// The addnew column is an index into the actions in save(): 0 makes a 4x8 record saved as K73, 1 a
// 2x6 as K52, 2 a 2x4 as K51. Stored names are 20 characters: MYPROG gets 14 spaces, and the 25
// letters of the long name are cut after T.
void tst_ToolBar::save_data()
{
    QTest::addColumn<int>("addnew");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file"); // typed into the file dialog
    QTest::addColumn<QString>("savedas");
    QTest::newRow("named") << 0 << "MYPROG" << true << "Program File (*.K73)"
                           << "MYPROG              "
                           << "saved.prg"
                           << "saved.prg";
    // Cancelling the name dialog does not cancel the save: the file is still written, and the
    // record keeps the name PROGRAM.
    QTest::newRow("name dialog cancelled") << 1 << "IGNORED" << false << "Program File (*.K52)"
                                           << "PROGRAM             "
                                           << "saved.prg"
                                           << "saved.prg";
    QTest::newRow("long name") << 2 << "ABCDEFGHIJKLMNOPQRSTUVWXY" << true << "Program File (*.K51)"
                               << "ABCDEFGHIJKLMNOPQRST"
                               << "saved.prg"
                               << "saved.prg";
    // The dialog adds the filter's extension to a name typed without one.
    QTest::newRow("no extension typed") << 1 << "X" << true << "Program File (*.K52)"
                                        << "X                   "
                                        << "saved"
                                        << "saved.K52";
}

// Saving does not need the unit: it writes what the record holds.
void tst_ToolBar::save()
{
    QFETCH(int, addnew);
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(QString, savedas);
    Rig rig(0, 0.1);
    QAction *acts[] = { rig.w->actaddnew4x8, rig.w->actaddnew2x6, rig.w->actaddnew2x4 };
    acts[addnew]->trigger();
    DeviceRecord *dev = appstate->curdev;
    // Two values set by hand, to be found again at fixed offsets in the file.
    dev->chgain[7].level = 123;
    dev->routing[3] = 0x0c;

    QTemporaryDir dir;
    ModalDriver driver;
    driver.ondialog = namedialog(typed, ok);
    driver.filenames << dir.filePath(file);
    // This one click runs through the name dialog, the file dialog and the write.
    QTest::mouseClick(rig.toolbutton("Save_Button"), Qt::LeftButton);

    QVERIFY(driver.boxes.isEmpty());
    QCOMPARE(driver.filters, QStringList { filter });
    // The extension is taken from the filter text: in "Program File (*.K73)" characters 16 to 18
    // are K73.
    QCOMPARE(driver.suffixes, QStringList { filter.mid(16, 3) });
    // An exact list, so a leftover temporary file fails the test as well as a wrong name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { savedas });
    const QByteArray bytes = readfile(dir.filePath(savedas));
    // 1664 bytes are 26 blocks of 64, the same size that a download sends.
    QCOMPARE(bytes.size(), 1664);
    QCOMPARE(bytes, packed(dev));
    QCOMPARE(QString::fromLatin1(bytes.mid(1, 20)), name);
    QCOMPARE(dev->getcurname(), name);
    // The name fills bytes 1 to 20 and the channel gains follow from byte 21, three bytes each
    // with the level second. Channel 7 starts at 21 + 21 = 42, so its level is byte 43.
    QCOMPARE(int(quint8(bytes[21 + 3 * 7 + 1])), 123);
    // The routing entries are single bytes from 1161 on, so entry 3 is byte 1164.
    QCOMPARE(int(bytes[1161 + 3]), 0x0c);
}

void tst_ToolBar::savepacksbeforewaiting()
{
    Rig rig(0, 0.25);
    rig.w->actaddnew4x8->trigger();
    rig.w->actaddnew4x8->trigger();
    rig.choose(0);
    DeviceRecord *first = appstate->curdev;
    first->chgain[4].level = 77;
    const QByteArray expected = packed(first);

    QTemporaryDir dir;
    const QString path = dir.filePath("first.K73");
    ModalDriver driver;
    driver.filenames << path;
    // Another unit is chosen while the save shows its progress: current once it is over.
    QTimer::singleShot(200, [&] { rig.choose(1); });
    QTest::mouseClick(rig.toolbutton("Save_Button"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(appstate->curdev != first, 2000);
    QCOMPARE(readfile(path), expected);
}

void tst_ToolBar::savefails_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("folder takes no files") << "proc";
    QTest::newRow("disk refuses the bytes") << "limit";
    // Saving over a named pipe would replace it with a regular file.
    QTest::newRow("named pipe") << "pipe";
}

// Whatever stops the write, the user gets one warning that names the path, and the older file
// keeps its bytes.
void tst_ToolBar::savefails()
{
    QFETCH(QString, how);
    Rig rig(0, 0.05);
    rig.w->actaddnew4x8->trigger();
    QTemporaryDir dir;
    const QString old = dir.filePath("old.K73");
    writefile(old, "an older program");
    // The file dialog refuses a folder that is a file; a folder of the kernel's, which no one
    // may create files in, gets through it.
    QString path = how == "proc" ? QString("/proc/new.K73") : old;
    // For the pipe row the target is a pipe beside the old file; in the limit row the target is
    // the old file itself.
    if (how == "pipe") {
        path = dir.filePath("pipe.K73");
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    ModalDriver driver;
    driver.filenames << path;
    {
        std::unique_ptr<FileSizeLimit> limit;
        // A limit of 1000 is below the 1664 bytes of a program, so the write cannot complete. The
        // limit ends with this block, before the checks.
        if (how == "limit")
            limit = std::make_unique<FileSizeLimit>(1000);
        QTest::mouseClick(rig.toolbutton("Save_Button"), Qt::LeftButton);
    }
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].kind, QString("warning"));
    QCOMPARE(driver.boxes[0].title, QString("Write File"));
    // Only the start and the final stop are compared, since the reason between them comes from the
    // system and differs from row to row.
    QVERIFY2(driver.boxes[0].text.startsWith("Cannot write file " + path + ": "),
        qPrintable(driver.boxes[0].text));
    QVERIFY(driver.boxes[0].text.endsWith("."));
    QCOMPARE(readfile(old), QByteArray("an older program"));
    // QDir::Files does not list a named pipe, so old.K73 is the only entry expected in the pipe
    // row too. A temporary file left by the failed save would show up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "old.K73" });
    if (how == "pipe") {
        QCOMPARE(driver.boxes[0].text, "Cannot write file " + path + ": Not a regular file.");
        struct stat st;
        // lstat() does not follow links, so the check is on what stands at the path itself.
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }
}

// One byte below and one above the 1664 of a program: only the exact size is accepted.
void tst_ToolBar::openrejects_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("1663 bytes") << 1663 << "critical"
                                << "Download Program Failed ";
    QTest::newRow("1665 bytes") << 1665 << "critical"
                                << "Download Program Failed ";
}

void tst_ToolBar::openrejects()
{
    QFETCH(int, size);
    QFETCH(QString, kind);
    QFETCH(QString, title);
    Rig rig(1, 0.1);
    connectunit(rig);
    DeviceRecord *dev = appstate->curdev;
    QVERIFY(dev->online);
    // The record holds the program twice, as the stored image and as fields, so both are noted to
    // prove that neither was changed.
    const QByteArray image = dev->images[0].tobytes();
    const QByteArray fields = packed(dev);
    QTemporaryDir dir;
    const QString path = dir.filePath("odd.K73");
    // With the last argument true, leftJustified() cuts as well as pads: 1663 drops the last byte
    // of the sample, 1665 adds a zero byte.
    writefile(path, sampleprogram(4).leftJustified(size, '\0', true));
    rig.bus().clearframes();
    ModalDriver driver;
    driver.filenames << path;
    QSignalSpy reload(rig.toolbar(), &FormToolButton::updataallviews);
    QTest::mouseClick(rig.toolbutton("Down_Button"), Qt::LeftButton);

    QCOMPARE(driver.filters, QStringList { "Program File (*.K73)" });
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].kind, kind);
    QCOMPARE(driver.boxes[0].title, title);
    QCOMPARE(driver.boxes[0].text, QString("Please Try Again"));
    QCOMPARE(dev->images[0].tobytes(), image);
    QCOMPARE(packed(dev), fields);
    // No signal means that the views were not told to reload for a refused file.
    QCOMPARE(reload.size(), 0);
    // Gives a request sent late the time to reach the bus before the count.
    QTest::qWait(200);
    QCOMPARE(rig.bus().count(), 0);
}

// A pipe named like a program file would block the open for ever: it is refused before
// anything opens it, with the usual read warning, and the record stays as it was.
void tst_ToolBar::openpipe()
{
    Rig rig(0);
    rig.w->actaddnew4x8->trigger();
    DeviceRecord *dev = appstate->curdev;
    QCOMPARE(dev->devtype, byte(0x18));
    const QByteArray fields = packed(dev);
    QTemporaryDir dir;
    const QString path = dir.filePath("pipe.K73");
    // Nothing ever opens this pipe for writing, which is what would keep a plain open for reading
    // waiting.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    ModalDriver driver;
    driver.filenames << path;
    QSignalSpy reload(rig.toolbar(), &FormToolButton::updataallviews);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(rig.toolbutton("Down_Button"), Qt::LeftButton);
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].kind, QString("warning"));
    QCOMPARE(driver.boxes[0].title, QString("Read File"));
    QCOMPARE(driver.boxes[0].text, QString("Cannot read file %1: Not a regular file.").arg(path));
    QCOMPARE(reload.size(), 0);
    QCOMPARE(packed(dev), fields);
}

// Offline editing: with the current unit offline, Open loads the file into the record and
// every view and stops there, at once, with no download and no box. The port is open, so
// anything sent would reach the bus.
void tst_ToolBar::openoffline_data()
{
    QTest::addColumn<bool>("choose");
    QTest::newRow("unit found, not connected") << true;
    QTest::newRow("after a search, no unit chosen") << false;
}

void tst_ToolBar::openoffline()
{
    QFETCH(bool, choose);
    Rig rig(1);
    rig.bus().addunit(0x18, 1);
    rig.search();
    QVERIFY(comctrl.portopen);
    if (choose)
        rig.choose(0);
    DeviceRecord *dev = appstate->curdev;
    // Without a choice curdev still points to a usable record, but one outside devicelist. Open
    // has to load the file into it just the same.
    QCOMPARE(devicelist.contains(dev), choose);
    QVERIFY(!dev->online);
    const QByteArray program = sampleprogram(5);
    ModalDriver driver;
    QElapsedTimer clock;
    clock.start();
    downloadfile(rig, driver, program);
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
    QVERIFY2(rig.strays().isEmpty(), qPrintable(rig.strays().join("; ")));
    QCOMPARE(appstate->curdev, dev);
    QCOMPARE(dev->images[0].tobytes(), program);
    // The sample's number is part of its gain levels: channel 0 has 100 plus the number, here 105,
    // so a view that shows 105 shows this file.
    QCOMPARE(int(dev->chgain[0].level), 100 + 5);
    // The views show it: the gain view's first slider and the overview's first mute.
    QCOMPARE(rig.w->findChild<QSlider *>("vlSliderGain")->value(), 100 + 5);
    QCOMPARE(int(dev->chgain[1].mute), 1);
    QCOMPARE(rig.w->findChild<QPushButton *>("btninmute1_3")->styleSheet(),
        QString("background-image:url(:/buttons/skin/inputbackmute01.png);"));
    QTest::qWait(300);
    QCOMPARE(rig.bus().count(), 0);
}

// Real time: the loading phase, the settle before each reply time-out and the polls.
void tst_ToolBar::download()
{
    // The search and the connect run at 0.3 of the real time; the scale goes to 1.0 afterwards,
    // since only the download is timed.
    Rig rig(1, 0.3);
    EmuUnit &unit = connectunit(rig, 0x14, 4);
    settimescale(1.0);
    // The last block's answer never comes: the real reply time-out passes before the recall.
    unit.setfault(0x60, EmuFault::noackblock(25));
    DeviceRecord *dev = appstate->curdev;
    QVERIFY(dev->online);
    const QByteArray program = sampleprogram(8);
    // If the unit already ran this program, the comparison at the end would prove nothing.
    QVERIFY(unit.working() != program);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K51");
    writefile(path, program);

    rig.bus().clearframes();
    ModalDriver driver;
    driver.filenames << path;
    QSignalSpy reload(rig.toolbar(), &FormToolButton::updataallviews);
    QSignalSpy views(rig.w, &MainWindow::updategainview);
    // Taken from the bench's own clock, so that it can be set against the time stamps of the
    // frames.
    const qint64 clicked = EmuBench::nowus();
    QTest::mouseClick(rig.toolbutton("Down_Button"), Qt::LeftButton);

    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
    QCOMPARE(driver.filters, QStringList { "Program File (*.K51)" });
    QCOMPARE(reload.size(), 1);
    QVERIFY(!views.isEmpty());
    // The record and the views hold the file's program.
    QCOMPARE(dev->images[0].tobytes(), program);
    // Channel 2 of sample 8: 100 + 34 + 8 = 142.
    QCOMPARE(dev->chgain[2].level, 100 + 17 * 2 + 8);
    // 26 block writes of the working program, then its recall.
    const QList<EmuFrame> writes = rig.bus().frames(0x60);
    QCOMPARE(writes.size(), 26);
    for (int b = 0; b < 26; ++b) {
        QCOMPARE(writes[b].type, quint8(0x14));
        QCOMPARE(writes[b].addr, quint8(4));
        // The data is a zero byte, the block number and 64 program bytes. Block 2, for example,
        // carries 00 02 and then bytes 128 to 191.
        QCOMPARE(writes[b].data, QByteArray::fromHex("00") + char(b) + program.mid(64 * b, 64));
    }
    const QList<EmuFrame> recalls = rig.bus().frames(0x62);
    QCOMPARE(recalls.size(), 1);
    QCOMPARE(recalls[0].data, QByteArray::fromHex("00"));
    // The 150 ms settle and the 2000 ms time-out make 2150 ms. Nine tenths of that, 1,935,000
    // microseconds, is accepted to allow for timer jitter.
    QVERIFY2(recalls[0].tfirstus - writes.last().tus >= (150 + 2000) * 1000 * 9 / 10,
        qPrintable(QString::number(recalls[0].tfirstus - writes.last().tus)));
    // The fault holds back only the answer to block 25; the unit has stored the block.
    QCOMPARE(unit.working(), program);
    // The loading phase of 100 steps of 50 ms came before anything was written.
    QVERIFY2(writes.first().tfirstus - clicked >= 100 * 50 * 1000 * 9 / 10,
        qPrintable(QString::number(writes.first().tfirstus - clicked)));
    // Each send waits 150 ms before its reply time-out starts, so blocks go out at least that
    // far apart.
    for (int b = 1; b < 26; ++b)
        QVERIFY(writes[b].tfirstus - writes[b - 1].tfirstus >= 150 * 1000 * 9 / 10);
}

void tst_ToolBar::downloadblockfails()
{
    Rig rig(1, 0.2);
    EmuUnit &unit = connectunit(rig);
    DeviceRecord *dev = appstate->curdev;
    QVERIFY(dev->online);
    unit.setfault(0x60, EmuFault::noackblock(6));
    ModalDriver driver;
    downloadfile(rig, driver, sampleprogram(9));

    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].kind, QString("critical"));
    QCOMPARE(driver.boxes[0].title, QString("Download Program Failed "));
    QCOMPARE(driver.boxes[0].text, QString("Please Try Again"));
    // Blocks 0 to 5 went out once, block 6 eleven times, and the download ended there: no
    // later block, no recall.
    const QList<EmuFrame> writes = rig.bus().frames(0x60);
    QCOMPARE(writes.size(), 6 + 11);
    for (int i = 0; i < writes.size(); ++i)
        QCOMPARE(int(writes[i].data.at(1)), qMin(i, 6));
    QCOMPARE(rig.bus().count(0x62), 0);
    // The file's program stays in the record and the views.
    QCOMPARE(dev->images[0].tobytes(), sampleprogram(9));
}

void tst_ToolBar::downloadsilentunit_data()
{
    QTest::addColumn<int>("silentfrom");
    QTest::addColumn<double>("scale");
    QTest::newRow("from block 0") << 0 << 0.1;
    QTest::newRow("from block 10") << 10 << 0.1;
    QTest::newRow("from block 24") << 24 << 0.1;
    QTest::newRow("from block 10, real time") << 10 << 1.0;
}

// The cable pulled during a download: the unit hears nothing from block k on. The download
// ends with its message once block k has had its tries, and no later block goes out.
void tst_ToolBar::downloadsilentunit()
{
    QFETCH(int, silentfrom);
    QFETCH(double, scale);
    Rig rig(1, 0.2);
    EmuUnit &unit = connectunit(rig);
    settimescale(scale);
    EmuFault silent = EmuFault::never();
    for (int b = silentfrom; b < 26; ++b)
        silent.onlyblocks << b;
    unit.setfault(0x60, silent);
    unit.setfault(0x62, EmuFault::never());
    DeviceRecord *dev = appstate->curdev;
    ModalDriver driver;
    downloadfile(rig, driver, sampleprogram(16));
    const qint64 endedus = EmuBench::nowus();

    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].kind, QString("critical"));
    QCOMPARE(driver.boxes[0].title, QString("Download Program Failed "));
    QCOMPARE(driver.boxes[0].text, QString("Please Try Again"));
    const QList<EmuFrame> writes = rig.bus().frames(0x60);
    QCOMPARE(writes.size(), silentfrom + 11);
    for (int i = 0; i < writes.size(); ++i)
        QCOMPARE(int(writes[i].data.at(1)), qMin(i, silentfrom));
    QCOMPARE(rig.bus().count(0x62), 0);
    // The last try's settle and reply time-out, the closing waits of 500 ms, and the box.
    const qint64 afterlastms = (endedus - writes.last().tus) / 1000;
    QVERIFY2(
        afterlastms < scaledms(150 + 2000 + 500) + 1000, qPrintable(QString::number(afterlastms)));
    QVERIFY2(rig.strays().isEmpty(), qPrintable(rig.strays().join("; ")));
    QCOMPARE(dev->images[0].tobytes(), sampleprogram(16));
}

// The last block is treated differently from block 6 above: without its answer it is not repeated,
// so 26 writes go out and not 36, and the recall follows.
void tst_ToolBar::downloadlastblockunanswered()
{
    Rig rig(1, 0.2);
    EmuUnit &unit = connectunit(rig);
    unit.setfault(0x60, EmuFault::noackblock(25));
    ModalDriver driver;
    downloadfile(rig, driver, sampleprogram(10));

    QVERIFY(driver.boxes.isEmpty());
    QCOMPARE(rig.bus().count(0x60), 26);
    QCOMPARE(rig.bus().count(0x62), 1);
    QCOMPARE(unit.working(), sampleprogram(10));
    // The progress window is gone once the download is over.
    QVERIFY2(rig.strays().isEmpty(), qPrintable(rig.strays().join("; ")));
}

// The recall, unlike the last block, needs its answer. It goes out eleven times, and then the
// download counts as failed although all 26 blocks were written.
void tst_ToolBar::downloadrecallunanswered()
{
    Rig rig(1, 0.2);
    EmuUnit &unit = connectunit(rig);
    unit.setfault(0x62, EmuFault::never());
    ModalDriver driver;
    downloadfile(rig, driver, sampleprogram(11));

    QCOMPARE(rig.bus().count(0x60), 26);
    QCOMPARE(rig.bus().count(0x62), 11);
    // Never reported as done when the unit did not take the program.
    QCOMPARE(driver.titles(), QStringList { "Download Program Failed " });
}

void tst_ToolBar::downloadgoesonafterunitchosen()
{
    Rig rig(1, 0.2);
    EmuUnit &first = connectunit(rig);
    EmuUnit &second = rig.bus().addunit(0x18, 2);
    rig.search();
    QCOMPARE(slotlabel(1), QString("4IN8OUT:02"));
    const QByteArray secondbefore = second.working();
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K73");
    writefile(path, sampleprogram(12));
    rig.bus().clearframes();
    ModalDriver driver;
    driver.filenames << path;
    // The other unit is chosen once some blocks are on their way: it becomes current once the
    // download is over, which goes on to its end on the first unit.
    bool chosen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (rig.bus().count(0x60) < 5)
            return;
        poll.stop();
        chosen = rig.bus().count(0x60) < 26;
        rig.choose(1);
    });
    poll.start(10);
    QTest::mouseClick(rig.toolbutton("Down_Button"), Qt::LeftButton);
    poll.stop();

    QVERIFY(chosen);
    QCOMPARE(driver.titles(), QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(appstate->curdev, finddevicerec(0x18, 2), 2000);
    const QList<EmuFrame> writes = rig.bus().frames(0x60);
    QCOMPARE(writes.size(), 26);
    for (const EmuFrame &f : writes)
        QCOMPARE(f.addr, quint8(1));
    QCOMPARE(rig.bus().count(0x62), 1);
    QCOMPARE(second.working(), secondbefore);
    QCOMPARE(first.working(), sampleprogram(12));
}

namespace {
// Runs fn once, as soon as the unit has received n block writes.
void atwrites(Rig &rig, int n, std::function<void()> fn)
{
    // The window owns the timer, so one that never reaches its count goes away with the window.
    // The lambda keeps a reference to rig, which must outlive it.
    auto *watch = new QTimer(rig.w);
    QObject::connect(watch, &QTimer::timeout, rig.w, [&rig, n, fn, watch] {
        // Counts the writes to any unit since the frames were last cleared. As this is a poll
        // every 10 ms, more than n may be there when fn runs.
        if (rig.bus().count(0x60) < n)
            return;
        // Stopped before fn runs, because fn may run an event loop of its own, in which the timer
        // would fire again and call fn twice.
        watch->stop();
        // Deleted later and not here, since the timer is still emitting and its lambda holds the
        // fn called next.
        watch->deleteLater();
        fn();
    });
    watch->start(10);
}

// Turns frames into a list of two-digit hex codes, so that one comparison checks both their number
// and their order and a failure prints readably.
QStringList codes(const QList<EmuFrame> &frames)
{
    QStringList list;
    for (const EmuFrame &f : frames)
        list << QString::asprintf("%02x", f.code);
    return list;
}
}

// The set-device view's operations clicked during a download are refused: nothing comes
// between the block writes and the recall, and the unit runs the file's program.
void tst_ToolBar::downloadrefusesoverlap()
{
    Rig rig(1, 0.3);
    EmuUnit &unit = connectunit(rig);
    DeviceRecord *dev = appstate->curdev;
    ModalDriver driver;
    // The set-device view shows the program list; preset 31 is chosen.
    QTest::mouseClick(rig.w->pushButton_7, Qt::LeftButton);
    // Showing the list sends 40 requests of its own. They are over before the download starts, and
    // downloadfile() clears them from the record.
    QCOMPARE(rig.bus().count(0x64), 40);
    auto *tabs = formsetview->findChild<QTabWidget *>("tabWidget");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    auto *presets = formsetview->findChild<QTableWidget *>("effectwidget");
    // The click goes to the viewport because that is the widget of a table which receives the
    // mouse; the item's rectangle is in its coordinates too.
    QTest::mouseClick(presets->viewport(), Qt::LeftButton, {},
        presets->visualItemRect(presets->item(0, 0)).center());
    QCOMPARE(presets->currentRow(), 0);
    auto *load = formsetview->findChild<QPushButton *>("btn_loadprogram");
    auto *refresh = formsetview->findChild<QPushButton *>("btn_ref");
    // A missing or hidden button could not start anything, and the test would then pass without a
    // refusal.
    QVERIFY(load && refresh && load->isVisible() && refresh->isVisible());

    bool clicked = false;
    // Set before the download and run from within it, once four blocks are out.
    atwrites(rig, 4, [&] {
        QTest::mouseClick(load, Qt::LeftButton);
        QTest::mouseClick(refresh, Qt::LeftButton);
        clicked = true;
    });
    const QByteArray program = sampleprogram(13);
    downloadfile(rig, driver, program);

    QVERIFY(clicked);
    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
    QTest::qWait(300);
    const QStringList expected = QStringList(26, "60") << "62";
    // Exactly 27 frames in this order; a single request from either button would break the list.
    QCOMPARE(codes(rig.bus().frames()), expected);
    const QList<EmuFrame> writes = rig.bus().frames(0x60);
    for (int b = 0; b < 26; ++b)
        QCOMPARE(writes[b].data, QByteArray::fromHex("00") + char(b) + program.mid(64 * b, 64));
    QCOMPARE(rig.bus().frames(0x62).first().data, QByteArray::fromHex("00"));
    QCOMPARE(unit.working(), program);
    // The record too holds the file's program and not the preset that was clicked. Its channel 2
    // level is 100 + 34 + 13 = 147.
    QCOMPARE(dev->images[0].tobytes(), program);
    QCOMPARE(dev->chgain[2].level, 100 + 17 * 2 + 13);
}

void tst_ToolBar::downloadendswhenunitgoes_data()
{
    QTest::addColumn<bool>("noconnection");
    QTest::newRow("No Connection") << true;
    QTest::newRow("unit reports a disconnect") << false;
}

// The unit out of reach mid-download: the download ends at once with its message and its
// progress window gone. (The connect button does nothing during a download.)
void tst_ToolBar::downloadendswhenunitgoes()
{
    QFETCH(bool, noconnection);
    Rig rig(1, 0.3);
    connectunit(rig);
    ModalDriver driver;
    QElapsedTimer since;
    atwrites(rig, 4, [&] {
        since.start();
        if (noconnection)
            rig.w->actnoconnection->trigger();
        else
            rig.bus().inject(emuwire::replyframe(0x18, 1, 0x03, QByteArray()));
    });
    downloadfile(rig, driver, sampleprogram(14));
    QVERIFY(since.isValid());
    QVERIFY2(since.elapsed() < 2500, qPrintable(QString::number(since.elapsed())));
    QCOMPARE(driver.titles(), QStringList { "Download Program Failed " });
    QVERIFY2(rig.strays().isEmpty(), qPrintable(rig.strays().join("; ")));
    QVERIFY(rig.bus().count(0x60) < 8);
    QCOMPARE(rig.bus().count(0x62), 0);
}

// Another unit chosen once the views show the file, before the first block goes out: the
// download goes on to its end on the first unit, and only then is the other unit current.
void tst_ToolBar::downloadstayswithitsunit()
{
    Rig rig(1, 0.3);
    EmuUnit &first = rig.bus().addunit(0x18, 1);
    EmuUnit &second = rig.bus().addunit(0x18, 2);
    // Both connected, the first one current.
    rig.search();
    QCOMPARE(slotlabel(1), QString("4IN8OUT:02"));
    rig.choose(1);
    rig.clickconnect();
    rig.choose(0);
    rig.clickconnect();
    QCOMPARE(appstate->curdev, finddevicerec(0x18, 1));
    QVERIFY(appstate->curdev->online && finddevicerec(0x18, 2)->online);
    const QByteArray firstbefore = first.working();
    const QByteArray secondbefore = second.working();
    DeviceRecord *two = finddevicerec(0x18, 2);
    QVERIFY(two);
    const QByteArray twobefore = two->images[0].tobytes();
    ModalDriver driver;
    bool chosen = false;
    // Runs after the main window's own slot, which has shown the file's program.
    connect(rig.toolbar(), &FormToolButton::updataallviews, rig.w, [&] {
        if (chosen)
            return;
        chosen = true;
        rig.choose(1);
    });
    downloadfile(rig, driver, sampleprogram(15));

    QVERIFY(chosen);
    QCOMPARE(driver.titles(), QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(appstate->curdev, two, 2000);
    QTest::qWait(300);
    QCOMPARE(rig.bus().count(0x60), 26);
    QCOMPARE(rig.bus().count(0x62), 1);
    QVERIFY(rig.bus().framesto(0x18, 2).isEmpty());
    QVERIFY(first.working() != firstbefore);
    QCOMPARE(first.working(), sampleprogram(15));
    QCOMPARE(second.working(), secondbefore);
    QCOMPARE(two->images[0].tobytes(), twobefore);
}

// Link and copy open only for a unit that is online with lock 0. The lock dialog needs just an
// online unit: it opens even at lock 3, or a locked unit could not be reached through it.
void tst_ToolBar::dialogsneedonlineunit_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("lock");
    QTest::addColumn<bool>("opens");
    QTest::newRow("link offline") << "btnDownload" << false << 0 << false;
    QTest::newRow("link online") << "btnDownload" << true << 0 << true;
    QTest::newRow("link locked") << "btnDownload" << true << 2 << false;
    QTest::newRow("copy online") << "btnSave" << true << 0 << true;
    QTest::newRow("copy locked") << "btnSave" << true << 1 << false;
    QTest::newRow("lock offline") << "btnLock" << false << 0 << false;
    QTest::newRow("lock locked") << "btnLock" << true << 3 << true;
}

void tst_ToolBar::dialogsneedonlineunit()
{
    QFETCH(QString, button);
    QFETCH(bool, online);
    QFETCH(int, lock);
    QFETCH(bool, opens);
    Rig rig(0);
    rig.w->actaddnew4x8->trigger();
    // Online and lock state are set straight in the record, as these buttons are checked without a
    // line or a unit.
    appstate->curdev->online = online;
    appstate->curdev->lockstate = lock;
    int opened = 0;
    ModalDriver driver;
    driver.ondialog = [&](QDialog *d) {
        QCOMPARE(d->parentWidget(), static_cast<QWidget *>(rig.toolbar()));
        ++opened;
        // Ends the dialog so that the click can return. The count still shows that it was opened.
        d->reject();
    };
    QTest::mouseClick(rig.toolbutton(qPrintable(button)), Qt::LeftButton);
    QCOMPARE(opened, opens ? 1 : 0);
    QVERIFY(driver.boxes.isEmpty());
    // No unit stands behind this record, so it goes back to offline before the rig is taken down.
    appstate->curdev->online = 0;
}

namespace {
// What a progress window showed at one look: its label, its value and whether it offered a
// Cancel.
struct ProgressLook
{
    QString label;
    int value;
    QPushButton *cancel;
};

// Looks at the visible progress windows every 10 ms while it lives.
class ProgressWatch : public QObject
{
public:
    ProgressWatch()
    {
        QObject::connect(&timer, &QTimer::timeout, this, [this] { look(); });
        timer.start(10);
    }
    QList<ProgressLook> looks;
    // Called with every look, inside the procedure's waits.
    std::function<void(const ProgressLook &)> onlook;

private:
    void look()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *p = qobject_cast<QProgressDialog *>(top);
            if (!p || !p->isVisible())
                continue;
            ProgressLook l { p->labelText(), p->value(), nullptr };
            for (QPushButton *b : p->findChildren<QPushButton *>())
                if (b->isVisible())
                    l.cancel = b;
            looks << l;
            if (onlook)
                onlook(l);
        }
    }
    QTimer timer;
};
}

void tst_ToolBar::progresscancel_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("cancel"); // pressed as soon as it is offered
    // Scales at which the window shows: the toolkit shows it only for work that would last
    // 4 s or more.
    QTest::newRow("Save File, Cancel before the write") << "save" << 0.5 << true;
    QTest::newRow("Save File, left to run") << "save" << 0.5 << false;
    QTest::newRow("download") << "download" << 1.0 << false;
    QTest::newRow("link") << "link" << 1.0 << false;
}

// Each progress window the tool bar's buttons bring up offers a Cancel only while pressing it
// stops the work before anything is harmed: the save before its file is written. Everywhere
// else it shows none, and the work goes to its end.
void tst_ToolBar::progresscancel()
{
    QFETCH(QString, procedure);
    QFETCH(double, scale);
    QFETCH(bool, cancel);
    Rig rig(1, 0.2);
    EmuUnit &unit = connectunit(rig);
    DeviceRecord *dev = appstate->curdev;
    QTemporaryDir dir;
    const QString saved = dir.filePath("saved.K73");
    const QString file = dir.filePath("p.K73");
    const QByteArray program = sampleprogram(17);
    ModalDriver driver;
    if (procedure == "link") {
        // The first send goes unanswered: its 5 s reply time-out lets the window show.
        unit.setfault(0x54, EmuFault::dropfirst(1));
        driver.ondialog = [](QDialog *d) {
            if (!d->isVisible() || !qobject_cast<DialogLink *>(d))
                return;
            QTest::mouseClick(d->findChild<QPushButton *>("pushButton_link_2"), Qt::LeftButton);
            d->reject();
        };
    }
    if (procedure == "download")
        writefile(file, program);
    driver.filenames << (procedure == "save" ? saved : file);
    const QByteArray before = packed(dev);
    ProgressWatch watch;
    QElapsedTimer sincecancel;
    watch.onlook = [&](const ProgressLook &l) {
        if (cancel && l.cancel && !sincecancel.isValid()) {
            sincecancel.start();
            windowclick(l.cancel);
        }
    };
    settimescale(scale);
    rig.bus().clearframes();
    const char *button = procedure == "save" ? "Save_Button"
        : procedure == "download"            ? "Down_Button"
                                             : "btnDownload";
    QTest::mouseClick(rig.toolbutton(button), Qt::LeftButton);
    const qint64 endedms = sincecancel.isValid() ? sincecancel.elapsed() : -1;
    QTest::qWait(200);

    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
    QVERIFY(!watch.looks.isEmpty());
    QVERIFY2(rig.strays().isEmpty(), qPrintable(rig.strays().join("; ")));
    QVERIFY(!QApplication::overrideCursor());
    if (procedure == "save") {
        // A Cancel while the file is not yet written, none after. The write comes after the
        // wait that follows value 29.
        for (const ProgressLook &l : watch.looks)
            QVERIFY2(l.value == 29 || bool(l.cancel) == (l.value < 29),
                qPrintable(QString::number(l.value)));
        if (cancel) {
            QVERIFY(sincecancel.isValid());
            QVERIFY2(endedms < 1000, qPrintable(QString::number(endedms)));
            // Nothing on disk, not even a temporary file.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        } else {
            QVERIFY(watch.looks.last().value >= 90);
            QCOMPARE(readfile(saved), packed(dev));
        }
        QCOMPARE(rig.bus().count(), 0);
        return;
    }
    for (const ProgressLook &l : watch.looks)
        QVERIFY2(!l.cancel, qPrintable(QString("%1 %2").arg(l.label).arg(l.value)));
    if (procedure == "download") {
        QStringList labels;
        for (const ProgressLook &l : watch.looks)
            if (!labels.contains(l.label))
                labels << l.label;
        QCOMPARE(labels, QStringList({ "Loading data from file...", "Writing data to device..." }));
        QCOMPARE(rig.bus().count(0x60), 26);
        QCOMPARE(rig.bus().count(0x62), 1);
        QCOMPARE(unit.working(), program);
        QCOMPARE(dev->images[0].tobytes(), program);
    } else {
        QCOMPARE(watch.looks.first().label, QString("Set Link Info..."));
        QCOMPARE(rig.bus().count(0x54), 2);
        QCOMPARE(rig.bus().count(0x61), 26);
        QCOMPARE(dev->images[0].tobytes(), unit.working());
        QCOMPARE(packed(dev), before);
    }
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_ToolBar)
#include "tst_toolbar.moc"
