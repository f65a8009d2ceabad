#include "dialoglink.h"

#include "appstate.h"
#include "senders.h"
#include "timing.h"
#include "ui_dialoglink.h"
#include "unitmodel.h"

#include <QLabel>
#include <QRadioButton>
#include <QTimer>

namespace {
const int ins = DeviceRecord::inputs;
const int outs = DeviceRecord::outputs;

// Checks the radios of one channel's mask in that channel's row: every member's column.
void showmask(QRadioButton *const *radios, int n, int ch, unsigned mask)
{
    for (int k = 0; k < n; ++k)
        if (mask & (1u << k))
            radios[ch * n + k]->setChecked(true);
}

// Each channel's mask holds its own bit and every channel checked in the row it is in.
void buildmasks(QRadioButton *const *radios, int n, unsigned char *masks)
{
    for (int i = 0; i < n; ++i) {
        int row = 0;
        for (int j = 0; j < n; ++j) {
            if (radios[j * n + i]->isChecked()) {
                row = j;
                break;
            }
        }
        unsigned mask = 1u << i;
        for (int k = 0; k < n; ++k)
            if (radios[row * n + k]->isChecked())
                mask |= 1u << k;
        masks[i] = static_cast<unsigned char>(mask);
    }
}

// A model with `shown` channels of n shows the first `shown` rows of the first `shown`
// columns; the rest stays checked as it was and still counts for the masks.
void showgrid(QRadioButton *const *radios, int n, int shown)
{
    for (int g = 0; g < n; ++g)
        for (int c = 0; c < n; ++c)
            radios[g * n + c]->setVisible(g < shown && c < shown);
}
} // namespace

DialogLink::DialogLink(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogLink)
{
    ui->setupUi(this);
    // The toolkit would show a fresh progress window by itself after its minimum duration;
    // it belongs on screen only while a link is set.
    progress.reset();
    // Once the masks are sent nothing can take them back: a Cancel would only hide the window.
    progress.setCancelButton(nullptr);
    for (int c = 0; c < DeviceRecord::channels; ++c)
        sendmasks[c] = static_cast<unsigned char>(c < ins ? 1 << c : 1 << (c - ins));
    initbtns();
    replytimer = new QTimer(this);
    connect(replytimer, &QTimer::timeout, this, &DialogLink::Time_link);
    timedout = false;
}

DialogLink::~DialogLink()
{
    delete ui;
}

void DialogLink::initbtns()
{
    for (int g = 0; g < ins; ++g)
        for (int c = 0; c < ins; ++c)
            inradios[g * ins + c] = findChild<QRadioButton *>(
                QStringLiteral("rblink%1%2").arg(QChar('a' + c)).arg(g + 1));
    for (int g = 0; g < outs; ++g)
        for (int o = 0; o < outs; ++o)
            outradios[g * outs + o]
                = findChild<QRadioButton *>(QStringLiteral("rblinko%1%2").arg(o + 1).arg(g + 1));
    for (int c = 0; c < ins; ++c)
        inradios[c * ins + c]->setChecked(true);
    for (int o = 0; o < outs; ++o)
        outradios[o * outs + o]->setChecked(true);
}

void DialogLink::setinlinkradios(int input)
{
    if (input >= 0 && input < ins)
        showmask(inradios, ins, input, appstate->curdev->linkmask[input] & 0x0F);
}

void DialogLink::setoutlinkradios(int output)
{
    if (output >= 0 && output < outs)
        showmask(outradios, outs, output, appstate->curdev->linkmask[ins + output]);
}

void DialogLink::getinlinkmasks()
{
    buildmasks(inradios, ins, sendmasks);
}

void DialogLink::getoutlinkmasks()
{
    buildmasks(outradios, outs, sendmasks + ins);
}

void DialogLink::updatelinkview(unsigned char devtype)
{
    // From the highest channel down, so each group ends in the row of its lowest member.
    for (int i = ins - 1; i >= 0; --i)
        setinlinkradios(i);
    for (int o = outs - 1; o >= 0; --o)
        setoutlinkradios(o);

    const int inshown = unitmodel::inputsof(devtype);
    const int outshown = unitmodel::outputsof(devtype);
    showgrid(inradios, ins, inshown);
    showgrid(outradios, outs, outshown);
    QLabel *const incols[] = { ui->label_22, ui->label_23, ui->label_24, ui->label_25 };
    QLabel *const inrows[] = { ui->label_26, ui->label_27, ui->label_28, ui->label_29 };
    for (int c = 0; c < ins; ++c) {
        incols[c]->setVisible(c < inshown);
        inrows[c]->setVisible(c < inshown);
    }
    QLabel *const outcols[] = { ui->label_30, ui->label_31, ui->label_32, ui->label_33,
        ui->label_34, ui->label_35, ui->label_36, ui->label_37 };
    QLabel *const outrows[] = { ui->label_40, ui->label_41, ui->label_38, ui->label_39,
        ui->label_44, ui->label_45, ui->label_42, ui->label_43 };
    for (int o = 0; o < outs; ++o) {
        outcols[o]->setVisible(o < outshown);
        outrows[o]->setVisible(o < outshown);
    }
}

void DialogLink::on_pushButton_close_clicked()
{
    close();
}

ReadBackRequest DialogLink::request()
{
    return ReadBackRequest(this, progress, replytimer, &timedout);
}

void DialogLink::on_pushButton_link_2_clicked()
{
    // The acknowledgement flags are the record's: a second click waits for this one.
    AckOperation operation(AckOperation::program);
    if (!operation)
        return;
    getinlinkmasks();
    getoutlinkmasks();
    // All twelve, also those of channels the model lacks.
    QString masks;
    for (unsigned char m : sendmasks)
        masks += QString::asprintf("%02x", m);
    ReadBackRequest req = request();
    req.begin(QStringLiteral("Set Link Info..."), 1);
    if (!req.send([&masks] { sendlink(masks); }, 100, 5000, 3))
        return;
    waitms(50);
    copywait();
}

void DialogLink::copywait()
{
    request().readback(4000, 30, [this] { emit updataallviews(); });
}

void DialogLink::Time_link()
{
    replytimer->stop();
    timedout = true;
}
