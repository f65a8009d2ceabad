#ifndef FORMGEQ_H
#define FORMGEQ_H

#include "lockcover.h"
#include "sendpacer.h"

#include <QString>
#include <QWidget>

class QCloseEvent;
class QPushButton;
class QSlider;

namespace Ui {
class FormGeq;
}

// Graphic EQ view: the 31 band gains and bypasses of one channel, reset per band or all at
// once, the channel's graphic-EQ bypass and the summed response. Edits go into the current
// record and its linked channels at once. Only the channel bypass reaches the unit as a
// command: band values travel inside program images, so the band sender the send timer
// paces prepares a payload and transmits nothing.
class FormGeq : public QWidget
{
    Q_OBJECT

public:
    explicit FormGeq(QWidget *parent = nullptr);
    ~FormGeq() override;

    static constexpr int bands = DeviceRecord::geqbands;
    static constexpr int channels = DeviceRecord::channels;

    // The tooltip of band 0..30 at a slider value 0..450.
    static QString bandtip(int band, int value);

    // The channel shown (chindex, always appstate->geqch) and the band touched last.
    int channel() const { return curch; }
    int band() const { return curband; }
    // The pacing of the band hand-overs; a key is chindex * bands + band.
    SendPacer &pacing() { return pacer; }

signals:
    void geqbypassalltomain();

public slots:
    void updategeq();
    void updatenewdata();
    void updategeqview(int modelindex);
    void updategeqlock();
    void timetosend();

private slots:
    void on_slidergeqgain_valueChanged(int value);
    void on_slidergeqgain_2_valueChanged(int value);
    void on_slidergeqgain_3_valueChanged(int value);
    void on_slidergeqgain_4_valueChanged(int value);
    void on_slidergeqgain_5_valueChanged(int value);
    void on_slidergeqgain_6_valueChanged(int value);
    void on_slidergeqgain_7_valueChanged(int value);
    void on_slidergeqgain_8_valueChanged(int value);
    void on_slidergeqgain_9_valueChanged(int value);
    void on_slidergeqgain_10_valueChanged(int value);
    void on_slidergeqgain_11_valueChanged(int value);
    void on_slidergeqgain_12_valueChanged(int value);
    void on_slidergeqgain_13_valueChanged(int value);
    void on_slidergeqgain_14_valueChanged(int value);
    void on_slidergeqgain_15_valueChanged(int value);
    void on_slidergeqgain_16_valueChanged(int value);
    void on_slidergeqgain_17_valueChanged(int value);
    void on_slidergeqgain_18_valueChanged(int value);
    void on_slidergeqgain_19_valueChanged(int value);
    void on_slidergeqgain_20_valueChanged(int value);
    void on_slidergeqgain_21_valueChanged(int value);
    void on_slidergeqgain_22_valueChanged(int value);
    void on_slidergeqgain_23_valueChanged(int value);
    void on_slidergeqgain_24_valueChanged(int value);
    void on_slidergeqgain_25_valueChanged(int value);
    void on_slidergeqgain_26_valueChanged(int value);
    void on_slidergeqgain_27_valueChanged(int value);
    void on_slidergeqgain_28_valueChanged(int value);
    void on_slidergeqgain_29_valueChanged(int value);
    void on_slidergeqgain_30_valueChanged(int value);
    void on_slidergeqgain_31_valueChanged(int value);
    void on_btneqbypassxx_clicked();
    void on_btngeqina_clicked();
    void on_btngeqinb_clicked();
    void on_btngeqinc_clicked();
    void on_btngeqind_clicked();
    void on_btngeqout1_clicked();
    void on_btngeqout2_clicked();
    void on_btngeqout3_clicked();
    void on_btngeqout4_clicked();
    void on_btngeqout5_clicked();
    void on_btngeqout6_clicked();
    void on_btngeqout7_clicked();
    void on_btngeqout8_clicked();
    void on_btngeqpass_clicked();
    void on_btngeqpass_2_clicked();
    void on_btngeqpass_3_clicked();
    void on_btngeqpass_4_clicked();
    void on_btngeqpass_5_clicked();
    void on_btngeqpass_6_clicked();
    void on_btngeqpass_7_clicked();
    void on_btngeqpass_8_clicked();
    void on_btngeqpass_9_clicked();
    void on_btngeqpass_10_clicked();
    void on_btngeqpass_11_clicked();
    void on_btngeqpass_12_clicked();
    void on_btngeqpass_13_clicked();
    void on_btngeqpass_14_clicked();
    void on_btngeqpass_15_clicked();
    void on_btngeqpass_16_clicked();
    void on_btngeqpass_17_clicked();
    void on_btngeqpass_18_clicked();
    void on_btngeqpass_19_clicked();
    void on_btngeqpass_20_clicked();
    void on_btngeqpass_21_clicked();
    void on_btngeqpass_22_clicked();
    void on_btngeqpass_23_clicked();
    void on_btngeqpass_24_clicked();
    void on_btngeqpass_25_clicked();
    void on_btngeqpass_26_clicked();
    void on_btngeqpass_27_clicked();
    void on_btngeqpass_28_clicked();
    void on_btngeqpass_29_clicked();
    void on_btngeqpass_30_clicked();
    void on_btngeqpass_31_clicked();
    void on_btngeqset0_clicked();
    void on_btngeqset0_2_clicked();
    void on_btngeqset0_3_clicked();
    void on_btngeqset0_4_clicked();
    void on_btngeqset0_5_clicked();
    void on_btngeqset0_6_clicked();
    void on_btngeqset0_7_clicked();
    void on_btngeqset0_8_clicked();
    void on_btngeqset0_9_clicked();
    void on_btngeqset0_10_clicked();
    void on_btngeqset0_11_clicked();
    void on_btngeqset0_12_clicked();
    void on_btngeqset0_13_clicked();
    void on_btngeqset0_14_clicked();
    void on_btngeqset0_15_clicked();
    void on_btngeqset0_16_clicked();
    void on_btngeqset0_17_clicked();
    void on_btngeqset0_18_clicked();
    void on_btngeqset0_19_clicked();
    void on_btngeqset0_20_clicked();
    void on_btngeqset0_21_clicked();
    void on_btngeqset0_22_clicked();
    void on_btngeqset0_23_clicked();
    void on_btngeqset0_24_clicked();
    void on_btngeqset0_25_clicked();
    void on_btngeqset0_26_clicked();
    void on_btngeqset0_27_clicked();
    void on_btngeqset0_28_clicked();
    void on_btngeqset0_29_clicked();
    void on_btngeqset0_30_clicked();
    void on_btngeqset0_31_clicked();
    void on_btngeqset0_32_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void bandmoved(int band, int value);
    void bandbypassed(int band);
    void pickchannel(int chindex);
    void setallzero();
    // Copies the word of curband to the channels linked with curch, in the record only.
    void linkgeqband(bool flag, int value);
    void setbandzero(int band);
    void redraw();

    Ui::FormGeq *ui = nullptr;
    SendPacer pacer;
    int curch = 0;
    byte curband = 0;
    // Set while a reload moves the sliders: writing back what a channel holds copies
    // nothing to its linked channels.
    bool loading = false;
    // Set during a reload's wait; a reload asked for meanwhile fills the widgets and lets
    // that wait stand for its own, so a held channel button cannot nest waits without end.
    bool waiting = false;

    QSlider *sliders[bands];
    QPushButton *passes[bands];
    QPushButton *zeros[bands];
    QPushButton *chbuttons[channels];
    // What the lock cover lies over.
    LockCover covered;
};

extern FormGeq *formgeq;

#endif
