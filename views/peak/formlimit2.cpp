/*
 * Keeps the peak limiter controls of eight outputs in step with the current record and hands
 * changes to a pacer for sending. Slider drags, typed values and step buttons all end in a
 * slider's valueChanged, so slidermoved is where attack, release and threshold reach the record;
 * on/off goes through switched. Linked outputs follow by having their sliders moved, which runs
 * slidermoved again for them. A reload moves the same sliders, so loading and the pacer's
 * reloading must be up while it does. Arrays are indexed by setting, then output, with output 0
 * being channel 4.
 */
#include "formlimit2.h"

#include "appstate.h"
#include "editgate.h"
#include "leveltext.h"
#include "lockcover.h"
#include "senders.h"
#include "showviews.h"
#include "slotsbyname.h"
#include "timing.h"
#include "ui_formlimit2.h"
#include "unitmodel.h"

#include <QCloseEvent>
#include <QTimer>

// Starts null and is not set by the constructor, so the creator of the view has to assign it.
FormLimit2 *formlimit2 = nullptr;

namespace {
// One row of widget name patterns and slider range per setting. The rows are picked by the value
// of Setting, so their order must follow attack, release, threshold.
struct SettingControls
{
    const char *slider;
    const char *field;
    const char *down;
    const char *up;
    // The range is in slider units, not in what the field shows: release runs from 1 to 20, shown
    // as 50ms to 1000ms.
    int lo;
    int hi;
};
// By setting; %1 is the output number 1..8. The threshold's step buttons carry a d.
const SettingControls controlnames[FormLimit2::settings] = {
    { "sldrlimit%1", "Editlimita%1", "btnlimitdowna%1", "btnlimitupa%1", 1, 100 },
    { "sldrlimitb%1", "Editlimitb%1", "btnlimitdownb%1", "btnlimitupb%1", 1, 20 },
    { "sldrlimitc%1", "Editlimitc%1", "btnlimitdownd%1", "btnlimitupd%1", 0, 400 },
};
// Spelled out because the numbers follow no single pattern: the first panel ends in 100, the
// others in 20 to 80.
const char *const panelnames[FormLimit2::outputs]
    = { "widgetlimit100", "widgetlimit20", "widgetlimit30", "widgetlimit40", "widgetlimit50",
          "widgetlimit60", "widgetlimit70", "widgetlimit80" };

// Puts n in place of %1 and searches the whole tree below root, so "sldrlimitb%1" with 3 finds
// sldrlimitb3. The result is null if no child has both that name and the type T.
template <class T> T *named(QWidget *root, const char *pattern, int n)
{
    return root->findChild<T *>(QString::fromLatin1(pattern).arg(n));
}

// Converts before comparing, so that what is compared is what gets stored. With an unsigned 8-bit
// T, 300 would be stored as 44, and a second 300 would count as no change; comparing the raw value
// would report a change on each call.
template <class T> bool put(T &field, int value)
{
    const T v = T(value);
    const bool changed = field != v;
    field = v;
    return changed;
}

// Gives a reference into the current record, so writing through it changes the record at once.
// Needs appstate and curdev to be set, as it checks neither.
PeakSetting &peak(int output)
{
    return appstate->curdev->peak[output];
}

// The output a model shows in place of output: itself where it has it, else OUT1.
int outputon(int modelindex, int output)
{
    // Channels number the four inputs first, so output 2 is asked for as channel 6, and the 4
    // comes off the answer again.
    return unitmodel::channelon(modelindex, 4 + output) - 4;
}

// The value as recorded, in slider units and not clamped to the slider's range.
int recorded(int setting, int output)
{
    const PeakSetting &p = peak(output);
    return setting == FormLimit2::attack ? p.attack
        : setting == FormLimit2::release ? p.release
                                         : p.threshold;
}
}

// The pacer is given the limit2busy flag that refreshlimitdata2 raises and restores, so both must
// go on naming the same one.
FormLimit2::FormLimit2(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormLimit2)
    , pacer(
          this, 30, outputs, &AppState::limit2busy, SendPacer::burstrestart | SendPacer::editsonly)
{
    // Has to come first: the binding of slots by name and the searches below need the widgets to
    // exist.
    ui->setupUi(this);
    connectslotsbyname(this); // the form leaves it to the view
    EditGate::guard(this);
    // The controls are looked up below this widget, so one moved out of it in the form would no
    // longer be found. The loop uses the pointers without a test, which makes the name tables and
    // the form a matched pair.
    QWidget *root = ui->widgetlimit50_2;
    // Registers a control with the lock cover; one left out here would stay usable by keyboard
    // while the view is covered.
    auto keep = [this](QWidget *w) { controls.add(w); };
    for (int o = 0; o < outputs; ++o) {
        const int n = o + 1;
        panels[o] = root->findChild<QWidget *>(panelnames[o]);
        // The output buttons are numbered in hundreds, btnout100 to btnout800.
        outbuttons[o] = root->findChild<QPushButton *>(QString("btnout%1").arg(n * 100));
        switches[o] = named<QPushButton>(root, "limitswitch%1", n);
        for (int s = 0; s < settings; ++s) {
            const SettingControls &c = controlnames[s];
            sliders[s][o] = named<QSlider>(root, c.slider, n);
            fields[s][o] = named<QLineEdit>(root, c.field, n);
            downs[s][o] = named<QPushButton>(root, c.down, n);
            ups[s][o] = named<QPushButton>(root, c.up, n);
            // The slots are already bound, so a range that shifts the slider's value, as from 0 to
            // a minimum of 1, calls slidermoved from here. It returns at once while no record is
            // current; the field is looked up before this line because slidermoved writes to it.
            sliders[s][o]->setRange(c.lo, c.hi);
            keep(sliders[s][o]);
            keep(fields[s][o]);
            keep(downs[s][o]);
            keep(ups[s][o]);
        }
        keep(outbuttons[o]);
        keep(switches[o]);
    }
    // Hidden explicitly because entered() asks isHidden, which tells the cover's own state even
    // when the whole view is off screen.
    ui->widgetblock->hide();

    // The pacer counts outputs from 0, while links go by channel number; this offset makes output
    // 0 channel 4.
    pacer.setfirstchindex(4);
    pacer.setsender([](int o) { sendlimit2(o); });
    // Lets the pacer mark an output's button, which is how a reload or a linked change can move
    // the mark.
    pacer.setselector([this](int o) { checkoutput(o); });
    // Nothing is sent to a unit under a lock; what is due goes once it is lifted.
    pacer.setholding([] { return LockCover::locked(); });
    connect(pacer.sendtimer, &QTimer::timeout, this, &FormLimit2::timetosend);
}

FormLimit2::~FormLimit2()
{
    // Frees just the holder of the pointers; the widgets are children of this view and go with it.
    delete ui;
}

// Attack is shown one to one, so 25 gives "25ms". Release counts steps of 50 ms, so 3 gives
// "150ms". The threshold's text comes from leveltext. parsevalue is the way back and must keep to
// the same units.
QString FormLimit2::valuetext(int setting, int value)
{
    switch (setting) {
    case attack:
        return QString::number(value) + "ms";
    case release:
        return QString::number(value * 50) + "ms";
    default:
        return leveltext::show(value);
    }
}

// Attack and release turn unreadable text into the lowest value, while the threshold reports it as
// -1 for the caller to reject.
int FormLimit2::parsevalue(int setting, const QString &text)
{
    const SettingControls &c = controlnames[setting];
    QString t = text;
    if (setting == threshold) {
        // Set beforehand so that a text leveltext::read takes no value from leaves -1. No range is
        // applied here; the slider clamps the value when it is set.
        int v = -1;
        leveltext::read(text, v);
        return v;
    }
    // Blanks the unit's letters wherever they stand, so "25 ms" and "25" both read as 25. "1m5s"
    // becomes "1 5", which is no number and counts as 0.
    t.replace('m', ' ').replace('s', ' ');
    bool ok = false;
    int v = t.trimmed().toInt(&ok);
    if (!ok)
        v = 0;
    // Whole steps only, rounded down: "149ms" gives 2, which is 100 ms.
    if (setting == release)
        v /= 50;
    // Brings 0 up to the minimum, so "30ms" for release goes from 0 to 1, or 50 ms, and "5000ms"
    // from 100 down to 20, or 1000 ms.
    return qBound(c.lo, v, c.hi);
}

// The buttons are exclusive, so checking one clears the mark elsewhere. setChecked does not emit
// clicked, so no click slot runs.
void FormLimit2::checkoutput(int output)
{
    if (!outbuttons[output]->isChecked())
        outbuttons[output]->setChecked(true);
}

// The answer goes on to the pacer as its edited argument, which is why an unchanged value must
// come back as false.
bool FormLimit2::store(int output, int setting, int value)
{
    PeakSetting &p = peak(output);
    switch (setting) {
    case attack:
        return put(p.attack, value);
    case release:
        return put(p.release, value);
    default:
        return put(p.threshold, value);
    }
}

// Runs for any change of a slider's value, whether by the user, a field, a step button, a linked
// output or a reload; focus and loading tell these apart.
void FormLimit2::slidermoved(int s, int o, int v)
{
    if (!appstate || !appstate->curdev)
        return;
    // One widget at most has the keyboard focus, so the sliders moved below for linked outputs
    // come through here with focus false and do not pass for the one the user drags.
    const bool focus = sliders[s][o]->hasFocus() && !loading;
    // Asked before pacer.change, because the nested calls that it sets off write to the pacer's
    // state as well.
    const bool starts = pacer.starts(o, focus);
    pacer.curch = o;
    // Written during a reload too, with the clamped value; refreshlimitdata2 then puts the
    // recorded one over it.
    fields[s][o]->setText(valuetext(s, v));
    // A reload shows the nearest value the slider offers and leaves the record's, whether the
    // slider moves or not: a clamp stored only when it moved would reach the unit on one
    // reload and not on the next (and, on a linked output, on none).
    const bool edited = !loading && store(o, s, v);
    // The threshold is the one slider setting announced to the overview; attack and release moves
    // are not.
    if (s == threshold)
        emit updatelimitvalues2(o);
    // Here p is an output 0..7, not a channel number. A partner whose slider already stands at v
    // emits nothing, so slidermoved does not run for it.
    pacer.change(
        o, focus, [this, s, v](int p) { sliders[s][p]->setValue(v); }, edited);
    // Attack and release are finished here, and so is a threshold moved by a reload or not counted
    // as a start by the pacer.
    if (s != threshold || !starts)
        return;
    // A threshold change that started here counts once more, for the output the group's
    // count went to; the mark goes back to this output.
    const int c = pacer.curch;
    // May be another output than o, since the nested calls set curch to their own output. It
    // usually holds v by now, and then the store reports no change.
    const bool again = store(c, threshold, v);
    emit updatelimitvalues2(o);
    // If c is still o, the store just above finds its own earlier value and returns false, so the
    // answer of the first store is used instead.
    pacer.count(c, again || (c == o && edited));
    checkoutput(o);
}

// Turns the typed text into a slider position and leaves the rest to slidermoved, which stores the
// value and rewrites the field.
void FormLimit2::entered(int s, int o)
{
    // A field that loses the focus as the cover comes up must not change the unit.
    if (!ui->widgetblock->isHidden())
        return;
    const int v = parsevalue(s, fields[s][o]->text());
    // Only the threshold can get here, as parsevalue keeps attack and release at 1 or more.
    if (v < 0) {
        // Not a level: the field shows what the record holds again.
        fields[s][o]->setText(valuetext(s, recorded(s, o)));
        return;
    }
    // The slider need not have the focus at this point, so the move goes through pacer.move, which
    // is told the output.
    pacer.move(o, [&] { sliders[s][o]->setValue(v); });
}

// One step is one slider unit: 1 ms of attack, but 50 ms of release.
void FormLimit2::stepped(int s, int o, int step)
{
    QSlider *slider = sliders[s][o];
    pacer.move(o, [&] {
        const int v = slider->value() + step;
        // At either end the click does nothing: release at 20 stays there on +1, with no store and
        // no signal.
        if (v >= slider->minimum() && v <= slider->maximum())
            slider->setValue(v);
    });
}

// Bound to clicked, so the button already shows the new state when this reads it.
void FormLimit2::switched(int o)
{
    if (!appstate || !appstate->curdev)
        return;
    const byte on = switches[o]->isChecked() ? 1 : 0;
    // False if the record held that state already; the pacer is then told that nothing was edited.
    const bool edited = put(peak(o).peakon, on);
    emit updatelimitvalues2(o);
    pacer.count(o, edited);
    // The group follows on screen and in the record; only this output is counted and sent.
    for (int p : SendPacer::partners(4 + o)) {
        // partners gives channel numbers, so channel 6 is switch 2. setChecked emits no clicked,
        // so this slot does not run again for the partner and the group cannot loop.
        switches[p - 4]->setChecked(on);
        peak(p - 4).peakon = on;
        emit updatelimitvalues2(p - 4);
    }
}

// Shows the current record in the controls without changing it. Needs a current record, which
// updatelimitview2 checks before the call.
void FormLimit2::refreshlimitdata2()
{
    // Inside the main window's rebuild the flag is already up and stays up until the
    // rebuild ends; on its own the reload raises and lowers it.
    const byte wasbusy = appstate->limit2busy;
    // Raised before the first slider moves. Saving the old value lets a call inside the rebuild
    // leave the flag at 1, while a call on its own takes it from 0 to 1 and back.
    appstate->limit2busy = 1;
    loading = true;
    // What a slider clamps is due to its own output, and to none the unit lacks.
    pacer.reloading = true;
    // Covers all eight outputs, also those the unit lacks, since their panels are hidden later and
    // the controls exist regardless.
    for (int o = 0; o < outputs; ++o) {
        // Emits no clicked, so switched does not run and nothing is written back to the record.
        switches[o]->setChecked(peak(o).peakon != 0);
        for (int s = 0; s < settings; ++s) {
            // Calls slidermoved only if the value differs from the slider's, so the field cannot
            // rely on that call and is set on its own.
            sliders[s][o]->setValue(recorded(s, o));
            // Must follow setValue, whose slot writes the clamped text. With a recorded release of
            // 25 the slider stops at 20 and the field ends up at "1250ms", not "1000ms".
            fields[s][o]->setText(valuetext(s, recorded(s, o)));
        }
    }
    // Lowered before the wait, so a slider moved during those 100 ms counts as an edit and is
    // stored, while the busy flag is still up.
    loading = false;
    pacer.reloading = false;
    waitms(100);
    appstate->limit2busy = wasbusy;
}

void FormLimit2::showcover(bool shown)
{
    ui->widgetblock->setVisible(shown);
    // Every covered control is switched off, those reaching out below the cover too: the
    // keyboard must not reach one the mouse cannot.
    controls.switchoff(shown);
}

// Reads the lock afresh instead of taking it as an argument, so it can be called at any time after
// the lock or the unit changes.
void FormLimit2::updatelimitlock2()
{
    showcover(LockCover::locked());
}

void FormLimit2::updatelimitview2(int modelindex)
{
    // Done before the checks below, so the cover is right even for an unknown model or without a
    // current record.
    updatelimitlock2();
    if (!unitmodel::knownmodel(modelindex) || !appstate->curdev)
        return;
    // Has to precede the lines that correct the mark and curch, because the sliders it moves can
    // change both.
    refreshlimitdata2();
    // The output marked before, or one the reload marked, may be one this unit lacks: the
    // mark moves to OUT1, and so does the output the next send carries.
    if (const int marked = markedoutput(); marked >= 0)
        checkoutput(outputon(modelindex, marked));
    // Without this the next send could carry an output the new unit does not have.
    pacer.curch = outputon(modelindex, pacer.curch);
    // The first four panels are not touched here. For a model with six outputs, 4 and 5 are shown
    // and 6 and 7 hidden.
    for (int o = 4; o < outputs; ++o) {
        const bool shown = o < unitmodel::outputsofmodel(modelindex);
        panels[o]->setVisible(shown);
        outbuttons[o]->setVisible(shown);
    }
}

void FormLimit2::updatelimit2()
{
    // Counts from 0; a value outside 0..7 leaves the mark where it is.
    const int o = appstate->peakout;
    if (o < 0 || o >= outputs)
        return;
    // The overview's output EQ sets the output before the PEQ view reloads; a unit made
    // current in that reload's wait may lack it.
    checkoutput(outputon(unitmodel::modelindexof(appstate->curdev->devtype), o));
}

// The first checked button decides; -1 makes updatelimitview2 leave the marks alone.
int FormLimit2::markedoutput() const
{
    for (int o = 0; o < outputs; ++o)
        if (outbuttons[o]->isChecked())
            return o;
    return -1;
}

// Announces all eight outputs, whatever the model has, so a listener must accept those the unit
// lacks.
void FormLimit2::updatealllimitvalues2()
{
    for (int output = 0; output < outputs; ++output)
        emit updatelimitvalues2(output);
}

// Runs on each timeout of the pacer's timer; the pacer decides whether an output is due and then
// calls the sender set in the constructor.
void FormLimit2::timetosend()
{
    pacer.ontick();
}

// Hides the window that holds the view and refuses the close itself, so the view lives on with its
// controls and the changes still due.
void FormLimit2::closeEvent(QCloseEvent *event)
{
    hideview(appstate->subwinpeak);
    event->ignore();
}

// The slots the form binds by name, one line each. An output button only marks its output
// (the buttons are exclusive); the next send still carries the output changed last.
// clang-format off
void FormLimit2::on_Editlimita1_editingFinished() { entered(attack, 0); }
// Names count outputs from 1, the arguments from 0. editingFinished comes on Return and also when
// the field loses the focus.
void FormLimit2::on_Editlimita2_editingFinished() { entered(attack, 1); }
void FormLimit2::on_Editlimita3_editingFinished() { entered(attack, 2); }
void FormLimit2::on_Editlimita4_editingFinished() { entered(attack, 3); }
void FormLimit2::on_Editlimita5_editingFinished() { entered(attack, 4); }
void FormLimit2::on_Editlimita6_editingFinished() { entered(attack, 5); }
void FormLimit2::on_Editlimita7_editingFinished() { entered(attack, 6); }
void FormLimit2::on_Editlimita8_editingFinished() { entered(attack, 7); }
void FormLimit2::on_Editlimitb1_editingFinished() { entered(release, 0); }
void FormLimit2::on_Editlimitb2_editingFinished() { entered(release, 1); }
void FormLimit2::on_Editlimitb3_editingFinished() { entered(release, 2); }
void FormLimit2::on_Editlimitb4_editingFinished() { entered(release, 3); }
void FormLimit2::on_Editlimitb5_editingFinished() { entered(release, 4); }
void FormLimit2::on_Editlimitb6_editingFinished() { entered(release, 5); }
void FormLimit2::on_Editlimitb7_editingFinished() { entered(release, 6); }
void FormLimit2::on_Editlimitb8_editingFinished() { entered(release, 7); }
void FormLimit2::on_Editlimitc1_editingFinished() { entered(threshold, 0); }
void FormLimit2::on_Editlimitc2_editingFinished() { entered(threshold, 1); }
void FormLimit2::on_Editlimitc3_editingFinished() { entered(threshold, 2); }
void FormLimit2::on_Editlimitc4_editingFinished() { entered(threshold, 3); }
void FormLimit2::on_Editlimitc5_editingFinished() { entered(threshold, 4); }
void FormLimit2::on_Editlimitc6_editingFinished() { entered(threshold, 5); }
void FormLimit2::on_Editlimitc7_editingFinished() { entered(threshold, 6); }
void FormLimit2::on_Editlimitc8_editingFinished() { entered(threshold, 7); }
// Attack sliders carry no letter, release has b and threshold c. valueChanged also comes for moves
// made by code, which is why slidermoved has to tell them apart.
void FormLimit2::on_sldrlimit1_valueChanged(int value) { slidermoved(attack, 0, value); }
void FormLimit2::on_sldrlimit2_valueChanged(int value) { slidermoved(attack, 1, value); }
void FormLimit2::on_sldrlimit3_valueChanged(int value) { slidermoved(attack, 2, value); }
void FormLimit2::on_sldrlimit4_valueChanged(int value) { slidermoved(attack, 3, value); }
void FormLimit2::on_sldrlimit5_valueChanged(int value) { slidermoved(attack, 4, value); }
void FormLimit2::on_sldrlimit6_valueChanged(int value) { slidermoved(attack, 5, value); }
void FormLimit2::on_sldrlimit7_valueChanged(int value) { slidermoved(attack, 6, value); }
void FormLimit2::on_sldrlimit8_valueChanged(int value) { slidermoved(attack, 7, value); }
void FormLimit2::on_sldrlimitb1_valueChanged(int value) { slidermoved(release, 0, value); }
void FormLimit2::on_sldrlimitb2_valueChanged(int value) { slidermoved(release, 1, value); }
void FormLimit2::on_sldrlimitb3_valueChanged(int value) { slidermoved(release, 2, value); }
void FormLimit2::on_sldrlimitb4_valueChanged(int value) { slidermoved(release, 3, value); }
void FormLimit2::on_sldrlimitb5_valueChanged(int value) { slidermoved(release, 4, value); }
void FormLimit2::on_sldrlimitb6_valueChanged(int value) { slidermoved(release, 5, value); }
void FormLimit2::on_sldrlimitb7_valueChanged(int value) { slidermoved(release, 6, value); }
void FormLimit2::on_sldrlimitb8_valueChanged(int value) { slidermoved(release, 7, value); }
void FormLimit2::on_sldrlimitc1_valueChanged(int value) { slidermoved(threshold, 0, value); }
void FormLimit2::on_sldrlimitc2_valueChanged(int value) { slidermoved(threshold, 1, value); }
void FormLimit2::on_sldrlimitc3_valueChanged(int value) { slidermoved(threshold, 2, value); }
void FormLimit2::on_sldrlimitc4_valueChanged(int value) { slidermoved(threshold, 3, value); }
void FormLimit2::on_sldrlimitc5_valueChanged(int value) { slidermoved(threshold, 4, value); }
void FormLimit2::on_sldrlimitc6_valueChanged(int value) { slidermoved(threshold, 5, value); }
void FormLimit2::on_sldrlimitc7_valueChanged(int value) { slidermoved(threshold, 6, value); }
void FormLimit2::on_sldrlimitc8_valueChanged(int value) { slidermoved(threshold, 7, value); }
// Goes through the slider, so a click on a step button takes the same path as a drag.
void FormLimit2::on_btnlimitdowna1_clicked() { stepped(attack, 0, -1); }
void FormLimit2::on_btnlimitdowna2_clicked() { stepped(attack, 1, -1); }
void FormLimit2::on_btnlimitdowna3_clicked() { stepped(attack, 2, -1); }
void FormLimit2::on_btnlimitdowna4_clicked() { stepped(attack, 3, -1); }
void FormLimit2::on_btnlimitdowna5_clicked() { stepped(attack, 4, -1); }
void FormLimit2::on_btnlimitdowna6_clicked() { stepped(attack, 5, -1); }
void FormLimit2::on_btnlimitdowna7_clicked() { stepped(attack, 6, -1); }
void FormLimit2::on_btnlimitdowna8_clicked() { stepped(attack, 7, -1); }
void FormLimit2::on_btnlimitupa1_clicked() { stepped(attack, 0, +1); }
void FormLimit2::on_btnlimitupa2_clicked() { stepped(attack, 1, +1); }
void FormLimit2::on_btnlimitupa3_clicked() { stepped(attack, 2, +1); }
void FormLimit2::on_btnlimitupa4_clicked() { stepped(attack, 3, +1); }
void FormLimit2::on_btnlimitupa5_clicked() { stepped(attack, 4, +1); }
void FormLimit2::on_btnlimitupa6_clicked() { stepped(attack, 5, +1); }
void FormLimit2::on_btnlimitupa7_clicked() { stepped(attack, 6, +1); }
void FormLimit2::on_btnlimitupa8_clicked() { stepped(attack, 7, +1); }
void FormLimit2::on_btnlimitdownb1_clicked() { stepped(release, 0, -1); }
void FormLimit2::on_btnlimitdownb2_clicked() { stepped(release, 1, -1); }
void FormLimit2::on_btnlimitdownb3_clicked() { stepped(release, 2, -1); }
void FormLimit2::on_btnlimitdownb4_clicked() { stepped(release, 3, -1); }
void FormLimit2::on_btnlimitdownb5_clicked() { stepped(release, 4, -1); }
void FormLimit2::on_btnlimitdownb6_clicked() { stepped(release, 5, -1); }
void FormLimit2::on_btnlimitdownb7_clicked() { stepped(release, 6, -1); }
void FormLimit2::on_btnlimitdownb8_clicked() { stepped(release, 7, -1); }
void FormLimit2::on_btnlimitupb1_clicked() { stepped(release, 0, +1); }
void FormLimit2::on_btnlimitupb2_clicked() { stepped(release, 1, +1); }
void FormLimit2::on_btnlimitupb3_clicked() { stepped(release, 2, +1); }
void FormLimit2::on_btnlimitupb4_clicked() { stepped(release, 3, +1); }
void FormLimit2::on_btnlimitupb5_clicked() { stepped(release, 4, +1); }
void FormLimit2::on_btnlimitupb6_clicked() { stepped(release, 5, +1); }
void FormLimit2::on_btnlimitupb7_clicked() { stepped(release, 6, +1); }
void FormLimit2::on_btnlimitupb8_clicked() { stepped(release, 7, +1); }
// The letter d stands for the threshold here, though its fields and sliders carry c; the names
// must match the third row of controlnames.
void FormLimit2::on_btnlimitdownd1_clicked() { stepped(threshold, 0, -1); }
void FormLimit2::on_btnlimitdownd2_clicked() { stepped(threshold, 1, -1); }
void FormLimit2::on_btnlimitdownd3_clicked() { stepped(threshold, 2, -1); }
void FormLimit2::on_btnlimitdownd4_clicked() { stepped(threshold, 3, -1); }
void FormLimit2::on_btnlimitdownd5_clicked() { stepped(threshold, 4, -1); }
void FormLimit2::on_btnlimitdownd6_clicked() { stepped(threshold, 5, -1); }
void FormLimit2::on_btnlimitdownd7_clicked() { stepped(threshold, 6, -1); }
void FormLimit2::on_btnlimitdownd8_clicked() { stepped(threshold, 7, -1); }
void FormLimit2::on_btnlimitupd1_clicked() { stepped(threshold, 0, +1); }
void FormLimit2::on_btnlimitupd2_clicked() { stepped(threshold, 1, +1); }
void FormLimit2::on_btnlimitupd3_clicked() { stepped(threshold, 2, +1); }
void FormLimit2::on_btnlimitupd4_clicked() { stepped(threshold, 3, +1); }
void FormLimit2::on_btnlimitupd5_clicked() { stepped(threshold, 4, +1); }
void FormLimit2::on_btnlimitupd6_clicked() { stepped(threshold, 5, +1); }
void FormLimit2::on_btnlimitupd7_clicked() { stepped(threshold, 6, +1); }
void FormLimit2::on_btnlimitupd8_clicked() { stepped(threshold, 7, +1); }
// Bound to clicked, not toggled, so the setChecked calls of a reload or a linked switch do not
// come back here.
void FormLimit2::on_limitswitch1_clicked() { switched(0); }
void FormLimit2::on_limitswitch2_clicked() { switched(1); }
void FormLimit2::on_limitswitch3_clicked() { switched(2); }
void FormLimit2::on_limitswitch4_clicked() { switched(3); }
void FormLimit2::on_limitswitch5_clicked() { switched(4); }
void FormLimit2::on_limitswitch6_clicked() { switched(5); }
void FormLimit2::on_limitswitch7_clicked() { switched(6); }
void FormLimit2::on_limitswitch8_clicked() { switched(7); }
// The button has checked itself by the time clicked arrives, so there is nothing left to do.
void FormLimit2::on_btnout100_clicked() { }
void FormLimit2::on_btnout200_clicked() { }
void FormLimit2::on_btnout300_clicked() { }
void FormLimit2::on_btnout400_clicked() { }
void FormLimit2::on_btnout500_clicked() { }
void FormLimit2::on_btnout600_clicked() { }
void FormLimit2::on_btnout700_clicked() { }
void FormLimit2::on_btnout800_clicked() { }
// clang-format on
