#ifndef RIG_H
#define RIG_H

#include "appstate.h"
#include "ccomctrl.h"
#include "dialogcom.h"
#include "emubench.h"
#include "emuframe.h"
#include "formchtool.h"
#include "formgain.h"
#include "formtoolbutton.h"
#include "mainwindow.h"
#include "portlist.h"
#include "timing.h"
#include "viewfixture.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <vector>

// What a request sequence meets from outside, as a user or a unit brings it about: "No
// Connection" from the Remote menu, the unit's own report that it is disconnected, the second
// unit chosen on the device bar.
enum LineFault { portclosed, unitoffline, otherunit };

// The whole program's window, as start-up builds it, on a port list of emulated buses.
class Rig
{
public:
    explicit Rig(int buses = 1, double scale = 1.0)
    {
        settimescale(scale);
        for (int i = 0; i < buses; ++i)
            benches.push_back(std::make_unique<EmuBench>());
        QStringList ports;
        for (const auto &b : benches)
            ports << b->slavepath();
        setportlistsource([ports] { return ports; });
        // A search that lists no port keeps the list it had; start from the program's empty
        // one, not from a pty of an earlier test that another test process may have reused.
        setportlist({});
        setportname(QString());
        // Records outlive windows; a new window starts with no known units.
        cleardevicelist();
        appstate = new AppState;
        w = new MainWindow;
        dialogcom = new DialogCom(w);
        w->show();
    }
    ~Rig()
    {
        if (comctrl.portopen)
            comctrl.closecom();
        delete w;
        dialogcom = nullptr;
        setportlistsource({});
        settimescale(1.0);
    }

    EmuBench &bus(int i = 0) { return *benches[size_t(i)]; }
    // Lists these ports instead of the buses, e.g. with names that do not open among them.
    void setports(const QStringList &ports)
    {
        setportlistsource([ports] { return ports; });
    }
    FormToolButton *toolbar() const { return w->formtoolbutton; }
    QPushButton *toolbutton(const char *name) const
    {
        return w->formtoolbutton->findChild<QPushButton *>(QLatin1String(name));
    }
    QPushButton *devicebutton(int i) const { return w->formchtool->button(i); }

    void search() { w->actfindonline->trigger(); }
    // Opens a menu-bar menu with the mouse and clicks one of its entries, as a user does.
    static bool choosemenu(QPushButton *button, QAction *action)
    {
        QMenu *menu = button->menu();
        bool clicked = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, button, [&] {
            if (!menu->isVisible() || clicked)
                return;
            clicked = true;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        });
        poll.start(10);
        QTest::mouseClick(button, Qt::LeftButton);
        return clicked;
    }
    // Makes the unit in slot i current, as a click on its device button does.
    void choose(int i) { QTest::mouseClick(devicebutton(i), Qt::LeftButton); }
    void clickconnect() { QTest::mouseClick(toolbutton("btnExcel"), Qt::LeftButton); }
    // Top-level windows shown besides the main window, by class and title.
    QStringList strays() const
    {
        QStringList list;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != w)
                list
                    << QString("%1 \"%2\"").arg(top->metaObject()->className(), top->windowTitle());
        return list;
    }
    // The unit's report that it is disconnected, sent in the same write as its next answer of
    // this code (of this block only, when given): the program learns it right after taking
    // that answer, before the next send of the sequence.
    static void disconnectafter(EmuUnit &unit, int code, int block = -1)
    {
        EmuFault f;
        f.noiseafter = emuwire::replyframe(unit.type(), unit.addr(), 0x03, QByteArray());
        f.times = 1;
        if (block >= 0)
            f.onlyblocks = { block };
        unit.setfault(code, f);
    }
    // Puts the fault on the line now. For unitoffline the unit of `dev` reports its disconnect,
    // and this returns once the program has taken the record offline.
    void strike(LineFault fault, DeviceRecord *dev)
    {
        switch (fault) {
        case portclosed:
            w->actnoconnection->trigger();
            break;
        case otherunit:
            choose(1);
            break;
        case unitoffline:
            bus().inject(emuwire::replyframe(dev->devtype, dev->devaddr, 0x03, QByteArray()));
            QVERIFY(QTest::qWaitFor([dev] { return !dev->online; }, 3000));
            break;
        }
    }

    // Searches, picks the unit in slot 0 and connects it.
    void connectfirst()
    {
        search();
        QVERIFY(appstate->slotused[0]);
        choose(0);
        clickconnect();
    }

    // Types a level into a gain field of the gain view, as a user would, and applies it with
    // Return.
    void typegain(int chindex, const QString &text)
    {
        QTest::mouseClick(w->pushButton_2, Qt::LeftButton);
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        const QString name
            = chindex == 0 ? QString("lineEdit") : QString("lineEdit_%1").arg(chindex + 1);
        auto *field = formgain->findChild<QDoubleSpinBox *>(name);
        QVERIFY(field);
        QVERIFY(field->isVisible());
        typeinto(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    MainWindow *w = nullptr;

private:
    std::vector<std::unique_ptr<EmuBench>> benches;
};

#endif
