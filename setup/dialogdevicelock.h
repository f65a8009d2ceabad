#ifndef DIALOGDEVICELOCK_H
#define DIALOGDEVICELOCK_H

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

// The device lock dialog. For now it has its buttons, the password field and the four
// lock-kind radios and shows the current unit's lock state; sending a lock comes later.
class DialogDeviceLock : public QDialog
{
    Q_OBJECT

public:
    explicit DialogDeviceLock(QWidget *parent = nullptr);

    void updatelockview();

    QPushButton *pushButton_unlock;
    QPushButton *pushButton_lock_2;
    QPushButton *pushButton_exit_3;
    QLineEdit *Editname;
    QRadioButton *lockkinds[4];
};

#endif
