#include "formeq.h"

#include "appstate.h"
#include "ccurvewidget.h"
#include "fieldtext.h"
#include "filtertables.h"
#include "formccurvefir.h"
#include "formfir.h"
#include "ui_formeq.h"
#include "ui_formfir.h"

#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <cmath>

// An output's FIR mode: the IIR/FIR switch, the FIR type, window, order and edges, and the
// FIR window that plots them; with the output area's reload from the record.

namespace {
const char *const windownames[]
    = { "BartlettWin", "BartLettHannWin", "RectangularWin", "HannWin", "BohmanWin", "ParzenWin",
          "HammingWin", "BlackManWin", "BlackManHarrisWin", "FlatTopWin", "NuttalWin" };
const int rectangularwin = 2;
const int hammingwin = 6;
enum FirType { flat, hp, lp, bp };

// High-pass and band-pass offer two windows only: the item stands for a code.
int windowitem(int code)
{
    return code == hammingwin ? 1 : 0;
}

int windowcode(int item)
{
    return item == 0 ? rectangularwin : hammingwin;
}
}

FirSetting &FormEq::fir() const
{
    return appstate->curdev->fir[curch - 4];
}

void FormEq::updatexoverview()
{
    if (!isoutput())
        return;
    loading = 1;
    const FirSetting &f = fir();
    ui->comboBox_ir->setCurrentIndex(f.firmode);
    if (f.firmode == 0) {
        ui->widget_iir->show();
        ui->widget_fir->hide();
        showxover(low);
        showxover(high);
        firview->close();
        return;
    }

    const int t = f.firtype;
    fillfirwindows(t);
    // The view's closing wait only holds the band sends, which are loaded by now.
    appstate->peqbusy = 0;
    ui->widget_fir->show();
    ui->widget_iir->hide();
    ui->cbxFirFlat->setCurrentIndex(t);
    const bool bandpass = t == bp;
    if (t >= hp && t <= bp)
        firrepaint();
    enablefir(t);
    showfirrow(low, bandpass ? f.bpfreqhi : f.lpfreq);
    showfirrow(high, bandpass ? f.bpfreqlo : f.hpfreq);
    const int item = t == bp ? windowitem(f.winbp)
        : t == hp            ? windowitem(f.winhp)
        : t == lp            ? f.winlp
                             : f.winhp;
    ui->cbxFirWindows->setCurrentIndex(item);
    ui->cbxFirorder->setCurrentIndex(f.order);
    showfirwindow();
}

void FormEq::showfirrow(int row, int index)
{
    firrows[row].slider->setValue(index);
    firrows[row].edit->setText(freqtext(firrows[row].slider->value()));
}

void FormEq::showfirwindow()
{
    // Shown anew it comes up in front and active. Shown already it is only raised, so that
    // the keyboard focus stays in the view: a held stepper, which acts only while it has the
    // focus, keeps repeating, and a slider moved with the keys keeps them.
    if (firview->isVisible()) {
        firview->raise();
        return;
    }
    firview->show();
    firview->raise();
    firview->activateWindow();
}

void FormEq::firrepaint()
{
    firview->ui->widget_fir->update();
}

void FormEq::countfir(bool edited)
{
    firchanged = 1;
    pacer.count(sendkey(curch, firpart), edited);
}

void FormEq::on_comboBox_ir_currentIndexChanged(int index)
{
    if (loading || !isoutput() || index < 0)
        return;
    showiirfir(index);
    const bool edited = storefield(fir().firmode, index);
    countfir(edited);
    tolinkedoutputs([index](int o) { appstate->curdev->fir[o].firmode = byte(index); });
}

void FormEq::showiirfir(int mode)
{
    const byte wasbusy = appstate->peqbusy;
    if (mode == 1) {
        ui->widget_iir->hide();
        ui->widget_fir->show();
        const int t = fir().firtype;
        ui->cbxFirFlat->setCurrentIndex(t);
        appstate->peqbusy = 1;
        qDebug() << "v:" << t;
        fillfirwindows(t);
        updatefirview(t);
        appstate->peqbusy = wasbusy;
        showfirwindow();
    } else if (mode == 0) {
        ui->widget_iir->show();
        ui->widget_fir->hide();
        appstate->peqbusy = 1;
        // Not loading: the crossover handlers write the same values back, which is no edit.
        for (int side : { low, high }) {
            showslope(side);
            xoverrows[side].slider->setValue(xover(side).freq);
            xoverrows[side].edit->setText(freqtext(xover(side).freq));
            if (side == low)
                qDebug().noquote()
                    << QString("Editeqfreqlow: \"%1\"").arg(xoverrows[low].edit->text());
        }
        firview->close();
        appstate->peqbusy = wasbusy;
    }
}

void FormEq::fillfirwindows(int type)
{
    ui->cbxFirWindows->clear();
    if (type == hp || type == bp) {
        ui->cbxFirWindows->addItem(windownames[rectangularwin]);
        ui->cbxFirWindows->addItem(windownames[hammingwin]);
    } else {
        for (const char *name : windownames)
            ui->cbxFirWindows->addItem(name);
    }
}

// The upper row sets a high-pass or the pass band's lower edge, the lower row a low-pass or
// its upper edge; a flat filter has neither, nor a window or an order.
void FormEq::enablefir(int type)
{
    const bool upper = type == hp || type == bp;
    const bool lower = type == lp || type == bp;
    ui->cbxFirWindows->setEnabled(upper || lower);
    ui->cbxFirorder->setEnabled(upper || lower);
    for (int row : { high, low }) {
        const Row &r = firrows[row];
        for (QWidget *w : std::initializer_list<QWidget *> { r.slider, r.edit, r.down, r.up })
            w->setEnabled(row == high ? upper : lower);
    }
}

void FormEq::updatefirview(int type)
{
    const FirSetting &f = fir();
    const bool bandpass = type == bp;
    enablefir(type);
    // Moving a slider runs its handler, which writes the field's text; one left where it
    // stood does not, and its field may still show a text typed and never applied.
    showfirrow(low, bandpass ? f.bpfreqhi : f.lpfreq);
    showfirrow(high, bandpass ? f.bpfreqlo : f.hpfreq);
    const int item = type == flat ? rectangularwin
        : type == hp              ? windowitem(f.winhp)
        : type == lp              ? f.winlp
                                  : windowitem(f.winbp);
    ui->cbxFirWindows->setCurrentIndex(item);
    ui->cbxFirorder->setCurrentIndex(f.order);
}

void FormEq::on_cbxFirFlat_currentIndexChanged(int index)
{
    // Only a choice of the user: the reload and the mode switch set the item as well.
    if (!ui->cbxFirFlat->hasFocus() || loading || index < 0 || !isoutput())
        return;
    FirSetting &f = fir();
    const bool edited = storefield(f.firtype, index);
    const byte winhp = f.winhp, winlp = f.winlp, winbp = f.winbp;
    fillfirwindows(index);
    f.winhp = winhp;
    f.winlp = winlp;
    f.winbp = winbp;
    updatefirview(index);
    firrepaint();
    countfir(edited);
    tolinkedoutputs([index](int o) { appstate->curdev->fir[o].firtype = byte(index); });
}

void FormEq::on_cbxFirorder_currentIndexChanged(int index)
{
    if (!ui->cbxFirorder->hasFocus() || loading || index < 0 || !isoutput())
        return;
    qDebug() << "fir:" << index;
    const bool edited = storefield(fir().order, index);
    firchanged = 1;
    showfirwindow();
    firrepaint();
    countfir(edited);
    tolinkedoutputs([index](int o) { appstate->curdev->fir[o].order = byte(index); });
}

void FormEq::on_cbxFirWindows_currentIndexChanged(int index)
{
    if (!ui->cbxFirWindows->hasFocus() || loading || index < 0 || !isoutput())
        return;
    showfirwindow();
    FirSetting &f = fir();
    byte FirSetting::*field = nullptr;
    int code = index;
    switch (f.firtype) {
    case hp:
        field = &FirSetting::winhp;
        code = windowcode(index);
        break;
    case lp:
        field = &FirSetting::winlp;
        break;
    case bp:
        field = &FirSetting::winbp;
        code = windowcode(index);
        break;
    default:
        // The list is switched off for a flat filter.
        return;
    }
    const bool edited = storefield(f.*field, code);
    firrepaint();
    countfir(edited);
    tolinkedoutputs([field, code](int o) { appstate->curdev->fir[o].*field = byte(code); });
}

void FormEq::firfreq(int row, int index)
{
    if (!isoutput())
        return;
    qDebug() << (row == low ? "sldreqfreqlow:" : "sldreqfreqhigh:") << index;
    showfirwindow();
    FirSetting &f = fir();
    const bool bandpass = f.firtype == bp;
    // The band-pass edges keep their order: a value that would pass the other edge is put
    // back one step short of it, and the slider's handler runs again.
    if (bandpass && row == low && index <= f.bpfreqlo) {
        firrows[low].slider->setValue(f.bpfreqlo + 1);
        return;
    }
    if (bandpass && row == high && index >= f.bpfreqhi) {
        firrows[high].slider->setValue(f.bpfreqhi - 1);
        return;
    }
    if (bandpass && row == high)
        qDebug() << "y:" << index << "x:" << freqtabat(index);
    firrows[row].edit->setText(freqtext(index));
    if (loading)
        return;
    int FirSetting::*field = row == low ? (bandpass ? &FirSetting::bpfreqhi : &FirSetting::lpfreq)
                                        : (bandpass ? &FirSetting::bpfreqlo : &FirSetting::hpfreq);
    const bool edited = storefield(f.*field, index);
    firrepaint();
    countfir(edited);
    // A linked output takes the edge in both of its fields, whatever its own type.
    tolinkedoutputs([row, index](int o) {
        FirSetting &p = appstate->curdev->fir[o];
        if (row == low)
            p.lpfreq = p.bpfreqhi = index;
        else
            p.hpfreq = p.bpfreqlo = index;
    });
}

void FormEq::onsldreqfirlow(int value)
{
    firfreq(low, value);
}

void FormEq::onsldreqfirhigh(int value)
{
    firfreq(high, value);
}

void FormEq::firtyped(int row)
{
    const Row &r = firrows[row];
    if (!r.edit->hasFocus())
        return;
    showfirwindow();
    // Whole hertz; bounded first so that a huge number stays a number.
    const float x = std::clamp(typedfloat(r.edit->text()) - 0.005f, -1e6f, 1e6f);
    const int i = findfreqindexa(int(std::trunc(x)));
    if (row == high)
        qDebug() << "index:" << i;
    r.slider->setValue(std::min(i, row == high ? 397 : 398));
}

void FormEq::firstep(int row, int step)
{
    // Only a click of the user, which gives the button the focus.
    const Row &r = firrows[row];
    QPushButton *button = step < 0 ? r.down : r.up;
    if (button->hasFocus())
        r.slider->setValue(r.slider->value() + step);
}

// The slots the form binds by name, one line each.
// clang-format off
void FormEq::on_Editeqfirfreqhigh_editingFinished() { firtyped(high); }
void FormEq::on_Editeqfirfreqlow_editingFinished() { firtyped(low); }
void FormEq::on_btndowneqfreqhigh_2_clicked() { firstep(high, -1); }
void FormEq::on_btnupeqfreqhigh_2_clicked() { firstep(high, +1); }
void FormEq::on_btndowneqfreqlow_2_clicked() { firstep(low, -1); }
void FormEq::on_btnupeqfreqlow_2_clicked() { firstep(low, +1); }
// clang-format on
