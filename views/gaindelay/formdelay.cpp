/*
 * Lets the user set the delay of twelve channels by slider, button, key or typed text, shown in
 * milliseconds, metres or feet. The slider position is the hub: steps, entries and reloads all set
 * the slider, and its change handler writes the text, the shared state and the unit's record
 * before it hands the change to the pacer. The on/off switches go round the sliders, storing their
 * state and sending at once. A reload runs through the same slider handler, with delaybusy and the
 * pacer's reloading flag raised.
 */
#include "formdelay.h"

#include "appstate.h"
#include "editgate.h"
#include "lockcover.h"
#include "reloadslider.h"
#include "senders.h"
#include "showviews.h"
#include "slotsbyname.h"
#include "timing.h"
#include "ui_formdelay.h"
#include "unitmodel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

#include <cmath>

FormDelay *formdelay = nullptr;

namespace {
// The unit stores these constants in single precision; the sums and products around them
// are done in double, and the texts must match the unit's own display to the last digit.
const double half = double(0.005f);
// One slider step is 1/48 ms, held here in hundredths of a millisecond: 48 steps make 100
// hundredths. msfactor is the same step in whole milliseconds.
const float msperstep = 2.0833333f;
const float msfactor = 0.020833333f;
}

FormDelay::FormDelay(QWidget *parent)
    : QDialog(parent)
    , pacer(this, 50, channels, &AppState::delaybusy)
    , ui(new Ui::FormDelay)
{
    ui->setupUi(this);
    // Has to follow setupUi, since it finds the children by the object names given there.
    connectslotsbyname(this); // the form leaves it to the view
    EditGate::guard(this);
    // An index means the same channel in each of these arrays: 0 to 3 are the buttons a to d, 4 to
    // 11 are out1 to out8. The slots at the end pass the index as a plain number, so an array
    // entry and its slots must change together.
    chbuttons[0] = ui->delay_btnina;
    chbuttons[1] = ui->delay_btninb;
    chbuttons[2] = ui->delay_btninc;
    chbuttons[3] = ui->delay_btnind;
    chbuttons[4] = ui->delay_btnout1;
    chbuttons[5] = ui->delay_btnout2;
    chbuttons[6] = ui->delay_btnout3;
    chbuttons[7] = ui->delay_btnout4;
    chbuttons[8] = ui->delay_btnout5;
    chbuttons[9] = ui->delay_btnout6;
    chbuttons[10] = ui->delay_btnout7;
    chbuttons[11] = ui->delay_btnout8;
    panels[0] = ui->widgetdelay1;
    panels[1] = ui->widgetdelay2;
    panels[2] = ui->widgetdelay3;
    panels[3] = ui->widgetdelay4;
    panels[4] = ui->widgetdelay5;
    panels[5] = ui->widgetdelay6;
    panels[6] = ui->widgetdelay7;
    panels[7] = ui->widgetdelay8;
    panels[8] = ui->widgetdelay9;
    panels[9] = ui->widgetdelay10;
    panels[10] = ui->widgetdelay11;
    panels[11] = ui->widgetdelay12;
    sliders[0] = ui->sldrdelaymi;
    sliders[1] = ui->sldrdelaymi_2;
    sliders[2] = ui->sldrdelaymi_3;
    sliders[3] = ui->sldrdelaymi_4;
    sliders[4] = ui->sldrdelaymi_5;
    sliders[5] = ui->sldrdelaymi_6;
    sliders[6] = ui->sldrdelaymi_7;
    sliders[7] = ui->sldrdelaymi_8;
    sliders[8] = ui->sldrdelaymi_9;
    sliders[9] = ui->sldrdelaymi_10;
    sliders[10] = ui->sldrdelaymi_11;
    sliders[11] = ui->sldrdelaymi_12;
    fields[0] = ui->Editdelaymi;
    fields[1] = ui->Editdelaymi_2;
    fields[2] = ui->Editdelaymi_3;
    fields[3] = ui->Editdelaymi_4;
    fields[4] = ui->Editdelaymi_5;
    fields[5] = ui->Editdelaymi_6;
    fields[6] = ui->Editdelaymi_7;
    fields[7] = ui->Editdelaymi_8;
    fields[8] = ui->Editdelaymi_9;
    fields[9] = ui->Editdelaymi_10;
    fields[10] = ui->Editdelaymi_11;
    fields[11] = ui->Editdelaymi_12;
    // The names do not follow the index: delayswitch1 is channel 0, delayswitch01 is channel 4.
    // The spelling delayoswitch3 has to agree with the slot on_delayoswitch3_clicked, or the
    // connection by name finds no object for it.
    switches[0] = ui->delayswitch1;
    switches[1] = ui->delayswitch2;
    switches[2] = ui->delayoswitch3;
    switches[3] = ui->delayswitch4;
    switches[4] = ui->delayswitch01;
    switches[5] = ui->delayswitch02;
    switches[6] = ui->delayswitch03;
    switches[7] = ui->delayswitch04;
    switches[8] = ui->delayswitch05;
    switches[9] = ui->delayswitch06;
    switches[10] = ui->delayswitch07;
    switches[11] = ui->delayswitch08;
    ups[0] = ui->btndelaymiup;
    ups[1] = ui->btndelaymiup_2;
    ups[2] = ui->btndelaymiup_3;
    ups[3] = ui->btndelaymiup_4;
    ups[4] = ui->btndelaymiup_5;
    ups[5] = ui->btndelaymiup_6;
    ups[6] = ui->btndelaymiup_7;
    ups[7] = ui->btndelaymiup_8;
    ups[8] = ui->btndelaymiup_9;
    ups[9] = ui->btndelaymiup_10;
    ups[10] = ui->btndelaymiup_11;
    ups[11] = ui->btndelaymiup_12;
    downs[0] = ui->btndelaymidown;
    downs[1] = ui->btndelaymidown_2;
    downs[2] = ui->btndelaymidown_3;
    downs[3] = ui->btndelaymidown_4;
    downs[4] = ui->btndelaymidown_5;
    downs[5] = ui->btndelaymidown_6;
    downs[6] = ui->btndelaymidown_7;
    downs[7] = ui->btndelaymidown_8;
    downs[8] = ui->btndelaymidown_9;
    downs[9] = ui->btndelaymidown_10;
    downs[10] = ui->btndelaymidown_11;
    downs[11] = ui->btndelaymidown_12;
    // The lower end of 0 also serves enterdelay, which leaves it to setValue to raise a negative
    // entry to 0.
    for (QSlider *s : sliders)
        s->setRange(0, maxdelay);
    // These slot names do not start with "on_", so connectslotsbyname passes over them and each
    // button needs a connect of its own.
    connect(ups[0], &QPushButton::clicked, this, &FormDelay::onbtndelaymichecked);
    connect(downs[0], &QPushButton::clicked, this, &FormDelay::onbtndelaymidown);
    connect(ups[1], &QPushButton::clicked, this, &FormDelay::onbtndelaymichecked2);
    connect(downs[1], &QPushButton::clicked, this, &FormDelay::onbtndelaymidown2);
    connect(ups[2], &QPushButton::clicked, this, &FormDelay::onbtndelaymichecked3);
    connect(downs[2], &QPushButton::clicked, this, &FormDelay::onbtndelaymidown3);
    connect(ups[3], &QPushButton::clicked, this, &FormDelay::onbtndelaymichecked4);
    connect(downs[3], &QPushButton::clicked, this, &FormDelay::onbtndelaymidown4);
    connect(ups[4], &QPushButton::clicked, this, &FormDelay::onbtndelaymichecked5);
    connect(downs[4], &QPushButton::clicked, this, &FormDelay::onbtndelaymidown5);
    connect(ups[5], &QPushButton::clicked, this, &FormDelay::onbtndelaymichecked6);
    connect(downs[5], &QPushButton::clicked, this, &FormDelay::onbtndelaymidown6);
    connect(ups[6], &QPushButton::clicked, this, &FormDelay::onbtndelaymichecked7);
    connect(downs[6], &QPushButton::clicked, this, &FormDelay::onbtndelaymidown7);
    connect(ups[7], &QPushButton::clicked, this, &FormDelay::onbtndelaymichecked8);
    connect(downs[7], &QPushButton::clicked, this, &FormDelay::onbtndelaymidown8);
    connect(ups[8], &QPushButton::clicked, this, &FormDelay::onbtndelaymichecked9);
    connect(downs[8], &QPushButton::clicked, this, &FormDelay::onbtndelaymidown9);
    connect(ups[9], &QPushButton::clicked, this, &FormDelay::onbtndelaymichecked10);
    connect(downs[9], &QPushButton::clicked, this, &FormDelay::onbtndelaymidown10);
    connect(ups[10], &QPushButton::clicked, this, &FormDelay::onbtndelaymichecked11);
    connect(downs[10], &QPushButton::clicked, this, &FormDelay::onbtndelaymidown11);
    connect(ups[11], &QPushButton::clicked, this, &FormDelay::onbtndelaymichecked12);
    connect(downs[11], &QPushButton::clicked, this, &FormDelay::onbtndelaymidown12);
    connect(pacer.sendtimer, &QTimer::timeout, this, &FormDelay::timetosend);
    pacer.setsender([](int c) { senddelay(c); });
    // The captured view outlives this callback's holder, because the pacer is a member of the
    // view.
    pacer.setselector([this](int c) {
        if (!chbuttons[c]->isChecked())
            chbuttons[c]->setChecked(true);
    });
    ui->widgetdelaylockback->hide();
}

FormDelay::~FormDelay()
{
    // Frees only the struct of widget pointers. The widgets are children of the dialog and go with
    // its base class.
    delete ui;
}

// Turns a slider step into milliseconds. The small addend lifts products that would land just
// under a round value: 48 * 0.020833333 is slightly below 1, while 48.005 * 0.020833333 is about
// 1.0001.
float FormDelay::delaymillis(int v)
{
    return float((v + half) * 0.020833333);
}

// Metres come from the time cut to hundredths of a millisecond, and feet from the metres cut to
// whole centimetres, so each unit carries the rounding of the one before. Step 48 is 1.00 ms; q =
// 100 gives 0.344427 m, shown as 0.34; cm = 34 gives 1.1155 ft, shown as 1.12. Converting feet
// straight from the time could change the last digit.
QString FormDelay::delaytext(int v, int unit)
{
    const float ms = delaymillis(v);
    const int q = int(std::trunc((ms + half) * 100));
    const float m = float(q * 0.00344427);
    const int cm = int(std::trunc((m + half) * 100));
    const float ft = float(cm * 0.032808399);
    const float shown = unit == 0 ? ms : unit == 1 ? m : ft;
    return QString("%1").arg(double(shown), 0, 'f', 2);
}

// Turns typed text back into a slider step, the reverse of delaytext. In milliseconds "1.00" gives
// q = 100, and 100 / 2.0833333 rounds to step 48. Text that is not a finite number counts as 0.
int FormDelay::delayentry(const QString &text, int unit)
{
    bool ok = false;
    float x = text.toFloat(&ok);
    if (!ok || !std::isfinite(x))
        x = 0;
    float t = float(x + half);
    t = float(t * 100.0f);
    // Kept in floating point: a huge entry must clamp, not overflow an int.
    const float q = std::trunc(t);
    // q is in hundredths of the chosen unit. Metres and feet are first brought to milliseconds,
    // then divided by the length of a step: 1.12 ft is q = 112, about 0.991 ms, or 47.57 steps,
    // which rounds to 48.
    double s;
    if (unit == 0)
        s = q / double(msperstep);
    else if (unit == 1)
        s = q / 34.4427 / double(msfactor);
    else
        s = q / 328.08399 / 0.344427 / double(msfactor);
    s = std::trunc(s + 0.5);
    // The two ends lie one step outside the slider's range on purpose: maxdelay + 1 tells
    // enterdelay that the entry was too large, and -1 stands for any entry that rounds below zero.
    return int(qBound(-1.0, s, double(maxdelay + 1)));
}

// Channels 0 to 3 share one unit box and 4 to 11 the other. Index 0 is milliseconds, 1 metres, 2
// feet; a box with nothing selected gives -1, which callers have to expect.
int FormDelay::unitof(int c) const
{
    return (c < 4 ? ui->comboBox_3 : ui->comboBox_4)->currentIndex();
}

// Runs for every slider move, whether by the user or by code. It needs a current unit, since it
// writes straight into that unit's record. The comparison that sets edited must come before the
// record is overwritten, or it would never find a difference.
void FormDelay::delaychanged(int c, int v)
{
    const int unit = unitof(c);
    if (unit >= 0 && unit <= 2)
        fields[c]->setText(delaytext(v, unit));
    appstate->delayms[c] = delaymillis(v);
    DelaySetting &d = appstate->curdev->delay[c];
    // In a reload the slider stores the record's delay unless its range clamped it.
    const bool edited = (d.lo | d.hi << 8) != v;
    // The record keeps the step as a low and a high byte: 300 is stored as lo = 44 and hi = 1, and
    // reads back as 44 | 1 << 8.
    d.lo = byte(v & 0xff);
    d.hi = v >> 8;
    // Emitted once the record and delayms hold the new value, so a directly connected receiver
    // reads the new delay from either.
    emit updatedelayvalues(c);
    // The callback sets another slider to the same step, which runs this handler again for that
    // channel. A slider already at the step emits nothing, so this cannot go round endlessly.
    pacer.change(
        c, sliders[c]->hasFocus(), [this, v](int p) { sliders[p]->setValue(v); }, edited);
}

// Moves a channel by one step for the buttons and the arrow keys. A step past either end is
// dropped, so the slider stays where it is.
void FormDelay::stepdelay(int c, int step)
{
    pacer.move(c, [&] {
        const int v = sliders[c]->value() + step;
        if (v >= 0 && v <= maxdelay)
            sliders[c]->setValue(v);
    });
}

// Applies a typed delay. An entry up to the maximum only moves the slider, whose handler then
// rewrites the field in its usual form.
void FormDelay::enterdelay(int c)
{
    // Return applies the field; leaving it by moving the focus does not.
    if (!fields[c]->hasFocus())
        return;
    const int unit = unitof(c);
    const int s = delayentry(fields[c]->text(), unit);
    if (s <= maxdelay) {
        pacer.move(c, [&] { sliders[c]->setValue(s); });
        return;
    }
    // The order matters: moving the slider writes its own text, so the fixed top text has to
    // follow. It also replaces the typed text when the slider was already at the maximum and ran
    // no handler.
    pacer.move(c, [&] { sliders[c]->setValue(maxdelay); });
    const float top = unit == 0 ? 1000.0f : unit == 1 ? 344.43f : 1130.02f;
    fields[c]->setText(QString("%1").arg(double(top), 0, 'f', 2));
}

// The new state is in the record before sendnow is called for the channel. The partners then get
// the same state in their switch and record, with no sendnow of their own here.
void FormDelay::switchdelay(int c)
{
    pacer.setcurrent(c);
    const bool on = switches[c]->isChecked();
    const byte state = on ? 0x80 : 0;
    appstate->curdev->delay[c].delayon = state;
    pacer.sendnow(c);
    for (int p : SendPacer::partners(c)) {
        // setChecked does not emit clicked, so a partner's switch does not come back into this
        // method.
        switches[p]->setChecked(on);
        appstate->curdev->delay[p].delayon = state;
    }
}

// Rewrites the texts of one group in a newly chosen unit: group 0 is channels 0 to 3, otherwise 4
// to 11. The steps are read from the sliders, so no delay changes and nothing is sent.
void FormDelay::showunit(int group, int unit)
{
    if (unit < 0 || unit > 2)
        return;
    const int first = group == 0 ? 0 : 4;
    const int last = group == 0 ? 3 : 11;
    for (int c = first; c <= last; ++c)
        fields[c]->setText(delaytext(sliders[c]->value(), unit));
}

void FormDelay::timetosend()
{
    pacer.ontick();
}

// Sets a delay by channel index and step, through the same path as the user's own moves. An index
// outside the channels is ignored, and the slider clamps the value to its range.
void FormDelay::messgeformpeq(int chindex, int value)
{
    if (chindex < 0 || chindex >= channels)
        return;
    pacer.move(chindex, [&] { sliders[chindex]->setValue(value); });
}

// delaychno counts from 1 while the pacer and the arrays count from 0. With delaychno 0 the
// pacer's channel becomes -1 and the buttons stay as they are.
void FormDelay::updatedelay()
{
    const int chno = appstate->delaychno;
    pacer.curch = chno - 1;
    if (chno >= 1 && chno <= channels)
        chbuttons[chno - 1]->setChecked(true);
}

// Loads the current unit's delays into the controls; there must be a current unit.
void FormDelay::updatenewdata()
{
    // Inside the main window's rebuild the flag is already up and stays up until the
    // rebuild ends; on its own the reload raises and lowers it.
    const byte wasbusy = appstate->delaybusy;
    appstate->delaybusy = 1;
    const DeviceRecord *dev = appstate->curdev;
    // Setting the switches here sends nothing, as their slots answer to clicked only. Exactly 0x80
    // counts as on.
    for (int c = 0; c < channels; ++c)
        switches[c]->setChecked(dev->delay[c].delayon == 0x80);
    pacer.reloading = true;
    for (int c = 0; c < channels; ++c)
        reloadslider(sliders[c], dev->delay[c].lo | dev->delay[c].hi << 8,
            [this, c](int v) { delaychanged(c, v); });
    // A slider that already stood at its value ran no handler: its field may still show an
    // earlier unit's value or a text that was typed and never applied.
    showunit(0, ui->comboBox_3->currentIndex());
    showunit(1, ui->comboBox_4->currentIndex());
    pacer.reloading = false;
    // The reloading flag is already down, but delaybusy stays up through this wait, in which other
    // slots may run.
    waitms(200);
    appstate->delaybusy = wasbusy;
}

void FormDelay::updatedelaylock()
{
    ui->widgetdelaylockback->setVisible(LockCover::locked());
}

// For a model that is not known only the lock cover is updated; the controls keep what they showed
// before.
void FormDelay::updatedelayview(int modelindex)
{
    updatedelaylock();
    if (!unitmodel::knownmodel(modelindex))
        return;
    updatenewdata();
    // Only these channels depend on the model. Channels 0, 1 and 4 to 7 are left alone here, so
    // they need no entry.
    for (int c : { 2, 3, 8, 9, 10, 11 }) {
        const bool shown = unitmodel::channelshown(modelindex, c);
        chbuttons[c]->setVisible(shown);
        panels[c]->setVisible(shown);
        switches[c]->setVisible(shown);
    }
}

void FormDelay::keyPressEvent(QKeyEvent *event)
{
    // Every key stops here: Escape must not close the view, Return must not press a button.
    event->accept();
    // Up raises the delay by one step and Down lowers it. A line edit does not use these keys
    // itself, so they travel on to the dialog.
    const int step = event->key() == Qt::Key_Up ? 1 : event->key() == Qt::Key_Down ? -1 : 0;
    if (step == 0)
        return;
    // The arrows act on the channel whose text field has the focus; with the focus elsewhere the
    // key is swallowed without effect.
    for (int c = 0; c < channels; ++c)
        if (fields[c]->hasFocus()) {
            stepdelay(c, step);
            return;
        }
}

void FormDelay::closeEvent(QCloseEvent *event)
{
    hideview(appstate->subwindelay);
    // Without this the dialog itself would close inside its sub-window, and showing the sub-window
    // again would not bring it back.
    event->ignore();
}

// The slots the form binds by name, one line each.
// clang-format off
void FormDelay::onbtndelaymichecked() { stepdelay(0, +1); }
void FormDelay::onbtndelaymidown() { stepdelay(0, -1); }
void FormDelay::onbtndelaymichecked2() { stepdelay(1, +1); }
void FormDelay::onbtndelaymidown2() { stepdelay(1, -1); }
void FormDelay::onbtndelaymichecked3() { stepdelay(2, +1); }
void FormDelay::onbtndelaymidown3() { stepdelay(2, -1); }
void FormDelay::onbtndelaymichecked4() { stepdelay(3, +1); }
void FormDelay::onbtndelaymidown4() { stepdelay(3, -1); }
void FormDelay::onbtndelaymichecked5() { stepdelay(4, +1); }
void FormDelay::onbtndelaymidown5() { stepdelay(4, -1); }
void FormDelay::onbtndelaymichecked6() { stepdelay(5, +1); }
void FormDelay::onbtndelaymidown6() { stepdelay(5, -1); }
void FormDelay::onbtndelaymichecked7() { stepdelay(6, +1); }
void FormDelay::onbtndelaymidown7() { stepdelay(6, -1); }
void FormDelay::onbtndelaymichecked8() { stepdelay(7, +1); }
void FormDelay::onbtndelaymidown8() { stepdelay(7, -1); }
void FormDelay::onbtndelaymichecked9() { stepdelay(8, +1); }
void FormDelay::onbtndelaymidown9() { stepdelay(8, -1); }
void FormDelay::onbtndelaymichecked10() { stepdelay(9, +1); }
void FormDelay::onbtndelaymidown10() { stepdelay(9, -1); }
void FormDelay::onbtndelaymichecked11() { stepdelay(10, +1); }
void FormDelay::onbtndelaymidown11() { stepdelay(10, -1); }
void FormDelay::onbtndelaymichecked12() { stepdelay(11, +1); }
void FormDelay::onbtndelaymidown12() { stepdelay(11, -1); }
void FormDelay::on_Editdelaymi_editingFinished() { enterdelay(0); }
void FormDelay::on_Editdelaymi_2_editingFinished() { enterdelay(1); }
void FormDelay::on_Editdelaymi_3_editingFinished() { enterdelay(2); }
void FormDelay::on_Editdelaymi_4_editingFinished() { enterdelay(3); }
void FormDelay::on_Editdelaymi_5_editingFinished() { enterdelay(4); }
void FormDelay::on_Editdelaymi_6_editingFinished() { enterdelay(5); }
void FormDelay::on_Editdelaymi_7_editingFinished() { enterdelay(6); }
void FormDelay::on_Editdelaymi_8_editingFinished() { enterdelay(7); }
void FormDelay::on_Editdelaymi_9_editingFinished() { enterdelay(8); }
void FormDelay::on_Editdelaymi_10_editingFinished() { enterdelay(9); }
void FormDelay::on_Editdelaymi_11_editingFinished() { enterdelay(10); }
void FormDelay::on_Editdelaymi_12_editingFinished() { enterdelay(11); }
// valueChanged also fires when code moves the slider, which is how steps, typed entries and
// reloads reach delaychanged.
void FormDelay::on_sldrdelaymi_valueChanged(int value) { delaychanged(0, value); }
void FormDelay::on_sldrdelaymi_2_valueChanged(int value) { delaychanged(1, value); }
void FormDelay::on_sldrdelaymi_3_valueChanged(int value) { delaychanged(2, value); }
void FormDelay::on_sldrdelaymi_4_valueChanged(int value) { delaychanged(3, value); }
void FormDelay::on_sldrdelaymi_5_valueChanged(int value) { delaychanged(4, value); }
void FormDelay::on_sldrdelaymi_6_valueChanged(int value) { delaychanged(5, value); }
void FormDelay::on_sldrdelaymi_7_valueChanged(int value) { delaychanged(6, value); }
void FormDelay::on_sldrdelaymi_8_valueChanged(int value) { delaychanged(7, value); }
void FormDelay::on_sldrdelaymi_9_valueChanged(int value) { delaychanged(8, value); }
void FormDelay::on_sldrdelaymi_10_valueChanged(int value) { delaychanged(9, value); }
void FormDelay::on_sldrdelaymi_11_valueChanged(int value) { delaychanged(10, value); }
void FormDelay::on_sldrdelaymi_12_valueChanged(int value) { delaychanged(11, value); }
void FormDelay::on_delayswitch1_clicked() { switchdelay(0); }
void FormDelay::on_delayswitch2_clicked() { switchdelay(1); }
void FormDelay::on_delayoswitch3_clicked() { switchdelay(2); }
void FormDelay::on_delayswitch4_clicked() { switchdelay(3); }
void FormDelay::on_delayswitch01_clicked() { switchdelay(4); }
void FormDelay::on_delayswitch03_clicked() { switchdelay(6); }
void FormDelay::on_delayswitch02_clicked() { switchdelay(5); }
void FormDelay::on_delayswitch04_clicked() { switchdelay(7); }
void FormDelay::on_delayswitch05_clicked() { switchdelay(8); }
void FormDelay::on_delayswitch06_clicked() { switchdelay(9); }
void FormDelay::on_delayswitch07_clicked() { switchdelay(10); }
void FormDelay::on_delayswitch08_clicked() { switchdelay(11); }
// The index is -1 when the box loses its selection; showunit then leaves the texts as they are.
void FormDelay::on_comboBox_3_currentIndexChanged(int index) { showunit(0, index); }
void FormDelay::on_comboBox_4_currentIndexChanged(int index) { showunit(1, index); }
// clang-format on
