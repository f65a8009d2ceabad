#ifndef FORMCHTOOL_H
#define FORMCHTOOL_H

#include <QWidget>

class QPushButton;

namespace Ui {
class FormChTool;
}

// The bar of device buttons down the main window's left edge. It keeps no device data: it
// draws the slot tables of the application state and, on a click, writes the chosen unit's
// type and address there and asks the main window to make it current.
class FormChTool : public QWidget
{
    Q_OBJECT

public:
    static constexpr int slotcount = 13;
    static constexpr int noselect = 34;

    explicit FormChTool(QWidget *parent = nullptr);
    ~FormChTool() override;

    QPushButton *button(int i) const { return buttons[i]; }
    // Checks the button of the current unit: the one frames go to.
    void markcurrent();

signals:
    void startgui();

public slots:
    void refreshguibtns(int n);

private slots:
    void on_btnleft730_clicked();
    void on_btnleft520_clicked();
    void on_btnleft520_2_clicked();
    void on_btnleft730_2_clicked();
    void on_btnleft730_3_clicked();
    void on_btnleft730_4_clicked();
    void on_btnleft730_5_clicked();
    void on_btnleft730_6_clicked();
    void on_btnleft730_7_clicked();
    void on_btnleft730_8_clicked();
    void on_btnleft730_9_clicked();
    void on_btnleft730_10_clicked();
    void on_btnleft730_11_clicked();

private:
    void hideallbuttons();
    void showbutton(int i);
    void selectbutton(int i);
    void choose(int i);
    static bool labelnames(const QString &label, quint8 type, quint8 addr);

    Ui::FormChTool *ui;
    QPushButton *buttons[slotcount];
};

#endif
