#include "formdelay.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

FormDelay *formdelay = nullptr;

FormDelay::FormDelay(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("DELAY");
    sendtimer = new QTimer(this);
    connect(sendtimer, &QTimer::timeout, this, &FormDelay::timetosend);
    sendtimer->start(50);
}

FormDelay::~FormDelay() = default;

void FormDelay::updatedelay() { }
void FormDelay::updatedelayview(int) { }
void FormDelay::updatenewdata() { }
void FormDelay::timetosend() { }
void FormDelay::updatedelaylock() { }
void FormDelay::messgeformpeq(int, int) { }

void FormDelay::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void FormDelay::closeEvent(QCloseEvent *event)
{
    hide();
    event->ignore();
}
