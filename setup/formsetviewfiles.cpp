// Whole device programs and the program files of the set-device view. A save opens its file
// before it reads from the unit and puts it in place only once every read succeeded, so a
// failure anywhere leaves an existing file as it was. Each operation belongs to the unit and
// port of the click: once either is gone its next request ends it, with its failure box.
#include "formsetview.h"

#include "appstate.h"
#include "devicerecord.h"
#include "programfile.h"
#include "programfiledialog.h"
#include "setviewcommon.h"
#include "timing.h"

#include <QMessageBox>

#include <cstring>
#include <memory>

using namespace setview;

namespace {
const AckRequest::Timing block0timing { 100, 3000 };
const AckRequest::Timing blocktiming { 150, 2000 };
const AckRequest::Timing writetiming { 150, 2000 };

// Progress values shown once the blocks of a program read or write are done, and once its
// image was taken or its name read back.
struct Steps
{
    QList<int> settled;
    QList<int> done;
};
const Steps deviceread { { 80, -1 }, { 85, 90, 100 } };
const Steps imageread { { 77, 78, 79, 80, -1 }, { 90, 95, 100 } };
const Steps singlewrite { { 80, 85, -1, 92, 90 }, {} };
const Steps collectionwrite { { 80, 83, -1, 85, 90 }, { -1 } };

void writefailed(QWidget *parent, const QString &path, const QString &error)
{
    QMessageBox::warning(parent, QStringLiteral("Write File"),
        QStringLiteral("Cannot write file %1: %2.").arg(path, error));
}

// The bytes of the program file the user picks, for a load. A file that cannot be read gets
// the read warning here; one of another size is left to the caller; no file picked is
// openfailed, without a word.
ProgramFile::Result pickfile(QWidget *parent, ProgramFile::Kind kind, QByteArray *bytes)
{
    const QString path = ProgramFileDialog::openname(parent, QString(), appstate->curtype, kind);
    if (path.isEmpty())
        return ProgramFile::openfailed;
    QString error;
    const ProgramFile::Result r = ProgramFile::load(path, bytes, &error, kind);
    if (r != ProgramFile::ok && r != ProgramFile::wrongsize)
        QMessageBox::warning(parent, QStringLiteral("Read File"),
            QStringLiteral("Cannot read file %1: %2.").arg(path, error));
    return r;
}

// The program file the user names for a save, opened for writing; null when none was named
// or it cannot be opened, which gets the write warning.
std::unique_ptr<ProgramFile> createfile(
    QWidget *parent, const QString &start, ProgramFile::Kind kind, QString *path)
{
    *path = ProgramFileDialog::savename(
        parent, QStringLiteral("Save Program Collection File"), start, appstate->curtype, kind);
    if (path->isEmpty())
        return nullptr;
    auto file = std::make_unique<ProgramFile>(*path, kind);
    if (!file->open()) {
        writefailed(parent, *path, file->errorString());
        return nullptr;
    }
    return file;
}
}

void FormSetView::pace(const QList<int> &values)
{
    // The values are still shown once the unit or port is gone, without the waits: the last
    // one closes the progress window.
    bool there = true;
    for (int v : values) {
        there = there && AckOperation::wait(100);
        if (v >= 0)
            progress.setValue(v);
    }
}

bool FormSetView::loaddeviceprogram(int n)
{
    const QString text = QStringLiteral("Load Device Program data...");
    return readprogram(n, 0, text, text, deviceread.settled, deviceread.done);
}

bool FormSetView::loadprogramimage(int n)
{
    return readprogram(n, n, QStringLiteral("Load All Program data..."),
        QString::number(n) + QStringLiteral(" ::Load data..."), imageread.settled, imageread.done);
}

bool FormSetView::readprogram(int n, int target, const QString &title, const QString &label,
    const QList<int> &settled, const QList<int> &done)
{
    DeviceRecord *const d = RequestUnit().record();
    std::memset(d->rxblockflags, 0, sizeof d->rxblockflags);
    d->readyflag = 0;
    prepareprogress(title, 0);
    progress.setLabelText(label);
    BusyCursor cursor;
    const auto failed = [&] {
        progress.setValue(100);
        cursor.restore();
        return false;
    };
    if (ack.readblocks(n, 0, 0, block0timing, [this](int, int k) { progress.setValue(5 * k); })
        != AckRequest::acked)
        return failed();
    waitms(100);
    progress.setValue(50);
    // A block that spent its budget leaves the read to the block check below; a unit or port
    // gone ends it here, without pacing the rest.
    if (ack.readblocks(n, 1, ProgramImage::blockcount - 1, blocktiming,
            [this](int b, int) { progress.setValue(50 + b); })
        == AckRequest::lost)
        return failed();
    pace(settled);
    for (byte f : d->rxblockflags)
        if (!f)
            return failed();
    d->savereceivedtoprogram(target);
    pace(done);
    return true;
}

bool FormSetView::downloadprogram(
    int n, const QString &label, const QList<int> &settled, const QList<int> &done)
{
    prepareprogress(QStringLiteral("Write data..."), 1);
    progress.setLabelText(label);
    BusyCursor cursor;
    const bool written
        = ack.writeprogram(n, writetiming, [this](int b, int) { progress.setValue(3 * b); });
    pace(settled);
    if (!written) {
        holdprogress(false);
        failed(this, progress, cursor, QStringLiteral("Download Program Failed "), tryagain());
        return false;
    }
    readname(n, [this](int) { progress.setValue(95); });
    pace(done);
    refreshsaveedprogram(n - 1);
    refreshprogram();
    progress.setValue(100);
    return true;
}

void FormSetView::on_btnloadcurdata_3_clicked()
{
    AckOperation op(AckOperation::program);
    if (!op)
        return;
    DeviceRecord *const d = RequestUnit().record();
    const int n = selectedprogram();
    if (n < 1 || !present(this, n, QStringLiteral("Can't Load Program")))
        return;
    QString path;
    const auto file = createfile(
        this, ProgramFile::barename(d->getprogramname(n - 1)), ProgramFile::single, &path);
    if (!file)
        return;
    waitms(50);
    if (!loaddeviceprogram(n)) {
        file->cancel();
        if (!ending())
            QMessageBox::critical(this, QStringLiteral("Cannot Save To PC "), tryagain());
        return;
    }
    if (!file->write(d->images[0].tobytes()))
        writefailed(this, path, file->errorString());
}

void FormSetView::on_btnloadFromPc_clicked()
{
    AckOperation op(AckOperation::program);
    if (!op)
        return;
    // A file of another size is refused without a word.
    QByteArray bytes;
    if (pickfile(this, ProgramFile::single, &bytes) != ProgramFile::ok)
        return;
    DeviceRecord *const d = RequestUnit().record();
    d->images[0].frombytes(bytes);
    d->copycurtosend();
    const int n = selectedprogram();
    if (n < 1)
        return;
    if (n > userprograms) {
        QMessageBox::critical(this, QStringLiteral("Preset Program Cannot Reset "),
            QStringLiteral("Preset Program Cannot Reset \nPlease Select Again"));
        return;
    }
    waitms(50);
    downloadprogram(n, QStringLiteral("Write data..."), singlewrite.settled, singlewrite.done);
}

void FormSetView::on_btnloadcurdata_4_clicked()
{
    AckOperation op(AckOperation::program);
    if (!op)
        return;
    QString path;
    const auto file = createfile(this, QString(), ProgramFile::collection, &path);
    if (!file)
        return;
    DeviceRecord *const d = RequestUnit().record();
    prepareprogress(QStringLiteral("Load All Program data..."), 0);
    holdprogress(true);
    // Stops at the first program that does not come: the file would not be written anyway,
    // and a silent unit would otherwise hold the window for a quarter of an hour.
    bool all = true;
    for (int n = 1; n <= userprograms && all; ++n)
        all = loadprogramimage(n);
    if (!all) {
        holdprogress(false);
        file->cancel();
        if (!ending())
            QMessageBox::critical(this, QStringLiteral("Cannot Save To PC "),
                QStringLiteral("this file is save error\n can not be used and opened\n Please save "
                               "Again"));
        return;
    }
    QByteArray bytes;
    for (int n = 1; n <= userprograms; ++n)
        bytes += d->images[n].tobytes();
    if (!file->write(bytes)) {
        holdprogress(false);
        writefailed(this, path, file->errorString());
        return;
    }
    loaddeviceprogram(0);
    holdprogress(false);
    QMessageBox::information(
        this, QStringLiteral("Save All Data To PC OK "), QStringLiteral("Save All Data To PC OK"));
}

void FormSetView::on_btnloadcurdata_5_clicked()
{
    AckOperation op(AckOperation::program);
    if (!op)
        return;
    QByteArray bytes;
    const ProgramFile::Result r = pickfile(this, ProgramFile::collection, &bytes);
    if (r == ProgramFile::wrongsize)
        QMessageBox::critical(this, QStringLiteral("Load File Error "),
            QStringLiteral("This File is not integrity \nPlease Select Again"));
    if (r != ProgramFile::ok)
        return;
    waitms(50);
    DeviceRecord *const d = RequestUnit().record();
    for (int m = 1; m <= userprograms; ++m)
        d->images[m].frombytes(bytes.mid(ProgramImage::size * (m - 1), ProgramImage::size));
    prepareprogress(QStringLiteral("Write data..."), 1);
    holdprogress(true);
    for (int m = 1; m <= userprograms; ++m) {
        d->copyprogramtosend(m);
        if (!downloadprogram(m, QString::number(m) + QStringLiteral(" ::Write data..."),
                collectionwrite.settled, collectionwrite.done))
            return;
    }
    loaddeviceprogram(0);
    holdprogress(false);
}
