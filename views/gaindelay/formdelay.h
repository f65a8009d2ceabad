#ifndef FORMDELAY_H
#define FORMDELAY_H

#include <QDialog>

class QTimer;
class QCloseEvent;
class QKeyEvent;

namespace Ui {
class FormDelay;
}

// Delay view: delay per channel in milliseconds, metres or feet, with an on/off switch.
class FormDelay : public QDialog
{
    Q_OBJECT

public:
    explicit FormDelay(QWidget *parent = nullptr);
    ~FormDelay() override;

signals:
    void updatedelayvalues(int chindex);

public slots:
    void updatedelay();
    void updatedelayview(int modelindex);
    void updatenewdata();
    void timetosend();
    void updatedelaylock();
    void messgeformpeq(int chindex, int value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QTimer *sendtimer = nullptr;
};

extern FormDelay *formdelay;

#endif
