#include "formgain.h"

#include "appstate.h"
#include "editgate.h"
#include "hextext.h"
#include "meterbacking.h"
#include "reloadslider.h"
#include "scopedcurrent.h"
#include "senders.h"
#include "showviews.h"
#include "slotsbyname.h"
#include "timing.h"
#include "ui_formgain.h"
#include "unitmodel.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

#include <cmath>

// Stays null until other code assigns it; the constructor does not.
FormGain *formgain = nullptr;

namespace {
const char *mutedstyle = "background-image:url(:/gain/skin/gain-mute.png);";
const char *unmutedstyle = "background-image:url(:/gain/skin/gain-mute-a.png);";
// Height of a meter cover at level 0, when it hides the whole strip.
const int metercover = 85;

// A style sheet set again re-polishes the button even when it is the same text.
void setmuteskin(QPushButton *b, bool muted)
{
    // The comparison is with the button's present sheet, so the two texts above must be the whole
    // style of a mute button: anything else set on it is replaced.
    const QLatin1String want(muted ? mutedstyle : unmutedstyle);
    if (b->styleSheet() != want)
        b->setStyleSheet(want);
}
}

FormGain::FormGain(QWidget *parent)
    : QWidget(parent)
    , pacer(this, 50, channels, &AppState::gainbusy)
    , ui(new Ui::FormGain)
{
    ui->setupUi(this);
    connectslotsbyname(this); // the form leaves it to the view
    EditGate::guard(this);
    // The slots are live from here on, but gainchanged and the others need these arrays, so no
    // slider may move until all are filled. Index 0 to 3 is an input and 4 to 11 an output, in
    // every array alike.
    chbuttons[0] = ui->btnina;
    chbuttons[1] = ui->btninb;
    chbuttons[2] = ui->btninc;
    chbuttons[3] = ui->btnind;
    chbuttons[4] = ui->btnout1;
    chbuttons[5] = ui->btnout2;
    chbuttons[6] = ui->btnout3;
    chbuttons[7] = ui->btnout4;
    chbuttons[8] = ui->btnout5;
    chbuttons[9] = ui->btnout6;
    chbuttons[10] = ui->btnout7;
    chbuttons[11] = ui->btnout8;
    panels[0] = ui->widgetgain1;
    panels[1] = ui->widgetgain2;
    panels[2] = ui->widgetgain3;
    panels[3] = ui->widgetgain4;
    panels[4] = ui->widgetgain5;
    panels[5] = ui->widgetgain6;
    panels[6] = ui->widgetgain7;
    panels[7] = ui->widgetgain8;
    panels[8] = ui->widgetgain9;
    panels[9] = ui->widgetgain10;
    panels[10] = ui->widgetgain11;
    panels[11] = ui->widgetgain12;
    sliders[0] = ui->vlSliderGain;
    sliders[1] = ui->vlSliderGain_2;
    sliders[2] = ui->vlSliderGain_3;
    sliders[3] = ui->vlSliderGain_4;
    sliders[4] = ui->vlSliderGain_5;
    sliders[5] = ui->vlSliderGain_6;
    sliders[6] = ui->vlSliderGain_7;
    sliders[7] = ui->vlSliderGain_8;
    sliders[8] = ui->vlSliderGain_9;
    sliders[9] = ui->vlSliderGain_10;
    sliders[10] = ui->vlSliderGain_11;
    sliders[11] = ui->vlSliderGain_12;
    fields[0] = ui->lineEdit;
    fields[1] = ui->lineEdit_2;
    fields[2] = ui->lineEdit_3;
    fields[3] = ui->lineEdit_4;
    fields[4] = ui->lineEdit_5;
    fields[5] = ui->lineEdit_6;
    fields[6] = ui->lineEdit_7;
    fields[7] = ui->lineEdit_8;
    fields[8] = ui->lineEdit_9;
    fields[9] = ui->lineEdit_10;
    fields[10] = ui->lineEdit_11;
    fields[11] = ui->lineEdit_12;
    mutebtns[0] = ui->btngainm;
    mutebtns[1] = ui->btngainm_2;
    mutebtns[2] = ui->btngainm_3;
    mutebtns[3] = ui->btngainm_4;
    mutebtns[4] = ui->btngainm_5;
    mutebtns[5] = ui->btngainm_6;
    mutebtns[6] = ui->btngainm_7;
    mutebtns[7] = ui->btngainm_8;
    mutebtns[8] = ui->btngainm_9;
    mutebtns[9] = ui->btngainm_10;
    mutebtns[10] = ui->btngainm_11;
    mutebtns[11] = ui->btngainm_12;
    lights[0] = ui->widgetlights;
    lights[1] = ui->widgetlights_2;
    lights[2] = ui->widgetlights_3;
    lights[3] = ui->widgetlights_4;
    lights[4] = ui->widgetlights_5;
    lights[5] = ui->widgetlights_6;
    lights[6] = ui->widgetlights_7;
    lights[7] = ui->widgetlights_8;
    lights[8] = ui->widgetlights_9;
    lights[9] = ui->widgetlights_10;
    lights[10] = ui->widgetlights_11;
    lights[11] = ui->widgetlights_12;
    // One slider step is 0.1 dB: 0 is -40 dB, 400 is 0 dB and 520 is +12 dB. gainchanged, zerogain
    // and entergain rely on this scale.
    for (QSlider *s : sliders)
        s->setRange(0, 520);
    // A mute is the first control reached for: it is taken while the views reload too.
    for (QPushButton *b : mutebtns)
        EditGate::allowinreload(b);

    connect(pacer.sendtimer, &QTimer::timeout, this, &FormGain::timetosend);
    // The pacer gets two ways to send. This one also moves the meter timer; the one set next calls
    // sendgain directly.
    pacer.setsender([this](int c) { sendpaced(c); });
    // A mute goes out at once and leaves the meter polling as it is.
    pacer.setimmediatesender([](int c) { sendgain(c); });
    pacer.setselector([this](int c) {
        if (!chbuttons[c]->isChecked())
            chbuttons[c]->setChecked(true);
    });
    ui->widgetgainlockback->hide();
    for (QWidget *w : lights) {
        // The covers move ten times a second. A cover shows its opaque skin from the top
        // down: a height change need repaint only the rows it gains (and what it gives up),
        // and nothing need be painted beneath it. It paints its skin itself (eventFilter).
        w->setAttribute(Qt::WA_StaticContents);
        w->setAttribute(Qt::WA_OpaquePaintEvent);
        // eventFilter treats the paint event of whatever it watches as a cover's, so it must be
        // installed on the covers alone.
        w->installEventFilter(this);
        w->show();
        // What a shrinking cover uncovers is its strip's lit meter: an opaque backing shows
        // it, so that the window's translucent backgrounds beneath are not drawn again.
        auto *backing = new MeterBacking(w->parentWidget());
        // Taken while the cover still has its size from the form. setlightlevel resizes only the
        // cover, so the backing keeps the full strip.
        backing->setGeometry(w->geometry());
        // Stacking works between siblings, which is why the backing was given the cover's own
        // parent.
        backing->stackUnder(w);
        backing->show();
    }
    // sendpaced uses this timer, so it must exist before the first paced send. Timer ticks need
    // the event loop and cannot arrive inside the constructor.
    metertimer = new QTimer(this);
    connect(metertimer, &QTimer::timeout, this, &FormGain::timetosendlight);
    metertimer->start(100);
}

FormGain::~FormGain()
{
    delete ui;
}

void FormGain::sendpaced(int c)
{
    // The next meter request goes out one full period after a paced gain command.
    metertimer->stop();
    sendgain(c);
    // The full period counts from the moment sendgain has returned, not from its start.
    metertimer->start(100);
}

void FormGain::timetosend()
{
    pacer.ontick();
}

float FormGain::leveldb(int v)
{
    return float(float(v / 10.0) - 40.0);
}

void FormGain::gainchanged(int c, int v)
{
    const float db = leveldb(v);
    fields[c]->setValue(db);
    appstate->gaindb[c] = db;
    // In a reload the slider stores the record's level unless its range clamped it.
    const bool edited = storefield(appstate->curdev->chgain[c].level, v);
    emit updategainvalues(c);
    pacer.change(
        c, sliders[c]->hasFocus(), [this, v](int p) { sliders[p]->setValue(v); }, edited);
}

void FormGain::stepgain(int c, int step)
{
    // The reference captures tie the lambda to this call. A step below 0 or above 520 is ignored.
    pacer.move(c, [&] {
        const int v = sliders[c]->value() + step;
        if (v >= 0 && v <= 520)
            sliders[c]->setValue(v);
    });
}

void FormGain::zerogain(int c)
{
    // 400 / 10 - 40 is 0 dB.
    pacer.move(c, [&] { sliders[c]->setValue(400); });
}

void FormGain::entergain(int c)
{
    // Return applies the field; leaving it by moving the focus does not.
    if (!fields[c]->hasFocus())
        return;
    const double x = fields[c]->value();
    // The inverse of the sum in gainchanged: -3.5 dB gives 400 - 35 = 365 and 12 dB gives 400 +
    // 120 = 520. Digits beyond a tenth are cut towards 0 dB, so -3.57 also gives 365.
    const int v = 400 - int(std::trunc(x * -10.0));
    pacer.move(c, [&] { sliders[c]->setValue(qBound(0, v, 520)); });
}

void FormGain::messgeformpeq(int chindex, int value)
{
    if (chindex < 0 || chindex >= channels)
        return;
    // The channel is checked above, while a value outside 0 to 520 is clamped by the slider.
    pacer.move(chindex, [&] { sliders[chindex]->setValue(value); });
}

void FormGain::togglemute(int c)
{
    if (!EditGate::takes(muteshown, c))
        return;
    // The wait below runs other slots, which may make another unit current: the mute, its
    // frame and its link copies belong to the unit it was clicked on (the group's link flag
    // too, which follows the current unit).
    DeviceRecord *dev = appstate->curdev;
    const bool linked = (c < 4 ? appstate->inlinked : appstate->outlinked) != 0;
    pacer.setcurrent(c);
    GainSetting &g = dev->chgain[c];
    g.mute = g.mute == 0 ? 1 : 0;
    setmuteskin(mutebtns[c], g.mute);
    waitms(50);
    if (appstate->curdev == dev) {
        pacer.sendnow(c);
    } else {
        // The pacer's state belongs to the unit now current; leave it alone.
        ScopedCurrent clicked(dev);
        sendgain(c);
    }
    for (int p : SendPacer::partners(*dev, linked, c))
        dev->chgain[p].mute = g.mute;
    updatemutebtns();
    emit upmetubtns();
}

void FormGain::updatemutebtns()
{
    muteshown = appstate->curdev;
    for (int c = 0; c < channels; ++c)
        setmuteskin(mutebtns[c], appstate->curdev->chgain[c].mute);
}

void FormGain::selectchannel(int chno)
{
    // chno counts from 1 and curch from 0; a chno of 0 gives -1 and leaves the buttons as they
    // are.
    pacer.curch = chno - 1;
    if (chno >= 1 && chno <= channels)
        chbuttons[chno - 1]->setChecked(true);
}

void FormGain::updategain()
{
    selectchannel(appstate->gainchno);
    updatemutebtns();
}

void FormGain::updatenewdata()
{
    // Inside the main window's rebuild the flag is already up and stays up until the
    // rebuild ends; on its own the reload raises and lowers it.
    const byte wasbusy = appstate->gainbusy;
    appstate->gainbusy = 1;
    pacer.reloading = true;
    for (int c = 0; c < channels; ++c)
        reloadslider(
            sliders[c], appstate->curdev->chgain[c].level, [this, c](int v) { gainchanged(c, v); });
    // A slider that already stood at its value ran no handler: its field may still show an
    // earlier unit's value or a text that was typed and never applied.
    for (int c = 0; c < channels; ++c)
        fields[c]->setValue(leveldb(sliders[c]->value()));
    pacer.reloading = false;
    updatemutebtns();
    emit upmetubtns();
    waitms(200);
    appstate->gainbusy = wasbusy;
}

void FormGain::updategainview(int modelindex)
{
    // Done before the model check, so the lock is right even when the model is unknown and nothing
    // else is updated.
    updategainlock();
    if (!unitmodel::knownmodel(modelindex))
        return;
    updatenewdata();
    // Only these channels come and go with the model; the remaining six keep their visibility.
    for (int c : { 2, 3, 8, 9, 10, 11 }) {
        const bool shown = unitmodel::channelshown(modelindex, c);
        chbuttons[c]->setVisible(shown);
        panels[c]->setVisible(shown);
    }
}

void FormGain::updategainlock()
{
    QWidget *cover = ui->widgetgainlockback;
    const DeviceRecord *dev = appstate->curdev;
    // No unit, or one that is offline, leaves the view uncovered whatever its lock state says.
    if (!dev || !dev->online) {
        cover->hide();
        return;
    }
    switch (dev->lockstate) {
    case 1:
    case 2:
        // The mute strip below stays uncovered.
        cover->setGeometry(0, 0, 1014, 535);
        cover->show();
        break;
    // This height includes the mute strip, so mutes are covered as well.
    case 3:
        cover->setGeometry(0, 0, 1014, 700);
        cover->show();
        break;
    default:
        cover->hide();
    }
}

void FormGain::timetosendlight()
{
    // The timer runs on regardless; a tick with no unit, an offline unit or meters switched off
    // just sends nothing.
    if (appstate->curdev && appstate->curdev->online && appstate->meteron)
        sendmeterrequest();
}

// Takes two hex digits per channel, in channel order: "0A1E" sets channel 0 to level 10 and
// channel 1 to level 30. For a short text the later slices are empty, and a slice that yields no
// byte counts as level 0, so those meters go dark instead of keeping old levels.
void FormGain::readlight(QString text)
{
    for (int k = 0; k < channels; ++k) {
        const QByteArray b = hextobytes(text.mid(2 * k, 2));
        // The cast matters where char is signed: 0xC8 would otherwise read as -56 and make the
        // cover taller than the meter instead of removing it.
        setlightlevel(k, b.isEmpty() ? 0 : quint8(b.at(0)));
    }
}

void FormGain::setlightlevel(int chindex, int level)
{
    if (chindex < 0 || chindex >= channels)
        return;
    // The cover shrinks by 1.42 pixels per level: level 0 leaves 85, level 30 leaves 42, and from
    // level 60 on nothing is left. qMax keeps higher levels from giving a negative height.
    const int h = qMax(0, int(metercover - level * 1.42));
    // The top edge is fixed, so a shorter cover reveals the meter from the bottom up.
    lights[chindex]->setGeometry(38, 30, 19, h);
    lights[chindex]->show();
}

bool FormGain::eventFilter(QObject *obj, QEvent *event)
{
    // A meter cover: opaque to the toolkit, so its styled skin is not drawn for it.
    if (event->type() == QEvent::Paint) {
        auto *w = static_cast<QWidget *>(obj);
        QPainter p(w);
        // Limits the drawing to the rows that need it, which is what makes the attributes set in
        // the constructor pay off.
        p.setClipRegion(static_cast<QPaintEvent *>(event)->region());
        QStyleOption opt;
        opt.initFrom(w);
        // Passing the widget lets a style sheet find the rules that apply to it; without it the
        // skin could not be resolved.
        w->style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, w);
        // Returning true ends the event here, so the cover's own paintEvent does not run as well.
        return true;
    }
    return QWidget::eventFilter(obj, event);
}

void FormGain::closeEvent(QCloseEvent *event)
{
    // The view is hidden, not closed, and the meter timer is not stopped by this: meteron alone
    // decides whether requests go on.
    hideview(appstate->subwingain);
    event->ignore();
}

// The slots the form binds by name, one line each.
// clang-format off
void FormGain::on_vlSliderGain_valueChanged(int value) { gainchanged(0, value); }
// Apart from these slider slots, which report a value already set, the gain slots below move a
// slider and so lead back here.
void FormGain::on_vlSliderGain_2_valueChanged(int value) { gainchanged(1, value); }
void FormGain::on_vlSliderGain_3_valueChanged(int value) { gainchanged(2, value); }
void FormGain::on_vlSliderGain_4_valueChanged(int value) { gainchanged(3, value); }
void FormGain::on_vlSliderGain_5_valueChanged(int value) { gainchanged(4, value); }
void FormGain::on_vlSliderGain_6_valueChanged(int value) { gainchanged(5, value); }
void FormGain::on_vlSliderGain_7_valueChanged(int value) { gainchanged(6, value); }
void FormGain::on_vlSliderGain_8_valueChanged(int value) { gainchanged(7, value); }
void FormGain::on_vlSliderGain_9_valueChanged(int value) { gainchanged(8, value); }
void FormGain::on_vlSliderGain_10_valueChanged(int value) { gainchanged(9, value); }
void FormGain::on_vlSliderGain_11_valueChanged(int value) { gainchanged(10, value); }
void FormGain::on_vlSliderGain_12_valueChanged(int value) { gainchanged(11, value); }
void FormGain::on_btnup_clicked() { stepgain(0, +1); }
void FormGain::on_btnup_2_clicked() { stepgain(1, +1); }
void FormGain::on_btnup_3_clicked() { stepgain(2, +1); }
void FormGain::on_btnup_4_clicked() { stepgain(3, +1); }
void FormGain::on_btnup_5_clicked() { stepgain(4, +1); }
void FormGain::on_btnup_6_clicked() { stepgain(5, +1); }
void FormGain::on_btnup_7_clicked() { stepgain(6, +1); }
void FormGain::on_btnup_8_clicked() { stepgain(7, +1); }
void FormGain::on_btnup_9_clicked() { stepgain(8, +1); }
void FormGain::on_btnup_10_clicked() { stepgain(9, +1); }
void FormGain::on_btnup_11_clicked() { stepgain(10, +1); }
void FormGain::on_btnup_12_clicked() { stepgain(11, +1); }
void FormGain::on_btndown_clicked() { stepgain(0, -1); }
void FormGain::on_btndown_2_clicked() { stepgain(1, -1); }
void FormGain::on_btndown_3_clicked() { stepgain(2, -1); }
void FormGain::on_btndown_4_clicked() { stepgain(3, -1); }
void FormGain::on_btndown_5_clicked() { stepgain(4, -1); }
void FormGain::on_btndown_6_clicked() { stepgain(5, -1); }
void FormGain::on_btndown_7_clicked() { stepgain(6, -1); }
void FormGain::on_btndown_8_clicked() { stepgain(7, -1); }
void FormGain::on_btndown_9_clicked() { stepgain(8, -1); }
void FormGain::on_btndown_10_clicked() { stepgain(9, -1); }
void FormGain::on_btndown_11_clicked() { stepgain(10, -1); }
void FormGain::on_btndown_12_clicked() { stepgain(11, -1); }
void FormGain::on_btngainm_clicked() { togglemute(0); }
void FormGain::on_btngainm_2_clicked() { togglemute(1); }
void FormGain::on_btngainm_3_clicked() { togglemute(2); }
void FormGain::on_btngainm_4_clicked() { togglemute(3); }
void FormGain::on_btngainm_5_clicked() { togglemute(4); }
void FormGain::on_btngainm_6_clicked() { togglemute(5); }
void FormGain::on_btngainm_7_clicked() { togglemute(6); }
void FormGain::on_btngainm_8_clicked() { togglemute(7); }
void FormGain::on_btngainm_9_clicked() { togglemute(8); }
void FormGain::on_btngainm_10_clicked() { togglemute(9); }
void FormGain::on_btngainm_11_clicked() { togglemute(10); }
void FormGain::on_btngainm_12_clicked() { togglemute(11); }
void FormGain::on_lineEdit_editingFinished() { entergain(0); }
void FormGain::on_lineEdit_2_editingFinished() { entergain(1); }
void FormGain::on_lineEdit_3_editingFinished() { entergain(2); }
void FormGain::on_lineEdit_4_editingFinished() { entergain(3); }
void FormGain::on_lineEdit_5_editingFinished() { entergain(4); }
void FormGain::on_lineEdit_6_editingFinished() { entergain(5); }
void FormGain::on_lineEdit_7_editingFinished() { entergain(6); }
void FormGain::on_lineEdit_8_editingFinished() { entergain(7); }
void FormGain::on_lineEdit_9_editingFinished() { entergain(8); }
void FormGain::on_lineEdit_10_editingFinished() { entergain(9); }
void FormGain::on_lineEdit_11_editingFinished() { entergain(10); }
void FormGain::on_lineEdit_12_editingFinished() { entergain(11); }
// These reset buttons are not numbered like the channels: Bttton0 and Button1 are channels 0 and
// 1, but Button3 to Button12 are channels 2 to 11. The names, odd spelling included, must match
// the form for the connection to be made.
void FormGain::on_Bttton0_clicked() { zerogain(0); }
void FormGain::on_Button1_clicked() { zerogain(1); }
void FormGain::on_Button3_clicked() { zerogain(2); }
void FormGain::on_Button4_clicked() { zerogain(3); }
void FormGain::on_Button5_clicked() { zerogain(4); }
void FormGain::on_Button6_clicked() { zerogain(5); }
void FormGain::on_Button7_clicked() { zerogain(6); }
void FormGain::on_Button8_clicked() { zerogain(7); }
void FormGain::on_Button9_clicked() { zerogain(8); }
void FormGain::on_Button10_clicked() { zerogain(9); }
void FormGain::on_Button11_clicked() { zerogain(10); }
void FormGain::on_Button12_clicked() { zerogain(11); }
// clang-format on
