/*
 * Checks how program files are written, read and named, using real files in a temporary folder
 * that is made afresh for each test or row. Saving and loading are judged by the result code and
 * by what is left behind: a refused save must keep the target, and a refused load must keep the
 * caller's buffer. Two lengths count, 1664 bytes for a single program and 49920 for a collection
 * of thirty. The tests of filters and bare names touch no disk.
 */
#include "programfile.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
// Byte k is (7k + 3) mod 256, giving 3, 10, 17 and so on; byte 36 is 255 and byte 37 wraps to 6.
// As 7 is odd, the pattern repeats only after 256 bytes, so a shift by fewer bytes shows up in a
// comparison.
QByteArray sampleimage()
{
    QByteArray img(ProgramFile::filesize, '\0');
    for (int k = 0; k < img.size(); ++k)
        img[k] = char((k * 7 + 3) & 0xff);
    return img;
}
}

class tst_ProgramFile : public QObject
{
    Q_OBJECT

private slots:
    void saveisexactimage();
    void savefailures_data();
    void savefailures();
    void saverefusesnonregular_data();
    void saverefusesnonregular();
    void loadrejects_data();
    void loadrejects();
    void loadreadsback();
    void collectionroundtrip();
    void filter_data();
    void filter();
    void barename_data();
    void barename();
};

void tst_ProgramFile::saveisexactimage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K73");
    QString err;
    QCOMPARE(ProgramFile::save(path, sampleimage(), &err), ProgramFile::ok);
    // Comparing the whole file proves that no header, padding or trailer is added to the image.
    QCOMPARE(readfile(path), sampleimage());
    // Saving again replaces the whole file.
    QByteArray other(ProgramFile::filesize, char(0xff));
    QCOMPARE(ProgramFile::save(path, other, &err), ProgramFile::ok);
    QCOMPARE(readfile(path), other);
}

void tst_ProgramFile::savefailures_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("folder is a file") << "folderfile" << int(ProgramFile::openfailed);
    QTest::newRow("disk refuses the bytes") << "limit" << int(ProgramFile::writefailed);
}

void tst_ProgramFile::savefailures()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    QTemporaryDir dir;
    QString path = dir.filePath("old.K73");
    const QByteArray old("an older program");
    writefile(path, old);
    QString err;
    ProgramFile::Result got;
    if (how == "folderfile") {
        // The path treats the existing file old.K73 as a folder, so nothing can be opened below
        // it.
        path = dir.filePath("old.K73/new.K73");
        got = ProgramFile::save(path, sampleimage(), &err);
    } else {
        // A limit of 1000 bytes is less than the 1664 of the image, so the write cannot complete.
        // The guard lives only in this block, around the one call that has to fail.
        FileSizeLimit limit(1000);
        got = ProgramFile::save(path, sampleimage(), &err);
    }
    QCOMPARE(int(got), result);
    QVERIFY(!err.isEmpty());
    // The name is spelt out again because path points to new.K73 in the first row.
    QCOMPARE(readfile(dir.filePath("old.K73")), old);
    // Nothing half-written is left next to it either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "old.K73" });
}

void tst_ProgramFile::saverefusesnonregular_data()
{
    QTest::addColumn<QString>("what"); // what stands at the path
    QTest::addColumn<int>("format");
    // The test table checks the type of each value against its column, so enumerators go in as int
    // and are cast back in the test.
    const int single = ProgramFile::single;
    const int collection = ProgramFile::collection;
    QTest::newRow("named pipe") << "fifo" << single;
    QTest::newRow("link to a pipe") << "pipelink" << single;
    QTest::newRow("collection in a pipe") << "fifo" << collection;
    QTest::newRow("folder") << "folder" << single;
}

// A save replaces its target; a pipe or a device there must stay what it is.
void tst_ProgramFile::saverefusesnonregular()
{
    QFETCH(QString, what);
    QFETCH(int, format);
    const auto kind = ProgramFile::Kind(format);
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.K73");
    // The pipe is made in every row, even where the folder is the target, so that the check on it
    // below always has something to look at.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString path = fifo;
    if (what == "pipelink") {
        path = dir.filePath("link.K73");
        QVERIFY(QFile::link(fifo, path));
    } else if (what == "folder") {
        path = dir.filePath("sub.K73");
        QVERIFY(QDir(dir.path()).mkdir("sub.K73"));
    }
    // The length is right for the kind, so the refusal can only be due to what stands at the path.
    const QByteArray bytes(ProgramFile::size(kind), '\x5a');
    QString err;
    QCOMPARE(int(ProgramFile::save(path, bytes, &err, kind)), int(ProgramFile::openfailed));
    QCOMPARE(err, QString("Not a regular file"));
    struct stat st;
    // lstat does not follow links, and it is given the pipe's own name: in the link row this
    // catches a save that went through the link and replaced the pipe behind it.
    QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    QCOMPARE(QFileInfo(path).isDir(), what == "folder");
    // Nothing written beside it, and a link still a link.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoSymLinks), QStringList());
    // A save that put a regular file in place of the link would fail here, although the pipe
    // itself was intact.
    QCOMPARE(QFileInfo(path).isSymLink(), what == "pipelink");
}

void tst_ProgramFile::loadrejects_data()
{
    QTest::addColumn<QString>("kind"); // what stands at the path
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("format");
    const int single = ProgramFile::single;
    const int collection = ProgramFile::collection;
    // Only the exact length is accepted: 1663 and 1665 lie on either side of 1664. The collection
    // rows do the same around 30 * 1664 = 49920, and the last file rows offer each kind as the
    // other.
    QTest::newRow("one byte short") << "file" << 1663 << int(ProgramFile::wrongsize) << single;
    QTest::newRow("one byte long") << "file" << 1665 << int(ProgramFile::wrongsize) << single;
    QTest::newRow("empty") << "file" << 0 << int(ProgramFile::wrongsize) << single;
    // No branch of the test creates anything for this kind, so the path stays empty.
    QTest::newRow("missing") << "missing" << 0 << int(ProgramFile::openfailed) << single;
    // Opening a pipe would wait for a writer for ever.
    QTest::newRow("named pipe") << "fifo" << 0 << int(ProgramFile::openfailed) << single;
    QTest::newRow("folder") << "folder" << 0 << int(ProgramFile::openfailed) << single;
    QTest::newRow("collection one byte short")
        << "file" << 49919 << int(ProgramFile::wrongsize) << collection;
    QTest::newRow("collection one byte long")
        << "file" << 49921 << int(ProgramFile::wrongsize) << collection;
    QTest::newRow("single program as a collection")
        << "file" << 1664 << int(ProgramFile::wrongsize) << collection;
    QTest::newRow("collection as a single program")
        << "file" << 49920 << int(ProgramFile::wrongsize) << single;
    QTest::newRow("collection in a pipe")
        << "fifo" << 0 << int(ProgramFile::openfailed) << collection;
}

void tst_ProgramFile::loadrejects()
{
    QFETCH(QString, kind);
    QFETCH(int, size);
    QFETCH(int, result);
    QFETCH(int, format);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K52");
    if (kind == "file")
        writefile(path, QByteArray(size, '\x11'));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == "folder")
        QVERIFY(QDir(dir.path()).mkdir("p.K52"));
    // A marker value: the buffer may be assigned only when a load succeeds, so a caller keeps its
    // old image after a refusal.
    QByteArray image("untouched");
    QString err;
    QCOMPARE(int(ProgramFile::load(path, &image, &err, ProgramFile::Kind(format))), result);
    QCOMPARE(image, QByteArray("untouched"));
    // A message is required only when the file could not be opened; for a wrong size the result
    // code is enough.
    if (result == ProgramFile::openfailed)
        QVERIFY(!err.isEmpty());
}

void tst_ProgramFile::loadreadsback()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K51");
    // Written without ProgramFile::save, so that an error shared by saving and loading cannot
    // cancel itself out. The load below names no kind and so also shows that the default is a
    // single program.
    writefile(path, sampleimage());
    QByteArray image;
    QString err;
    QCOMPARE(ProgramFile::load(path, &image, &err), ProgramFile::ok);
    QCOMPARE(image, sampleimage());
}

// Thirty programs in a row, each in its place, and a write of the wrong length refused with
// the old file kept.
void tst_ProgramFile::collectionroundtrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("all.M73");
    QByteArray all;
    // Program k is filled with the value k, so bytes 0 to 1663 are 1, bytes 1664 to 3327 are 2,
    // and the last block is 30. Two programs that changed places would be noticed.
    for (int k = 1; k <= ProgramFile::collectionprograms; ++k)
        all += QByteArray(ProgramFile::filesize, char(k));
    QCOMPARE(all.size(), 49920);
    QString err;
    QCOMPARE(ProgramFile::save(path, all, &err, ProgramFile::collection), ProgramFile::ok);
    QCOMPARE(readfile(path), all);
    QByteArray back;
    QCOMPARE(ProgramFile::load(path, &back, &err, ProgramFile::collection), ProgramFile::ok);
    QCOMPARE(back, all);

    // One program of 1664 bytes is offered as a collection. Saving reports the wrong length as
    // writefailed, whereas loading has wrongsize for it.
    QCOMPARE(ProgramFile::save(path, sampleimage(), &err, ProgramFile::collection),
        ProgramFile::writefailed);
    QCOMPARE(readfile(path), all);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "all.M73" });
}

void tst_ProgramFile::filter_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("collectionfilter");
    QTest::addColumn<QString>("collectionsuffix");
    // For a known model the two kinds differ only in the first letter of the extension, K or M.
    QTest::newRow("4 in 8 out") << 0x18 << "Program File (*.K73)"
                                << "K73"
                                << "Program File (*.M73)"
                                << "M73";
    QTest::newRow("2 in 6 out") << 0x16 << "Program File (*.K52)"
                                << "K52"
                                << "Program File (*.M52)"
                                << "M52";
    QTest::newRow("2 in 4 out") << 0x14 << "Program File (*.K51)"
                                << "K51"
                                << "Program File (*.M51)"
                                << "M51";
    // A model code outside the three gets empty strings for both kinds, not the filter of another
    // model.
    QTest::newRow("unknown") << 0x12 << QString() << QString() << QString() << QString();
}

void tst_ProgramFile::filter()
{
    QFETCH(int, type);
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QFETCH(QString, collectionfilter);
    QFETCH(QString, collectionsuffix);
    QCOMPARE(ProgramFile::filter(type), filter);
    QCOMPARE(ProgramFile::suffix(type), suffix);
    QCOMPARE(ProgramFile::filter(type, ProgramFile::collection), collectionfilter);
    QCOMPARE(ProgramFile::suffix(type, ProgramFile::collection), collectionsuffix);
}

void tst_ProgramFile::barename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("bare");
    QTest::newRow("plain, blanks trimmed") << "  LIVE MIX 2   "
                                           << "LIVE MIX 2";
    QTest::newRow("separators") << "FOH/MON\\SUB"
                                << "FOH_MON_SUB";
    // Each pair of dots and each slash becomes one underscore: two pairs and two slashes give the
    // four in front, and the slash after etc gives the last.
    QTest::newRow("climbing out") << "../../etc/passwd"
                                  << "____etc_passwd";
    // The literal is split because a hex escape takes in all the hex digits that follow, and B is
    // one.
    QTest::newRow("control characters") << QString("A\x01"
                                                   "B\x7f")
                                        << "A_B_";
    QTest::newRow("a single dot is kept inside") << "v1.2"
                                                 << "v1.2";
    QTest::newRow("only blanks") << QString(20, ' ') << QString();
    // Once the blanks are trimmed a single dot is left, and that gives an empty name, so callers
    // must be ready for one.
    QTest::newRow("a lone dot") << " . " << QString();
    QTest::newRow("two dots") << ".."
                              << "_";
}

void tst_ProgramFile::barename()
{
    QFETCH(QString, name);
    QFETCH(QString, bare);
    QCOMPARE(ProgramFile::barename(name), bare);
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(tst_ProgramFile)
#include "tst_programfile.moc"
