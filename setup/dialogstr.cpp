/*
 * OK copies the edit into newname and sets okflag before closing; Cancel clears okflag and leaves
 * newname as it was.
 */
#include "dialogstr.h"

#include "ui_dialogstr.h"

DialogStr::DialogStr(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogStr)
{
    ui->setupUi(this);
    ui->lineEdit_STR->clear();
}

DialogStr::~DialogStr()
{
    delete ui;
}

void DialogStr::on_pushButton_ok1_clicked()
{
    newname = ui->lineEdit_STR->text();
    okflag = true;
    close();
}

void DialogStr::on_pushButton_cancel2_clicked()
{
    okflag = false;
    close();
}
