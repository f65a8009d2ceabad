#ifndef FORMEQ_H
#define FORMEQ_H

#include <QDialog>

// The parametric EQ and crossover view. For now it carries the interface the main window and
// the overview wire to, with a plain body; the editor itself comes later.
class FormEq : public QDialog
{
    Q_OBJECT

public:
    explicit FormEq(QWidget *parent = nullptr);

    void updategainmute();

signals:
    void peqbypassalltomain();
    void sendtogainview(int chindex, int level);
    void sendtodelayview(int chindex, int samples);

public slots:
    void updatepeqview(int modelindex);
    void updatepeqlock();
    void updateeq();
    void reject() override;
};

extern FormEq *formeq;

#endif
