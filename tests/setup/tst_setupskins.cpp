// The artwork and style rules of the link, copy and lock dialogs: the copy buttons' pictures
// embedded at their size, rules that resolve and reach their widgets, and texts that fit.
#include "appstate.h"
#include "dialogcopy.h"
#include "dialogdevicelock.h"
#include "dialoglink.h"
#include "sheeturls.h"
#include "skinfixture.h"
#include "slotscan.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QtTest>

#include <functional>
#include <memory>

using Make = std::function<QDialog *(QWidget *)>;
Q_DECLARE_METATYPE(Make)

class tst_SetupSkins : public QObject, SkinFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pictures_data();
    void pictures();
    void rulesresolve();
    void rulesapply_data();
    void rulesapply();
    void textsfit_data();
    void textsfit();
    void slotsbind_data();
    void slotsbind();
};

void tst_SetupSkins::initTestCase()
{
    QVERIFY(setupskins(1.0, true));
}

void tst_SetupSkins::cleanupTestCase()
{
    teardownskins();
}

void tst_SetupSkins::pictures_data()
{
    skincheck::picturecolumns();
    // The backdrop and the exit buttons' faces are the set-device view's.
    for (const char *name : { "asetbtn", "asetbtn1", "asetbtn2" })
        QTest::addRow("%s", name) << QString(":/setview/skin/%1.png").arg(name) << QSize(95, 30);
}

void tst_SetupSkins::pictures()
{
    const QString fault = skincheck::rowpicturefault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Every picture the dialogs' rules name is embedded.
void tst_SetupSkins::rulesresolve()
{
    const QStringList paths = sheeturls(sheet, { "DialogLink", "DialogCopy", "DialogDeviceLock" });
    QCOMPARE(skincheck::unembedded(paths), QStringList());
    QCOMPARE(paths.size(), 8);
}

void tst_SetupSkins::rulesapply_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("buttonskin");
    QTest::newRow("link") << Make([](QWidget *p) { return new DialogLink(p); }) << "widgetLink"
                          << "pushButton_close"
                          << ":/buttons/skin/abtn.png";
    QTest::newRow("copy") << Make([](QWidget *p) { return new DialogCopy(p); }) << "widgetCopy"
                          << "inputcopy"
                          << ":/setview/skin/asetbtn.png";
    QTest::newRow("lock") << Make([](QWidget *p) { return new DialogDeviceLock(p); })
                          << "widgetlock"
                          << "pushButton_exit_3"
                          << ":/buttons/skin/abtn.png";
}

// Opened with a parent that carries the application's sheet, as from the main window.
void tst_SetupSkins::rulesapply()
{
    QFETCH(Make, make);
    QFETCH(QString, back);
    QFETCH(QString, button);
    QFETCH(QString, buttonskin);
    QWidget top;
    top.setStyleSheet(sheet);
    std::unique_ptr<QDialog> dlg(make(&top));
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    const QImage shot = dlg->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto skin = skincheck::pixel;
    // A corner of the panel no child covers.
    QWidget *panel = dlg->findChild<QWidget *>(back);
    const QPoint corner = QPoint(dlg->width() - 3, dlg->height() - 3);
    QCOMPARE(
        shot.pixel(corner), skin(":/back/skin/backmain.png", panel->mapFrom(dlg.get(), corner)));
    // The left end of a button, clear of its caption.
    QWidget *b = dlg->findChild<QPushButton *>(button);
    const QPoint left(4, b->height() / 2);
    QCOMPARE(shot.pixel(b->mapTo(dlg.get(), left)), skin(buttonskin, left));
}

void tst_SetupSkins::textsfit_data()
{
    QTest::addColumn<Make>("make");
    QTest::newRow("link") << Make([](QWidget *p) { return new DialogLink(p); });
    QTest::newRow("copy") << Make([](QWidget *p) { return new DialogCopy(p); });
    QTest::newRow("lock") << Make([](QWidget *p) { return new DialogDeviceLock(p); });
}

// No caption is cut by its widget's fixed rectangle.
void tst_SetupSkins::textsfit()
{
    QFETCH(Make, make);
    QWidget top;
    top.setStyleSheet(sheet);
    std::unique_ptr<QDialog> dlg(make(&top));
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    int checked = 0;
    for (QLabel *l : dlg->findChildren<QLabel *>()) {
        const int w = l->fontMetrics().horizontalAdvance(l->text());
        QVERIFY2(w <= l->width(),
            qPrintable(QString("%1 %2 > %3").arg(l->text()).arg(w).arg(l->width())));
        ++checked;
    }
    for (QAbstractButton *b : dlg->findChildren<QAbstractButton *>()) {
        QString text = b->text();
        text.replace("&&", "&");
        int w = b->fontMetrics().horizontalAdvance(text);
        if (qobject_cast<QRadioButton *>(b) && !text.isEmpty())
            w += b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b)
                + b->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
        QVERIFY2(
            w <= b->width(), qPrintable(QString("%1 %2 > %3").arg(text).arg(w).arg(b->width())));
        ++checked;
    }
    QVERIFY(checked > 5);
}

void tst_SetupSkins::slotsbind_data()
{
    textsfit_data();
}

// Every by-name slot finds its control, so no button of the forms stays dead.
void tst_SetupSkins::slotsbind()
{
    QFETCH(Make, make);
    QWidget top;
    std::unique_ptr<QDialog> dlg(make(&top));
    int bound = 0;
    QCOMPARE(unboundslots(dlg.get(), bound), QStringList());
    QVERIFY(bound >= 2);
}

QTEST_MAIN(tst_SetupSkins)
#include "tst_setupskins.moc"
