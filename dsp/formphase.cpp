/*
 * Built without a parent, so it is its own window; its child draws the curve itself.
 */
#include "formphase.h"

#include "plotgrid.h"
#include "ui_formphase.h"

#include <QPainter>

FormPhase::FormPhase()
    : QWidget(nullptr)
    , ui(new Ui::FormPhase)
{
    ui->setupUi(this);
}

FormPhase::~FormPhase()
{
    delete ui;
}

void FormPhase::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PlotGrid::phase.paint(p);
}
