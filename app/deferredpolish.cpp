#include "deferredpolish.h"

DeferredPolish::~DeferredPolish()
{
    release();
}

void DeferredPolish::hold(QWidget *view)
{
    if (!view || view->layout())
        return;
    const QObjectList children = view->children();
    for (QObject *o : children) {
        if (!o->isWidgetType())
            continue;
        auto *child = static_cast<QWidget *>(o);
        held.append({ child, view, child->isHidden() });
        child->setParent(&away);
    }
}

void DeferredPolish::release()
{
    const QList<Held> all = held;
    held.clear();
    QList<QWidget *> views;
    // In the order they were taken, which is their stacking order.
    for (const Held &h : all) {
        if (!h.child || !h.view)
            continue;
        h.child->setParent(h.view);
        // Only a widget that was on show can have lost that to the move.
        if (!h.hidden && h.child->isHidden())
            h.child->show();
        if (!views.contains(h.view))
            views << h.view;
    }
    for (QWidget *v : views)
        v->ensurePolished();
}
