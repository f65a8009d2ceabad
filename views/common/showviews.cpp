/*
 * Brings a view's sub-window to the front and, when a view closes, puts the main overview back.
 * The show functions differ only in the window, meter value and flag bits they give showview,
 * which turns a locked editor away before it touches the window. Until subwinready is set, views
 * come up without being maximised or made frameless.
 */
#include "showviews.h"

#include "appstate.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void setmaximised(QMdiSubWindow *win)
{
    if (win)
        win->setWindowState((win->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

bool viewshown(QMdiSubWindow *win)
{
    // A null or hidden window, or one outside a document area, counts as not in front.
    return win && win->isVisible() && win->mdiArea() && win->mdiArea()->currentSubWindow() == win;
}

void hideview(QMdiSubWindow *win)
{
    if (win)
        win->hide();
    if (appstate->subwinready && appstate->subwinmain)
        appstate->subwinmain->setWindowState(Qt::WindowMaximized);
}

namespace {

void deletesubwindow(QMdiSubWindow *w)
{
    delete w;
}

// The state frees the sub-windows it points at through this; it links no widgets itself.
[[maybe_unused]] const bool deleterset = (AppState::deletesubwindow = deletesubwindow, true);

enum ShowFlags { gated = 1, keepshown = 2 };

void showview(QMdiSubWindow *win, byte meter, int flags)
{
    // Stored before the lock check, so a refused view still sets the meter flag.
    appstate->meteron = meter;
    // With no current unit nothing is gated and the view opens.
    if ((flags & gated) && appstate->curdev
        && (appstate->curdev->lockstate == 2 || appstate->curdev->lockstate == 4))
        return;
    if (!win)
        return;
    if (appstate->subwinready) {
        setmaximised(win);
        win->setWindowFlags(Qt::FramelessWindowHint);
    }
    // The main overview is never hidden, so it needs no show.
    if (!(flags & keepshown))
        win->show();
    win->setFocus(Qt::OtherFocusReason);
}

} // namespace

void showmainview()
{
    showview(appstate->subwinmain, 0, keepshown);
}

void showgainview()
{
    showview(appstate->subwingain, 1, gated);
}

void showdelayview()
{
    showview(appstate->subwindelay, 0, gated);
}

void showlimitview()
{
    showview(appstate->subwinlimit, 0, gated);
}

void showgeqview()
{
    showview(appstate->subwingeq, 0, gated);
}

void showpeqview()
{
    showview(appstate->subwinpeq, 0, gated);
}

void showpeakview()
{
    showview(appstate->subwinpeak, 0, gated);
}

void showsetview()
{
    showview(appstate->subwinset, 0, 0);
}
