/*
 * Saves and loads program files whose only format check is their exact length. A save runs open,
 * then write, which commits on success and cancels on failure, so the object holds an open file
 * only between the two. Whatever goes wrong is kept as text in error for the caller to show. The
 * static helpers at the end derive the extension, dialog filter and suggested name.
 */
#include "programfile.h"

#include "regularfile.h"

#include <QDataStream>
#include <QFile>

#include <cerrno>
#include <cstring>

ProgramFile::ProgramFile(const QString &path, Kind k)
    : file(path)
    , kind(k)
{
}

bool ProgramFile::open()
{
    // Comes before opening, so a refused target is not touched; the reason goes into error.
    if (!isregularorabsent(file.fileName(), &error))
        return false;
    // Unbuffered: a buffered flush takes a short write for success and would let a truncated
    // file be committed.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    error = file.errorString();
    return false;
}

void ProgramFile::cancel()
{
    // Makes the call harmless before open and after a finished write. error is left alone, so
    // write can set its message first and cancel afterwards.
    if (!file.isOpen())
        return;
    // A cancelled commit removes the temporary file and leaves the target alone.
    file.cancelWriting();
    file.commit();
}

bool ProgramFile::write(const QByteArray &bytes)
{
    if (!file.isOpen()) {
        error = QStringLiteral("File is not open");
        return false;
    }
    // Load accepts no other length, so nothing else may be written: 1664 bytes for a single
    // program, 49920 for a collection.
    if (bytes.size() != size(kind)) {
        error = QStringLiteral("The program data are %1 bytes long").arg(bytes.size());
        cancel();
        return false;
    }
    // Cleared so that a nonzero value after the write stems from this write and not from an
    // earlier failure.
    errno = 0;
    // A version 12 stream stores each byte unchanged.
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_4_6);
    out.writeRawData(bytes.constData(), bytes.size());
    if (out.status() != QDataStream::Ok) {
        // Taken at once, since the calls below may change errno. The message is the file's own
        // text if it says something, else the system's text for this code, else a plain "Write
        // error".
        const int code = errno;
        error = file.error() != QFileDevice::NoError ? file.errorString() : QString();
        if (error.isEmpty() || error == QLatin1String("Unknown error"))
            error = code ? QString::fromLocal8Bit(std::strerror(code))
                         : QStringLiteral("Write error");
        cancel();
        return false;
    }
    // The waits between open and write leave time for the target to be swapped.
    if (!isregularorabsent(file.fileName(), &error)) {
        cancel();
        return false;
    }
    // Here the temporary file takes the target's place; until now the target has kept its old
    // contents.
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

ProgramFile::Result ProgramFile::save(
    const QString &path, const QByteArray &bytes, QString *error, Kind kind)
{
    ProgramFile f(path, kind);
    Result r = ok;
    if (!f.open())
        r = openfailed;
    else if (!f.write(bytes))
        r = writefailed;
    // Set on success too, where it becomes empty.
    if (error)
        *error = f.errorString();
    return r;
}

ProgramFile::Result ProgramFile::load(
    const QString &path, QByteArray *bytes, QString *error, Kind kind)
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
    const int want = size(kind);
    // Returns without setting *error, so the caller words this case from the result alone.
    if (file.size() != want)
        return wrongsize;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_4_6);
    // Read into a local array first: a read that fails halfway must not disturb *bytes.
    QByteArray got(want, '\0');
    if (in.readRawData(got.data(), want) != want || in.status() != QDataStream::Ok) {
        if (error)
            *error = file.error() != QFileDevice::NoError ? file.errorString()
                                                          : QStringLiteral("The file ended early");
        return readfailed;
    }
    *bytes = got;
    return ok;
}

namespace {
// The model's part of the extension, by type byte; null for an unknown model.
const char *modelcode(byte devtype)
{
    switch (devtype) {
    case 0x18:
        return "73";
    case 0x16:
        return "52";
    case 0x14:
        return "51";
    default:
        return nullptr;
    }
}
}

QString ProgramFile::suffix(byte devtype, Kind kind)
{
    const char *code = modelcode(devtype);
    if (!code)
        return QString();
    // Type 0x18 gives K73 for a single program and M73 for a collection.
    return QLatin1Char(kind == single ? 'K' : 'M') + QLatin1String(code);
}

QString ProgramFile::filter(byte devtype, Kind kind)
{
    const QString ext = suffix(devtype, kind);
    return ext.isEmpty() ? QString() : QStringLiteral("Program File (*.%1)").arg(ext);
}

QString ProgramFile::barename(const QString &programname)
{
    QString name = programname.trimmed();
    // Separators go first, then the double dots: "../a" becomes ".._a" and then "__a".
    for (QChar &c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    name.replace(QLatin1String(".."), QLatin1String("_"));
    // A lone dot would name the folder itself.
    if (name == QLatin1String("."))
        name.clear();
    return name;
}
