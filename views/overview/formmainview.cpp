#include "formmainview.h"

#include <QLabel>
#include <QPushButton>

FormMainView *formmainview = nullptr;

FormMainView::FormMainView(QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);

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
    QLabel *const eqs[12]
        = { peqbypass, peqbypass_2, peqbypass_3, peqbypass_4, peqbypass_5, peqbypass_7, peqbypass_8,
              peqbypass_9, peqbypass_10, peqbypass_11, peqbypass_12, peqbypass_13 };
    QLabel *const peaks[8] = { label_limit20, label_limit21, label_limit22, label_limit23,
        label_limit24, label_limit25, label_limit26, label_limit27 };
    QLabel *const routes[8] = { labelout1, labelout2, labelout3, labelout4, labelout5, labelout6,
        labelout7, labelout8 };
    QPushButton *const abcd[4][8] = {
        { btnoutA, btnoutA_2, btnoutA_3, btnoutA_4, btnoutA_5, btnoutA_6, btnoutA_7, btnoutA_8 },
        { btnoutB, btnoutB_2, btnoutB_3, btnoutB_4, btnoutB_5, btnoutB_6, btnoutB_7, btnoutB_8 },
        { btnoutC, btnoutC_2, btnoutC_3, btnoutC_4, btnoutC_5, btnoutC_6, btnoutC_7, btnoutC_8 },
        { btnoutD, btnoutD_2, btnoutD_3, btnoutD_4, btnoutD_5, btnoutD_6, btnoutD_7, btnoutD_8 },
    };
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
        routecap[o]->setText("Off");
    }
    widgetlockback->hide();
}

FormMainView::~FormMainView() = default;

// clang-format off
void FormMainView::on_btnoutA_clicked() { route(0, 0); }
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

void FormMainView::on_btnlimitinon_clicked() { flippolarity(0); }
void FormMainView::on_btnlimitinon_2_clicked() { flippolarity(1); }
void FormMainView::on_btnlimitinon_3_clicked() { flippolarity(2); }
void FormMainView::on_btnlimitinon_4_clicked() { flippolarity(3); }
void FormMainView::on_btnlimiton_5_clicked() { flippolarity(4); }
void FormMainView::on_btnlimiton_6_clicked() { flippolarity(5); }
void FormMainView::on_btnlimiton_7_clicked() { flippolarity(6); }
void FormMainView::on_btnlimiton_8_clicked() { flippolarity(7); }
// clang-format on

void FormMainView::updatemainview(int) { }
void FormMainView::updatepeqbypass() { }
void FormMainView::updateabcdbtn() { }
void FormMainView::updatephasebtns() { }
void FormMainView::updatemetubtn() { }
void FormMainView::updategainvalues(int) { }
void FormMainView::updatedelayvalues(int) { }
void FormMainView::updatelimitvalues(int) { }
void FormMainView::updatelimitvalues2(int) { }
void FormMainView::updatemainlock() { }
void FormMainView::togglemute(int) { }
void FormMainView::pickchannel(Pick, int) { }
void FormMainView::route(int, int) { }
void FormMainView::flippolarity(int) { }
void FormMainView::setmuteskin(int, bool) { }

void setroutingletters(QString &text, const QString &letter, bool put)
{
    if (text.size() < 4)
        text = "    ";
    const int pos = QStringLiteral("ABCD").indexOf(letter);
    if (letter.size() != 1 || pos < 0)
        return;
    text[pos] = put ? letter[0] : QChar(' ');
}
