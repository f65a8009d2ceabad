#include "formeq.h"

#include "appstate.h"
#include "showviews.h"

#include <QLabel>
#include <QMdiSubWindow>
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

// Escape would hide the dialog inside its sub-window and leave an empty frame for good; it
// leaves the view instead, as the other views' close does, and the view stays alive.
void FormEq::reject()
{
    if (appstate->subwinpeq)
        appstate->subwinpeq->hide();
    if (appstate->subwinready && appstate->subwinmain)
        setmaximised(appstate->subwinmain);
}
