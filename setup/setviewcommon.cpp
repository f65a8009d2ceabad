/*
 * Small helpers around the current unit's record, the busy cursor and the message boxes that end
 * an operation.
 */
#include "setviewcommon.h"

#include "appstate.h"
#include "devicerecord.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>

namespace setview {

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

BusyCursor::~BusyCursor()
{
    restore();
}

void BusyCursor::restore()
{
    // Qt keeps override cursors on a stack, so a second pop could remove another operation's
    // cursor; the flag allows just one.
    if (on)
        QApplication::restoreOverrideCursor();
    on = false;
}

DeviceRecord *dev()
{
    return appstate->curdev;
}

void failed(QWidget *parent, QProgressDialog &progress, BusyCursor &cursor, const QString &title,
    const QString &text)
{
    progress.setValue(100);
    cursor.restore();
    if (!ending())
        QMessageBox::critical(parent, title, text);
}

bool ending()
{
    return appstate && appstate->windowclosed;
}

bool present(QWidget *parent, int n, const QString &title)
{
    // n counts from 1 and must be checked by the caller: program 1 is element 0.
    if (dev()->prognames[n - 1].exists)
        return true;
    QMessageBox::critical(parent, title, QStringLiteral("This Program Is Not Exist"));
    return false;
}

QString tryagain()
{
    return QStringLiteral("Please Try Again");
}

} // namespace setview
