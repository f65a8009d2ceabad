/*
 * Declares the gain view's interface: a widget that keeps parallel arrays of controls, one entry
 * per channel, and private helpers that take a channel index. The form's controls reach it through
 * numbered slots. Gain sends are tied to the SendPacer it holds, while a separate timer is kept
 * for the meters; accessors hand both out to other code.
 */
#ifndef FORMGAIN_H
#define FORMGAIN_H

#include "sendpacer.h"

#include <QMutex>
#include <QString>
#include <QWidget>

// These types appear here only as pointers or references, so forward declarations suffice; a
// source file that calls into them needs the Qt headers. DeviceRecord is not declared here and
// arrives through sendpacer.h.
class QCloseEvent;
class QDoubleSpinBox;
class QPushButton;
class QSlider;
class QTimer;

namespace Ui {
class FormGain;
}

// Gain view: gain slider, numeric field, step and 0 dB buttons, mute and level meter for
// each of the twelve channels of the current unit. Gain edits are paced through the send
// timer; mute goes out at once; the meters are polled while this is the view shown last.
class FormGain : public QWidget
{
    Q_OBJECT

public:
    explicit FormGain(QWidget *parent = nullptr);
    ~FormGain() override;

    // Sizes all the control arrays below. The slot groups are written out by hand, twelve to a
    // group, so a different count means changing the slots and the form as well as this number.
    static constexpr int channels = 12;

    void updatemutebtns();
    void selectchannel(int chno);
    void setlightlevel(int chindex, int level);

    // The pacing state (tick, pending, curch, ...) of the gain sends.
    SendPacer &pacing() { return pacer; }
    // Hands out the view's own pointer, which is null until a timer has been assigned to it.
    QTimer *meters() const { return metertimer; }

signals:
    void updategainvalues(int chindex);
    void upmetubtns();

public slots:
    void timetosend();
    void timetosendlight();
    void readlight(QString text);
    void updatenewdata();
    void updategainview(int modelindex);
    void updategainlock();
    void updategain();
    void messgeformpeq(int chindex, int value);

private slots:
    // The slot names follow Qt's on_object_signal pattern, so renaming a control in the form means
    // renaming its slot here too. In this group the first name has no number and the rest run from
    // _2 to _12.
    void on_vlSliderGain_valueChanged(int value);
    void on_vlSliderGain_2_valueChanged(int value);
    void on_vlSliderGain_3_valueChanged(int value);
    void on_vlSliderGain_4_valueChanged(int value);
    void on_vlSliderGain_5_valueChanged(int value);
    void on_vlSliderGain_6_valueChanged(int value);
    void on_vlSliderGain_7_valueChanged(int value);
    void on_vlSliderGain_8_valueChanged(int value);
    void on_vlSliderGain_9_valueChanged(int value);
    void on_vlSliderGain_10_valueChanged(int value);
    void on_vlSliderGain_11_valueChanged(int value);
    void on_vlSliderGain_12_valueChanged(int value);
    void on_btnup_clicked();
    void on_btnup_2_clicked();
    void on_btnup_3_clicked();
    void on_btnup_4_clicked();
    void on_btnup_5_clicked();
    void on_btnup_6_clicked();
    void on_btnup_7_clicked();
    void on_btnup_8_clicked();
    void on_btnup_9_clicked();
    void on_btnup_10_clicked();
    void on_btnup_11_clicked();
    void on_btnup_12_clicked();
    void on_btndown_clicked();
    void on_btndown_2_clicked();
    void on_btndown_3_clicked();
    void on_btndown_4_clicked();
    void on_btndown_5_clicked();
    void on_btndown_6_clicked();
    void on_btndown_7_clicked();
    void on_btndown_8_clicked();
    void on_btndown_9_clicked();
    void on_btndown_10_clicked();
    void on_btndown_11_clicked();
    void on_btndown_12_clicked();
    void on_btngainm_clicked();
    void on_btngainm_2_clicked();
    void on_btngainm_3_clicked();
    void on_btngainm_4_clicked();
    void on_btngainm_5_clicked();
    void on_btngainm_6_clicked();
    void on_btngainm_7_clicked();
    void on_btngainm_8_clicked();
    void on_btngainm_9_clicked();
    void on_btngainm_10_clicked();
    void on_btngainm_11_clicked();
    void on_btngainm_12_clicked();
    // Qt emits editingFinished on Return or Enter and when the focus leaves, so a typed gain
    // arrives as a finished entry and not at each keystroke.
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_lineEdit_5_editingFinished();
    void on_lineEdit_6_editingFinished();
    void on_lineEdit_7_editingFinished();
    void on_lineEdit_8_editingFinished();
    void on_lineEdit_9_editingFinished();
    void on_lineEdit_10_editingFinished();
    void on_lineEdit_11_editingFinished();
    void on_lineEdit_12_editingFinished();
    // The numbering differs from the groups above: Bttton0 and Button1 are followed by Button3,
    // with no Button2. A name derived from the channel index by the _2 to _12 scheme would not
    // match these.
    void on_Bttton0_clicked();
    void on_Button1_clicked();
    void on_Button3_clicked();
    void on_Button4_clicked();
    void on_Button5_clicked();
    void on_Button6_clicked();
    void on_Button7_clicked();
    void on_Button8_clicked();
    void on_Button9_clicked();
    void on_Button10_clicked();
    void on_Button11_clicked();
    void on_Button12_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    // What the field shows for a slider value.
    static float leveldb(int v);
    void gainchanged(int c, int v);
    void stepgain(int c, int step);
    void zerogain(int c);
    void entergain(int c);
    void togglemute(int c);
    void sendpaced(int c);

    // Held by value, which is why sendpacer.h is included in full. It is declared ahead of the
    // other fields, so it is constructed before them and destroyed after them.
    SendPacer pacer;
    QTimer *metertimer = nullptr;
    QMutex mutex; // kept for the layout other code expects; nothing here locks it
    // The pointed-to class is incomplete in this header, so code that deletes or dereferences it
    // belongs in a source file that includes the generated form header.
    Ui::FormGain *ui = nullptr;

    // These arrays have no initialiser, unlike the pointers above, so their entries are
    // indeterminate until filled. Valid indices are 0 to 11.
    QPushButton *chbuttons[channels];
    QWidget *panels[channels];
    QSlider *sliders[channels];
    QDoubleSpinBox *fields[channels];
    QPushButton *mutebtns[channels];
    QWidget *lights[channels];
    // The record the mute buttons were drawn from last.
    const DeviceRecord *muteshown = nullptr;
};

// Only a declaration: one source file must define the pointer.
extern FormGain *formgain;

#endif
