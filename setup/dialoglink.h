#ifndef DIALOGLINK_H
#define DIALOGLINK_H

#include <QDialog>

// The channel link dialog. For now it carries the interface the tool bar uses, with a plain
// body that only closes; the dialog itself comes later.
class DialogLink : public QDialog
{
    Q_OBJECT

public:
    explicit DialogLink(QWidget *parent = nullptr);

    void updatelinkview(quint8 devtype);

signals:
    void updataallviews();
};

#endif
