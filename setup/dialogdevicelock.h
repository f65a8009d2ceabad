#ifndef DIALOGDEVICELOCK_H
#define DIALOGDEVICELOCK_H

#include <QDialog>

namespace Ui {
class DialogDeviceLock;
}

// Puts a password lock of one of four kinds on the current unit, or takes it off. It keeps
// no copy of the password: the text lives in the edit and in the one command built from it.
class DialogDeviceLock : public QDialog
{
    Q_OBJECT

public:
    explicit DialogDeviceLock(QWidget *parent = nullptr);
    ~DialogDeviceLock() override;

    // Opens a new dialog with `opener` as its parent for an online current unit, in any
    // lock state, and runs it modally; offline, or while a request sequence runs, nothing is
    // shown.
    static void openfor(QWidget *opener);

    // Buttons and lock kind from the current unit's lock state; called once before exec().
    void updatelockview();

    // The password as the unit takes it: blanks appended to 8 characters, each character in
    // Latin-1 ("?" where it has none), as 16 lower-case hex digits.
    static QString passwordhex(const QString &password);

private slots:
    void on_pushButton_lock_2_clicked();
    void on_pushButton_unlock_clicked();
    void on_pushButton_exit_3_clicked();

private:
    // Sends the command once and waits up to `steps` × 100 ms for the unit's answer; true
    // when the unit accepted it. Empty password: the message, nothing sent.
    bool sendlock(unsigned char locktype, int steps, bool busycursor);
    bool passwordgiven();
    // The unit's answer to the user: accepted, a connect and the success box, then the dialog
    // closes; otherwise the failure box.
    void report(
        bool accepted, const QString &oktitle, const QString &oktext, const QString &failedtitle);

    Ui::DialogDeviceLock *ui;
    bool waiting = false; // a command is out and its answer awaited
};

#endif
