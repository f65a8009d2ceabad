#ifndef FORMGEQDRAW_H
#define FORMGEQDRAW_H

#include <QWidget>

namespace Ui {
class FormGeqDraw;
}

// Plot of the GEQ view: the grid behind the GEQ response, with the band tip passed on to
// the curve.
class FormGeqDraw : public QWidget
{
    Q_OBJECT

public:
    explicit FormGeqDraw(QWidget *parent);
    ~FormGeqDraw() override;

    // The owner reaches the curve widget through it.
    Ui::FormGeqDraw *ui;

public slots:
    // The GEQ view calls it after each band gain change.
    void showbandtip(int band, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // FORMGEQDRAW_H
