/*
 * Paints the grid on this widget and leaves the curve to the child widget, which Qt paints
 * afterwards on top. The signals are connected after setupUi, which creates that child.
 */
#include "formeqdraw.h"

#include "plotgrid.h"
#include "ui_formeqdraw.h"

#include <QPainter>

FormEqDraw::FormEqDraw(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormEqDraw)
{
    ui->setupUi(this);
    CCurveWidget *curve = ui->widgetshow;
    connect(curve, &CCurveWidget::btnschangevalue, this, &FormEqDraw::btnschangevalue);
    connect(curve, &CCurveWidget::btnschanged, this, &FormEqDraw::btnschanged);
    connect(curve, &CCurveWidget::btnscutchangevalue, this, &FormEqDraw::btnscutchangevalue);
}

FormEqDraw::~FormEqDraw()
{
    delete ui;
}

void FormEqDraw::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PlotGrid::eq.paint(p);
}
