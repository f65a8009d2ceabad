#ifndef SETVIEWCOMMON_H
#define SETVIEWCOMMON_H

#include <QString>

class DeviceRecord;
class QProgressDialog;
class QWidget;

// What the set-device view's program operations, program files and logo share.
namespace setview {

const int userprograms = 30;

// The busy cursor of an operation, restored before a failure is reported and in any case when
// the operation ends.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    void restore();

private:
    bool on = true;
};

DeviceRecord *dev();

// Ends an operation that failed: its progress window closes and the cursor comes back before
// the box tells the user.
void failed(QWidget *parent, QProgressDialog &progress, BusyCursor &cursor, const QString &title,
    const QString &text);

// Whether user program or preset n is on the unit; the box titled `title` when it is not.
bool present(QWidget *parent, int n, const QString &title);

QString tryagain();

// The main window has closed: a box at the end of an operation would be shown to nobody.
bool ending();

} // namespace setview

#endif
