/*
 * Drives the port list functions, the port search in comctrl and the settings dialog with a
 * made-up list and two pseudo-terminals as ports that really open. The list, the current port
 * name, comctrl and dialogcom are global, so init resets them before each run and cleanup closes
 * and deletes what the run left. A test fills source first and then calls initcomlist or builds a
 * DialogCom, which both read it. Tests of the search itself bypass source and set the list
 * directly with setportlist.
 */
#include "ccomctrl.h"
#include "dialogcom.h"
#include "myserialport.h"
#include "portlist.h"
#include "ptypair.h"
#include "recorder.h"
#include "ui_dialogcom.h"

#include <QtTest>

// Port list, the search for a port that opens, and the port-settings dialog.
class tst_PortList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refill();
    void emptyrefillkeepslist();
    void order_data();
    void order();
    void shortname_data();
    void shortname();
    void systemlist();
    void prefetchedlist();
    void findcom_data();
    void findcom();
    void findnextcom();
    void opencomfails();
    void dialogshowslist();
    void dialogrefresh();
    void dialogfindcom();
    void dialogbuttons();

private:
    // What the installed list source returns. Assigning to it takes effect at the next read, with
    // no need to install the source again.
    QStringList source;
    PtyPair *a = nullptr;
    PtyPair *b = nullptr;
    // A path that must not exist on the test machine, since the searches count on it failing to
    // open.
    const QString dead = "/dev/no-such-port";
};

void tst_PortList::init()
{
    a = new PtyPair;
    b = new PtyPair;
    QVERIFY(a->ok() && b->ok());
    source.clear();
    // The lambda captures this, so cleanup has to remove it before the test object goes away.
    setportlistsource([this] { return source; });
    // Clearing source is not enough for a fresh start: a refill from an empty source keeps the old
    // list and name, so both are emptied directly.
    setportlist({});
    setportname({});
    comctrl.portindex = 0;
}

void tst_PortList::cleanup()
{
    // The link is closed while its pseudo-terminal still exists, so that the port does not vanish
    // under an open link.
    comctrl.closecom();
    delete dialogcom;
    // Tests that build no dialog reach cleanup too. With the pointer null, the next delete does
    // nothing instead of freeing the same dialog twice.
    dialogcom = nullptr;
    setportlistsource({});
    delete a;
    delete b;
}

void tst_PortList::refill()
{
    source = { "/dev/ttyS3", "/dev/ttyS7" };
    initcomlist();
    QCOMPARE(getportlist(), source);
    QCOMPARE(currentportname(), QString("/dev/ttyS3"));
    setportname("/dev/ttyS7");
    initcomlist();
    // A refill goes back to the first entry even though ttyS7 is still in the list.
    QCOMPARE(currentportname(), QString("/dev/ttyS3"));
    // The settings hold codes, not line values: dialogshowslist finds baudrate 15 while the baud
    // rate box reads 38400.
    QCOMPARE(portsettings.baudrate, 15);
    QCOMPARE(portsettings.databits, 3);
    QCOMPARE(portsettings.parity, 0);
    QCOMPARE(portsettings.stopbits, 0);
    QCOMPARE(portsettings.flowcontrol, 0);
    QCOMPARE(portsettings.timeout, 10);
}

void tst_PortList::emptyrefillkeepslist()
{
    // An empty result counts as no news: both the list and the chosen name survive, unlike in a
    // refill that finds ports, which resets the name.
    source = { "/dev/ttyS3", "/dev/ttyS7" };
    initcomlist();
    setportname("/dev/ttyS7");
    source.clear();
    initcomlist();
    QCOMPARE(getportlist(), (QStringList { "/dev/ttyS3", "/dev/ttyS7" }));
    QCOMPARE(currentportname(), QString("/dev/ttyS7"));
}

void tst_PortList::order_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Digits compare as a number. As plain text ttyS10 would come first, because 1 sorts before 2.
    QTest::newRow("by number") << "/dev/ttyS2"
                               << "/dev/ttyS10";
    QTest::newRow("by kind") << "/dev/ttyACM0"
                             << "/dev/ttyUSB0";
    QTest::newRow("same number, shorter") << "/dev/ttyS1"
                                          << "/dev/ttyS1a";
    QTest::newRow("leading zero") << "/dev/x01"
                                  << "/dev/x2";
}

void tst_PortList::order()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QVERIFY(portnameless(first, second));
    QVERIFY(!portnameless(second, first));
    // A name is not less than itself, which sorting requires of its comparison.
    QVERIFY(!portnameless(first, first));
}

void tst_PortList::shortname_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("USB adapter") << "/dev/ttyUSB0"
                                 << "ttyUSB0";
    QTest::newRow("by id") << "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"
                           << "usb-FTDI_FT232R-if00-port0";
    QTest::newRow("no folder") << "ttyS3"
                               << "ttyS3";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_PortList::shortname()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(portshortname(path), name);
}

// Without a test source the list is the system's ports, by device path and in order.
void tst_PortList::systemlist()
{
    setportlistsource({});
    const QStringList list = listports();
    // Two separate scans are compared, so the machine's ports must stay the same while the test
    // runs.
    QCOMPARE(list, systemportlist());
    QCOMPARE(systemportlist(), list);
    for (int i = 0; i < list.size(); ++i) {
        QVERIFY2(list.at(i).startsWith("/dev/"), qPrintable(list.at(i)));
        // Strictly less also rules out the same path appearing twice. A machine without ports
        // passes with an empty list.
        if (i > 0)
            QVERIFY(portnameless(list.at(i - 1), list.at(i)));
    }
}

// A list read ahead on its own thread is the one the next read takes; a test source still
// comes first, and reads after the prefetched one scan again.
void tst_PortList::prefetchedlist()
{
    setportlistsource({});
    prefetchportlist();
    QCOMPARE(listports(), systemportlist());
    QCOMPARE(listports(), systemportlist());
    // This second prefetch is still unclaimed when the test source is installed, so the source has
    // to win over a list that was read ahead.
    prefetchportlist();
    setportlistsource([] { return QStringList { "/dev/ttyX1" }; });
    QCOMPARE(listports(), QStringList { "/dev/ttyX1" });
    setportlistsource({});
    QCOMPARE(listports(), systemportlist());
}

void tst_PortList::findcom_data()
{
    QTest::addColumn<QStringList>("names"); // "a", "b" stand for the two ptys
    QTest::addColumn<QString>("found");
    QTest::addColumn<int>("index");
    // The dead path at 0 fails, a opens at 1 and ends the search, and b is not chosen though it
    // would open as well.
    QTest::newRow("dead name first") << QStringList { "dead", "a", "b" } << "a" << 1;
    QTest::newRow("first opens") << QStringList { "b", "a" } << "b" << 0;
    // With no hit, portindex stays at 0 and does not run on to the end of the list.
    QTest::newRow("none opens") << QStringList { "dead", "dead" } << "nocom" << 0;
    QTest::newRow("empty list") << QStringList() << "nocom" << 0;
}

void tst_PortList::findcom()
{
    QFETCH(QStringList, names);
    QFETCH(QString, found);
    QFETCH(int, index);
    auto real = [this](const QString &n) {
        return n == "a" ? a->slavename : n == "b" ? b->slavename : dead;
    };
    QStringList list;
    for (const QString &n : names)
        list << real(n);
    setportlist(list);
    // A marker that is no port name, to tell a search that leaves the name alone from one that
    // overwrites it.
    setportname("unchanged");
    Recorder rec(&comctrl);

    const QString result = comctrl.findcom();
    const bool none = found == "nocom";
    QCOMPARE(result, none ? found : real(found));
    QCOMPARE(comctrl.portindex, index);
    QCOMPARE(currentportname(), none ? QString("unchanged") : real(found));
    // The signal comes once for a hit and not at all for a failed search.
    QCOMPARE(rec.seen, none ? QStringList() : QStringList { "refreshcomdlg()" });
    // The search only tries the ports. It leaves the found one closed, and opencom has to open it
    // afterwards.
    QVERIFY(!comctrl.serialport->port.isopen());
    QVERIFY(!comctrl.portopen);
}

void tst_PortList::findnextcom()
{
    setportlist({ a->slavename, dead, b->slavename });
    Recorder rec(&comctrl);
    QCOMPARE(comctrl.findcom(), a->slavename);
    // Each call tries just one further entry. Index 1 is the dead path, so the answer is nocom and
    // the name stays at the last hit, although b at index 2 would open.
    QCOMPARE(comctrl.findnextcom(), QString("nocom"));
    QCOMPARE(currentportname(), a->slavename);
    QCOMPARE(comctrl.findnextcom(), b->slavename);
    QCOMPARE(currentportname(), b->slavename);
    QCOMPARE(comctrl.portindex, 2);
    // Stepping past the last entry gives endcom, not nocom, and leaves portindex at 3, the size of
    // the list.
    QCOMPARE(comctrl.findnextcom(), QString("endcom"));
    QCOMPARE(comctrl.portindex, 3);
    QCOMPARE(rec.seen, (QStringList { "refreshcomdlg()", "refreshcomdlg()" }));
    QVERIFY(!comctrl.serialport->port.isopen());

    // The port found last is the one opencom opens.
    QVERIFY(comctrl.opencom());
    // portindex now points past the end, so the open went by the current name and not by the
    // index.
    QCOMPARE(comctrl.getportname(), b->slavename);
    QVERIFY(comctrl.portopen);
    comctrl.closecom();
    // The codec names a port only while the link is open.
    QCOMPARE(comctrl.getportname(), QString());
    QVERIFY(!comctrl.portopen);
}

void tst_PortList::opencomfails()
{
    // init has emptied the name.
    QVERIFY(comctrl.opencom() == false); // no name at all
    setportname(dead);
    QVERIFY(!comctrl.opencom());
    QVERIFY(!comctrl.portopen);
    QVERIFY(!comctrl.serialport->port.isopen());
    setportname("/dev/null"); // opens, but is no serial port
    QVERIFY(!comctrl.opencom());
}

void tst_PortList::dialogshowslist()
{
    source = { "/dev/ttyS3", "/dev/ttyS7" };
    dialogcom = new DialogCom;
    Ui::DialogCom *ui = dialogcom->ui;
    QCOMPARE(ui->portNameComboBox->count(), 2);
    QCOMPARE(ui->portNameComboBox->itemText(1), QString("/dev/ttyS7"));
    QCOMPARE(ui->portNameComboBox->currentIndex(), 0);
    QCOMPARE(currentportname(), QString("/dev/ttyS3"));
    QCOMPARE(ui->baudRateComboBox->currentText(), QString("38400"));
    QCOMPARE(ui->dataBitsComboBox->currentText(), QString("8"));
    QCOMPARE(ui->parityComboBox->currentText(), QString("none"));
    QCOMPARE(ui->stopBitsComboBox->currentText(), QString("1"));
    // The line settings are shown but cannot be changed here.
    for (QComboBox *c :
        { ui->baudRateComboBox, ui->dataBitsComboBox, ui->parityComboBox, ui->stopBitsComboBox })
        QVERIFY(!c->isEnabled());
    QCOMPARE(portsettings.baudrate, 15);
    QCOMPARE(portsettings.timeout, 10);

    source = { "/dev/ttyUSB0" };
    setportname("/dev/ttyS7");
    // The open dialog follows a refill made outside it: its box is replaced, and the first new
    // port becomes current because the list starts over.
    initcomlist();
    QCOMPARE(ui->portNameComboBox->count(), 1);
    QCOMPARE(ui->portNameComboBox->itemText(0), QString("/dev/ttyUSB0"));
    QCOMPARE(currentportname(), QString("/dev/ttyUSB0"));
    for (QComboBox *c :
        { ui->baudRateComboBox, ui->dataBitsComboBox, ui->parityComboBox, ui->stopBitsComboBox })
        QVERIFY(!c->isEnabled());
}

void tst_PortList::dialogrefresh()
{
    source = { "/dev/ttyS3", "/dev/ttyS7" };
    dialogcom = new DialogCom;
    QComboBox *combo = dialogcom->ui->portNameComboBox;
    setportname("/dev/ttyS7");
    dialogcom->refreshcomdlg();
    QCOMPARE(combo->currentIndex(), 1);
    // This name is not in the box, so the refresh below keeps the selection at 1 instead of
    // clearing it.
    setportname("/dev/ttyS9");
    dialogcom->refreshcomdlg();
    QCOMPARE(combo->currentIndex(), 1);

    // The codec's search selects what it found.
    setportlist({ dead, a->slavename });
    // setportlist leaves the box alone, so it is refilled by hand. Filling an empty box selects
    // entry 0, so the 1 checked at the end can only come from the signal.
    combo->clear();
    combo->addItems(getportlist());
    connect(&comctrl, &CComCtrl::refreshcomdlg, dialogcom, &DialogCom::refreshcomdlg);
    QCOMPARE(comctrl.findcom(), a->slavename);
    QCOMPARE(combo->currentIndex(), 1);
}

void tst_PortList::dialogfindcom()
{
    source = { dead, a->slavename, b->slavename };
    dialogcom = new DialogCom;
    setportname("before");
    QTest::mouseClick(dialogcom->ui->m_btn_open, Qt::LeftButton);
    QCOMPARE(currentportname(), a->slavename);
    QCOMPARE(dialogcom->ui->portNameComboBox->currentIndex(), 1);
    // The dialog searches with a port object of its own, which must end closed and with neither
    // thread left, or the link could find the device in use.
    QVERIFY(!dialogcom->findport->port.isopen());
    QVERIFY(!dialogcom->findport->sendthread && !dialogcom->findport->recvthread);

    // The box still offers a, yet the search finds nothing: it goes through the global list, not
    // the entries shown. A failed search changes neither name nor selection.
    setportlist({ dead });
    setportname("before");
    QTest::mouseClick(dialogcom->ui->m_btn_open, Qt::LeftButton);
    QCOMPARE(currentportname(), QString("before"));
    QCOMPARE(dialogcom->ui->portNameComboBox->currentIndex(), 1);
}

void tst_PortList::dialogbuttons()
{
    source = { "/dev/ttyS3", "/dev/ttyS7" };
    dialogcom = new DialogCom;
    QCOMPARE(dialogcom->windowTitle(), QString("Dialog"));
    QCOMPARE(dialogcom->size(), QSize(379, 241));
    dialogcom->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialogcom));
    // Choosing an entry in the box does not by itself change the current port name, which is still
    // ttyS3 below.
    dialogcom->ui->portNameComboBox->setCurrentIndex(1);
    // click() is used because a simulated mouse click needs a spot that can be reached.
    dialogcom->ui->m_btn_close->click(); // below the visible area; does nothing
    QVERIFY(dialogcom->isVisible());
    QCOMPARE(dialogcom->ui->portNameComboBox->currentIndex(), 1);
    QCOMPARE(currentportname(), QString("/dev/ttyS3"));
    QTest::mouseClick(dialogcom->ui->pushButton_exit, Qt::LeftButton);
    QTRY_VERIFY(!dialogcom->isVisible());
}

// The dialog tests need widgets, so this program runs with a full application object and a display
// platform.
QTEST_MAIN(tst_PortList)
#include "tst_portlist.moc"
