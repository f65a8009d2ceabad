/*
 * Adds up the phase of the channel's active all-pass bands and plots it. Each band's phase over
 * the table frequencies is worked out once per frequency index and kept in bandphase, so a repaint
 * with unchanged frequencies only sums the stored arrays, folds each sum and scales it to pixels.
 * With no such band, or with the channel bypassed, the sums are 0 and the curve is a flat line at
 * y 100.
 */
#include "formccurvphase.h"

#include "appstate.h"
#include "curvepath.h"
#include "devicerecord.h"
#include "filtertables.h"
#include "ui_formccurvphase.h"

#include <QPainter>

namespace {
// The phase plot's axis runs to 402 pixels, two past the frame's 400.
constexpr int phasescale = 402;

// Each point's pixel and phase angle, found once.
struct PhasePoints
{
    int x[freqtabsize];
    CFilterCalc::PhasePoint at[freqtabsize];
    PhasePoints()
    {
        for (int i = 0; i < freqtabsize; ++i) {
            x[i] = freqtox(freqtab[i], phasescale);
            at[i] = CFilterCalc::phasepoint(float(freqtab[i]));
        }
    }
};
const PhasePoints &phasepoints()
{
    static const PhasePoints p;
    return p;
}
}

FormCcurvPhase::FormCcurvPhase(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormCcurvPhase)
{
    ui->setupUi(this);
}

FormCcurvPhase::~FormCcurvPhase()
{
    delete ui;
}

float FormCcurvPhase::fold(float s)
{
    // Every step is rounded to single precision, as the sum itself is.
    if (s > 180) {
        // 190 holds no whole turn and becomes -170 by one subtraction; 700 loses one turn, leaving
        // 340, and the second test brings it to -20. Exactly 180 or -180 is returned unchanged.
        const int n = int(s / 360.0f);
        float r = n != 0 ? s - 360.0f * float(n) : s - 360.0f;
        if (r > 180)
            r = r - 360.0f;
        return r;
    }
    if (s < -180) {
        const int n = int(-s / 360.0f);
        float r = n != 0 ? s + 360.0f * float(n) : s + 360.0f;
        if (r < -180)
            r = r + 360.0f;
        return r;
    }
    return s;
}

QPolygonF FormCcurvPhase::curve()
{
    if (!appstate || !appstate->curdev || appstate->peqch < 0
        || appstate->peqch >= DeviceRecord::channels)
        return {};
    const int ch = appstate->peqch;
    const DeviceRecord *dev = appstate->curdev;
    // Only all-pass bands that are not bypassed turn the phase, each at Q 0.707; a bypassed
    // channel is flat.
    const bool bypassed = dev->bypassflags[ch] & 0x01;
    const PhasePoints &points = phasepoints();
    const float *turning[DeviceRecord::bands];
    int count = 0;
    for (int b = 0; b < DeviceRecord::bands && !bypassed; ++b) {
        const PeqBand &pb = dev->peq[ch][b];
        if ((pb.bandtype & 0x0F) != PeqBand::allpass || (pb.bandtype & 0x80))
            continue;
        BandPhase &bp = bandphase[b];
        // Clamping first means the stored index is never the -1 that marks an empty slot.
        const int freq = tabindex(pb.freq, freqtabsize);
        // A slot belongs to a band number, not to a channel, so after a channel change only the
        // slots whose frequency differs are recomputed.
        if (bp.freq != freq) {
            CFilterCalc::PeakRecord rec;
            CFilterCalc::designphase(rec, float(freqtab[freq]), 0, 0.707f, 1.0f);
            for (int i = 0; i < freqtabsize; ++i)
                bp.phase[i] = float(CFilterCalc::evalphaseat(rec, points.at[i]));
            bp.freq = freq;
        }
        turning[count++] = bp.phase;
    }
    QPolygonF pts(freqtabsize);
    for (int i = 0; i < freqtabsize; ++i) {
        float s = 0;
        for (int k = 0; k < count; ++k)
            s += turning[k][i];
        // The factor is 100 / 180: +180 degrees lands on y 0 and -180 on y 200.
        pts[i] = QPointF(points.x[i], 100 - fold(s) * 0.5555555555555556);
    }
    return pts;
}

void FormCcurvPhase::drawphasecurve(QPainter &p)
{
    CurvePath::draw(p, curve(), 200, QColor(255, 0, 0), QPointF(400, 200));
}

void FormCcurvPhase::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 0, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    drawphasecurve(p);
}
