/*
 * Records the outcome in public members and closes: OK copies the edit and the combo index, Cancel
 * leaves both values as they were.
 */
#include "dialoginputstr.h"

#include "ui_dialoginputstr.h"

DialogInputStr::DialogInputStr(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogInputStr)
{
    ui->setupUi(this);
    ui->EditNewName->clear();
    ui->cbxnewid->setCurrentIndex(0);
}

DialogInputStr::~DialogInputStr()
{
    delete ui;
}

void DialogInputStr::setname(const QString &name)
{
    // Just the one-blank string is emptied; two blanks show as they are.
    ui->EditNewName->setText(name == QLatin1String(" ") ? QString() : name);
}

void DialogInputStr::on_pushButton_ok_clicked()
{
    newname = ui->EditNewName->text();
    newidindex = ui->cbxnewid->currentIndex();
    okflag = true;
    close();
}

void DialogInputStr::on_pushButton_cancel_2_clicked()
{
    okflag = false;
    close();
}
