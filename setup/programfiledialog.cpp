/*
 * Both public calls go through run, which shows one modal dialog in save or open mode and returns
 * a single path. An empty string means the user cancelled, so callers must test for it before
 * using the path.
 */
#include "programfiledialog.h"

#include <QFileDialog>

QString ProgramFileDialog::savename(QWidget *parent, const QString &caption, const QString &start,
    byte devtype, ProgramFile::Kind kind)
{
    return run(parent, caption, start, devtype, kind, true);
}

QString ProgramFileDialog::openname(
    QWidget *parent, const QString &caption, byte devtype, ProgramFile::Kind kind)
{
    return run(parent, caption, QString(), devtype, kind, false);
}

QString ProgramFileDialog::run(QWidget *parent, const QString &caption, const QString &start,
    byte devtype, ProgramFile::Kind kind, bool save)
{
    QFileDialog dlg(parent, caption, QString(), ProgramFile::filter(devtype, kind));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet; opening insists on an existing file.
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setDefaultSuffix(ProgramFile::suffix(devtype, kind));
    if (!save)
        dlg.setFilter(dlg.filter() & ~QDir::CaseSensitive);
    if (!start.isEmpty())
        dlg.selectFile(start);
    if (dlg.exec() != QDialog::Accepted)
        return QString();
    // value(0) yields an empty string for an empty list, where first() would be invalid.
    return dlg.selectedFiles().value(0);
}
