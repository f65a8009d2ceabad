#ifndef FORMCCURVPHASE_H
#define FORMCCURVPHASE_H

#include "cfiltercalc.h"

#include <QPolygonF>
#include <QWidget>

namespace Ui {
class FormCcurvPhase;
}

// The phase of the PEQ view's channel's all-pass bands, summed and folded into
// -180..+180 degrees over the table frequencies; 0 degrees at y 100.
class FormCcurvPhase : public QWidget
{
    Q_OBJECT

public:
    explicit FormCcurvPhase(QWidget *parent = nullptr);
    ~FormCcurvPhase() override;

    // The curve's points as the next paint draws them; empty without a record.
    QPolygonF curve();

    // A phase sum brought into range by whole turns, as the curve does it.
    static float fold(float s);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawphasecurve(QPainter &p);

    // The phase of each band slot at every point, for the frequency index it was worked out
    // for (-1: none): an all-pass at Q 0.707 depends on its frequency alone.
    struct BandPhase
    {
        int freq = -1;
        float phase[curvepoints];
    } bandphase[7];
    Ui::FormCcurvPhase *ui;
};

#endif // FORMCCURVPHASE_H
