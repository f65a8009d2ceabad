#include "progressfocus.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

ProgressFocus::ProgressFocus(QWidget *progress)
    : QObject(progress)
{
    progress->installEventFilter(this);
}

void ProgressFocus::watch(QWidget *progress)
{
    new ProgressFocus(progress);
}

bool ProgressFocus::eventFilter(QObject *obj, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        QWidget *const active = QApplication::activeWindow();
        before = active != obj ? active : nullptr;
    } else if (event->type() == QEvent::Hide) {
        auto *const progress = static_cast<QWidget *>(obj);
        // Only a window that took the focus hands it on; past the window's close there is
        // none to hand it to.
        if (progress->isModal() && before && before->isVisible())
            before->activateWindow();
        before = nullptr;
    }
    return false;
}
