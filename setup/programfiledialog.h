#ifndef PROGRAMFILEDIALOG_H
#define PROGRAMFILEDIALOG_H

#include "programfile.h"

#include <QString>

class QWidget;

// The file dialogs for program files. The filter follows the unit's type byte, and so does the
// default suffix: Qt's own dialog would otherwise save a typed name without the extension. The
// open dialog lists files whose extension differs only in case, as "p.k73" beside "p.K73".
class ProgramFileDialog
{
public:
    // The chosen path, or empty when the dialog was cancelled. start preselects a file name
    // in the current folder.
    static QString savename(QWidget *parent, const QString &caption, const QString &start,
        byte devtype, ProgramFile::Kind kind);
    static QString openname(
        QWidget *parent, const QString &caption, byte devtype, ProgramFile::Kind kind);

private:
    static QString run(QWidget *parent, const QString &caption, const QString &start, byte devtype,
        ProgramFile::Kind kind, bool save);
};

#endif
