#include "dialogcopy.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

DialogCopy::DialogCopy(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Channel Copy", this), 0, Qt::AlignCenter);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void DialogCopy::updatecopyview(quint8) { }
