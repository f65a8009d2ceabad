#include "formchtool.h"

#include "appstate.h"
#include "devicerecord.h"
#include "sendpacer.h"
#include "ui_formchtool.h"

#include <QByteArray>

namespace {
// The type byte of the model a button label starts with; 0 for none this program knows.
quint8 labeltype(const QString &label)
{
    const QString model = label.left(7);
    return model == "4IN8OUT" ? 0x18 : model == "2IN6OUT" ? 0x16 : model == "2IN4OUT" ? 0x14 : 0;
}

// The address in a button label's last two hex digits; -1 when they hold none.
int labeladdr(const QString &label)
{
    const QByteArray a = QByteArray::fromHex(label.right(2).toLatin1());
    return a.isEmpty() ? -1 : quint8(a.at(0));
}
}

FormChTool::FormChTool(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormChTool)
{
    ui->setupUi(this);
    QPushButton *const all[slotcount] = {
        ui->btnleft730,
        ui->btnleft520,
        ui->btnleft520_2,
        ui->btnleft730_2,
        ui->btnleft730_3,
        ui->btnleft730_4,
        ui->btnleft730_5,
        ui->btnleft730_6,
        ui->btnleft730_7,
        ui->btnleft730_8,
        ui->btnleft730_9,
        ui->btnleft730_10,
        ui->btnleft730_11,
    };
    for (int i = 0; i < slotcount; ++i) {
        buttons[i] = all[i];
        appstate->slotused[i] = 0;
        appstate->slotonline[i] = 0;
    }
    hideallbuttons();
}

FormChTool::~FormChTool()
{
    delete ui;
}

void FormChTool::refreshguibtns(int n)
{
    hideallbuttons();
    for (int i = 0; i < slotcount; ++i) {
        if (appstate->slotused[i] != 0)
            showbutton(i);
    }
    if (n < noselect)
        selectbutton(n - 1);
}

void FormChTool::hideallbuttons()
{
    for (QPushButton *b : buttons)
        b->hide();
}

void FormChTool::showbutton(int i)
{
    // The button's own sheet wins over the application's, so the colour holds in every state
    // and only the background changes on hover and check. The style parser takes "rgb" in
    // lower case only: "RGB(...)" would be dropped and the text drawn black.
    buttons[i]->setStyleSheet(
        appstate->slotonline[i] != 0 ? "color:rgb(0,200,200);" : "color:rgb(200,200,200);");
    buttons[i]->setText(slotlabel(i));
    buttons[i]->show();
}

void FormChTool::selectbutton(int i)
{
    if (i < 0 || i >= slotcount)
        return;
    buttons[i]->setChecked(true);
    choose(i);
}

void FormChTool::choose(int i)
{
    // Edits still waiting in the editors' send timers belong to the unit chosen so far.
    SendPacer::flushall();
    const QString label = buttons[i]->text();
    // A label naming no known model leaves the type as it was.
    if (const quint8 t = labeltype(label))
        appstate->curtype = t;
    appstate->curaddr = quint8(qMax(0, labeladdr(label)));
    const quint8 type = appstate->curtype;
    const quint8 address = appstate->curaddr;
    emit startgui();
    // The main window keeps its unit when the label names none, and until it is done when the
    // click lands while it is still making another unit current; the check mark must stay on
    // the unit that frames go to, not on the button just clicked.
    const DeviceRecord *cur = appstate->curdev;
    if (cur && (cur->devtype != type || cur->devaddr != address))
        markcurrent();
}

void FormChTool::markcurrent()
{
    const DeviceRecord *cur = appstate->curdev;
    for (QPushButton *b : buttons) {
        if (!b->isHidden() && labelnames(b->text(), cur->devtype, cur->devaddr)) {
            b->setChecked(true);
            return;
        }
    }
    // No unit chosen yet (or none with a button): no button shows chosen. An exclusive button
    // cannot be unchecked.
    for (QPushButton *b : buttons) {
        if (b->isChecked()) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
}

bool FormChTool::labelnames(const QString &label, quint8 type, quint8 addr)
{
    return labeltype(label) == type && labeladdr(label) == addr;
}

void FormChTool::on_btnleft730_clicked()
{
    choose(0);
}
void FormChTool::on_btnleft520_clicked()
{
    choose(1);
}
void FormChTool::on_btnleft520_2_clicked()
{
    choose(2);
}
void FormChTool::on_btnleft730_2_clicked()
{
    choose(3);
}
void FormChTool::on_btnleft730_3_clicked()
{
    choose(4);
}
void FormChTool::on_btnleft730_4_clicked()
{
    choose(5);
}
void FormChTool::on_btnleft730_5_clicked()
{
    choose(6);
}
void FormChTool::on_btnleft730_6_clicked()
{
    choose(7);
}
void FormChTool::on_btnleft730_7_clicked()
{
    choose(8);
}
void FormChTool::on_btnleft730_8_clicked()
{
    choose(9);
}
void FormChTool::on_btnleft730_9_clicked()
{
    choose(10);
}
void FormChTool::on_btnleft730_10_clicked()
{
    choose(11);
}
void FormChTool::on_btnleft730_11_clicked()
{
    choose(12);
}
