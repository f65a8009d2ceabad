#include "formlimit2.h"

#include <QLabel>
#include <QVBoxLayout>

FormLimit2 *formlimit2 = nullptr;

FormLimit2::FormLimit2(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Output Peak Limiter", this), 0, Qt::AlignCenter);
}

void FormLimit2::updatealllimitvalues2()
{
    for (int output = 0; output < 8; ++output)
        emit updatelimitvalues2(output);
}

void FormLimit2::updatelimitview2(int) { }

void FormLimit2::updatelimit2() { }
