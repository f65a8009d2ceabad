/*
 * Shows every channel of the current unit on one screen and turns clicks into record changes,
 * frames or opened detail views. Each button's slot passes a fixed index to togglemute, route,
 * flippolarity or pickchannel. The first three write the current DeviceRecord and send the change;
 * pickchannel stores the chosen channel in appstate, then signals and shows another view. The
 * update methods go the other way, from record and appstate to captions and skins. Channel indexes
 * run 0..3 for inputs and 4..11 for outputs, while pickchannel takes the same channels as 1..12.
 */
#include "formmainview.h"

#include "appstate.h"
#include "devicerecord.h"
#include "editgate.h"
#include "scopedcurrent.h"
#include "senders.h"
#include "sendpacer.h"
#include "showviews.h"
#include "slotsbyname.h"
#include "timing.h"
#include "unitmodel.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

// Starts null, and the constructor does not set it, so creating a view does not by itself make it
// reachable through this pointer.
FormMainView *formmainview = nullptr;

// Gathers the form's individually named widgets into arrays, so that the other methods can work by
// channel or output index instead of by name.
FormMainView::FormMainView(QWidget *parent)
    : QWidget(parent)
    , mutepacer(this, 50, 12, &AppState::gainbusy)
{
    // Must come first: the tables below copy widget pointers that setupUi creates.
    setupUi(this);
    connectslotsbyname(this); // the form leaves it to the view
    EditGate::guard(this);

    // Position in these tables is the channel index: 0..3 are the inputs, 4..11 the outputs.
    // Widget suffixes do not follow it, so btninmute1_3 is channel 1 and btnoutmute is channel 4.
    // A widget moved in a table would show another channel's state.
    QPushButton *const mutes[12]
        = { btninmute1, btninmute1_3, btninmute1_4, btninmute1_5, btnoutmute, btnoutmute_2,
              btnoutmute_3, btnoutmute_4, btnoutmute_5, btnoutmute_6, btnoutmute_7, btnoutmute_8 };
    QLabel *const gains[12] = { label_gaina, label_gainb, label_gainc, label_gaind, label_gainout1,
        label_gainout2, label_gainout3, label_gainout4, label_gainout5, label_gainout6,
        label_gainout7, label_gainout8 };
    QLabel *const delays[12] = { label_delay1, label_delay2, label_delay3, label_delay4,
        label_delay5, label_delay6, label_delay7, label_delay8, label_delay9, label_delay10,
        label_delay11, label_delay12 };
    QLabel *const limits[12] = { label_limit, label_limit1, label_limit2, label_limit3,
        label_limit4, label_limit5, label_limit6, label_limit7, label_limit8, label_limit9,
        label_limit10, label_limit11 };
    // The suffixes skip 6, so from index 5 on the name runs two ahead of the index: peqbypass_7
    // sits at 5.
    QLabel *const eqs[12]
        = { peqbypass, peqbypass_2, peqbypass_3, peqbypass_4, peqbypass_5, peqbypass_7, peqbypass_8,
              peqbypass_9, peqbypass_10, peqbypass_11, peqbypass_12, peqbypass_13 };
    // The peak, route and polarity tables cover outputs only and are indexed 0..7, which is the
    // channel index minus 4.
    QLabel *const peaks[8] = { label_limit20, label_limit21, label_limit22, label_limit23,
        label_limit24, label_limit25, label_limit26, label_limit27 };
    QLabel *const routes[8] = { labelout1, labelout2, labelout3, labelout4, labelout5, labelout6,
        labelout7, labelout8 };
    // Rows are inputs A..D and columns are outputs, the same order as routeshow[input][output] in
    // the record.
    QPushButton *const abcd[4][8] = {
        { btnoutA, btnoutA_2, btnoutA_3, btnoutA_4, btnoutA_5, btnoutA_6, btnoutA_7, btnoutA_8 },
        { btnoutB, btnoutB_2, btnoutB_3, btnoutB_4, btnoutB_5, btnoutB_6, btnoutB_7, btnoutB_8 },
        { btnoutC, btnoutC_2, btnoutC_3, btnoutC_4, btnoutC_5, btnoutC_6, btnoutC_7, btnoutC_8 },
        { btnoutD, btnoutD_2, btnoutD_3, btnoutD_4, btnoutD_5, btnoutD_6, btnoutD_7, btnoutD_8 },
    };
    // These buttons carry limiter-like names, but they show and set the outputs' polarity.
    QPushButton *const phases[8] = { btnlimitinon, btnlimitinon_2, btnlimitinon_3, btnlimitinon_4,
        btnlimiton_5, btnlimiton_6, btnlimiton_7, btnlimiton_8 };
    for (int ch = 0; ch < 12; ++ch) {
        mutebtn[ch] = mutes[ch];
        gaincap[ch] = gains[ch];
        delaycap[ch] = delays[ch];
        limitcap[ch] = limits[ch];
        eqcap[ch] = eqs[ch];
    }
    for (int o = 0; o < 8; ++o) {
        peakcap[o] = peaks[o];
        routecap[o] = routes[o];
        polaritybtn[o] = phases[o];
        for (int x = 0; x < 4; ++x)
            routebtn[x][o] = abcd[x][o];
        // setroutingletters edits the caption already on the label, so it needs a known start.
        // "Off" is shorter than four characters and is therefore replaced by four blanks on the
        // first edit.
        routecap[o]->setText("Off");
    }
    // The cover stays hidden until updatemainlock finds an online unit with a lock state of 1..4.
    widgetlockback->hide();

    // A mute is the first control reached for: it is taken while the views reload too.
    for (QPushButton *b : mutebtn)
        EditGate::allowinreload(b);
    // The pacer calls back with a channel index only, so a paced send goes through the same
    // sendgain as the direct one in togglemute.
    mutepacer.setsender([](int c) { sendgain(c); });
    connect(mutepacer.sendtimer, &QTimer::timeout, this, [this] { mutepacer.ontick(); });
}

FormMainView::~FormMainView() = default;

// clang-format off
void FormMainView::on_btnoutA_clicked() { route(0, 0); }
// Arguments are input 0..3 for A..D, then the output from 0. The widget suffix counts from 1, so
// btnoutA_2 is output 1. No connect call names these slots: they are bound by name, so renaming a
// button means renaming its slot too.
void FormMainView::on_btnoutA_2_clicked() { route(0, 1); }
void FormMainView::on_btnoutA_3_clicked() { route(0, 2); }
void FormMainView::on_btnoutA_4_clicked() { route(0, 3); }
void FormMainView::on_btnoutA_5_clicked() { route(0, 4); }
void FormMainView::on_btnoutA_6_clicked() { route(0, 5); }
void FormMainView::on_btnoutA_7_clicked() { route(0, 6); }
void FormMainView::on_btnoutA_8_clicked() { route(0, 7); }
void FormMainView::on_btnoutB_clicked() { route(1, 0); }
void FormMainView::on_btnoutB_2_clicked() { route(1, 1); }
void FormMainView::on_btnoutB_3_clicked() { route(1, 2); }
void FormMainView::on_btnoutB_4_clicked() { route(1, 3); }
void FormMainView::on_btnoutB_5_clicked() { route(1, 4); }
void FormMainView::on_btnoutB_6_clicked() { route(1, 5); }
void FormMainView::on_btnoutB_7_clicked() { route(1, 6); }
void FormMainView::on_btnoutB_8_clicked() { route(1, 7); }
void FormMainView::on_btnoutC_clicked() { route(2, 0); }
void FormMainView::on_btnoutC_2_clicked() { route(2, 1); }
void FormMainView::on_btnoutC_3_clicked() { route(2, 2); }
void FormMainView::on_btnoutC_4_clicked() { route(2, 3); }
void FormMainView::on_btnoutC_5_clicked() { route(2, 4); }
void FormMainView::on_btnoutC_6_clicked() { route(2, 5); }
void FormMainView::on_btnoutC_7_clicked() { route(2, 6); }
void FormMainView::on_btnoutC_8_clicked() { route(2, 7); }
void FormMainView::on_btnoutD_clicked() { route(3, 0); }
void FormMainView::on_btnoutD_2_clicked() { route(3, 1); }
void FormMainView::on_btnoutD_3_clicked() { route(3, 2); }
void FormMainView::on_btnoutD_4_clicked() { route(3, 3); }
void FormMainView::on_btnoutD_5_clicked() { route(3, 4); }
void FormMainView::on_btnoutD_6_clicked() { route(3, 5); }
void FormMainView::on_btnoutD_7_clicked() { route(3, 6); }
void FormMainView::on_btnoutD_8_clicked() { route(3, 7); }

// togglemute takes the channel index from 0: inputs give 0..3 and outputs 4..11, matching the
// order of mutebtn.
void FormMainView::on_btninmute1_clicked() { togglemute(0); }
void FormMainView::on_btninmute1_3_clicked() { togglemute(1); }
void FormMainView::on_btninmute1_4_clicked() { togglemute(2); }
void FormMainView::on_btninmute1_5_clicked() { togglemute(3); }
void FormMainView::on_btnoutmute_clicked() { togglemute(4); }
void FormMainView::on_btnoutmute_2_clicked() { togglemute(5); }
void FormMainView::on_btnoutmute_3_clicked() { togglemute(6); }
void FormMainView::on_btnoutmute_4_clicked() { togglemute(7); }
void FormMainView::on_btnoutmute_5_clicked() { togglemute(8); }
void FormMainView::on_btnoutmute_6_clicked() { togglemute(9); }
void FormMainView::on_btnoutmute_7_clicked() { togglemute(10); }
void FormMainView::on_btnoutmute_8_clicked() { togglemute(11); }

// pickchannel counts from 1, unlike togglemute: input 1 is 1 and output 1 is 5.
void FormMainView::on_btneq1_clicked() { pickchannel(pickeq, 1); }
void FormMainView::on_btneq1_3_clicked() { pickchannel(pickeq, 2); }
void FormMainView::on_btneq1_4_clicked() { pickchannel(pickeq, 3); }
void FormMainView::on_btneq1_5_clicked() { pickchannel(pickeq, 4); }
void FormMainView::on_btnouteq_clicked() { pickchannel(pickeq, 5); }
void FormMainView::on_btnouteq_2_clicked() { pickchannel(pickeq, 6); }
void FormMainView::on_btnouteq_3_clicked() { pickchannel(pickeq, 7); }
void FormMainView::on_btnouteq_4_clicked() { pickchannel(pickeq, 8); }
void FormMainView::on_btnouteq_5_clicked() { pickchannel(pickeq, 9); }
void FormMainView::on_btnouteq_6_clicked() { pickchannel(pickeq, 10); }
void FormMainView::on_btnouteq_7_clicked() { pickchannel(pickeq, 11); }
void FormMainView::on_btnouteq_8_clicked() { pickchannel(pickeq, 12); }

void FormMainView::on_btningain1_clicked() { pickchannel(pickgain, 1); }
void FormMainView::on_btningain1_3_clicked() { pickchannel(pickgain, 2); }
void FormMainView::on_btningain1_4_clicked() { pickchannel(pickgain, 3); }
void FormMainView::on_btningain1_5_clicked() { pickchannel(pickgain, 4); }
void FormMainView::on_btnoutgain2_clicked() { pickchannel(pickgain, 5); }
void FormMainView::on_btnoutgain2_2_clicked() { pickchannel(pickgain, 6); }
void FormMainView::on_btnoutgain2_3_clicked() { pickchannel(pickgain, 7); }
void FormMainView::on_btnoutgain2_4_clicked() { pickchannel(pickgain, 8); }
void FormMainView::on_btnoutgain2_5_clicked() { pickchannel(pickgain, 9); }
void FormMainView::on_btnoutgain2_6_clicked() { pickchannel(pickgain, 10); }
void FormMainView::on_btnoutgain2_7_clicked() { pickchannel(pickgain, 11); }
void FormMainView::on_btnoutgain2_8_clicked() { pickchannel(pickgain, 12); }

void FormMainView::on_btnindelay1_clicked() { pickchannel(pickdelay, 1); }
void FormMainView::on_btnindelay1_3_clicked() { pickchannel(pickdelay, 2); }
void FormMainView::on_btnindelay1_4_clicked() { pickchannel(pickdelay, 3); }
void FormMainView::on_btnindelay1_5_clicked() { pickchannel(pickdelay, 4); }
void FormMainView::on_btnoutdelay_clicked() { pickchannel(pickdelay, 5); }
void FormMainView::on_btnoutdelay_2_clicked() { pickchannel(pickdelay, 6); }
void FormMainView::on_btnoutdelay_3_clicked() { pickchannel(pickdelay, 7); }
void FormMainView::on_btnoutdelay_4_clicked() { pickchannel(pickdelay, 8); }
void FormMainView::on_btnoutdelay_5_clicked() { pickchannel(pickdelay, 9); }
void FormMainView::on_btnoutdelay_6_clicked() { pickchannel(pickdelay, 10); }
void FormMainView::on_btnoutdelay_7_clicked() { pickchannel(pickdelay, 11); }
void FormMainView::on_btnoutdelay_8_clicked() { pickchannel(pickdelay, 12); }

// Input and output limiters share one numbering but use different kinds, because pickchannel
// treats them as separate cases.
void FormMainView::on_btninlimit_clicked() { pickchannel(pickinlimit, 1); }
void FormMainView::on_btninlimit_2_clicked() { pickchannel(pickinlimit, 2); }
void FormMainView::on_btninlimit_3_clicked() { pickchannel(pickinlimit, 3); }
void FormMainView::on_btninlimit_4_clicked() { pickchannel(pickinlimit, 4); }
void FormMainView::on_btnoutlimit_clicked() { pickchannel(pickoutlimit, 5); }
void FormMainView::on_btnoutlimit_2_clicked() { pickchannel(pickoutlimit, 6); }
void FormMainView::on_btnoutlimit_3_clicked() { pickchannel(pickoutlimit, 7); }
void FormMainView::on_btnoutlimit_4_clicked() { pickchannel(pickoutlimit, 8); }
void FormMainView::on_btnoutlimit_5_clicked() { pickchannel(pickoutlimit, 9); }
void FormMainView::on_btnoutlimit_6_clicked() { pickchannel(pickoutlimit, 10); }
void FormMainView::on_btnoutlimit_7_clicked() { pickchannel(pickoutlimit, 11); }
void FormMainView::on_btnoutlimit_8_clicked() { pickchannel(pickoutlimit, 12); }

// Suffixes 20..27 stand for channels 5..12, which pickchannel turns into outputs 0..7.
void FormMainView::on_btnoutlimit_20_clicked() { pickchannel(pickpeak, 5); }
void FormMainView::on_btnoutlimit_21_clicked() { pickchannel(pickpeak, 6); }
void FormMainView::on_btnoutlimit_22_clicked() { pickchannel(pickpeak, 7); }
void FormMainView::on_btnoutlimit_23_clicked() { pickchannel(pickpeak, 8); }
void FormMainView::on_btnoutlimit_24_clicked() { pickchannel(pickpeak, 9); }
void FormMainView::on_btnoutlimit_25_clicked() { pickchannel(pickpeak, 10); }
void FormMainView::on_btnoutlimit_26_clicked() { pickchannel(pickpeak, 11); }
void FormMainView::on_btnoutlimit_27_clicked() { pickchannel(pickpeak, 12); }

void FormMainView::on_btngeq_clicked() { pickchannel(pickgeq, 1); }
void FormMainView::on_btngeq_2_clicked() { pickchannel(pickgeq, 2); }
void FormMainView::on_btngeq_3_clicked() { pickchannel(pickgeq, 3); }
void FormMainView::on_btngeq_4_clicked() { pickchannel(pickgeq, 4); }
void FormMainView::on_btngeq_5_clicked() { pickchannel(pickgeq, 5); }
void FormMainView::on_btngeq_6_clicked() { pickchannel(pickgeq, 6); }
void FormMainView::on_btngeq_7_clicked() { pickchannel(pickgeq, 7); }
void FormMainView::on_btngeq_8_clicked() { pickchannel(pickgeq, 8); }
void FormMainView::on_btngeq_9_clicked() { pickchannel(pickgeq, 9); }
void FormMainView::on_btngeq_10_clicked() { pickchannel(pickgeq, 10); }
void FormMainView::on_btngeq_11_clicked() { pickchannel(pickgeq, 11); }
void FormMainView::on_btngeq_12_clicked() { pickchannel(pickgeq, 12); }

// flippolarity takes an output from 0, not a channel, so the first button gives 0 and the last
// gives 7.
void FormMainView::on_btnlimitinon_clicked() { flippolarity(0); }
void FormMainView::on_btnlimitinon_2_clicked() { flippolarity(1); }
void FormMainView::on_btnlimitinon_3_clicked() { flippolarity(2); }
void FormMainView::on_btnlimitinon_4_clicked() { flippolarity(3); }
void FormMainView::on_btnlimiton_5_clicked() { flippolarity(4); }
void FormMainView::on_btnlimiton_6_clicked() { flippolarity(5); }
void FormMainView::on_btnlimiton_7_clicked() { flippolarity(6); }
void FormMainView::on_btnlimiton_8_clicked() { flippolarity(7); }
// clang-format on

namespace {
// Setting background-image to none removes the routed picture that an earlier style sheet put on
// the button.
const char *const unroutedskin = "background-image:none;color: rgb(255, 255, 255);";
// Indexed by input, in step with routebit, routeclear and letters; the four tables have to keep
// the same order.
const char *const routedskin[4] = {
    "background-image:url(:/buttons/skin/outbackA.png);",
    "background-image:url(:/buttons/skin/outbackB.png);",
    "background-image:url(:/buttons/skin/outbackC.png);",
    "background-image:url(:/buttons/skin/outbackD.png);",
};
// IN-A is the high bit of an output's routing byte, IN-D the low one.
const quint8 routebit[4] = { 0x08, 0x04, 0x02, 0x01 };
// Each mask is the matching routebit inverted within the low four bits, for instance 0x0F ^ 0x08 =
// 0x07. Applying one also zeroes bits 4..7 of the routing byte.
const quint8 routeclear[4] = { 0x07, 0x0B, 0x0D, 0x0E };
// The letters must be those setroutingletters looks up in "ABCD", as any other text leaves the
// caption's letters unchanged.
const char *const letters[4] = { "A", "B", "C", "D" };

// Input and output strips have different mute pictures; setmuteskin chooses the pair by channel
// index.
const char *const inmuted = "background-image:url(:/buttons/skin/inputbackmute01.png);";
const char *const inunmuted = "background-image:url(:/buttons/skin/inputback-mute.png);";
const char *const outmuted = "background-image:url(:/buttons/skin/outbackmute01.png);";
const char *const outunmuted = "background-image:url(:/buttons/skin/outbackmute.png);";

// Colours for the EQ caption: light blue while the EQ is active, dark grey while it is bypassed.
const char *const eqon = "color: rgb(152,176, 255);";
const char *const eqbypassed = "color: rgb(84,84, 84);";

// Picture and placement belong together, since the same widget serves all four lock states and is
// moved and resized for each. The rectangle is x, y, width, height within the widget's parent.
struct LockCover
{
    const char *style;
    QRect geometry;
};
// By lock state 1..4: the see-through kinds (1, 3) leave the view readable.
const LockCover lockcovers[4] = {
    { "background-image:url(:/back/skin/amainlock01.png);", QRect(70, 0, 805, 610) },
    { "background-image:url(:/back/skin/amainlock02.png);", QRect(73, -2, 795, 610) },
    { "background-image:url(:/back/skin/alockchange.png);", QRect(0, 0, 1014, 700) },
    { "background-image:url(:/back/skin/blacklock.png);", QRect(0, 0, 1014, 700) },
};

// Keeps one decimal, even for whole values, and adds no plus sign: -6 gives "-6.0dB" and 3.5 gives
// "3.5dB".
QString dbtext(float value)
{
    return QString::number(value, 'f', 1) + "dB";
}

// Limiter thresholds are raw 0..400 for -20..+20 dB.
QString thresholdtext(int raw)
{
    // Dividing by 10.0 rather than 10 keeps the tenths: raw 235 gives 23.5 - 20, shown as "3.5dB",
    // where integer division would give 3.0.
    return dbtext(float(raw / 10.0 - 20));
}
}

// Redraws what depends on the current unit, then fits the visible strips to the model. Gain,
// delay, limiter and mute displays are not touched here; they have their own update methods.
void FormMainView::updatemainview(int modelindex)
{
    updatemainlock();
    updatepeqbypass();
    widgetdrawlines->repaint();
    updateabcdbtn();
    updatephasebtns();
    // The steps above need no model. For an unknown one the strips keep the visibility they had.
    if (!unitmodel::knownmodel(modelindex))
        return;
    // channelshown is asked by channel index from 0, so 2 and 3 are inputs C and D, and 8..11
    // below are outputs 5..8.
    const bool inc = unitmodel::channelshown(modelindex, 2);
    const bool ind = unitmodel::channelshown(modelindex, 3);
    widgetintone_3->setVisible(inc);
    widgetintone_4->setVisible(ind);
    widgetout_5->setVisible(unitmodel::channelshown(modelindex, 8));
    widgetout_6->setVisible(unitmodel::channelshown(modelindex, 9));
    widgetout_7->setVisible(unitmodel::channelshown(modelindex, 10));
    widgetout_8->setVisible(unitmodel::channelshown(modelindex, 11));
    for (int o = 0; o < 6; ++o) {
        routebtn[2][o]->setVisible(inc);
        routebtn[3][o]->setVisible(ind);
    }
}

// Chooses the cover from the record's online flag and lock state, so it has to run again whenever
// either changes.
void FormMainView::updatemainlock()
{
    const DeviceRecord *dev = appstate->curdev;
    const int state = dev->lockstate;
    // An offline unit is shown uncovered whatever its lock state says. The range test also
    // protects the table lookup below, where state 1 reads entry 0 and state 4 entry 3.
    if (!dev->online || state < 1 || state > 4) {
        widgetlockback->hide();
        return;
    }
    const LockCover &cover = lockcovers[state - 1];
    widgetlockback->setStyleSheet(cover.style);
    widgetlockback->setGeometry(cover.geometry);
    widgetlockback->show();
}

void FormMainView::updatepeqbypass()
{
    // Only bit 0 of the flags decides the colour. The & binds tighter than ?:, so the test needs
    // no brackets.
    for (int ch = 0; ch < 12; ++ch)
        eqcap[ch]->setStyleSheet(appstate->curdev->bypassflags[ch] & 0x01 ? eqbypassed : eqon);
}

// Takes the channel index 0..11 and ignores anything else. The value comes from appstate->gaindb,
// not from the record, so that array must be up to date before the call.
void FormMainView::updategainvalues(int chindex)
{
    if (chindex < 0 || chindex > 11)
        return;
    gaincap[chindex]->setText(dbtext(appstate->gaindb[chindex]));
}

void FormMainView::updatedelayvalues(int chindex)
{
    if (chindex < 0 || chindex > 11)
        return;
    // Two decimals are always shown, so 1.5 appears as "1.50ms".
    delaycap[chindex]->setText(QString::number(appstate->delayms[chindex], 'f', 2) + "ms");
}

void FormMainView::updatelimitvalues(int chindex)
{
    if (chindex < 0 || chindex > 11)
        return;
    // The mode comes from the record but the threshold from appstate->limitthr, so both must be
    // current. Mode 0 shows "off" whatever the threshold; otherwise raw 150 shows "-5.0dB".
    limitcap[chindex]->setText(appstate->curdev->limiter[chindex].mode == 0
            ? QString("off")
            : thresholdtext(appstate->limitthr[chindex]));
}

// Unlike updatelimitvalues, this takes an output 0..7 rather than a channel, and reads both the
// switch and the threshold from the record.
void FormMainView::updatelimitvalues2(int output)
{
    if (output < 0 || output > 7)
        return;
    const PeakSetting &peak = appstate->curdev->peak[output];
    peakcap[output]->setText(peak.peakon == 0 ? QString("off") : thresholdtext(peak.threshold));
}

// Changes the button only, never the record. The index is not checked here, so callers must pass
// 0..11.
void FormMainView::setmuteskin(int chindex, bool muted)
{
    // A style sheet set again re-polishes the button even when it is the same text.
    const char *skin
        = chindex < 4 ? (muted ? inmuted : inunmuted) : (muted ? outmuted : outunmuted);
    if (mutebtn[chindex]->styleSheet() != QLatin1String(skin))
        mutebtn[chindex]->setStyleSheet(skin);
}

void FormMainView::updatemetubtn()
{
    // Remembers whose mutes the buttons now show; togglemute hands this to the edit gate to decide
    // whether a click may count.
    muteshown = appstate->curdev;
    for (int ch = 0; ch < 12; ++ch)
        setmuteskin(ch, appstate->curdev->chgain[ch].mute != 0);
}

// Flips one channel's mute in the record and on the button, sends it after a short wait, then
// copies it to the linked channels.
void FormMainView::togglemute(int chindex)
{
    // A refused click returns before the record or the skin has been touched.
    if (!EditGate::takes(muteshown, chindex))
        return;
    // The wait below runs other slots, which may make another unit current: the mute, its
    // frame and its link copies belong to the unit it was clicked on (the group's link flag
    // too, which follows the current unit).
    DeviceRecord *dev = appstate->curdev;
    const bool input = chindex < 4;
    const bool linked = (input ? appstate->inlinked : appstate->outlinked) != 0;
    const quint8 m = dev->chgain[chindex].mute ? 0 : 1;
    // Written before sending, because the senders receive only a channel index and no mute value.
    dev->chgain[chindex].mute = m;
    setmuteskin(chindex, m);
    waitms(50);
    if (appstate->curdev == dev) {
        mutepacer.sendnow(chindex);
    } else {
        // The pacer's state belongs to the unit now current; leave it alone.
        ScopedCurrent clicked(dev);
        // The guard above needs its name: an unnamed temporary would be destroyed at the end of
        // its own statement, before this send.
        sendgain(chindex);
    }

    // The strip is redrawn from the record: a linked group's copies show at once.
    for (int p : SendPacer::partners(*dev, linked, chindex))
        dev->chgain[p].mute = m;
    // Draws the unit that is current now. If that changed during the wait, the buttons show the
    // new unit and not the one just edited.
    updatemetubtn();
}

// The signals carry no channel number, so each case stores it in appstate before emitting, and
// shows the view only after its update signal. chno runs 1..12, with outputs from 5.
void FormMainView::pickchannel(Pick kind, int chno)
{
    switch (kind) {
    case pickgain:
        appstate->gainchno = chno;
        emit updategaindlg();
        showgainview();
        emit sChangeButtonview(1);
        break;
    case pickdelay:
        appstate->delaychno = chno;
        emit updatedelaydlg();
        showdelayview();
        emit sChangeButtonview(2);
        break;
    case pickeq:
        if (chno >= 5) // an output's EQ also moves the peak limiter view to it
            appstate->peakout = chno - 5;
        // eqchno keeps the number counted from 1, whereas peakout is an output from 0: channel 7
        // gives eqchno 7 and peakout 2. An input leaves peakout as it was.
        appstate->eqchno = chno;
        emit updateeqdlg();
        if (chno >= 5)
            emit updatelimitdlg2();
        // IN-D and every output but OUT2 open the peak view underneath as well.
        if (chno >= 4 && chno != 6)
            showpeakview();
        // Comes after showpeakview so that the EQ view is the last one shown.
        showpeqview();
        emit sChangeButtonview(3);
        break;
    case pickinlimit:
        appstate->limitchno = chno;
        emit updatelimitdlg();
        showlimitview();
        break;
    case pickoutlimit:
        appstate->limitchno = chno;
        emit updatelimitdlg();
        showlimitview();
        emit sChangeButtonview(4);
        break;
    case pickpeak:
        // Peak limiters exist for outputs only, so chno must be 5..12 here, giving 0..7.
        appstate->peakout = chno - 5;
        emit updatelimitdlg2();
        showpeakview();
        emit sChangeButtonview(5);
        break;
    case pickgeq:
        appstate->geqchno = chno;
        emit updategeqdlg();
        showgeqview();
        break;
    }
}

// Toggles one input on one output, keeping the button skin, routing bit, routeshow flag and
// caption in step. For example, adding C to an output that has A turns 0x08 into 0x0A and "A   "
// into "A C ".
void FormMainView::route(int input, int output)
{
    DeviceRecord *dev = appstate->curdev;
    QString caption = routecap[output]->text();
    // The routeshow flag alone decides the direction of the toggle; the routing byte is not
    // consulted.
    if (!dev->routeshow[input][output]) {
        routebtn[input][output]->setStyleSheet(routedskin[input]);
        dev->routing[output] |= routebit[input];
        dev->routeshow[input][output] = 1;
        setroutingletters(caption, letters[input], true);
    } else {
        routebtn[input][output]->setStyleSheet(unroutedskin);
        setroutingletters(caption, letters[input], false);
        // Four blanks mean that the last input has just been removed.
        if (caption == "    ")
            caption = "Off";
        // Clears this input's bit and keeps the other three: removing A from 0x0A gives 0x0A &
        // 0x07 = 0x02, which leaves C.
        dev->routing[output] &= routeclear[input];
        dev->routeshow[input][output] = 0;
    }
    routecap[output]->setText(caption);
    // repaint draws at once and the lines are read from the current record, so the record has to
    // be changed before this call.
    widgetdrawlines->repaint();
    // sendrouting is given the output counted from 1, while the arrays here count from 0.
    sendrouting(output + 1);
}

// Rebuilds skins and captions from routeshow. Each pass sets or blanks one input's letter, so
// after four passes nothing of the previous caption is left. With B and D routed and "A   "
// showing, the caption goes to "Off", " B  ", " B  " and finally " B D".
void FormMainView::updateabcdbtn()
{
    const DeviceRecord *dev = appstate->curdev;
    for (int input = 0; input < 4; ++input) {
        for (int o = 0; o < 8; ++o) {
            const bool routed = dev->routeshow[input][o] != 0;
            QString caption = routecap[o]->text();
            routebtn[input][o]->setStyleSheet(routed ? routedskin[input] : unroutedskin);
            setroutingletters(caption, letters[input], routed);
            // "Off" can appear part way through the passes without losing anything, as it replaces
            // blanks only and the next edit turns it back into blanks.
            if (caption == "    ")
                caption = "Off";
            routecap[o]->setText(caption);
        }
    }
}

void FormMainView::flippolarity(int output)
{
    DeviceRecord *dev = appstate->curdev;
    // The click has already switched the button, so its checked state is the new polarity, not the
    // old one.
    const quint8 a = polaritybtn[output]->isChecked() ? 1 : 0;
    dev->polarity[output] = a;
    sendphase(output);
    // partners works with channel indexes, hence 4 + output going in and p - 4 coming out: output
    // 2 asks for channel 6, and a partner 7 is output 3.
    for (int p : SendPacer::partners(*dev, appstate->outlinked != 0, 4 + output)) {
        dev->polarity[p - 4] = a;
        // setChecked does not emit clicked, so updating a partner's button does not call
        // flippolarity again.
        polaritybtn[p - 4]->setChecked(a);
    }
}

void FormMainView::updatephasebtns()
{
    // Only the value 1 shows as checked. Setting the buttons from the record sends nothing,
    // because their slots react to clicks.
    for (int o = 0; o < 8; ++o)
        polaritybtn[o]->setChecked(appstate->curdev->polarity[o] == 1);
}

// Gives each letter a fixed column in a four-character caption, so letters stay in A..D order
// whatever order the inputs are routed in.
void setroutingletters(QString &text, const QString &letter, bool put)
{
    // Replaces "Off" or an empty text with four blanks, so that text[pos] below is in range for
    // 0..3.
    if (text.size() < 4)
        text = "    ";
    const int pos = QStringLiteral("ABCD").indexOf(letter);
    // The length test is needed besides the search: indexOf finds an empty string at 0 and "BC" at
    // 1, and both would otherwise pass as a letter.
    if (letter.size() != 1 || pos < 0)
        return;
    // Overwrites in place, so the length and the other letters stay: removing A from "A C " gives
    // "  C ".
    text[pos] = put ? letter[0] : QChar(' ');
}
