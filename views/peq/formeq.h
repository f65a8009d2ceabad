#ifndef FORMEQ_H
#define FORMEQ_H

#include "lockcover.h"
#include "sendpacer.h"

#include <QDialog>

class CCurveWidget;
class FormFir;
class Formeqbtns;
class QCloseEvent;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QSlider;
struct FirSetting;
struct XoverSetting;

namespace Ui {
class FormEq;
}

// The parametric EQ view: one channel at a time, with its gain and mute, the bypass of its
// whole PEQ, the seven bands (the band panel) and, on an output, the crossover or the FIR
// filter. Gain moves go to the gain view, which stores and sends them; mute and bypass-all
// go out at once; crossover and FIR edits are paced by the send timer.
class FormEq : public QDialog
{
    Q_OBJECT

public:
    explicit FormEq(QWidget *parent = nullptr);
    ~FormEq() override;

    static constexpr int channels = 12;
    // Pacing keys: three per output, for its high-pass, its low-pass and its FIR setting.
    enum Part { highpart, lowpart, firpart, parts };
    static int sendkey(int chindex, int part) { return (chindex - 4) * parts + part; }

    void updategainmute();
    // Closes the FIR and phase windows: windows of their own, which the main window's close
    // leaves open.
    void closewindows();

    // The send timer's pacing (tick, pending, and the outputs with unsent edits).
    SendPacer &pacing() { return pacer; }
    CCurveWidget *curve() const;
    Formeqbtns *bands() const;
    Ui::FormEq *form() const { return ui; }

    int xoverside = 0; // side of the last crossover change: 0 high-pass, 1 low-pass
    int firchanged = 0; // 1 when the last change was of the FIR setting
    byte loading = 0; // set while the crossover and FIR controls are filled from the record
    int scrollpos = 4; // position of the five-position band scroller
    int scrollpos2 = 1; // position of the two-position band scroller
    int curch = 0; // chindex shown, always equal to AppState peqch
    FormFir *firview = nullptr;

signals:
    void sendtogainview(int chindex, int level);
    void sendtodelayview(int chindex, int samples);
    void peqbypassalltomain();

public slots:
    void updatepeqview(int modelindex);
    void updatepeqlock();
    void updateeq();
    void updatenewdata();
    void timetosend();
    void peqredrawallbtns();
    void peqredraw(int band);
    void peqredrawbypass();
    void btnschanged(int band);
    void btnscutchangevalue(int side, int freqindex);
    void updateoutphase(int ch);
    void onsldreqfreqlow(int value);
    void onsldreqfreqhigh(int value);
    void onsldreqfirlow(int value);
    void onsldreqfirhigh(int value);
    void reject() override;

private slots:
    void on_eqbtnina_clicked();
    void on_eqbtninb_clicked();
    void on_eqbtninc_clicked();
    void on_eqbtnind_clicked();
    void on_eqbtnout1_clicked();
    void on_eqbtnout2_clicked();
    void on_eqbtnout3_clicked();
    void on_eqbtnout4_clicked();
    void on_eqbtnout5_clicked();
    void on_eqbtnout6_clicked();
    void on_eqbtnout7_clicked();
    void on_eqbtnout8_clicked();
    void on_vlSliderGain_1_valueChanged(int value);
    void on_eqbtnup_clicked();
    void on_eqbtndown_clicked();
    void on_eq_lineEdit_editingFinished();
    void on_eq_btngainm_clicked();
    void on_btneqbypassall_clicked();
    void on_vlSlidereqview_valueChanged(int value);
    void on_vlSlidereqview_2_valueChanged(int value);
    void on_cbxHPFSlopelow_currentIndexChanged(int index);
    void on_cbxHPFSlopehigh_currentIndexChanged(int index);
    void on_btnupeqfreqlow_clicked();
    void on_btndowneqfreqlow_clicked();
    void on_btnupeqfreqhigh_clicked();
    void on_btndowneqfreqhigh_clicked();
    void on_Editeqfreqhigh_editingFinished();
    void on_Editeqfreqlow_editingFinished();
    void on_comboBox_ir_currentIndexChanged(int index);
    void on_cbxFirFlat_currentIndexChanged(int index);
    void on_cbxFirorder_currentIndexChanged(int index);
    void on_cbxFirWindows_currentIndexChanged(int index);
    void on_Editeqfirfreqhigh_editingFinished();
    void on_Editeqfirfreqlow_editingFinished();
    void on_btndowneqfreqhigh_2_clicked();
    void on_btnupeqfreqhigh_2_clicked();
    void on_btndowneqfreqlow_2_clicked();
    void on_btnupeqfreqlow_2_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The crossover's two sides (xoverside numbering: 0 high-pass, 1 low-pass) and the FIR
    // panel's two rows (0 the upper row, the pass band's lower edge; 1 the lower row).
    enum Side { high, low, sides };
    struct Row
    {
        QSlider *slider;
        QLineEdit *edit;
        QPushButton *down;
        QPushButton *up;
    };

    bool isoutput() const { return curch >= 4 && curch < channels; }
    XoverSetting &xover(int side) const;
    FirSetting &fir() const;
    void pickchannel(int chno);
    void guardedreload(bool pick);
    void showchannel();
    void loadchannel();
    void runpending();
    void placebands(int y, int height);
    void showcovers(bool shown);
    void addslopeitems();
    void removeslopeitems();
    void showslope(int side);
    void showxover(int side);
    void showfirrow(int row, int index);
    void updatexoverview();

    void movegain(int value);
    void xoverfreq(int side, int index);
    void xoverslope(int side, int index);
    void xoverstep(int side, int step);
    void xovertyped(int side);
    void countxover(int side, bool edited);

    void showiirfir(int mode);
    void fillfirwindows(int type);
    void updatefirview(int type);
    void enablefir(int type);
    void firfreq(int row, int index);
    void firtyped(int row);
    void firstep(int row, int step);
    void countfir(bool edited);
    void showfirwindow();
    void firrepaint();

    template <class F> void tolinked(int ch, F copy);
    template <class F> void tolinkedoutputs(F copy);

    // Set while a reload runs, waits included; a pick or reload asked for meanwhile is only
    // noted, and the running reload does it when its own wait is over.
    bool reloading = false;
    bool pickpending = false;
    bool reloadpending = false;

    Ui::FormEq *ui = nullptr;
    SendPacer pacer;
    // The mute's sends: one clicked while the views reload is due until they are done.
    SendPacer mutepacer;
    // The record and channel the mute button was drawn from last: a channel pick reloads the
    // band panel, waits included, before it draws the mute of the channel picked.
    const DeviceRecord *muteshown = nullptr;
    int muteshownch = 0;
    LockCover covered;
    QPushButton *chbuttons[channels];
    QComboBox *slopes[sides];
    Row xoverrows[sides];
    Row firrows[sides];
};

// Copies an edit of the shown channel into the record of each channel linked with it.
template <class F> inline void FormEq::tolinked(int ch, F copy)
{
    for (int p : SendPacer::partners(ch))
        copy(p);
}

template <class F> inline void FormEq::tolinkedoutputs(F copy)
{
    tolinked(curch, [&](int p) { copy(p - 4); });
}

extern FormEq *formeq;

#endif
