/*
 * Edits the limiter of twelve channels, four inputs and eight outputs, and draws the selected
 * channel's curve. Dragging, stepping, typing, pulling a curve handle and copying to a linked
 * channel all end in a slider move; its signal runs valuechanged, which writes the current record,
 * refreshes the field and reports to the pacer. The mode selectors take a parallel path through
 * modechanged. The pacer's timer drives timetosend, and the pacer's sender passes a channel to
 * sendlimit. Reloads use the same handlers with pacer.reloading and limitbusy raised. The curve
 * reads ratioidx and limitthr from appstate, so these must follow the record.
 */
#include "formlimit.h"

#include "appstate.h"
#include "compressorcur.h"
#include "editgate.h"
#include "leveltext.h"
#include "lockcover.h"
#include "reloadslider.h"
#include "senders.h"
#include "showviews.h"
#include "slotsbyname.h"
#include "timing.h"
#include "ui_formlimit.h"
#include "unitmodel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

FormLimit *formlimit = nullptr;

namespace {
// The document area shows this much of a view; the scroll area and its bar stay inside it.
constexpr int shownwidth = 919;

// The position in this table is the ratio value kept in the record: 2 stands for "2:1" and 9 for
// "128:1". A longer table also needs a higher upper bound in fieldtext and in the slider's range.
const char *const ratiotexts[10]
    = { "1.2:1", "1.5:1", "2:1", "3:1", "4:1", "6:1", "10:1", "20:1", "40:1", "128:1" };

// Outputs whose linked threshold change selects the channel before the group is copied.
constexpr bool selectsfirst[FormLimit::channels]
    = { false, false, false, false, false, true, true, false, true, true, true, true };

// Threshold values are tenths of a dB counted up from -20 dB: 0 gives -20, 250 gives 5 and 400
// gives 20.
float thresholddb(int raw)
{
    return float(raw) / 10.0f - 20.0f;
}

// A typed whole number with everything in `strip` blanked out; 0 when it is none.
qlonglong wholenumber(QString text, const char *strip)
{
    // Each character of strip is blanked on its own and case counts: "250ms" becomes "250" plus
    // two spaces, which the trim removes. A gap left between digits stays and makes the conversion
    // fail.
    for (const char *p = strip; *p; ++p)
        text.replace(QLatin1Char(*p), QLatin1Char(' '));
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    // Empty text, a fraction such as "2.5" and a number too large for 64 bits all give 0, so a
    // caller cannot tell them from a typed 0.
    return ok ? n : 0;
}
}

FormLimit::FormLimit(QWidget *parent)
    : QWidget(parent)
    , pacer(
          this, 50, channels, &AppState::limitbusy, SendPacer::burstrestart | SendPacer::editsonly)
    , ui(new Ui::FormLimit)
{
    ui->setupUi(this);
    connectslotsbyname(this); // the form leaves it to the view
    EditGate::guard(this);
    // In all these tables the column is the channel number: 0 to 3 are the inputs, 4 to 11 the
    // outputs. The named slots at the end pass the same numbers, so an entry and its slot must
    // agree; sldrlimita stands in column 4 and its slot passes 4.
    QPushButton *const b[channels]
        = { ui->limit_btnina, ui->limit_btninb, ui->limit_btninc, ui->limit_btnind,
              ui->limit_btnout1, ui->limit_btnout2, ui->limit_btnout3, ui->limit_btnout4,
              ui->limit_btnout5, ui->limit_btnout6, ui->limit_btnout7, ui->limit_btnout8 };
    QComboBox *const m[channels] = { ui->comboxlimit, ui->comboxlimit2, ui->comboxlimit3,
        ui->comboxlimit4, ui->comboxlimit5, ui->comboxlimit6, ui->comboxlimit7, ui->comboxlimit8,
        ui->comboxlimit9, ui->comboxlimit10, ui->comboxlimit11, ui->comboxlimit12 };
    QWidget *const r[channels] = { ui->widgetlimit1, ui->widgetlimit2, ui->widgetlimit3,
        ui->widgetlimit4, ui->widgetlimit5, ui->widgetlimit6, ui->widgetlimit7, ui->widgetlimit8,
        ui->widgetlimit9, ui->widgetlimit10, ui->widgetlimit11, ui->widgetlimit12 };
    // The rows follow the parameter order attack, release, ratio, threshold. The fields, lows,
    // highs and the stored values in updatenewdata are indexed in the same order, so a new
    // parameter has to take the same place in each.
    QSlider *const s[params][channels] = {
        { ui->sldrlimitina, ui->sldrlimitina1, ui->sldrlimitina2, ui->sldrlimitina3, ui->sldrlimita,
            ui->sldrlimita1, ui->sldrlimita2, ui->sldrlimita3, ui->sldrlimita4, ui->sldrlimita5,
            ui->sldrlimita6, ui->sldrlimita7 },
        { ui->sldrlimitinb, ui->sldrlimitinb1, ui->sldrlimitinb2, ui->sldrlimitinb3, ui->sldrlimitb,
            ui->sldrlimitb1, ui->sldrlimitb2, ui->sldrlimitb3, ui->sldrlimitb4, ui->sldrlimitb5,
            ui->sldrlimitb6, ui->sldrlimitb7 },
        { ui->sldrlimitinc, ui->sldrlimitinc1, ui->sldrlimitinc2, ui->sldrlimitinc3, ui->sldrlimitc,
            ui->sldrlimitc1, ui->sldrlimitc2, ui->sldrlimitc3, ui->sldrlimitc4, ui->sldrlimitc5,
            ui->sldrlimitc6, ui->sldrlimitc7 },
        { ui->sldrlimitind, ui->sldrlimitind_2, ui->sldrlimitind_3, ui->sldrlimitind_4,
            ui->sldrlimitd, ui->sldrlimitd_2, ui->sldrlimitd_3, ui->sldrlimitd_4, ui->sldrlimitd_5,
            ui->sldrlimitd_6, ui->sldrlimitd_7, ui->sldrlimitd_8 },
    };
    // The widget names do not tell the parameter: the Editdelayinmi and Editdelayoutmi fields show
    // attack, the inme and me ones release, the infe and fe ones ratio, and the limithold ones
    // threshold.
    QLineEdit *const f[params][channels] = {
        { ui->Editdelayinmi_5, ui->Editdelayinmi_6, ui->Editdelayinmi_7, ui->Editdelayinmi_8,
            ui->Editdelayoutmi_5, ui->Editdelayoutmi_6, ui->Editdelayoutmi_7, ui->Editdelayoutmi_8,
            ui->Editdelayoutmi_9, ui->Editdelayoutmi_10, ui->Editdelayoutmi_11,
            ui->Editdelayoutmi_12 },
        { ui->Editdelayinme_5, ui->Editdelayinme_6, ui->Editdelayinme_7, ui->Editdelayinme_8,
            ui->Editdelayme_5, ui->Editdelayme_6, ui->Editdelayme_7, ui->Editdelayme_8,
            ui->Editdelayme_9, ui->Editdelayme_10, ui->Editdelayme_11, ui->Editdelayme_12 },
        { ui->Editdelayinfe_5, ui->Editdelayinfe_6, ui->Editdelayinfe_7, ui->Editdelayinfe_8,
            ui->Editdelayfe_5, ui->Editdelayfe_6, ui->Editdelayfe_7, ui->Editdelayfe_8,
            ui->Editdelayfe_9, ui->Editdelayfe_10, ui->Editdelayfe_11, ui->Editdelayfe_12 },
        { ui->Editlimitinhold, ui->Editlimitinhold_2, ui->Editlimitinhold_3, ui->Editlimitinhold_4,
            ui->Editlimithold, ui->Editlimithold_2, ui->Editlimithold_3, ui->Editlimithold_4,
            ui->Editlimithold_5, ui->Editlimithold_6, ui->Editlimithold_7, ui->Editlimithold_8 },
    };
    // In slider units these ranges mean attack 50 to 6000 ms, release 100 to 10000 ms (1 and 199
    // in steps of 50 ms, plus one step), ratio rows 0 to 9 and threshold -20 to 20 dB.
    const int lows[params] = { 50, 1, 0, 0 };
    const int highs[params] = { 6000, 199, 9, 400 };
    for (int c = 0; c < channels; ++c) {
        chbuttons[c] = b[c];
        modes[c] = m[c];
        panels[c] = r[c];
        for (int p = 0; p < params; ++p) {
            // The slider and field go into the tables before setRange: a slider whose value lies
            // below the new minimum is moved by that call, and its handler looks up both.
            sliders[p][c] = s[p][c];
            fields[p][c] = f[p][c];
            sliders[p][c]->setRange(lows[p], highs[p]);
        }
    }

    // The pacer works through this view's callbacks: its timer comes back to timetosend, its
    // sender gives a channel number to sendlimit, and its selector brings a channel onto the curve
    // through showifunchecked.
    connect(pacer.sendtimer, &QTimer::timeout, this, &FormLimit::timetosend);
    pacer.setsender([](int c) { sendlimit(c); });
    pacer.setselector([this](int c) { showifunchecked(c); });
    // Checking a button in code emits no pressed signal, so selectchannel does not run here and
    // the curve is not filled from a record that may not be there yet.
    ui->limit_btnina->setChecked(true);

    CompressorCur *cur = curve();
    // This is the span of the threshold sliders: thresholddb(0) is -20 and thresholddb(400) is 20.
    // If one changes, the other has to change with it, as does the offset in updateholdvalues.
    cur->setthresholdrange(-20.0f, 20.0f);
    cur->setshowhandle(true);
    // A drag on the curve comes back through this signal; updateholdvalues then reads from the
    // curve which handle was pulled and where it stands.
    connect(cur, &CompressorCur::updateholdvalues, this, &FormLimit::updateholdvalues);

    // Both covers start hidden; updatelimitlock decides from then on whether they show.
    ui->widgetlimitlockback->hide();
    ui->widgetlimitlockback_2->hide();
    ui->labelfenge->hide();

    // The rows scroll up and down only: they fit the width that is shown.
    QScrollBar *across = ui->scrollarealimit->horizontalScrollBar();
    // Setting the range to 0..0 emits rangeChanged once more, but the second call finds the range
    // unchanged and emits nothing, so the handler does not loop.
    connect(across, &QScrollBar::rangeChanged, across, [across] { across->setRange(0, 0); });
    // The arrow keys step the focused field; the scroll area must not take them first.
    ui->scrollarealimit->installEventFilter(this);
    // The wheel scrolls the rows unless a slider or selector holds the focus: a page scrolled
    // under the pointer must not change the values it passes, nor take the focus to do so.
    for (int c = 0; c < channels; ++c) {
        // The selector and the four sliders of a channel get the same treatment; the array has
        // params + 1 places, and a further parameter would need its slider added here by hand.
        QWidget *controls[params + 1]
            = { modes[c], sliders[0][c], sliders[1][c], sliders[2][c], sliders[3][c] };
        for (QWidget *w : controls) {
            // StrongFocus accepts focus from Tab and from a click but not from the wheel, which is
            // what lets eventFilter use hasFocus to tell a chosen control from one the pointer
            // merely passes.
            w->setFocusPolicy(Qt::StrongFocus);
            w->installEventFilter(this);
        }
    }
}

FormLimit::~FormLimit()
{
    // This frees only the struct of widget pointers. The widgets themselves are children of the
    // view and are deleted by Qt's parent destructor afterwards.
    delete ui;
}

CompressorCur *FormLimit::curve() const
{
    return ui->Compwidget;
}

// Turns a slider value into its field text. A ratio outside 0..9 or an unknown parameter gives a
// null string, which showfield takes as a sign to leave the field alone.
QString FormLimit::fieldtext(int p, int v)
{
    switch (p) {
    case attack:
        return QString::number(v) + "ms";
    case release:
        // Release is stored in steps of 50 ms counted from 50: value 1 shows "100ms" and 199 shows
        // "10000ms". releaseentry is the inverse and must change along with this.
        return QString::number((v + 1) * 50) + "ms";
    case ratio:
        return v >= 0 && v <= 9 ? QString(ratiotexts[v]) : QString();
    case threshold:
        return leveltext::show(v);
    }
    return QString();
}

int FormLimit::thresholdentry(const QString &text)
{
    // v starts at -1, below every slider value, so text that read does not take comes back as -1
    // and enter can recognise it.
    int v = -1;
    leveltext::read(text, v);
    return v;
}

int FormLimit::attackentry(const QString &text)
{
    // The clamp is done in 64 bits before the cast, so a huge typed number ends at 6000 instead of
    // wrapping. The result may be under the slider's minimum: "10ms" gives 10, and the slider then
    // raises it to 50.
    return int(qBound(0LL, wholenumber(text, "ms"), 6000LL));
}

int FormLimit::releaseentry(const QString &text)
{
    // The division drops the remainder: "120ms" gives 70 / 50 = 1, shown as "100ms". Text that is
    // no number gives (0 - 50) / 50 = -1, which the clamp lifts to 0 and the slider's minimum to
    // 1.
    return int(qBound(0LL, (wholenumber(text, "ms") - 50) / 50, 199LL));
}

// Loads the curve with one channel. Ratio and threshold come from the appstate copies, only the
// mode from the record, so a record must be current and valuechanged must have brought the copies
// up to date.
void FormLimit::showcurve(int c)
{
    CompressorCur *cur = curve();
    cur->setratioindex(appstate->ratioidx[c] & 0xff);
    cur->setthresholddb(thresholddb(appstate->limitthr[c]));
    cur->setkneestyle(appstate->curdev->limiter[c].mode);
}

// Makes c the channel that the curve shows and edits. It needs c within 0..11 and a current
// record. setChecked emits toggled but not pressed, so the button's own slot does not call back
// into this method.
void FormLimit::selectchannel(int c)
{
    pacer.curch = c;
    if (!chbuttons[c]->isChecked())
        chbuttons[c]->setChecked(true);
    showcurve(c);
}

// Does nothing when the channel's button is already checked, so neither the curve is reloaded nor
// pacer.curch set in that case; modechanged therefore sets curch itself.
void FormLimit::showifunchecked(int c)
{
    if (!chbuttons[c]->isChecked())
        selectchannel(c);
}

void FormLimit::showfield(int p, int c, int v)
{
    const QString text = fieldtext(p, v);
    if (!text.isNull())
        fields[p][c]->setText(text);
}

// Runs for every change of a slider, whether it comes from the user, a typed value, a curve
// handle, a reload or a copy from a linked channel. v is in slider units and is stored as it is.
void FormLimit::valuechanged(int p, int c, int v)
{
    // The slots are bound before the constructor sets the slider ranges, so a slider can move
    // while there is no application state or record to write to.
    if (!appstate || !appstate->curdev)
        return;
    LimiterSetting &l = appstate->curdev->limiter[c];
    // ratioidx is updated for every channel, the curve only when c is the one selected; a channel
    // chosen later gets its ratio from ratioidx through showcurve.
    if (p == ratio) {
        if (chbuttons[c]->isChecked())
            curve()->setratioindex(v);
        appstate->ratioidx[c] = v;
    }
    showfield(p, c, v);
    bool edited = false;
    // In each case the comparison has to come before the assignment, or edited would always be
    // false. It tells the pacer whether the record really changed, as opposed to a slider catching
    // up with a value already stored.
    switch (p) {
    case attack:
        edited = l.attack != v;
        l.attack = v;
        break;
    case release:
        edited = l.release != v;
        l.release = byte(v);
        break;
    case ratio:
        edited = l.ratio != v;
        l.ratio = byte(v);
        break;
    case threshold:
        if (chbuttons[c]->isChecked())
            curve()->setthresholddb(thresholddb(v));
        // limitthr is set before the signal goes out, so a receiver that reads it gets the new
        // level; the record's threshold is written only after the signal.
        appstate->limitthr[c] = v;
        emit updatelimitvalues(c);
        edited = l.threshold != v;
        l.threshold = v;
        // Applies to channels 5, 6 and 8 to 11, that is OUT2, OUT3 and OUT5 to OUT8. It has to
        // stand before pacer.change, which is given the function that copies the value to other
        // channels.
        if (selectsfirst[c] && SendPacer::islinked(c))
            showifunchecked(c);
        break;
    }
    // The copy sets the same slider on channel k, so that channel's record, field and appstate
    // values are written by its own run of this handler. A slider already at v emits nothing,
    // which ends the chain between linked channels.
    pacer.change(
        c, sliders[p][c]->hasFocus(), [this, p, v](int k) { sliders[p][k]->setValue(v); }, edited);
}

// Moves a value by one slider unit: 1 ms of attack, 50 ms of release, one row of the ratio table
// or 0.1 dB of threshold. A step beyond the range, such as attack 6000 + 1, is dropped. The lambda
// refers to this call's locals, so it must not outlive the call.
void FormLimit::step(int p, int c, int dir)
{
    pacer.move(c, [&] {
        QSlider *s = sliders[p][c];
        const int v = s->value() + dir;
        if (v >= s->minimum() && v <= s->maximum())
            s->setValue(v);
    });
}

// Takes the text of an attack, release or threshold field; any other parameter would be read as a
// threshold. editingFinished comes both on Return and on loss of focus, and only on Return does
// the field still hold the focus.
void FormLimit::enter(int p, int c)
{
    // Return applies these fields; moving the focus away leaves the value as it was.
    const bool onreturn = p == release || (p == threshold && c < 4);
    if (onreturn && !fields[p][c]->hasFocus())
        return;
    const QString text = fields[p][c]->text();
    // Attack and release entries are clamped to 0 or more, so only a threshold can come out
    // negative and reach the branch that restores the field.
    const int v = p == attack ? attackentry(text)
        : p == release        ? releaseentry(text)
                              : thresholdentry(text);
    if (v < 0) {
        // Not a level: the field shows what the record holds again.
        showfield(p, c, appstate->curdev->limiter[c].threshold);
        return;
    }
    // The slider limits v to its own range, and its handler writes the record and puts the text
    // back in the standard form, "250" becoming "250ms".
    pacer.move(c, [&] { sliders[p][c]->setValue(v); });
}

void FormLimit::modechanged(int c, int i)
{
    if (!appstate || !appstate->curdev)
        return;
    DeviceRecord &dev = *appstate->curdev;
    // Selecting comes before the range check, so even an index that is not stored brings its
    // channel onto the curve. During a reload too, each selector that changes selects its channel.
    pacer.curch = c;
    showifunchecked(c);
    if (i < 0 || i > 6)
        return;
    // Compared before the write, so that the pacer learns whether the record held another mode.
    const bool edited = dev.limiter[c].mode != i;
    dev.limiter[c].mode = byte(i);
    // If showifunchecked has just loaded the curve, it did so with the mode the record held
    // before; if the button was already checked, it loaded nothing. Either way the new mode has to
    // be set here.
    curve()->setkneestyle(i);
    pacer.count(c, edited);
    emit updatelimitvalues(c);
    // A reload sets each selector from its own channel's record.
    if (pacer.reloading)
        return;
    // Every member whose selector changes runs this same handler, which counts it and
    // copies on to its own group.
    for (int k : SendPacer::partners(c)) {
        // A selector already at i emits nothing, so the partner's own copy back to c stops there.
        // For the same reason the record is written on the next line as well: a partner whose
        // selector showed i while its record differed would otherwise keep the old mode.
        modes[k]->setCurrentIndex(i);
        dev.limiter[k].mode = byte(i);
    }
}

void FormLimit::timetosend()
{
    pacer.ontick();
}

void FormLimit::updateholdvalues()
{
    CompressorCur *cur = curve();
    // lastgrab tells which handle was pulled: 0 the threshold, 1 the ratio, negative none. It is
    // cleared once read, so one grab is applied only once.
    const int g = cur->lastgrab;
    if (g < 0)
        return;
    cur->lastgrab = -1;
    const int c = pacer.curch;
    if (c < 0 || c >= channels)
        return;
    // The offset of 20 makes the value count from the bottom of the scale, and dropping the
    // fraction then rounds down: -7.4 dB becomes 12.6, then 12, then slider value 120, which is -8
    // dB.
    if (g == 0) {
        // Whole dB on the threshold sliders' scale.
        const int v = 10 * int(std::trunc(cur->thresholddb + 20.0f));
        pacer.move(c, [&] { sliders[threshold][c]->setValue(v); });
    } else if (g == 1) {
        const int v = cur->ratioindex;
        pacer.move(c, [&] { sliders[ratio][c]->setValue(v); });
    }
}

// Shows the channel asked for in appstate->limitchno, which counts from 1: 5 selects index 4,
// OUT1. Any number outside 1..12 leaves the selection as it is.
void FormLimit::updatelimit()
{
    const int n = appstate->limitchno;
    if (n < 1 || n > channels)
        return;
    const int c = n - 1;
    pacer.curch = c;
    chbuttons[c]->setChecked(true);
    showcurve(c);
    // The overview shows the view only after this; its row is brought into sight once the
    // view has its shown size.
    QWidget *row = panels[c];
    // A zero timer runs once control is back in the event loop. With this as its context the call
    // is dropped if the view is destroyed first. The row is shown with a margin of 20 pixels above
    // and below.
    QTimer::singleShot(
        0, this, [this, row] { ui->scrollarealimit->ensureWidgetVisible(row, 0, 20); });
}

// Fills all controls from the current record, which must exist. The sliders' handlers run as they
// do for an edit; pacer.reloading marks their changes as a reload and keeps modechanged from
// copying one channel's mode over its partners.
void FormLimit::updatenewdata()
{
    // Inside the main window's rebuild the flag is already up and stays up until the
    // rebuild ends; on its own the reload raises and lowers it.
    const byte wasbusy = appstate->limitbusy;
    // The earlier value is put back at the end instead of 0, so a reload inside a longer rebuild
    // does not lower the flag too soon.
    appstate->limitbusy = 1;
    const DeviceRecord *dev = appstate->curdev;
    pacer.reloading = true;
    for (int c = 0; c < channels; ++c) {
        const LimiterSetting &l = dev->limiter[c];
        modes[c]->setCurrentIndex(l.mode);
        // Copied out before any slider moves, because the handlers write into the same limiter
        // entry. The order must match the parameter numbers.
        const int stored[params] = { l.attack, l.release, l.ratio, l.threshold };
        for (int p = 0; p < params; ++p)
            reloadslider(sliders[p][c], stored[p], [this, p, c](int v) { valuechanged(p, c, v); });
    }
    // A slider that already held its value ran no handler: its field may still show an
    // earlier unit's value or a text that was typed and not taken.
    for (int c = 0; c < channels; ++c)
        for (int p = 0; p < params; ++p)
            showfield(p, c, sliders[p][c]->value());
    pacer.reloading = false;
    // pacer.reloading is already down here, while limitbusy stays up until the 100 ms have passed.
    waitms(100);
    appstate->limitbusy = wasbusy;
}

// Applies the lock to everything that can edit: rows, channel buttons, mode selectors, page
// buttons and the curve, which could otherwise still move the sliders of the selected channel.
void FormLimit::updatelimitlock()
{
    const bool locked = LockCover::locked();
    ui->widgetlimitlockback->setVisible(locked);
    ui->widgetlimitlockback_2->setVisible(locked);
    // The covers only keep the mouse off what lies under them: the lower one leaves most of
    // the input rows open, and the keyboard reaches every control under either.
    for (int c = 0; c < channels; ++c) {
        panels[c]->setEnabled(!locked);
        chbuttons[c]->setEnabled(!locked);
        modes[c]->setEnabled(!locked);
    }
    ui->btnout14->setEnabled(!locked);
    ui->btnout58->setEnabled(!locked);
    curve()->setEnabled(!locked);
}

void FormLimit::updatelimitview(int modelindex)
{
    // Done before the model is checked, so the lock state is right even when an unknown model ends
    // the call early.
    updatelimitlock();
    if (!unitmodel::knownmodel(modelindex))
        return;
    // The reload has to come before the selection is checked, since a mode that changes during it
    // can move the selection to another channel.
    updatenewdata();
    // The channel selected before, or one the reload selected, may be one this unit lacks:
    // the curve would edit it. The selection moves to one it has, on the same side.
    if (!unitmodel::channelshown(modelindex, pacer.curch))
        selectchannel(unitmodel::channelon(modelindex, pacer.curch));
    // Channels the model lacks are only hidden; their sliders and record entries were still loaded
    // by the reload above.
    for (int c = 0; c < channels; ++c) {
        const bool shown = unitmodel::channelshown(modelindex, c);
        chbuttons[c]->setVisible(shown);
        modes[c]->setVisible(shown);
        panels[c]->setVisible(shown);
    }
    // Only eight outputs need the page buttons for OUT1-4 and OUT5-8.
    const bool paged = unitmodel::outputsofmodel(modelindex) == 8;
    ui->btnout14->setVisible(paged);
    ui->btnout58->setVisible(paged);
    if (paged)
        ui->labelfenge->hide();
}

void FormLimit::keyPressEvent(QKeyEvent *event)
{
    // Every key stops here: Escape must not close the view, Return must not press a button.
    event->accept();
    // Up raises and Down lowers the value by one slider unit; every other key has been accepted
    // above and ends here.
    const int dir = event->key() == Qt::Key_Up ? 1 : event->key() == Qt::Key_Down ? -1 : 0;
    if (dir == 0)
        return;
    // The ratio fields are left out, so the arrows do nothing there. Only one widget can hold the
    // focus, so the search ends at the first match.
    for (int p : { attack, release, threshold })
        for (int c = 0; c < channels; ++c)
            if (fields[p][c]->hasFocus()) {
                step(p, c, dir);
                return;
            }
}

bool FormLimit::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the key from the scroll area, which would otherwise scroll on the
    // arrows.
    if (watched == ui->scrollarealimit && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    // An unfocused slider or selector passes the wheel on to the viewport, which scrolls the rows,
    // and true stops the control from also changing its value. A focused one falls through and
    // handles the wheel itself.
    if (event->type() == QEvent::Wheel && watched != ui->scrollarealimit) {
        auto *control = qobject_cast<QWidget *>(watched);
        if (control && !control->hasFocus()) {
            QCoreApplication::sendEvent(ui->scrollarealimit->viewport(), event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FormLimit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A view 1200 pixels wide gets a scroll area of 919, one of 800 gets 800; the height always
    // fills the view.
    ui->scrollarealimit->setGeometry(0, 0, qMin(width(), shownwidth), height());
}

void FormLimit::closeEvent(QCloseEvent *event)
{
    // Closing only hides: the ignored event leaves the widget and all its values in place for the
    // next time it is shown.
    hideview(appstate->subwinlimit);
    event->ignore();
}

// The slots the form binds by name, one line each.
// clang-format off
void FormLimit::on_limit_btnina_pressed() { selectchannel(0); }
// Bound to pressed, so the channel changes when the button goes down; a button normally becomes
// checked only on release, which is why selectchannel checks it itself.
void FormLimit::on_limit_btninb_pressed() { selectchannel(1); }
void FormLimit::on_limit_btninc_pressed() { selectchannel(2); }
void FormLimit::on_limit_btnind_pressed() { selectchannel(3); }
void FormLimit::on_limit_btnout1_pressed() { selectchannel(4); }
void FormLimit::on_limit_btnout2_pressed() { selectchannel(5); }
void FormLimit::on_limit_btnout3_pressed() { selectchannel(6); }
void FormLimit::on_limit_btnout4_pressed() { selectchannel(7); }
void FormLimit::on_limit_btnout5_pressed() { selectchannel(8); }
void FormLimit::on_limit_btnout6_pressed() { selectchannel(9); }
void FormLimit::on_limit_btnout7_pressed() { selectchannel(10); }
void FormLimit::on_limit_btnout8_pressed() { selectchannel(11); }
// The name without a number is the first channel of its side: sldrlimitina is channel 0 and
// sldrlimitina3 channel 3, sldrlimita is channel 4 and sldrlimita7 channel 11. Release and ratio
// follow the same pattern.
void FormLimit::on_sldrlimitina_valueChanged(int value) { valuechanged(attack, 0, value); }
void FormLimit::on_sldrlimitina1_valueChanged(int value) { valuechanged(attack, 1, value); }
void FormLimit::on_sldrlimitina2_valueChanged(int value) { valuechanged(attack, 2, value); }
void FormLimit::on_sldrlimitina3_valueChanged(int value) { valuechanged(attack, 3, value); }
void FormLimit::on_sldrlimita_valueChanged(int value) { valuechanged(attack, 4, value); }
void FormLimit::on_sldrlimita1_valueChanged(int value) { valuechanged(attack, 5, value); }
void FormLimit::on_sldrlimita2_valueChanged(int value) { valuechanged(attack, 6, value); }
void FormLimit::on_sldrlimita3_valueChanged(int value) { valuechanged(attack, 7, value); }
void FormLimit::on_sldrlimita4_valueChanged(int value) { valuechanged(attack, 8, value); }
void FormLimit::on_sldrlimita5_valueChanged(int value) { valuechanged(attack, 9, value); }
void FormLimit::on_sldrlimita6_valueChanged(int value) { valuechanged(attack, 10, value); }
void FormLimit::on_sldrlimita7_valueChanged(int value) { valuechanged(attack, 11, value); }
void FormLimit::on_sldrlimitinb_valueChanged(int value) { valuechanged(release, 0, value); }
void FormLimit::on_sldrlimitinb1_valueChanged(int value) { valuechanged(release, 1, value); }
void FormLimit::on_sldrlimitinb2_valueChanged(int value) { valuechanged(release, 2, value); }
void FormLimit::on_sldrlimitinb3_valueChanged(int value) { valuechanged(release, 3, value); }
void FormLimit::on_sldrlimitb_valueChanged(int value) { valuechanged(release, 4, value); }
void FormLimit::on_sldrlimitb1_valueChanged(int value) { valuechanged(release, 5, value); }
void FormLimit::on_sldrlimitb2_valueChanged(int value) { valuechanged(release, 6, value); }
void FormLimit::on_sldrlimitb3_valueChanged(int value) { valuechanged(release, 7, value); }
void FormLimit::on_sldrlimitb4_valueChanged(int value) { valuechanged(release, 8, value); }
void FormLimit::on_sldrlimitb5_valueChanged(int value) { valuechanged(release, 9, value); }
void FormLimit::on_sldrlimitb6_valueChanged(int value) { valuechanged(release, 10, value); }
void FormLimit::on_sldrlimitb7_valueChanged(int value) { valuechanged(release, 11, value); }
void FormLimit::on_sldrlimitinc_valueChanged(int value) { valuechanged(ratio, 0, value); }
void FormLimit::on_sldrlimitinc1_valueChanged(int value) { valuechanged(ratio, 1, value); }
void FormLimit::on_sldrlimitinc2_valueChanged(int value) { valuechanged(ratio, 2, value); }
void FormLimit::on_sldrlimitinc3_valueChanged(int value) { valuechanged(ratio, 3, value); }
void FormLimit::on_sldrlimitc_valueChanged(int value) { valuechanged(ratio, 4, value); }
void FormLimit::on_sldrlimitc1_valueChanged(int value) { valuechanged(ratio, 5, value); }
void FormLimit::on_sldrlimitc2_valueChanged(int value) { valuechanged(ratio, 6, value); }
void FormLimit::on_sldrlimitc3_valueChanged(int value) { valuechanged(ratio, 7, value); }
void FormLimit::on_sldrlimitc4_valueChanged(int value) { valuechanged(ratio, 8, value); }
void FormLimit::on_sldrlimitc5_valueChanged(int value) { valuechanged(ratio, 9, value); }
void FormLimit::on_sldrlimitc6_valueChanged(int value) { valuechanged(ratio, 10, value); }
void FormLimit::on_sldrlimitc7_valueChanged(int value) { valuechanged(ratio, 11, value); }
// The threshold sliders number differently: the suffix starts at _2 for the second channel of a
// side, so sldrlimitind_2 is channel 1 and sldrlimitd_2 channel 5.
void FormLimit::on_sldrlimitind_valueChanged(int value) { valuechanged(threshold, 0, value); }
void FormLimit::on_sldrlimitind_2_valueChanged(int value) { valuechanged(threshold, 1, value); }
void FormLimit::on_sldrlimitind_3_valueChanged(int value) { valuechanged(threshold, 2, value); }
void FormLimit::on_sldrlimitind_4_valueChanged(int value) { valuechanged(threshold, 3, value); }
void FormLimit::on_sldrlimitd_valueChanged(int value) { valuechanged(threshold, 4, value); }
void FormLimit::on_sldrlimitd_2_valueChanged(int value) { valuechanged(threshold, 5, value); }
void FormLimit::on_sldrlimitd_3_valueChanged(int value) { valuechanged(threshold, 6, value); }
void FormLimit::on_sldrlimitd_4_valueChanged(int value) { valuechanged(threshold, 7, value); }
void FormLimit::on_sldrlimitd_5_valueChanged(int value) { valuechanged(threshold, 8, value); }
void FormLimit::on_sldrlimitd_6_valueChanged(int value) { valuechanged(threshold, 9, value); }
void FormLimit::on_sldrlimitd_7_valueChanged(int value) { valuechanged(threshold, 10, value); }
void FormLimit::on_sldrlimitd_8_valueChanged(int value) { valuechanged(threshold, 11, value); }
// Suffixes start at 5 on both sides: an input's channel is the suffix less 5, an output's the
// suffix less 1, so btndelayinmidown_5 is channel 0 and btndelaymioutdown_5 channel 4. The release
// and ratio buttons count alike.
void FormLimit::on_btndelayinmidown_5_clicked() { step(attack, 0, -1); }
void FormLimit::on_btndelayinmiup_5_clicked() { step(attack, 0, +1); }
void FormLimit::on_btndelayinmidown_6_clicked() { step(attack, 1, -1); }
void FormLimit::on_btndelayinmiup_6_clicked() { step(attack, 1, +1); }
void FormLimit::on_btndelayinmidown_7_clicked() { step(attack, 2, -1); }
void FormLimit::on_btndelayinmiup_7_clicked() { step(attack, 2, +1); }
void FormLimit::on_btndelayinmidown_8_clicked() { step(attack, 3, -1); }
void FormLimit::on_btndelayinmiup_8_clicked() { step(attack, 3, +1); }
void FormLimit::on_btndelaymioutdown_5_clicked() { step(attack, 4, -1); }
void FormLimit::on_btndelaymioutup_5_clicked() { step(attack, 4, +1); }
void FormLimit::on_btndelaymioutdown_6_clicked() { step(attack, 5, -1); }
void FormLimit::on_btndelaymioutup_6_clicked() { step(attack, 5, +1); }
void FormLimit::on_btndelaymioutdown_7_clicked() { step(attack, 6, -1); }
void FormLimit::on_btndelaymioutup_7_clicked() { step(attack, 6, +1); }
void FormLimit::on_btndelaymioutdown_8_clicked() { step(attack, 7, -1); }
void FormLimit::on_btndelaymioutup_8_clicked() { step(attack, 7, +1); }
void FormLimit::on_btndelaymioutdown_9_clicked() { step(attack, 8, -1); }
void FormLimit::on_btndelaymioutup_9_clicked() { step(attack, 8, +1); }
void FormLimit::on_btndelaymioutdown_10_clicked() { step(attack, 9, -1); }
void FormLimit::on_btndelaymioutup_10_clicked() { step(attack, 9, +1); }
void FormLimit::on_btndelaymioutdown_11_clicked() { step(attack, 10, -1); }
void FormLimit::on_btndelaymioutup_11_clicked() { step(attack, 10, +1); }
void FormLimit::on_btndelaymioutdown_12_clicked() { step(attack, 11, -1); }
void FormLimit::on_btndelaymioutup_12_clicked() { step(attack, 11, +1); }
void FormLimit::on_btndelayinmedown_5_clicked() { step(release, 0, -1); }
void FormLimit::on_btndelayinmeup_5_clicked() { step(release, 0, +1); }
void FormLimit::on_btndelayinmedown_6_clicked() { step(release, 1, -1); }
void FormLimit::on_btndelayinmeup_6_clicked() { step(release, 1, +1); }
void FormLimit::on_btndelayinmedown_7_clicked() { step(release, 2, -1); }
void FormLimit::on_btndelayinmeup_7_clicked() { step(release, 2, +1); }
void FormLimit::on_btndelayinmedown_8_clicked() { step(release, 3, -1); }
void FormLimit::on_btndelayinmeup_8_clicked() { step(release, 3, +1); }
void FormLimit::on_btndelaymedown_5_clicked() { step(release, 4, -1); }
void FormLimit::on_btndelaymeup_5_clicked() { step(release, 4, +1); }
void FormLimit::on_btndelaymedown_6_clicked() { step(release, 5, -1); }
void FormLimit::on_btndelaymeup_6_clicked() { step(release, 5, +1); }
void FormLimit::on_btndelaymedown_7_clicked() { step(release, 6, -1); }
void FormLimit::on_btndelaymeup_7_clicked() { step(release, 6, +1); }
void FormLimit::on_btndelaymedown_8_clicked() { step(release, 7, -1); }
void FormLimit::on_btndelaymeup_8_clicked() { step(release, 7, +1); }
void FormLimit::on_btndelaymedown_9_clicked() { step(release, 8, -1); }
void FormLimit::on_btndelaymeup_9_clicked() { step(release, 8, +1); }
void FormLimit::on_btndelaymedown_10_clicked() { step(release, 9, -1); }
void FormLimit::on_btndelaymeup_10_clicked() { step(release, 9, +1); }
void FormLimit::on_btndelaymedown_11_clicked() { step(release, 10, -1); }
void FormLimit::on_btndelaymeup_11_clicked() { step(release, 10, +1); }
void FormLimit::on_btndelaymedown_12_clicked() { step(release, 11, -1); }
void FormLimit::on_btndelaymeup_12_clicked() { step(release, 11, +1); }
void FormLimit::on_btndelayinfedown_5_clicked() { step(ratio, 0, -1); }
void FormLimit::on_btndelayinfeup_5_clicked() { step(ratio, 0, +1); }
void FormLimit::on_btndelayinfedown_6_clicked() { step(ratio, 1, -1); }
void FormLimit::on_btndelayinfeup_6_clicked() { step(ratio, 1, +1); }
void FormLimit::on_btndelayinfedown_7_clicked() { step(ratio, 2, -1); }
void FormLimit::on_btndelayinfeup_7_clicked() { step(ratio, 2, +1); }
void FormLimit::on_btndelayinfedown_8_clicked() { step(ratio, 3, -1); }
void FormLimit::on_btndelayinfeup_8_clicked() { step(ratio, 3, +1); }
void FormLimit::on_btndelayfedown_5_clicked() { step(ratio, 4, -1); }
void FormLimit::on_btndelayfeup_5_clicked() { step(ratio, 4, +1); }
void FormLimit::on_btndelayfedown_6_clicked() { step(ratio, 5, -1); }
void FormLimit::on_btndelayfeup_6_clicked() { step(ratio, 5, +1); }
void FormLimit::on_btndelayfedown_7_clicked() { step(ratio, 6, -1); }
void FormLimit::on_btndelayfeup_7_clicked() { step(ratio, 6, +1); }
void FormLimit::on_btndelayfedown_8_clicked() { step(ratio, 7, -1); }
void FormLimit::on_btndelayfeup_8_clicked() { step(ratio, 7, +1); }
void FormLimit::on_btndelayfedown_9_clicked() { step(ratio, 8, -1); }
void FormLimit::on_btndelayfeup_9_clicked() { step(ratio, 8, +1); }
void FormLimit::on_btndelayfedown_10_clicked() { step(ratio, 9, -1); }
void FormLimit::on_btndelayfeup_10_clicked() { step(ratio, 9, +1); }
void FormLimit::on_btndelayfedown_11_clicked() { step(ratio, 10, -1); }
void FormLimit::on_btndelayfeup_11_clicked() { step(ratio, 10, +1); }
void FormLimit::on_btndelayfedown_12_clicked() { step(ratio, 11, -1); }
void FormLimit::on_btndelayfeup_12_clicked() { step(ratio, 11, +1); }
// The input threshold buttons share their name stem with the attack ones and differ only by
// suffix: 13 to 16 are channels 0 to 3. On the output side 13 to 20 are channels 4 to 11.
void FormLimit::on_btndelayinmidown_13_clicked() { step(threshold, 0, -1); }
void FormLimit::on_btndelayinmiup_13_clicked() { step(threshold, 0, +1); }
void FormLimit::on_btndelayinmidown_14_clicked() { step(threshold, 1, -1); }
void FormLimit::on_btndelayinmiup_14_clicked() { step(threshold, 1, +1); }
void FormLimit::on_btndelayinmidown_15_clicked() { step(threshold, 2, -1); }
void FormLimit::on_btndelayinmiup_15_clicked() { step(threshold, 2, +1); }
void FormLimit::on_btndelayinmidown_16_clicked() { step(threshold, 3, -1); }
void FormLimit::on_btndelayinmiup_16_clicked() { step(threshold, 3, +1); }
void FormLimit::on_btndelaymidown_13_clicked() { step(threshold, 4, -1); }
void FormLimit::on_btndelaymiup_13_clicked() { step(threshold, 4, +1); }
void FormLimit::on_btndelaymidown_14_clicked() { step(threshold, 5, -1); }
void FormLimit::on_btndelaymiup_14_clicked() { step(threshold, 5, +1); }
void FormLimit::on_btndelaymidown_15_clicked() { step(threshold, 6, -1); }
void FormLimit::on_btndelaymiup_15_clicked() { step(threshold, 6, +1); }
void FormLimit::on_btndelaymidown_16_clicked() { step(threshold, 7, -1); }
void FormLimit::on_btndelaymiup_16_clicked() { step(threshold, 7, +1); }
void FormLimit::on_btndelaymidown_17_clicked() { step(threshold, 8, -1); }
void FormLimit::on_btndelaymiup_17_clicked() { step(threshold, 8, +1); }
void FormLimit::on_btndelaymidown_18_clicked() { step(threshold, 9, -1); }
void FormLimit::on_btndelaymiup_18_clicked() { step(threshold, 9, +1); }
void FormLimit::on_btndelaymidown_19_clicked() { step(threshold, 10, -1); }
void FormLimit::on_btndelaymiup_19_clicked() { step(threshold, 10, +1); }
void FormLimit::on_btndelaymidown_20_clicked() { step(threshold, 11, -1); }
void FormLimit::on_btndelaymiup_20_clicked() { step(threshold, 11, +1); }
// Attack text is applied on Return and on leaving the field alike. No ratio field has such a slot:
// the ratio changes through its slider, which the step buttons and the curve handle move.
void FormLimit::on_Editdelayinmi_5_editingFinished() { enter(attack, 0); }
void FormLimit::on_Editdelayinmi_6_editingFinished() { enter(attack, 1); }
void FormLimit::on_Editdelayinmi_7_editingFinished() { enter(attack, 2); }
void FormLimit::on_Editdelayinmi_8_editingFinished() { enter(attack, 3); }
void FormLimit::on_Editdelayoutmi_5_editingFinished() { enter(attack, 4); }
void FormLimit::on_Editdelayoutmi_6_editingFinished() { enter(attack, 5); }
void FormLimit::on_Editdelayoutmi_7_editingFinished() { enter(attack, 6); }
void FormLimit::on_Editdelayoutmi_8_editingFinished() { enter(attack, 7); }
void FormLimit::on_Editdelayoutmi_9_editingFinished() { enter(attack, 8); }
void FormLimit::on_Editdelayoutmi_10_editingFinished() { enter(attack, 9); }
void FormLimit::on_Editdelayoutmi_11_editingFinished() { enter(attack, 10); }
void FormLimit::on_Editdelayoutmi_12_editingFinished() { enter(attack, 11); }
void FormLimit::on_Editdelayinme_5_editingFinished() { enter(release, 0); }
void FormLimit::on_Editdelayinme_6_editingFinished() { enter(release, 1); }
void FormLimit::on_Editdelayinme_7_editingFinished() { enter(release, 2); }
void FormLimit::on_Editdelayinme_8_editingFinished() { enter(release, 3); }
void FormLimit::on_Editdelayme_5_editingFinished() { enter(release, 4); }
void FormLimit::on_Editdelayme_6_editingFinished() { enter(release, 5); }
void FormLimit::on_Editdelayme_7_editingFinished() { enter(release, 6); }
void FormLimit::on_Editdelayme_8_editingFinished() { enter(release, 7); }
void FormLimit::on_Editdelayme_9_editingFinished() { enter(release, 8); }
void FormLimit::on_Editdelayme_10_editingFinished() { enter(release, 9); }
void FormLimit::on_Editdelayme_11_editingFinished() { enter(release, 10); }
void FormLimit::on_Editdelayme_12_editingFinished() { enter(release, 11); }
// The first four, the inputs, take their text on Return only; the output thresholds below also
// take it when the focus leaves.
void FormLimit::on_Editlimitinhold_editingFinished() { enter(threshold, 0); }
void FormLimit::on_Editlimitinhold_2_editingFinished() { enter(threshold, 1); }
void FormLimit::on_Editlimitinhold_3_editingFinished() { enter(threshold, 2); }
void FormLimit::on_Editlimitinhold_4_editingFinished() { enter(threshold, 3); }
void FormLimit::on_Editlimithold_editingFinished() { enter(threshold, 4); }
void FormLimit::on_Editlimithold_2_editingFinished() { enter(threshold, 5); }
void FormLimit::on_Editlimithold_3_editingFinished() { enter(threshold, 6); }
void FormLimit::on_Editlimithold_4_editingFinished() { enter(threshold, 7); }
void FormLimit::on_Editlimithold_5_editingFinished() { enter(threshold, 8); }
void FormLimit::on_Editlimithold_6_editingFinished() { enter(threshold, 9); }
void FormLimit::on_Editlimithold_7_editingFinished() { enter(threshold, 10); }
void FormLimit::on_Editlimithold_8_editingFinished() { enter(threshold, 11); }
// This signal also comes when code sets the index, so reloads and copies between linked channels
// arrive here just like a choice by the user.
void FormLimit::on_comboxlimit_currentIndexChanged(int index) { modechanged(0, index); }
void FormLimit::on_comboxlimit2_currentIndexChanged(int index) { modechanged(1, index); }
void FormLimit::on_comboxlimit3_currentIndexChanged(int index) { modechanged(2, index); }
void FormLimit::on_comboxlimit4_currentIndexChanged(int index) { modechanged(3, index); }
void FormLimit::on_comboxlimit5_currentIndexChanged(int index) { modechanged(4, index); }
void FormLimit::on_comboxlimit6_currentIndexChanged(int index) { modechanged(5, index); }
void FormLimit::on_comboxlimit7_currentIndexChanged(int index) { modechanged(6, index); }
void FormLimit::on_comboxlimit8_currentIndexChanged(int index) { modechanged(7, index); }
void FormLimit::on_comboxlimit9_currentIndexChanged(int index) { modechanged(8, index); }
void FormLimit::on_comboxlimit10_currentIndexChanged(int index) { modechanged(9, index); }
void FormLimit::on_comboxlimit11_currentIndexChanged(int index) { modechanged(10, index); }
void FormLimit::on_comboxlimit12_currentIndexChanged(int index) { modechanged(11, index); }
void FormLimit::on_btnout14_clicked() { }
void FormLimit::on_btnout58_clicked() { }
// clang-format on
