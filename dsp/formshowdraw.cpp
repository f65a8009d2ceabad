/*
 * Draws the graphic EQ's combined response and the marker of the band last given a tip. The gains
 * come from appstate->geqdb, not from the record, which supplies only the bypass and per-band
 * flags; geqdb must therefore hold the gains of the channel in geqch before a repaint. The
 * constructor sets them to 0, so they have to be filled after it has run.
 */
#include "formshowdraw.h"

#include "appstate.h"
#include "curvepath.h"
#include "filtertables.h"
#include "pixelsteps.h"
#include "ui_formshowdraw.h"

#include <QPainter>

namespace {
constexpr int geqbands = DeviceRecord::geqbands;

// The GEQ view's channel, or -1 when there is no record to draw.
int geqchannel()
{
    if (!appstate || !appstate->curdev || appstate->geqch < 0
        || appstate->geqch >= DeviceRecord::channels)
        return -1;
    return appstate->geqch;
}
}

FormShowDraw::FormShowDraw(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormShowDraw)
{
    ui->setupUi(this);
    for (int b = 0; b < geqbands; ++b) {
        bandcentre[b] = geqfreqtab[b];
        bandgain[b] = 0;
        if (appstate)
            appstate->geqdb[b] = 0.0;
        bandx[b] = freqtox(bandcentre[b]);
    }
    ui->labelbypass->hide();
    point.active = 0;
    point.setactiveimage(":/graph/skin/GEQpoint.png");
    point.setinactiveimage(":/graph/skin/GEQpoint.png");
    point.label.clear();
    point.labelcolor = Qt::white;
    point.x = 300;
    point.y = 75;
}

FormShowDraw::~FormShowDraw()
{
    delete ui;
}

void FormShowDraw::showbandtip(int band, const QString &text)
{
    if (band < 0 || band >= geqbands || !appstate)
        return;
    // 5 pixels per dB, cut toward zero: 6 dB gives y 50 and -3.3 dB gives 96.
    point.y = 80 - int(appstate->geqdb[band] * 10 * 0.5);
    point.x = bandx[band] + 3;
    point.tip = text;
    point.active = 1;
    // The GEQ view calls this on every slider step and reads the picture back at once.
    repaint();
}

QPolygonF FormShowDraw::curve()
{
    const int ch = geqchannel();
    if (ch < 0)
        return {};
    const DeviceRecord *dev = appstate->curdev;
    // Bit 0x10 bypasses the GEQ; the phase curve tests 0x01 of the same flags.
    if (dev->bypassflags[ch] & 0x10)
        return {};
    // Each band is designed once and followed along the curve by its own pixel steps.
    CFilterCalc::PeakRecord rec[geqbands];
    PixelSteps steps[geqbands];
    for (int b = 0; b < geqbands; ++b) {
        // With bit 0x8000 set the band counts as 0 dB, whatever geqdb holds for it.
        bandgain[b] = dev->geq[ch][b] & 0x8000 ? 0.0 : appstate->geqdb[b];
        CFilterCalc::designpeq(rec[b], float(bandcentre[b]), float(bandgain[b]), 4.3f);
    }
    QPolygonF pts(freqtabsize);
    CFilterCalc::Response resp[geqbands];
    for (int i = 0; i < freqtabsize; ++i) {
        CFilterCalc::peqresponses(rec, geqbands, CFilterCalc::phiat(float(freqtab[i])), resp);
        // The 0 dB line is y 75; the bands' steps are subtracted from it because y grows downward.
        int y = 75;
        for (int b = 0; b < geqbands; ++b)
            y -= steps[b].term(resp[b]);
        pts[i] = QPointF(freqtabx(i), y);
    }
    return pts;
}

void FormShowDraw::drawgeqcurve(QPainter &p)
{
    const int ch = geqchannel();
    if (ch < 0)
        return;
    const bool bypassed = appstate->curdev->bypassflags[ch] & 0x10;
    // Set on each paint, so the label follows the flag both ways; without a channel it keeps its
    // last state.
    ui->labelbypass->setVisible(bypassed);
    if (bypassed) {
        p.drawLine(2, 75, 809, 75);
        return;
    }
    CurvePath::draw(p, curve(), 225, QColor(255, 100, 0), QPointF(810, 225));
}

void FormShowDraw::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 0, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    drawgeqcurve(p);
    point.draw(&p);
}
