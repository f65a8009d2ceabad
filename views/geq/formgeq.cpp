/*
 * Shows the graphic EQ of one channel at a time and writes edits into the current unit's record. A
 * slider move passes through bandmoved, which stores the band word, reports it to the pacer and
 * copies it to linked channels; the pacer's timer then drives the sends, while a band's bypass
 * button asks for its send directly. The handlers act on the channel in curch, so it has to be set
 * before updatenewdata reloads the widgets. During a reload the loading flag keeps slider signals
 * from being stored as edits, and geqbusy is raised for the pacer and other code that shares it.
 */
#include "formgeq.h"

#include "appstate.h"
#include "editgate.h"
#include "filtertables.h"
#include "senders.h"
#include "showviews.h"
#include "slotsbyname.h"
#include "timing.h"
#include "ui_formgeq.h"
#include "unitmodel.h"

#include <QCloseEvent>
#include <QTimer>

// Starts null, and the constructor does not set it, so the code that creates the view has to
// assign it.
FormGeq *formgeq = nullptr;

namespace {
// Gains are stored as tenths of a dB offset by 300, so they are never negative: 0 is -30.0 dB, 300
// is 0 dB and the maximum of 450 is +15.0 dB.
constexpr int zerogain = 300;
constexpr int maxgain = 450;
// The whole-channel EQ bypass in a channel's bypassflags byte, separate from the per-band bypass,
// which is bit 15 of each band word.
constexpr byte geqbypassbit = 0x10;

// The position in this list is the channel index used throughout: 0 to 3 are the inputs and 4 to
// 11 the outputs. The pickchannel slots at the end of the file rely on the same order.
const char *const chnames[FormGeq::channels]
    = { "btngeqina", "btngeqinb", "btngeqinc", "btngeqind", "btngeqout1", "btngeqout2",
          "btngeqout3", "btngeqout4", "btngeqout5", "btngeqout6", "btngeqout7", "btngeqout8" };

// Band 1 carries no suffix, band b >= 2 "_b".
template <class T> T *bandwidget(QWidget *root, const char *stem, int band)
{
    // Takes a zero-based band and builds the form's one-based name: band 0 gives "slidergeqgain",
    // band 1 gives "slidergeqgain_2" and band 30 gives "slidergeqgain_31".
    const QString name
        = QString::fromLatin1(stem) + (band == 0 ? QString() : QString("_%1").arg(band + 1));
    // findChild gives null when no child has this name and type. The constructor uses the result
    // unchecked, so the form must contain a slider, a bypass button and a zero button for every
    // band.
    return root->findChild<T *>(name);
}

double bandgaindb(int value)
{
    // Dividing by 10.0 keeps the tenths: 315 gives 1.5 dB, where integer division would give 1.
    return (value - zerogain) / 10.0;
}

// The gain a band word holds, as far as a slider can show it: a word from a file may hold
// anything in its 15 bits.
int shownvalue(int word)
{
    // The mask drops the bypass bit before the bounds apply. For example 0x81F4 is a bypassed band
    // holding 500; it masks to 500 and is shown as 450, or +15.0 dB.
    return qBound(0, word & 0x7FFF, maxgain);
}

bool linkedgroup(int chindex)
{
    // Inputs and outputs are linked separately, so the side the channel is on decides which flag
    // counts.
    return (chindex < DeviceRecord::inputs ? appstate->inlinked : appstate->outlinked) != 0;
}

int key(int chindex, int band)
{
    // Gives each channel and band pair one number for the pacer. With 31 bands, channel 2 band 5
    // becomes 2 * 31 + 5 = 67, and the sender set in the constructor gets them back as 67 / 31 = 2
    // and 67 % 31 = 5.
    return chindex * FormGeq::bands + band;
}
}

FormGeq::FormGeq(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormGeq)
    , pacer(this, 50, channels * bands, &AppState::geqbusy,
          SendPacer::burstrestart | SendPacer::editsonly)
{
    // The child widgets exist only after this call, so the slot binding and the lookups by name
    // below must follow it.
    ui->setupUi(this);
    connectslotsbyname(this); // the form leaves it to the view
    EditGate::guard(this);
    QWidget *root = ui->widgetgeq;
    for (int b = 0; b < bands; ++b) {
        sliders[b] = bandwidget<QSlider>(root, "slidergeqgain", b);
        passes[b] = bandwidget<QPushButton>(root, "btngeqpass", b);
        zeros[b] = bandwidget<QPushButton>(root, "btngeqset0", b);
        // The slots are bound by now, so a range change that shifts the value runs bandmoved at
        // once. That handler uses the slider and the bypass button of the band, which is why both
        // are looked up first.
        sliders[b]->setRange(0, maxgain);
        for (QWidget *w : { static_cast<QWidget *>(sliders[b]), static_cast<QWidget *>(passes[b]),
                 static_cast<QWidget *>(zeros[b]) })
            covered.add(w);
    }
    // The button that resets all bands has no slider of its own, so the loop does not reach it and
    // it is added to the locked set here.
    covered.add(ui->btngeqset0_32);
    for (int c = 0; c < channels; ++c)
        chbuttons[c] = root->findChild<QPushButton *>(chnames[c]);

    // Undoes key(): the quotient is the channel and the remainder the band. The divisor must stay
    // the same as the factor in key(), or sends would go to the wrong band.
    pacer.setsender([](int k) { sendgeqband(k / bands, k % bands); });
    connect(pacer.sendtimer, &QTimer::timeout, this, &FormGeq::timetosend);
    // The lock backing stays hidden until updategeqlock finds the view locked.
    ui->widgetgeqlockback->hide();
}

FormGeq::~FormGeq()
{
    // Frees only the struct of pointers; the widgets themselves are children of this view and are
    // deleted by the QWidget destructor that runs afterwards.
    delete ui;
}

QString FormGeq::bandtip(int band, int value)
{
    // Expects a gain without the bypass bit. A value of 285 reads "Gain:-1.5dB", with the band's
    // frequency from the table on the second line.
    return QString("Gain:%1dB\nFreq:%2Hz")
        .arg(QString::number(bandgaindb(value), 'f', 1), QString::number(geqfreqtabat(band)));
}

void FormGeq::redraw()
{
    // update() only schedules a paint, so several calls in one handler merge into a single repaint
    // of the curve.
    ui->widgetgeqdraw->update();
}

// Runs for each slider value change, whether from the user, from setbandzero or from a reload. The
// display parts, meaning the curve value and the tips, are done in all cases; storing and linking
// are skipped while loading is set.
void FormGeq::bandmoved(int b, int v)
{
    if (!appstate || !appstate->curdev)
        return;
    DeviceRecord *dev = appstate->curdev;
    appstate->geqdb[b] = bandgaindb(v);
    const QString text = bandtip(b, v);
    sliders[b]->setToolTip(text);
    // linkgeqband takes the band from this field and not as an argument, so it must be set before
    // that call.
    curband = byte(b);
    ui->widgetgeqdraw->showbandtip(b, text);
    const bool flag = passes[b]->isChecked();
    // A reload shows the nearest gain the slider offers and leaves the record's word: band
    // values reach a unit only inside a program, so a clamp stored here would be saved to a
    // file while the unit keeps its own.
    if (loading) {
        pacer.count(key(curch, b), false);
        return;
    }
    // Read before setgeq overwrites the word, so the pacer can be told whether this move really
    // changed it.
    const int before = dev->geq[curch][b];
    dev->setgeq(curch, b, v, flag);
    pacer.count(key(curch, b), dev->geq[curch][b] != before);
    linkgeqband(flag, v);
}

// Runs on clicked, when the button already shows its new state, so isChecked() is the state to
// store. setChecked() in a reload does not emit clicked and so never gets here.
void FormGeq::bandbypassed(int b)
{
    if (!appstate || !appstate->curdev)
        return;
    curband = byte(b);
    // The word is written whole, so the gain has to go with the flag. It comes from the slider,
    // which ends at 450: a stored gain of 500 becomes 450 with this click.
    const int v = sliders[b]->value();
    const bool flag = passes[b]->isChecked();
    appstate->curdev->setgeq(curch, b, v, flag);
    pacer.setcurrent(key(curch, b));
    // A bypass change uses sendnow, where slider moves are reported through count.
    pacer.sendnow(key(curch, b));
    // A bypassed band is drawn flat.
    redraw();
    linkgeqband(flag, v);
}

// Copies the gain and bypass of the band in curband to the records of the linked channels. It
// makes no pacer call for them, and it relies on its callers having checked that there is a
// current unit.
void FormGeq::linkgeqband(bool flag, int value)
{
    DeviceRecord *dev = appstate->curdev;
    for (int p : SendPacer::partners(*dev, linkedgroup(curch), curch))
        dev->setgeq(p, curband, value, flag);
}

void FormGeq::setbandzero(int band)
{
    // Going through the slider lets bandmoved do the storing, pacing and linking. A slider already
    // at 300 emits no signal, so nothing is stored then.
    if (band >= 0 && band < bands)
        sliders[band]->setValue(zerogain);
}

// Resets the bands one by one, skipping those already at 0 dB. While the channel is still on
// display it moves the sliders and waits after each, so 31 changed bands take about 31 * 400 ms =
// 12.4 s. The user can pick another channel or unit in that time, so the conditions are checked
// again for each band.
void FormGeq::setallzero()
{
    DeviceRecord *dev = appstate ? appstate->curdev : nullptr;
    if (!dev)
        return;
    // The reset belongs to the channel and unit it was started on, whatever is picked while
    // it waits.
    const int ch = curch;
    // Taken once, so the whole reset follows the link state it began with even if linking is
    // switched during a wait.
    const bool linked = linkedgroup(ch);
    bool stale = false;
    for (int b = 0; b < bands; ++b) {
        // Read afresh for each band, since edits may have arrived during the waits. The bypass bit
        // is ignored in the comparison: a bypassed band at 0 dB counts as done.
        const int word = dev->geq[ch][b];
        if ((word & 0x7FFF) == zerogain)
            continue;
        // The last condition catches a slider that stands at 300 while the record holds another
        // gain. Setting it would emit nothing and leave the word as it is, so the record is
        // written directly instead.
        if (appstate->curdev == dev && curch == ch && sliders[b]->value() != zerogain) {
            setbandzero(b);
            // Long enough for the send timer to hand this band over before the next changes.
            waitms(400);
            continue;
        }
        // Not on the sliders (any more): the record alone, links included.
        const bool flag = word & 0x8000;
        const QList<int> partners = SendPacer::partners(*dev, linked, ch);
        dev->setgeq(ch, b, zerogain, flag);
        for (int p : partners)
            dev->setgeq(p, b, zerogain, flag);
        // Pacer keys hold a channel and a band but no unit, so a change to a unit that is no
        // longer current must not be counted: it would be taken for the same band of the unit now
        // shown.
        if (appstate->curdev == dev) {
            pacer.count(key(ch, b));
            // Remembers that a channel now on display received copies. The reload waits until the
            // loop has ended, so it happens once and not for each band.
            stale = stale || partners.contains(curch);
        }
    }
    // A channel linked with the reset one was picked meanwhile: its sliders show the copies.
    if (stale && appstate->curdev == dev)
        updatenewdata();
}

void FormGeq::on_btneqbypassxx_clicked()
{
    DeviceRecord *dev = appstate ? appstate->curdev : nullptr;
    if (!dev)
        return;
    // The new state comes from the record's bit and not from the button, and is worked out once,
    // before any flags change.
    const bool on = !(dev->bypassflags[curch] & geqbypassbit);
    // Bits 0-3 belong to the parametric EQ; 5-7 carry nothing and end clear.
    auto toggle = [on](byte &flags) { flags = byte((flags & 0x0F) | (on ? geqbypassbit : 0)); };
    // With the low bits at 3, switching on turns 0x03 into 0x13 and switching off turns 0x13 back
    // into 0x03.
    toggle(dev->bypassflags[curch]);
    redraw();
    sendbypassall(1);
    // Linked channels take on the state of the current one instead of flipping their own, so a
    // partner that differed before agrees afterwards. Each keeps its own low four bits.
    for (int p : SendPacer::partners(*dev, linkedgroup(curch), curch))
        toggle(dev->bypassflags[p]);
    emit geqbypassalltomain();
}

// The channel must be in curch before updatenewdata, which reads the record row for it. geqch is
// kept equal for code outside this view.
void FormGeq::pickchannel(int chindex)
{
    chbuttons[chindex]->setChecked(true);
    curch = chindex;
    appstate->geqch = chindex;
    updatenewdata();
}

void FormGeq::updategeq()
{
    // geqchno counts from 1: a value of 5 selects index 4, the first output. Zero and values above
    // 12 leave the view as it is.
    const int c = appstate->geqchno - 1;
    if (c < 0 || c >= channels)
        return;
    curch = c;
    appstate->geqch = c;
    updatenewdata();
    chbuttons[c]->setChecked(true);
}

// Reloads the controls from the record of the channel in curch, without writing to the record. It
// holds geqbusy up through a short wait at the end; events can run during that wait, so the method
// may be entered again.
void FormGeq::updatenewdata()
{
    const DeviceRecord *dev = appstate ? appstate->curdev : nullptr;
    if (!dev)
        return;
    // Inside the main window's rebuild the flag is up already and stays up until it ends.
    const byte wasbusy = appstate->geqbusy;
    appstate->geqbusy = 1;
    const int *words = dev->geq[curch];
    // Bypass first: the gain handler writes the whole word back with it.
    for (int b = 0; b < bands; ++b)
        passes[b]->setChecked(words[b] & 0x8000);
    // Every band's gain and tip from the record, so the curve shows what it holds also where
    // a slider already stands at the stored value and runs no handler.
    for (int b = 0; b < bands; ++b) {
        // Bounded by hand because this value feeds the curve and the tip directly; the sliders
        // further down clamp the raw gain to their own range.
        const int v = shownvalue(words[b]);
        appstate->geqdb[b] = bandgaindb(v);
        sliders[b]->setToolTip(bandtip(b, v));
    }
    // Makes bandmoved update the display only. It is lowered again before the wait below, so a
    // slider moved during the wait is stored as a real edit.
    loading = true;
    for (int b = 0; b < bands; ++b)
        sliders[b]->setValue(words[b] & 0x7FFF);
    loading = false;
    ui->btneqbypassxx->setChecked(dev->bypassflags[curch] & geqbypassbit);
    redraw();
    // A reload that starts during this wait skips its own, so waits do not nest when channels are
    // picked quickly.
    if (!waiting) {
        waiting = true;
        waitms(200);
        waiting = false;
    }
    // Puts back what was found instead of 0. A reload nested in the wait finds 1 and leaves 1, so
    // the flag falls only when the outermost one ends.
    appstate->geqbusy = wasbusy;
}

void FormGeq::updategeqview(int modelindex)
{
    // The lock state is applied even if the model is unknown or there is no current unit; the rest
    // is skipped then.
    updategeqlock();
    if (!unitmodel::knownmodel(modelindex) || !appstate->curdev)
        return;
    // Every edit of a channel the unit lacks would still go to it: the view moves to one it
    // has, on the same side.
    if (!unitmodel::channelshown(modelindex, curch)) {
        // All three are set by hand, since setChecked() does not emit clicked and pickchannel
        // therefore does not run.
        curch = appstate->geqch = unitmodel::channelon(modelindex, curch);
        chbuttons[curch]->setChecked(true);
    }
    updatenewdata();
    // IN-C, IN-D, then OUT5..OUT8: what the 2/6 and 2/4 models lack.
    for (int c : { 2, 3, 8, 9, 10, 11 })
        chbuttons[c]->setVisible(unitmodel::channelshown(modelindex, c));
}

// Reads the lock once and applies it to the backing, the channel bypass button and the covered
// controls, which are the sliders, band bypass buttons and zero buttons. The channel buttons are
// not in that set and are left alone here.
void FormGeq::updategeqlock()
{
    const bool shown = LockCover::locked();
    ui->widgetgeqlockback->setVisible(shown);
    ui->btneqbypassxx->setEnabled(!shown);
    covered.apply(shown);
}

void FormGeq::timetosend()
{
    // Reached on each timeout of the pacer's own timer, connected in the constructor.
    pacer.ontick();
}

void FormGeq::closeEvent(QCloseEvent *event)
{
    hideview(appstate->subwingeq);
    // Ignoring the event stops Qt from closing the widget; hiding is left to hideview, so the view
    // and its state remain for the next time it is shown.
    event->ignore();
}

// The slots the form binds by name, one line each.
// clang-format off
void FormGeq::on_slidergeqgain_valueChanged(int value) { bandmoved(0, value); }
// The number in a slot name is one above the band index it passes, so _2 is band 1 and _31 is band
// 30, matching the names bandwidget builds.
void FormGeq::on_slidergeqgain_2_valueChanged(int value) { bandmoved(1, value); }
void FormGeq::on_slidergeqgain_3_valueChanged(int value) { bandmoved(2, value); }
void FormGeq::on_slidergeqgain_4_valueChanged(int value) { bandmoved(3, value); }
void FormGeq::on_slidergeqgain_5_valueChanged(int value) { bandmoved(4, value); }
void FormGeq::on_slidergeqgain_6_valueChanged(int value) { bandmoved(5, value); }
void FormGeq::on_slidergeqgain_7_valueChanged(int value) { bandmoved(6, value); }
void FormGeq::on_slidergeqgain_8_valueChanged(int value) { bandmoved(7, value); }
void FormGeq::on_slidergeqgain_9_valueChanged(int value) { bandmoved(8, value); }
void FormGeq::on_slidergeqgain_10_valueChanged(int value) { bandmoved(9, value); }
void FormGeq::on_slidergeqgain_11_valueChanged(int value) { bandmoved(10, value); }
void FormGeq::on_slidergeqgain_12_valueChanged(int value) { bandmoved(11, value); }
void FormGeq::on_slidergeqgain_13_valueChanged(int value) { bandmoved(12, value); }
void FormGeq::on_slidergeqgain_14_valueChanged(int value) { bandmoved(13, value); }
void FormGeq::on_slidergeqgain_15_valueChanged(int value) { bandmoved(14, value); }
void FormGeq::on_slidergeqgain_16_valueChanged(int value) { bandmoved(15, value); }
void FormGeq::on_slidergeqgain_17_valueChanged(int value) { bandmoved(16, value); }
void FormGeq::on_slidergeqgain_18_valueChanged(int value) { bandmoved(17, value); }
void FormGeq::on_slidergeqgain_19_valueChanged(int value) { bandmoved(18, value); }
void FormGeq::on_slidergeqgain_20_valueChanged(int value) { bandmoved(19, value); }
void FormGeq::on_slidergeqgain_21_valueChanged(int value) { bandmoved(20, value); }
void FormGeq::on_slidergeqgain_22_valueChanged(int value) { bandmoved(21, value); }
void FormGeq::on_slidergeqgain_23_valueChanged(int value) { bandmoved(22, value); }
void FormGeq::on_slidergeqgain_24_valueChanged(int value) { bandmoved(23, value); }
void FormGeq::on_slidergeqgain_25_valueChanged(int value) { bandmoved(24, value); }
void FormGeq::on_slidergeqgain_26_valueChanged(int value) { bandmoved(25, value); }
void FormGeq::on_slidergeqgain_27_valueChanged(int value) { bandmoved(26, value); }
void FormGeq::on_slidergeqgain_28_valueChanged(int value) { bandmoved(27, value); }
void FormGeq::on_slidergeqgain_29_valueChanged(int value) { bandmoved(28, value); }
void FormGeq::on_slidergeqgain_30_valueChanged(int value) { bandmoved(29, value); }
void FormGeq::on_slidergeqgain_31_valueChanged(int value) { bandmoved(30, value); }
// The indices must follow the order of chnames, because pickchannel uses them both for the button
// and for the record.
void FormGeq::on_btngeqina_clicked() { pickchannel(0); }
void FormGeq::on_btngeqinb_clicked() { pickchannel(1); }
void FormGeq::on_btngeqinc_clicked() { pickchannel(2); }
void FormGeq::on_btngeqind_clicked() { pickchannel(3); }
void FormGeq::on_btngeqout1_clicked() { pickchannel(4); }
void FormGeq::on_btngeqout2_clicked() { pickchannel(5); }
void FormGeq::on_btngeqout3_clicked() { pickchannel(6); }
void FormGeq::on_btngeqout4_clicked() { pickchannel(7); }
void FormGeq::on_btngeqout5_clicked() { pickchannel(8); }
void FormGeq::on_btngeqout6_clicked() { pickchannel(9); }
void FormGeq::on_btngeqout7_clicked() { pickchannel(10); }
void FormGeq::on_btngeqout8_clicked() { pickchannel(11); }
void FormGeq::on_btngeqpass_clicked() { bandbypassed(0); }
void FormGeq::on_btngeqpass_2_clicked() { bandbypassed(1); }
void FormGeq::on_btngeqpass_3_clicked() { bandbypassed(2); }
void FormGeq::on_btngeqpass_4_clicked() { bandbypassed(3); }
void FormGeq::on_btngeqpass_5_clicked() { bandbypassed(4); }
void FormGeq::on_btngeqpass_6_clicked() { bandbypassed(5); }
void FormGeq::on_btngeqpass_7_clicked() { bandbypassed(6); }
void FormGeq::on_btngeqpass_8_clicked() { bandbypassed(7); }
void FormGeq::on_btngeqpass_9_clicked() { bandbypassed(8); }
void FormGeq::on_btngeqpass_10_clicked() { bandbypassed(9); }
void FormGeq::on_btngeqpass_11_clicked() { bandbypassed(10); }
void FormGeq::on_btngeqpass_12_clicked() { bandbypassed(11); }
void FormGeq::on_btngeqpass_13_clicked() { bandbypassed(12); }
void FormGeq::on_btngeqpass_14_clicked() { bandbypassed(13); }
void FormGeq::on_btngeqpass_15_clicked() { bandbypassed(14); }
void FormGeq::on_btngeqpass_16_clicked() { bandbypassed(15); }
void FormGeq::on_btngeqpass_17_clicked() { bandbypassed(16); }
void FormGeq::on_btngeqpass_18_clicked() { bandbypassed(17); }
void FormGeq::on_btngeqpass_19_clicked() { bandbypassed(18); }
void FormGeq::on_btngeqpass_20_clicked() { bandbypassed(19); }
void FormGeq::on_btngeqpass_21_clicked() { bandbypassed(20); }
void FormGeq::on_btngeqpass_22_clicked() { bandbypassed(21); }
void FormGeq::on_btngeqpass_23_clicked() { bandbypassed(22); }
void FormGeq::on_btngeqpass_24_clicked() { bandbypassed(23); }
void FormGeq::on_btngeqpass_25_clicked() { bandbypassed(24); }
void FormGeq::on_btngeqpass_26_clicked() { bandbypassed(25); }
void FormGeq::on_btngeqpass_27_clicked() { bandbypassed(26); }
void FormGeq::on_btngeqpass_28_clicked() { bandbypassed(27); }
void FormGeq::on_btngeqpass_29_clicked() { bandbypassed(28); }
void FormGeq::on_btngeqpass_30_clicked() { bandbypassed(29); }
void FormGeq::on_btngeqpass_31_clicked() { bandbypassed(30); }
void FormGeq::on_btngeqset0_clicked() { setbandzero(0); }
void FormGeq::on_btngeqset0_2_clicked() { setbandzero(1); }
void FormGeq::on_btngeqset0_3_clicked() { setbandzero(2); }
void FormGeq::on_btngeqset0_4_clicked() { setbandzero(3); }
void FormGeq::on_btngeqset0_5_clicked() { setbandzero(4); }
void FormGeq::on_btngeqset0_6_clicked() { setbandzero(5); }
void FormGeq::on_btngeqset0_7_clicked() { setbandzero(6); }
void FormGeq::on_btngeqset0_8_clicked() { setbandzero(7); }
void FormGeq::on_btngeqset0_9_clicked() { setbandzero(8); }
void FormGeq::on_btngeqset0_10_clicked() { setbandzero(9); }
void FormGeq::on_btngeqset0_11_clicked() { setbandzero(10); }
void FormGeq::on_btngeqset0_12_clicked() { setbandzero(11); }
void FormGeq::on_btngeqset0_13_clicked() { setbandzero(12); }
void FormGeq::on_btngeqset0_14_clicked() { setbandzero(13); }
void FormGeq::on_btngeqset0_15_clicked() { setbandzero(14); }
void FormGeq::on_btngeqset0_16_clicked() { setbandzero(15); }
void FormGeq::on_btngeqset0_17_clicked() { setbandzero(16); }
void FormGeq::on_btngeqset0_18_clicked() { setbandzero(17); }
void FormGeq::on_btngeqset0_19_clicked() { setbandzero(18); }
void FormGeq::on_btngeqset0_20_clicked() { setbandzero(19); }
void FormGeq::on_btngeqset0_21_clicked() { setbandzero(20); }
void FormGeq::on_btngeqset0_22_clicked() { setbandzero(21); }
void FormGeq::on_btngeqset0_23_clicked() { setbandzero(22); }
void FormGeq::on_btngeqset0_24_clicked() { setbandzero(23); }
void FormGeq::on_btngeqset0_25_clicked() { setbandzero(24); }
void FormGeq::on_btngeqset0_26_clicked() { setbandzero(25); }
void FormGeq::on_btngeqset0_27_clicked() { setbandzero(26); }
void FormGeq::on_btngeqset0_28_clicked() { setbandzero(27); }
void FormGeq::on_btngeqset0_29_clicked() { setbandzero(28); }
void FormGeq::on_btngeqset0_30_clicked() { setbandzero(29); }
void FormGeq::on_btngeqset0_31_clicked() { setbandzero(30); }
// Number 32 is not a band: it breaks the pattern above and resets all bands of the channel.
void FormGeq::on_btngeqset0_32_clicked() { setallzero(); }
// clang-format on
