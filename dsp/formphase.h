#ifndef FORMPHASE_H
#define FORMPHASE_H

#include <QWidget>

namespace Ui {
class FormPhase;
}

// All-pass phase window: the grid behind the phase curve.
class FormPhase : public QWidget
{
    Q_OBJECT

public:
    FormPhase();
    ~FormPhase() override;

    // The owner reaches the curve widget through it.
    Ui::FormPhase *ui;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // FORMPHASE_H
