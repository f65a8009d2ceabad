#include "formgain.h"

#include <QCloseEvent>
#include <QTimer>

FormGain *formgain = nullptr;

FormGain::FormGain(QWidget *parent) : QWidget(parent)
{
    setWindowTitle("Form");
    sendtimer = new QTimer(this);
    connect(sendtimer, &QTimer::timeout, this, &FormGain::timetosend);
    sendtimer->start(50);
    metertimer = new QTimer(this);
    connect(metertimer, &QTimer::timeout, this, &FormGain::timetosendlight);
    metertimer->start(100);
}

FormGain::~FormGain() = default;

void FormGain::updatemutebtns() { }
void FormGain::selectchannel(int) { }
void FormGain::setlightlevel(int, int) { }
void FormGain::timetosend() { }
void FormGain::timetosendlight() { }
void FormGain::readlight(QString) { }
void FormGain::updatenewdata() { }
void FormGain::updategainview(int) { }
void FormGain::updategainlock() { }
void FormGain::updategain() { }
void FormGain::messgeformpeq(int, int) { }

void FormGain::closeEvent(QCloseEvent *event)
{
    hide();
    event->ignore();
}
