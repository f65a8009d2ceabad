#include "dialogdevicelock.h"

#include "appstate.h"
#include "devicerecord.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

DialogDeviceLock::DialogDeviceLock(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QGridLayout(this);
    // Lock kinds 1 to 4, in the order the unit numbers them.
    const char *kinds[4] = { "Change Only", "Change&&View", "Change&&Mute", "Everything" };
    auto *group = new QButtonGroup(this);
    for (int k = 0; k < 4; ++k) {
        lockkinds[k] = new QRadioButton(kinds[k], this);
        group->addButton(lockkinds[k]);
        layout->addWidget(lockkinds[k], k, 0, 1, 3);
    }
    Editname = new QLineEdit(this);
    Editname->setObjectName("Editname");
    Editname->setEchoMode(QLineEdit::Password);
    layout->addWidget(Editname, 4, 0, 1, 3);
    pushButton_unlock = new QPushButton("UnLock", this);
    pushButton_unlock->setObjectName("pushButton_unlock");
    pushButton_lock_2 = new QPushButton("Lock", this);
    pushButton_lock_2->setObjectName("pushButton_lock_2");
    pushButton_exit_3 = new QPushButton("Exit", this);
    pushButton_exit_3->setObjectName("pushButton_exit_3");
    layout->addWidget(pushButton_unlock, 5, 0);
    layout->addWidget(pushButton_lock_2, 5, 1);
    layout->addWidget(pushButton_exit_3, 5, 2);
    connect(pushButton_exit_3, &QPushButton::clicked, this, &QDialog::reject);
}

void DialogDeviceLock::updatelockview()
{
    const int state = appstate->curdev->lockstate;
    const bool locked = state >= 1 && state <= 4;
    pushButton_unlock->setVisible(locked);
    pushButton_lock_2->setVisible(!locked);
    if (locked) {
        lockkinds[state - 1]->setChecked(true);
        return;
    }
    // An exclusive group keeps one radio checked; lift that while clearing all four.
    QButtonGroup *group = lockkinds[0]->group();
    group->setExclusive(false);
    for (QRadioButton *r : lockkinds)
        r->setChecked(false);
    group->setExclusive(true);
}
