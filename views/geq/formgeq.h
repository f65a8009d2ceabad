#ifndef FORMGEQ_H
#define FORMGEQ_H

#include <QWidget>

// The 31-band graphic EQ view. For now it carries the interface the main window and the
// overview wire to, with a plain body; the editor itself comes later.
class FormGeq : public QWidget
{
    Q_OBJECT

public:
    explicit FormGeq(QWidget *parent = nullptr);

public slots:
    void updategeqview(int modelindex);
    void updategeqlock();
    void updategeq();
};

extern FormGeq *formgeq;

#endif
