// The store's name dialog on its own: what it offers, what setname shows, and what the
// caller reads back after each way of ending it.
#include "dialoginputstr.h"
#include "ui_dialoginputstr.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Builds a fresh dialog for each case and checks its widgets and its public result fields
// directly, with no device or main window involved. Two tests look at a dialog that is never run:
// its starting state, and the text in the edit field after a name is set. The third runs it
// modally for each data row, with a queued callback doing the user's part, then compares the
// fields once the modal loop has returned.
class tst_DialogInputStr : public QObject
{
    Q_OBJECT

private slots:
    void initial();
    void setname_data();
    void setname();
    void result_data();
    void result();
};

void tst_DialogInputStr::initial()
{
    QWidget parent;
    DialogInputStr dlg(&parent);
    QCOMPARE(dlg.windowTitle(), QString("Input New Name"));
    QCOMPARE(dlg.size(), QSize(326, 157));
    // These three starting values are also what a cancelled or closed dialog must leave behind.
    QVERIFY(!dlg.okflag);
    QVERIFY(dlg.newname.isEmpty());
    QCOMPARE(dlg.newidindex, 0);
    QComboBox *ids = dlg.ui->cbxnewid;
    QCOMPARE(ids->count(), 30);
    // The index is one less than the number shown, which is padded to two digits: index 8 reads
    // 09.
    QCOMPARE(ids->itemText(0), QString("ID: 01"));
    QCOMPARE(ids->itemText(8), QString("ID: 09"));
    QCOMPARE(ids->itemText(29), QString("ID: 30"));
    QCOMPARE(ids->currentIndex(), 0);
    QVERIFY(dlg.ui->EditNewName->text().isEmpty());
    QCOMPARE(dlg.ui->EditNewName->maxLength(), 20);
    QCOMPARE(dlg.ui->pushButton_ok->text(), QString("OK"));
    QCOMPARE(dlg.ui->pushButton_cancel_2->text(), QString("Cancel"));
}

void tst_DialogInputStr::setname_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // A single blank counts as no name and leaves the field empty, while two blanks are shown
    // unchanged.
    QTest::newRow("one blank") << " "
                               << "";
    QTest::newRow("two blanks") << "  "
                                << "  ";
    // Ten characters and ten blanks fill the 20-character limit exactly, and the padding is not
    // trimmed.
    QTest::newRow("padded name") << "STAGE LEFT          "
                                 << "STAGE LEFT          ";
}

void tst_DialogInputStr::setname()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    DialogInputStr dlg;
    dlg.setname(name);
    QCOMPARE(dlg.ui->EditNewName->text(), shown);
}

void tst_DialogInputStr::result_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<bool>("picklast");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("okflag");
    QTest::addColumn<QString>("newname");
    QTest::addColumn<int>("newidindex");

    QTest::newRow("OK") << 2 << false << "Stage Left"
                        << "ok" << true << "Stage Left" << 2;
    // The End key moves the combo from index 2 to its last entry, 29, so the result must follow
    // the pick and not the preset.
    QTest::newRow("OK, another ID chosen") << 2 << true << "x"
                                           << "ok" << true << "x" << 29;
    // Name and index equal those of a cancelled dialog here, so only okflag tells the two apart.
    QTest::newRow("OK on an empty name") << 0 << false << ""
                                         << "ok" << true << "" << 0;
    QTest::newRow("blanks kept") << 0 << false << " A "
                                 << "ok" << true << " A " << 0;
    QTest::newRow("typing stops at 20") << 0 << false << "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                        << "ok" << true << "ABCDEFGHIJKLMNOPQRST" << 0;
    // The caller set no valid ID: the combo shows nothing and OK reports -1.
    QTest::newRow("no ID") << -1 << false << "Stage Left"
                           << "ok" << true << "Stage Left" << -1;
    // Index 2 was preset and a name typed, yet neither reaches the result fields.
    QTest::newRow("Cancel") << 2 << false << "Stage Left"
                            << "cancel" << false << "" << 0;
    QTest::newRow("window closed") << 2 << false << "Stage Left"
                                   << "close" << false << "" << 0;
}

void tst_DialogInputStr::result()
{
    QFETCH(int, preset);
    QFETCH(bool, picklast);
    QFETCH(QString, typed);
    QFETCH(QString, end);
    QFETCH(bool, okflag);
    QFETCH(QString, newname);
    QFETCH(int, newidindex);

    QWidget parent;
    DialogInputStr dlg(&parent);
    dlg.ui->cbxnewid->setCurrentIndex(preset);
    // Must be queued before exec, which blocks until the dialog ends; the zero timer fires inside
    // its event loop.
    QTimer::singleShot(0, &dlg, [&] {
        if (picklast) {
            // Picked from the list with the keyboard, as a user may.
            dlg.ui->cbxnewid->setFocus();
            QTest::keyClick(dlg.ui->cbxnewid, Qt::Key_End);
        }
        QTest::keyClicks(dlg.ui->EditNewName, typed);
        if (end == "ok")
            QTest::mouseClick(dlg.ui->pushButton_ok, Qt::LeftButton);
        else if (end == "cancel")
            QTest::mouseClick(dlg.ui->pushButton_cancel_2, Qt::LeftButton);
        else
            dlg.close();
    });
    dlg.exec();
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.okflag, okflag);
    QCOMPARE(dlg.newname, newname);
    QCOMPARE(dlg.newidindex, newidindex);
}

QTEST_MAIN(tst_DialogInputStr)
#include "tst_dialoginputstr.moc"
