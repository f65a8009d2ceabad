#ifndef FORMDRAWLINES_H
#define FORMDRAWLINES_H

#include <QWidget>

class QPainter;

namespace Ui {
class FormDrawLines;
}

// Draws one coloured path from every routed input to its output, between the overview's
// input and output strips. Keeps no state: every paint reads the current record.
class FormDrawLines : public QWidget
{
    Q_OBJECT

public:
    explicit FormDrawLines(QWidget *parent = nullptr);
    ~FormDrawLines() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawroutes(QPainter &p);
    void drawrouteA(QPainter &p, int output);
    void drawrouteB(QPainter &p, int output);
    void drawrouteC(QPainter &p, int output);
    void drawrouteD(QPainter &p, int output);

    Ui::FormDrawLines *ui;
};

#endif
