// The copy and link dialogs with a second unit online, their command and the read-back of the
// working program struck at every moment: the port closed, the unit gone offline. Each ends at
// once with its one failure box, sends nothing more, sends nothing to the other unit, and
// leaves the record as it was.
#include "dialogrun.h"
#include "strike.h"

#include "dialogcopy.h"
#include "dialoglink.h"

namespace {
// The read-back's block requests, or the command's own answer.
Target readback(const QString &moment, int command)
{
    const int block = moment == "in the last wait" ? 25 : 2;
    return { 0x61, 0, block, 1, command, 150 };
}

// What the read-back would have replaced; an offline unit's data is named anew by the views.
QByteArray record(DeviceRecord *dev, bool named)
{
    return dev->images[0].tobytes() + fields(dev) + (named ? dev->dataname.toLatin1() : "");
}

// Opens the dialog from the tool bar and clicks its button, with the fault waiting.
template <class Dialog>
void run(const char *opener, const char *button, int command, const char *moment)
{
    QFETCH(QString, fault);
    QFETCH(double, scale);
    TwoUnits s(scale);
    s.connect();
    const bool named = fault != "unit offline";
    const QByteArray before = record(s.first, named);
    Strike strike(s, moment, fault, readback(moment, command));
    const int opened = runfromtoolbar<Dialog>(s.rig, s.driver, opener, [&](Dialog *d) {
        strike.follow(d->progress);
        clickbutton(d, button);
    });
    QCOMPARE(opened, 1);

    strike.check("Copy Data Failed", "please try again");
    QCOMPARE(record(s.first, named), before);
    QCOMPARE(s.rig.strays(), QStringList());
}
}

class tst_ReadBackSequences : public QObject
{
    Q_OBJECT

private slots:
    void copy_data();
    void copy();
    void link_data();
    void link();
};

void tst_ReadBackSequences::copy_data()
{
    momentrows({ { "in a settle wait", "unit offline" }, { "in the last wait", "port closed" } });
}

// In A copied to In B.
void tst_ReadBackSequences::copy()
{
    QFETCH(QString, moment);
    run<DialogCopy>("btnSave", "inputcopy", 0x55, qPrintable(moment));
}

void tst_ReadBackSequences::link_data()
{
    momentrows({ { "in a settle wait", "unit offline" }, { "in the last wait", "port closed" } });
}

// The dialog's links as they are, sent.
void tst_ReadBackSequences::link()
{
    QFETCH(QString, moment);
    run<DialogLink>("btnDownload", "pushButton_link_2", 0x54, qPrintable(moment));
}

QTEST_MAIN(tst_ReadBackSequences)
#include "tst_readbacksequences.moc"
