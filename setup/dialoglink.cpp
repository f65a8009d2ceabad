#include "dialoglink.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

DialogLink::DialogLink(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Channel Link", this), 0, Qt::AlignCenter);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void DialogLink::updatelinkview(quint8) { }
