// The set-device view's program writes, a program file into a user program and a collection
// file into all of them, met by clicks on the connect buttons. Their progress window is modal
// while they write: the clicks reach no button, and the writes end whole.
#include "clickcuts.h"

class tst_ClickCutsWrites : public QObject
{
    Q_OBJECT

private slots:
    void init() { QCOMPARE(AckOperation::running(), false); }
    void disconnect_data();
    void disconnect() { clickrow(); }
};

void tst_ClickCutsWrites::disconnect_data()
{
    const QString tooldisc = "tool-bar Disconnect";
    const QString setdisc = "set-device Disconnect";
    const QString dclick = "double click on connect";
    clickrows({
        { "program write", "after block 5's answer", 0.1, false, { tooldisc, setdisc, dclick } },
        { "program write", "waiting for the name read-back", 0.1, false, { tooldisc } },
        // Between two programs of a collection the window stays up.
        { "collection write", "after block 5 of program 2", 0.05, false, { setdisc } },
    });
}

QTEST_MAIN(tst_ClickCutsWrites)
#include "tst_clickcutswrites.moc"
