#include "editgate.h"

#include "ackrequest.h"
#include "appstate.h"
#include "devicerecord.h"
#include "unitmodel.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

#include <utility>

EditGate::EditGate(QObject *parent)
    : QObject(parent)
{
    parent->installEventFilter(this);
}

namespace {
EditGate *gate = nullptr; // made with the first guarded view, gone with the application
}

EditGate *EditGate::instance()
{
    if (!gate) {
        gate = new EditGate(QCoreApplication::instance());
        QObject::connect(gate, &QObject::destroyed, [] {
            gate = nullptr;
            AckOperation::setprogramwatch({});
        });
        AckOperation::setprogramwatch([] { refresh(); });
    }
    return gate;
}

void EditGate::track(QWidget *w, QSet<const QObject *> &set)
{
    set.insert(w);
    connect(w, &QObject::destroyed, this, [this](QObject *o) {
        roots.remove(o);
        allowed.remove(o);
        operationroots.remove(o);
        operationallowed.remove(o);
        keptinreload.remove(o);
    });
}

void EditGate::guard(QWidget *root)
{
    EditGate *g = instance();
    g->track(root, g->roots);
}

void EditGate::allowinreload(QWidget *control)
{
    EditGate *g = instance();
    g->track(control, g->allowed);
}

void EditGate::guardoperation(QWidget *root)
{
    EditGate *g = instance();
    g->track(root, g->operationroots);
}

void EditGate::allowinoperation(QWidget *control)
{
    EditGate *g = instance();
    g->track(control, g->operationallowed);
}

void EditGate::keepinreload(QWidget *control)
{
    EditGate *g = instance();
    g->track(control, g->keptinreload);
}

bool EditGate::keep(std::function<void()> press)
{
    if (!holding())
        return false;
    instance()->kept = std::move(press);
    return true;
}

bool EditGate::haskept()
{
    return gate && gate->kept;
}

std::function<void()> EditGate::takekept()
{
    return gate ? std::exchange(gate->kept, {}) : std::function<void()>();
}

bool EditGate::operating()
{
    return AckOperation::running();
}

bool EditGate::holding()
{
    return operating() || (appstate && appstate->viewsreloading);
}

bool EditGate::takes(const DeviceRecord *shown, int chindex)
{
    const DeviceRecord *cur = appstate->curdev;
    if (appstate->viewsreloading && shown != cur)
        return false;
    return unitmodel::channelshown(unitmodel::modelindexof(cur->devtype), chindex);
}

bool EditGate::shut(const QObject *obj)
{
    const bool operation = AckOperation::running();
    const bool reloading = appstate && appstate->viewsreloading;
    if (!operation && !reloading)
        return false;
    if (!gate || !obj || !obj->isWidgetType())
        return false;
    const bool program = AckOperation::programrunning();
    bool exempt = false;
    bool passes = false;
    bool ownwindow = false;
    // Popups (a combo box's list) have the widget that opened them as their parent.
    for (auto *w = static_cast<const QWidget *>(obj); w; w = w->parentWidget()) {
        exempt = exempt || gate->allowed.contains(w);
        passes = passes || gate->operationallowed.contains(w)
            || (reloading && gate->keptinreload.contains(w));
        if (gate->roots.contains(w))
            return program || (reloading && !exempt);
        if (gate->operationroots.contains(w))
            return (operation || !exempt) && !passes && !ownwindow;
        ownwindow = ownwindow || (w->isWindow() && w->windowType() != Qt::Popup);
    }
    return false;
}

bool EditGate::wantcursor() const
{
    if (!AckOperation::programrunning() && !(appstate && appstate->viewsreloading))
        return false;
    // A box or dialog in front of the views is waiting for the user, not the other way round;
    // the operation shows its own cursor where it works behind one (a progress window). The
    // main window itself is modal too.
    return !qobject_cast<const QDialog *>(QApplication::activeModalWidget());
}

void EditGate::refresh()
{
    if (!gate)
        return;
    const bool want = gate->wantcursor();
    if (want == gate->cursorheld)
        return;
    gate->cursorheld = want;
    if (want)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

// A button held when the gate shut lets go without a click: its auto-repeat stops, and the
// release that follows finds it up.
static void letgo(QObject *obj)
{
    if (auto *b = qobject_cast<QAbstractButton *>(obj); b && b->isDown())
        b->setDown(false);
}

bool EditGate::eventFilter(QObject *obj, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
        // A box opened or closed in front of the views.
        refresh();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        presstaken = !shut(obj);
        return !presstaken;
    case QEvent::MouseButtonRelease:
        if (!shut(obj))
            return false;
        // A release goes to the widget its press went to; one whose press was kept from it
        // has nothing to end.
        letgo(obj);
        return !presstaken;
    case QEvent::KeyRelease:
        // Ends a key press taken before the gate shut (space on a button) without its click.
        if (shut(obj))
            letgo(obj);
        return false;
    case QEvent::ShortcutOverride:
        // Taken as the widget's own key, which is then kept from it: no shortcut fires.
        if (!shut(obj))
            return false;
        event->accept();
        return true;
    case QEvent::Timer:
        // Held buttons, sliders and spin boxes repeat from their timers, without any input
        // event: a step button held down when the gate shut must not go on stepping.
        if (!shut(obj))
            return false;
        if (auto *b = qobject_cast<QAbstractButton *>(obj))
            return b->isDown();
        return qobject_cast<QAbstractSlider *>(obj) || qobject_cast<QAbstractSpinBox *>(obj);
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return shut(obj);
    default:
        return false;
    }
}
