/*
 * Builds the help file's URL and passes it to a replaceable opener, by default the desktop's.
 */
#include "helpfile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>

namespace {
bool desktopopen(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

HelpOpener helpopener = desktopopen;
}

QUrl helpfileurl()
{
    const QString path = QCoreApplication::applicationDirPath() + "/HELP.chm";
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

bool openhelpfile()
{
    return helpopener(helpfileurl());
}

void sethelpopener(HelpOpener opener)
{
    // Null falls back to desktopopen, so openhelpfile can call the pointer unchecked.
    helpopener = opener ? opener : desktopopen;
}
