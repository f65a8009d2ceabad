#include "formeq.h"

#include "appstate.h"
#include "ccurvewidget.h"
#include "editgate.h"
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
#include "ui_formphase.h"
#include "unitmodel.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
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
}

FormEq::FormEq(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::FormEq)
    , pacer(this, 50, DeviceRecord::outputs * parts, &AppState::peqbusy,
          SendPacer::burstrestart | SendPacer::editsonly)
    , mutepacer(this, 50, channels, &AppState::gainbusy)
{
    ui->setupUi(this);
    connectslotsbyname(this); // the form leaves it to the view
    EditGate::guard(this);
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
    EditGate::allowinreload(ui->eq_btngainm);
    mutepacer.setsender([](int c) { sendgain(c); });
    connect(mutepacer.sendtimer, &QTimer::timeout, this, [this] { mutepacer.ontick(); });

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
    FormPhase *phase = bands()->phasewindow;
    // The main window is application-modal: a window that is not its own gets no input, not
    // even the window manager's close, so the user could never close these two. As windows
    // of the main window they take it, and stay windows of their own.
    if (QWidget *top = parent ? parent->window() : nullptr) {
        firview->setParent(top, firview->windowFlags());
        phase->setParent(top, phase->windowFlags());
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const int right = screen->geometry().width() - 30;
        firview->move(right - firview->frameGeometry().width(), 25);
        // Without a window manager a window stays where it is put: below the FIR window, so
        // neither covers the main window's menus and tool bar; the gap leaves room for the
        // FIR window's title bar where there is one.
        phase->move(right - phase->frameGeometry().width(),
            firview->y() + firview->frameGeometry().height() + 50);
    }
    // Windows of their own, which edit the shown channel as the view does.
    EditGate::guard(firview);
    EditGate::guard(phase);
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

void FormEq::closewindows()
{
    firview->close();
    bands()->phasewindow->close();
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
    guardedreload(true);
}

// A pick or reload during a running reload's wait (a held channel button repeats) is only
// noted: the running reload goes on to the latest state when its wait ends, rather than
// nesting another.
void FormEq::guardedreload(bool pick)
{
    if (reloading) {
        (pick ? pickpending : reloadpending) = true;
        return;
    }
    reloading = true;
    const auto done = qScopeGuard([this] { reloading = false; });
    if (pick)
        showchannel();
    else
        loadchannel();
    runpending();
}

void FormEq::showchannel()
{
    const int chno = appstate->eqchno;
    if (chno < 1 || chno > channels)
        return;
    // A pick noted during a reload may name a channel the unit made current meanwhile lacks.
    curch = appstate->peqch
        = unitmodel::channelon(unitmodel::modelindexof(appstate->curdev->devtype), chno - 1);
    appstate->eqchno = curch + 1;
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
    if (!unitmodel::knownmodel(modelindex))
        return;
    // Every edit of a channel the unit lacks would still go to it: the view moves to one it
    // has, on the same side, so the output area stays as it is.
    if (!unitmodel::channelshown(modelindex, curch)) {
        curch = appstate->peqch = unitmodel::channelon(modelindex, curch);
        appstate->eqchno = curch + 1;
        chbuttons[curch]->setChecked(true);
    }
    updatenewdata();
    for (int c : { 2, 3, 8, 9, 10, 11 })
        chbuttons[c]->setVisible(unitmodel::channelshown(modelindex, c));
    if (unitmodel::inputsofmodel(modelindex) == 2) {
        addslopeitems();
        scrollpos2 = 1;
        ui->vlSlidereqview->setValue(4);
        ui->vlSlidereqview->show();
        ui->vlSlidereqview_2->hide();
        placebands(0, 500);
    } else {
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
    guardedreload(false);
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
    muteshown = appstate->curdev;
    muteshownch = curch;
    ui->eq_btngainm->setStyleSheet(g.mute ? muted : unmuted);
    ui->eq_btngainm->setChecked(g.mute != 0);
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
    if (muteshownch != curch || !EditGate::takes(muteshown, curch)) {
        // The click has checked or unchecked the button already; it stays as it was drawn.
        ui->eq_btngainm->setChecked(!ui->eq_btngainm->isChecked());
        return;
    }
    GainSetting &g = appstate->curdev->chgain[curch];
    g.mute = g.mute ? 0 : 1;
    ui->eq_btngainm->setStyleSheet(g.mute ? muted : unmuted);
    ui->eq_btngainm->setChecked(g.mute != 0);
    mutepacer.sendnow(curch);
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
// clang-format on
