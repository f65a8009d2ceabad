// The program-file dialogs: filter and default suffix by model and kind, the suggested name,
// and the open dialog's listing of extensions in either case.
#include "programfiledialog.h"
#include "testfiles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {
// Runs `act` on the file dialog once it is the active modal window.
void whenopen(std::function<void(QFileDialog *)> act)
{
    // The dialog call blocks in its own event loop, so the action has to be set up before it. The
    // timer then ticks inside that loop every 20 ms until a file dialog is the active modal
    // widget.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto *fd = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!fd)
            return;
        // Stopped before the action runs, because an action that waits lets events through, and
        // another tick would start it again on the same dialog. The timer is inside its own signal
        // here, hence deleteLater and not delete.
        poll->stop();
        poll->deleteLater();
        act(fd);
    });
    poll->start(20);
}

void typeandaccept(QFileDialog *fd, const QString &name)
{
    // This is the object name Qt gives the name field of its own dialog; a native dialog has no
    // such child.
    auto *edit = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}
}

class tst_ProgramFileDialog : public QObject
{
    Q_OBJECT

private slots:
    void offers_data();
    void offers();
    void cancelled();
    void openlistsanycase();
};

void tst_ProgramFileDialog::offers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    const int single = ProgramFile::single;
    const int collection = ProgramFile::collection;
    QTest::newRow("K73") << 0x18 << single << "Program File (*.K73)"
                         << "LIVE.K73";
    QTest::newRow("K52") << 0x16 << single << "Program File (*.K52)"
                         << "LIVE.K52";
    QTest::newRow("K51") << 0x14 << single << "Program File (*.K51)"
                         << "LIVE.K51";
    QTest::newRow("M73") << 0x18 << collection << "Program File (*.M73)"
                         << "LIVE.M73";
    QTest::newRow("M52") << 0x16 << collection << "Program File (*.M52)"
                         << "LIVE.M52";
    QTest::newRow("M51") << 0x14 << collection << "Program File (*.M51)"
                         << "LIVE.M51";
    // With no filter there is no extension to add, so the name comes back as plain LIVE.
    QTest::newRow("unknown model") << 0x12 << single << QString() << "LIVE";
}

// The suggested name is kept as the user's answer and gets the extension of the filter.
void tst_ProgramFileDialog::offers()
{
    QFETCH(int, type);
    QFETCH(int, kind);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    QString offered;
    QString start;
    // The captured locals are filled in while savename is still blocking, so they can be read as
    // soon as it returns.
    whenopen([&](QFileDialog *fd) {
        offered = fd->nameFilters().join(";;");
        auto *edit = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        start = edit->text();
        // The suggestion has no folder; the temporary one is put in front so that the answer does
        // not depend on where the dialog starts.
        typeandaccept(fd, dir.filePath(start));
    });
    const QString path = ProgramFileDialog::savename(nullptr, QStringLiteral("Save"),
        QStringLiteral("LIVE"), byte(type), ProgramFile::Kind(kind));
    // The suggestion is shown without an extension; for a known model it is added on accepting, so
    // LIVE becomes LIVE.K73.
    QCOMPARE(start, QString("LIVE"));
    if (!filter.isEmpty())
        QCOMPARE(offered, filter);
    QCOMPARE(path, dir.filePath(saved));

    // The open dialog offers the same filter.
    writefile(path, "x");
    whenopen([&](QFileDialog *fd) {
        offered = fd->nameFilters().join(";;");
        typeandaccept(fd, path);
    });
    QCOMPARE(
        ProgramFileDialog::openname(nullptr, QString(), byte(type), ProgramFile::Kind(kind)), path);
    if (!filter.isEmpty())
        QCOMPARE(offered, filter);
}

void tst_ProgramFileDialog::cancelled()
{
    whenopen([](QFileDialog *fd) { fd->reject(); });
    QVERIFY(ProgramFileDialog::savename(
        nullptr, QString(), QStringLiteral("A"), 0x18, ProgramFile::single)
                .isEmpty());
    // Each whenopen serves one dialog only, so it is set up again for the second call.
    whenopen([](QFileDialog *fd) { fd->reject(); });
    QVERIFY(
        ProgramFileDialog::openname(nullptr, QString(), 0x18, ProgramFile::collection).isEmpty());
}

// A file copied from a system that writes extensions in lower case still shows.
void tst_ProgramFileDialog::openlistsanycase()
{
    QTemporaryDir dir;
    // Two of the four match the single-program filter of this model: c.M73 is a collection and
    // d.txt is neither.
    for (const char *name : { "a.K73", "b.k73", "c.M73", "d.txt" })
        writefile(dir.filePath(name), "x");
    QStringList listed;
    whenopen([&](QFileDialog *fd) {
        fd->setDirectory(dir.path());
        auto *view = fd->findChild<QAbstractItemView *>(QStringLiteral("listView"));
        QVERIFY(view);
        // The folder is read by a thread of the dialog's.
        QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(view->rootIndex()), 2, 5000);
        // Rows are counted below the view's root index, because the model covers more of the file
        // system than the folder shown.
        for (int r = 0; r < 2; ++r)
            listed << view->model()->index(r, 0, view->rootIndex()).data().toString();
        // Rejecting ends the blocking call below; its empty answer is ignored, as only the listing
        // matters here.
        fd->reject();
    });
    ProgramFileDialog::openname(nullptr, QString(), 0x18, ProgramFile::single);
    // Sorted so that the comparison does not depend on the order in which the dialog lists the
    // files.
    listed.sort();
    QCOMPARE(listed, (QStringList { "a.K73", "b.k73" }));
}

QTEST_MAIN(tst_ProgramFileDialog)
#include "tst_programfiledialog.moc"
