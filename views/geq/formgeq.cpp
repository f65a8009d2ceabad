#include "formgeq.h"

#include "appstate.h"

#include <QLabel>
#include <QVBoxLayout>

FormGeq *formgeq = nullptr;

FormGeq::FormGeq(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Graphic EQ", this), 0, Qt::AlignCenter);
}

void FormGeq::updategeqview(int)
{
    updategeqlock();
}

void FormGeq::updategeqlock() { }

void FormGeq::updategeq()
{
    if (appstate->geqchno >= 1 && appstate->geqchno <= 12)
        appstate->geqch = appstate->geqchno - 1;
}
