#ifndef CLICKCUTS_H
#define CLICKCUTS_H

// Clicks that land in a running request sequence, as a user faster than the program makes
// them: the tool bar's connect button (a Disconnect, or the second click of a double click)
// and the set-device view's Disconnect, each clicked through the window system from a timer
// inside the sequence's waits. None of them cuts the sequence: the unit ends with a whole
// program, and the record holds what the unit holds.
#include "session.h"
#include "shownwindows.h"
#include "testfiles.h"

#include "ackrequest.h"
#include "ccomctrl.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace clickcuts {
inline const QByteArray oldprogram = sampleprogram(31);
inline const QByteArray fileprogram = sampleprogram(33);
const int programs = 30; // user programs in a collection file

// A click where the user's mouse would land: delivered to the widget's window as the window
// system delivers it, so a modal window in front keeps it from the widget.
inline void userclick(QWidget *w)
{
    QWidget *top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
}

inline int blockof(const QString &text)
{
    return text.mid(2, 2).toInt(nullptr, 16);
}

inline int programof(const QString &text)
{
    return text.mid(0, 2).toInt(nullptr, 16);
}

// A program as a record holds it once unpacked: what a save of that record writes. The
// record keeps no PEQ slots past its bands, so those bytes are not the unit's.
inline QByteArray asrecordholds(const QByteArray &program)
{
    DeviceRecord r;
    r.images[0].frombytes(program);
    r.unpackimage();
    r.packimage();
    return r.packedimage.tobytes();
}

inline QByteArray collectionfile()
{
    QByteArray bytes;
    for (int k = 1; k <= programs; ++k)
        bytes += sampleprogram(k);
    return bytes;
}

// What the clicks met: whether each came inside the sequence, and the modal window then.
struct Clicks
{
    QList<bool> inside;
    QList<QWidget *> modal;
    void note()
    {
        inside << AckOperation::running();
        modal << QApplication::activeModalWidget();
    }
};

// Runs fn once from a timer, as soon as the bench holds n frames of this code.
inline void atframes(Session &s, int code, int n, std::function<void()> fn)
{
    auto *watch = new QTimer(s.rig.w);
    QObject::connect(watch, &QTimer::timeout, s.rig.w, [&s, code, n, fn, watch] {
        if (s.rig.bus().count(code) < n)
            return;
        watch->stop();
        watch->deleteLater();
        fn();
    });
    watch->start(5);
}

// Runs fn once from a timer, right after the answer to block b (of program p, when given) of
// a block write (code 0x60) or read (0x61) was taken.
inline void atanswer(Session &s, int code, int b, int p, std::function<void()> fn)
{
    auto done = std::make_shared<bool>(false);
    const auto look = [=](const QString &text) {
        if (*done || blockof(text) != b || (p >= 0 && programof(text) != p))
            return;
        *done = true;
        QTimer::singleShot(0, fn);
    };
    if (code == 0x60)
        QObject::connect(&comctrl, &CComCtrl::writeok, s.rig.w, look);
    else
        QObject::connect(&comctrl, &CComCtrl::loadcurprogramdata, s.rig.w, look);
}

inline bool over()
{
    return QTest::qWaitFor([] { return !AckOperation::running(); }, 20000);
}

// The unit holds its old program and is ready for the operation: found and chosen, still
// offline, for a connect read; connected for the others, its names read for the set-device
// view's writes.
inline void prepare(Session &s, const QString &operation)
{
    s.unit.setworking(oldprogram);
    if (operation == "connect read") {
        Unhurried u;
        s.rig.search();
        s.rig.choose(0);
        QVERIFY(!appstate->curdev->online);
    } else {
        s.connect();
        if (operation != "download")
            s.refresh();
    }
}

// Runs fn once at the moment of a sequence named, from a timer inside its waits.
inline void atmoment(Session &s, const QString &moment, std::function<void()> fn)
{
    if (moment == "after block 5's answer") {
        atanswer(s, 0x60, 5, -1, fn);
    } else if (moment == "after block 5 of program 2") {
        atanswer(s, 0x60, 5, 2, fn);
    } else if (moment == "in a block's settle wait") {
        atframes(s, 0x60, 12, fn);
    } else if (moment == "waiting for the recall") {
        s.unit.setfault(0x62, EmuFault::late(150));
        atframes(s, 0x62, 1, fn);
    } else if (moment == "waiting for the connect answer") {
        s.unit.setfault(0x02, EmuFault::late(150));
        atframes(s, 0x02, 1, fn);
    } else if (moment == "after block 9's answer") {
        atanswer(s, 0x61, 9, -1, fn);
    } else if (moment == "in the gap after the last request") {
        atframes(s, 0x61, 26, fn);
    } else if (moment == "waiting for the name read-back") {
        s.unit.setfault(0x64, EmuFault::late(150));
        atframes(s, 0x64, 1, fn);
    }
}
} // namespace clickcuts

using namespace clickcuts;

// The columns of a table of clicks, and its rows: every click given with its operation and
// moment. `reachable`: no modal window stands in front of the button, as the set-device view's
// progress window does while it writes.
struct ClickRow
{
    const char *operation;
    const char *moment;
    double scale;
    bool reachable;
    QStringList clicks;
};

inline void clickrows(const QList<ClickRow> &rows)
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("reachable");
    for (const ClickRow &r : rows)
        for (const QString &c : r.clicks)
            QTest::newRow(qPrintable(QString("%1, %2, %3").arg(r.operation, c, r.moment)))
                << QString(r.operation) << c << QString(r.moment) << r.scale << r.reachable;
}

// The operation started, the click made at its moment, and what the unit and the record hold
// once it is over.
inline void clickrow()
{
    QFETCH(QString, operation);
    QFETCH(QString, click);
    QFETCH(QString, moment);
    QFETCH(double, scale);
    QFETCH(bool, reachable);
    Session s(scale);
    const bool connectread = operation == "connect read";
    prepare(s, operation);
    DeviceRecord *const dev = appstate->curdev;
    QPushButton *const connectbutton = s.rig.toolbutton("btnExcel");
    QPushButton *const setconnect = form()->btnconnect;
    QPushButton *const target = click == "set-device Disconnect" ? setconnect : connectbutton;
    QSignalSpy reached(target, &QPushButton::clicked);

    Clicks clicks;
    const auto clicknow = [&] {
        clicks.note();
        userclick(target);
    };
    const auto act = [&] {
        if (click == "double click on connect") {
            clicknow();
            QTimer::singleShot(80, s.rig.w, clicknow);
        } else if (click == "set-device Disconnect" && !setconnect->isVisible()) {
            // During the connect read the main view is in front: the user brings the set-device
            // view up with the tool bar's set button first.
            userclick(s.rig.toolbutton("btnSet"));
            QTimer::singleShot(30, s.rig.w, clicknow);
        } else {
            clicknow();
        }
    };
    atmoment(s, moment, act);

    QTemporaryDir dir;
    const QString path = dir.filePath(operation == "collection write" ? "all.M73" : "p.K73");
    writefile(path, operation == "collection write" ? collectionfile() : fileprogram);
    s.rig.bus().clearframes();
    if (operation == "download") {
        s.driver.filenames << path;
        QTest::mouseClick(s.rig.toolbutton("Down_Button"), Qt::LeftButton);
    } else if (connectread) {
        // The double click that starts the connect: its second click 80 ms after the first.
        if (moment == "80 ms after the connect click")
            QTimer::singleShot(80, s.rig.w, clicknow);
        QTest::mouseClick(connectbutton, Qt::LeftButton);
    } else if (operation == "program write") {
        s.select(0, 2);
        s.driver.filenames << path;
        s.click(form()->btnloadFromPc);
    } else {
        s.driver.filenames << path;
        s.click(form()->btnloadcurdata_5);
    }
    QVERIFY(over());
    QTest::qWait(300);

    // The unit's program is whole, and the record holds what the unit holds.
    if (operation == "download") {
        QCOMPARE(s.unit.working(), fileprogram);
        QCOMPARE(s.rig.bus().count(0x62), 1);
        QCOMPARE(dev->images[0].tobytes(), s.unit.working());
        QCOMPARE(fields(dev), asrecordholds(s.unit.working()));
    } else if (connectread) {
        QCOMPARE(s.unit.working(), oldprogram);
        QCOMPARE(dev->images[0].tobytes(), s.unit.working());
        QCOMPARE(fields(dev), asrecordholds(s.unit.working()));
        QCOMPARE(dev->dataname, QString("Online Data"));
    } else if (operation == "program write") {
        QCOMPARE(s.unit.program(3), fileprogram);
        QCOMPARE(s.unit.working(), oldprogram);
        QCOMPARE(int(dev->prognames[2].exists), 1);
        QCOMPARE(dev->getprogramname(2), QString::fromLatin1(s.unit.name(3)));
    } else {
        for (int k = 1; k <= programs; ++k)
            QCOMPARE(s.unit.program(k), sampleprogram(k));
        QCOMPARE(s.unit.working(), oldprogram);
        QCOMPARE(dev->images[0].tobytes(), s.unit.working());
    }
    // Nor was the sequence cut short: no disconnect went out, no failure was reported.
    QVERIFY2(s.driver.boxes.isEmpty(), qPrintable(s.driver.titles().join(',')));
    QCOMPARE(s.rig.bus().count(0x03), 0);
    QVERIFY(s.unit.connected());
    QCOMPARE(int(dev->online), 1);
    QCOMPARE(appstate->curdev, dev);
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // Every click came inside the sequence, and none reached its button: behind the modal
    // window the window system kept it, in front of the button nothing did, so the gate did.
    const bool startsit = moment == "80 ms after the connect click";
    QCOMPARE(clicks.inside.size(), click == "double click on connect" && !startsit ? 2 : 1);
    for (bool in : clicks.inside)
        QVERIFY(in);
    for (QWidget *m : clicks.modal) {
        if (reachable)
            QVERIFY(!qobject_cast<QDialog *>(m));
        else
            QCOMPARE(m, static_cast<QWidget *>(&formsetview->progress));
    }
    const int ownclicks = connectread && target == connectbutton ? 1 : 0;
    QCOMPARE(int(reached.size()) - ownclicks, 0);
}

#endif
