#ifndef REGULARFILE_H
#define REGULARFILE_H

#include <QString>

// Whether path names a regular file (a link to one counts). Every file the program reads is
// checked with this before it is opened: opening a named pipe blocks until a writer comes,
// and a device reads without end. On refusal *error, when given, holds the reason for the
// user's "Cannot read file" box.
bool isregularfile(const QString &path, QString *error = nullptr);

#endif // REGULARFILE_H
