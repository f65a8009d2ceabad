#ifndef DIALOGRUN_H
#define DIALOGRUN_H

// Opening the set-up dialogs as a user does, from the tool bar of the whole window, with an
// emulated unit found, chosen and connected.
#include "modaldriver.h"
#include "rig.h"

#include "formsetview.h"

#include <QRadioButton>

#include <functional>

// Connects the unit: search, choose slot 0, connect (which reads its working program).
inline EmuUnit &connectunit(Rig &rig, quint8 type = 0x18, const QByteArray &working = {})
{
    EmuUnit &unit = rig.bus().addunit(type, 1);
    if (!working.isEmpty())
        unit.setworking(working);
    rig.connectfirst();
    rig.bus().clearframes();
    return unit;
}

// The three models as rows: type byte, inputs, outputs.
inline void modelrows()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("outputs");
    QTest::newRow("PX730") << 0x18 << 4 << 8;
    QTest::newRow("PX520") << 0x16 << 2 << 6;
    QTest::newRow("PX510") << 0x14 << 2 << 4;
}

// What a failed link or copy must leave alone: the working image, the fields and the name of
// the data.
inline QByteArray recordstate()
{
    DeviceRecord *dev = appstate->curdev;
    dev->packimage();
    return dev->images[0].tobytes() + dev->packedimage.tobytes() + dev->dataname.toLatin1();
}

// The link and copy dialogs' one failure box, the record as `before`, no reload of the views
// (`reloads` counts them) and the cursor back.
inline void expectfailure(const ModalDriver &driver, int reloads, const QByteArray &before)
{
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].kind, QString("critical"));
    QCOMPARE(driver.boxes[0].title, QString("Copy Data Failed"));
    QCOMPARE(driver.boxes[0].text, QString("please try again"));
    QCOMPARE(recordstate(), before);
    QCOMPARE(reloads, 0);
    QVERIFY(!QApplication::overrideCursor());
}

// Clicks the button and acts once in the dialog it opens; a click inside `act` returns when
// the procedure it starts is over. The dialog is closed afterwards if `act` left it open.
// Returns how often the dialog was opened.
template <class Dialog>
int rundialog(
    ModalDriver &driver, QAbstractButton *button, const std::function<void(Dialog *)> &act)
{
    int opened = 0;
    driver.ondialog = [&](QDialog *d) {
        auto *dlg = qobject_cast<Dialog *>(d);
        // The driver sees the dialog again whenever one of its boxes closes.
        if (!dlg || !dlg->isVisible() || opened++ > 0)
            return;
        act(dlg);
        if (dlg->isVisible())
            dlg->reject();
    };
    QTest::mouseClick(button, Qt::LeftButton);
    driver.ondialog = nullptr;
    return opened;
}

template <class Dialog>
int runfromtoolbar(
    Rig &rig, ModalDriver &driver, const char *button, const std::function<void(Dialog *)> &act)
{
    return rundialog<Dialog>(driver, rig.toolbutton(button), act);
}

// A button of the set-device view.
inline QPushButton *setviewbutton(const char *name)
{
    return formsetview->findChild<QPushButton *>(QLatin1String(name));
}

inline void clickradio(QWidget *dlg, const QString &name)
{
    auto *r = dlg->findChild<QRadioButton *>(name);
    QVERIFY2(r && r->isVisible(), qPrintable(name));
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
}

inline void clickbutton(QWidget *dlg, const QString &name)
{
    auto *b = dlg->findChild<QPushButton *>(name);
    QVERIFY2(b, qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton);
}

#endif
