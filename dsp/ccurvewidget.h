#ifndef CCURVEWIDGET_H
#define CCURVEWIDGET_H

#include "cfiltercalc.h"
#include "choverpoint.h"

#include <QList>
#include <QPolygonF>
#include <QWidget>

namespace Ui {
class CCurveWidget;
}

// The combined response of the PEQ view's channel: seven bands and, on an output, the
// crossover high- and low-pass, with a draggable marker per band ("1".."7") and per
// crossover ("H", "L"). It reads the current record on every paint and writes nothing:
// drags are reported through the signals, and the editors write the record and call
// redrawallbtns or redrawbtn.
class CCurveWidget : public QWidget
{
    Q_OBJECT

public:
    // redrawbtn ids of the crossover markers; 0..6 are the bands.
    static constexpr int lowpassid = 9;
    static constexpr int highpassid = 10;

    explicit CCurveWidget(QWidget *parent = nullptr);
    ~CCurveWidget() override;

    void redrawallbtns();
    void redrawbtn(int id);

    // The curve's points (x, y) at the 399 table frequencies, as the next paint draws them;
    // empty while the channel is an input with its PEQ bypassed (a flat line is drawn).
    QPolygonF curve();

    CHoverPoint bandpoints[30];
    CHoverPoint hppoint;
    CHoverPoint lppoint;

signals:
    void hoverActived(CHoverPoint *point);
    void hoverMoved(CHoverPoint *point);
    // side 0 the low-pass ("L"), 1 the high-pass ("H")
    void btnscutchangevalue(int side, int freqindex);
    void btnschangevalue(int band, int freqindex, int y);
    void btnschanged(int band);

public slots:
    void hoverPointActived(CHoverPoint *point);
    void hoverPointMoved(CHoverPoint *point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void applybandcount();
    void raisepoint(CHoverPoint *point);
    void settip(CHoverPoint *point);
    int bandof(const CHoverPoint *point) const;
    void dragband(int band, int px);
    void drawcurve(QPainter &p);

    CFilterCalc calc;
    int xmin;
    int xmax;
    int xmaxlowshelf;
    int xminhighshelf;
    int xminallpass;
    int xmaxallpass;
    int dragy = 75;
    // Front first: drawn last, hit-tested first.
    QList<CHoverPoint *> draworder;
    CHoverPoint *dragged = nullptr;
    int lastband = -1;
    Ui::CCurveWidget *ui;
};

#endif // CCURVEWIDGET_H
