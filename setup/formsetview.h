#ifndef FORMSETVIEW_H
#define FORMSETVIEW_H

#include <QWidget>

// The set-device view (program list, store, recall, files, logo). For now it carries the
// interface the main window and the tool bar wire to, with a plain body; the view itself
// comes later.
class FormSetView : public QWidget
{
    Q_OBJECT

public:
    explicit FormSetView(QWidget *parent = nullptr);

signals:
    void updataallviews();

public slots:
    void refreshdata();
    void on_btn_ref1_clicked();
};

extern FormSetView *formsetview;

#endif
