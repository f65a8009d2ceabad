/*
 * Draws the equaliser curve of the channel selected in `appstate` and lets the user drag its band
 * and crossover points. The device record is only read here: a drag moves a point and emits a
 * signal with a table index and, for a band, a pixel height, so a listener has to store the value
 * before the curve can change. Painting recomputes the whole curve from the record, then draws the
 * points over it. Hit testing, painting and highlighting share `draworder`, whose first entry is
 * the topmost point.
 */
#include "ccurvewidget.h"

#include "appstate.h"
#include "curvepath.h"
#include "devicerecord.h"
#include "fieldtext.h"
#include "filtertables.h"
#include "pixelsteps.h"
#include "ui_ccurvewidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <climits>

namespace {
const char activeimage[] = ":/graph/skin/HoverPoint_active.png";
const char inactiveimage[] = ":/graph/skin/HoverPoint_inactive.png";
constexpr int zeroy = 75; // 0 dB; 5 pixels per dB
// Lowest y a drag can reach: 150 pixels under `zeroy`, which is -30 dB. The top edge, y = 0, is
// +15 dB.
constexpr int bottomy = 225;
constexpr int bands = DeviceRecord::bands;

// Expects the low four bits of `bandtype`; with the 0x80 flag left in, no type would match.
bool islowshelf(int type)
{
    return type == PeqBand::lowshelf6 || type == PeqBand::lowshelf12;
}

bool ishighshelf(int type)
{
    return type == PeqBand::highshelf6 || type == PeqBand::highshelf12;
}

// One row of a hand-tuned Butterworth crossover table: for a distance d = i - I in
// [dlo, dhi] the term is -trunc(mult * dB + inner) + outer; mult 0 needs no dB.
struct XoverRow
{
    int dlo, dhi;
    int mult;
    double inner;
    int outer;
};
// Open ends for the first and last rows. They are only compared with, never added to, so they
// cannot overflow.
constexpr int lo = INT_MIN, hi = INT_MAX;

// clang-format off
const XoverRow hp24[] = {
    { 25, hi, 10, 0, -2 }, { 20, 24, 10, 0, -3 }, { 15, 19, 10, 0, -4 }, { 7, 14, 10, 0, -5 },
    { 0, 6, 10, 0, -6 }, { -3, -1, 10, 0, -3 }, { -10, -4, 10, 0, -2 }, { lo, -11, 10, 0, 0 },
};
const XoverRow hp36[] = {
    { 15, hi, 0, 0, 0 }, { 11, 14, 0, 0, 1 }, { 9, 10, 0, 0, 3 }, { -4, 8, 14, 0, -20 },
    { -8, -5, 14, 0, -15 }, { -15, -9, 14, 0, -10 }, { -30, -16, 14, 0, -7 },
    { lo, -31, 14, 0, 0 },
};
const XoverRow hp48[] = {
    { 15, hi, 0, 0, 0 }, { 11, 14, 0, 0, 1 }, { 9, 10, 0, 0, 3 }, { 0, 8, 14, 0, -21 },
    { -4, -1, 17, 0, -26 }, { -8, -5, 18, 0, -23 }, { -12, -9, 18, 0, -20 },
    { -15, -13, 18, 0, -19 }, { -30, -16, 18, 0, -14 }, { lo, -31, 19, 0, 0 },
};
const XoverRow lp24[] = {
    { lo, -30, 9, 0, -1 }, { -29, -25, 9, 0, -2 }, { -24, -20, 9, 0, -3 },
    { -19, -15, 9, 0, -4 }, { -14, -7, 9, 0, -5 }, { -6, 2, 9, 0, -6 }, { 3, 7, 9, 0, -4 },
    { 8, 15, 9, 0, -2 }, { 16, 35, 9, -1, 0 }, { 36, hi, 9, 0, 4 },
};
const XoverRow lp36[] = {
    { lo, -15, 0, 0, 0 }, { -14, -11, 0, 0, 1 }, { -10, -9, 0, 0, 3 }, { -8, -4, 14, 0, -20 },
    { -3, 0, 14, 0, -22 }, { 1, 8, 14, 0, -23 }, { 9, 15, 14, 0, -21 },
    { 16, 23, 14, 0, -16 }, { 24, 30, 14, 0, -10 }, { 31, hi, 14, 0, 0 },
};
const XoverRow lp48[] = {
    { lo, -15, 0, 0, 0 }, { -14, -11, 0, 0, 1 }, { -10, -9, 0, 0, 3 }, { -8, -4, 14, 0, -21 },
    { -3, 0, 14, 0, -23 }, { 1, 4, 14, 0, -24 }, { 5, 8, 14, 0, -23 },
    { 9, 15, 17, 0, -32 }, { 16, 23, 17, 0, -26 }, { 24, 30, 18, 0, -24 },
    { 31, hi, 19, 0, 0 },
};
// clang-format on

struct XoverTable
{
    // Null means that the slope has no table, and Xover::term() then uses the plain multipliers.
    const XoverRow *rows;
    int count;
};
// Takes the array by reference so that the row count comes from its type and stays right when rows
// are added.
template <int n> constexpr XoverTable table(const XoverRow (&rows)[n])
{
    return { rows, n };
}

// A crossover slope code: the pass design's k (Q = 1 / sqrt k) and either the per-side
// multipliers of -trunc(mult * dB) or the Butterworth tables.
struct Slope
{
    int k;
    // In pixels per dB. 5 matches the scale of the axis; larger values make one designed section
    // fall faster, so -6 dB moves the curve 30 pixels down with 5 and 60 with 10.
    int hpmult, lpmult;
    XoverTable hptable, lptable;
};
// Indexed directly by the slope code. Entry 0 keeps the positions aligned but is never used,
// because design() turns code 0 into a null slope.
const Slope slopes[13] = {
    { 0, 0, 0, {}, {} }, // FLAT THRU
    { 3, 5, 5, {}, {} },
    { 2, 5, 5, {}, {} },
    { 5, 5, 5, {}, {} },
    { 3, 8, 10, {}, {} },
    { 2, 0, 0, table(hp24), table(lp24) },
    { 5, 8, 10, {}, {} },
    { 3, 11, 15, {}, {} },
    { 2, 0, 0, table(hp36), table(lp36) },
    { 5, 11, 15, {}, {} },
    { 3, 14, 20, {}, {} },
    { 2, 0, 0, table(hp48), table(lp48) },
    { 5, 14, 20, {}, {} },
};

// One side of an output's crossover, designed once per paint.
struct Xover
{
    const Slope *slope = nullptr; // none: no term
    bool highpass;
    float fc;
    int index; // nearest table index of fc
    CFilterCalc::PassRecord rec;

    void design(const XoverSetting &s, bool hp)
    {
        // The range check also guards the array index: a code outside 1 to 12 counts as no
        // crossover. `rec` is then left unset, so term() has to test `slope` before anything else.
        slope = s.slope >= 1 && s.slope <= 12 ? &slopes[s.slope] : nullptr;
        highpass = hp;
        fc = float(freqtabat(s.freq));
        index = findfreqindex(fc);
        if (!slope)
            return;
        if (hp)
            CFilterCalc::designhpf2(rec, fc, slope->k);
        else
            CFilterCalc::designlpf2(rec, fc, slope->k);
    }

    // The term at point i, frequency f, whose phi is given.
    int term(int i, double f, double phi) const
    {
        if (!slope)
            return 0;
        const XoverTable &t = highpass ? slope->hptable : slope->lptable;
        if (!t.rows)
            return -int((highpass ? slope->hpmult : slope->lpmult) * db(phi));
        // The tables hold only near the corner: up to an octave above a high-pass and from
        // an octave below a low-pass.
        if (highpass ? !(f <= 2 * fc) : !(f >= fc / 2))
            return 0;
        // Distance from the corner in table steps, positive above it. In hp24 with d = 0 and a
        // response of -3.0 dB, the row { 0, 6, 10, 0, -6 } gives 30 - 6 = 24 pixels down.
        const int d = i - index;
        for (int r = 0; r < t.count; ++r) {
            const XoverRow &row = t.rows[r];
            if (d >= row.dlo && d <= row.dhi)
                return row.mult ? -int(row.mult * db(phi) + row.inner) + row.outer : row.outer;
        }
        // The rows of each table cover every integer without gap or overlap, so this is reached
        // only if an edit to a table opens a gap.
        return 0;
    }

    double db(double phi) const
    {
        return CFilterCalc::responsedb(CFilterCalc::passresponse(rec, phi));
    }
};

QString freqtip(int freqindex)
{
    return "Freq:" + freqtext(freqindex) + "Hz\n";
}

// Gain is stored in tenths of a dB with 300 as 0 dB: 360 is +6 dB and gives y = 75 - 30 = 45.
int bandy(const PeqBand &b)
{
    return int(zeroy - 5 * ((b.gain - 300) / 10.0));
}

// The PEQ view's channel, or -1 when there is no record to draw.
int peqchannel()
{
    if (!appstate || !appstate->curdev || appstate->peqch < 0
        || appstate->peqch >= DeviceRecord::channels)
        return -1;
    return appstate->peqch;
}
}

CCurveWidget::CCurveWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CCurveWidget)
{
    ui->setupUi(this);
    ui->labelbypass->hide();
    // The list holds pointers to members of this widget and owns nothing. Appending puts band 1 on
    // top at first and the low-pass point at the bottom.
    auto setup = [this](CHoverPoint &p, const QString &label, int x) {
        p.setactiveimage(activeimage);
        p.setinactiveimage(inactiveimage);
        p.label = label;
        p.labelcolor = Qt::white;
        p.x = x;
        p.y = 100;
        p.active = 0;
        draworder.append(&p);
    };
    for (int k = 0; k < bands; ++k)
        setup(bandpoints[k], QString::number(k + 1), 50 + 90 * k);
    setup(hppoint, "H", 700);
    setup(lppoint, "L", 200);
    hppoint.visible = 0;
    lppoint.visible = 0;

    connect(this, &CCurveWidget::hoverMoved, this, &CCurveWidget::hoverPointMoved);
    connect(this, &CCurveWidget::hoverActived, this, &CCurveWidget::hoverPointActived);
    // Drag limits as pixel columns, worked out once from table indexes. dragband() pairs them with
    // indexes of its own, so a change here has to be matched there.
    xmin = freqtabx(35);
    xmax = freqtabx(398);
    xmaxlowshelf = freqtabx(382);
    xminhighshelf = freqtabx(65);
    xminallpass = xmin;
    xmaxallpass = freqtabx(394);
    applybandcount();
}

CCurveWidget::~CCurveWidget()
{
    delete ui;
}

void CCurveWidget::applybandcount()
{
    int shown = bands;
    if (appstate && appstate->curtype == 0x18) {
        // eqchno starts at 0, before any channel was picked: the PEQ channel decides then.
        const int no = appstate->eqchno;
        // A picked channel from 1 to 12 decides by itself: 7 is an output and shows 5 bands. With
        // 0 and PEQ channel 2 it is an input and shows 4.
        const bool input = no >= 1 && no <= 12 ? no <= 4 : appstate->peqch < 4;
        shown = input ? 4 : 5;
    }
    for (int b = 0; b < bands; ++b)
        bandpoints[b].visible = b < shown ? 1 : 0;
}

// Compares addresses, so it works only on the widget's own points; -1 stands for a crossover
// point.
int CCurveWidget::bandof(const CHoverPoint *point) const
{
    for (int b = 0; b < bands; ++b) {
        if (point == &bandpoints[b])
            return b;
    }
    return -1;
}

void CCurveWidget::raisepoint(CHoverPoint *point)
{
    // A point already on top is left as it is, including its active flag, so callers that need it
    // lit set the flag themselves.
    if (!draworder.isEmpty() && draworder.first() == point)
        return;
    if (!draworder.isEmpty())
        draworder.first()->active = 0;
    draworder.removeAll(point);
    point->active = 1;
    draworder.prepend(point);
}

void CCurveWidget::settip(CHoverPoint *point)
{
    const int ch = peqchannel();
    if (ch < 0)
        return;
    const DeviceRecord *dev = appstate->curdev;
    if (point == &hppoint || point == &lppoint) {
        if (ch < 4)
            return;
        // Reached for outputs only, since an input would give a negative index.
        const XoverSetting &x = point == &hppoint ? dev->highpass[ch - 4] : dev->lowpass[ch - 4];
        point->tip = freqtip(x.freq);
        return;
    }
    const int b = bandof(point);
    if (b < 0)
        return;
    const PeqBand &band = dev->peq[ch][b];
    // The low four bits are the type; bit 0x80 switches the band off and must not take part in the
    // comparisons.
    const int type = band.bandtype & 0x0F;
    const QString gain = QString("Gain:%1dB\n").arg((band.gain - 300) / 10.0, 0, 'f', 1);
    if (type == PeqBand::allpass)
        point->tip = freqtip(band.freq) + " ";
    else if (islowshelf(type) || ishighshelf(type))
        point->tip = freqtip(band.freq) + gain;
    else
        point->tip
            = freqtip(band.freq) + gain + QString("Width:%1").arg(bwtabat(40 - band.q), 0, 'f', 3);
}

void CCurveWidget::redrawallbtns()
{
    const int ch = peqchannel();
    if (ch >= 0) {
        const DeviceRecord *dev = appstate->curdev;
        for (int b = 0; b < bands; ++b) {
            CHoverPoint &p = bandpoints[b];
            p.x = freqtabx(dev->peq[ch][b].freq);
            p.y = bandy(dev->peq[ch][b]);
            // Tips are emptied here and filled again by settip() when a point is selected.
            p.tip.clear();
            p.active = 0;
        }
        const bool output = ch >= 4;
        for (CHoverPoint *p : { &lppoint, &hppoint }) {
            p->visible = output ? 1 : 0;
            if (!output)
                continue;
            const XoverSetting &x = p == &hppoint ? dev->highpass[ch - 4] : dev->lowpass[ch - 4];
            p->x = freqtabx(x.freq);
            p->y = zeroy;
            p->tip.clear();
            p->active = 0;
        }
    }
    applybandcount();
    update();
}

// Selects a point from code, without emitting a signal, so a caller reacting to one does not set
// off another.
void CCurveWidget::redrawbtn(int id)
{
    applybandcount();
    const int ch = peqchannel();
    if (ch < 0)
        return;
    const DeviceRecord *dev = appstate->curdev;
    CHoverPoint *p = nullptr;
    if ((id == lowpassid || id == highpassid) && ch >= 4) {
        const bool hp = id == highpassid;
        p = hp ? &hppoint : &lppoint;
        p->x = freqtabx((hp ? dev->highpass[ch - 4] : dev->lowpass[ch - 4]).freq);
        p->y = zeroy;
    } else if (id >= 0 && id < bands) {
        p = &bandpoints[id];
        p->x = freqtabx(dev->peq[ch][id].freq);
        p->y = bandy(dev->peq[ch][id]);
    }
    if (!p)
        return;
    settip(p);
    // Needed because raisepoint() returns early for the topmost point, whose flag redrawallbtns()
    // may have cleared.
    p->active = 1;
    raisepoint(p);
    update();
}

void CCurveWidget::hoverPointActived(CHoverPoint *point)
{
    settip(point);
    raisepoint(point);
    update();
    const int b = bandof(point);
    // Announces a band only when it differs from the last one announced; a crossover point leaves
    // `lastband` alone.
    if (b >= 0 && b != lastband) {
        lastband = b;
        emit btnschanged(b);
    }
}

void CCurveWidget::hoverPointMoved(CHoverPoint *)
{
    update();
}

void CCurveWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Goes from the topmost point down, so where points overlap the one seen on top is picked.
    for (CHoverPoint *p : std::as_const(draworder)) {
        if (!p->visible)
            continue;
        // The square is placed by half its height on both axes.
        const int left = p->x - p->height / 2, top = p->y - p->height / 2;
        if (pos.x() >= left && pos.x() <= left + p->width - 1 && pos.y() >= top
            && pos.y() <= top + p->height - 1) {
            dragged = p;
            p->active = 1;
            emit hoverActived(p);
            // The loop must end here: the connected slot has just reordered `draworder`, which
            // makes the iterators unusable.
            return;
        }
    }
}

void CCurveWidget::mouseReleaseEvent(QMouseEvent *)
{
    dragged = nullptr;
}

void CCurveWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragged)
        return;
    const QPoint pos = event->position().toPoint();
    // Kept within the graph before dragband() uses it, so a pointer outside cannot ask for a gain
    // beyond the axis.
    dragy = qBound(0, pos.y(), bottomy);
    const int px = pos.x();
    CHoverPoint *p = dragged;
    const int b = bandof(p);
    if (b >= 0) {
        dragband(b, px);
    } else if (p == &lppoint) {
        p->y = zeroy;
        if (px >= xmax) {
            p->x = xmax;
            // The first argument names the side, 0 for low-pass and 1 for high-pass. At the right
            // limit the point stops at `xmax` while the last table index is reported.
            emit btnscutchangevalue(0, freqtabsize - 1);
        } else {
            p->x = px;
            emit btnscutchangevalue(0, findfreqindexbyx(px));
            emit hoverMoved(p);
        }
    } else if (p == &hppoint) {
        p->y = zeroy;
        if (px > xmin) {
            p->x = px;
            emit btnscutchangevalue(1, findfreqindexbyx(px));
            emit hoverMoved(p);
        } else {
            p->x = xmin;
            emit btnscutchangevalue(1, 35);
        }
    }
}

void CCurveWidget::dragband(int b, int px)
{
    CHoverPoint *p = &bandpoints[b];
    const int ch = peqchannel();
    // Without a channel the type is -1, which matches no case below and so leaves the point in
    // place.
    const int type = ch >= 0 ? appstate->curdev->peq[ch][b].bandtype & 0x0F : -1;
    struct Limits
    {
        int left, right, leftindex, rightindex;
    };
    Limits l;
    int y = dragy;
    if (type == PeqBand::peaking)
        l = { xmin, xmax, 35, 398 };
    else if (islowshelf(type))
        l = { xmin, xmaxlowshelf, 35, 382 };
    else if (ishighshelf(type))
        l = { xminhighshelf, xmax, 65, 394 };
    else if (type == PeqBand::allpass)
        l = { xminallpass, xmaxallpass, 35, 394 }, y = zeroy;
    else {
        // A type no editor sets does not move.
        emit hoverMoved(p);
        return;
    }
    // Strictly inside the limits; a pointer exactly on a limit takes the fixed index below instead
    // of a lookup by pixel.
    if (px > l.left && px < l.right) {
        p->x = px;
        p->y = y;
        emit btnschangevalue(b, findfreqindexbyx(px), y);
        emit hoverMoved(p);
        return;
    }
    const bool left = px <= l.left;
    p->x = left ? l.left : l.right;
    p->y = y;
    // Only x is held at the limit. The height still follows the pointer, so the gain can be
    // changed there.
    emit btnschangevalue(b, left ? l.leftindex : l.rightindex, y);
}

QPolygonF CCurveWidget::curve()
{
    const int ch = peqchannel();
    if (ch < 0)
        return {};
    const DeviceRecord *dev = appstate->curdev;
    const bool bypassed = dev->bypassflags[ch] & 0x01;
    // A bypassed input is flat and needs no points. A bypassed output goes on, because its
    // crossover still shapes the curve while its bands are designed with 0 dB.
    if (bypassed && ch < 4)
        return {};

    // Each band is designed once; a shelf's full gain on its shelf side is the peaking
    // response at its own centre with Q 3, the same at every point.
    struct Band
    {
        int type;
        int shelfindex;
        int shelfterm;
        CFilterCalc::PeakRecord rec;
        PixelSteps steps;
    } band[bands];
    for (int j = 0; j < bands; ++j) {
        const PeqBand &pb = dev->peq[ch][j];
        Band &bj = band[j];
        bj.type = pb.bandtype & 0x0F;
        const float f0 = float(freqtabat(pb.freq));
        const float g = bypassed || (pb.bandtype & 0x80) ? 0.0f : peqgaindb(j);
        CFilterCalc::designpeq(bj.rec, f0, g, peqq(j));
        bj.shelfindex = findfreqindex(f0);
        bj.shelfterm = 0;
        // Truncated to whole pixels: a shelf gain of 6 dB is about 30 pixels.
        if (islowshelf(bj.type) || ishighshelf(bj.type))
            bj.shelfterm = int(5 * calc.calcpeqdb(f0, g, 3, f0));
    }
    Xover hp, lp;
    // For inputs both sides keep their null slope, so their terms below are 0.
    if (ch >= 4) {
        hp.design(dev->highpass[ch - 4], true);
        lp.design(dev->lowpass[ch - 4], false);
    }

    QPolygonF pts(freqtabsize);
    for (int i = 0; i < freqtabsize; ++i) {
        const double f = freqtab[i];
        // Depends on the frequency alone, so one value serves all bands and both crossover sides.
        const double phi = CFilterCalc::phiat(float(f));
        int y = zeroy;
        for (Band &bj : band) {
            // The point at the shelf's own index belongs to the flat side; beyond it the band
            // follows its bell response.
            const bool shelfside = (islowshelf(bj.type) && i <= bj.shelfindex)
                || (ishighshelf(bj.type) && i >= bj.shelfindex);
            y -= shelfside ? bj.shelfterm : bj.steps.term(CFilterCalc::peqresponse(bj.rec, phi));
        }
        // Bands are subtracted and crossovers added: a +30 pixel shelf with a 24 pixel crossover
        // drop gives 75 - 30 + 24 = 69.
        y += hp.term(i, f, phi);
        y += lp.term(i, f, phi);
        pts[i] = QPointF(freqtabx(i), y);
    }
    return pts;
}

void CCurveWidget::drawcurve(QPainter &p)
{
    // Done before the points are painted, so their visibility fits the current device and channel.
    applybandcount();
    const int ch = peqchannel();
    if (ch < 0)
        return;
    const bool bypassed = appstate->curdev->bypassflags[ch] & 0x01;
    ui->labelbypass->setVisible(bypassed);
    const QPolygonF pts = curve();
    if (pts.isEmpty()) {
        p.drawLine(2, zeroy, 809, zeroy);
        return;
    }
    CurvePath::draw(p, pts, bottomy, QColor(255, 0, 0), QPointF(810, 225));
}

void CCurveWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::red, 2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    drawcurve(p);
    // Backwards, so the first entry is painted last and lies on top, matching the order of the hit
    // test.
    for (auto it = draworder.crbegin(); it != draworder.crend(); ++it)
        (*it)->draw(&p);
}
