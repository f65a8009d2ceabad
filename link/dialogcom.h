#pragma once

#include <QDialog>

class MySerialPort;

namespace Ui {
class DialogCom;
}

// Shows the port list and the fixed serial settings.
class DialogCom : public QDialog
{
    Q_OBJECT
public:
    explicit DialogCom(QWidget *parent = nullptr);
    ~DialogCom() override;

    // Re-reads the port list into the combo and the settings from the combos.
    void readportlist();

    MySerialPort *findport;
    Ui::DialogCom *ui;

public slots:
    void on_m_btn_open_clicked();
    void refreshcomdlg();
    void on_m_btn_close_clicked();
    void on_pushButton_exit_clicked();
};

extern DialogCom *dialogcom;

// Re-reads the port list (and, when the dialog exists, its combo); every refill that finds
// ports makes the first one current.
void initcomlist();
