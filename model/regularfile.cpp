#include "regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

bool isregularfile(const QString &path, QString *error)
{
    struct stat st;
    // stat follows links, so a link is judged by what it points at.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        if (error)
            *error = QStringLiteral("Not a regular file");
        return false;
    }
    return true;
}

bool isregularorabsent(const QString &path, QString *error)
{
    struct stat st;
    const QByteArray name = QFile::encodeName(path);
    // Nothing there (or no way to look): the save's own open tells what is wrong, if anything.
    if (::lstat(name.constData(), &st) != 0)
        return true;
    // A link that leads nowhere is written through like a new file.
    if (S_ISLNK(st.st_mode) && ::stat(name.constData(), &st) != 0 && errno == ENOENT)
        return true;
    return isregularfile(path, error);
}
