// The tool bar's sequences, the download and the connect with its read, met by clicks on the
// connect buttons and on Save File. Save File opens nothing inside them; saved once they are
// over, the file is the unit's program.
#include "clickcuts.h"

class tst_ClickCuts : public QObject
{
    Q_OBJECT

private slots:
    void init() { QCOMPARE(AckOperation::running(), false); }
    void disconnect_data();
    void disconnect() { clickrow(); }
    void savefile_data();
    void savefile();
    void setbuttons_data();
    void setbuttons();
    void insidesave_data();
    void insidesave();
    void menuentries_data();
    void menuentries();
};

void tst_ClickCuts::disconnect_data()
{
    const QString tooldisc = "tool-bar Disconnect";
    const QString setdisc = "set-device Disconnect";
    const QString dclick = "double click on connect";
    clickrows({
        { "download", "after block 5's answer", 0.1, true, { tooldisc, setdisc, dclick } },
        { "download", "in a block's settle wait", 0.1, true, { tooldisc } },
        { "download", "waiting for the recall", 0.1, true, { tooldisc } },
        { "connect read", "80 ms after the connect click", 1.0, true, { dclick } },
        { "connect read", "after block 9's answer", 0.3, true, { tooldisc, setdisc, dclick } },
        { "connect read", "in the gap after the last request", 0.3, true, { tooldisc } },
    });
}

void tst_ClickCuts::savefile_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<double>("scale"); // the connect's wait outlasts the unit's late answer
    QTest::newRow("connect read, waiting for the connect answer")
        << "connect read"
        << "waiting for the connect answer" << 0.3;
    QTest::newRow("connect read, after block 9's answer") << "connect read"
                                                          << "after block 9's answer" << 0.1;
    QTest::newRow("download, after block 5's answer") << "download"
                                                      << "after block 5's answer" << 0.1;
    QTest::newRow("download, waiting for the recall") << "download"
                                                      << "waiting for the recall" << 0.1;
}

// Save File during a sequence opens nothing inside it; saved once it is over, the file is the
// program the unit holds.
void tst_ClickCuts::savefile()
{
    QFETCH(QString, operation);
    QFETCH(QString, moment);
    QFETCH(double, scale);
    Session s(scale);
    const bool connectread = operation == "connect read";
    prepare(s, operation);
    DeviceRecord *const dev = appstate->curdev;
    QPushButton *const save = s.rig.toolbutton("Save_Button");
    QSignalSpy reached(save, &QPushButton::clicked);
    Clicks clicks;
    ShownWindows windows;
    const auto act = [&] {
        clicks.note();
        windows.watching = true;
        userclick(save);
    };
    atmoment(s, moment, act);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K73");
    writefile(path, fileprogram);
    s.rig.bus().clearframes();
    if (connectread) {
        QTest::mouseClick(s.rig.toolbutton("btnExcel"), Qt::LeftButton);
    } else {
        s.driver.filenames << path;
        QTest::mouseClick(s.rig.toolbutton("Down_Button"), Qt::LeftButton);
    }
    QVERIFY(over());

    QCOMPARE(clicks.inside, QList<bool> { true });
    // Nothing stood in front of the button: the gate kept the click from it.
    QVERIFY(!qobject_cast<QDialog *>(clicks.modal.value(0)));
    QCOMPARE(reached.size(), 0);
    // From the click on, nothing came up but the download's own progress window.
    windows.shown.removeAll("QProgressDialog \"Write data...\"");
    QCOMPARE(windows.shown, QStringList());
    QCOMPARE(s.driver.filedialogs, connectread ? 0 : 1);
    QVERIFY2(s.driver.boxes.isEmpty(), qPrintable(s.driver.titles().join(',')));
    const QByteArray unitprogram = connectread ? oldprogram : fileprogram;
    QCOMPARE(s.unit.working(), unitprogram);
    QCOMPARE(dev->images[0].tobytes(), unitprogram);

    // Saved now, the file is the unit's program as the record holds it.
    const QString saved = dir.filePath("saved.K73");
    s.driver.filenames << saved;
    settimescale(0.02);
    userclick(save);
    QCOMPARE(s.driver.filedialogs, connectread ? 1 : 2);
    QCOMPARE(readfile(saved), asrecordholds(s.unit.working()));
}

void tst_ClickCuts::setbuttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("moment");
    for (const char *button : { "tool bar's set button", "set-device view button" }) {
        for (const char *moment : { "waiting for the connect answer", "after block 9's answer" })
            QTest::newRow(qPrintable(QString("%1, %2").arg(button, moment))) << button << moment;
    }
}

// The set-device view's buttons during a connect and its read: the unit is not online until
// it answers, and a "Please Connect First" box would stall the sequence in its waits. The view
// is shown without a box or a list read, and the read ends with the unit's program. The list
// is read once the connect is over, if the view is still in front: the connect's answer brings
// the main view forward, so a click before it reads nothing.
void tst_ClickCuts::setbuttons()
{
    QFETCH(QString, button);
    QFETCH(QString, moment);
    Session s(0.3);
    prepare(s, "connect read");
    DeviceRecord *const dev = appstate->curdev;
    QPushButton *const set
        = button.startsWith("tool") ? s.rig.toolbutton("btnSet") : s.rig.w->pushButton_7;
    QSignalSpy reached(set, &QPushButton::clicked);
    Clicks clicks;
    ShownWindows windows;
    const auto act = [&] {
        clicks.note();
        windows.watching = true;
        userclick(set);
    };
    atmoment(s, moment, act);
    s.rig.bus().clearframes();
    QTest::mouseClick(s.rig.toolbutton("btnExcel"), Qt::LeftButton);
    QVERIFY(over());

    QCOMPARE(clicks.inside, QList<bool> { true });
    QCOMPARE(reached.size(), 1);
    QCOMPARE(windows.shown, QStringList());
    QVERIFY2(s.driver.boxes.isEmpty(), qPrintable(s.driver.titles().join(',')));
    QVERIFY(dev->online);
    QCOMPARE(dev->images[0].tobytes(), oldprogram);

    const bool listread = moment == "after block 9's answer";
    QTest::qWait(100);
    QVERIFY(over());
    QTest::qWait(300);
    QCOMPARE(sent(s.rig.bus(), 0x64), listread ? names(1, 40) : QList<QByteArray>());
    QCOMPARE(int(dev->namesloaded), listread ? 1 : 0);
    QCOMPARE(s.rig.w->mdiArea->currentSubWindow(),
        listread ? appstate->subwinset : appstate->subwinmain);
    if (listread)
        QCOMPARE(form()->effectwidget->item(9, 2)->text(), QString("PRESET 40").leftJustified(20));
    QCOMPARE(s.rig.strays(), QStringList());
    QVERIFY2(s.driver.boxes.isEmpty(), qPrintable(s.driver.titles().join(',')));
}

void tst_ClickCuts::insidesave_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Save File again") << "Save_Button";
    QTest::newRow("Open File") << "Down_Button";
}

// Save File's own waits: a second save or a download clicked in them starts nothing; they
// would share its progress window, which showed itself again once the other had closed it.
// The save ends with the record in its file and no window left.
void tst_ClickCuts::insidesave()
{
    QFETCH(QString, button);
    Session s(0.1);
    prepare(s, "download");
    QTemporaryDir dir;
    const QString saved = dir.filePath("saved.K73");
    const QString opened = dir.filePath("p.K73");
    writefile(opened, fileprogram);
    s.driver.filenames << saved << opened;
    QPushButton *const save = s.rig.toolbutton("Save_Button");
    QPushButton *const other = s.rig.toolbutton(qPrintable(button));
    QSignalSpy reached(other, &QPushButton::clicked);
    bool clicked = false;
    // Inside the save's waits: its file named, its busy cursor up.
    auto *watch = new QTimer(s.rig.w);
    connect(watch, &QTimer::timeout, s.rig.w, [&, watch] {
        if (s.driver.filedialogs < 1 || !QApplication::overrideCursor())
            return;
        watch->stop();
        watch->deleteLater();
        clicked = true;
        userclick(other);
    });
    watch->start(5);
    userclick(save);
    QTest::qWait(300);

    QVERIFY(clicked);
    // The save's own click alone reached its button; the gate kept the other.
    QCOMPARE(reached.size(), other == save ? 1 : 0);
    QCOMPARE(s.driver.filedialogs, 1);
    QVERIFY2(s.driver.boxes.isEmpty(), qPrintable(s.driver.titles().join(',')));
    QCOMPARE(s.rig.bus().frames().size(), 0);
    QCOMPARE(s.rig.strays(), QStringList());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(readfile(saved), asrecordholds(oldprogram));
    QCOMPARE(s.unit.working(), oldprogram);
}

void tst_ClickCuts::menuentries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("File, Add New 2IN4OUT") << "Add New 2IN4OUT";
    QTest::newRow("Help, About") << "About";
}

// Menu entries during a download: the unit added would be chosen at once and end the download
// between two block writes; the About dialog would stall it in its waits, and so would the
// menu itself, which runs a loop of its own while open. The menu does not open then, and the
// unit ends with the whole file.
void tst_ClickCuts::menuentries()
{
    QFETCH(QString, entry);
    Session s(0.1);
    prepare(s, "download");
    DeviceRecord *const dev = appstate->curdev;
    const bool add = entry.startsWith("Add");
    QPushButton *const menubutton = add ? s.rig.w->menuFile : s.rig.w->menuHelp;
    QAction *const action = add ? s.rig.w->actaddnew2x4 : s.rig.w->actabout;
    QSignalSpy triggered(action, &QAction::triggered);
    Clicks clicks;
    ShownWindows windows;
    atmoment(s, "after block 5's answer", [&] {
        clicks.note();
        windows.watching = true;
        QVERIFY(!Rig::choosemenu(menubutton, action));
    });
    QTemporaryDir dir;
    const QString path = dir.filePath("p.K73");
    writefile(path, fileprogram);
    s.driver.filenames << path;
    QTest::mouseClick(s.rig.toolbutton("Down_Button"), Qt::LeftButton);
    QVERIFY(over());
    QTest::qWait(300);

    QCOMPARE(clicks.inside, QList<bool> { true });
    QCOMPARE(triggered.size(), 0);
    // The download's own progress window alone.
    windows.shown.removeAll("QProgressDialog \"Write data...\"");
    QCOMPARE(windows.shown, QStringList());
    QVERIFY2(s.driver.boxes.isEmpty(), qPrintable(s.driver.titles().join(',')));
    QCOMPARE(s.unit.working(), fileprogram);
    QCOMPARE(s.rig.bus().count(0x62), 1);
    QCOMPARE(appstate->curdev, dev);
    QCOMPARE(int(appstate->slotused[1]), 0);
}

QTEST_MAIN(tst_ClickCuts)
#include "tst_clickcuts.moc"
