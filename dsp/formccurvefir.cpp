/*
 * Works out and paints the FIR response. curve() designs the taps for the selected output's
 * setting, runs them through one chirp transform per frequency segment and turns each magnitude
 * into a pixel. It caches at two levels: the finished points while the setting stays the same, and
 * the transform plans while the tap count does. The re and im arrays of calc are shared by design
 * and transform, so the order of steps in curve() matters.
 */
#include "formccurvefir.h"

#include "appstate.h"
#include "curvepath.h"
#include "devicerecord.h"
#include "filtertables.h"
#include "ui_formccurvefir.h"

#include <QPainter>
#include <cmath>

namespace {
// Everything of a setting that the curve reads (the FIR mode is not among it).
bool samecurve(const FirSetting &a, const FirSetting &b)
{
    return a.firtype == b.firtype && a.order == b.order && a.hpfreq == b.hpfreq
        && a.lpfreq == b.lpfreq && a.bpfreqlo == b.bpfreqlo && a.bpfreqhi == b.bpfreqhi
        && a.winhp == b.winhp && a.winlp == b.winlp && a.winbp == b.winbp;
}
}

FormCcurveFir::FormCcurveFir(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormCcurveFir)
{
    ui->setupUi(this);
    // The points' frequencies never change: their pixels are found once.
    for (int s = 0; s < firsegmentcount; ++s)
        calc.calcsegmentfreqs(s, firsegments[s].points, firsegments[s].start, firsegments[s].end);
    for (int i = 0; i < curvepoints; ++i)
        firx[i] = freqtox(calc.firfreq[i], 400);
}

FormCcurveFir::~FormCcurveFir()
{
    delete ui;
}

QPolygonF FormCcurveFir::curve()
{
    if (!appstate || !appstate->curdev || appstate->peqch < 4
        || appstate->peqch >= DeviceRecord::channels)
        return {};
    const FirSetting &fir = appstate->curdev->fir[appstate->peqch - 4];
    // The channel is not compared, since outputs with equal settings have equal curves. Empty
    // lastpoints mean that nothing has been computed yet.
    if (!lastpoints.isEmpty() && samecurve(fir, lastsetting))
        return lastpoints;
    int taps;
    switch (fir.firtype) {
    case 0:
        return {};
    case 1:
        taps = calc.firhighpasstaps(freqtabat(fir.hpfreq), fir.order, fir.winhp);
        break;
    case 2:
        taps = calc.firlowpasstaps(freqtabat(fir.lpfreq), fir.order, fir.winlp);
        break;
    default:
        taps = calc.firbandpasstaps(
            freqtabat(fir.bpfreqlo), freqtabat(fir.bpfreqhi), fir.order, fir.winbp);
        break;
    }
    // The filter is designed once; each segment transforms the same taps, with a plan made
    // once per tap count.
    double h[firmaxtaps];
    // chirpz leaves its result in calc.re and calc.im, so the taps are set aside here and put back
    // before each segment.
    std::copy(calc.re, calc.re + taps, h);
    if (taps != plantaps) {
        for (int s = 0; s < firsegmentcount; ++s) {
            const FirSegment &seg = firsegments[s];
            CFilterCalc::chirpplan(plans[s], taps, seg.points, seg.start, seg.end);
        }
        plantaps = taps;
    }

    QPolygonF pts(curvepoints);
    for (int s = 0; s < firsegmentcount; ++s) {
        const FirSegment &seg = firsegments[s];
        std::copy(h, h + taps, calc.re);
        // The previous segment's output is still in these arrays; left in place it would be
        // transformed as extra taps.
        std::fill(calc.re + taps, calc.re + 256, 0.0);
        std::fill(calc.im, calc.im + 256, 0.0);
        calc.chirpz(plans[s]);
        for (int k = 0; k < seg.points; ++k) {
            const double mag = std::sqrt(calc.re[k] * calc.re[k] + calc.im[k] * calc.im[k]);
            double db = 20 * std::log10(mag);
            // A magnitude of 0 gives minus infinity; the negated test lifts that and NaN to the
            // floor.
            if (!(db >= dbfloor))
                db = dbfloor;
            const int i = 100 * s + k;
            // -12.3 dB gives 75 + 61.5 = 136.5, cut to y 136.
            pts[i] = QPointF(firx[i], pixeltrunc(75 - 5 * db));
        }
    }
    lastsetting = fir;
    lastpoints = pts;
    return pts;
}

void FormCcurveFir::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 0, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    if (!appstate || !appstate->curdev)
        return;
    channel = appstate->peqch;
    if (channel < 4 || channel >= DeviceRecord::channels)
        return;
    // curve() is empty for this type and CurvePath::draw paints nothing for an empty polygon, so
    // the flat line is drawn here.
    if (appstate->curdev->fir[channel - 4].firtype == 0) {
        p.drawLine(2, 75, 405, 75);
        return;
    }
    CurvePath::draw(p, curve(), 225, QColor(255, 0, 0), QPointF(405, 225));
}
