#ifndef FORMGAIN_H
#define FORMGAIN_H

#include <QMutex>
#include <QString>
#include <QWidget>

class QTimer;
class QCloseEvent;

namespace Ui {
class FormGain;
}

// Gain view: gain slider, numeric field, step and 0 dB buttons, mute and level meter for
// each of the twelve channels of the current unit.
class FormGain : public QWidget
{
    Q_OBJECT

public:
    explicit FormGain(QWidget *parent = nullptr);
    ~FormGain() override;

    void updatemutebtns();
    void selectchannel(int chno);
    void setlightlevel(int chindex, int level);

signals:
    void updategainvalues(int chindex);
    void upmetubtns();

public slots:
    void timetosend();
    void timetosendlight();
    void readlight(QString text);
    void updatenewdata();
    void updategainview(int modelindex);
    void updategainlock();
    void updategain();
    void messgeformpeq(int chindex, int value);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QTimer *sendtimer = nullptr;
    QTimer *metertimer = nullptr;
    QMutex mutex;
};

extern FormGain *formgain;

#endif
