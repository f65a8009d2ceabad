/*
 * Paints the same PlotGrid::eq grid as the PEQ plot and hands band tips unchecked to the curve
 * widget, which draws itself on top.
 */
#include "formgeqdraw.h"

#include "plotgrid.h"
#include "ui_formgeqdraw.h"

#include <QPainter>

FormGeqDraw::FormGeqDraw(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormGeqDraw)
{
    ui->setupUi(this);
}

FormGeqDraw::~FormGeqDraw()
{
    delete ui;
}

void FormGeqDraw::showbandtip(int band, const QString &text)
{
    ui->widgetgeqshow->showbandtip(band, text);
}

void FormGeqDraw::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PlotGrid::eq.paint(p);
}
