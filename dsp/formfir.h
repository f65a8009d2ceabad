#ifndef FORMFIR_H
#define FORMFIR_H

#include <QWidget>

namespace Ui {
class FormFir;
}

// FIR response window: the grid behind the FIR curve. It is 398 pixels wide, so the grid
// right of x 397 (from about 12 kHz) lies outside it.
class FormFir : public QWidget
{
    Q_OBJECT

public:
    FormFir();
    ~FormFir() override;

    // The owner reaches the curve widget through it.
    Ui::FormFir *ui;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // FORMFIR_H
