#ifndef DIALOGINPUTSTR_H
#define DIALOGINPUTSTR_H

#include <QDialog>

namespace Ui {
class DialogInputStr;
}

// Asks for the program a store goes into ("ID: 01".."ID: 30") and its name, at most 20
// characters. It checks and sends nothing: the caller presets the ID combo, runs it and reads
// okflag, newname and newidindex afterwards.
class DialogInputStr : public QDialog
{
    Q_OBJECT

public:
    explicit DialogInputStr(QWidget *parent = nullptr);
    ~DialogInputStr() override;

    // Presets the name edit; a single blank shows as an empty edit.
    void setname(const QString &name);

    bool okflag = false;
    QString newname;
    // 0 = program 1 .. 29 = program 30; -1 when the combo showed no item.
    int newidindex = 0;
    Ui::DialogInputStr *ui;

private slots:
    void on_pushButton_ok_clicked();
    void on_pushButton_cancel_2_clicked();
};

#endif
