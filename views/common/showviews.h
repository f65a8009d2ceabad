#ifndef SHOWVIEWS_H
#define SHOWVIEWS_H

class QMdiSubWindow;

// Bring one view forward in the document area: meter polling on only for the gain view,
// editor views refused while the current unit is locked against viewing (lock kinds 2
// and 4), the sub-window maximised and frameless once the main window has laid them out.
void showmainview();
void showgainview();
void showdelayview();
void showlimitview();
void showgeqview();
void showpeqview();
void showpeakview();
void showsetview();

// Whether the view is the one in front, as the user sees it.
bool viewshown(QMdiSubWindow *win);

// What closing a view does: its sub-window is only hidden and, once the main window has laid
// the sub-windows out, the main overview comes back maximised. The view ignores the close
// event, so it keeps its state.
void hideview(QMdiSubWindow *win);

// Puts a sub-window into the maximised state and keeps its other state bits. Setting the
// state to maximised alone drops the active bit, which a sub-window takes as a restore on
// every second call; the views' close handlers use this too.
void setmaximised(QMdiSubWindow *win);

#endif // SHOWVIEWS_H
