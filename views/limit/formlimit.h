#ifndef FORMLIMIT_H
#define FORMLIMIT_H

#include <QWidget>

// The limiter and compressor view. For now it carries the interface the main window and the
// overview wire to, with a plain body; the editor itself comes later.
class FormLimit : public QWidget
{
    Q_OBJECT

public:
    explicit FormLimit(QWidget *parent = nullptr);

signals:
    void updatelimitvalues(int chindex);

public slots:
    void updatelimitview(int modelindex);
    void updatelimitlock();
    void updatelimit();
};

extern FormLimit *formlimit;

#endif
