/*
 * Built without a parent, so it is its own window, and paints only the grid.
 */
#include "formfir.h"

#include "plotgrid.h"
#include "ui_formfir.h"

#include <QPainter>

FormFir::FormFir()
    : QWidget(nullptr)
    , ui(new Ui::FormFir)
{
    ui->setupUi(this);
}

FormFir::~FormFir()
{
    delete ui;
}

void FormFir::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PlotGrid::fir.paint(p);
}
