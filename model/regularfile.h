#ifndef REGULARFILE_H
#define REGULARFILE_H

#include <QString>

// Whether path names a regular file (a link to one counts). Every file the program reads is
// checked with this before it is opened: opening a named pipe blocks until a writer comes,
// and a device reads without end. On refusal *error, when given, holds the reason for the
// user's "Cannot read file" box.
bool isregularfile(const QString &path, QString *error = nullptr);

// Whether a save may put a file at path: nothing is there yet, or a regular file (or a link to
// one) is. A save replaces its target, so a named pipe or a device there would be destroyed;
// those are refused, with *error holding the reason for the user's "Cannot write file" box.
bool isregularorabsent(const QString &path, QString *error = nullptr);

#endif // REGULARFILE_H
