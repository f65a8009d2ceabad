/*
 * Builds the dialog from its designer form, whose ui object it owns and deletes.
 */
#include "dialogabout.h"

#include "ui_dialogabout.h"

DialogAbout *dialogabout = nullptr;

DialogAbout::DialogAbout(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogAbout)
{
    ui->setupUi(this);
}

DialogAbout::~DialogAbout()
{
    delete ui;
}
