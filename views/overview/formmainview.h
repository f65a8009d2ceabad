/*
 * Ties the form's buttons to a few shared handlers and redraws the strips when the state behind
 * them changes. The click slots take no argument, so the slot's name alone tells which button was
 * pressed, and the private handlers take the channel as a number. The update slots work the other
 * way, from the state to captions and buttons. Two numberings meet here: chindex runs over 12
 * channels with the four inputs first, output runs over the eight outputs from 0.
 */
#ifndef FORMMAINVIEW_H
#define FORMMAINVIEW_H

#include "sendpacer.h"
#include "ui_formmainview.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The overview of the current unit: four input and eight output channel strips with
// mute, routing and polarity, captions of the editors' values and the buttons that open
// an editor on a channel.
class FormMainView : public QWidget, public Ui::FormMainView
{
    Q_OBJECT

public:
    // The generated form is a base class, so its widgets are members of this object itself;
    // FormLimit2 holds its form behind a ui pointer instead.
    explicit FormMainView(QWidget *parent = nullptr);
    ~FormMainView() override;

signals:
    // The six signals for the editors carry no channel, so a receiver has to learn it from shared
    // state, as FormLimit2::updatelimit2 reads appstate->peakout.
    void updategaindlg();
    void updatedelaydlg();
    void updategeqdlg();
    void updateeqdlg();
    void updatelimitdlg();
    void updatelimitdlg2();
    void sChangeButtonview(int viewindex);

public slots:
    void updatemainview(int modelindex);
    void updatepeqbypass();
    void updateabcdbtn();
    void updatephasebtns();
    void updatemetubtn();
    // A chindex must stay within 0..11, the size of the per-channel caption arrays.
    void updategainvalues(int chindex);
    void updatedelayvalues(int chindex);
    void updatelimitvalues(int chindex);
    // Takes an output 0..7, not a chindex: OUT1 is 0 here and 4 in the three slots above.
    // FormLimit2 emits a signal of the same name and argument.
    void updatelimitvalues2(int output);
    void updatemainlock();

    // Bound by name to the form's buttons; each forwards to one handler below.
    // routing
    void on_btnoutA_clicked();
    void on_btnoutA_2_clicked();
    void on_btnoutA_3_clicked();
    void on_btnoutA_4_clicked();
    void on_btnoutA_5_clicked();
    void on_btnoutA_6_clicked();
    void on_btnoutA_7_clicked();
    void on_btnoutA_8_clicked();
    void on_btnoutB_clicked();
    void on_btnoutB_2_clicked();
    void on_btnoutB_3_clicked();
    void on_btnoutB_4_clicked();
    void on_btnoutB_5_clicked();
    void on_btnoutB_6_clicked();
    void on_btnoutB_7_clicked();
    void on_btnoutB_8_clicked();
    void on_btnoutC_clicked();
    void on_btnoutC_2_clicked();
    void on_btnoutC_3_clicked();
    void on_btnoutC_4_clicked();
    void on_btnoutC_5_clicked();
    void on_btnoutC_6_clicked();
    void on_btnoutC_7_clicked();
    void on_btnoutC_8_clicked();
    void on_btnoutD_clicked();
    void on_btnoutD_2_clicked();
    void on_btnoutD_3_clicked();
    void on_btnoutD_4_clicked();
    void on_btnoutD_5_clicked();
    void on_btnoutD_6_clicked();
    void on_btnoutD_7_clicked();
    void on_btnoutD_8_clicked();
    // mute
    void on_btninmute1_clicked();
    // The suffix is no input number: the four input buttons are the bare name, _3, _4 and _5, so a
    // slot has to be matched to its strip by hand.
    void on_btninmute1_3_clicked();
    void on_btninmute1_4_clicked();
    void on_btninmute1_5_clicked();
    void on_btnoutmute_clicked();
    void on_btnoutmute_2_clicked();
    void on_btnoutmute_3_clicked();
    void on_btnoutmute_4_clicked();
    void on_btnoutmute_5_clicked();
    void on_btnoutmute_6_clicked();
    void on_btnoutmute_7_clicked();
    void on_btnoutmute_8_clicked();
    // parametric EQ
    void on_btneq1_clicked();
    void on_btneq1_3_clicked();
    void on_btneq1_4_clicked();
    void on_btneq1_5_clicked();
    void on_btnouteq_clicked();
    void on_btnouteq_2_clicked();
    void on_btnouteq_3_clicked();
    void on_btnouteq_4_clicked();
    void on_btnouteq_5_clicked();
    void on_btnouteq_6_clicked();
    void on_btnouteq_7_clicked();
    void on_btnouteq_8_clicked();
    // gain
    void on_btningain1_clicked();
    void on_btningain1_3_clicked();
    void on_btningain1_4_clicked();
    void on_btningain1_5_clicked();
    void on_btnoutgain2_clicked();
    void on_btnoutgain2_2_clicked();
    void on_btnoutgain2_3_clicked();
    void on_btnoutgain2_4_clicked();
    void on_btnoutgain2_5_clicked();
    void on_btnoutgain2_6_clicked();
    void on_btnoutgain2_7_clicked();
    void on_btnoutgain2_8_clicked();
    // delay
    void on_btnindelay1_clicked();
    void on_btnindelay1_3_clicked();
    void on_btnindelay1_4_clicked();
    void on_btnindelay1_5_clicked();
    void on_btnoutdelay_clicked();
    void on_btnoutdelay_2_clicked();
    void on_btnoutdelay_3_clicked();
    void on_btnoutdelay_4_clicked();
    void on_btnoutdelay_5_clicked();
    void on_btnoutdelay_6_clicked();
    void on_btnoutdelay_7_clicked();
    void on_btnoutdelay_8_clicked();
    // limiter
    void on_btninlimit_clicked();
    // Here the input suffixes do run on without a gap, unlike those of mute, EQ, gain and delay.
    void on_btninlimit_2_clicked();
    void on_btninlimit_3_clicked();
    void on_btninlimit_4_clicked();
    void on_btnoutlimit_clicked();
    void on_btnoutlimit_2_clicked();
    void on_btnoutlimit_3_clicked();
    void on_btnoutlimit_4_clicked();
    void on_btnoutlimit_5_clicked();
    void on_btnoutlimit_6_clicked();
    void on_btnoutlimit_7_clicked();
    void on_btnoutlimit_8_clicked();
    // graphic EQ (no button of the form carries these names)
    void on_btngeq_clicked();
    void on_btngeq_2_clicked();
    void on_btngeq_3_clicked();
    void on_btngeq_4_clicked();
    void on_btngeq_5_clicked();
    void on_btngeq_6_clicked();
    void on_btngeq_7_clicked();
    void on_btngeq_8_clicked();
    void on_btngeq_9_clicked();
    void on_btngeq_10_clicked();
    void on_btngeq_11_clicked();
    void on_btngeq_12_clicked();
    // polarity
    void on_btnlimitinon_clicked();
    // Despite the word limit in the names these eight belong to polarity, and the stem changes
    // from btnlimitinon to btnlimiton after the fourth.
    void on_btnlimitinon_2_clicked();
    void on_btnlimitinon_3_clicked();
    void on_btnlimitinon_4_clicked();
    void on_btnlimiton_5_clicked();
    void on_btnlimiton_6_clicked();
    void on_btnlimiton_7_clicked();
    void on_btnlimiton_8_clicked();
    // peak limiter
    void on_btnoutlimit_20_clicked();
    // The peak limiter shares the stem btnoutlimit with the limiter above; just the suffix, 20 to
    // 27, keeps the two sets apart.
    void on_btnoutlimit_21_clicked();
    void on_btnoutlimit_22_clicked();
    void on_btnoutlimit_23_clicked();
    void on_btnoutlimit_24_clicked();
    void on_btnoutlimit_25_clicked();
    void on_btnoutlimit_26_clicked();
    void on_btnoutlimit_27_clicked();

private:
    // Tells pickchannel which editor a button asks for. The limiter has separate values for inputs
    // and outputs, the other kinds have one each.
    enum Pick { pickgain, pickdelay, pickeq, pickinlimit, pickoutlimit, pickpeak, pickgeq };

    void togglemute(int chindex);
    void pickchannel(Pick kind, int chno);
    void route(int input, int output);
    void flippolarity(int output);
    void setmuteskin(int chindex, bool muted);

    // The mutes' sends: a mute clicked while the views reload is due until they are done.
    SendPacer mutepacer;
    // The record the mute buttons were drawn from last.
    const DeviceRecord *muteshown = nullptr;
    // Per-channel widgets, filled once in the constructor.
    QPushButton *mutebtn[12];
    // Indexed by chindex: 0..3 are the inputs, 4..11 the outputs, so the third output is entry 6.
    QLabel *gaincap[12];
    QLabel *delaycap[12];
    QLabel *limitcap[12];
    QLabel *eqcap[12];
    // Indexed by output, so the third output is entry 2 here and in routecap.
    QLabel *peakcap[8];
    QLabel *routecap[8];
    // Input first, then output: input B to the third output is entry [1][2].
    QPushButton *routebtn[4][8];
    QPushButton *polaritybtn[8];
};

extern FormMainView *formmainview;

// Puts or blanks the letter of one input ("A".."D") in a four-character routing caption.
void setroutingletters(QString &text, const QString &letter, bool put);

#endif
