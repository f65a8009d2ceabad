/*
 * Moves one program image of fixed size between memory and disk, one signed byte at a time through
 * a data stream. Saving runs open() and then write() on a temporary object, with the error text
 * kept in that object until save() copies it out. Loading uses no object: it checks the path and
 * the size before reading, and hands over the bytes only after a full read.
 */
#include "programfile.h"

#include "regularfile.h"

#include <QDataStream>
#include <QFile>

#include <cerrno>
#include <cstring>

ProgramFile::ProgramFile(const QString &path)
    : file(path)
{
}

bool ProgramFile::open()
{
    // Unbuffered: a buffered flush takes a short write for success and would let a truncated
    // file be committed.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    error = file.errorString();
    return false;
}

bool ProgramFile::write(const QByteArray &image)
{
    if (!file.isOpen()) {
        error = QStringLiteral("File is not open");
        return false;
    }
    if (image.size() != filesize) {
        error = QStringLiteral("The program is %1 bytes long").arg(image.size());
        // Cancelling first makes commit() discard the temporary file and close the device, so
        // another write() needs a new open().
        file.cancelWriting();
        file.commit();
        return false;
    }
    // Cleared so that a code left by some earlier call is not reported as this write's error.
    errno = 0;
    // Version 12 streams store each signed byte unchanged.
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_4_6);
    for (char c : image)
        out << qint8(c);
    if (out.status() != QDataStream::Ok) {
        // Taken before the calls below, which could change errno.
        const int code = errno;
        error = file.error() != QFileDevice::NoError ? file.errorString() : QString();
        if (error.isEmpty() || error == QLatin1String("Unknown error"))
            error = code ? QString::fromLocal8Bit(std::strerror(code))
                         : QStringLiteral("Write error");
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

ProgramFile::Result ProgramFile::save(const QString &path, const QByteArray &image, QString *error)
{
    ProgramFile f(path);
    Result r = ok;
    if (!f.open())
        r = openfailed;
    else if (!f.write(image))
        r = writefailed;
    // After a successful save this clears the caller's text.
    if (error)
        *error = f.errorString();
    return r;
}

ProgramFile::Result ProgramFile::load(const QString &path, QByteArray *image, QString *error)
{
    QString refused;
    if (!isregularfile(path, &refused)) {
        if (error)
            *error = refused;
        return openfailed;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return openfailed;
    }
    // A file of 1663 or 1665 bytes stops here, with *error left unset.
    if (file.size() != filesize)
        return wrongsize;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_4_6);
    QByteArray bytes(filesize, '\0');
    for (int k = 0; k < filesize; ++k) {
        qint8 c = 0;
        in >> c;
        bytes[k] = char(c);
    }
    // The stream keeps its first failure, so one check after the loop covers all 1664 reads.
    if (in.status() != QDataStream::Ok) {
        if (error)
            *error = file.errorString();
        return readfailed;
    }
    *image = bytes;
    return ok;
}

QString ProgramFile::filter(unsigned char devtype)
{
    switch (devtype) {
    case 0x18:
        return QStringLiteral("Program File (*.K73)");
    case 0x16:
        return QStringLiteral("Program File (*.K52)");
    case 0x14:
        return QStringLiteral("Program File (*.K51)");
    default:
        return QString();
    }
}
