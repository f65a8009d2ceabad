#include "formsetview.h"

#include "appstate.h"
#include "devicerecord.h"
#include "dialogcopy.h"
#include "dialogdevicelock.h"
#include "dialoginputstr.h"
#include "dialoglink.h"
#include "hextext.h"
#include "logobitmap.h"
#include "opensetupdialog.h"
#include "programfile.h"
#include "programfiledialog.h"
#include "regularfile.h"
#include "scopedcurrent.h"
#include "senders.h"
#include "showviews.h"
#include "timing.h"
#include "ui_dialoginputstr.h"
#include "ui_formsetview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImageReader>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstring>
#include <memory>

FormSetView *formsetview = nullptr;

namespace {
// Settle wait, reply timer and send budget of each request.
const AckRequest::Timing nametiming { 150, 2000 };
const AckRequest::Timing curblocktiming { 150, 3500 };
const AckRequest::Timing recalltiming { 100, 4000 };
const AckRequest::Timing storetiming { 100, 3000 };
const AckRequest::Timing deletetiming { 100, 2000 };
const AckRequest::Timing resettiming { 100, 15000 };
const AckRequest::Timing block0timing { 100, 3000 };
const AckRequest::Timing blocktiming { 150, 2000 };

const int userprograms = 30;
const int presets = 10;
const int namecount = 40;

// The busy cursor of an operation, restored before a failure is reported and in any case when
// the operation ends.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { restore(); }
    void restore()
    {
        if (on)
            QApplication::restoreOverrideCursor();
        on = false;
    }

private:
    bool on = true;
};

DeviceRecord *dev()
{
    return appstate->curdev;
}

// Ends an operation that failed: its progress window closes and the cursor comes back before
// the box tells the user.
void failed(QWidget *parent, QProgressDialog &progress, BusyCursor &cursor, const QString &title,
    const QString &text)
{
    progress.setValue(100);
    cursor.restore();
    QMessageBox::critical(parent, title, text);
}

// Whether user program or preset n is on the unit; the box titled `title` when it is not.
bool present(QWidget *parent, int n, const QString &title)
{
    if (dev()->prognames[n - 1].exists)
        return true;
    QMessageBox::critical(parent, title, QStringLiteral("This Program Is Not Exist"));
    return false;
}

QString tryagain()
{
    return QStringLiteral("Please Try Again");
}
}

FormSetView::FormSetView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormSetView)
    , replytimer(new QTimer(this))
    , ack(replytimer, &timedout)
{
    ui->setupUi(this);
    clearinfo();

    QTableWidget *const user = ui->progwidget;
    // The number-byte column is one pixel wide, below the header's usual minimum.
    user->horizontalHeader()->setMinimumSectionSize(1);
    const int userwidths[] = { 25, 1, 45, 170 };
    for (int c = 0; c < 4; ++c)
        user->setColumnWidth(c, userwidths[c]);
    user->horizontalHeader()->hide();
    user->verticalHeader()->hide();
    for (int r = 0; r < userprograms; ++r) {
        user->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        user->setItem(r, 1, new QTableWidgetItem(QString()));
        user->setItem(r, 2, new QTableWidgetItem(QString()));
        user->setRowHeight(r, 20);
    }
    user->selectRow(0);

    QTableWidget *const preset = ui->effectwidget;
    preset->horizontalHeader()->setMinimumSectionSize(1);
    const int presetwidths[] = { 25, 1, 190 };
    for (int c = 0; c < 3; ++c)
        preset->setColumnWidth(c, presetwidths[c]);
    preset->horizontalHeader()->hide();
    preset->verticalHeader()->hide();
    for (int r = 0; r < presets; ++r) {
        preset->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        preset->setItem(r, 1, new QTableWidgetItem(QString()));
        preset->setRowHeight(r, 20);
    }
    preset->selectRow(0);

    progress.setWindowModality(Qt::WindowModal);
    progress.setCancelButton(nullptr);
    progress.setModal(true);
    progress.setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // At its maximum the window resets, which also stops the toolkit's timer that would show
    // it by itself after its minimum duration.
    progress.setValue(100);

    ui->Editdata->setText(QStringLiteral("   PC Init Data"));
    ui->Editname1->setText(QStringLiteral("   PROGRAM"));

    QPushButton *const hidden[]
        = { ui->pushButton_61, ui->btnloadcurdata, ui->btn_loadprogram, ui->btndelete, ui->btnreset,
              ui->btnloadcurdata_3, ui->btnloadFromPc, ui->btnloadcurdata_4, ui->btnloadcurdata_5 };
    for (QPushButton *b : hidden)
        b->hide();
    ui->pushButton_21->show();

    connect(replytimer, &QTimer::timeout, this, &FormSetView::Time_Out);
    timedout = false;
}

FormSetView::~FormSetView()
{
    delete ui;
}

int FormSetView::selectedprogram() const
{
    if (ui->tabWidget->currentIndex() == 0) {
        const int r = ui->progwidget->currentRow();
        return r < 0 ? 0 : r + 1;
    }
    const int r = ui->effectwidget->currentRow();
    return r < 0 ? 0 : r + userprograms + 1;
}

void FormSetView::refreshdata()
{
    refreshprogram();
    refreshbtns();
    DeviceRecord *const d = dev();
    ui->Editname1->setText(QStringLiteral("    ") + d->getcurname());
    clearinfo();
    switch (d->devtype) {
    case 0x18:
        ui->Editsettype->setText(QStringLiteral("4IN8OUT"));
        break;
    case 0x16:
        ui->Editsettype->setText(QStringLiteral("2IN6OUT"));
        break;
    case 0x14:
        ui->Editsettype->setText(QStringLiteral("2IN4OUT"));
        break;
    default:
        ui->Editsettype->clear();
        break;
    }
    ui->Editsetid->setText(QString::number(d->devaddr));
    if (d->online) {
        ui->Editsetstatus->setText(QStringLiteral("   Connecting"));
        ui->btnconnect->setText(QStringLiteral("Disconnect"));
        ui->pushButton_31->setText(
            d->lockstate != 0 ? QStringLiteral("UNLOCK") : QStringLiteral("LOCK"));
        ui->Editsetproid->setText(QStringLiteral("     ") + QString::number(d->curprogram));
        ui->Editdata->setText(QStringLiteral("   Online Data"));
    } else {
        d->dataname = QStringLiteral("PC Init Data");
        ui->Editdata->setText(QStringLiteral("    PC Init Data"));
        ui->Editsetstatus->setText(QStringLiteral("   Disconnect"));
        ui->btnconnect->setText(QStringLiteral("   Connect"));
        ui->Editsetproid->clear();
    }
}

void FormSetView::clearinfo()
{
    ui->Editsettype->clear();
    ui->Editsetid->clear();
    ui->Editsetstatus->setText(QStringLiteral("   disconnect"));
    ui->Editsetproid->clear();
}

void FormSetView::refreshbtns()
{
    const DeviceRecord *const d = dev();
    ui->btn_loadprogram->setVisible(d->online);
    const bool unlocked = d->online && d->lockstate == 0;
    QPushButton *const others[] = { ui->btnloadcurdata_2, ui->btndelete, ui->btnreset,
        ui->btnloadcurdata_3, ui->btnloadFromPc, ui->btnloadcurdata_4, ui->btnloadcurdata_5 };
    for (QPushButton *b : others)
        b->setVisible(unlocked);
}

// Column 1 is the entry's number byte, then its exists mark (user programs only) and name.
void FormSetView::fillrow(QTableWidget *table, int row, int entry)
{
    const ProgramNameEntry &e = dev()->prognames[entry];
    int c = 1;
    table->setItem(row, c++, new QTableWidgetItem(QString::number(e.number)));
    if (table == ui->progwidget)
        table->setItem(row, c++,
            new QTableWidgetItem(e.exists ? QStringLiteral("have") : QStringLiteral("no")));
    table->setItem(row, c, new QTableWidgetItem(dev()->getprogramname(entry)));
}

void FormSetView::refreshprogram()
{
    for (int r = 0; r < userprograms; ++r)
        fillrow(ui->progwidget, r, r);
    for (int r = 0; r < presets; ++r)
        fillrow(ui->effectwidget, r, userprograms + r);
}

void FormSetView::refreshsaveedprogram(int r)
{
    if (r >= 0 && r < userprograms)
        fillrow(ui->progwidget, r, r);
}

void FormSetView::on_btnconnect_clicked()
{
    const QString text = ui->btnconnect->text();
    if (text == QLatin1String("   Connect")) {
        sendconnect();
    } else if (text == QLatin1String("Disconnect")) {
        dev()->namesloaded = 0;
        senddisconnect();
    }
}

void FormSetView::Time_Out()
{
    replytimer->stop();
    timedout = true;
}

void FormSetView::closeEvent(QCloseEvent *event)
{
    hideview(appstate->subwinset);
    event->ignore();
}

void FormSetView::prepareprogress(const QString &text, int start)
{
    progress.setWindowModality(Qt::NonModal);
    progress.setWindowTitle(text);
    progress.setLabelText(text);
    progress.setWindowFlags(Qt::ToolTip);
    progress.setModal(true);
    QCoreApplication::processEvents();
    progress.setValue(start);
}

void FormSetView::relabelprogress(const QString &text, int start)
{
    progress.setWindowTitle(text);
    progress.setLabelText(text);
    progress.setWindowFlags(Qt::ToolTip);
    progress.setValue(start);
}

bool FormSetView::confirm(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, this,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    QPushButton *const yes = box.addButton(QStringLiteral("Yes"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("No"), QMessageBox::RejectRole);
    box.exec();
    // Escape and the close box count as No.
    return box.clickedButton() == yes;
}

AckRequest::Result FormSetView::readname(int n, const AckRequest::AfterTry &aftertry)
{
    return ack.run(
        dev()->nameflag, [n] { sendreadprogramname(n); }, nametiming, aftertry);
}

void FormSetView::readnames(int base, int step)
{
    for (int n = 1; n <= namecount; ++n) {
        const int value = base + step * n;
        if (readname(n, [this, value](int) { progress.setValue(value); }) != AckRequest::acked)
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Program operations. Each holds the one-operation token for its whole run, so a click that
// lands in one of its waits starts nothing.
// ---------------------------------------------------------------------------------------------

void FormSetView::on_btn_ref_clicked()
{
    refreshnames(false);
}

void FormSetView::on_btn_ref1_clicked()
{
    refreshnames(true);
}

void FormSetView::refreshnames(bool once)
{
    AckOperation op;
    if (!op)
        return;
    if (!dev()->online) {
        QMessageBox::critical(this, QStringLiteral("Refresh Program Failed"),
            QStringLiteral("Can't Refresh Program List\nPlease Connect First"));
        return;
    }
    if (once && dev()->namesloaded)
        return;
    const QString text = QStringLiteral("Refresh Programs List");
    if (once)
        relabelprogress(text, 0);
    else
        prepareprogress(text, 0);
    readnames(0, 2);
    waitms(100);
    refreshprogram();
    dev()->namesloaded = 1;
    progress.setValue(100);
}

void FormSetView::on_btnloadcurdata_clicked()
{
    AckOperation op;
    if (!op)
        return;
    readworkingprogram();
}

void FormSetView::readworkingprogram()
{
    prepareprogress(QStringLiteral("Load Cur Data..."), 1);
    BusyCursor cursor;
    const bool taken
        = ack.readworkingprogram(curblocktiming, [this](int b, int) { progress.setValue(3 * b); });
    waitms(100);
    progress.setValue(80);
    if (!taken) {
        // The record keeps what it held: a partly read program is not the unit's.
        failed(this, progress, cursor, QStringLiteral("Load Data Failed"),
            QStringLiteral("Can't Read Device Program\nPlease Try Again"));
        return;
    }
    progress.setValue(90);
    waitms(50);
    dev()->dataname = QStringLiteral("Online Data");
    emit updataallviews();
    progress.setValue(100);
}

void FormSetView::on_btn_loadprogram_clicked()
{
    AckOperation op;
    if (!op)
        return;
    const int n = selectedprogram();
    if (n < 1 || !present(this, n, QStringLiteral("Can't Load Program")))
        return;
    prepareprogress(QStringLiteral("ReCall Program..."), 1);
    BusyCursor cursor;
    const AckRequest::Result r = ack.run(
        dev()->readyflag, [n] { sendrecallprogram(n); }, recalltiming,
        [this](int k) { progress.setValue(5 * k); });
    waitms(100);
    progress.setValue(90);
    waitms(100);
    progress.setValue(100);
    cursor.restore();
    if (r != AckRequest::acked) {
        QMessageBox::critical(
            this, QStringLiteral("This Program Load Failed"), QStringLiteral("please try again"));
        return;
    }
    dev()->curprogram = byte(n);
    waitms(50);
    readworkingprogram();
}

void FormSetView::on_btnloadcurdata_2_clicked()
{
    AckOperation op;
    if (!op)
        return;
    const int row = ui->tabWidget->currentIndex() == 0 ? ui->progwidget->currentRow()
                                                       : ui->effectwidget->currentRow();
    bool ok = false;
    QString newname;
    int newidindex = -1;
    {
        DialogInputStr dlg(this);
        dlg.ui->cbxnewid->setCurrentIndex(row);
        // The unit pads names with blanks; an unnamed program offers an empty name.
        QString name = dev()->getprogramname(row);
        if (name == QString(20, QLatin1Char(' ')))
            name.clear();
        dlg.setname(name);
        dlg.exec();
        ok = dlg.okflag;
        newname = dlg.newname;
        newidindex = dlg.newidindex;
        dlg.close();
    }
    // No program chosen is no target: program 0 would be the working program.
    if (!ok || newidindex < 0 || newidindex >= userprograms)
        return;
    const int n = newidindex + 1;
    BusyCursor cursor;
    const QString namehex
        = bytestohex(newname.leftJustified(20, QLatin1Char(' ')).toLatin1()).left(40);
    const AckRequest::Result r = ack.run(
        dev()->copyflag, [n, namehex] { sendstoreprogram(n, namehex); }, storetiming);
    waitms(50);
    if (r != AckRequest::acked) {
        cursor.restore();
        QMessageBox::critical(this, QStringLiteral("Save This Program Failed"), tryagain());
        return;
    }
    readname(n, {});
    waitms(100);
    refreshsaveedprogram(n - 1);
    refreshprogram();
}

void FormSetView::on_btndelete_clicked()
{
    AckOperation op;
    if (!op)
        return;
    const int n = selectedprogram();
    if (n < 1)
        return;
    if (n > userprograms) {
        QMessageBox::critical(this, QStringLiteral("Preset Program Cannot Delete "),
            QStringLiteral("Preset Program Cannot Delete \nPlease Select Again"));
        return;
    }
    if (!present(this, n, QStringLiteral("Can't Delete This Program")))
        return;
    if (n == ui->Editsetproid->text().trimmed().toInt()) {
        QMessageBox::critical(this, QStringLiteral("Can't Delete This Program"),
            QStringLiteral("This Program Is Running"));
        return;
    }
    if (!confirm(QStringLiteral("Delete"), QStringLiteral("Do you Delete this program?")))
        return;
    relabelprogress(QStringLiteral("Delete Program Waitting..."), 1);
    BusyCursor cursor;
    const AckRequest::Result r = ack.run(
        dev()->readyflag, [n] { senddeleteprogram(n); }, deletetiming,
        [this](int k) { progress.setValue(15 + 3 * k); });
    waitms(100);
    progress.setValue(55);
    if (r != AckRequest::acked) {
        failed(this, progress, cursor, QStringLiteral("Delete Program Failed "), tryagain());
        return;
    }
    readname(n, [this](int) { progress.setValue(80); });
    waitms(100);
    refreshsaveedprogram(n - 1);
    refreshprogram();
    progress.setValue(100);
}

void FormSetView::on_btnreset_clicked()
{
    AckOperation op;
    if (!op)
        return;
    if (!confirm(QStringLiteral("Reset Programes"), QStringLiteral("Do you Reset all programes?")))
        return;
    prepareprogress(QStringLiteral("Reset Waitting..."), 0);
    BusyCursor cursor;
    const AckRequest::Result r = ack.run(
        dev()->readyflag, [] { sendresetprograms(); }, resettiming,
        [this](int k) { progress.setValue(5 + 5 * k); });
    waitms(100);
    progress.setValue(55);
    if (r != AckRequest::acked) {
        failed(this, progress, cursor, QStringLiteral("Reset Program Failed "), tryagain());
        return;
    }
    readnames(55, 1);
    waitms(100);
    refreshprogram();
    progress.setValue(100);
    cursor.restore();
    readworkingprogram();
}

// ---------------------------------------------------------------------------------------------
// Whole device programs and the program files. A save opens its file before it reads from the
// unit and puts it in place only once every read succeeded, so a failure anywhere leaves an
// existing file as it was.
// ---------------------------------------------------------------------------------------------

namespace {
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
    for (int v : values) {
        waitms(100);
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
    DeviceRecord *const d = dev();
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
    ack.readblocks(n, 1, ProgramImage::blockcount - 1, blocktiming,
        [this](int b, int) { progress.setValue(50 + b); });
    pace(settled);
    for (byte f : d->rxblockflags)
        if (!f)
            return failed();
    d->savereceivedtoprogram(target);
    pace(done);
    return true;
}

bool FormSetView::downloadprogram(
    DeviceRecord *d, int n, const QString &label, const QList<int> &settled, const QList<int> &done)
{
    prepareprogress(QStringLiteral("Write data..."), 1);
    progress.setLabelText(label);
    BusyCursor cursor;
    // The senders address the current unit, which must still be the one the image is for.
    const bool written = dev() == d
        && ack.writeprogram(n, writetiming, [this](int b, int) { progress.setValue(3 * b); });
    pace(settled);
    if (!written) {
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
    AckOperation op;
    if (!op)
        return;
    DeviceRecord *const d = dev();
    const int n = selectedprogram();
    if (n < 1 || !present(this, n, QStringLiteral("Can't Load Program")))
        return;
    QString path;
    const auto file = createfile(
        this, ProgramFile::barename(d->getprogramname(n - 1)), ProgramFile::single, &path);
    if (!file)
        return;
    waitms(50);
    // Another unit made current meanwhile is not the one whose program was chosen.
    if (dev() != d || !loaddeviceprogram(n)) {
        file->cancel();
        QMessageBox::critical(this, QStringLiteral("Cannot Save To PC "), tryagain());
        return;
    }
    if (!file->write(d->images[0].tobytes()))
        writefailed(this, path, file->errorString());
}

void FormSetView::on_btnloadFromPc_clicked()
{
    AckOperation op;
    if (!op)
        return;
    // A file of another size is refused without a word.
    QByteArray bytes;
    if (pickfile(this, ProgramFile::single, &bytes) != ProgramFile::ok)
        return;
    DeviceRecord *const d = dev();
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
    downloadprogram(d, n, QStringLiteral("Write data..."), singlewrite.settled, singlewrite.done);
}

void FormSetView::on_btnloadcurdata_4_clicked()
{
    AckOperation op;
    if (!op)
        return;
    QString path;
    const auto file = createfile(this, QString(), ProgramFile::collection, &path);
    if (!file)
        return;
    DeviceRecord *const d = dev();
    // Stops at the first program that does not come: the file would not be written anyway,
    // and a silent unit would otherwise hold the window for a quarter of an hour.
    bool all = true;
    for (int n = 1; n <= userprograms && all; ++n)
        all = dev() == d && loadprogramimage(n);
    if (!all) {
        file->cancel();
        QMessageBox::critical(this, QStringLiteral("Cannot Save To PC "),
            QStringLiteral("this file is save error\n can not be used and opened\n Please save "
                           "Again"));
        return;
    }
    QByteArray bytes;
    for (int n = 1; n <= userprograms; ++n)
        bytes += d->images[n].tobytes();
    if (!file->write(bytes)) {
        writefailed(this, path, file->errorString());
        return;
    }
    if (dev() == d)
        loaddeviceprogram(0);
    QMessageBox::information(
        this, QStringLiteral("Save All Data To PC OK "), QStringLiteral("Save All Data To PC OK"));
}

void FormSetView::on_btnloadcurdata_5_clicked()
{
    AckOperation op;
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
    DeviceRecord *const d = dev();
    for (int m = 1; m <= userprograms; ++m)
        d->images[m].frombytes(bytes.mid(ProgramImage::size * (m - 1), ProgramImage::size));
    for (int m = 1; m <= userprograms; ++m) {
        d->copyprogramtosend(m);
        if (!downloadprogram(d, m, QString::number(m) + QStringLiteral(" ::Write data..."),
                collectionwrite.settled, collectionwrite.done))
            return;
    }
    if (dev() == d)
        loaddeviceprogram(0);
}

void FormSetView::on_pushButton1_clicked()
{
    opensetupdialog(this, &DialogCopy::updatecopyview);
}

void FormSetView::on_pushButton_21_clicked()
{
    opensetupdialog(this, &DialogLink::updatelinkview);
}

void FormSetView::on_pushButton_31_clicked()
{
    DialogDeviceLock::openfor(this);
}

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
    DeviceRecord *const unit = dev();
    if (!unit->online || unit->lockstate != 0) {
        QMessageBox::critical(this, QStringLiteral("Can't Mody Log"),
            unit->online ? QStringLiteral("Please Unlock First")
                         : QStringLiteral("Please Connect First"));
        return;
    }
    AckOperation operation;
    if (!operation)
        return;
    BusyCursor cursor;
    appstate->logoacks = 0;
    copylogo();
    for (int i = 0; i < AppState::logosize / 48; ++i) {
        {
            // All eleven go to the unit clicked for, though another may become current
            // during the waits: half a logo in each would spoil both.
            ScopedCurrent clicked(unit);
            sendlogochunk(i);
        }
        waitms(chunkgap);
    }
    waitms(chunkgap);
    cursor.restore();
    if (appstate->logoacks >= AppState::logosize / 48)
        QMessageBox::information(this, QStringLiteral("Mody Log Ok"),
            QStringLiteral("Restart Device You Can See The New Log"));
}
