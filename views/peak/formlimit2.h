#ifndef FORMLIMIT2_H
#define FORMLIMIT2_H

#include "lockcover.h"
#include "sendpacer.h"

#include <QString>
#include <QWidget>

class QCloseEvent;
class QLineEdit;
class QPushButton;
class QSlider;

namespace Ui {
class FormLimit2;
}

// Peak limiter view: on/off, attack, release and threshold of every output's peak limiter,
// all eight outputs at once. Edits go into the current record at once; the send timer sends
// them paced, one output's whole setting per command.
class FormLimit2 : public QWidget
{
    Q_OBJECT

public:
    explicit FormLimit2(QWidget *parent = nullptr);
    ~FormLimit2() override;

    static constexpr int outputs = 8;
    enum Setting { attack, release, threshold, settings };

    // The text a field shows for a slider value, and the slider value a typed text asks for,
    // within the slider's range; -1 for a threshold that is no finite number.
    static QString valuetext(int setting, int value);
    static int parsevalue(int setting, const QString &text);

    // Asks the overview to redraw all eight peak captions.
    void updatealllimitvalues2();

    // The pacing state: curch is the output the next send carries, lastlinked the link
    // number (chindex + 1) of the latest linked change.
    SendPacer &pacing() { return pacer; }

signals:
    void updatelimitvalues2(int output);

public slots:
    void updatelimitview2(int modelindex);
    // Shows or hides the lock cover for the current unit's lock.
    void updatelimitlock2();
    void updatelimit2();
    void timetosend();

private slots:
    void on_Editlimita1_editingFinished();
    void on_Editlimita2_editingFinished();
    void on_Editlimita3_editingFinished();
    void on_Editlimita4_editingFinished();
    void on_Editlimita5_editingFinished();
    void on_Editlimita6_editingFinished();
    void on_Editlimita7_editingFinished();
    void on_Editlimita8_editingFinished();
    void on_Editlimitb1_editingFinished();
    void on_Editlimitb2_editingFinished();
    void on_Editlimitb3_editingFinished();
    void on_Editlimitb4_editingFinished();
    void on_Editlimitb5_editingFinished();
    void on_Editlimitb6_editingFinished();
    void on_Editlimitb7_editingFinished();
    void on_Editlimitb8_editingFinished();
    void on_Editlimitc1_editingFinished();
    void on_Editlimitc2_editingFinished();
    void on_Editlimitc3_editingFinished();
    void on_Editlimitc4_editingFinished();
    void on_Editlimitc5_editingFinished();
    void on_Editlimitc6_editingFinished();
    void on_Editlimitc7_editingFinished();
    void on_Editlimitc8_editingFinished();
    void on_sldrlimit1_valueChanged(int value);
    void on_sldrlimit2_valueChanged(int value);
    void on_sldrlimit3_valueChanged(int value);
    void on_sldrlimit4_valueChanged(int value);
    void on_sldrlimit5_valueChanged(int value);
    void on_sldrlimit6_valueChanged(int value);
    void on_sldrlimit7_valueChanged(int value);
    void on_sldrlimit8_valueChanged(int value);
    void on_sldrlimitb1_valueChanged(int value);
    void on_sldrlimitb2_valueChanged(int value);
    void on_sldrlimitb3_valueChanged(int value);
    void on_sldrlimitb4_valueChanged(int value);
    void on_sldrlimitb5_valueChanged(int value);
    void on_sldrlimitb6_valueChanged(int value);
    void on_sldrlimitb7_valueChanged(int value);
    void on_sldrlimitb8_valueChanged(int value);
    void on_sldrlimitc1_valueChanged(int value);
    void on_sldrlimitc2_valueChanged(int value);
    void on_sldrlimitc3_valueChanged(int value);
    void on_sldrlimitc4_valueChanged(int value);
    void on_sldrlimitc5_valueChanged(int value);
    void on_sldrlimitc6_valueChanged(int value);
    void on_sldrlimitc7_valueChanged(int value);
    void on_sldrlimitc8_valueChanged(int value);
    void on_btnlimitdowna1_clicked();
    void on_btnlimitdowna2_clicked();
    void on_btnlimitdowna3_clicked();
    void on_btnlimitdowna4_clicked();
    void on_btnlimitdowna5_clicked();
    void on_btnlimitdowna6_clicked();
    void on_btnlimitdowna7_clicked();
    void on_btnlimitdowna8_clicked();
    void on_btnlimitupa1_clicked();
    void on_btnlimitupa2_clicked();
    void on_btnlimitupa3_clicked();
    void on_btnlimitupa4_clicked();
    void on_btnlimitupa5_clicked();
    void on_btnlimitupa6_clicked();
    void on_btnlimitupa7_clicked();
    void on_btnlimitupa8_clicked();
    void on_btnlimitdownb1_clicked();
    void on_btnlimitdownb2_clicked();
    void on_btnlimitdownb3_clicked();
    void on_btnlimitdownb4_clicked();
    void on_btnlimitdownb5_clicked();
    void on_btnlimitdownb6_clicked();
    void on_btnlimitdownb7_clicked();
    void on_btnlimitdownb8_clicked();
    void on_btnlimitupb1_clicked();
    void on_btnlimitupb2_clicked();
    void on_btnlimitupb3_clicked();
    void on_btnlimitupb4_clicked();
    void on_btnlimitupb5_clicked();
    void on_btnlimitupb6_clicked();
    void on_btnlimitupb7_clicked();
    void on_btnlimitupb8_clicked();
    void on_btnlimitdownd1_clicked();
    void on_btnlimitdownd2_clicked();
    void on_btnlimitdownd3_clicked();
    void on_btnlimitdownd4_clicked();
    void on_btnlimitdownd5_clicked();
    void on_btnlimitdownd6_clicked();
    void on_btnlimitdownd7_clicked();
    void on_btnlimitdownd8_clicked();
    void on_btnlimitupd1_clicked();
    void on_btnlimitupd2_clicked();
    void on_btnlimitupd3_clicked();
    void on_btnlimitupd4_clicked();
    void on_btnlimitupd5_clicked();
    void on_btnlimitupd6_clicked();
    void on_btnlimitupd7_clicked();
    void on_btnlimitupd8_clicked();
    void on_limitswitch1_clicked();
    void on_limitswitch2_clicked();
    void on_limitswitch3_clicked();
    void on_limitswitch4_clicked();
    void on_limitswitch5_clicked();
    void on_limitswitch6_clicked();
    void on_limitswitch7_clicked();
    void on_limitswitch8_clicked();
    void on_btnout100_clicked();
    void on_btnout200_clicked();
    void on_btnout300_clicked();
    void on_btnout400_clicked();
    void on_btnout500_clicked();
    void on_btnout600_clicked();
    void on_btnout700_clicked();
    void on_btnout800_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void refreshlimitdata2();
    void showcover(bool shown);
    void checkoutput(int output);
    // The output whose button is checked, -1 before any is.
    int markedoutput() const;
    // Stores a value into the current record; whether it differed from what was there.
    bool store(int output, int setting, int value);
    void slidermoved(int setting, int output, int value);
    void entered(int setting, int output);
    void stepped(int setting, int output, int step);
    void switched(int output);

    Ui::FormLimit2 *ui = nullptr;
    SendPacer pacer;
    // Set while the reload moves the sliders: what it writes back is never the start of a
    // linked change, even on a slider that has kept the keyboard focus.
    bool loading = false;

    QWidget *panels[outputs];
    QPushButton *outbuttons[outputs];
    QPushButton *switches[outputs];
    QSlider *sliders[settings][outputs];
    QLineEdit *fields[settings][outputs];
    QPushButton *downs[settings][outputs];
    QPushButton *ups[settings][outputs];
    // Every control, for the lock cover.
    LockCover controls;
};

extern FormLimit2 *formlimit2;

#endif
