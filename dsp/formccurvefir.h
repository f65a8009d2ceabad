#ifndef FORMCCURVEFIR_H
#define FORMCCURVEFIR_H

#include "cfiltercalc.h"
#include "devicerecord.h"

#include <QPolygonF>
#include <QWidget>

namespace Ui {
class FormCcurveFir;
}

// The response of the FIR filter set for the PEQ view's output, in dB on the FIR frame's
// scale (0 dB at y 75, 5 pixels per dB), whether or not the output is in FIR mode.
class FormCcurveFir : public QWidget
{
    Q_OBJECT

public:
    explicit FormCcurveFir(QWidget *parent = nullptr);
    ~FormCcurveFir() override;

    // The curve's points as the next paint draws them; empty for an input and for "FLAT"
    // (a flat line is drawn).
    QPolygonF curve();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CFilterCalc calc;
    int channel = 0;
    int firx[curvepoints];
    // The segments' transforms for the tap count they were made for (0: none yet).
    CFilterCalc::ChirpPlan plans[firsegmentcount];
    int plantaps = 0;
    // The points of the last setting drawn: the window is repainted far more often than the
    // setting changes, and the points depend on nothing else.
    FirSetting lastsetting {};
    QPolygonF lastpoints;
    Ui::FormCcurveFir *ui;
};

#endif // FORMCCURVEFIR_H
