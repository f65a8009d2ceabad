// Curve benchmark. Each curve's points are computed as a paint computes them and, beside it
// in the same run, by the literal evaluation (every band designed again at every point);
// both must give the same points. Then a GEQ reload: all 31 band tips painted at once.
#include "appstate.h"
#include "ccurvewidget.h"
#include "devicerecord.h"
#include "formccurvefir.h"
#include "formccurvphase.h"
#include "formgeqdraw.h"
#include "formshowdraw.h"
#include "literalcurves.h"
#include "ui_formgeqdraw.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {
// Median time of one call in microseconds, over rounds of a fixed number of calls.
double microseconds(const std::function<void()> &fn, int calls)
{
    std::vector<double> rounds;
    for (int r = 0; r < 15; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i)
            fn();
        const std::chrono::duration<double, std::micro> d
            = std::chrono::steady_clock::now() - start;
        rounds.push_back(d.count() / calls);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

double cpums()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Times the curve and its literal evaluation; edit, when given, changes the record before
// every call of either, as a user's edit before a repaint.
bool compare(const char *name, const std::function<QPolygonF()> &curve,
    const std::function<QPolygonF()> &literal, int calls, const std::function<void()> &edit = {})
{
    auto step = [&] {
        if (edit)
            edit();
    };
    bool same = true;
    for (int i = 0; i < 4; ++i) {
        step();
        same = same && curve() == literal();
    }
    volatile double sink = 0;
    const double fast = microseconds(
        [&] {
            step();
            sink = sink + curve().size();
        },
        calls);
    const double slow = microseconds(
        [&] {
            step();
            sink = sink + literal().size();
        },
        calls);
    std::printf("%-36s %9.2f us  literal %8.1f us  ratio %7.1f  points %s\n", name, fast, slow,
        slow / fast, same ? "identical" : "DIFFER");
    return same;
}

void setup(DeviceRecord &dev)
{
    // An output with seven active bands (peaking, both shelves, narrow and wide) and a
    // 48 dB crossover on both sides.
    const PeqBand bands[7] = { { 1, 60, 360, 1 }, { 0, 120, 250, 30 }, { 0, 190, 390, 10 },
        { 0, 238, 200, 20 }, { 0, 280, 330, 5 }, { 3, 340, 240, 3 }, { 0, 370, 420, 25 } };
    for (int b = 0; b < 7; ++b)
        dev.peq[4][b] = bands[b];
    dev.highpass[0] = { 11, 40 };
    dev.lowpass[0] = { 12, 380 };
    dev.bypassflags[4] = 0;
    // FIR: a 128-tap band-pass, Blackman window.
    dev.fir[0] = { 3, 2, 238, 238, 150, 330, 1, 7, 7, 7 };
    // Phase: four all-pass bands on another output.
    for (int b = 0; b < 7; ++b)
        dev.peq[5][b] = { byte(b < 4 ? 5 : 0), 100 + 50 * b, 300, 20 };
    // GEQ: every band away from 0 dB.
    for (int b = 0; b < 31; ++b) {
        dev.geq[4][b] = 300 + ((b * 37) % 181) - 90;
        appstate->geqdb[b] = (dev.geq[4][b] - 300) / 10.0;
    }
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppState state;
    appstate = &state;
    DeviceRecord dev;
    state.curdev = &dev;
    state.curtype = 0x16;
    state.peqch = 4;
    state.eqchno = 5;
    state.geqch = 4;

    CCurveWidget peq;
    FormShowDraw geq;
    FormCcurveFir fir;
    FormCcurvPhase phase;
    setup(dev); // after the GEQ display, which zeroes the gains

    std::printf("per paint, median of 15 rounds (RelWithDebInfo)\n");
    bool ok = compare(
        "PEQ, 7 bands, 48 dB crossover", [&] { return peq.curve(); }, literal::peqcurve, 200);
    ok &= compare(
        "GEQ, 31 bands", [&] { return geq.curve(); }, literal::geqcurve, 50);
    ok &= compare(
        "FIR, 128 taps, 4 segments, repaint", [&] { return fir.curve(); }, literal::fircurve, 100);
    // The FIR and phase curves keep what depends only on an unchanged setting; after an
    // edit they work it out again. Here every call follows an edit.
    auto toggle = [](int &field) {
        const int a = field;
        return [&field, a] { field = field == a ? a + 1 : a; };
    };
    ok &= compare(
        "FIR, after each edit", [&] { return fir.curve(); }, literal::fircurve, 100,
        toggle(dev.fir[0].bpfreqlo));
    state.peqch = 5;
    ok &= compare(
        "phase, 4 all-pass bands, repaint", [&] { return phase.curve(); }, literal::phasecurve,
        200);
    ok &= compare(
        "phase, after each edit of a band", [&] { return phase.curve(); }, literal::phasecurve, 200,
        toggle(dev.peq[5][2].freq));
    state.peqch = 4;

    // A GEQ reload moves all 31 sliders; each move paints the band tip at once.
    FormGeqDraw frame(nullptr);
    frame.show();
    if (!QTest::qWaitForWindowExposed(&frame))
        return 1;
    QApplication::processEvents();
    std::vector<double> reloads;
    for (int r = 0; r < 9; ++r) {
        const double start = cpums();
        for (int b = 0; b < 31; ++b)
            frame.showbandtip(b, QString("%1Hz\n%2dB").arg(b).arg(appstate->geqdb[b]));
        reloads.push_back(cpums() - start);
    }
    std::sort(reloads.begin(), reloads.end());
    std::printf("GEQ reload, 31 synchronous tips      %9.1f ms CPU (median of 9; target < 50)\n",
        reloads[reloads.size() / 2]);
    return ok ? 0 : 1;
}
