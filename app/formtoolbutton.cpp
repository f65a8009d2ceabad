#include "formtoolbutton.h"

#include "ui_formtoolbutton.h"

#include <QTimer>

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
}

FormToolButton::~FormToolButton()
{
    delete ui;
}

void FormToolButton::refreshconnectbtn() { }

void FormToolButton::on_btnExcel_clicked()
{
    emit connectcom();
}

void FormToolButton::on_btnOpen_clicked()
{
    emit sChangeButtonview(0);
}

void FormToolButton::on_btnSet_clicked()
{
    emit sChangeButtonview(6);
}

void FormToolButton::on_btnDownload_clicked() { }
void FormToolButton::on_btnSave_clicked() { }
void FormToolButton::on_btnLock_clicked() { }
void FormToolButton::on_Save_Button_clicked() { }
void FormToolButton::on_Down_Button_clicked() { }
void FormToolButton::on_btnHelp_clicked() { }

void FormToolButton::Time_Out()
{
    replytimer->stop();
    timedout = true;
}
