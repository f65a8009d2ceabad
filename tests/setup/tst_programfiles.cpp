// The set-device view's program files against an emulated unit: one program or all thirty
// saved to disk and written back, byte for byte, with the tool bar's files, refused files,
// failed reads and writes that leave an existing file alone, and units that leave blocks or
// names unanswered. Slow failure paths run with the program's waits scaled down; the write
// whose last block goes unanswered runs in real time.
#include "session.h"
#include "testfiles.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>

namespace {
// Every frame of a block write, as the unit must receive it: program, block, 64 bytes.
QList<QByteArray> blockwrites(int program, const QByteArray &image)
{
    QList<QByteArray> data;
    for (int b = 0; b < 26; ++b)
        data << QByteArray(1, char(program)) + char(b) + image.mid(64 * b, 64);
    return data;
}

QByteArray collection(int seed)
{
    QByteArray all;
    for (int k = 1; k <= 30; ++k)
        all += sampleprogram(seed + k);
    return all;
}

// A list with each run of equal entries taken once: a resend after an answer slowed by load
// does not change it.
template <typename T> QList<T> collapsed(const QList<T> &list)
{
    QList<T> out;
    for (const T &x : list)
        if (out.isEmpty() || out.last() != x)
            out << x;
    return out;
}

// The blocks of one program the unit was sent, in order, resends collapsed.
QList<int> writesof(EmuBench &bus, int program)
{
    QList<int> blocks;
    for (const EmuFrame &f : bus.frames(0x60))
        if (f.data.at(0) == program)
            blocks << f.data.at(1);
    return collapsed(blocks);
}

int writesofblock(EmuBench &bus, int program, int block)
{
    int n = 0;
    for (const EmuFrame &f : bus.frames(0x60))
        n += f.data.at(0) == program && f.data.at(1) == block;
    return n;
}

// Windows left on screen once an operation is over, apart from the main window.
QStringList strays(QWidget *main)
{
    QStringList open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible())
            open << w->metaObject()->className() + QStringLiteral(" ") + w->windowTitle();
    return open;
}

// Nothing of an operation is left on screen: no window but the main one, no busy cursor.
void endsclean(Session &s)
{
    QCOMPARE(strays(s.rig.w).join(","), QString());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// Writes a single-program file and loads it from the view into the user program of a row.
void loadintouser(Session &s, const QByteArray &program, int row)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K73");
    writefile(path, program);
    s.select(0, row);
    s.driver.filenames << path;
    s.click(form()->btnloadFromPc);
}

void writefifo(const QString &path)
{
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}
}

class tst_ProgramFiles : public QObject
{
    Q_OBJECT

private slots:
    void savetopc_data();
    void savetopc();
    void loadfrompc();
    void collectionroundtrip();
    void toolbarfilesmeet();
    void loadrejects_data();
    void loadrejects();
    void savefails_data();
    void savefails();
    void lastblockunanswered();
    void silentunit_data();
    void silentunit();
    void collectionstops();
    void collectiongoesonafterunitchosen();
    void dialogs_data();
    void dialogs();
    void suggestsbarename();
};

void tst_ProgramFiles::savetopc_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("program");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("user program 5") << 0 << 4 << 5 << "SAMPLE 5";
    QTest::newRow("preset 33") << 1 << 2 << 33 << "PRESET 33";
}

// The file is the unit's program, byte for byte; the record's fields stay as they were.
void tst_ProgramFiles::savetopc()
{
    QFETCH(int, tab);
    QFETCH(int, row);
    QFETCH(int, program);
    QFETCH(QString, suggested);
    Session s(0.3);
    s.unit.setprogram(5, sampleprogram(5));
    s.connect();
    s.refresh();
    DeviceRecord *dev = appstate->curdev;
    const QByteArray before = fields(dev);
    s.select(tab, row);
    QTemporaryDir dir;
    s.driver.filenames << dir.filePath(suggested);
    s.click(form()->btnloadcurdata_3);

    QVERIFY2(s.driver.boxes.isEmpty(), qPrintable(s.driver.titles().join(',')));
    QCOMPARE(s.driver.filters, QStringList { "Program File (*.K73)" });
    QCOMPARE(s.driver.startnames, QStringList { suggested });
    const QString path = dir.filePath(suggested + ".K73");
    QCOMPARE(readfile(path), s.unit.program(program));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { suggested + ".K73" });
    QCOMPARE(sent(s.rig.bus(), 0x61), blockreads(program, 0, 25));
    QCOMPARE(dev->images[0].tobytes(), s.unit.program(program));
    QCOMPARE(fields(dev), before);
    QCOMPARE(
        s.values, QList<int>({ 0, 5, 50 }) + steps(51, 75, 1) + QList<int>({ 80, 85, 90, 100 }));
    endsclean(s);
}

// The file goes into the selected user program block by block, its name is read back, and
// nothing is recalled.
void tst_ProgramFiles::loadfrompc()
{
    Session s(0.3);
    s.connect();
    s.refresh();
    DeviceRecord *dev = appstate->curdev;
    const QByteArray before = fields(dev);
    const QByteArray working = s.unit.working();
    loadintouser(s, sampleprogram(7), 3);

    QVERIFY2(s.driver.boxes.isEmpty(), qPrintable(s.driver.titles().join(',')));
    QCOMPARE(s.driver.filters, QStringList { "Program File (*.K73)" });
    QCOMPARE(sent(s.rig.bus(), 0x60), blockwrites(4, sampleprogram(7)));
    QCOMPARE(sent(s.rig.bus(), 0x64), names(4, 4));
    QCOMPARE(s.rig.bus().count(0x62), 0);
    QCOMPARE(s.unit.program(4), sampleprogram(7));
    QVERIFY(s.unit.exists(4));
    QCOMPARE(s.unit.working(), working);
    QCOMPARE(s.cell(3, 2), QString("have"));
    QCOMPARE(s.cell(3, 3), QString("SAMPLE 7").leftJustified(20));
    QCOMPARE(dev->images[0].tobytes(), sampleprogram(7));
    QCOMPARE(dev->sendimage.tobytes(), sampleprogram(7));
    QCOMPARE(fields(dev), before);
    QCOMPARE(
        s.values, QList<int>({ 1 }) + steps(0, 75, 3) + QList<int>({ 80, 85, 92, 90, 95, 100 }));
    QCOMPARE(formsetview->progress.windowTitle(), QString("Write data..."));
    endsclean(s);
}

// All thirty programs to a file and back into a unit whose programs were reset.
void tst_ProgramFiles::collectionroundtrip()
{
    Session s(0.1);
    for (int k = 1; k <= 30; ++k)
        s.unit.setprogram(k, sampleprogram(k));
    s.unit.setworking(sampleprogram(77));
    s.connect();
    DeviceRecord *dev = appstate->curdev;
    const QByteArray before = fields(dev);
    QTemporaryDir dir;
    s.driver.filenames << dir.filePath("all");
    s.click(form()->btnloadcurdata_4);

    QCOMPARE(s.driver.filters, QStringList { "Program File (*.M73)" });
    QCOMPARE(s.driver.titles(), QStringList { "Save All Data To PC OK " });
    QCOMPARE(s.driver.boxes[0].kind, QString("information"));
    QCOMPARE(s.driver.boxes[0].text, QString("Save All Data To PC OK"));
    const QString path = dir.filePath("all.M73");
    QCOMPARE(readfile(path), collection(0));
    for (int k = 1; k <= 30; ++k)
        QCOMPARE(dev->images[k].tobytes(), sampleprogram(k));
    // Last, the working program into the working image, not unpacked.
    QCOMPARE(dev->images[0].tobytes(), sampleprogram(77));
    QCOMPARE(fields(dev), before);
    QCOMPARE(strays(s.rig.w).join(","), QString());

    for (int k = 1; k <= 30; ++k)
        s.unit.setprogram(k, emuimage::defaultimage(), false);
    s.rig.bus().clearframes();
    s.driver.boxes.clear();
    s.driver.filenames << path;
    s.click(form()->btnloadcurdata_5);

    QVERIFY2(s.driver.boxes.isEmpty(), qPrintable(s.driver.titles().join(',')));
    QCOMPARE(s.driver.filters.last(), QString("Program File (*.M73)"));
    for (int k = 1; k <= 30; ++k) {
        QCOMPARE(s.unit.program(k), sampleprogram(k));
        QVERIFY(s.unit.exists(k));
        QCOMPARE(s.cell(k - 1, 3), QString("SAMPLE %1").arg(k).leftJustified(20));
    }
    QCOMPARE(collapsed(sent(s.rig.bus(), 0x64)), names(1, 30));
    for (int k = 1; k <= 30; ++k)
        QCOMPARE(writesof(s.rig.bus(), k), steps(0, 25, 1));
    QCOMPARE(dev->sendimage.tobytes(), sampleprogram(30));
    QCOMPARE(collapsed(sent(s.rig.bus(), 0x61)), blockreads(0, 0, 25));
    QCOMPARE(dev->images[0].tobytes(), sampleprogram(77));
    QCOMPARE(formsetview->progress.windowTitle(), QString("Load Device Program data..."));
    endsclean(s);
}

// A file saved by the tool bar goes into a stored program here, and one saved here is
// opened by the tool bar.
void tst_ProgramFiles::toolbarfilesmeet()
{
    Session s(0.1);
    s.unit.setprogram(6, sampleprogram(6));
    s.connect();
    s.refresh();
    DeviceRecord *dev = appstate->curdev;
    dev->chgain[5].level = 321;
    dev->packimage();
    const QByteArray record = dev->packedimage.tobytes();
    QTemporaryDir dir;
    const QString fromtoolbar = dir.filePath("toolbar.K73");
    s.driver.filenames << fromtoolbar;
    QTest::mouseClick(s.rig.toolbutton("Save_Button"), Qt::LeftButton);
    QCOMPARE(readfile(fromtoolbar), record);

    s.select(0, 1);
    s.driver.filenames << fromtoolbar;
    s.click(form()->btnloadFromPc);
    QCOMPARE(s.unit.program(2), record);

    const QString fromview = dir.filePath("view.K73");
    s.select(0, 5);
    s.driver.filenames << fromview;
    s.click(form()->btnloadcurdata_3);
    QCOMPARE(readfile(fromview), sampleprogram(6));
    s.driver.filenames << fromview;
    QTest::mouseClick(s.rig.toolbutton("Down_Button"), Qt::LeftButton);
    QCOMPARE(s.unit.working(), sampleprogram(6));
    QCOMPARE(dev->images[0].tobytes(), sampleprogram(6));
    QCOMPARE(dev->chgain[5].level, 100 + 17 * 5 + 6);
    QVERIFY2(s.driver.boxes.isEmpty(), qPrintable(s.driver.titles().join(',')));
}

void tst_ProgramFiles::loadrejects_data()
{
    QTest::addColumn<bool>("all"); // the collection's button
    QTest::addColumn<int>("size"); // -1: a named pipe
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString none;
    const QString broken = "This File is not integrity \nPlease Select Again";
    QTest::newRow("1663 bytes") << false << 1663 << 0 << 2 << none << none;
    QTest::newRow("1665 bytes") << false << 1665 << 0 << 2 << none << none;
    QTest::newRow("a collection as one program") << false << 49920 << 0 << 2 << none << none;
    QTest::newRow("into preset 35") << false << 1664 << 1 << 4 << "Preset Program Cannot Reset "
                                    << "Preset Program Cannot Reset \nPlease Select Again";
    QTest::newRow("one program, a pipe") << false << -1 << 0 << 2 << "Read File"
                                         << "pipe";
    QTest::newRow("49,919 bytes") << true << 49919 << 0 << 2 << "Load File Error " << broken;
    QTest::newRow("one program as a collection")
        << true << 1664 << 0 << 2 << "Load File Error " << broken;
    QTest::newRow("collection, a pipe") << true << -1 << 0 << 2 << "Read File"
                                        << "pipe";
}

// Refused files send nothing; a program refused for its target stays in the working image.
void tst_ProgramFiles::loadrejects()
{
    QFETCH(bool, all);
    QFETCH(int, size);
    QFETCH(int, tab);
    QFETCH(int, row);
    QFETCH(QString, title);
    QFETCH(QString, text);
    Session s(0.1);
    s.connect();
    s.refresh();
    DeviceRecord *dev = appstate->curdev;
    const QByteArray image = dev->images[0].tobytes();
    const QByteArray before = fields(dev);
    QTemporaryDir dir;
    const QString path = dir.filePath(all ? "f.M73" : "f.K73");
    const QByteArray bytes = sampleprogram(3).repeated(31).left(size);
    if (size < 0)
        writefifo(path);
    else
        writefile(path, bytes);
    s.select(tab, row);
    s.driver.filenames << path;
    QElapsedTimer clock;
    clock.start();
    s.click(all ? form()->btnloadcurdata_5 : form()->btnloadFromPc);

    QVERIFY(clock.elapsed() < 5000);
    QTest::qWait(100);
    QCOMPARE(s.rig.bus().count(), 0);
    QCOMPARE(fields(dev), before);
    if (title.isEmpty()) {
        QVERIFY(s.driver.boxes.isEmpty());
    } else {
        QCOMPARE(s.driver.titles(), QStringList { title });
        if (size < 0) {
            QCOMPARE(s.driver.boxes[0].kind, QString("warning"));
            QCOMPARE(s.driver.boxes[0].text,
                QString("Cannot read file %1: Not a regular file.").arg(path));
        } else {
            QCOMPARE(s.driver.boxes[0].kind, QString("critical"));
            QCOMPARE(s.driver.boxes[0].text, text);
        }
    }
    if (!all && size == 1664) {
        QCOMPARE(dev->images[0].tobytes(), bytes);
        QCOMPARE(dev->sendimage.tobytes(), bytes);
    } else {
        QCOMPARE(dev->images[0].tobytes(), image);
    }
    QCOMPARE(strays(s.rig.w).join(","), QString());
}

void tst_ProgramFiles::savefails_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // for a write warning, the start of it
    QTest::addColumn<QList<int>>("asked"); // the blocks read, resends collapsed
    const QString once = "Please Try Again";
    const QString whole
        = "this file is save error\n can not be used and opened\n Please save Again";
    const QList<int> none;
    // The file dialog refuses a folder that is a file; a folder of the kernel's, where no one
    // may create files, gets through it.
    QTest::newRow("unit silent") << false << "silent"
                                 << "Cannot Save To PC " << once << QList<int> { 0 };
    QTest::newRow("folder takes no files") << false << "proc"
                                           << "Write File"
                                           << "Cannot write file /proc/new.K73: " << none;
    QTest::newRow("disk refuses the bytes") << false << "limit"
                                            << "Write File"
                                            << "Cannot write file %1: " << steps(0, 25, 1);
    QTest::newRow("all, unit silent") << true << "silent"
                                      << "Cannot Save To PC " << whole << QList<int> { 0 };
    QTest::newRow("all, folder takes no files") << true << "proc"
                                                << "Write File"
                                                << "Cannot write file /proc/new.M73: " << none;
    // A save over a named pipe would replace it with a regular file.
    QTest::newRow("named pipe") << false << "pipe"
                                << "Write File"
                                << "Cannot write file %1: Not a regular file." << none;
    QTest::newRow("all, named pipe") << true << "pipe"
                                     << "Write File"
                                     << "Cannot write file %1: Not a regular file." << none;
}

// An existing file keeps its content unless the new one is complete, and nothing
// half-written is left beside it.
void tst_ProgramFiles::savefails()
{
    QFETCH(bool, all);
    QFETCH(QString, how);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QList<int>, asked);
    Session s(how == "silent" ? 0.05 : 0.2);
    s.connect();
    s.refresh();
    QTemporaryDir dir;
    const QString old = dir.filePath(all ? "old.M73" : "old.K73");
    writefile(old, "an older program");
    QString path = how == "proc" ? QString("/proc/new.") + (all ? "M73" : "K73") : old;
    if (how == "pipe") {
        path = dir.filePath(all ? "pipe.M73" : "pipe.K73");
        writefifo(path);
    }
    if (how == "silent")
        s.unit.setfault(0x61, EmuFault::never());
    s.select(1, 0);
    s.driver.filenames << path;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (how == "limit")
            limit = std::make_unique<FileSizeLimit>(1000);
        s.click(all ? form()->btnloadcurdata_4 : form()->btnloadcurdata_3);
    }

    QCOMPARE(s.driver.titles(), QStringList { title });
    if (title == "Write File") {
        QCOMPARE(s.driver.boxes[0].kind, QString("warning"));
        QVERIFY2(
            s.driver.boxes[0].text.startsWith(text.arg(path)), qPrintable(s.driver.boxes[0].text));
        QVERIFY(s.driver.boxes[0].text.endsWith("."));
    } else {
        QCOMPARE(s.driver.boxes[0].kind, QString("critical"));
        QCOMPARE(s.driver.boxes[0].text, text);
    }
    QCOMPARE(blocksasked(s.rig.bus()), asked);
    if (how == "silent")
        QCOMPARE(askedfor(s.rig.bus(), 0), 11);
    // A collection read stops at the first program that does not come.
    for (const EmuFrame &f : s.rig.bus().frames(0x61))
        QCOMPARE(int(f.data.at(0)), all ? 1 : 31);
    QCOMPARE(readfile(old), QByteArray("an older program"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { QFileInfo(old).fileName() });
    if (how == "pipe") {
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }
    endsclean(s);
}

// Real time: block 25 goes out once; when its answer does not come within its reply timer it
// counts as written, and the name is read back.
void tst_ProgramFiles::lastblockunanswered()
{
    Session s(0.3);
    s.connect();
    s.refresh();
    s.unit.setfault(0x60, EmuFault::noackblock(25));
    settimescale(1.0);
    loadintouser(s, sampleprogram(9), 1);

    QVERIFY2(s.driver.boxes.isEmpty(), qPrintable(s.driver.titles().join(',')));
    QCOMPARE(sent(s.rig.bus(), 0x60), blockwrites(2, sampleprogram(9)));
    QCOMPARE(sent(s.rig.bus(), 0x64), names(2, 2));
    const qint64 gap
        = s.rig.bus().frames(0x64).first().tfirstus - s.rig.bus().frames(0x60).last().tus;
    QVERIFY2(gap >= (150 + 2000) * 1000 * 9 / 10, qPrintable(QString::number(gap)));
    QCOMPARE(s.unit.program(2), sampleprogram(9));
    QCOMPARE(s.cell(1, 2), QString("have"));
    QCOMPARE(s.values.last(), 100);
}

void tst_ProgramFiles::silentunit_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("block"); // of the write left unanswered; -1 every block
    QTest::addColumn<QList<int>>("written"); // the blocks sent, resends collapsed
    QTest::addColumn<int>("namereads");
    QTest::addColumn<bool>("fails");
    QTest::newRow("no block answered") << 0x60 << 0 << QList<int> { 0 } << 0 << true;
    QTest::newRow("block 7 unanswered") << 0x60 << 7 << steps(0, 7, 1) << 0 << true;
    QTest::newRow("name never answered") << 0x64 << -1 << steps(0, 25, 1) << 11 << false;
}

// A unit that stops answering ends the write within eleven sends of a block or of the name,
// each with its outcome.
void tst_ProgramFiles::silentunit()
{
    QFETCH(int, code);
    QFETCH(int, block);
    QFETCH(QList<int>, written);
    QFETCH(int, namereads);
    QFETCH(bool, fails);
    Session s(0.05);
    s.connect();
    s.refresh();
    EmuFault f = EmuFault::never();
    if (block >= 0)
        f.onlyblocks = { block };
    s.unit.setfault(code, f);
    loadintouser(s, sampleprogram(5), 2);

    QCOMPARE(writesof(s.rig.bus(), 3), written);
    if (block >= 0)
        QCOMPARE(writesofblock(s.rig.bus(), 3, block), 11);
    QCOMPARE(s.rig.bus().count(0x64), namereads);
    if (fails) {
        QCOMPARE(s.driver.titles(), QStringList { "Download Program Failed " });
        QCOMPARE(s.driver.boxes[0].kind, QString("critical"));
        QCOMPARE(s.driver.boxes[0].text, QString("Please Try Again"));
    } else {
        QVERIFY(s.driver.boxes.isEmpty());
        // The row shows what the record holds.
        QCOMPARE(s.cell(2, 2), QString("no"));
    }
    QCOMPARE(s.values.last(), 100);
    endsclean(s);
}

// A block of program 2 left unanswered ends the collection's load there: the programs after
// it and the working program are neither written nor read.
void tst_ProgramFiles::collectionstops()
{
    Session s(0.1);
    s.connect();
    s.refresh();
    QTemporaryDir dir;
    const QString path = dir.filePath("all.M73");
    writefile(path, collection(100));
    // Set once program 1's row was refilled from its re-read name, before program 2 begins.
    bool armed = false;
    QObject::connect(form()->progwidget->model(), &QAbstractItemModel::dataChanged,
        form()->progwidget, [&](const QModelIndex &from) {
            if (!armed && from.row() == 0) {
                armed = true;
                s.unit.setfault(0x60, EmuFault::noackblock(3));
            }
        });
    s.driver.filenames << path;
    s.click(form()->btnloadcurdata_5);

    QCOMPARE(s.driver.titles(), QStringList { "Download Program Failed " });
    QCOMPARE(s.driver.boxes[0].text, QString("Please Try Again"));
    QCOMPARE(s.unit.program(1), sampleprogram(101));
    QCOMPARE(writesof(s.rig.bus(), 1), steps(0, 25, 1));
    QCOMPARE(writesof(s.rig.bus(), 2), steps(0, 3, 1));
    QCOMPARE(writesofblock(s.rig.bus(), 2, 3), 11);
    for (int k = 3; k <= 30; ++k) {
        QVERIFY(writesof(s.rig.bus(), k).isEmpty());
        QVERIFY(!s.unit.exists(k));
    }
    QCOMPARE(collapsed(sent(s.rig.bus(), 0x64)), names(1, 1));
    QCOMPARE(s.rig.bus().count(0x61), 0);
    QCOMPARE(formsetview->progress.labelText(), QString("2 ::Write data..."));
    endsclean(s);
}

// Another connected unit chosen between two programs gets none of the file: the load goes on to
// its end on its own unit, and the unit chosen is current once it is over.
void tst_ProgramFiles::collectiongoesonafterunitchosen()
{
    Session s(0.1);
    EmuUnit &other = s.rig.bus().addunit(0x18, 2);
    s.connect();
    {
        Unhurried u;
        s.rig.choose(1);
        s.rig.clickconnect();
        QVERIFY(appstate->curdev->online);
        s.rig.choose(0);
    }
    DeviceRecord *first = appstate->curdev;
    QCOMPARE(int(first->devaddr), 1);
    s.rig.bus().clearframes();
    QTemporaryDir dir;
    const QString path = dir.filePath("all.M73");
    writefile(path, collection(200));
    bool chosen = false;
    QObject::connect(form()->progwidget->model(), &QAbstractItemModel::dataChanged,
        form()->progwidget, [&](const QModelIndex &from) {
            if (!chosen && from.row() == 0) {
                chosen = true;
                // Once the row is refilled, as a click between two programs would.
                QTimer::singleShot(0, [&] { s.rig.choose(1); });
            }
        });
    s.driver.filenames << path;
    s.click(form()->btnloadcurdata_5);

    QVERIFY(chosen);
    QVERIFY2(s.driver.boxes.isEmpty(), qPrintable(s.driver.titles().join(',')));
    QTRY_VERIFY_WITH_TIMEOUT(appstate->curdev != first, 2000);
    QCOMPARE(int(appstate->curdev->devaddr), 2);
    QVERIFY(s.rig.bus().framesto(0x18, 2).isEmpty());
    const QByteArray file = collection(200);
    for (int k = 1; k <= 30; ++k) {
        QCOMPARE(writesof(s.rig.bus(), k), steps(0, 25, 1));
        QCOMPARE(s.unit.program(k), file.mid((k - 1) * 1664, 1664));
        QVERIFY(!other.exists(k));
    }
    QCOMPARE(collapsed(sent(s.rig.bus(), 0x61)), blockreads(0, 0, 25));
    endsclean(s);
}

void tst_ProgramFiles::dialogs_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("model");
    QTest::newRow("4 in 8 out") << 0x18 << "73";
    QTest::newRow("2 in 6 out") << 0x16 << "52";
    QTest::newRow("2 in 4 out") << 0x14 << "51";
}

// Filters and default suffixes follow the unit's type; a cancelled dialog sends nothing.
void tst_ProgramFiles::dialogs()
{
    QFETCH(int, type);
    QFETCH(QString, model);
    Session s(0.1, quint8(type));
    s.connect();
    s.refresh();
    s.select(1, 0);
    for (QPushButton *b : { form()->btnloadcurdata_3, form()->btnloadFromPc,
             form()->btnloadcurdata_4, form()->btnloadcurdata_5 })
        s.click(b);

    const QString k = "Program File (*.K" + model + ")";
    const QString m = "Program File (*.M" + model + ")";
    QCOMPARE(s.driver.filters, (QStringList { k, k, m, m }));
    QCOMPARE(
        s.driver.suffixes, (QStringList { "K" + model, "K" + model, "M" + model, "M" + model }));
    QVERIFY(s.driver.boxes.isEmpty());
    QTest::qWait(100);
    QCOMPARE(s.rig.bus().count(), 0);
}

// A name that would climb out of the folder or name another one is offered as a bare name.
void tst_ProgramFiles::suggestsbarename()
{
    Session s(0.1);
    s.unit.setprogram(6, sampleprogram(6));
    s.unit.setname(6, QByteArray("../FOH/MON..").leftJustified(20, ' '));
    s.connect();
    s.refresh();
    s.select(0, 5);
    s.click(form()->btnloadcurdata_3);
    QCOMPARE(s.driver.startnames, QStringList { "__FOH_MON_" });
    QCOMPARE(s.rig.bus().count(0x61), 0);
}

QTEST_MAIN(tst_ProgramFiles)
#include "tst_programfiles.moc"
