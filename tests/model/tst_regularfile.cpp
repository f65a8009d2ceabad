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
    const QString file = dir.filePath("p.K73");
    const QString fifo = dir.filePath("pipe.K73");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (what != "empty")
            f.write("program");
    }
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString path = file;
    if (what == "link" || what == "pipelink") {
        path = dir.filePath("link.K73");
        QVERIFY(QFile::link(what == "link" ? file : fifo, path));
    } else if (what == "fifo") {
        path = fifo;
    } else if (what == "folder") {
        path = dir.path();
    } else if (what == "device") {
        path = "/dev/null";
    } else if (what == "missing") {
        path = dir.filePath("gone.K73");
    }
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
    const QString file = dir.filePath("p.K73");
    const QString fifo = dir.filePath("pipe.K73");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString path = file;
    if (what == "link" || what == "pipelink" || what == "danglinglink") {
        path = dir.filePath("link.K73");
        const QString to = what == "link" ? file : what == "pipelink" ? fifo : dir.filePath("no");
        QVERIFY(QFile::link(to, path));
    } else if (what == "fifo") {
        path = fifo;
    } else if (what == "folder") {
        path = dir.path();
    } else if (what == "device") {
        path = "/dev/null";
    } else if (what == "missing") {
        path = dir.filePath("new.K73");
    }
    QString error = "untouched";
    QCOMPARE(isregularorabsent(path, &error), accepted);
    QCOMPARE(error, accepted ? QString("untouched") : QString("Not a regular file"));
    QCOMPARE(isregularorabsent(path), accepted);
}

QTEST_GUILESS_MAIN(tst_RegularFile)
#include "tst_regularfile.moc"
