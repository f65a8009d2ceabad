#ifndef DIALOGCOPY_H
#define DIALOGCOPY_H

#include "readbackrequest.h"

#include <QDialog>
#include <QProgressDialog>

class QRadioButton;
class QTimer;

namespace Ui {
class DialogCopy;
}

// Makes the current unit copy one channel's settings onto another of its kind, then reads
// the working program back so that every view shows the copy.
class DialogCopy : public QDialog
{
    Q_OBJECT

public:
    explicit DialogCopy(QWidget *parent = nullptr);
    ~DialogCopy() override;

    // Hides the radios of the channels the model lacks.
    void updatecopyview(unsigned char devtype);

    QProgressDialog progress;

signals:
    void updataallviews();

public slots:
    void copywait();
    void updatecopyradiobtns(int n);
    void updatecopyradiooutbtns(int n);

private slots:
    void on_inputcopy_clicked();
    void on_inputcopy_2_clicked();
    void on_rbcopya_clicked();
    void on_rbcopyb_clicked();
    void on_rbcopyc_clicked();
    void on_rbcopyd_clicked();
    void on_rbcopyout1_clicked();
    void on_rbcopyout2_clicked();
    void on_rbcopyout3_clicked();
    void on_rbcopyout4_clicked();
    void on_rbcopyout5_clicked();
    void on_rbcopyout6_clicked();
    void on_rbcopyout7_clicked();
    void on_rbcopyout8_clicked();
    void on_pushButton_copy_clicked();
    void Time_copy();

private:
    // One side of the dialog: the source and destination radios of the inputs or outputs.
    struct Side
    {
        QRadioButton *sources[8];
        QRadioButton *destinations[8];
        int count;
        unsigned char firstcode;
    };
    void choosesource(Side &side, int n);
    void sourceclicked(Side &side, int n);
    void copy(const Side &side, bool output);
    ReadBackRequest request();

    QTimer *replytimer;
    bool timedout;
    Ui::DialogCopy *ui;
    Side inside;
    Side outside;
};

#endif
