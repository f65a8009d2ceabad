#include "programfile.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

ProgramFile::Result ProgramFile::save(const QString &path, const QByteArray &image, QString *error)
{
    if (image.size() != filesize) {
        if (error)
            *error = QStringLiteral("image is %1 bytes").arg(image.size());
        return writefailed;
    }
    QSaveFile file(path);
    // Unbuffered: a buffered flush takes a short write for success and would let a truncated
    // file be committed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return openfailed;
    }
    // Version 12 streams store each signed byte unchanged.
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_4_6);
    for (char c : image)
        out << qint8(c);
    if (out.status() != QDataStream::Ok || !file.commit()) {
        if (error)
            *error = file.errorString();
        return writefailed;
    }
    return ok;
}

ProgramFile::Result ProgramFile::load(const QString &path, QByteArray *image, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return openfailed;
    }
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
