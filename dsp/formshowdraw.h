#ifndef FORMSHOWDRAW_H
#define FORMSHOWDRAW_H

#include "cfiltercalc.h"
#include "choverpoint.h"
#include "devicerecord.h"

#include <QPolygonF>
#include <QWidget>

namespace Ui {
class FormShowDraw;
}

// The response of the GEQ view's channel: 31 peaking bands at Q 4.3 summed over the table
// frequencies, from the gains in appstate->geqdb and the bypass bits of the current
// record, with a marker on the band changed last.
class FormShowDraw : public QWidget
{
    Q_OBJECT

public:
    explicit FormShowDraw(QWidget *parent = nullptr);
    ~FormShowDraw() override;

    // Puts the marker on a band (0..30) with its text and repaints at once.
    void showbandtip(int band, const QString &text);

    // The curve's points as the next paint draws them; empty while the channel's GEQ is
    // bypassed (a flat line is drawn).
    QPolygonF curve();

    CHoverPoint point;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawgeqcurve(QPainter &p);

    int bandx[DeviceRecord::geqbands];
    double bandcentre[DeviceRecord::geqbands];
    double bandgain[DeviceRecord::geqbands];
    Ui::FormShowDraw *ui;
};

#endif // FORMSHOWDRAW_H
