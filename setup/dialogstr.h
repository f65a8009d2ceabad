#ifndef DIALOGSTR_H
#define DIALOGSTR_H

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks for a program's new name. The caller reads okflag and name after exec returns; the
// text is taken as typed, the caller pads or cuts it.
class DialogStr : public QDialog
{
    Q_OBJECT

public:
    explicit DialogStr(QWidget *parent = nullptr);

    bool okflag = false;
    QString name;

    QLineEdit *lineEdit_STR;
    QPushButton *pushButton_ok1;
    QPushButton *pushButton_cancel2;

private slots:
    void on_pushButton_ok1_clicked();
    void on_pushButton_cancel2_clicked();
};

#endif
