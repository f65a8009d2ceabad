#include "dialogdevicelock.h"

#include "ackrequest.h"
#include "appstate.h"
#include "senders.h"
#include "timing.h"
#include "ui_dialogdevicelock.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Counted in steps of waitstep: locking waits up to 56 x 100 ms = 5.6 s, unlocking up to 1.6 s.
const int lockwaitsteps = 56;
const int unlockwaitsteps = 16;
const unsigned waitstep = 100;
const int passwordsize = 8;
}

DialogDeviceLock::DialogDeviceLock(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogDeviceLock)
{
    ui->setupUi(this);
}

DialogDeviceLock::~DialogDeviceLock()
{
    delete ui;
}

void DialogDeviceLock::openfor(QWidget *opener)
{
    // No click reaches its openers while a sequence runs: the dialog would hold it up.
    if (!appstate->curdev || !appstate->curdev->online)
        return;
    DialogDeviceLock dlg(opener);
    dlg.updatelockview();
    dlg.exec();
    dlg.close();
}

void DialogDeviceLock::updatelockview()
{
    QRadioButton *const kinds[] = { ui->rbcopya, ui->rbcopyb, ui->rbcopyc, ui->rbcopyd };
    // States 1 to 4 name the radio at state - 1; other values count as unlocked.
    const int state = appstate->curdev->lockstate;
    const bool locked = state >= 1 && state <= 4;
    ui->pushButton_unlock->setVisible(locked);
    ui->pushButton_lock_2->setVisible(!locked);
    if (locked) {
        kinds[state - 1]->setChecked(true);
        return;
    }
    // Radios of one parent keep one checked; lift that while clearing all four.
    for (QRadioButton *r : kinds) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

QString DialogDeviceLock::passwordhex(const QString &password)
{
    QByteArray bytes;
    // Going by code points makes a character outside the basic plane one '?' and not two. Short
    // passwords are padded with spaces, so "ab" becomes 6162202020202020 and the result is always
    // 16 digits.
    for (char32_t c : password.toUcs4()) {
        if (bytes.size() == passwordsize)
            break;
        bytes.append(c <= 0xFF ? char(c) : '?');
    }
    while (bytes.size() < passwordsize)
        bytes.append(' ');
    QString hex = QString::fromLatin1(bytes.toHex());
    bytes.fill('\0');
    return hex;
}

bool DialogDeviceLock::passwordgiven()
{
    // Tested before the conversion, because passwordhex would turn an empty field into eight
    // spaces.
    if (!ui->Editname->text().isEmpty())
        return true;
    QMessageBox::critical(
        this, QStringLiteral("Password is empty"), QStringLiteral("Please input password"));
    return false;
}

// False covers three cases: another sequence is running, no answer came in time, or the unit
// refused.
bool DialogDeviceLock::sendlock(unsigned char locktype, int steps, bool busycursor)
{
    // Not between the requests of another sequence (a tool-bar download behind the dialog).
    AckOperation operation;
    if (!operation)
        return false;
    DeviceRecord *dev = appstate->curdev;
    QString hex = passwordhex(ui->Editname->text());
    // Both are cleared before the command goes out; a flag left from an earlier answer would end
    // the wait at once.
    dev->readyflag = 0;
    dev->lockresult = 0;
    if (busycursor)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    // Set before sending, as the button slots can be entered again while waitms runs.
    waiting = true;
    senddevicelock(locktype, hex);
    hex.fill(QLatin1Char('0'));
    hex.clear();
    // The command goes out once; any answer that sets readyflag ends the wait, and only
    // lockresult then tells whether the unit took it.
    for (int i = 0; i < steps; ++i) {
        waitms(waitstep);
        if (dev->readyflag)
            break;
    }
    waiting = false;
    if (busycursor)
        QApplication::restoreOverrideCursor();
    return dev->lockresult != 0;
}

void DialogDeviceLock::report(
    bool accepted, const QString &oktitle, const QString &oktext, const QString &failedtitle)
{
    if (!accepted) {
        // The dialog stays, the password with it, for another try.
        QMessageBox::information(this, failedtitle, QStringLiteral("Please Try Again"));
        return;
    }
    // The connect answer brings the new lock state to the record and every view.
    sendconnect();
    // The connect request is already out by now, since this box holds the function until the user
    // closes it.
    QMessageBox::information(this, oktitle, oktext);
    close();
}

void DialogDeviceLock::on_pushButton_lock_2_clicked()
{
    if (waiting)
        return;
    // The four radios give 0x81 to 0x84, so the third sends 0x83; with none checked the first kind
    // is used.
    unsigned char type = 0x81;
    QRadioButton *const kinds[] = { ui->rbcopya, ui->rbcopyb, ui->rbcopyc, ui->rbcopyd };
    for (int k = 0; k < 4; ++k)
        if (kinds[k]->isChecked())
            type = static_cast<unsigned char>(0x81 + k);
    if (!passwordgiven())
        return;

    QMessageBox ask(
        QMessageBox::Warning, tr("Lock"), tr("Do you Set Lock?"), QMessageBox::NoButton, this);
    QPushButton *yes = ask.addButton(tr("Yes"), QMessageBox::AcceptRole);
    ask.addButton(tr("No"), QMessageBox::RejectRole);
    ask.exec();
    // Comparing with Yes makes closing the box any other way count as No.
    if (ask.clickedButton() != yes)
        return;

    // sendlock runs first, as an argument, so its wait is over before report opens a box. The
    // longer lock wait shows the busy cursor.
    report(sendlock(type, lockwaitsteps, true), QStringLiteral("Set Lock OK"),
        QStringLiteral("This Device Is Locked\nPlease Remember This Password"),
        QStringLiteral("Set Lock Failed"));
}

void DialogDeviceLock::on_pushButton_unlock_clicked()
{
    if (waiting || !passwordgiven())
        return;
    // Unlocking sends type 0x00 whatever radio is checked, and asks no question first.
    report(sendlock(0x00, unlockwaitsteps, false), QStringLiteral("Set Unlock Ok"),
        QStringLiteral("This Device Is UnLocked \n You Can Set New Password"),
        QStringLiteral("Set Unlock Failed"));
}

void DialogDeviceLock::on_pushButton_exit_3_clicked()
{
    close();
}
