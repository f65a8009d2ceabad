#ifndef FORMEQDRAW_H
#define FORMEQDRAW_H

#include <QWidget>

namespace Ui {
class FormEqDraw;
}

// Plot of the PEQ view: the grid behind the PEQ and crossover curve, whose three editing
// signals it passes on unchanged.
class FormEqDraw : public QWidget
{
    Q_OBJECT

public:
    explicit FormEqDraw(QWidget *parent);
    ~FormEqDraw() override;

    // The owner reaches the curve widget through it.
    Ui::FormEqDraw *ui;

signals:
    void btnschangevalue(int band, int freqindex, int y);
    void btnschanged(int band);
    void btnscutchangevalue(int side, int freqindex);

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // FORMEQDRAW_H
