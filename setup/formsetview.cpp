#include "formsetview.h"

#include "appstate.h"
#include "devicerecord.h"
#include "dialogcopy.h"
#include "dialogdevicelock.h"
#include "dialoglink.h"
#include "editgate.h"
#include "opensetupdialog.h"
#include "progressfocus.h"
#include "senders.h"
#include "setviewcommon.h"
#include "showviews.h"
#include "ui_formsetview.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <initializer_list>

FormSetView *formsetview = nullptr;

using namespace setview;

namespace {
// Settle wait, reply timer and send budget of a name request.
const AckRequest::Timing nametiming { 150, 2000 };

const int presets = 10;
// The 30 user programs plus the 10 presets; it has to change with either.
const int namecount = 40;

// A program table: its column widths, no headers, the program numbers in column 0 and empty
// items up to the name column.
void setuptable(QTableWidget *table, std::initializer_list<int> widths, int rows)
{
    // The number-byte column is one pixel wide, below the header's usual minimum.
    table->horizontalHeader()->setMinimumSectionSize(1);
    int c = 0;
    for (int w : widths)
        table->setColumnWidth(c++, w);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // Widths { 25, 1, 45, 170 } give 3: columns 0 to 2 get items here, and column 3 has none until
    // fillrow sets the name. The table must already have its rows and columns, since no count is
    // set here.
    const int items = int(widths.size()) - 1;
    for (int r = 0; r < rows; ++r) {
        table->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        for (int k = 1; k < items; ++k)
            table->setItem(r, k, new QTableWidgetItem(QString()));
        table->setRowHeight(r, 20);
    }
    // Gives selectedprogram a current row from the start.
    table->selectRow(0);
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

    setuptable(ui->progwidget, { 25, 1, 45, 170 }, userprograms);
    setuptable(ui->effectwidget, { 25, 1, 190 }, presets);

    progress.setWindowModality(Qt::WindowModal);
    progress.setCancelButton(nullptr);
    progress.setModal(true);
    progress.setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // At its maximum the window resets, which also stops the toolkit's timer that would show
    // it by itself after its minimum duration.
    progress.setValue(100);
    ProgressFocus::watch(&progress);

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
    // Every button here opens a box or a dialog or starts a sequence: none takes a click while
    // an operation runs, this view's own behind their modal progress window included.
    EditGate::guardoperation(this);
    EditGate::allowinreload(ui->btnconnect);
    for (QPushButton *b : { ui->pushButton1, ui->pushButton_21, ui->pushButton_31 })
        EditGate::keepinreload(b);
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
    // Row 0 of this table is program 0 + 30 + 1 = 31.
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
        // Offline this caption keeps its last text, as the other branch does not set it.
        ui->pushButton_31->setText(
            d->lockstate != 0 ? QStringLiteral("UNLOCK") : QStringLiteral("LOCK"));
        ui->Editsetproid->setText(QStringLiteral("     ") + QString::number(d->curprogram));
        ui->Editdata->setText(QStringLiteral("   Online Data"));
    } else {
        // A redraw also writes to the record here: offline, its dataname goes back to the initial
        // text.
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
    // A locked unit that is online keeps btn_loadprogram alone; the seven buttons below need
    // lockstate 0 as well.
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
    // The name lands in the last column of either table: column 3 after the mark for user
    // programs, column 2 for presets.
    int c = 1;
    // The table owns the new item and deletes the one it replaces, so a row can be refilled any
    // number of times.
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
    // Preset row 0 shows entry 30, which is program 31.
    for (int r = 0; r < presets; ++r)
        fillrow(ui->effectwidget, r, userprograms + r);
}

void FormSetView::refreshsaveedprogram(int r)
{
    // The row is the program number less one; a preset's row or -1 is ignored.
    if (r >= 0 && r < userprograms)
        fillrow(ui->progwidget, r, r);
}

void FormSetView::on_btnconnect_clicked()
{
    // The caption is the state tested here. It must match refreshdata's texts exactly, the three
    // leading blanks of "   Connect" included, or the click does nothing.
    const QString text = ui->btnconnect->text();
    if (text == QLatin1String("   Connect")) {
        sendconnect();
    } else if (text == QLatin1String("Disconnect")) {
        // Makes the names count as unread, so that they are fetched again after the next connect.
        dev()->namesloaded = 0;
        senddisconnect();
    }
}

void FormSetView::Time_Out()
{
    // Stopping keeps a repeating timer to one timeout per start; ack sees the result through the
    // address of timedout it was given.
    replytimer->stop();
    timedout = true;
}

void FormSetView::closeEvent(QCloseEvent *event)
{
    // The close is refused and the view only hidden, so the form and its tables remain for the
    // next showing.
    hideview(appstate->subwinset);
    event->ignore();
}

void FormSetView::prepareprogress(const QString &text, int start)
{
    if (progressheld) {
        // Set up anew, the window would hide and come back only after its minimum duration.
        progress.setWindowTitle(text);
        progress.setLabelText(text);
        progress.setValue(start);
        return;
    }
    // setModal chooses application modality only when none is set, so the constructor's window
    // modality is dropped first.
    progress.setWindowModality(Qt::NonModal);
    progress.setWindowTitle(text);
    progress.setLabelText(text);
    progress.setWindowFlags(Qt::ToolTip);
    progress.setModal(true);
    // Queued events are delivered inside this call, so other slots can run before it returns.
    QCoreApplication::processEvents();
    progress.setValue(start);
}

void FormSetView::holdprogress(bool on)
{
    // downloadprogram releases on every failure, also for a single write that never held the
    // window; without this test that would reset it.
    if (on == progressheld)
        return;
    progressheld = on;
    progress.setAutoReset(!on);
    // Between its programs a click would otherwise reach the windows behind it.
    if (on)
        progress.show();
    else
        progress.reset();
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

bool FormSetView::readnames(int base, int step)
{
    DeviceRecord *const d = RequestUnit().record();
    for (int n = 1; n <= namecount; ++n) {
        const int value = base + step * n;
        const AckRequest::Result r = readname(n, [this, value](int) { progress.setValue(value); });
        if (r == AckRequest::lost) {
            // The names that came are no list of the unit's: the next look reads it again.
            d->namesloaded = 0;
            return false;
        }
        if (r != AckRequest::acked)
            break;
    }
    return true;
}

// As the tool bar's: pressed while the views reload, the dialog opens once they are over.
void FormSetView::on_pushButton1_clicked()
{
    if (!EditGate::keep([this] { on_pushButton1_clicked(); }))
        opensetupdialog(this, &DialogCopy::updatecopyview);
}

void FormSetView::on_pushButton_21_clicked()
{
    if (!EditGate::keep([this] { on_pushButton_21_clicked(); }))
        opensetupdialog(this, &DialogLink::updatelinkview);
}

void FormSetView::on_pushButton_31_clicked()
{
    if (!EditGate::keep([this] { on_pushButton_31_clicked(); }))
        DialogDeviceLock::openfor(this);
}
