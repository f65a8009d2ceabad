#ifndef VIEWFIXTURE_H
#define VIEWFIXTURE_H

// Shared set-up of the view tests: one application state with the current unit a
// 4-input/8-output record, offline unless a test brings it online.
#include "appstate.h"
#include "timing.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

// The record is the fixture's own and lives until the next freshstate.
inline DeviceRecord *freshstate(byte type = 0x18, byte addr = 1)
{
    static std::unique_ptr<DeviceRecord> own;
    delete appstate;
    appstate = new AppState;
    own = std::make_unique<DeviceRecord>();
    DeviceRecord *dev = own.get();
    dev->devtype = type;
    dev->devaddr = addr;
    appstate->curdev = dev;
    appstate->curtype = type;
    appstate->curaddr = addr;
    return dev;
}

// Shows the widget and makes it the active window, so that focus tests mean something.
inline bool showactive(QWidget *w)
{
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return false;
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// Puts the keyboard focus into a field and replaces its text as a user would.
template <class Field> void typeinto(Field *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

#endif
