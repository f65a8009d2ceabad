#include "formsetview.h"

#include <QLabel>
#include <QVBoxLayout>

FormSetView *formsetview = nullptr;

FormSetView::FormSetView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Set Device", this), 0, Qt::AlignCenter);
}

void FormSetView::refreshdata() { }

void FormSetView::on_btn_ref1_clicked() { }
