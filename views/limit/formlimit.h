/*
 * Declares the widget that edits the limiter settings of twelve channels in four value groups. The
 * sliders, step buttons, text fields and mode boxes each reach it through slots named after the
 * single widget, while the private methods take a group and a channel index, the same pair that
 * indexes the widget arrays. The pacer is a member that outside code can reach through pacing().
 * The text and entry functions are static, so they can be called without a form. The pointer
 * formlimit gives other code access to the view.
 */
#ifndef FORMLIMIT_H
#define FORMLIMIT_H

#include "sendpacer.h"

#include <QString>
#include <QWidget>

// These classes are used below just as pointers, so forward declarations are enough. SendPacer is
// held by value and needs its full definition, hence the include above.
class CompressorCur;
class QCloseEvent;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QResizeEvent;
class QSlider;

namespace Ui {
// Stays incomplete here, so users of this header do not depend on the generated form header. Code
// that deletes the form needs the full type, which is why the destructor is only declared in the
// class.
class FormLimit;
}

// Limiter and compressor view: mode, threshold, ratio, attack and release of the limiter of
// every channel, with the selected channel's transfer curve, whose threshold point and
// ratio handle can be dragged. Edits go into the record at once and are paced to the unit
// by the send timer; a change on a linked channel is copied to its link group.
class FormLimit : public QWidget
{
    Q_OBJECT

public:
    // A parent passed here owns the view and deletes it with itself, as in any Qt object tree;
    // explicit keeps a bare QWidget pointer from converting to a view by accident.
    explicit FormLimit(QWidget *parent = nullptr);
    ~FormLimit() override;

    // Sizes every widget array below, so a channel index runs from 0 to 11.
    static constexpr int channels = 12;
    // The value groups of a row, in the order of the form's group panels.
    enum Param { attack, release, ratio, threshold, params };

    // The text a value field shows for a slider value; empty where it shows none.
    static QString fieldtext(int param, int value);
    // A typed text read as a slider value; the slider's own range then bounds it. A threshold
    // that is no finite number gives -1.
    static int thresholdentry(const QString &text);
    // With thresholdentry and releaseentry this makes three readers for four groups: ratio has
    // none. That agrees with the editingFinished slots below, which number 36, or 3 x 12.
    static int attackentry(const QString &text);
    static int releaseentry(const QString &text);

    // Hands out the member itself, not a copy, so a caller changes the pacing this view uses. The
    // reference is valid only as long as the view lives.
    SendPacer &pacing() { return pacer; }
    // The method is const, yet the pointer it returns is not to a const object, so a caller can
    // still change the curve through it.
    CompressorCur *curve() const;

signals:
    // FormMainView has a method of the same name and parameter; it takes 0 to 11 and ignores other
    // values.
    void updatelimitvalues(int chindex);

public slots:
    void updateholdvalues();
    void timetosend();
    void updatelimitview(int modelindex);
    void updatelimitlock();
    void updatenewdata();
    void updatelimit();
    // One slot for each entry of chbuttons, four inputs and then eight outputs. They hang on
    // pressed, which Qt emits as the button goes down, so they run before the click is complete.
    void on_limit_btnina_pressed();
    void on_limit_btninb_pressed();
    void on_limit_btninc_pressed();
    void on_limit_btnind_pressed();
    void on_limit_btnout1_pressed();
    void on_limit_btnout2_pressed();
    void on_limit_btnout3_pressed();
    void on_limit_btnout4_pressed();
    void on_limit_btnout5_pressed();
    void on_limit_btnout6_pressed();
    void on_limit_btnout7_pressed();
    void on_limit_btnout8_pressed();

private slots:
    // The names follow Qt's pattern of on, object name and signal. Connecting by name looks the
    // widget up at run time, so renaming a widget or its slot breaks the link without a compile
    // error. valueChanged also fires when code moves a slider to a new value, not just when the
    // user does.
    void on_sldrlimitina_valueChanged(int value);
    void on_sldrlimitina1_valueChanged(int value);
    void on_sldrlimitina2_valueChanged(int value);
    void on_sldrlimitina3_valueChanged(int value);
    void on_sldrlimita_valueChanged(int value);
    void on_sldrlimita1_valueChanged(int value);
    void on_sldrlimita2_valueChanged(int value);
    void on_sldrlimita3_valueChanged(int value);
    void on_sldrlimita4_valueChanged(int value);
    void on_sldrlimita5_valueChanged(int value);
    void on_sldrlimita6_valueChanged(int value);
    void on_sldrlimita7_valueChanged(int value);
    void on_sldrlimitinb_valueChanged(int value);
    void on_sldrlimitinb1_valueChanged(int value);
    void on_sldrlimitinb2_valueChanged(int value);
    void on_sldrlimitinb3_valueChanged(int value);
    void on_sldrlimitb_valueChanged(int value);
    void on_sldrlimitb1_valueChanged(int value);
    void on_sldrlimitb2_valueChanged(int value);
    void on_sldrlimitb3_valueChanged(int value);
    void on_sldrlimitb4_valueChanged(int value);
    void on_sldrlimitb5_valueChanged(int value);
    void on_sldrlimitb6_valueChanged(int value);
    void on_sldrlimitb7_valueChanged(int value);
    void on_sldrlimitinc_valueChanged(int value);
    void on_sldrlimitinc1_valueChanged(int value);
    void on_sldrlimitinc2_valueChanged(int value);
    void on_sldrlimitinc3_valueChanged(int value);
    void on_sldrlimitc_valueChanged(int value);
    void on_sldrlimitc1_valueChanged(int value);
    void on_sldrlimitc2_valueChanged(int value);
    void on_sldrlimitc3_valueChanged(int value);
    void on_sldrlimitc4_valueChanged(int value);
    void on_sldrlimitc5_valueChanged(int value);
    void on_sldrlimitc6_valueChanged(int value);
    void on_sldrlimitc7_valueChanged(int value);
    // This run numbers its widgets differently: no suffix, then _2 to _4, where the runs above
    // have no suffix and then 1 to 3. The second slider is sldrlimitina1 in one run and
    // sldrlimitind_2 here, so the digit in a name is no channel index.
    void on_sldrlimitind_valueChanged(int value);
    void on_sldrlimitind_2_valueChanged(int value);
    void on_sldrlimitind_3_valueChanged(int value);
    void on_sldrlimitind_4_valueChanged(int value);
    void on_sldrlimitd_valueChanged(int value);
    void on_sldrlimitd_2_valueChanged(int value);
    void on_sldrlimitd_3_valueChanged(int value);
    void on_sldrlimitd_4_valueChanged(int value);
    void on_sldrlimitd_5_valueChanged(int value);
    void on_sldrlimitd_6_valueChanged(int value);
    void on_sldrlimitd_7_valueChanged(int value);
    void on_sldrlimitd_8_valueChanged(int value);
    // The step buttons come to 96 slots: 4 groups x 12 channels x 2 directions. step() takes the
    // same three things as its arguments.
    void on_btndelayinmidown_5_clicked();
    void on_btndelayinmiup_5_clicked();
    void on_btndelayinmidown_6_clicked();
    void on_btndelayinmiup_6_clicked();
    void on_btndelayinmidown_7_clicked();
    void on_btndelayinmiup_7_clicked();
    void on_btndelayinmidown_8_clicked();
    void on_btndelayinmiup_8_clicked();
    // The suffixes start at _5 again here, so btndelayinmidown_5 and btndelaymioutdown_5 are
    // different widgets. Tell them apart by the whole name, not by the number.
    void on_btndelaymioutdown_5_clicked();
    void on_btndelaymioutup_5_clicked();
    void on_btndelaymioutdown_6_clicked();
    void on_btndelaymioutup_6_clicked();
    void on_btndelaymioutdown_7_clicked();
    void on_btndelaymioutup_7_clicked();
    void on_btndelaymioutdown_8_clicked();
    void on_btndelaymioutup_8_clicked();
    void on_btndelaymioutdown_9_clicked();
    void on_btndelaymioutup_9_clicked();
    void on_btndelaymioutdown_10_clicked();
    void on_btndelaymioutup_10_clicked();
    void on_btndelaymioutdown_11_clicked();
    void on_btndelaymioutup_11_clicked();
    void on_btndelaymioutdown_12_clicked();
    void on_btndelaymioutup_12_clicked();
    void on_btndelayinmedown_5_clicked();
    void on_btndelayinmeup_5_clicked();
    void on_btndelayinmedown_6_clicked();
    void on_btndelayinmeup_6_clicked();
    void on_btndelayinmedown_7_clicked();
    void on_btndelayinmeup_7_clicked();
    void on_btndelayinmedown_8_clicked();
    void on_btndelayinmeup_8_clicked();
    void on_btndelaymedown_5_clicked();
    void on_btndelaymeup_5_clicked();
    void on_btndelaymedown_6_clicked();
    void on_btndelaymeup_6_clicked();
    void on_btndelaymedown_7_clicked();
    void on_btndelaymeup_7_clicked();
    void on_btndelaymedown_8_clicked();
    void on_btndelaymeup_8_clicked();
    void on_btndelaymedown_9_clicked();
    void on_btndelaymeup_9_clicked();
    void on_btndelaymedown_10_clicked();
    void on_btndelaymeup_10_clicked();
    void on_btndelaymedown_11_clicked();
    void on_btndelaymeup_11_clicked();
    void on_btndelaymedown_12_clicked();
    void on_btndelaymeup_12_clicked();
    void on_btndelayinfedown_5_clicked();
    void on_btndelayinfeup_5_clicked();
    void on_btndelayinfedown_6_clicked();
    void on_btndelayinfeup_6_clicked();
    void on_btndelayinfedown_7_clicked();
    void on_btndelayinfeup_7_clicked();
    void on_btndelayinfedown_8_clicked();
    void on_btndelayinfeup_8_clicked();
    void on_btndelayfedown_5_clicked();
    void on_btndelayfeup_5_clicked();
    void on_btndelayfedown_6_clicked();
    void on_btndelayfeup_6_clicked();
    void on_btndelayfedown_7_clicked();
    void on_btndelayfeup_7_clicked();
    void on_btndelayfedown_8_clicked();
    void on_btndelayfeup_8_clicked();
    void on_btndelayfedown_9_clicked();
    void on_btndelayfeup_9_clicked();
    void on_btndelayfedown_10_clicked();
    void on_btndelayfeup_10_clicked();
    void on_btndelayfedown_11_clicked();
    void on_btndelayfeup_11_clicked();
    void on_btndelayfedown_12_clicked();
    void on_btndelayfeup_12_clicked();
    void on_btndelayinmidown_13_clicked();
    void on_btndelayinmiup_13_clicked();
    void on_btndelayinmidown_14_clicked();
    void on_btndelayinmiup_14_clicked();
    void on_btndelayinmidown_15_clicked();
    void on_btndelayinmiup_15_clicked();
    void on_btndelayinmidown_16_clicked();
    void on_btndelayinmiup_16_clicked();
    void on_btndelaymidown_13_clicked();
    void on_btndelaymiup_13_clicked();
    void on_btndelaymidown_14_clicked();
    void on_btndelaymiup_14_clicked();
    void on_btndelaymidown_15_clicked();
    void on_btndelaymiup_15_clicked();
    void on_btndelaymidown_16_clicked();
    void on_btndelaymiup_16_clicked();
    void on_btndelaymidown_17_clicked();
    void on_btndelaymiup_17_clicked();
    void on_btndelaymidown_18_clicked();
    void on_btndelaymiup_18_clicked();
    void on_btndelaymidown_19_clicked();
    void on_btndelaymiup_19_clicked();
    void on_btndelaymidown_20_clicked();
    void on_btndelaymiup_20_clicked();
    // Qt emits editingFinished on Return or Enter and on loss of focus, not on each keystroke, so
    // a half-typed number does not reach these slots while the user is still typing.
    void on_Editdelayinmi_5_editingFinished();
    void on_Editdelayinmi_6_editingFinished();
    void on_Editdelayinmi_7_editingFinished();
    void on_Editdelayinmi_8_editingFinished();
    void on_Editdelayoutmi_5_editingFinished();
    void on_Editdelayoutmi_6_editingFinished();
    void on_Editdelayoutmi_7_editingFinished();
    void on_Editdelayoutmi_8_editingFinished();
    void on_Editdelayoutmi_9_editingFinished();
    void on_Editdelayoutmi_10_editingFinished();
    void on_Editdelayoutmi_11_editingFinished();
    void on_Editdelayoutmi_12_editingFinished();
    void on_Editdelayinme_5_editingFinished();
    void on_Editdelayinme_6_editingFinished();
    void on_Editdelayinme_7_editingFinished();
    void on_Editdelayinme_8_editingFinished();
    void on_Editdelayme_5_editingFinished();
    void on_Editdelayme_6_editingFinished();
    void on_Editdelayme_7_editingFinished();
    void on_Editdelayme_8_editingFinished();
    void on_Editdelayme_9_editingFinished();
    void on_Editdelayme_10_editingFinished();
    void on_Editdelayme_11_editingFinished();
    void on_Editdelayme_12_editingFinished();
    void on_Editlimitinhold_editingFinished();
    void on_Editlimitinhold_2_editingFinished();
    void on_Editlimitinhold_3_editingFinished();
    void on_Editlimitinhold_4_editingFinished();
    void on_Editlimithold_editingFinished();
    void on_Editlimithold_2_editingFinished();
    void on_Editlimithold_3_editingFinished();
    void on_Editlimithold_4_editingFinished();
    void on_Editlimithold_5_editingFinished();
    void on_Editlimithold_6_editingFinished();
    void on_Editlimithold_7_editingFinished();
    void on_Editlimithold_8_editingFinished();
    // currentIndexChanged also fires when code changes the index, so loading a mode into a box
    // runs these slots as well, unless signals are blocked.
    void on_comboxlimit_currentIndexChanged(int index);
    void on_comboxlimit2_currentIndexChanged(int index);
    void on_comboxlimit3_currentIndexChanged(int index);
    void on_comboxlimit4_currentIndexChanged(int index);
    void on_comboxlimit5_currentIndexChanged(int index);
    void on_comboxlimit6_currentIndexChanged(int index);
    void on_comboxlimit7_currentIndexChanged(int index);
    void on_comboxlimit8_currentIndexChanged(int index);
    void on_comboxlimit9_currentIndexChanged(int index);
    void on_comboxlimit10_currentIndexChanged(int index);
    void on_comboxlimit11_currentIndexChanged(int index);
    void on_comboxlimit12_currentIndexChanged(int index);
    void on_btnout14_clicked();
    void on_btnout58_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Runs for objects this view was installed on as a filter, before they get the event
    // themselves. Returning true stops the event there; false lets it go on.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectchannel(int c);
    void showifunchecked(int c);
    void showcurve(int c);
    void showfield(int param, int c, int value);
    // A slider's signal delivers just the value. The group and channel have to come from the slot
    // that received it, which is why every slider has its own.
    void valuechanged(int param, int c, int value);
    void step(int param, int c, int dir);
    void enter(int param, int c);
    void modechanged(int c, int index);

    // Declared ahead of the form pointer and the arrays, so it is constructed before them and
    // destroyed after them.
    SendPacer pacer;
    // The form object is no QObject, so Qt's parent ownership does not free it; the widgets it
    // points to belong to the widget tree.
    Ui::FormLimit *ui = nullptr;

    // These arrays have no initialisers, so their pointers are indeterminate until they are
    // filled. No slot may index them before that, including one set off by a signal during
    // construction.
    QPushButton *chbuttons[channels];
    QComboBox *modes[channels];
    QWidget *panels[channels];
    // params is the last enumerator and so equals the number of groups: attack is 0, threshold is
    // 3, params is 4, giving 4 x 12 = 48 sliders. A new group must go before params, or the arrays
    // will have no row for it.
    QSlider *sliders[params][channels];
    // Indexed like the sliders, group first and channel second, so one pair of indexes finds a
    // slider and its text field.
    QLineEdit *fields[params][channels];
};

// A declaration only; exactly one source file may define the pointer.
extern FormLimit *formlimit;

#endif
