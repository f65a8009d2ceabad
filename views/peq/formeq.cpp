#include "formeq.h"

#include "appstate.h"

#include <QLabel>
#include <QVBoxLayout>

FormEq *formeq = nullptr;

FormEq::FormEq(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Parametric EQ", this), 0, Qt::AlignCenter);
}

void FormEq::updategainmute() { }

void FormEq::updatepeqview(int)
{
    updatepeqlock();
}

void FormEq::updatepeqlock() { }

// The overview picks a channel and then brings this view forward; it relies on the choice
// being recorded by then.
void FormEq::updateeq()
{
    if (appstate->eqchno >= 1 && appstate->eqchno <= 12)
        appstate->peqch = appstate->eqchno - 1;
}
