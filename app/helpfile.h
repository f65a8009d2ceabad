#ifndef HELPFILE_H
#define HELPFILE_H

#include <QUrl>

// The help file sits next to the executable and opens with the desktop's own handler for
// it, as a local-file address: never through a shell, so no file name can become a command.
using HelpOpener = bool (*)(const QUrl &url);

// HELP.chm in the program's directory, as an absolute local-file URL.
QUrl helpfileurl();

// Opens the help file; the result only says whether a handler took it.
bool openhelpfile();

// Test seam: routes openhelpfile to `opener` instead of the desktop; nullptr restores it.
void sethelpopener(HelpOpener opener);

#endif
