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

// Puts a sub-window into the maximised state and keeps its other state bits. Setting the
// state to maximised alone drops the active bit, which a sub-window takes as a restore on
// every second call; the views' close handlers use this too.
void setmaximised(QMdiSubWindow *win);

#endif // SHOWVIEWS_H
