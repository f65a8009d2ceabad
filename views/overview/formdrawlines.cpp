#include "formdrawlines.h"

#include "ui_formdrawlines.h"

#include <QPainter>

FormDrawLines::FormDrawLines(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormDrawLines)
{
    ui->setupUi(this);
}

FormDrawLines::~FormDrawLines()
{
    delete ui;
}

void FormDrawLines::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    drawroutes(p);
}

void FormDrawLines::drawroutes(QPainter &) { }
void FormDrawLines::drawrouteA(QPainter &, int) { }
void FormDrawLines::drawrouteB(QPainter &, int) { }
void FormDrawLines::drawrouteC(QPainter &, int) { }
void FormDrawLines::drawrouteD(QPainter &, int) { }
