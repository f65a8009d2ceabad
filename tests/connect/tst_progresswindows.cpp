// The progress windows on a real X server (tests/common/xserver.sh starts one, with or
// without a window manager): the real pointer moved onto them, clicks delivered by the window
// system at the button's global position, keys typed through the server after they hide.
#include "modaldriver.h"
#include "programs.h"
#include "rig.h"
#include "windowclick.h"
#include "testfiles.h"

#include "dialogcopy.h"
#include "dialogstr.h"
#include "editgate.h"
#include "formsetview.h"
#include "ui_dialogstr.h"

#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <memory>

namespace {
xcb_connection_t *xconnection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The root's child that holds the window: the window itself, or the frame a window manager
// put around it.
xcb_window_t toplevel(xcb_window_t w, xcb_window_t *root)
{
    xcb_connection_t *c = xconnection();
    for (;;) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> r(
            xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr), &free);
        if (!r)
            return 0;
        *root = r->root;
        if (r->parent == r->root)
            return w;
        w = r->parent;
    }
}

// Whether a's window is above b's in the server's stacking order.
bool stackedabove(QWidget *a, QWidget *b)
{
    xcb_connection_t *c = xconnection();
    xcb_window_t root = 0;
    const xcb_window_t ta = toplevel(xcb_window_t(a->windowHandle()->winId()), &root);
    const xcb_window_t tb = toplevel(xcb_window_t(b->windowHandle()->winId()), &root);
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> r(
        xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &free);
    if (!r || !ta || !tb)
        return false;
    // Bottom first.
    const xcb_window_t *children = xcb_query_tree_children(r.get());
    int ia = -1;
    int ib = -1;
    for (int i = 0; i < xcb_query_tree_children_length(r.get()); ++i) {
        if (children[i] == ta)
            ia = i;
        if (children[i] == tb)
            ib = i;
    }
    return ia >= 0 && ib >= 0 && ia > ib;
}

// A key typed on the keyboard: the server sends it to the window that has its focus.
void typekey(const char *key)
{
    QCOMPARE(QProcess::execute("xdotool", { "key", key }), 0);
}

// Moves the real pointer onto the widget's middle.
void pointat(QWidget *w)
{
    QCursor::setPos(w->mapToGlobal(w->rect().center()));
}

// Everything in the folder, hidden files and sub-folders too.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

QProgressDialog *shownprogress()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<QProgressDialog *>(top); p && p->isVisible())
            return p;
    return nullptr;
}

QPushButton *cancelof(QProgressDialog *p)
{
    for (QPushButton *b : p->findChildren<QPushButton *>())
        if (b->isVisible())
            return b;
    return nullptr;
}

// The windows the key presses typed through the server reached.
class KeyWatch : public QObject
{
public:
    KeyWatch() { qApp->installEventFilter(this); }
    ~KeyWatch() override { qApp->removeEventFilter(this); }
    QList<QPointer<QWidget>> reached;
    bool reachedwindow(QWidget *window) const
    {
        for (const QPointer<QWidget> &w : reached)
            if (w && w->window() == window)
                return true;
        return false;
    }

protected:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && event->spontaneous() && obj->isWidgetType())
            reached << static_cast<QWidget *>(obj);
        return false;
    }
};

// Calls `look` every 10 ms while it lives, inside the procedures' waits.
class Ticker : public QObject
{
public:
    explicit Ticker(std::function<void()> look)
    {
        QObject::connect(&timer, &QTimer::timeout, this, std::move(look));
        timer.start(10);
    }

private:
    QTimer timer;
};
}

class tst_ProgressWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void savecancel_data();
    void savecancel();
    void pointeronprogress_data();
    void pointeronprogress();
    void keysaftercopy();
    void keysafterrefresh();
};

void tst_ProgressWindows::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    QVERIFY(xconnection());
}

void tst_ProgressWindows::savecancel_data()
{
    QTest::addColumn<int>("at"); // the value at which the user clicks where Cancel was
    QTest::addColumn<bool>("replacing"); // the file chosen exists already
    QTest::newRow("before the write") << 11 << false;
    QTest::newRow("before the write, replacing a file") << 11 << true;
    QTest::newRow("after the write") << 40 << false;
}

// Save File's Cancel, clicked with the pointer on it while the file is not yet written, gives
// the save up: no file, no temporary file, a replaced one as it was. Once the file is written
// no Cancel is offered, and the save runs to its end.
void tst_ProgressWindows::savecancel()
{
    QFETCH(int, at);
    QFETCH(bool, replacing);
    Rig rig(1, 0.5);
    rig.bus().addunit(0x18, 1);
    rig.connectfirst();
    DeviceRecord *const dev = appstate->curdev;
    QVERIFY(dev->online);
    QTemporaryDir dir;
    const QString saved = dir.filePath("saved.K73");
    const QByteArray old("an older file");
    if (replacing)
        writefile(saved, old);
    ModalDriver driver;
    driver.filenames << saved;
    driver.ondialog = [](QDialog *d) { d->reject(); };

    bool cancelled = false; // a Cancel was there to click
    QList<int> offered; // values at which a Cancel showed
    QList<int> values;
    bool clicked = false;
    Ticker ticker([&] {
        QProgressDialog *p = shownprogress();
        if (!p)
            return;
        values << p->value();
        QPushButton *b = cancelof(p);
        if (b)
            offered << p->value();
        if (clicked || p->value() < at)
            return;
        clicked = true;
        if (b) {
            cancelled = true;
            pointat(b);
            windowclick(b);
        }
    });
    QTest::mouseClick(rig.toolbutton("Save_Button"), Qt::LeftButton);
    QTest::qWait(200);

    QVERIFY(clicked);
    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
    QVERIFY(!shownprogress());
    QVERIFY(!QApplication::overrideCursor());
    // A Cancel only while the file is not written; it is written after value 29.
    for (int v : offered)
        QVERIFY2(v <= 29, qPrintable(QString::number(v)));
    if (at <= 29) {
        QVERIFY(cancelled);
        QVERIFY2(values.last() < at + 5, qPrintable(QString::number(values.last())));
        QCOMPARE(entries(dir.path()), replacing ? QStringList { "saved.K73" } : QStringList());
        if (replacing)
            QCOMPARE(readfile(saved), old);
    } else {
        QVERIFY(!cancelled);
        QVERIFY(values.last() >= 90);
        dev->packimage();
        QCOMPARE(readfile(saved), dev->packedimage.tobytes());
        QCOMPARE(entries(dir.path()), QStringList { "saved.K73" });
    }
}

void tst_ProgressWindows::pointeronprogress_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("label"); // of the window the pointer moves onto
    QTest::newRow("Save File") << "save"
                               << "Load Gui Current data...";
    // The loading phase takes no input; the writing phase does.
    QTest::newRow("download") << "download"
                              << "Writing data to device...";
}

// The real pointer moved onto a progress window leaves it where it was: visible, above the
// main window.
void tst_ProgressWindows::pointeronprogress()
{
    QFETCH(QString, procedure);
    QFETCH(QString, label);
    // Away from where the window will be: the move onto it is a move.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    Rig rig(1, 0.5);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    rig.connectfirst();
    QVERIFY(appstate->curdev->online);
    QTemporaryDir dir;
    const QString file = dir.filePath(procedure == "save" ? "saved.K73" : "p.K73");
    if (procedure == "download") {
        writefile(file, sampleprogram(5));
        // Block answers as slow as a real unit's: the window stays up for the looks.
        unit.setfault(0x60, EmuFault::late(100));
    }
    ModalDriver driver;
    driver.filenames << file;
    driver.ondialog = [](QDialog *d) { d->reject(); };

    QElapsedTimer sincemoved;
    int looksafter = 0;
    QStringList faults;
    Ticker ticker([&] {
        QProgressDialog *p = shownprogress();
        if (!sincemoved.isValid()) {
            if (p && p->labelText() == label && p->value() >= 5) {
                pointat(p);
                sincemoved.start();
            }
            return;
        }
        // A hand on the mouse moves on a little.
        if (p && sincemoved.elapsed() >= 100 && sincemoved.elapsed() < 300)
            QCursor::setPos(
                p->mapToGlobal(p->rect().center()) + QPoint(sincemoved.elapsed() / 20, 0));
        if (sincemoved.elapsed() < 300 || looksafter >= 20)
            return;
        ++looksafter;
        if (!p) {
            faults << "hidden";
            return;
        }
        // Above the main window.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != p && top->isVisible() && !stackedabove(p, top))
                faults << QString("beneath %1 at %2").arg(top->windowTitle()).arg(p->value());
    });
    QTest::mouseClick(
        rig.toolbutton(procedure == "save" ? "Save_Button" : "Down_Button"), Qt::LeftButton);
    QTest::qWait(100);

    QVERIFY(sincemoved.isValid());
    QCOMPARE(looksafter, 20);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
}

// Escape typed in the copy dialog once its copy is over, the progress window gone, closes it.
void tst_ProgressWindows::keysaftercopy()
{
    Rig rig(1, 0.5);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    rig.connectfirst();
    // Block answers as slow as a real unit's: the toolkit shows the window only for work that
    // would last 4 s or more.
    unit.setfault(0x61, EmuFault::late(150));
    QVERIFY(appstate->curdev->online);
    ModalDriver driver;
    KeyWatch keys;
    bool copied = false;
    bool closed = false;
    QWidget *copydialog = nullptr;
    bool progressshown = false;
    Ticker ticker([&] { progressshown = progressshown || shownprogress(); });
    driver.ondialog = [&](QDialog *d) {
        auto *dlg = qobject_cast<DialogCopy *>(d);
        if (!dlg) {
            d->reject();
            return;
        }
        copydialog = dlg;
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        QTest::qWait(200);
        auto *copy = dlg->findChild<QPushButton *>("inputcopy");
        pointat(copy);
        windowclick(copy);
        QTest::qWait(50);
        QVERIFY(QTest::qWaitFor([] { return !shownprogress(); }, 10000));
        copied = appstate->curdev->online;
        QTest::qWait(300);
        typekey("Escape");
        closed = QTest::qWaitFor([dlg] { return !dlg->isVisible(); }, 2000);
        if (!closed)
            dlg->reject();
    };
    QTest::mouseClick(rig.toolbutton("btnSave"), Qt::LeftButton);

    QVERIFY(copydialog);
    QVERIFY(copied);
    QVERIFY(progressshown);
    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
    QVERIFY(closed);
}

// A key typed after the set-device view's Refresh reaches the main window.
void tst_ProgressWindows::keysafterrefresh()
{
    Rig rig(1, 0.5);
    EmuUnit &unit = rig.bus().addunit(0x18, 1);
    rig.connectfirst();
    unit.setfault(0x64, EmuFault::late(150));
    QVERIFY(appstate->curdev->online);
    ModalDriver driver;
    QTest::mouseClick(rig.toolbutton("btnSet"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([] { return !EditGate::holding(); }, 10000));
    auto *refresh = rig.w->findChild<FormSetView *>()->findChild<QPushButton *>("btn_ref");
    QVERIFY(refresh && refresh->isVisible());
    KeyWatch keys;
    bool progressshown = false;
    Ticker ticker([&] { progressshown = progressshown || shownprogress(); });
    pointat(refresh);
    QTest::qWait(100);
    QCOMPARE(appstate->curdev->namesloaded, 1);
    windowclick(refresh);
    // The click runs the whole Refresh inside this wait.
    QVERIFY(QTest::qWaitFor([&] { return progressshown && !EditGate::holding(); }, 20000));
    QTest::qWait(300);
    QVERIFY(keys.reached.isEmpty());
    typekey("Tab");
    QVERIFY2(QTest::qWaitFor([&] { return keys.reachedwindow(rig.w); }, 2000),
        qPrintable(QString::number(keys.reached.size())));
    QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.titles().join(',')));
}

QTEST_MAIN(tst_ProgressWindows)
#include "tst_progresswindows.moc"
