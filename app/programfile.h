#ifndef PROGRAMFILE_H
#define PROGRAMFILE_H

#include <QByteArray>
#include <QString>

// The single-program file: exactly one program image, no header. The model is told by the
// file's extension, not by its contents.
class ProgramFile
{
public:
    enum { filesize = 1664 };
    enum Result { ok, openfailed, wrongsize, readfailed, writefailed };

    // Writes through a temporary file that replaces `path` only once it is complete, so a disk
    // error never leaves a half-written or emptied file behind. `error` gets the file's error text.
    static Result save(const QString &path, const QByteArray &image, QString *error);
    static Result load(const QString &path, QByteArray *image, QString *error);

    // The file dialogs' filter for a type byte; empty for an unknown model.
    static QString filter(unsigned char devtype);
};

#endif
