#ifndef FORMSETVIEW_H
#define FORMSETVIEW_H

#include "ackrequest.h"

#include <QProgressDialog>
#include <QWidget>

class DeviceRecord;
class QTableWidget;
class QTimer;

namespace Ui {
class FormSetView;
}

// The set-device view: who the current unit is and what it runs, its program list (user
// programs 1 to 30, presets 31 to 40), and the program operations on the unit. It holds no
// data of its own; it shows and changes the current record, and talks to the unit through
// acknowledged requests.
class FormSetView : public QWidget
{
    Q_OBJECT

public:
    explicit FormSetView(QWidget *parent = nullptr);
    ~FormSetView() override;

    // The program the operations act on: the current row of the table of the tab shown
    // (1..30 on the first tab, 31..40 on the second), 0 when that table has no current row.
    int selectedprogram() const;
    // Reads device program n (0..40) into the working image, without unpacking it; true when
    // all 26 blocks arrived. A step of an operation: the caller holds the AckOperation.
    bool loaddeviceprogram(int n);
    // Reads user program n (1..30) into images[n]; true when all 26 blocks arrived.
    bool loadprogramimage(int n);
    // The names, unless they were read since the unit was connected. Reached through the
    // main window's and the tool bar's refprogram(); no button of the form has this name, so
    // it is no slot the form would try to bind.
    void on_btn_ref1_clicked();
    // Sets (on) or clears one bit of the packed logo: bit 7 − (i mod 8) of byte i div 8.
    void setlogobit(int i, bool on);

    Ui::FormSetView *ui;
    QProgressDialog progress;
    QTimer *replytimer = nullptr;
    bool timedout = false;

signals:
    void updataallviews();

public slots:
    void refreshdata();
    void refreshprogram();
    void refreshsaveedprogram(int r);
    void on_btnconnect_clicked();
    void on_btn_ref_clicked();
    void on_btnloadcurdata_clicked();
    void on_btn_loadprogram_clicked();
    void on_btnloadcurdata_2_clicked();
    void on_btndelete_clicked();
    void on_btnreset_clicked();
    void on_btnloadcurdata_3_clicked();
    void on_btnloadFromPc_clicked();
    void on_btnloadcurdata_4_clicked();
    void on_btnloadcurdata_5_clicked();
    void on_pushButton1_clicked();
    void on_pushButton_21_clicked();
    void on_pushButton_31_clicked();
    void on_pushButton_51_clicked();
    void on_pushButton_61_clicked();
    void Time_Out();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void refreshbtns();
    void clearinfo();
    void fillrow(QTableWidget *table, int row, int entry);
    // The progress window of an operation: title and label, frameless on top, modal.
    void prepareprogress(const QString &text, int start);
    // Only title, label, window kind and start value, its modality left as it was.
    void relabelprogress(const QString &text, int start);
    // The names of programs 1 to 40 into the tables; `once`: only when not read yet.
    void refreshnames(bool once);
    // The name request for program n, its send budget and its progress step.
    AckRequest::Result readname(int n, const AckRequest::AfterTry &aftertry);
    // Names of programs 1 to 40, `base` + n shown after every try for program n; ends at the
    // first name that does not come. False when the operation's unit or port went meanwhile:
    // then `namesloaded` is cleared, so the list is read again.
    bool readnames(int base, int step);
    // The working program into the record and every view; a critical box when it failed.
    void readworkingprogram();
    bool confirm(const QString &title, const QString &text);
    // Progress values, each shown after a 100 ms wait (a negative entry is a wait alone); once
    // the operation's unit or port is gone, shown without it.
    void pace(const QList<int> &values);
    // Device program n into images[target]; `settled` is paced once the blocks are done,
    // `done` once the image was taken.
    bool readprogram(int n, int target, const QString &title, const QString &label,
        const QList<int> &settled, const QList<int> &done);
    // The sendimage into user program n, then its name read back; a critical box when a block
    // was not taken or the operation's unit or port is gone. `settled` is paced after the
    // blocks, `done` after the name.
    bool downloadprogram(
        int n, const QString &label, const QList<int> &settled, const QList<int> &done);
    // While held, the progress window stays on screen from a collection's first program to its
    // last: each program only relabels it, and its value 100 no longer hides it. Released, it
    // hides.
    void holdprogress(bool on);

    AckRequest ack;
    bool progressheld = false;
};

extern FormSetView *formsetview;

#endif
