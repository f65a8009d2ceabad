#ifndef FORMEQBTNS_H
#define FORMEQBTNS_H

#include "sendpacer.h"

#include <QWidget>

class FormPhase;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QSlider;
struct PeqBand;

namespace Ui {
class Formeqbtns;
}

// The seven parametric bands of the PEQ view's channel: type, frequency, gain, Q and bypass
// per band. Every input path only moves a slider (or the type combo); the slider's handler
// writes the record, copies the value to the linked channels, counts it for the send timer
// and asks for the band's redraw. Per-band guard flags keep the panel's own loading and
// range changes from redrawing band by band, and a range clamp from being stored.
//
// Band edits are paced per (channel, band): every band with an unsent change reaches the
// unit, one frame a tick, the band touched last first.
class Formeqbtns : public QWidget
{
    Q_OBJECT

public:
    static constexpr int bands = 7;
    static constexpr int channels = 12;

    explicit Formeqbtns(QWidget *parent = nullptr);
    ~Formeqbtns() override;

    // The PEQ view reloads the panel with these, in this order, for the channel it shows.
    void updatepeqtypes(int ch);
    void updatepeqfreq(int ch);
    void updatepeqgain(int ch);
    void updatepeqq(int ch);
    void updatepeqbypassbtns(int ch);

    // Send pacing of the band edits; keys are chindex * bands + band.
    SendPacer &pacing() { return pacer; }
    static int bandkey(int ch, int band) { return ch * bands + band; }

    int curband = 0; // band touched last by a frequency, gain, Q, type or bypass handler
    int curch = 0; // chindex of the channel shown
    // The all-pass phase window: top level, shown by the panel, closed by the user.
    FormPhase *phasewindow = nullptr;

signals:
    void peqredrawallbtns();
    void peqredrawbypass();
    void peqredraw(int band);

public slots:
    void timetosend();
    // A band point dragged on the curve: its frequency index and pixel y (0..225).
    void btnschangegainvalue(int band, int freqindex, int y);
    void btnschanged(int band);
    void updateeqbtns(int band);

private slots:
    void on_cbxHPFSlope_currentIndexChanged(int index);
    void on_cbxHPFSlope_2_currentIndexChanged(int index);
    void on_cbxHPFSlope_3_currentIndexChanged(int index);
    void on_cbxHPFSlope_4_currentIndexChanged(int index);
    void on_cbxHPFSlope_5_currentIndexChanged(int index);
    void on_cbxHPFSlope_6_currentIndexChanged(int index);
    void on_cbxHPFSlope_7_currentIndexChanged(int index);
    void on_btneqbypass_clicked();
    void on_btneqbypass_2_clicked();
    void on_btneqbypass_3_clicked();
    void on_btneqbypass_4_clicked();
    void on_btneqbypass_5_clicked();
    void on_btneqbypass_6_clicked();
    void on_btneqbypass_7_clicked();
    void on_sldreqfreq_valueChanged(int value);
    void on_sldreqfreq_2_valueChanged(int value);
    void on_sldreqfreq_3_valueChanged(int value);
    void on_sldreqfreq_4_valueChanged(int value);
    void on_sldreqfreq_5_valueChanged(int value);
    void on_sldreqfreq_6_valueChanged(int value);
    void on_sldreqfreq_7_valueChanged(int value);
    void on_sldreqgain_valueChanged(int value);
    void on_sldreqgain_2_valueChanged(int value);
    void on_sldreqgain_3_valueChanged(int value);
    void on_sldreqgain_4_valueChanged(int value);
    void on_sldreqgain_5_valueChanged(int value);
    void on_sldreqgain_6_valueChanged(int value);
    void on_sldreqgain_7_valueChanged(int value);
    void on_sldreqq_valueChanged(int value);
    void on_sldreqq_2_valueChanged(int value);
    void on_sldreqq_3_valueChanged(int value);
    void on_sldreqq_4_valueChanged(int value);
    void on_sldreqq_5_valueChanged(int value);
    void on_sldreqq_6_valueChanged(int value);
    void on_sldreqq_7_valueChanged(int value);
    void on_btnupeqfreq_clicked();
    void on_btndowneqfreq_clicked();
    void on_btnupeqfreq_2_clicked();
    void on_btndowneqfreq_2_clicked();
    void on_btnupeqfreq_3_clicked();
    void on_btndowneqfreq_3_clicked();
    void on_btnupeqfreq_4_clicked();
    void on_btndowneqfreq_4_clicked();
    void on_btnupeqfreq_5_clicked();
    void on_btndowneqfreq_5_clicked();
    void on_btnupeqfreq_6_clicked();
    void on_btndowneqfreq_6_clicked();
    void on_btnupeqfreq_7_clicked();
    void on_btndowneqfreq_7_clicked();
    void on_btnupeqgain_clicked();
    void on_btndowneqgain_clicked();
    void on_btnupeqgain_2_clicked();
    void on_btndowneqgain_2_clicked();
    void on_btnupeqgain_3_clicked();
    void on_btndowneqgain_3_clicked();
    void on_btnupeqgain_4_clicked();
    void on_btndowneqgain_4_clicked();
    void on_btnupeqgain_5_clicked();
    void on_btndowneqgain_5_clicked();
    void on_btnupeqgain_6_clicked();
    void on_btndowneqgain_6_clicked();
    void on_btnupeqgain_7_clicked();
    void on_btndowneqgain_7_clicked();
    void on_btnupeqq_clicked();
    void on_btndowneqq_clicked();
    void on_btnupeqq_2_clicked();
    void on_btndowneqq_2_clicked();
    void on_btnupeqq_3_clicked();
    void on_btndowneqq_3_clicked();
    void on_btnupeqq_4_clicked();
    void on_btndowneqq_4_clicked();
    void on_btnupeqq_5_clicked();
    void on_btndowneqq_5_clicked();
    void on_btnupeqq_6_clicked();
    void on_btndowneqq_6_clicked();
    void on_btnupeqq_7_clicked();
    void on_btndowneqq_7_clicked();
    void on_btn1eqbtn_clicked();
    void on_btn1eqbtn_2_clicked();
    void on_btn1eqbtn_3_clicked();
    void on_btn1eqbtn_4_clicked();
    void on_btn1eqbtn_5_clicked();
    void on_btn1eqbtn_6_clicked();
    void on_btn1eqbtn_7_clicked();
    void on_btneqset0_clicked();
    void on_btneqset0_2_clicked();
    void on_btneqset0_3_clicked();
    void on_btneqset0_4_clicked();
    void on_btneqset0_5_clicked();
    void on_btneqset0_6_clicked();
    void on_btneqset0_7_clicked();
    void on_Editeqfreq_editingFinished();
    void on_Editeqgain_editingFinished();
    void on_Editeqq_editingFinished();
    void on_Editeqfreq_2_editingFinished();
    void on_Editeqgain_2_editingFinished();
    void on_Editeqq_2_editingFinished();
    void on_Editeqfreq_3_editingFinished();
    void on_Editeqgain_3_editingFinished();
    void on_Editeqq_3_editingFinished();
    void on_Editeqfreq_4_editingFinished();
    void on_Editeqgain_4_editingFinished();
    void on_Editeqq_4_editingFinished();
    void on_Editeqfreq_5_editingFinished();
    void on_Editeqgain_5_editingFinished();
    void on_Editeqq_5_editingFinished();
    void on_Editeqfreq_6_editingFinished();
    void on_Editeqgain_6_editingFinished();
    void on_Editeqq_6_editingFinished();
    void on_Editeqfreq_7_editingFinished();
    void on_Editeqgain_7_editingFinished();
    void on_Editeqq_7_editingFinished();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The three slider controls of a band, in the order of their boxes.
    enum Kind { freqkind, gainkind, qkind, kinds };

    PeqBand &band(int b) const;
    bool isallpass(int b) const;
    void setbandtype(int b, int t);
    void typechanged(int b, int t);
    void slidermoved(int k, int b, int v);
    void loadslider(int k, int b, int v);
    void showvalue(int k, int b, int v);
    void setcontrolstates(int b, int t);
    void togglebypass(int b);
    void selectband(int b);
    void step(int k, int b, int delta);
    void setzero(int b);
    void enteredit(int k, int b);
    void showphase();
    void repaintphase();

    void linkpeqfreq(int v);
    void linkpeqgain(int v);
    void linkpeqq(int v);
    void linkpeqtype(int t);
    void linkpeqbypass(bool bypass);
    template <class F> void tolinked(F copy);

    SendPacer pacer;
    // Guard flags per band (what sets and tests each is told at its handler).
    byte typeapplied[bands] = {};
    byte typearmed[bands] = {};
    byte freqarmed[bands] = {};
    byte freqredraw[bands] = {};
    byte gainredraw[bands] = {};
    byte qredraw[bands] = {};
    byte qarmed[bands] = {};
    // Set while a refresh loads a slider: a value written back unchanged is not copied to
    // the linked channels.
    bool refreshing = false;
    // Set during the reload's wait.
    bool waiting = false;
    Ui::Formeqbtns *ui = nullptr;

    QPushButton *selectbtns[bands];
    QComboBox *typecombos[bands];
    QPushButton *bypassbtns[bands];
    QPushButton *set0btns[bands];
    QSlider *sliders[kinds][bands];
    QLineEdit *edits[kinds][bands];
    QPushButton *downbtns[kinds][bands];
    QPushButton *upbtns[kinds][bands];
};

#endif
