#ifndef DIALOGLINK_H
#define DIALOGLINK_H

#include "readbackrequest.h"

#include <QDialog>
#include <QProgressDialog>

class QRadioButton;
class QTimer;

namespace Ui {
class DialogLink;
}

// Gathers the current unit's inputs and outputs into link groups. The groups go to the unit
// as twelve masks; the record's masks change only through reading the working program back.
class DialogLink : public QDialog
{
    Q_OBJECT

public:
    explicit DialogLink(QWidget *parent = nullptr);
    ~DialogLink() override;

    // Shows the record's groups and hides the channels the model lacks.
    void updatelinkview(unsigned char devtype);

    void setinlinkradios(int input);
    void setoutlinkradios(int output);
    void getinlinkmasks();
    void getoutlinkmasks();

    QProgressDialog progress;
    QRadioButton *inradios[16]; // group × 4 + input
    QRadioButton *outradios[64]; // group × 8 + output
    unsigned char sendmasks[12]; // by chindex

signals:
    void updataallviews();

public slots:
    void copywait();

private slots:
    void on_pushButton_close_clicked();
    void on_pushButton_link_2_clicked();
    void Time_link();

private:
    void initbtns();
    ReadBackRequest request();

    QTimer *replytimer;
    bool timedout;
    Ui::DialogLink *ui;
};

#endif
