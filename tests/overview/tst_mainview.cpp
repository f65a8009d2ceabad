#include "formmainview.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class tst_MainView : public QObject
{
    Q_OBJECT

private slots:
    void freshview();
};

// A new overview shows the 4-in/8-out layout with its initial captions and no cover.
void tst_MainView::freshview()
{
    FormMainView view;
    QCOMPARE(view.findChildren<QWidget *>().size(), 207);
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(view.findChild<QLabel *>(QString("labelout%1").arg(n))->text(), QString("Off"));
    QVERIFY(view.widgetlockback->isHidden());
    QCOMPARE(view.label_gainout3->text(), QString("0.0dB"));
    QCOMPARE(view.label_delay12->text(), QString("0.00ms"));
    QCOMPARE(view.peqbypass_13->text(), QString("bypass"));
    QVERIFY(view.btnlimiton_8->isCheckable());
    QVERIFY(!view.btnoutA_8->isCheckable());
}

QTEST_MAIN(tst_MainView)
#include "tst_mainview.moc"
