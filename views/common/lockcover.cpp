/*
 * Switches a view's registered controls off and back on along with its lock cover, working through
 * the list that add fills.
 */
#include "lockcover.h"

#include "appstate.h"

#include <QWidget>

bool LockCover::locked()
{
    const DeviceRecord *dev = appstate ? appstate->curdev : nullptr;
    return dev && dev->online && (dev->lockstate == 1 || dev->lockstate == 3);
}

void LockCover::add(QWidget *control)
{
    // The policy is read here, so a control has to be added before the cover is first shown, or
    // NoFocus would be what comes back.
    controls.emplace_back(control, control->focusPolicy());
}

void LockCover::apply(bool shown, const QWidget *cover, const QWidget *root)
{
    const QRect area = cover ? cover->geometry() : QRect();
    for (const auto &[w, policy] : controls) {
        if (cover) {
            const QRect r(w->mapTo(root, QPoint(0, 0)), w->size());
            w->setEnabled(!shown || area.contains(r));
        }
        w->setFocusPolicy(shown ? Qt::NoFocus : policy);
        // Changing the policy does not take away focus already held.
        if (shown && w->hasFocus())
            w->clearFocus();
    }
}

void LockCover::switchoff(bool shown)
{
    apply(shown);
    for (const auto &control : controls)
        control.first->setEnabled(!shown);
}
