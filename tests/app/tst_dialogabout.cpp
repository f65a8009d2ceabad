// The About dialog: its texts and layout, and that both buttons close it.
#include "dialogabout.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Each test builds its own dialog and finds the child widgets by object name, so renaming a widget
// in the form breaks these tests even if the dialog looks the same.
class tst_DialogAbout : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void window();
    void closes_data();
    void closes();
};

// One row per label: its object name, exact text and geometry. A changed version or build text has
// to be changed here too.
void tst_DialogAbout::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("models") << "label"
                            << "Apply Model: PX730-PX520-PX510" << QRect(60, 20, 380, 31);
    QTest::newRow("version") << "label_5"
                             << "Version:2.0M" << QRect(268, 79, 141, 16);
    QTest::newRow("brand") << "label_logo"
                           << "KORVALIS" << QRect(268, 113, 141, 16);
    QTest::newRow("build") << "label_4"
                           << "Build:2018-04-20" << QRect(268, 132, 141, 16);
    QTest::newRow("revision") << "label_7"
                              << "rev: 150617001" << QRect(268, 149, 141, 16);
}

void tst_DialogAbout::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);

    DialogAbout dlg;
    auto *label = dlg.findChild<QLabel *>(name);
    // QVERIFY leaves the test function on failure, so a missing label is reported instead of
    // dereferenced below.
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->geometry(), geometry);
    // Geometry is relative to the parent widget, so the expected rectangles hold only while the
    // labels sit in widget_23.
    QCOMPARE(label->parentWidget()->objectName(), QString("widget_23"));
}

void tst_DialogAbout::window()
{
    DialogAbout dlg;
    QCOMPARE(dlg.objectName(), QString("DialogAbout"));
    QCOMPARE(dlg.windowTitle(), QString("about"));
    QCOMPARE(dlg.size(), QSize(460, 205));
    auto *back = dlg.findChild<QWidget *>("widget_23");
    QVERIFY(back);
    // At 461 × 211 the background reaches past the 460 × 205 dialog and leaves no uncovered edge.
    QCOMPARE(back->geometry(), QRect(0, 0, 461, 211));
    QVERIFY(back->styleSheet().contains(":/back/skin/geqback.png"));
    auto *logo = dlg.findChild<QWidget *>("widgetlog");
    QVERIFY(logo);
    QCOMPARE(logo->geometry(), QRect(120, 90, 100, 30));
    auto *box = dlg.findChild<QDialogButtonBox *>("buttonBox");
    QVERIFY(box);
    QCOMPARE(box->geometry(), QRect(70, 170, 341, 32));
    // Compares the whole flag set, so an extra button fails as well as a missing one.
    QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

// Pairs each button with the code exec() must return; both are stored as int and the button is
// cast back on use.
void tst_DialogAbout::closes_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << int(QDialogButtonBox::Ok) << int(QDialog::Accepted);
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << int(QDialog::Rejected);
}

void tst_DialogAbout::closes()
{
    QFETCH(int, which);
    QFETCH(int, result);

    QWidget parent;
    DialogAbout dlg(&parent);
    auto *box = dlg.findChild<QDialogButtonBox *>("buttonBox");
    // The same dialog is reused for every opening: run it twice.
    for (int round = 0; round < 2; ++round) {
        bool clicked = false;
        // exec() blocks, so the click is queued beforehand and runs once the dialog's event loop
        // has started.
        QTimer::singleShot(0, &dlg, [&] {
            QPushButton *b = box->button(QDialogButtonBox::StandardButton(which));
            QTest::mouseClick(b, Qt::LeftButton);
            clicked = true;
        });
        QCOMPARE(dlg.exec(), result);
        // Shows that exec() ended after the simulated click and not for some other reason.
        QVERIFY(clicked);
        QVERIFY(!dlg.isVisible());
        // Closing must not disturb the contents, or the second round would open a changed dialog.
        QCOMPARE(dlg.findChild<QLabel *>("label_5")->text(), QString("Version:2.0M"));
    }
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_DialogAbout)
#include "tst_dialogabout.moc"
