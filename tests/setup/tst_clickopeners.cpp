// Every button of the set-device view, and every other opener of a box, a dialog or a menu
// outside the editor views, clicked inside the tool bar's download and inside a connect's wait
// for its answer, or reached with the keyboard and pressed with Space inside the download:
// nothing comes up, and the sequence's frames go on at their pace. A window opened there would
// hold the sequence in its waits for as long as the user looks at it. The set buttons' list
// read follows once the sequence is over, if the set-device view is still in front.
#include "clickcuts.h"

#include <QElapsedTimer>
#include <QImage>

namespace {
// How long a window that came up stays before it is answered: a stall this long shows in the
// sequence's frames.
const int holdms = 1500;
// The longest gap between two frames of an undisturbed sequence, with room for a busy machine.
const qint64 pacegapus = 750 * 1000;

struct Opener
{
    const char *where;
    const char *name;
    bool offlinetoo; // shown while the unit is offline, as during a connect's wait
};

const Opener openers[] = {
    { "set-device view", "btnconnect", true },
    { "set-device view", "btn_ref", true },
    { "set-device view", "btn_loadprogram", false },
    { "set-device view", "btnloadcurdata_2", false },
    { "set-device view", "btndelete", false },
    { "set-device view", "btnreset", false },
    { "set-device view", "btnloadcurdata_3", false },
    { "set-device view", "btnloadFromPc", false },
    { "set-device view", "btnloadcurdata_4", false },
    { "set-device view", "btnloadcurdata_5", false },
    { "set-device view", "pushButton_31", true },
    { "set-device view", "pushButton1", true },
    { "set-device view", "pushButton_21", true },
    { "set-device view", "pushButton_51", true },
    { "set-device view", "pushButton_61", true },
    { "tool bar", "btnExcel", true },
    { "tool bar", "btnSet", true },
    { "tool bar", "btnDownload", true },
    { "tool bar", "btnSave", true },
    { "tool bar", "btnLock", true },
    { "tool bar", "Save_Button", true },
    { "tool bar", "Down_Button", true },
    { "main window", "pushButton_7", true },
    { "main window", "menuFile", true },
    { "main window", "menuView", true },
    { "main window", "menuEdit", true },
    { "main window", "menuHelp", true },
};

QStringList codes(const QList<EmuFrame> &frames)
{
    QStringList list;
    for (const EmuFrame &f : frames)
        list << QString("%1").arg(f.code, 2, 16, QLatin1Char('0'));
    return list;
}

qint64 longestgap(const QList<EmuFrame> &frames)
{
    qint64 gap = 0;
    for (int i = 1; i < frames.size(); ++i)
        gap = qMax(gap, frames[i].tfirstus - frames[i - 1].tfirstus);
    return gap;
}

// A menu that opened is closed after the hold, as the user's Escape closes it: it runs an event
// loop of its own until then.
class PopupCloser
{
public:
    PopupCloser()
    {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            QWidget *popup = QApplication::activePopupWidget();
            if (!popup) {
                since.invalidate();
                return;
            }
            if (!since.isValid())
                since.start();
            else if (since.elapsed() >= holdms)
                popup->close();
        });
        poll.start(20);
    }

private:
    QTimer poll;
    QElapsedTimer since;
};

// "Load Log" with a picture, so that the send button shows.
void loadlogo(Session &s, const QString &path)
{
    QImage picture(132, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QVERIFY(picture.save(path));
    s.driver.filenames << path;
    s.click(form()->pushButton_51);
    QVERIFY(form()->pushButton_61->isVisible());
}

QPushButton *opener(Session &s, const QString &where, const QString &name)
{
    if (where == "tool bar")
        return s.rig.toolbutton(qPrintable(name));
    QWidget *parent = where == "main window" ? static_cast<QWidget *>(s.rig.w) : formsetview;
    return parent->findChild<QPushButton *>(name);
}
}

class tst_ClickOpeners : public QObject
{
    Q_OBJECT

private slots:
    void init() { QCOMPARE(AckOperation::running(), false); }
    void opensnothing_data();
    void opensnothing();
};

void tst_ClickOpeners::opensnothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bykey"); // focused, as Tab leaves it, and Space pressed
    for (const char *operation : { "download", "connect wait" })
        for (const Opener &o : openers)
            if (o.offlinetoo || QLatin1String(operation) == "download")
                QTest::addRow("%s, %s %s", operation, o.where, o.name)
                    << QString(operation) << QString(o.where) << QString(o.name) << false;
    for (const Opener &o : openers)
        QTest::addRow("download, by key, %s %s", o.where, o.name)
            << QString("download") << QString(o.where) << QString(o.name) << true;
}

void tst_ClickOpeners::opensnothing()
{
    QFETCH(QString, operation);
    QFETCH(QString, where);
    QFETCH(QString, name);
    QFETCH(bool, bykey);
    const bool download = operation == "download";
    // The connect's wait outlasts the unit's late answer.
    Session s(download ? 0.1 : 0.3);
    s.unit.setworking(oldprogram);
    s.connect();
    QTemporaryDir dir;
    loadlogo(s, dir.filePath("logo.png"));
    if (!download) {
        Unhurried u;
        s.click(s.rig.toolbutton("btnExcel"));
        QVERIFY(QTest::qWaitFor([] { return !appstate->curdev->online; }, 3000));
        showsetview();
    }
    DeviceRecord *const dev = appstate->curdev;
    QPushButton *const button = opener(s, where, name);
    QVERIFY(button);

    PopupCloser popups;
    Clicks clicks;
    ShownWindows windows;
    bool visible = false;
    bool focused = !bykey;
    atmoment(s, download ? "after block 5's answer" : "waiting for the connect answer", [&] {
        clicks.note();
        visible = button->isVisible();
        s.driver.holdms = holdms;
        windows.watching = true;
        if (!bykey) {
            userclick(button);
            return;
        }
        // Where Tab would have moved the focus; the keys go to the window as the window
        // system sends them, and reach its focused widget from there.
        button->setFocus(Qt::TabFocusReason);
        focused = button->window()->focusWidget() == button;
        QTest::keyClick(button->window()->windowHandle(), Qt::Key_Space);
    });
    const QString path = dir.filePath("p.K73");
    writefile(path, fileprogram);
    s.rig.bus().clearframes();
    if (download) {
        s.driver.filenames << path;
        s.click(s.rig.toolbutton("Down_Button"));
    } else {
        s.click(s.rig.toolbutton("btnExcel"));
    }
    QVERIFY(over());
    const QList<EmuFrame> frames = s.rig.bus().frames();
    windows.watching = false;

    // The click came inside the sequence, on a button the user sees, with no window in front.
    QCOMPARE(clicks.inside, QList<bool> { true });
    QVERIFY(visible);
    QVERIFY(focused);
    QVERIFY(!qobject_cast<QDialog *>(clicks.modal.value(0)));
    // Nothing came up but the download's own progress window.
    windows.shown.removeAll("QProgressDialog \"Write data...\"");
    QCOMPARE(windows.shown, QStringList());
    QVERIFY2(s.driver.boxes.isEmpty(), qPrintable(s.driver.titles().join(',')));
    QCOMPARE(s.driver.filedialogs, download ? 2 : 1);
    // The sequence's own frames, nothing between them, none held up.
    const QStringList expected
        = download ? QStringList(26, "60") << "62" : QStringList { "02" } + QStringList(26, "61");
    QCOMPARE(codes(frames), expected);
    QVERIFY2(longestgap(frames) < pacegapus, qPrintable(QString::number(longestgap(frames))));
    QCOMPARE(appstate->curdev, dev);
    QVERIFY(dev->online);
    const QByteArray unitprogram = download ? fileprogram : oldprogram;
    QCOMPARE(s.unit.working(), unitprogram);
    QCOMPARE(dev->images[0].tobytes(), unitprogram);
    QTest::qWait(100);
    QCOMPARE(s.rig.strays(), QStringList());

    // The list read the set buttons asked for, once the download is over; the connect brought
    // the main view to the front, so nothing follows it.
    QVERIFY(over());
    QTest::qWait(300);
    const bool listread = download && (name == "btnSet" || name == "pushButton_7");
    QCOMPARE(sent(s.rig.bus(), 0x64), listread ? names(1, 40) : QList<QByteArray>());
    QCOMPARE(int(dev->namesloaded), listread ? 1 : 0);
    if (listread)
        QCOMPARE(form()->effectwidget->item(9, 2)->text(), QString("PRESET 40").leftJustified(20));
    QVERIFY2(s.driver.boxes.isEmpty(), qPrintable(s.driver.titles().join(',')));
    QCOMPARE(s.rig.strays(), QStringList());
}

QTEST_MAIN(tst_ClickOpeners)
#include "tst_clickopeners.moc"
