// The logo of the set-device view: a picture file packed into the unit's logo and sent to it.
#include "formsetview.h"

#include "appstate.h"
#include "devicerecord.h"
#include "logobitmap.h"
#include "regularfile.h"
#include "senders.h"
#include "setviewcommon.h"
#include "timing.h"
#include "ui_formsetview.h"

#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QMessageBox>
#include <QPushButton>

using namespace setview;

namespace {
// The listed extensions in both cases, as Qt's own dialog takes its patterns; shown without
// them, so the caption stays the one the user knows.
const char *const logofilter = "single program File (*.bmp;*.jpg;*.png;*.JPEG) "
                               "(*.bmp *.BMP *.jpg *.JPG *.png *.PNG *.jpeg *.JPEG)";
const unsigned chunkgap = 150;
}

void FormSetView::setlogobit(int i, bool on)
{
    logobitmap::setlogobit(appstate->logo, i, on);
}

void FormSetView::on_pushButton_51_clicked()
{
    if (!dev()->online) {
        QMessageBox::critical(
            this, QStringLiteral("Can't Load Log"), QStringLiteral("Please Connect First"));
        return;
    }
    QFileDialog dlg(this, QString(), QString(), QLatin1String(logofilter));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::HideNameFilterDetails);
    // Mixed case too: "Logo.Png".
    dlg.setFilter(dlg.filter() & ~QDir::CaseSensitive);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    const QString path = dlg.selectedFiles().first();
    const auto cannotread = [&](const QString &reason) {
        QMessageBox::warning(this, QStringLiteral("Read File"),
            QStringLiteral("Cannot read file %1: %2.").arg(path, reason));
    };
    QString error;
    if (!isregularfile(path, &error)) {
        cannotread(error);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        cannotread(file.errorString());
        return;
    }
    QImageReader reader(&file);
    const QImage picture = reader.read();
    // A file that opens but holds no picture keeps the logo there is.
    if (picture.isNull()) {
        cannotread(reader.errorString());
        return;
    }
    logobitmap::pack(picture, appstate->logo);
    ui->label_12->setPixmap(QPixmap::fromImage(picture));
    ui->pushButton_61->show();
}

void FormSetView::on_pushButton_61_clicked()
{
    // Taken before the boxes: inside another sequence (a connect waiting for its answer) the
    // unit is not online yet, and a box would stall that sequence.
    AckOperation operation;
    if (!operation)
        return;
    DeviceRecord *const unit = dev();
    if (!unit->online || unit->lockstate != 0) {
        QMessageBox::critical(this, QStringLiteral("Can't Mody Log"),
            unit->online ? QStringLiteral("Please Unlock First")
                         : QStringLiteral("Please Connect First"));
        return;
    }
    BusyCursor cursor;
    appstate->logoacks = 0;
    copylogo();
    const int chunks = AppState::logosize / 48;
    // Every chunk goes to the unit clicked for, on the port open then, which the operation
    // keeps: once either is gone the send ends before its next chunk. The rest on another
    // unit, or on this one after a reconnect, would leave a logo that is neither picture.
    bool cut = AckOperation::gone();
    for (int i = 0; i < chunks && !cut; ++i) {
        sendlogochunk(i);
        cut = !AckOperation::wait(chunkgap);
    }
    cut = cut || !AckOperation::wait(chunkgap);
    cursor.restore();
    if (ending())
        return;
    // Every chunk answered: the unit has the logo, though the last wait was cut short.
    if (appstate->logoacks >= chunks)
        QMessageBox::information(this, QStringLiteral("Mody Log Ok"),
            QStringLiteral("Restart Device You Can See The New Log"));
    else
        // A chunk whose answer never came may not be on the unit: its logo is not the picture.
        QMessageBox::critical(this, QStringLiteral("Can't Mody Log"),
            cut ? QStringLiteral("Please Connect First") : tryagain());
}
