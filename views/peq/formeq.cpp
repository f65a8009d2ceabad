#include "formeq.h"

#include "appstate.h"
#include "ccurvewidget.h"
#include "fieldtext.h"
#include "filtertables.h"
#include "formccurvefir.h"
#include "formeqbtns.h"
#include "formeqdraw.h"
#include "formfir.h"
#include "formphase.h"
#include "lockcover.h"
#include "senders.h"
#include "showviews.h"
#include "slotsbyname.h"
#include "timing.h"
#include "ui_formeq.h"
#include "ui_formeqdraw.h"
#include "ui_formfir.h"
#include "ui_formphase.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

FormEq *formeq = nullptr;

namespace {
const char *const channelnames[FormEq::channels]
    = { "eqbtnina", "eqbtninb", "eqbtninc", "eqbtnind", "eqbtnout1", "eqbtnout2", "eqbtnout3",
          "eqbtnout4", "eqbtnout5", "eqbtnout6", "eqbtnout7", "eqbtnout8" };
const char *const muted = "background-image:url(:/eq/skin/PEQ05.png);";
const char *const unmuted = "background-image:url(:/eq/skin/PEQ03c.png);";
const char *const slopes48[] = { "Bessel  48", "Butwrth 48", "Lnk/Ril 48" };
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

FormEq::FormEq(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::FormEq)
    , pacer(this, 50, DeviceRecord::outputs * parts, &AppState::peqbusy,
          SendPacer::burstrestart | SendPacer::editsonly)
{
    ui->setupUi(this);
    connectslotsbyname(this); // the form leaves it to the view
    for (int c = 0; c < channels; ++c)
        chbuttons[c] = findChild<QPushButton *>(channelnames[c]);
    slopes[high] = ui->cbxHPFSlopehigh;
    slopes[low] = ui->cbxHPFSlopelow;
    xoverrows[high]
        = { ui->sldreqfreqhigh, ui->Editeqfreqhigh, ui->btndowneqfreqhigh, ui->btnupeqfreqhigh };
    xoverrows[low]
        = { ui->sldreqfreqlow, ui->Editeqfreqlow, ui->btndowneqfreqlow, ui->btnupeqfreqlow };
    firrows[high] = { ui->sldreqfirhigh, ui->Editeqfirfreqhigh, ui->btndowneqfreqhigh_2,
        ui->btnupeqfreqhigh_2 };
    firrows[low]
        = { ui->sldreqfirlow, ui->Editeqfirfreqlow, ui->btndowneqfreqlow_2, ui->btnupeqfreqlow_2 };

    ui->widgetoutaa->setGeometry(39, 192, 723, 103);
    ui->widgetoutaa->hide();
    ui->vlSlidereqview->setRange(0, 4);
    ui->vlSlidereqview->setValue(4);
    ui->sldreqfirlow->setRange(190, 398);
    ui->sldreqfirhigh->setRange(190, 398);
    ui->vlSliderGain_1->setRange(0, 520);
    ui->sldreqfreqlow->setRange(35, 398);
    ui->sldreqfreqhigh->setRange(35, 398);
    connect(ui->sldreqfreqlow, &QSlider::valueChanged, this, &FormEq::onsldreqfreqlow);
    connect(ui->sldreqfreqhigh, &QSlider::valueChanged, this, &FormEq::onsldreqfreqhigh);
    connect(ui->sldreqfirlow, &QSlider::valueChanged, this, &FormEq::onsldreqfirlow);
    connect(ui->sldreqfirhigh, &QSlider::valueChanged, this, &FormEq::onsldreqfirhigh);

    curch = 0;
    appstate->peqch = 0;
    ui->eqbtnina->setChecked(true);
    placebands(0, 208);
    ui->vlSlidereqview->hide();
    scrollpos = 4;
    scrollpos2 = 1;
    ui->vlSlidereqview_2->hide();
    ui->vlSlidereqview_2->setRange(0, 1);

    Formeqbtns *panel = bands();
    FormEqDraw *plot = ui->widgetdraw;
    connect(panel, &Formeqbtns::peqredraw, this, &FormEq::peqredraw);
    connect(panel, &Formeqbtns::peqredrawallbtns, this, &FormEq::peqredrawallbtns);
    connect(panel, &Formeqbtns::peqredrawbypass, this, &FormEq::peqredrawbypass);
    connect(plot, &FormEqDraw::btnschangevalue, panel, &Formeqbtns::btnschangegainvalue);
    connect(plot, &FormEqDraw::btnschanged, panel, &Formeqbtns::btnschanged);
    connect(plot, &FormEqDraw::btnschanged, this, &FormEq::btnschanged);
    connect(plot, &FormEqDraw::btnscutchangevalue, this, &FormEq::btnscutchangevalue);

    // One key per output and part, so an edit of one side followed by one of the other (or
    // by a channel pick) still reaches the unit; what falls in a reload waits for its end.
    pacer.setsender([](int key) {
        const int ch = 4 + key / parts;
        if (key % parts == firpart)
            sendfir(ch);
        else
            sendxover(ch, key % parts == lowpart ? 1 : 0);
    });
    pacer.setholding([this] { return loading != 0; });
    connect(pacer.sendtimer, &QTimer::timeout, this, &FormEq::timetosend);

    // The covers take the clicks; what lies under them is switched off as well, so no
    // control keeps or takes the keyboard focus and no key changes a setting of a locked
    // unit.
    for (QWidget *w : std::initializer_list<QWidget *> { ui->widgeteqgain, ui->widgetdraw,
             ui->widgeteqbtns, ui->widgetoutaa, ui->btneqbypassall, ui->vlSlidereqview })
        covered.add(w);
    ui->widgetpeqlockback->hide();
    ui->widgetpeqlockback_2->hide();
    ui->widget_iir->show();
    ui->widget_fir->hide();

    firview = new FormFir;
    // A window of its own, but not one that keeps the program running once the main window
    // has closed.
    firview->setAttribute(Qt::WA_QuitOnClose, false);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        firview->move(screen->geometry().width() - firview->frameGeometry().width() - 30, 25);
}

FormEq::~FormEq()
{
    delete ui;
    delete firview;
}

CCurveWidget *FormEq::curve() const
{
    return ui->widgetdraw->ui->widgetshow;
}

Formeqbtns *FormEq::bands() const
{
    return ui->widgeteqbtn;
}

XoverSetting &FormEq::xover(int side) const
{
    const int o = curch - 4;
    return side == low ? appstate->curdev->lowpass[o] : appstate->curdev->highpass[o];
}

FirSetting &FormEq::fir() const
{
    return appstate->curdev->fir[curch - 4];
}

void FormEq::closewindows()
{
    firview->close();
    bands()->phasewindow->close();
}

template <class F> void FormEq::tolinked(int ch, F copy)
{
    for (int p : SendPacer::partners(ch))
        copy(p);
}

template <class F> void FormEq::tolinkedoutputs(F copy)
{
    tolinked(curch, [&](int p) { copy(p - 4); });
}

// ---- channel choice, model, lock --------------------------------------------------------

void FormEq::placebands(int y, int height)
{
    bands()->setGeometry(0, y, 748, height);
}

void FormEq::pickchannel(int chno)
{
    appstate->eqchno = chno;
    updateeq();
}

void FormEq::updateeq()
{
    const int chno = appstate->eqchno;
    if (chno < 1 || chno > channels)
        return;
    if (reloading) {
        // A pick during a reload's wait (a held channel button repeats): the running reload
        // goes on to the latest channel when its wait ends, rather than nesting another.
        pickpending = true;
        return;
    }
    reloading = true;
    const auto done = qScopeGuard([this] { reloading = false; });
    showchannel();
    runpending();
}

void FormEq::showchannel()
{
    const int chno = appstate->eqchno;
    if (chno < 1 || chno > channels)
        return;
    curch = appstate->peqch = chno - 1;
    appstate->peqbusy = 1;
    loadchannel();
    chbuttons[curch]->setChecked(true);
    ui->widgetoutaa->setVisible(isoutput());

    if (appstate->curtype == 0x18) {
        if (!isoutput()) {
            scrollpos = 4;
            scrollpos2 = 1;
            ui->vlSlidereqview->hide();
            ui->vlSlidereqview_2->hide();
            placebands(0, 208);
        } else {
            // The panel takes its place from the scroller's handler when the value changes.
            scrollpos = 4;
            ui->vlSlidereqview_2->show();
            ui->vlSlidereqview_2->setValue(scrollpos2);
        }
        return;
    }
    if (curch == 3)
        scrollpos = 4;
    ui->vlSlidereqview->show();
    ui->vlSlidereqview_2->hide();
    scrollpos2 = 1;
    ui->vlSlidereqview->setValue(scrollpos);
}

// What was asked for during the reload's waits, once, on the latest state: a pick shows its
// channel (which reloads it), a reload of the shown channel runs again.
void FormEq::runpending()
{
    while (pickpending || reloadpending) {
        const bool pick = pickpending;
        pickpending = reloadpending = false;
        if (pick)
            showchannel();
        else
            loadchannel();
    }
}

void FormEq::updatepeqview(int modelindex)
{
    updatepeqlock();
    curch = appstate->peqch;
    // A unit change raises every busy flag around all the views' rebuilds; the reload
    // lowers this one on its own, so it goes back up for the views that follow.
    const byte wasbusy = appstate->peqbusy;
    const auto restore = qScopeGuard([wasbusy] { appstate->peqbusy = wasbusy; });
    if (modelindex == 1 || modelindex == 2) {
        updatenewdata();
        for (int c : { 2, 3, 8, 9, 10, 11 })
            chbuttons[c]->hide();
        for (int c : { 8, 9 })
            chbuttons[c]->setVisible(modelindex == 1);
        addslopeitems();
        scrollpos2 = 1;
        ui->vlSlidereqview->setValue(4);
        ui->vlSlidereqview->show();
        ui->vlSlidereqview_2->hide();
        placebands(0, 500);
    } else if (modelindex == 0) {
        updatenewdata();
        for (QPushButton *b : chbuttons)
            b->show();
        removeslopeitems();
        ui->vlSlidereqview->hide();
        scrollpos = 4;
        if (!isoutput()) {
            placebands(0, 208);
            scrollpos2 = 1;
            ui->vlSlidereqview_2->hide();
        } else {
            ui->vlSlidereqview_2->show();
            placebands(0, 260);
            ui->vlSlidereqview_2->setValue(1);
        }
    }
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

void FormEq::updatepeqlock()
{
    showcovers(LockCover::locked());
}

void FormEq::showcovers(bool shown)
{
    ui->widgetpeqlockback->setVisible(shown);
    ui->widgetpeqlockback_2->setVisible(shown);
    covered.switchoff(shown);
}

// ---- reload -------------------------------------------------------------------------------

void FormEq::updatenewdata()
{
    if (reloading) {
        reloadpending = true;
        return;
    }
    reloading = true;
    const auto done = qScopeGuard([this] { reloading = false; });
    loadchannel();
    runpending();
}

void FormEq::loadchannel()
{
    appstate->peqbusy = 1;
    Formeqbtns *panel = bands();
    panel->updatepeqtypes(curch);
    panel->updatepeqfreq(curch);
    panel->updatepeqgain(curch);
    panel->updatepeqq(curch);
    panel->updatepeqbypassbtns(curch);
    updategainmute();
    updatexoverview();
    updateoutphase(curch);
    ui->btneqbypassall->setChecked(appstate->curdev->bypassflags[appstate->peqch] & 1);
    curve()->update();
    if (appstate->peqbusy) {
        // A reload that follows at once holds the sends itself.
        if (!pickpending && !reloadpending)
            waitms(150);
        appstate->peqbusy = 0;
    }
}

void FormEq::updategainmute()
{
    const GainSetting &g = appstate->curdev->chgain[curch];
    // Within a unit change the flag is up already and must stay up.
    const byte was = appstate->gainbusy;
    appstate->gainbusy = 1;
    ui->vlSliderGain_1->setValue(g.level);
    // The slider may have kept its value, which leaves its handler out.
    ui->eq_lineEdit->setValue(ui->vlSliderGain_1->value() / 10.0f - 40.0f);
    appstate->gainbusy = was;
    ui->eq_btngainm->setStyleSheet(g.mute ? muted : unmuted);
    ui->eq_btngainm->setChecked(g.mute != 0);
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

// One crossover side from the record: slope, slider and the field's text.
void FormEq::showxover(int side)
{
    showslope(side);
    xoverrows[side].slider->setValue(xover(side).freq);
    xoverrows[side].edit->setText(freqtext(xoverrows[side].slider->value()));
}

void FormEq::showfirrow(int row, int index)
{
    firrows[row].slider->setValue(index);
    firrows[row].edit->setText(freqtext(firrows[row].slider->value()));
}

void FormEq::updateoutphase(int ch)
{
    if (ch < 4 || ch >= channels)
        return;
    const int was = curch;
    curch = ch;
    loading = 1;
    showxover(low);
    loading = 1;
    showxover(high);
    loading = 0;
    curch = was;
}

// ---- gain, mute, bypass -------------------------------------------------------------------

void FormEq::on_vlSliderGain_1_valueChanged(int value)
{
    ui->eq_lineEdit->setValue(value / 10.0f - 40.0f);
    if (!appstate->gainbusy)
        emit sendtogainview(curch, value);
}

void FormEq::movegain(int value)
{
    ui->vlSliderGain_1->setValue(std::clamp(value, 0, 520));
}

void FormEq::on_eqbtnup_clicked()
{
    movegain(ui->vlSliderGain_1->value() + 1);
}

void FormEq::on_eqbtndown_clicked()
{
    movegain(ui->vlSliderGain_1->value() - 1);
}

void FormEq::on_eq_lineEdit_editingFinished()
{
    // The box holds the value rounded to its one decimal; rounding ten times it gives the
    // step the user typed (2.3 is 423, not 422).
    movegain(400 + int(std::lround(ui->eq_lineEdit->value() * 10.0)));
}

void FormEq::on_eq_btngainm_clicked()
{
    GainSetting &g = appstate->curdev->chgain[curch];
    g.mute = g.mute ? 0 : 1;
    ui->eq_btngainm->setStyleSheet(g.mute ? muted : unmuted);
    ui->eq_btngainm->setChecked(g.mute != 0);
    sendgain(curch);
    const byte m = g.mute;
    tolinked(curch, [m](int p) { appstate->curdev->chgain[p].mute = m; });
}

void FormEq::on_btneqbypassall_clicked()
{
    const int ch = appstate->peqch;
    byte &b = appstate->curdev->bypassflags[ch];
    const byte n = 1 - (b & 1);
    b = (b & 0xF0) | n;
    curve()->update();
    sendbypassall(0);
    tolinked(ch, [n](int p) {
        byte &own = appstate->curdev->bypassflags[p];
        own = (own & 0xF0) | n;
    });
    emit peqbypassalltomain();
    bands()->phasewindow->ui->widget_phasr->update();
}

// ---- send timer, band panel scrolling, curve glue -----------------------------------------

void FormEq::timetosend()
{
    pacer.ontick();
}

void FormEq::on_vlSlidereqview_valueChanged(int value)
{
    scrollpos = value;
    if (value >= 0 && value <= 4)
        placebands(-(4 - value) * 52, 500);
}

void FormEq::on_vlSlidereqview_2_valueChanged(int value)
{
    scrollpos2 = value;
    if (value == 1)
        placebands(0, 260);
    else if (value == 0)
        placebands(-104, 260);
}

void FormEq::btnschanged(int band)
{
    if (appstate->curtype == 0x18) {
        qDebug().noquote() << QString::asprintf(
            "btns:%d,curpeq:%d,btns:%d", appstate->curtype, curch, band);
        ui->vlSlidereqview->hide();
        scrollpos = 4;
        if (isoutput()) {
            ui->vlSlidereqview_2->show();
            ui->vlSlidereqview_2->setValue(band <= 2 ? 1 : 0);
        } else {
            scrollpos2 = 1;
        }
        return;
    }
    ui->vlSlidereqview->show();
    ui->vlSlidereqview_2->hide();
    scrollpos2 = 1;
    if (band >= 4)
        ui->vlSlidereqview->setValue(0);
    else if (band >= 2)
        ui->vlSlidereqview->setValue(2);
    else if (band >= 0)
        ui->vlSlidereqview->setValue(4);
}

void FormEq::peqredrawallbtns()
{
    curve()->redrawallbtns();
}

void FormEq::peqredraw(int band)
{
    curve()->redrawbtn(band);
}

void FormEq::peqredrawbypass()
{
    curve()->update();
}

// ---- crossover ----------------------------------------------------------------------------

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

// ---- FIR mode -----------------------------------------------------------------------------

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
    // Moving a slider runs its handler, which writes the field's text.
    firrows[low].slider->setValue(bandpass ? f.bpfreqhi : f.lpfreq);
    firrows[high].slider->setValue(bandpass ? f.bpfreqlo : f.hpfreq);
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

// ---- closing ------------------------------------------------------------------------------

void FormEq::closeEvent(QCloseEvent *event)
{
    reject();
    event->ignore();
}

// The view stays alive inside its sub-window: leaving it shows the overview again.
void FormEq::reject()
{
    hideview(appstate->subwinpeq);
}

// The slots the form binds by name, one line each.
// clang-format off
void FormEq::on_eqbtnina_clicked() { pickchannel(1); }
void FormEq::on_eqbtninb_clicked() { pickchannel(2); }
void FormEq::on_eqbtninc_clicked() { pickchannel(3); }
void FormEq::on_eqbtnind_clicked() { pickchannel(4); }
void FormEq::on_eqbtnout1_clicked() { pickchannel(5); }
void FormEq::on_eqbtnout2_clicked() { pickchannel(6); }
void FormEq::on_eqbtnout3_clicked() { pickchannel(7); }
void FormEq::on_eqbtnout4_clicked() { pickchannel(8); }
void FormEq::on_eqbtnout5_clicked() { pickchannel(9); }
void FormEq::on_eqbtnout6_clicked() { pickchannel(10); }
void FormEq::on_eqbtnout7_clicked() { pickchannel(11); }
void FormEq::on_eqbtnout8_clicked() { pickchannel(12); }
void FormEq::on_cbxHPFSlopelow_currentIndexChanged(int index) { xoverslope(low, index); }
void FormEq::on_cbxHPFSlopehigh_currentIndexChanged(int index) { xoverslope(high, index); }
void FormEq::on_btnupeqfreqlow_clicked() { xoverstep(low, +1); }
void FormEq::on_btndowneqfreqlow_clicked() { xoverstep(low, -1); }
void FormEq::on_btnupeqfreqhigh_clicked() { xoverstep(high, +1); }
void FormEq::on_btndowneqfreqhigh_clicked() { xoverstep(high, -1); }
void FormEq::on_Editeqfreqhigh_editingFinished() { xovertyped(high); }
void FormEq::on_Editeqfreqlow_editingFinished() { xovertyped(low); }
void FormEq::on_Editeqfirfreqhigh_editingFinished() { firtyped(high); }
void FormEq::on_Editeqfirfreqlow_editingFinished() { firtyped(low); }
void FormEq::on_btndowneqfreqhigh_2_clicked() { firstep(high, -1); }
void FormEq::on_btnupeqfreqhigh_2_clicked() { firstep(high, +1); }
void FormEq::on_btndowneqfreqlow_2_clicked() { firstep(low, -1); }
void FormEq::on_btnupeqfreqlow_2_clicked() { firstep(low, +1); }
// clang-format on
