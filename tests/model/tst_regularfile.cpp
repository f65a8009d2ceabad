// Which paths the program agrees to open for reading: regular files only, judged without
// opening them (a named pipe would block the open).
#include "regularfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class tst_RegularFile : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void savetarget_data();
    void savetarget();
};

namespace {
// In dir: a file p.K73 (with a few bytes unless what is "empty") and a named pipe pipe.K73;
// returns the path the row names: the file, the pipe, a link to either or to nothing, the
// folder, a device or a name with nothing behind it. Empty when the fixture failed.
QString maketarget(const QTemporaryDir &dir, const QString &what)
{
    const QString file = dir.filePath("p.K73");
    const QString fifo = dir.filePath("pipe.K73");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || (what != "empty" && f.write("program") < 0))
        return QString();
    f.close();
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
        return QString();
    if (what == "link" || what == "pipelink" || what == "danglinglink") {
        const QString path = dir.filePath("link.K73");
        const QString to = what == "link" ? file : what == "pipelink" ? fifo : dir.filePath("no");
        return QFile::link(to, path) ? path : QString();
    }
    if (what == "fifo")
        return fifo;
    if (what == "folder")
        return dir.path();
    if (what == "device")
        return "/dev/null";
    if (what == "missing")
        return dir.filePath("gone.K73");
    return file;
}
}

void tst_RegularFile::check_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("reason");
    QTest::newRow("regular file") << "file" << true << QString();
    QTest::newRow("empty file") << "empty" << true << QString();
    QTest::newRow("link to a file") << "link" << true << QString();
    QTest::newRow("named pipe") << "fifo" << false << "Not a regular file";
    QTest::newRow("folder") << "folder" << false << "Not a regular file";
    QTest::newRow("device") << "device" << false << "Not a regular file";
    QTest::newRow("link to a pipe") << "pipelink" << false << "Not a regular file";
    QTest::newRow("missing") << "missing" << false << "No such file or directory";
}

void tst_RegularFile::check()
{
    QFETCH(QString, what);
    QFETCH(bool, accepted);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = maketarget(dir, what);
    QVERIFY(!path.isEmpty());
    QString error = "untouched";
    QCOMPARE(isregularfile(path, &error), accepted);
    QCOMPARE(error, accepted ? QString("untouched") : reason);
    QCOMPARE(isregularfile(path), accepted);
}

void tst_RegularFile::savetarget_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("regular file") << "file" << true;
    QTest::newRow("nothing there yet") << "missing" << true;
    QTest::newRow("link to a file") << "link" << true;
    QTest::newRow("link that leads nowhere") << "danglinglink" << true;
    QTest::newRow("named pipe") << "fifo" << false;
    QTest::newRow("link to a pipe") << "pipelink" << false;
    QTest::newRow("device") << "device" << false;
    QTest::newRow("folder") << "folder" << false;
}

// What a save may replace: a regular file or nothing, never a pipe or a device.
void tst_RegularFile::savetarget()
{
    QFETCH(QString, what);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    const QString path = maketarget(dir, what);
    QVERIFY(!path.isEmpty());
    QString error = "untouched";
    QCOMPARE(isregularorabsent(path, &error), accepted);
    QCOMPARE(error, accepted ? QString("untouched") : QString("Not a regular file"));
    QCOMPARE(isregularorabsent(path), accepted);
}

QTEST_GUILESS_MAIN(tst_RegularFile)
#include "tst_regularfile.moc"
