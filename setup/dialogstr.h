#ifndef DIALOGSTR_H
#define DIALOGSTR_H

#include <QDialog>

namespace Ui {
class DialogStr;
}

// Asks for a new name of the current program. The caller reads okflag and newname after exec
// returns; the text is taken as typed, the caller pads or cuts it.
class DialogStr : public QDialog
{
    Q_OBJECT

public:
    explicit DialogStr(QWidget *parent = nullptr);
    ~DialogStr() override;

    bool okflag = false;
    QString newname;
    Ui::DialogStr *ui;

private slots:
    void on_pushButton_ok1_clicked();
    void on_pushButton_cancel2_clicked();
};

#endif
