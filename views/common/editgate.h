#ifndef EDITGATE_H
#define EDITGATE_H

#include <QObject>
#include <QSet>

#include <functional>

class DeviceRecord;
class QWidget;

// Keeps the user's input from the editor views while what they show may not be what the
// current record holds (the main window reloading every view for the unit it makes current),
// or while a whole program is read from or written to a unit (the record is about to be
// replaced, or is not yet what the unit holds). Clicks, keys and the wheel on a guarded view
// then change nothing; the busy cursor says why, for as long as it lasts, unless a box or
// dialog of its own is in front. Controls let through a reload (the mutes) still take clicks
// then, though not during a program's read or write.
//
// The same gate keeps the controls outside the views (the tool bar, the set-device view, the
// menu buttons) from the user while any operation runs, a program's read or write or any other
// sequence of requests, and while the views reload: a box, dialog or menu opened in their waits
// would hold them up for as long as the user looks at it, and a sequence started there would be
// refused or cut the operation, or run on a unit the views do not show yet. This is the one
// place that rule lives: the openers do not check it each for itself, and what acts in part
// meanwhile (a view button, a press kept for later) asks holding().
//
// One filter on the application sees every event before the widgets and their own filters.
class EditGate : public QObject
{
public:
    // Guards root and everything under it, its combo boxes' lists too.
    static void guard(QWidget *root);
    // A control of a guarded view, or under an operation's root, that still takes input while
    // the views reload.
    static void allowinreload(QWidget *control);
    // Guards root and everything under it while any operation runs or the views reload. Windows
    // of their own under it (the boxes and dialogs of the operation itself) are left alone.
    static void guardoperation(QWidget *root);
    // A control under such a root that still takes input during an operation, since it only
    // shows a view; what else it would do asks holding() first.
    static void allowinoperation(QWidget *control);
    // A control under such a root that takes input while the views reload, inside an
    // operation too, though not in the operation's other waits: what it asks for is kept and
    // done once both are over, so it asks holding() first.
    static void keepinreload(QWidget *control);
    // Keeps an opener's press while holding() (the last press counting), for whoever ends the
    // hold to do through takekept(); false when nothing holds, and the caller does it now.
    static bool keep(std::function<void()> press);
    static bool haskept();
    static std::function<void()> takekept();
    // An operation runs.
    static bool operating();
    // An operation runs or the views reload: the controls outside the views open nothing and
    // start nothing.
    static bool holding();
    // Whether such a control on channel chindex takes a click, in a view whose controls show
    // the record `shown`: while the views reload, one not yet redrawn still shows the unit
    // chosen before; and no unit takes a setting of a channel its model lacks.
    static bool takes(const DeviceRecord *shown, int chindex);
    // Whether the user's input to w is kept from it now.
    static bool shut(const QObject *w);
    // Shows or takes back the busy cursor as the gate now stands; called whenever the main
    // window's reload begins or ends (a program's read or write tells the gate itself).
    static void refresh();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    explicit EditGate(QObject *parent);
    static EditGate *instance();
    void track(QWidget *w, QSet<const QObject *> &set);
    bool wantcursor() const;

    QSet<const QObject *> roots;
    QSet<const QObject *> allowed;
    QSet<const QObject *> operationroots;
    QSet<const QObject *> operationallowed;
    QSet<const QObject *> keptinreload;
    std::function<void()> kept;
    // The last mouse press reached its widget: only then does a release while shut go on,
    // to end that press (a drag, a held button) without completing it.
    bool presstaken = false;
    // The one busy cursor the gate pushed and has yet to take back; other code pushes and
    // takes back its own meanwhile.
    bool cursorheld = false;
};

#endif // EDITGATE_H
