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
