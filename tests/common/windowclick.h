#ifndef WINDOWCLICK_H
#define WINDOWCLICK_H

// A left click as the window system delivers the user's: to the window the widget is on, at
// its middle there and on the screen. Queued, so a click that runs a sequence or opens a
// dialog does not run inside the caller; it goes in at the next pass of an event loop.
// Needs Qt6::GuiPrivate.
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

inline void windowclick(QWidget *w)
{
    QWindow *const window = w->window()->windowHandle();
    const QPoint middle = w->rect().center();
    const QPointF at = w->mapTo(w->window(), middle);
    const QPointF global = w->mapToGlobal(middle);
    using W = QWindowSystemInterface;
    W::handleMouseEvent<W::AsynchronousDelivery>(
        window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    W::handleMouseEvent<W::AsynchronousDelivery>(
        window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

#endif // WINDOWCLICK_H
