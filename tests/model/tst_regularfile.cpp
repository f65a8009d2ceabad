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

QTEST_GUILESS_MAIN(tst_RegularFile)
#include "tst_regularfile.moc"
