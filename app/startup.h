#ifndef STARTUP_H
#define STARTUP_H

#include <functional>

#include <QPoint>
#include <QSize>

class MainWindow;
class QWidget;

// Where a window of `window` size goes on a desktop of `desktop` size: centred across, its
// top edge a little above centre.
QPoint centrepos(QSize desktop, QSize window);
// Moves the window there on the whole desktop of the display.
void centrewindow(QWidget &window);

// Applies the embedded style sheet to `window`; a missing sheet leaves the platform look.
bool applystylesheet(QWidget &window);

// Maps the forms' Windows-only font families onto fonts of similar width that are present,
// so labels sized for them still fit.
void installfontsubstitutes();

// Everything the entry point does, inside the handler for a thrown text. `shown`, when
// given, runs once the window is on screen, before the event loop (the start-up benchmark
// hooks in there).
int runprogram(int &argc, char **argv, const std::function<void(MainWindow &)> &shown = {});
// The same on an application object that exists already: state, window, dialogs, style
// sheet, show and the event loop, until the window closes.
int runwindow(const std::function<void(MainWindow &)> &shown = {});

// Ends the event loop of runprogram or runwindow at once, with status 0, from wherever the
// call comes, a wait's nested loop included; outside their loop it does nothing.
void endprogram();

#endif
