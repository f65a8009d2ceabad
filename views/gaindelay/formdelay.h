/*
 * Declares the delay view, its conversions between samples and text, and the slots its widgets
 * drive. The per-widget slots carry no logic: each passes a fixed channel or group number to one
 * of the private methods, which work on arrays indexed by that channel. Other code reaches the
 * view through the update slots, messgeformpeq and pacing(), and hears of changes through
 * updatedelayvalues.
 */
#ifndef FORMDELAY_H
#define FORMDELAY_H

#include "sendpacer.h"

#include <QDialog>
#include <QString>

class QCloseEvent;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

namespace Ui {
class FormDelay;
}

// Delay view: the delay of each channel in samples at 48 kHz, shown and entered in
// milliseconds, metres or feet (one unit per group), with an on/off switch per channel.
class FormDelay : public QDialog
{
    Q_OBJECT

public:
    explicit FormDelay(QWidget *parent = nullptr);
    ~FormDelay() override;

    // Channels count from 0: inputs A to D are 0 to 3 and outputs 1 to 8 are 4 to 11.
    static constexpr int channels = 12;
    // The longest delay in samples, 1000 ms at 48 kHz. It fits the two bytes that a record holds
    // for a delay.
    static constexpr int maxdelay = 48000;

    // Samples to the texts of the three units: 0 milliseconds, 1 metres, 2 feet.
    static QString delaytext(int samples, int unit);
    // Includes the small rounding offset, so the result is slightly above samples / 48.
    static float delaymillis(int samples);
    // A typed text in the given unit to samples; above the range it is not clamped here.
    static int delayentry(const QString &text, int unit);

    // The reference is to a member and is valid only as long as the view exists.
    SendPacer &pacing() { return pacer; }

signals:
    // Emitted for every change of a slider's value, reloads included, with the channel counted
    // from 0.
    void updatedelayvalues(int chindex);

public slots:
    // Selects the channel named by appstate->delaychno, which counts from 1.
    void updatedelay();
    void updatedelayview(int modelindex);
    // Waits 200 ms before it returns, and other slots may run meanwhile, so callers must not
    // assume that the current unit is still the same afterwards.
    void updatenewdata();
    void timetosend();
    void updatedelaylock();
    void messgeformpeq(int chindex, int value);
    void onbtndelaymichecked();
    void onbtndelaymidown();
    void onbtndelaymichecked2();
    void onbtndelaymidown2();
    void onbtndelaymichecked3();
    void onbtndelaymidown3();
    void onbtndelaymichecked4();
    void onbtndelaymidown4();
    void onbtndelaymichecked5();
    void onbtndelaymidown5();
    void onbtndelaymichecked6();
    void onbtndelaymidown6();
    void onbtndelaymichecked7();
    void onbtndelaymidown7();
    void onbtndelaymichecked8();
    void onbtndelaymidown8();
    void onbtndelaymichecked9();
    void onbtndelaymidown9();
    void onbtndelaymichecked10();
    void onbtndelaymidown10();
    void onbtndelaymichecked11();
    void onbtndelaymidown11();
    void onbtndelaymichecked12();
    void onbtndelaymidown12();
    // From here to the end of the slots the names are bindings: each has to repeat the object name
    // in the form and the signal.
    void on_Editdelaymi_editingFinished();
    void on_Editdelaymi_2_editingFinished();
    void on_Editdelaymi_3_editingFinished();
    void on_Editdelaymi_4_editingFinished();
    void on_Editdelaymi_5_editingFinished();
    void on_Editdelaymi_6_editingFinished();
    void on_Editdelaymi_7_editingFinished();
    void on_Editdelaymi_8_editingFinished();
    void on_Editdelaymi_9_editingFinished();
    void on_Editdelaymi_10_editingFinished();
    void on_Editdelaymi_11_editingFinished();
    void on_Editdelaymi_12_editingFinished();
    void on_sldrdelaymi_valueChanged(int value);
    void on_sldrdelaymi_2_valueChanged(int value);
    void on_sldrdelaymi_3_valueChanged(int value);
    void on_sldrdelaymi_4_valueChanged(int value);
    void on_sldrdelaymi_5_valueChanged(int value);
    void on_sldrdelaymi_6_valueChanged(int value);
    void on_sldrdelaymi_7_valueChanged(int value);
    void on_sldrdelaymi_8_valueChanged(int value);
    void on_sldrdelaymi_9_valueChanged(int value);
    void on_sldrdelaymi_10_valueChanged(int value);
    void on_sldrdelaymi_11_valueChanged(int value);
    void on_sldrdelaymi_12_valueChanged(int value);
    void on_delayswitch1_clicked();
    void on_delayswitch2_clicked();
    void on_delayoswitch3_clicked();
    void on_delayswitch4_clicked();
    void on_delayswitch01_clicked();
    void on_delayswitch03_clicked();
    void on_delayswitch02_clicked();
    void on_delayswitch04_clicked();
    void on_delayswitch05_clicked();
    void on_delayswitch06_clicked();
    void on_delayswitch07_clicked();
    void on_delayswitch08_clicked();
    void on_comboBox_3_currentIndexChanged(int index);
    void on_comboBox_4_currentIndexChanged(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // c is a channel from 0 to 11 in all of these and is not checked, as the callers pass fixed or
    // checked numbers.
    void delaychanged(int c, int v);
    void stepdelay(int c, int step);
    void enterdelay(int c);
    void switchdelay(int c);
    void showunit(int group, int unit);
    int unitof(int c) const;

    // Uses the address of this view from construction on and calls back into it through the
    // functions the constructor sets.
    SendPacer pacer;
    Ui::FormDelay *ui = nullptr;

    // These arrays own nothing: they point to widgets created by setupUi, and the constructor must
    // fill every entry before use.
    QPushButton *chbuttons[channels];
    QWidget *panels[channels];
    QSlider *sliders[channels];
    QLineEdit *fields[channels];
    QPushButton *switches[channels];
    QPushButton *ups[channels];
    QPushButton *downs[channels];
};

extern FormDelay *formdelay;

#endif
