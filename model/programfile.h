#ifndef PROGRAMFILE_H
#define PROGRAMFILE_H

#include "bytetype.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Program files, with no header: a single-program file is exactly one program image, a
// collection the images of user programs 1 to 30 in a row. The model is told by the file's
// extension, not by its contents. The tool bar and the set-device view share this code, so a
// file written by one loads in the other.
//
// Saving goes through a temporary file that replaces the target only once it is complete, so
// a disk error never leaves a half-written or emptied file behind.
class ProgramFile
{
public:
    enum Kind { single, collection };
    enum { filesize = 1664, collectionprograms = 30, collectionsize = 30 * filesize };
    enum Result { ok, openfailed, wrongsize, readfailed, writefailed };

    explicit ProgramFile(const QString &path, Kind kind = single);
    // Opens for writing; the target is untouched until write() succeeds. An existing target
    // that is not a regular file (a pipe, a device) is refused and left as it is.
    bool open();
    // Writes the whole file and puts it in place; on failure the target is left as it was.
    bool write(const QByteArray &bytes);
    // Gives up an opened file: the target keeps what it held.
    void cancel();
    QString errorString() const { return error; }

    static int size(Kind kind) { return kind == single ? filesize : collectionsize; }
    static Result save(
        const QString &path, const QByteArray &bytes, QString *error, Kind kind = single);
    // Anything but a regular file is refused as openfailed before it is opened. On any
    // result but ok *bytes is left as it was.
    static Result load(const QString &path, QByteArray *bytes, QString *error, Kind kind = single);

    // The file dialogs' filter and default suffix for a type byte; empty for an unknown model.
    static QString filter(byte devtype, Kind kind = single);
    static QString suffix(byte devtype, Kind kind = single);

    // A unit's program name as a file name to suggest: blanks trimmed, and path separators,
    // ".." and control characters each replaced by "_", so it names a file in the folder the
    // dialog shows. Empty when nothing is left.
    static QString barename(const QString &programname);

private:
    QSaveFile file;
    Kind kind;
    QString error;
};

#endif
