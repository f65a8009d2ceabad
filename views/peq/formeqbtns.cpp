/*
 * Drives the band strip of the parametric EQ, which edits type, frequency, gain, Q and bypass of
 * the bands of one channel. Buttons, typed fields, arrow keys and points dragged on the plot only
 * set a slider; its signal enters slidermoved, which stores the value, copies it to linked
 * channels, counts it for the paced sender and asks for a redraw. Type and bypass changes reach
 * the same record and pacer by their own handlers. A refresh runs through these handlers too, told
 * apart by per-band flags. It must begin with updatepeqtypes, which sets the channel they write to
 * and the frequency ranges.
 */
#include "formeqbtns.h"

#include "appstate.h"
#include "fieldtext.h"
#include "filtertables.h"
#include "formphase.h"
#include "reloadslider.h"
#include "senders.h"
#include "slotsbyname.h"
#include "timing.h"
#include "ui_formeqbtns.h"
#include "ui_formphase.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <cmath>

namespace {

// Stands in a field whose setting the band type does not use: gain on an all-pass band, Q on every
// type but 0.
const QString nofield = QStringLiteral("-------");

// Per band type: the frequency slider's range and what a type change by the user puts in.
struct TypeRow
{
    // Both limits are slider positions, that is, indices into the frequency table, not hertz.
    int fmin, fmax;
    // The default frequency has to lie within fmin and fmax, or the slider would clamp it when the
    // default is applied.
    int freq, q;
};
// The type number is the row index, so the order of the rows must follow the numbers kept in the
// low four bits of bandtype.
const TypeRow typerows[] = {
    { 35, 398, 238, 14 }, // PEQ
    { 35, 382, 118, 1 }, // L_shelf 6dB
    { 35, 382, 118, 2 }, // L_shelf 12dB
    { 65, 394, 358, 3 }, // H_shelf 6dB
    { 65, 394, 358, 4 }, // H_shelf 12dB
    { 35, 394, 238, 0 }, // All Pass
};

const TypeRow &typerow(int t)
{
    // A type the panel does not know (a foreign image) gets the peaking band's ranges.
    return typerows[t >= 0 && t <= PeqBand::allpass ? t : 0];
}

// Indexed by kind, like maxima below and the first index of sliders and edits; the order of all of
// them must agree. The words are also parts of the widget names looked up in the constructor.
const char *const roles[] = { "freq", "gain", "q" };
const int maxima[] = { freqtabsize - 1, 450, 40 };

// The first band's widgets carry no number and the others count from two, so band 0 gives an empty
// suffix and band 1 gives "_2".
QString suffix(int b)
{
    return b == 0 ? QString() : QString("_%1").arg(b + 1);
}

// Gain is held in tenths with 300 as zero: 0 reads -30.0, 300 reads 0.0 and 450 reads 15.0.
QString gaintext(int v)
{
    return QString::number(float((v - 300) / 10.0), 'f', 1);
}

} // namespace

Formeqbtns::Formeqbtns(QWidget *parent)
    : QWidget(parent)
    , pacer(this, 50, channels * bands, &AppState::peqbusy,
          SendPacer::burstrestart | SendPacer::editsonly)
    , ui(new Ui::Formeqbtns)
{
    ui->setupUi(this);
    connectslotsbyname(this); // the form leaves it to the view
    // Widgets are found by composed names and the sliders are used at once, so each name must
    // exist in the form; renaming a widget there breaks this loop at run time, not at build time.
    for (int b = 0; b < bands; ++b) {
        const QString s = suffix(b);
        selectbtns[b] = findChild<QPushButton *>("btn1eqbtn" + s);
        typecombos[b] = findChild<QComboBox *>("cbxHPFSlope" + s);
        bypassbtns[b] = findChild<QPushButton *>("btneqbypass" + s);
        set0btns[b] = findChild<QPushButton *>("btneqset0" + s);
        for (int k = 0; k < kinds; ++k) {
            const QString role = roles[k];
            sliders[k][b] = findChild<QSlider *>("sldreq" + role + s);
            edits[k][b] = findChild<QLineEdit *>("Editeq" + role + s);
            downbtns[k][b] = findChild<QPushButton *>("btndowneq" + role + s);
            upbtns[k][b] = findChild<QPushButton *>("btnupeq" + role + s);
            // The frequency slider gets the whole table here; the band's type narrows it later.
            sliders[k][b]->setRange(0, maxima[k]);
        }
    }
    phasewindow = new FormPhase;
    // A window of its own, but not one that keeps the program running once the main
    // window has closed.
    phasewindow->setAttribute(Qt::WA_QuitOnClose, false);

    connect(pacer.sendtimer, &QTimer::timeout, this, &Formeqbtns::timetosend);
    // A key is channel * bands + band and is taken apart again here: with seven bands, key 23 is
    // channel 3, band 2. The sender gets only the indices, no values.
    pacer.setsender([](int key) { sendpeqband(key / bands, key % bands); });
}

Formeqbtns::~Formeqbtns()
{
    // The phase window is created without a parent, so it is deleted here; if it was given a
    // parent since, deleting it also takes it off that parent's list of children.
    delete phasewindow;
    delete ui;
}

// Looks up the current unit and channel on each call, without a range check on b. Fetch the
// reference anew after anything that may process events, since both may have changed by then.
PeqBand &Formeqbtns::band(int b) const
{
    return appstate->curdev->peq[curch][b];
}

// The low four bits of bandtype hold the type and bit 0x80 the bypass, so the type has to be
// masked out before it is compared.
bool Formeqbtns::isallpass(int b) const
{
    return (band(b).bandtype & 0x0F) == PeqBand::allpass;
}

void Formeqbtns::timetosend()
{
    pacer.ontick();
}

void Formeqbtns::showphase()
{
    // A window shown anew comes up in front; one already open is brought there.
    if (phasewindow->isVisible())
        phasewindow->raise();
    else
        phasewindow->show();
}

void Formeqbtns::repaintphase()
{
    phasewindow->ui->widget_phasr->update();
}

// Writes to the band in curband, not to one passed in, so each caller must set curband to the
// edited band before it links anything.
template <class F> void Formeqbtns::tolinked(F copy)
{
    // Copies go into the record only: the unit hears of the shown channel's band alone.
    for (int p : SendPacer::partners(curch))
        copy(appstate->curdev->peq[p][curband], p);
}

void Formeqbtns::linkpeqfreq(int v)
{
    tolinked([v](PeqBand &p, int) { p.freq = v; });
}

void Formeqbtns::linkpeqgain(int v)
{
    tolinked([v](PeqBand &p, int) { p.gain = v; });
}

void Formeqbtns::linkpeqq(int v)
{
    tolinked([v](PeqBand &p, int) { p.q = byte(v); });
}

// Type and bypass go through the record's own setters by channel and band, so the band reference
// handed to the copy stays unused.
void Formeqbtns::linkpeqtype(int t)
{
    tolinked([this, t](PeqBand &, int ch) { appstate->curdev->setpeqtype(ch, curband, byte(t)); });
}

void Formeqbtns::linkpeqbypass(bool bypass)
{
    tolinked(
        [this, bypass](PeqBand &, int ch) { appstate->curdev->setpeqbypass(ch, curband, bypass); });
}

// Changes only the text, never the record. The Q slider runs against the bandwidth table: position
// 40 shows entry 0, position 0 shows entry 40, and the default 14 shows entry 26.
void Formeqbtns::showvalue(int k, int b, int v)
{
    QString text;
    if (k == freqkind)
        text = freqtext(v);
    else if (k == gainkind)
        text = isallpass(b) ? nofield : gaintext(v);
    else
        text = (band(b).bandtype & 0x0F) != 0 ? nofield
                                              : QString::number(float(bwtabat(40 - v)), 'f', 3);
    // Setting the text from code does not raise editingFinished, so this cannot lead back into
    // enteredit.
    edits[k][b]->setText(text);
}

// The one handler of the 21 sliders. The frequency and Q sliders store nothing while their
// write guard is down (a range change is moving them); a slider loaded by a refresh stores
// and counts, but neither marks nor redraws its band.
void Formeqbtns::slidermoved(int k, int b, int v)
{
    showvalue(k, b, v);
    if (k == gainkind)
        curband = b;
    // Gain has no write guard, because its range is the same for each type and no range change can
    // move it.
    byte *armed = k == freqkind ? freqarmed : (k == qkind ? qarmed : nullptr);
    // The guard holds back one move only: it is raised again here, so the next move is stored.
    if (armed && !armed[b]) {
        armed[b] = 1;
        return;
    }
    PeqBand &p = band(b);
    const bool edited = k == freqkind
        ? storefield(p.freq, v)
        : (k == gainkind ? storefield(p.gain, v) : storefield(p.q, v));
    // Must be set before the link calls below, which copy into this band of the linked channels.
    curband = b;
    // A refresh writing back what the channel holds is no edit: its linked channels keep
    // their own values.
    if (edited || !refreshing) {
        if (k == freqkind)
            linkpeqfreq(v);
        else if (k == gainkind)
            linkpeqgain(v);
        else
            linkpeqq(v);
    }
    // Reported even when the stored value did not change; the flag tells the pacer which case it
    // is.
    pacer.count(bandkey(curch, b), edited);
    // The redraw flag also works once: a move that finds it down raises it and ends here, already
    // stored and counted but with no band marked or redrawn.
    byte *redraw = k == freqkind ? freqredraw : (k == gainkind ? gainredraw : qredraw);
    if (!redraw[b]) {
        redraw[b] = 1;
        return;
    }
    updateeqbtns(b);
    // Only the frequency matters here, as an all-pass band's gain and Q sliders stay at fixed
    // places.
    if (k == freqkind && isallpass(b))
        repaintphase();
    emit peqredraw(b);
}

// Gain controls depend only on whether the band is all-pass; the Q slider and its buttons work for
// type 0 alone.
void Formeqbtns::setcontrolstates(int b, int t)
{
    const bool ap = t == PeqBand::allpass;
    const std::initializer_list<QWidget *> gainside = { sliders[gainkind][b], downbtns[gainkind][b],
        upbtns[gainkind][b], edits[gainkind][b], edits[qkind][b] };
    for (QWidget *w : gainside)
        w->setEnabled(!ap);
    const std::initializer_list<QWidget *> qside
        = { sliders[qkind][b], downbtns[qkind][b], upbtns[qkind][b] };
    for (QWidget *w : qside)
        w->setEnabled(t == 0);
    if (ap) {
        // These moves run slidermoved, so the neutral values 300 (0.0) and 0 also land in the
        // record.
        sliders[gainkind][b]->setValue(300);
        sliders[qkind][b]->setValue(0);
        // Written out as well, because a slider already at its place raises no signal and would
        // leave the old number in the field.
        edits[gainkind][b]->setText(nofield);
        edits[qkind][b]->setText(nofield);
    }
}

// A type picked by the user, or loaded by a refresh (typearmed down: ranges and control
// states only, no defaults).
void Formeqbtns::typechanged(int b, int t)
{
    // A combo box reports -1 when nothing is selected; such an index must not reach the record.
    if (t < 0 || t > PeqBand::allpass)
        return;
    curband = b;
    updateeqbtns(b);
    // Tells setbandtype that this handler has run, so it need not set the ranges itself.
    typeapplied[b] = 1;
    PeqBand &p = band(b);
    const byte old = p.bandtype;
    // The bypass bit survives a type change: a bypassed band of type 2 (0x82) set to type 0
    // becomes 0x80.
    p.bandtype = byte((old & 0x80) | t);
    // A new type is an edit of its own: it must reach the unit even when the defaults
    // leave every slider where it was. A refresh writes back the type already held, and
    // leaves the linked channels' types alone.
    const bool changed = (old & 0x8F) != p.bandtype;
    if (changed || typearmed[b])
        linkpeqtype(t);
    if (changed)
        pacer.count(bandkey(curch, b));
    // Narrowing a range can move the slider: one at 398 drops to 382 when a peaking band becomes a
    // low shelf. With the guards down, that move is shown but not stored.
    qarmed[b] = 0;
    freqarmed[b] = 0;
    if (t == PeqBand::allpass)
        showphase();
    repaintphase();
    const TypeRow &row = typerow(t);
    sliders[freqkind][b]->setRange(row.fmin, row.fmax);
    // Raised by hand, since a range change that moves nothing runs no handler; a guard left down
    // would swallow the next real move.
    freqarmed[b] = 1;
    sliders[qkind][b]->setRange(0, 40);
    qarmed[b] = 1;
    // An all-pass band's sliders go to their fixed places; in a refresh that is no edit.
    refreshing = !typearmed[b];
    setcontrolstates(b, t);
    refreshing = false;
    // Down means a refresh: the stored values are loaded afterwards and no defaults may replace
    // them. Raising the flag makes the next change count as the user's.
    if (!typearmed[b]) {
        typearmed[b] = 1;
        return;
    }
    if (t == PeqBand::allpass) {
        sliders[freqkind][b]->setValue(row.freq);
        // The band last turned into an all-pass by the user becomes the channel's phase band; a
        // refresh leaves the stored choice alone.
        appstate->curdev->limiter[curch].phaseband = b;
        return;
    }
    // Each move goes through slidermoved, which stores, links and counts the defaults. Picking the
    // 6 dB low shelf gives gain 300, Q position 1 and frequency index 118.
    sliders[gainkind][b]->setValue(300);
    sliders[qkind][b]->setValue(row.q);
    sliders[freqkind][b]->setValue(row.freq);
    // After an all-pass the gain slider already stands at 300 and raises no signal, so the dashes
    // in the field have to be replaced here.
    edits[gainkind][b]->setText(gaintext(300));
}

void Formeqbtns::setbandtype(int b, int t)
{
    // Runs typechanged by signal, but only if the index differs from the one shown.
    typecombos[b]->setCurrentIndex(t);
    if (typeapplied[b])
        return;
    // Reached when the combo already showed this type, or when typechanged refused the index. The
    // flags and ranges that handler would have set are set here; the type in the record is not
    // touched.
    typeapplied[b] = 1;
    typearmed[b] = 1;
    const TypeRow &row = typerow(t);
    sliders[freqkind][b]->setRange(row.fmin, row.fmax);
    freqarmed[b] = 1;
    if (t != PeqBand::allpass) {
        sliders[qkind][b]->setRange(0, 40);
        qarmed[b] = 1;
    }
}

void Formeqbtns::togglebypass(int b)
{
    // The click has switched the button already, so its state is the new setting. Type 3 goes from
    // 0x03 to 0x83 and back.
    const bool on = bypassbtns[b]->isChecked();
    PeqBand &p = band(b);
    const byte old = p.bandtype;
    p.bandtype = byte((old & 0x0F) | (on ? 0x80 : 0));
    curband = b;
    linkpeqbypass(on);
    pacer.count(bandkey(curch, b), p.bandtype != old);
    updateeqbtns(b);
    emit peqredrawbypass();
    repaintphase();
}

// Marks and redraws only: nothing is stored or counted, and curband stays with the band edited
// last.
void Formeqbtns::selectband(int b)
{
    updateeqbtns(b);
    emit peqredraw(b);
    if (isallpass(b))
        showphase();
}

void Formeqbtns::updateeqbtns(int b)
{
    if (b < 0 || b >= bands)
        return;
    // Checking a button from code raises no clicked signal, so selectband is not entered again.
    for (int i = 0; i < bands; ++i)
        selectbtns[i]->setChecked(i == b);
}

void Formeqbtns::btnschanged(int b)
{
    updateeqbtns(b);
}

void Formeqbtns::step(int k, int b, int delta)
{
    // The slider does the clamping: a step past the end of its range changes nothing, raises no
    // signal and so stores nothing.
    sliders[k][b]->setValue(sliders[k][b]->value() + delta);
}

void Formeqbtns::setzero(int b)
{
    sliders[gainkind][b]->setValue(300);
}

// Return applies a typed value; leaving the field by moving the focus does not.
void Formeqbtns::enteredit(int k, int b)
{
    QLineEdit *e = edits[k][b];
    // The signal comes for Return and for a lost focus alike; in the second case the field no
    // longer has the focus.
    if (!e->hasFocus())
        return;
    QSlider *s = sliders[k][b];
    if (k == freqkind) {
        // Halfway between two table entries goes to the lower one.
        const float x = float(typedfloat(e->text()) - 0.005f);
        s->setValue(findfreqindex(x));
    } else if (k == gainkind) {
        // Digits beyond the first decimal are cut towards zero: 2.37 gives 323, shown as 2.3, and
        // -2.37 gives 277, shown as -2.3.
        const double v = 300.0 + std::trunc(10.0 * typeddouble(e->text()));
        // Limited while still a double, because converting a very large typed number to int would
        // be undefined.
        s->setValue(int(qBound(0.0, v, 450.0)));
    } else {
        // The search value is lowered by 0.005, so 1.000 is looked up as 0.995; only 0.02 is
        // looked up as typed.
        float x = typedfloat(e->text());
        if (x != 0.02f)
            x = float(x - 0.005f);
        s->setValue(findbwindex(x));
    }
    // The field shows what was applied, also when the slider stayed where it was.
    showvalue(k, b, s->value());
}

// Gets the arrow keys that a focused field does not use itself. The event is never ignored here,
// so keys arriving at the panel do not travel on to its parent.
void Formeqbtns::keyPressEvent(QKeyEvent *event)
{
    const int delta = event->key() == Qt::Key_Up ? 1 : (event->key() == Qt::Key_Down ? -1 : 0);
    if (delta == 0)
        return;
    for (int b = 0; b < bands; ++b)
        for (int k = 0; k < kinds; ++k)
            if (edits[k][b]->hasFocus())
                step(k, b, delta);
}

void Formeqbtns::btnschangegainvalue(int b, int freqindex, int y)
{
    if (b < 0 || b >= bands)
        return;
    sliders[freqkind][b]->setValue(freqindex);
    // Turns the plot's height into a gain position, two steps for each unit of y: 0 at the top
    // gives 450, 75 gives 300 (0.0) and 225 gives 0.
    sliders[gainkind][b]->setValue((225 - qBound(0, y, 225)) * 2);
}

// The record must not keep a value the screen does not show: a clamp is stored and counted.
void Formeqbtns::loadslider(int k, int b, int v)
{
    // While this is set, slidermoved copies to linked channels only if the stored value really
    // changed, as it does after a clamp.
    refreshing = true;
    reloadslider(sliders[k][b], v, [this, k, b](int shown) { slidermoved(k, b, shown); });
    refreshing = false;
}

// First step of a refresh. The later ones read from ch but store through curch, so calling them
// for another channel before this would write into the wrong one.
void Formeqbtns::updatepeqtypes(int ch)
{
    if (ch < 0 || ch >= channels)
        return;
    appstate->peqbusy = 1;
    curch = ch;
    emit peqredrawallbtns();
    for (int b = 0; b < bands; ++b) {
        // With the type flags down, typechanged takes the coming changes as loaded ones and
        // applies no defaults.
        typeapplied[b] = typearmed[b] = freqarmed[b] = qarmed[b] = 0;
        // A refresh redraws no band on its own; the view places every point afresh.
        freqredraw[b] = gainredraw[b] = qredraw[b] = 0;
    }
    // Frequencies are loaded only after this, since a value such as 398 would be clamped under the
    // narrower range of a previous shelf type.
    for (int b = 0; b < bands; ++b)
        setbandtype(b, appstate->curdev->peq[ch][b].bandtype & 0x0F);
}

void Formeqbtns::updatepeqfreq(int ch)
{
    if (ch < 0 || ch >= channels)
        return;
    appstate->peqbusy = 1;
    for (byte &f : freqredraw)
        f = 0;
    for (int b = 0; b < bands; ++b) {
        loadslider(freqkind, b, appstate->curdev->peq[ch][b].freq);
        // A slider left where it stood ran no handler: the field may still show an earlier
        // channel's or unit's value, or a text typed and never applied.
        showvalue(freqkind, b, sliders[freqkind][b]->value());
        // Raised whether or not the slider moved; otherwise the user's first move of an unmoved
        // slider would not be redrawn.
        freqredraw[b] = 1;
    }
}

void Formeqbtns::updatepeqgain(int ch)
{
    if (ch < 0 || ch >= channels)
        return;
    appstate->peqbusy = 1;
    for (byte &f : gainredraw)
        f = 0;
    for (int b = 0; b < bands; ++b) {
        // A reference, so the text written below already has the value loadslider may have
        // clamped.
        const PeqBand &p = appstate->curdev->peq[ch][b];
        loadslider(gainkind, b, p.gain);
        if ((p.bandtype & 0x0F) != PeqBand::allpass)
            edits[gainkind][b]->setText(gaintext(p.gain));
        gainredraw[b] = 1;
    }
    // A reload asked for during this wait fills the controls and lets this wait stand for
    // its own, so that reloads never nest waits.
    if (!waiting) {
        waiting = true;
        waitms(150);
        waiting = false;
    }
    // The flag goes down here although Q and bypass are still to be loaded; each of those raises
    // it again and leaves it to the caller to lower.
    appstate->peqbusy = 0;
}

void Formeqbtns::updatepeqq(int ch)
{
    if (ch < 0 || ch >= channels)
        return;
    appstate->peqbusy = 1;
    for (byte &f : qredraw)
        f = 0;
    for (int b = 0; b < bands; ++b) {
        loadslider(qkind, b, appstate->curdev->peq[ch][b].q);
        // Shows dashes for a shelf or all-pass band, whatever Q position the record holds.
        showvalue(qkind, b, sliders[qkind][b]->value());
        qredraw[b] = 1;
    }
}

void Formeqbtns::updatepeqbypassbtns(int ch)
{
    if (ch < 0 || ch >= channels)
        return;
    appstate->peqbusy = 1;
    // Setting the buttons from code raises no clicked signal, so togglebypass does not run and
    // nothing is stored or counted.
    for (int b = 0; b < bands; ++b)
        bypassbtns[b]->setChecked(appstate->curdev->peq[ch][b].bandtype & 0x80);
}

// The slots the form binds by name, one line each.
// clang-format off
void Formeqbtns::on_cbxHPFSlope_currentIndexChanged(int index) { typechanged(0, index); }
// The signal comes for changes made by code too, which is why typechanged needs typearmed to tell
// a refresh from a pick. Widget number n stands for band n - 1.
void Formeqbtns::on_cbxHPFSlope_2_currentIndexChanged(int index) { typechanged(1, index); }
void Formeqbtns::on_cbxHPFSlope_3_currentIndexChanged(int index) { typechanged(2, index); }
void Formeqbtns::on_cbxHPFSlope_4_currentIndexChanged(int index) { typechanged(3, index); }
void Formeqbtns::on_cbxHPFSlope_5_currentIndexChanged(int index) { typechanged(4, index); }
void Formeqbtns::on_cbxHPFSlope_6_currentIndexChanged(int index) { typechanged(5, index); }
void Formeqbtns::on_cbxHPFSlope_7_currentIndexChanged(int index) { typechanged(6, index); }
void Formeqbtns::on_btneqbypass_clicked() { togglebypass(0); }
void Formeqbtns::on_btneqbypass_2_clicked() { togglebypass(1); }
void Formeqbtns::on_btneqbypass_3_clicked() { togglebypass(2); }
void Formeqbtns::on_btneqbypass_4_clicked() { togglebypass(3); }
void Formeqbtns::on_btneqbypass_5_clicked() { togglebypass(4); }
void Formeqbtns::on_btneqbypass_6_clicked() { togglebypass(5); }
void Formeqbtns::on_btneqbypass_7_clicked() { togglebypass(6); }
// Each slider change arrives here, whether from a drag, a button, a typed value, the plot or a
// refresh.
void Formeqbtns::on_sldreqfreq_valueChanged(int value) { slidermoved(freqkind, 0, value); }
void Formeqbtns::on_sldreqfreq_2_valueChanged(int value) { slidermoved(freqkind, 1, value); }
void Formeqbtns::on_sldreqfreq_3_valueChanged(int value) { slidermoved(freqkind, 2, value); }
void Formeqbtns::on_sldreqfreq_4_valueChanged(int value) { slidermoved(freqkind, 3, value); }
void Formeqbtns::on_sldreqfreq_5_valueChanged(int value) { slidermoved(freqkind, 4, value); }
void Formeqbtns::on_sldreqfreq_6_valueChanged(int value) { slidermoved(freqkind, 5, value); }
void Formeqbtns::on_sldreqfreq_7_valueChanged(int value) { slidermoved(freqkind, 6, value); }
void Formeqbtns::on_sldreqgain_valueChanged(int value) { slidermoved(gainkind, 0, value); }
void Formeqbtns::on_sldreqgain_2_valueChanged(int value) { slidermoved(gainkind, 1, value); }
void Formeqbtns::on_sldreqgain_3_valueChanged(int value) { slidermoved(gainkind, 2, value); }
void Formeqbtns::on_sldreqgain_4_valueChanged(int value) { slidermoved(gainkind, 3, value); }
void Formeqbtns::on_sldreqgain_5_valueChanged(int value) { slidermoved(gainkind, 4, value); }
void Formeqbtns::on_sldreqgain_6_valueChanged(int value) { slidermoved(gainkind, 5, value); }
void Formeqbtns::on_sldreqgain_7_valueChanged(int value) { slidermoved(gainkind, 6, value); }
void Formeqbtns::on_sldreqq_valueChanged(int value) { slidermoved(qkind, 0, value); }
void Formeqbtns::on_sldreqq_2_valueChanged(int value) { slidermoved(qkind, 1, value); }
void Formeqbtns::on_sldreqq_3_valueChanged(int value) { slidermoved(qkind, 2, value); }
void Formeqbtns::on_sldreqq_4_valueChanged(int value) { slidermoved(qkind, 3, value); }
void Formeqbtns::on_sldreqq_5_valueChanged(int value) { slidermoved(qkind, 4, value); }
void Formeqbtns::on_sldreqq_6_valueChanged(int value) { slidermoved(qkind, 5, value); }
void Formeqbtns::on_sldreqq_7_valueChanged(int value) { slidermoved(qkind, 6, value); }
void Formeqbtns::on_btnupeqfreq_clicked() { step(freqkind, 0, +1); }
void Formeqbtns::on_btndowneqfreq_clicked() { step(freqkind, 0, -1); }
void Formeqbtns::on_btnupeqfreq_2_clicked() { step(freqkind, 1, +1); }
void Formeqbtns::on_btndowneqfreq_2_clicked() { step(freqkind, 1, -1); }
void Formeqbtns::on_btnupeqfreq_3_clicked() { step(freqkind, 2, +1); }
void Formeqbtns::on_btndowneqfreq_3_clicked() { step(freqkind, 2, -1); }
void Formeqbtns::on_btnupeqfreq_4_clicked() { step(freqkind, 3, +1); }
void Formeqbtns::on_btndowneqfreq_4_clicked() { step(freqkind, 3, -1); }
void Formeqbtns::on_btnupeqfreq_5_clicked() { step(freqkind, 4, +1); }
void Formeqbtns::on_btndowneqfreq_5_clicked() { step(freqkind, 4, -1); }
void Formeqbtns::on_btnupeqfreq_6_clicked() { step(freqkind, 5, +1); }
void Formeqbtns::on_btndowneqfreq_6_clicked() { step(freqkind, 5, -1); }
void Formeqbtns::on_btnupeqfreq_7_clicked() { step(freqkind, 6, +1); }
void Formeqbtns::on_btndowneqfreq_7_clicked() { step(freqkind, 6, -1); }
void Formeqbtns::on_btnupeqgain_clicked() { step(gainkind, 0, +1); }
void Formeqbtns::on_btndowneqgain_clicked() { step(gainkind, 0, -1); }
void Formeqbtns::on_btnupeqgain_2_clicked() { step(gainkind, 1, +1); }
void Formeqbtns::on_btndowneqgain_2_clicked() { step(gainkind, 1, -1); }
void Formeqbtns::on_btnupeqgain_3_clicked() { step(gainkind, 2, +1); }
void Formeqbtns::on_btndowneqgain_3_clicked() { step(gainkind, 2, -1); }
void Formeqbtns::on_btnupeqgain_4_clicked() { step(gainkind, 3, +1); }
void Formeqbtns::on_btndowneqgain_4_clicked() { step(gainkind, 3, -1); }
void Formeqbtns::on_btnupeqgain_5_clicked() { step(gainkind, 4, +1); }
void Formeqbtns::on_btndowneqgain_5_clicked() { step(gainkind, 4, -1); }
void Formeqbtns::on_btnupeqgain_6_clicked() { step(gainkind, 5, +1); }
void Formeqbtns::on_btndowneqgain_6_clicked() { step(gainkind, 5, -1); }
void Formeqbtns::on_btnupeqgain_7_clicked() { step(gainkind, 6, +1); }
void Formeqbtns::on_btndowneqgain_7_clicked() { step(gainkind, 6, -1); }
void Formeqbtns::on_btnupeqq_clicked() { step(qkind, 0, +1); }
void Formeqbtns::on_btndowneqq_clicked() { step(qkind, 0, -1); }
void Formeqbtns::on_btnupeqq_2_clicked() { step(qkind, 1, +1); }
void Formeqbtns::on_btndowneqq_2_clicked() { step(qkind, 1, -1); }
void Formeqbtns::on_btnupeqq_3_clicked() { step(qkind, 2, +1); }
void Formeqbtns::on_btndowneqq_3_clicked() { step(qkind, 2, -1); }
void Formeqbtns::on_btnupeqq_4_clicked() { step(qkind, 3, +1); }
void Formeqbtns::on_btndowneqq_4_clicked() { step(qkind, 3, -1); }
void Formeqbtns::on_btnupeqq_5_clicked() { step(qkind, 4, +1); }
void Formeqbtns::on_btndowneqq_5_clicked() { step(qkind, 4, -1); }
void Formeqbtns::on_btnupeqq_6_clicked() { step(qkind, 5, +1); }
void Formeqbtns::on_btndowneqq_6_clicked() { step(qkind, 5, -1); }
void Formeqbtns::on_btnupeqq_7_clicked() { step(qkind, 6, +1); }
void Formeqbtns::on_btndowneqq_7_clicked() { step(qkind, 6, -1); }
void Formeqbtns::on_btn1eqbtn_clicked() { selectband(0); }
void Formeqbtns::on_btn1eqbtn_2_clicked() { selectband(1); }
void Formeqbtns::on_btn1eqbtn_3_clicked() { selectband(2); }
void Formeqbtns::on_btn1eqbtn_4_clicked() { selectband(3); }
void Formeqbtns::on_btn1eqbtn_5_clicked() { selectband(4); }
void Formeqbtns::on_btn1eqbtn_6_clicked() { selectband(5); }
void Formeqbtns::on_btn1eqbtn_7_clicked() { selectband(6); }
void Formeqbtns::on_btneqset0_clicked() { setzero(0); }
void Formeqbtns::on_btneqset0_2_clicked() { setzero(1); }
void Formeqbtns::on_btneqset0_3_clicked() { setzero(2); }
void Formeqbtns::on_btneqset0_4_clicked() { setzero(3); }
void Formeqbtns::on_btneqset0_5_clicked() { setzero(4); }
void Formeqbtns::on_btneqset0_6_clicked() { setzero(5); }
void Formeqbtns::on_btneqset0_7_clicked() { setzero(6); }
// Bound to the end of editing rather than to each keystroke, so a half-typed number never moves a
// slider.
void Formeqbtns::on_Editeqfreq_editingFinished() { enteredit(freqkind, 0); }
void Formeqbtns::on_Editeqgain_editingFinished() { enteredit(gainkind, 0); }
void Formeqbtns::on_Editeqq_editingFinished() { enteredit(qkind, 0); }
void Formeqbtns::on_Editeqfreq_2_editingFinished() { enteredit(freqkind, 1); }
void Formeqbtns::on_Editeqgain_2_editingFinished() { enteredit(gainkind, 1); }
void Formeqbtns::on_Editeqq_2_editingFinished() { enteredit(qkind, 1); }
void Formeqbtns::on_Editeqfreq_3_editingFinished() { enteredit(freqkind, 2); }
void Formeqbtns::on_Editeqgain_3_editingFinished() { enteredit(gainkind, 2); }
void Formeqbtns::on_Editeqq_3_editingFinished() { enteredit(qkind, 2); }
void Formeqbtns::on_Editeqfreq_4_editingFinished() { enteredit(freqkind, 3); }
void Formeqbtns::on_Editeqgain_4_editingFinished() { enteredit(gainkind, 3); }
void Formeqbtns::on_Editeqq_4_editingFinished() { enteredit(qkind, 3); }
void Formeqbtns::on_Editeqfreq_5_editingFinished() { enteredit(freqkind, 4); }
void Formeqbtns::on_Editeqgain_5_editingFinished() { enteredit(gainkind, 4); }
void Formeqbtns::on_Editeqq_5_editingFinished() { enteredit(qkind, 4); }
void Formeqbtns::on_Editeqfreq_6_editingFinished() { enteredit(freqkind, 5); }
void Formeqbtns::on_Editeqgain_6_editingFinished() { enteredit(gainkind, 5); }
void Formeqbtns::on_Editeqq_6_editingFinished() { enteredit(qkind, 5); }
void Formeqbtns::on_Editeqfreq_7_editingFinished() { enteredit(freqkind, 6); }
void Formeqbtns::on_Editeqgain_7_editingFinished() { enteredit(gainkind, 6); }
void Formeqbtns::on_Editeqq_7_editingFinished() { enteredit(qkind, 6); }
// clang-format on
