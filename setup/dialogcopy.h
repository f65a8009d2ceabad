#ifndef DIALOGCOPY_H
#define DIALOGCOPY_H

#include <QDialog>

// The channel copy dialog. For now it carries the interface the tool bar uses, with a plain
// body that only closes; the dialog itself comes later.
class DialogCopy : public QDialog
{
    Q_OBJECT

public:
    explicit DialogCopy(QWidget *parent = nullptr);

    void updatecopyview(quint8 devtype);

signals:
    void updataallviews();
};

#endif
