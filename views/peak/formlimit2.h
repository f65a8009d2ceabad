#ifndef FORMLIMIT2_H
#define FORMLIMIT2_H

#include <QWidget>

// The output peak limiter view. For now it carries the interface the main window and the
// overview wire to, with a plain body; the editor itself comes later.
class FormLimit2 : public QWidget
{
    Q_OBJECT

public:
    explicit FormLimit2(QWidget *parent = nullptr);

    // Asks the overview to redraw all eight peak captions.
    void updatealllimitvalues2();

signals:
    void updatelimitvalues2(int output);

public slots:
    void updatelimitview2(int modelindex);
    void updatelimit2();
};

extern FormLimit2 *formlimit2;

#endif
