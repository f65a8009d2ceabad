// The set-device view's and the name dialog's artwork and rules: every picture embedded at the
// size its widget needs, the rules reaching their widgets, texts that fit their widgets, and a
// screenshot of an online unit with its program list, written to the build folder.
#include "appstate.h"
#include "devicerecord.h"
#include "dialoginputstr.h"
#include "dialogstr.h"
#include "formsetview.h"
#include "sheeturls.h"
#include "skinfixture.h"
#include "ui_dialoginputstr.h"
#include "ui_formsetview.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <cstring>

using namespace skincheck;

// Each test builds the view on its own, gives it the application's sheet and measures or grabs it.
// The device record is shared between the tests, so each sets the fields it depends on before it
// refreshes the view.
class tst_SetViewSkins : public QObject, SkinFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pictures_data();
    void pictures();
    void rulesresolve();
    void rulesapply();
    void textsfit();
    void screenshot();
};

void tst_SetViewSkins::initTestCase()
{
    // If this fails, Qt Test skips every test of the class, so none of them runs without the
    // sheet.
    QVERIFY(setupskins(1.0, true));
}

void tst_SetViewSkins::cleanupTestCase()
{
    teardownskins();
}

void tst_SetViewSkins::pictures_data()
{
    // The columns must exist before the first row is added.
    picturecolumns();
    // The backdrop is larger than the 919 by 608 view of the tests below, so it covers the view
    // without being repeated or stretched.
    QTest::newRow("backdrop") << ":/back/skin/setting_01.png" << QSize(1014, 700);
    QTest::newRow("button") << ":/setview/skin/setting001.png" << QSize(94, 44);
    QTest::newRow("button hover") << ":/setview/skin/setting0001a.png" << QSize(94, 44);
    QTest::newRow("field") << ":/setview/skin/setting002.png" << QSize(94, 43);
    QTest::newRow("name field") << ":/setview/skin/setting003.png" << QSize(205, 44);
    QTest::newRow("dialog panel") << ":/back/skin/backmain.png" << QSize(661, 381);
    QTest::newRow("dialog button") << ":/buttons/skin/abtn.png" << QSize(75, 30);
    QTest::newRow("dialog button hover") << ":/buttons/skin/abtnover.png" << QSize(75, 30);
    QTest::newRow("dialog button down") << ":/buttons/skin/abtndown.png" << QSize(75, 30);
    QTest::newRow("name edit") << ":/setview/skin/asetedit2.png" << QSize(262, 26);
    QTest::newRow("combo") << ":/eq/skin/PEQ_001.png" << QSize(143, 27);
    QTest::newRow("combo arrow") << ":/eq/skin/eqcomboxbtn.png" << QSize(17, 16);
}

void tst_SetViewSkins::pictures()
{
    // The helper takes no arguments and works on the current data row. An empty text means the
    // picture passed; otherwise the text becomes the failure message.
    const QString fault = rowpicturefault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_SetViewSkins::rulesresolve()
{
    const QStringList paths = sheeturls(sheet, { "FormSetView", "DialogInputStr", "QComboBox" });
    QCOMPARE(unembedded(paths), QStringList());
    // A lower bound on the paths found: if the sheet's rules were not matched at all, the list
    // would be empty and the check above would pass on nothing.
    QVERIFY(paths.size() >= 12);
}

// The backdrop, the button and field faces show where their widgets sit, and the disabled
// fields keep their white text.
void tst_SetViewSkins::rulesapply()
{
    FormSetView view;
    view.resize(919, 608);
    QVERIFY(showstyled(view, sheet));
    dev->online = 1;
    view.refreshdata();
    const QImage shot = grabview(view);
    // Turns a point inside a widget into the view's coordinates, since the grabbed image covers
    // the whole view.
    auto at = [&](QWidget *w, QPoint p) { return shot.pixel(w->mapTo(&view, p)); };
    QCOMPARE(shot.pixel(5, 5), pixel(":/back/skin/setting_01.png", { 5, 5 }));
    // The same point is read in the widget and in its picture, so the face must be drawn from the
    // widget's top left corner and unscaled. Points near the left and lower edges keep clear of
    // the caption.
    QCOMPARE(
        at(view.ui->btn_ref, QPoint(4, 40)), pixel(":/setview/skin/setting001.png", { 4, 40 }));
    QCOMPARE(
        at(view.ui->Editsetid, QPoint(4, 38)), pixel(":/setview/skin/setting002.png", { 4, 38 }));
    QCOMPARE(
        at(view.ui->Editname1, QPoint(4, 40)), pixel(":/setview/skin/setting003.png", { 4, 40 }));
    // The fields are disabled, so the colour they are painted with is the one in the palette's
    // Disabled group.
    QCOMPARE(view.ui->Editsetstatus->palette().color(QPalette::Disabled, QPalette::Text),
        QColor(Qt::white));
    dev->online = 0;

    QWidget host;
    host.resize(326, 157);
    DialogInputStr dlg(&host);
    // Without the dialog's window flag it becomes an ordinary child of the host, so it is shown
    // with the host and appears in its grab. Left as a dialog, it would be a window of its own.
    dlg.setWindowFlags(Qt::Widget);
    QVERIFY(showstyled(host, sheet));
    const QImage d = grabview(host);
    QCOMPARE(d.pixel(dlg.ui->pushButton_ok->mapTo(&host, QPoint(3, 15))),
        pixel(":/buttons/skin/abtn.png", { 3, 15 }));
    // The host's pixel matches the same pixel of the panel picture, so the dialog sits at the
    // host's origin.
    QCOMPARE(d.pixel(5, 5), pixel(":/back/skin/backmain.png", { 5, 5 }));
}

// Every caption and button text fits its widget in the fonts the form gives.
void tst_SetViewSkins::textsfit()
{
    FormSetView view;
    view.resize(919, 608);
    QVERIFY(showstyled(view, sheet));
    // The field texts of both states, the longest of each.
    for (byte online : { 0, 1 }) {
        dev->online = online;
        dev->curprogram = 40;
        view.refreshdata();
        for (QLineEdit *e : view.findChildren<QLineEdit *>())
            QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) <= e->width() - 6,
                qPrintable(e->objectName() + ": " + e->text()));
    }
    // Counts the captions measured, so that the final check fails if the searches for labels and
    // buttons come back nearly empty. Empty labels and the fields above are not counted.
    int checked = 0;
    for (QLabel *l : view.findChildren<QLabel *>()) {
        if (l->text().isEmpty())
            continue;
        QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(),
            qPrintable(l->objectName()));
        ++checked;
    }
    for (QPushButton *b : view.findChildren<QPushButton *>()) {
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= b->width() - 4,
            qPrintable(b->objectName()));
        ++checked;
    }
    QVERIFY(checked >= 20);

    DialogInputStr input;
    DialogStr str;
    // The casts give the list one element type; the two dialogs are of different classes.
    for (QDialog *dlg : { static_cast<QDialog *>(&input), static_cast<QDialog *>(&str) }) {
        QVERIFY(showstyled(*dlg, sheet));
        for (QLabel *l : dlg->findChildren<QLabel *>())
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(),
                qPrintable(l->objectName()));
        for (QPushButton *b : dlg->findChildren<QPushButton *>())
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= b->width() - 4,
                qPrintable(b->objectName()));
    }
}

void tst_SetViewSkins::screenshot()
{
    FormSetView view;
    view.resize(919, 608);
    QVERIFY(showstyled(view, sheet));
    dev->devtype = 0x18;
    dev->devaddr = 1;
    dev->online = 1;
    dev->curprogram = 3;
    dev->setcurname(QStringLiteral("FRONT OF HOUSE"));
    const char *names[] = { "FRONT OF HOUSE", "MONITORS", "DELAY LINE" };
    for (int n = 0; n < 40; ++n) {
        ProgramNameEntry &e = dev->prognames[n];
        e.number = byte(n + 1);
        // Three user programs and all ten presets exist; entries 3 to 29 stay blank. Entry 33, for
        // example, gets number 34 and the name "PRESET 34".
        e.exists = n < 3 || n >= 30;
        const QByteArray name = n < 3 ? QByteArray(names[n])
            : n >= 30                 ? QByteArray("PRESET ") + QByteArray::number(n + 1)
                                      : QByteArray();
        // Padding to 20 makes sure the copy has 20 bytes to read even for an empty name, which
        // becomes all blanks.
        std::memcpy(e.name, name.leftJustified(20, ' ').constData(), 20);
    }
    // The form opens on the preset tab, so the user programs have to be brought to the front.
    view.ui->tabWidget->setCurrentIndex(0);
    view.refreshdata();
    const QImage shot = grabview(view);
    // Put back before the checks, as a failing one leaves the function at once and would skip it.
    dev->online = 0;
    QCOMPARE(shot.size(), QSize(919, 608));
    const QString seen = shotfault(shot, view,
        { { &view, QPoint(5, 5), ":/back/skin/setting_01.png" },
            { view.ui->btn_ref, QPoint(4, 40), ":/setview/skin/setting001.png" },
            { view.ui->Editsetid, QPoint(4, 38), ":/setview/skin/setting002.png" },
            { view.ui->Editname1, QPoint(4, 40), ":/setview/skin/setting003.png" } },
        { { view.ui->Editname1, Qt::white } });
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    // The file is written only once the pixel checks have passed, so a picture with missing
    // artwork does not replace an earlier one.
    const QString fault
        = writescreenshot(shot, QStringLiteral(PX_BUILD_DIR "/setview-screenshot.png"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(tst_SetViewSkins)
#include "tst_setviewskins.moc"
