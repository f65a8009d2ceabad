#include "formtoolbutton.h"

#include "ackrequest.h"
#include "appstate.h"
#include "dialogcom.h"
#include "dialogcopy.h"
#include "dialogdevicelock.h"
#include "dialoglink.h"
#include "dialogstr.h"
#include "editgate.h"
#include "mainwindow.h"
#include "opensetupdialog.h"
#include "programfile.h"
#include "programfiledialog.h"
#include "senders.h"
#include "showviews.h"
#include "timing.h"
#include "ui_formtoolbutton.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {
const char *const downloadfailed = "Download Program Failed ";
const char *const tryagain = "Please Try Again";

// Each send of a block or the recall waits this long before its reply time-out starts.
const unsigned sendsettle = 150;
const int replytimeout = 2000;
const int blocktries = 11;
const int recalltries = 11;
}

FormToolButton::FormToolButton(QWidget *parent)
    : QWidget(parent)
    , replytimer(nullptr)
    , timedout(false)
    , ui(new Ui::FormToolButton)
{
    ui->setupUi(this);
    // The designer texts are placeholders; the skins carry the pictures.
    const QList<QPushButton *> buttons = { ui->btnExcel, ui->btnOpen, ui->btnSet, ui->btnDownload,
        ui->btnSave, ui->btnLock, ui->Save_Button, ui->Down_Button, ui->btnHelp };
    for (QPushButton *b : buttons)
        b->setText(QString());
    ui->btnExcel->setToolTip(QStringLiteral("Connect Device"));
    ui->btnOpen->setToolTip(QStringLiteral("Main View"));
    ui->btnSet->setToolTip(QStringLiteral("Setting View"));
    ui->btnDownload->setToolTip(QStringLiteral("Set Link"));
    ui->btnSave->setToolTip(QStringLiteral("Set Copy"));
    ui->btnLock->setToolTip(QStringLiteral("Set Lock Info"));
    ui->Save_Button->setToolTip(QStringLiteral("Save File"));
    ui->Down_Button->setToolTip(QStringLiteral("Open File"));
    ui->btnHelp->setToolTip(QStringLiteral("Set Connect Type"));
    ui->btnHelp->hide();
    replytimer = new QTimer(this);
    connect(replytimer, &QTimer::timeout, this, &FormToolButton::Time_Out);
    timedout = false;
    // While an operation runs only the view buttons take a click.
    EditGate::guardoperation(this);
    EditGate::allowinoperation(ui->btnOpen);
    EditGate::allowinoperation(ui->btnSet);
    // A dialog asked for while the views reload opens once they are over.
    for (QPushButton *b : { ui->btnDownload, ui->btnSave, ui->btnLock })
        EditGate::keepinreload(b);
    // A connect clicked right after a unit is chosen is for that unit, which the bar marks
    // already.
    EditGate::allowinreload(ui->btnExcel);
    // A window with no parent is one the application-modal main window blocks: the toolkit
    // keeps every click from it and raises the main window over it at the pointer's first
    // move. Under the tool bar it is one of the main window's own.
    progressdlg.setParent(this, progressdlg.windowFlags());
    // A progress dialog shows itself after its minimum duration unless it is reset; this
    // one may appear only while a save or a download runs.
    progressdlg.reset();
    // Only the save offers a Cancel, and only while it can still stop without harm.
    progressdlg.setCancelButton(nullptr);
}

FormToolButton::~FormToolButton()
{
    delete ui;
}

void FormToolButton::refreshconnectbtn()
{
    if (appstate->curdev && appstate->curdev->online) {
        ui->btnExcel->setStyleSheet(
            QStringLiteral("background-image:url(:/buttons/skin/excel2.png);"));
        ui->btnExcel->setToolTip(QStringLiteral("Disonnect Device"));
    } else {
        ui->btnExcel->setStyleSheet(
            QStringLiteral("background-image:url(:/buttons/skin/excel1.png);"));
        ui->btnExcel->setToolTip(QStringLiteral("Connect  Device"));
    }
    repaint();
}

void FormToolButton::on_btnExcel_clicked()
{
    emit connectcom();
}

void FormToolButton::on_btnOpen_clicked()
{
    emit sChangeButtonview(0);
    showmainview();
}

void FormToolButton::on_btnSet_clicked()
{
    emit sChangeButtonview(6);
    const auto readlist = [this] {
        if (appstate->curdev->online)
            emit refprogram();
        else
            QMessageBox::critical(this, QStringLiteral("Refresh Program Failed"),
                QStringLiteral("Can't Refresh Program List\nPlease Connect First"));
    };
    // Inside a sequence's or a reload's waits a box would stall it, and the list read would be
    // refused or go to a unit the views do not show yet: the view shows what it holds, and the
    // list follows once they are over, unless the user has moved on to another view by then.
    if (EditGate::keep([readlist] {
            if (viewshown(appstate->subwinset))
                readlist();
        })) {
        showsetview();
        return;
    }
    readlist();
    showsetview();
}

void FormToolButton::on_btnDownload_clicked()
{
    if (!EditGate::keep([this] { on_btnDownload_clicked(); }))
        opensetupdialog(this, &DialogLink::updatelinkview);
}

void FormToolButton::on_btnSave_clicked()
{
    if (!EditGate::keep([this] { on_btnSave_clicked(); }))
        opensetupdialog(this, &DialogCopy::updatecopyview);
}

void FormToolButton::on_btnLock_clicked()
{
    if (!EditGate::keep([this] { on_btnLock_clicked(); }))
        DialogDeviceLock::openfor(this);
}

void FormToolButton::on_btnHelp_clicked()
{
    if (auto *w = qobject_cast<MainWindow *>(window()))
        w->builddialogs();
    if (!dialogcom)
        return;
    dialogcom->setWindowTitle(QStringLiteral("COM INFO"));
    dialogcom->refreshcomdlg();
    dialogcom->exec();
}

void FormToolButton::on_Save_Button_clicked()
{
    // Inside a sequence's waits the name and file dialogs would stall it, and the record is not
    // yet what the unit holds: nothing opens until it is over. Held for the save's own waits
    // too, so that no second save, download or connect starts in them and takes the progress
    // window along.
    AckOperation operation;
    if (!operation)
        return;
    if (!appstate->slotused[0]) {
        QMessageBox::warning(
            this, QStringLiteral("Save File"), QStringLiteral("please select type first"));
        return;
    }
    {
        DialogStr dlg(this);
        dlg.exec();
        const bool accepted = dlg.okflag;
        const QString name = dlg.newname;
        dlg.close();
        if (accepted)
            appstate->curdev->setcurname(name);
    }
    // Packed now: the waits below process events, and a unit made current meanwhile must not
    // be saved in place of this one.
    appstate->curdev->packimage();
    const QByteArray image = appstate->curdev->packedimage.tobytes();

    const QString path
        = ProgramFileDialog::savename(this, QStringLiteral("Save Program Collection File"),
            QString(), appstate->curtype, ProgramFile::single);
    if (path.isEmpty())
        return;
    ProgramFile file(path);
    const auto writefailed = [&] {
        QMessageBox::warning(this, QStringLiteral("Write File"),
            QStringLiteral("Cannot write file %1: %2.").arg(path, file.errorString()));
    };
    if (!file.open()) {
        writefailed();
        return;
    }

    progressdlg.setWindowTitle(QStringLiteral("Load Gui Current data..."));
    progressdlg.setLabelText(QStringLiteral("Load Gui Current data..."));
    progressdlg.setWindowFlags(Qt::ToolTip);
    // Until the file is written a Cancel gives the save up and leaves nothing behind.
    progressdlg.setCancelButtonText(QStringLiteral("Cancel"));
    progressdlg.setValue(0);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    bool written = false;
    // The user who saved and then closed the window still gets the file: written at once, and
    // the program ends with its window.
    const auto stopped = [&] {
        if (appstate->windowclosed) {
            if (!written)
                file.write(image);
        } else if (!written && progressdlg.wasCanceled()) {
            file.cancel();
        } else {
            return false;
        }
        progressdlg.reset();
        QApplication::restoreOverrideCursor();
        return true;
    };
    for (int v = 0; v < 30; ++v) {
        waitms(80);
        if (stopped())
            return;
        progressdlg.setValue(v);
    }
    if (!file.write(image)) {
        progressdlg.reset();
        progressdlg.hide();
        QApplication::restoreOverrideCursor();
        writefailed();
        return;
    }
    written = true;
    // The file is in place: a Cancel now would stop nothing.
    progressdlg.setCancelButton(nullptr);
    for (int v = 30; v < 100; ++v) {
        waitms(80);
        if (stopped())
            return;
        progressdlg.setValue(v);
    }
    progressdlg.setValue(100);
    QApplication::restoreOverrideCursor();
}

void FormToolButton::on_Down_Button_clicked()
{
    if (!appstate->slotused[0]) {
        QMessageBox::warning(
            this, QStringLiteral("Read File"), QStringLiteral("please select type first"));
        return;
    }
    // The writes and the recall are one sequence of requests: none may run between them,
    // and this one does not start while another runs.
    AckOperation operation(AckOperation::program);
    if (!operation)
        return;
    const QString path
        = ProgramFileDialog::openname(this, QString(), appstate->curtype, ProgramFile::single);
    if (path.isEmpty())
        return;
    QByteArray image;
    QString error;
    switch (ProgramFile::load(path, &image, &error)) {
    case ProgramFile::ok:
        break;
    case ProgramFile::openfailed:
        QMessageBox::warning(this, QStringLiteral("Read File"),
            QStringLiteral("Cannot read file %1: %2.").arg(path, error));
        return;
    default:
        QMessageBox::critical(this, QLatin1String(downloadfailed), QLatin1String(tryagain));
        return;
    }
    DeviceRecord *dev = appstate->curdev;
    // The waits below process events: the unit and port of the click are the only ones
    // written, and once either is gone the download ends at its next step, also between two
    // requests.
    const RequestUnit unit;
    dev->images[0].frombytes(image);
    dev->unpackimage();
    if (!dev->online) {
        // Offline editing: the file's program is in the record and the views; there is no
        // unit to write it to, and every block would wait out its answer in vain.
        emit updataallviews();
        return;
    }

    progressdlg.setWindowTitle(QStringLiteral("Write data..."));
    progressdlg.setLabelText(QStringLiteral("Loading data from file..."));
    progressdlg.setAutoReset(false);
    progressdlg.setAutoClose(false);
    progressdlg.setWindowFlags(Qt::ToolTip);
    // No Cancel: the record holds the file's program already, and once the first block is out
    // the unit runs part of it; stopping would leave the two apart.
    progressdlg.setCancelButton(nullptr);
    progressdlg.setValue(1);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Plain sleeps that take no input, but see the window's close: it closes the port.
    for (int v = 0; v < 100 && !unit.gone(); ++v) {
        pausenoinput(50);
        progressdlg.setValue(v);
    }
    // The views show the file's program before anything is written.
    emit updataallviews();
    progressdlg.setValue(100);
    progressdlg.setLabelText(QStringLiteral("Writing data to device..."));
    progressdlg.setValue(0);
    QCoreApplication::processEvents();

    dev->copycurtosend();
    waitms(50);
    progressdlg.setValue(1);
    // Ends at once when another unit is made current, the unit goes offline or the port
    // closes, and at a block of 0..24 still unacknowledged after its tries: a unit that has
    // stopped answering would otherwise hold the download for minutes, and none of the blocks
    // after it would be taken anyway.
    AckRequest request(replytimer, &timedout);
    const AckRequest::Timing timing { sendsettle, replytimeout, blocktries };
    bool written = !unit.gone() && request.writeprogram(0, timing, [this, &unit](int b, int) {
        // Past the unit or port, or past the window, the progress shows no more.
        if (!unit.gone())
            progressdlg.setValue(3 * b + 3);
    });
    bool recalled = false;
    for (const int v : { 80, 85, 90, 90, 90 }) {
        if (!AckOperation::wait(100))
            break;
        progressdlg.setValue(v);
    }
    written = written && !unit.gone() && dev->allwriteacked();
    if (written) {
        progressdlg.setValue(98);
        const AckRequest::Timing recall { sendsettle, replytimeout, recalltries };
        recalled = request.run(
                       dev->readyflag,
                       [this] {
                           sendrecallprogram(0);
                           progressdlg.setValue(99);
                       },
                       recall)
            == AckRequest::acked;
        if (recalled)
            progressdlg.setValue(100);
        // Once recalled the unit has the program: a port closed now only cuts this wait short.
        AckOperation::wait(500);
    }
    endprogress();
    if ((!written || !recalled) && !appstate->windowclosed)
        QMessageBox::critical(this, QLatin1String(downloadfailed), QLatin1String(tryagain));
}

void FormToolButton::endprogress()
{
    progressdlg.close();
    QApplication::restoreOverrideCursor();
    progressdlg.setAutoReset(true);
    progressdlg.setAutoClose(true);
    // Closed before it ever showed, its show timer may still be armed.
    progressdlg.reset();
}

void FormToolButton::Time_Out()
{
    replytimer->stop();
    timedout = true;
}
