#ifndef FORMTOOLBUTTON_H
#define FORMTOOLBUTTON_H

#include <QProgressDialog>
#include <QWidget>

class DeviceRecord;
class QTimer;

namespace Ui {
class FormToolButton;
}

// The row of image buttons above the views: connect, view switches, the link, copy and lock
// dialogs, and saving or opening a single-program file.
class FormToolButton : public QWidget
{
    Q_OBJECT

public:
    explicit FormToolButton(QWidget *parent = nullptr);
    ~FormToolButton() override;

    // Follows the current unit's online state; the main window calls it from its status refresh.
    void refreshconnectbtn();

signals:
    void connectcom();
    void updataallviews();
    void refprogram();
    void sChangeButtonview(int);

private slots:
    void on_btnExcel_clicked();
    void on_btnOpen_clicked();
    void on_btnSet_clicked();
    void on_btnDownload_clicked();
    void on_btnSave_clicked();
    void on_btnLock_clicked();
    void on_Save_Button_clicked();
    void on_Down_Button_clicked();
    void on_btnHelp_clicked();
    void Time_Out();

private:
    void endprogress();

    QProgressDialog progressdlg;
    QTimer *replytimer;
    bool timedout;
    Ui::FormToolButton *ui;
};

#endif
