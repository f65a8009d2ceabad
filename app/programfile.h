#ifndef PROGRAMFILE_H
#define PROGRAMFILE_H

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// The single-program file: exactly one program image, no header. The model is told by the
// file's extension, not by its contents.
//
// Saving goes through a temporary file that replaces the target only once it is complete, so
// a disk error never leaves a half-written or emptied file behind.
class ProgramFile
{
public:
    enum { filesize = 1664 };
    enum Result { ok, openfailed, wrongsize, readfailed, writefailed };

    explicit ProgramFile(const QString &path);
    // Opens for writing; the target is untouched until write() succeeds.
    bool open();
    // Writes the whole image and puts it in place; on failure the target is left as it was.
    bool write(const QByteArray &image);
    QString errorString() const { return error; }

    static Result save(const QString &path, const QByteArray &image, QString *error);
    // Anything but a regular file is refused as openfailed before it is opened.
    static Result load(const QString &path, QByteArray *image, QString *error);

    // The file dialogs' filter for a type byte; empty for an unknown model.
    static QString filter(unsigned char devtype);

private:
    QSaveFile file;
    QString error;
};

#endif
