#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "bytetype.h"
#include "ui_mainwindow.h"

#include <QMainWindow>

#include <memory>

class DeviceRecord;
class RequestUnit;
class QAction;
class QMenu;

// The one top-level window: menus, tool bar, device bar, status line, view buttons and the
// document area holding the eight views as frameless maximised sub-windows.
class MainWindow : public QMainWindow, public Ui::MainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void refreshstatus();
    // The About and port-settings dialogs, built on first need (start-up builds them once
    // the window is on screen).
    void builddialogs();

    quint8 nextaddr18 = 1;
    quint8 nextaddr16 = 1;
    quint8 nextaddr14 = 1;
    qint32 addedcount = 0;
    QMenu *filemenu = nullptr;
    QAction *actaddnew4x8 = nullptr;
    QAction *actaddnew2x6 = nullptr;
    QAction *actaddnew2x4 = nullptr;
    QMenu *devicemenu = nullptr;
    QAction *actfindonline = nullptr;
    QMenu *remotemenu = nullptr;
    QAction *actrs232 = nullptr;
    QAction *actnoconnection = nullptr;
    QMenu *helpmenu = nullptr;
    QAction *acthelp = nullptr;
    QAction *actabout = nullptr;

signals:
    void updatemainview(int modelindex);
    void updategainview(int modelindex);
    void updatedelayview(int modelindex);
    void updategeqview(int modelindex);
    void updatepeqview(int modelindex);
    void updatelimitview(int modelindex);
    void updatelimitview2(int modelindex);
    void updateguibtns(int n);
    void updatesetview();
    void refprogram();
    void updatemainlock();
    void updategainlock();
    void updatedelaylock();
    void updategeqlock();
    void updatelimitlock();
    void updatepeqlock();

public slots:
    void setButtonView(int viewindex);
    void startgui();
    void finddevice();
    void findcomok(byte type, byte addr);
    void readprogramname(QString text);
    void loadcurprogramdata(QString text);
    void loadcurprogramisready();
    void loadcurprogram1to25isokflag();
    void loadwritecurprogram1to25isokflag();
    void loadcopy();
    void loadname();
    void getgainisok();
    void writeok(QString text);
    void muterevok(QString text);
    void connectdevice();
    void connectok(QString text);
    void cutconnect();
    void portlost(QString portname);
    void lockreturn(bool ok);
    void logreturn();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_7_clicked();
    void on_pushButton_8_clicked();
    void set232();
    void addnewbtns();
    void addnewbtns620();
    void addnewbtns610();
    void addautofind(byte type, byte addr);
    void setabout();
    void sethelp();
    void on_menuEdit_clicked();
    void on_menuFile_clicked();
    void on_menuHelp_clicked();
    void on_menuView_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildmenus();
    void initviews();
    void loadcurprogram(const RequestUnit &unit);
    void showportok();
    void updatelocks();
    void tellportlost(const QString &portname);
    void makecurrent(DeviceRecord *rec);
    // A device button's choice: startgui, or the unit to make current once the running one is
    // done.
    void unitchosen();
    // The unit chosen while an operation ran, made current once it is over; then the press
    // kept meanwhile.
    void takechosen();

    // Set while startgui runs: its views wait while processing events, and a held device or
    // view button repeats its click into that wait.
    bool startguirunning = false;
    // A startgui asked for while one ran: the running one derives everything once more.
    bool startguiagain = false;
    // The unit last chosen on the device bar while startgui or an operation ran: made current
    // when it is done.
    DeviceRecord *chosenmeanwhile = nullptr;
    // The record that stands for no chosen unit until the first startgui; not a known unit.
    std::unique_ptr<DeviceRecord> placeholder;
};

#endif
