#include "formeq.h"

#include "appstate.h"
#include "ccurvewidget.h"
#include "fieldtext.h"
#include "filtertables.h"
#include "ui_formeq.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

// The crossover of an output: the high-pass and low-pass slopes and frequencies, from the
// combos, sliders, steppers, fields and the curve's drags.

namespace {
const char *const slopes48[] = { "Bessel  48", "Butwrth 48", "Lnk/Ril 48" };
}

XoverSetting &FormEq::xover(int side) const
{
    const int o = curch - 4;
    return side == low ? appstate->curdev->lowpass[o] : appstate->curdev->highpass[o];
}

// The 48 dB slopes exist on the 2-input models only. Adding or removing items can move a
// combo's current item; that is no edit, so the record keeps its code and the combos show
// the record again afterwards.
void FormEq::addslopeitems()
{
    const byte was = loading;
    loading = 1;
    for (QComboBox *c : { slopes[high], slopes[low] })
        if (c->count() != 13)
            for (int i = 0; i < 3; ++i)
                c->addItem(slopes48[i], 10 + i);
    if (isoutput()) {
        showslope(high);
        showslope(low);
    }
    loading = was;
}

void FormEq::removeslopeitems()
{
    const byte was = loading;
    loading = 1;
    for (QComboBox *c : { slopes[high], slopes[low] })
        if (c->count() == 13)
            for (int i = 12; i >= 10; --i)
                c->removeItem(i);
    if (isoutput()) {
        showslope(high);
        showslope(low);
    }
    loading = was;
}

void FormEq::showslope(int side)
{
    // A code the list does not offer leaves the combo without a current item.
    slopes[side]->setCurrentIndex(xover(side).slope);
}

// One crossover side from the record: slope, slider and the field's text.
void FormEq::showxover(int side)
{
    showslope(side);
    xoverrows[side].slider->setValue(xover(side).freq);
    xoverrows[side].edit->setText(freqtext(xoverrows[side].slider->value()));
}

void FormEq::countxover(int side, bool edited)
{
    xoverside = side;
    firchanged = 0;
    pacer.count(sendkey(curch, side == low ? lowpart : highpart), edited);
}

void FormEq::xoverfreq(int side, int index)
{
    if (!isoutput())
        return;
    // The low-pass stays above the high-pass: a value that would pass the other side is
    // put back one step short of it, and the slider's handler runs again.
    if (side == low && index <= xover(high).freq) {
        xoverrows[low].slider->setValue(xover(high).freq + 1);
        return;
    }
    if (side == high && index >= xover(low).freq) {
        xoverrows[high].slider->setValue(xover(low).freq - 1);
        return;
    }
    xoverrows[side].edit->setText(freqtext(index));
    if (loading)
        return;
    const bool edited = storefield(xover(side).freq, index);
    curve()->redrawbtn(side == low ? CCurveWidget::lowpassid : CCurveWidget::highpassid);
    countxover(side, edited);
    tolinkedoutputs([&](int o) {
        (side == low ? appstate->curdev->lowpass : appstate->curdev->highpass)[o].freq = index;
    });
}

void FormEq::xoverslope(int side, int index)
{
    if (loading || index < 0 || !isoutput())
        return;
    const bool edited = storefield(xover(side).slope, index);
    countxover(side, edited);
    tolinkedoutputs([&](int o) {
        (side == low ? appstate->curdev->lowpass : appstate->curdev->highpass)[o].slope
            = byte(index);
    });
    curve()->update();
}

void FormEq::xoverstep(int side, int step)
{
    QSlider *s = xoverrows[side].slider;
    s->setValue(s->value() + step);
}

void FormEq::xovertyped(int side)
{
    // Return applies the field; leaving it by moving the focus does not.
    const Row &r = xoverrows[side];
    if (!r.edit->hasFocus())
        return;
    const float x = typedfloat(r.edit->text()) - 0.005f;
    const int i = findfreqindex(x);
    r.slider->setValue(std::min(i, side == high ? 397 : 398));
}

void FormEq::onsldreqfreqlow(int value)
{
    xoverfreq(low, value);
}

void FormEq::onsldreqfreqhigh(int value)
{
    xoverfreq(high, value);
}

void FormEq::btnscutchangevalue(int side, int freqindex)
{
    // The curve calls the low-pass side 0 and the high-pass side 1.
    if (side == 0)
        ui->sldreqfreqlow->setValue(freqindex);
    else if (side == 1)
        ui->sldreqfreqhigh->setValue(freqindex);
}

void FormEq::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const int step = key == Qt::Key_Up ? 1 : key == Qt::Key_Down ? -1 : 0;
    if (step == 0)
        return;
    for (int side : { high, low })
        if (xoverrows[side].edit->hasFocus())
            xoverstep(side, step);
    // Every other key is dropped: Escape must not close the view inside its sub-window.
}

// The slots the form binds by name, one line each.
// clang-format off
void FormEq::on_cbxHPFSlopelow_currentIndexChanged(int index) { xoverslope(low, index); }
void FormEq::on_cbxHPFSlopehigh_currentIndexChanged(int index) { xoverslope(high, index); }
void FormEq::on_btnupeqfreqlow_clicked() { xoverstep(low, +1); }
void FormEq::on_btndowneqfreqlow_clicked() { xoverstep(low, -1); }
void FormEq::on_btnupeqfreqhigh_clicked() { xoverstep(high, +1); }
void FormEq::on_btndowneqfreqhigh_clicked() { xoverstep(high, -1); }
void FormEq::on_Editeqfreqhigh_editingFinished() { xovertyped(high); }
void FormEq::on_Editeqfreqlow_editingFinished() { xovertyped(low); }
// clang-format on
