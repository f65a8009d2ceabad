#include "dialogstr.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DialogStr::DialogStr(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle("Dialog");
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Program New Name:", this), 0, 0, 1, 2);
    lineEdit_STR = new QLineEdit(this);
    lineEdit_STR->setObjectName("lineEdit_STR");
    layout->addWidget(lineEdit_STR, 1, 0, 1, 2);
    pushButton_ok1 = new QPushButton("OK", this);
    pushButton_ok1->setObjectName("pushButton_ok1");
    pushButton_cancel2 = new QPushButton("Cancel", this);
    pushButton_cancel2->setObjectName("pushButton_cancel2");
    layout->addWidget(pushButton_ok1, 2, 0);
    layout->addWidget(pushButton_cancel2, 2, 1);
    QMetaObject::connectSlotsByName(this);
}

void DialogStr::on_pushButton_ok1_clicked()
{
    name = lineEdit_STR->text();
    okflag = true;
    close();
}

void DialogStr::on_pushButton_cancel2_clicked()
{
    okflag = false;
    close();
}
