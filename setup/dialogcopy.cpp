#include "dialogcopy.h"

#include "appstate.h"
#include "progressfocus.h"
#include "senders.h"
#include "timing.h"
#include "ui_dialogcopy.h"
#include "unitmodel.h"

#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

DialogCopy::DialogCopy(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogCopy)
{
    ui->setupUi(this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setModal(true);
    progress.setCancelButton(nullptr);
    progress.setWindowFlags(Qt::ToolTip);
    progress.setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // At its maximum the window resets, which also keeps the toolkit from showing it idle.
    progress.setValue(100);
    ProgressFocus::watch(&progress);

    inside = { { ui->rbcopya, ui->rbcopyb, ui->rbcopyc, ui->rbcopyd },
        { ui->rbcopya1, ui->rbcopyb1, ui->rbcopyc1, ui->rbcopyd1 }, DeviceRecord::inputs, 0x00 };
    outside = { { ui->rbcopyout1, ui->rbcopyout2, ui->rbcopyout3, ui->rbcopyout4, ui->rbcopyout5,
                    ui->rbcopyout6, ui->rbcopyout7, ui->rbcopyout8 },
        { ui->rbcopyout11, ui->rbcopyout21, ui->rbcopyout31, ui->rbcopyout41, ui->rbcopyout51,
            ui->rbcopyout61, ui->rbcopyout71, ui->rbcopyout81 },
        DeviceRecord::outputs, 0x10 };
    updatecopyradiobtns(1);
    updatecopyradiooutbtns(1);
    ui->rbcopya->setChecked(true);
    ui->rbcopyout1->setChecked(true);

    replytimer = new QTimer(this);
    connect(replytimer, &QTimer::timeout, this, &DialogCopy::Time_copy);
    timedout = false;
}

DialogCopy::~DialogCopy()
{
    delete ui;
}

void DialogCopy::updatecopyview(unsigned char devtype)
{
    // Only visibility changes here; the check marks stay as they were.
    const int inshown = unitmodel::inputsof(devtype);
    const int outshown = unitmodel::outputsof(devtype);
    for (int c = 0; c < inside.count; ++c) {
        inside.sources[c]->setVisible(c < inshown);
        inside.destinations[c]->setVisible(c < inshown);
    }
    for (int o = 0; o < outside.count; ++o) {
        outside.sources[o]->setVisible(o < outshown);
        outside.destinations[o]->setVisible(o < outshown);
    }
}

// Source n (1-based) offers every destination but its own and picks the next one, wrapping;
// the model is not consulted, so a two-input unit's source In B picks the hidden In C.
void DialogCopy::choosesource(Side &side, int n)
{
    if (n < 1 || n > side.count)
        return;
    // n counts from 1 and the array from 0, so n itself is the next channel: of four, source 3
    // picks index 3 and source 4 wraps to index 0. Checking it before the loop keeps the check off
    // the radio being disabled.
    side.destinations[n % side.count]->setChecked(true);
    for (int k = 0; k < side.count; ++k)
        side.destinations[k]->setEnabled(k != n - 1);
}

void DialogCopy::sourceclicked(Side &side, int n)
{
    if (side.sources[n - 1]->isChecked())
        choosesource(side, n);
}

void DialogCopy::updatecopyradiobtns(int n)
{
    choosesource(inside, n);
}

void DialogCopy::updatecopyradiooutbtns(int n)
{
    choosesource(outside, n);
}

void DialogCopy::on_rbcopya_clicked()
{
    sourceclicked(inside, 1);
}
void DialogCopy::on_rbcopyb_clicked()
{
    sourceclicked(inside, 2);
}
void DialogCopy::on_rbcopyc_clicked()
{
    sourceclicked(inside, 3);
}
void DialogCopy::on_rbcopyd_clicked()
{
    sourceclicked(inside, 4);
}
void DialogCopy::on_rbcopyout1_clicked()
{
    sourceclicked(outside, 1);
}
void DialogCopy::on_rbcopyout2_clicked()
{
    sourceclicked(outside, 2);
}
void DialogCopy::on_rbcopyout3_clicked()
{
    sourceclicked(outside, 3);
}
void DialogCopy::on_rbcopyout4_clicked()
{
    sourceclicked(outside, 4);
}
void DialogCopy::on_rbcopyout5_clicked()
{
    sourceclicked(outside, 5);
}
void DialogCopy::on_rbcopyout6_clicked()
{
    sourceclicked(outside, 6);
}
void DialogCopy::on_rbcopyout7_clicked()
{
    sourceclicked(outside, 7);
}
void DialogCopy::on_rbcopyout8_clicked()
{
    sourceclicked(outside, 8);
}

void DialogCopy::on_inputcopy_clicked()
{
    copy(inside, false);
}

void DialogCopy::on_inputcopy_2_clicked()
{
    copy(outside, true);
}

// Passes the address of timedout, so the flag Time_copy sets is the one the request sees.
ReadBackRequest DialogCopy::request()
{
    return ReadBackRequest(this, progress, replytimer, &timedout);
}

void DialogCopy::copy(const Side &side, bool output)
{
    // The claim stays in scope until copy returns, so it covers the read-back as well as the
    // command.
    AckOperation operation(AckOperation::program);
    if (!operation)
        return;
    // Source output 3 and destination output 4 give 0x12 and 0x13; a row with nothing checked
    // stays at the side's first channel.
    unsigned char from = side.firstcode;
    unsigned char to = side.firstcode;
    for (int k = 0; k < side.count; ++k) {
        if (side.sources[k]->isChecked())
            from = static_cast<unsigned char>(side.firstcode + k);
        if (side.destinations[k]->isChecked())
            to = static_cast<unsigned char>(side.firstcode + k);
    }
    if (output && !appstate->curdev->online) {
        QMessageBox::critical(
            this, QStringLiteral("Can't Copy Data"), QStringLiteral("Please Connect First"));
        return;
    }
    ReadBackRequest req = request();
    req.begin(QStringLiteral("Copy data..."), 0);
    // If the send fails, the copy ends here and no read-back follows.
    if (!req.send([from, to] { sendcopy(from, to); }, 100, 2000, 2))
        return;
    waitms(50);
    copywait();
}

void DialogCopy::copywait()
{
    // The signal goes in as a callback, so the request decides when the views are told to reload.
    request().readback(2000, 20, [this] { emit updataallviews(); });
}

void DialogCopy::on_pushButton_copy_clicked()
{
    close();
}

void DialogCopy::Time_copy()
{
    // Stopping the timer makes each start good for one timeout only.
    replytimer->stop();
    timedout = true;
}
