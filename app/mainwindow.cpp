#include "mainwindow.h"

#include "ackrequest.h"
#include "appstate.h"
#include "ccomctrl.h"
#include "devicerecord.h"
#include "dialogabout.h"
#include "dialogcom.h"
#include "formchtool.h"
#include "formdelay.h"
#include "formeq.h"
#include "formgain.h"
#include "formgeq.h"
#include "formlimit.h"
#include "formlimit2.h"
#include "formmainview.h"
#include "formsetview.h"
#include "formtoolbutton.h"
#include "helpfile.h"
#include "portlist.h"
#include "scopedcurrent.h"
#include "senders.h"
#include "sendpacer.h"
#include "showviews.h"
#include "timing.h"
#include "unitmodel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setupUi(this);

    // Replies of the codec; it parses in this thread, so each arrives at once.
    connect(&comctrl, &CComCtrl::findok, this, &MainWindow::findcomok);
    connect(&comctrl, &CComCtrl::connectok, this, &MainWindow::connectok);
    connect(&comctrl, &CComCtrl::readprogramname, this, &MainWindow::readprogramname);
    connect(&comctrl, &CComCtrl::loadcurprogramdata, this, &MainWindow::loadcurprogramdata);
    connect(&comctrl, &CComCtrl::loadcurprogramisready, this, &MainWindow::loadcurprogramisready);
    connect(&comctrl, &CComCtrl::loadcurprogram1to25isokflag, this,
        &MainWindow::loadcurprogram1to25isokflag);
    connect(&comctrl, &CComCtrl::loadwritecurprogram1to25isokflag, this,
        &MainWindow::loadwritecurprogram1to25isokflag);
    connect(&comctrl, &CComCtrl::loadcopy, this, &MainWindow::loadcopy);
    connect(&comctrl, &CComCtrl::loadname, this, &MainWindow::loadname);
    connect(&comctrl, &CComCtrl::getgainisok, this, &MainWindow::getgainisok);
    connect(&comctrl, &CComCtrl::writeok, this, &MainWindow::writeok);
    connect(&comctrl, &CComCtrl::muterevok, this, &MainWindow::muterevok);
    connect(&comctrl, &CComCtrl::lockreturn, this, &MainWindow::lockreturn);
    connect(&comctrl, &CComCtrl::logreturn, this, &MainWindow::logreturn);
    connect(&comctrl, &CComCtrl::portlost, this, &MainWindow::portlost);

    buildmenus();

    connect(this, &MainWindow::updateguibtns, formchtool, &FormChTool::refreshguibtns);
    connect(formchtool, &FormChTool::startgui, this, &MainWindow::unitchosen);

    formmainview = new FormMainView(mdiArea);
    formmainview->setWindowTitle("Main Control View");
    appstate->subwinmain = mdiArea->addSubWindow(formmainview);
    formgain = new FormGain(mdiArea);
    formgain->setWindowTitle("Gain View");
    appstate->subwingain = mdiArea->addSubWindow(formgain);
    formdelay = new FormDelay(mdiArea);
    formdelay->setWindowTitle("Delay View");
    appstate->subwindelay = mdiArea->addSubWindow(formdelay);
    formgeq = new FormGeq(mdiArea);
    formgeq->setWindowTitle("GEQ View");
    appstate->subwingeq = mdiArea->addSubWindow(formgeq);
    formlimit2 = new FormLimit2(mdiArea);
    formlimit2->setWindowTitle("PEAK View");
    appstate->subwinpeak = mdiArea->addSubWindow(formlimit2);
    formeq = new FormEq(mdiArea);
    formeq->setWindowTitle("PEQ View");
    appstate->subwinpeq = mdiArea->addSubWindow(formeq);
    formlimit = new FormLimit(mdiArea);
    formlimit->setWindowTitle("Limit View");
    appstate->subwinlimit = mdiArea->addSubWindow(formlimit);
    formsetview = new FormSetView(mdiArea);
    formsetview->setWindowTitle("Set Device View");
    appstate->subwinset = mdiArea->addSubWindow(formsetview);

    // The tool bar and the views among themselves.
    connect(formtoolbutton, &FormToolButton::connectcom, this, &MainWindow::connectdevice);
    connect(formtoolbutton, &FormToolButton::updataallviews, this, &MainWindow::startgui);
    connect(formtoolbutton, &FormToolButton::refprogram, formsetview,
        &FormSetView::on_btn_ref1_clicked);
    connect(formmainview, &FormMainView::updategaindlg, formgain, &FormGain::updategain);
    connect(formgain, &FormGain::upmetubtns, formmainview, &FormMainView::updatemetubtn);
    connect(formgain, &FormGain::updategainvalues, formmainview, &FormMainView::updategainvalues);
    connect(&comctrl, &CComCtrl::readlight, formgain, &FormGain::readlight);
    connect(formmainview, &FormMainView::updatelimitdlg2, formlimit2, &FormLimit2::updatelimit2);
    connect(formlimit2, &FormLimit2::updatelimitvalues2, formmainview,
        &FormMainView::updatelimitvalues2);
    connect(formmainview, &FormMainView::updatedelaydlg, formdelay, &FormDelay::updatedelay);
    connect(
        formdelay, &FormDelay::updatedelayvalues, formmainview, &FormMainView::updatedelayvalues);
    connect(formmainview, &FormMainView::updategeqdlg, formgeq, &FormGeq::updategeq);
    connect(formmainview, &FormMainView::updatelimitdlg, formlimit, &FormLimit::updatelimit);
    connect(
        formlimit, &FormLimit::updatelimitvalues, formmainview, &FormMainView::updatelimitvalues);
    connect(formmainview, &FormMainView::updateeqdlg, formeq, &FormEq::updateeq);
    connect(formeq, &FormEq::peqbypassalltomain, formmainview, &FormMainView::updatepeqbypass);
    connect(formsetview, &FormSetView::updataallviews, this, &MainWindow::startgui);

    initviews();

    // View switching and the window's update signals.
    connect(formmainview, &FormMainView::sChangeButtonview, this, &MainWindow::setButtonView);
    connect(formtoolbutton, &FormToolButton::sChangeButtonview, this, &MainWindow::setButtonView);
    connect(this, &MainWindow::updatemainview, formmainview, &FormMainView::updatemainview);
    connect(this, &MainWindow::updatemainlock, formmainview, &FormMainView::updatemainlock);
    connect(this, &MainWindow::updatedelaylock, formdelay, &FormDelay::updatedelaylock);
    connect(this, &MainWindow::updategeqlock, formgeq, &FormGeq::updategeqlock);
    connect(this, &MainWindow::updatelimitlock, formlimit, &FormLimit::updatelimitlock);
    // The peak limiter view follows every lock change the limiter view follows.
    connect(this, &MainWindow::updatelimitlock, formlimit2, &FormLimit2::updatelimitlock2);
    connect(this, &MainWindow::updatepeqlock, formeq, &FormEq::updatepeqlock);
    connect(this, &MainWindow::updategainlock, formgain, &FormGain::updategainlock);
    connect(this, &MainWindow::updategainview, formgain, &FormGain::updategainview);
    connect(this, &MainWindow::updatedelayview, formdelay, &FormDelay::updatedelayview);
    connect(this, &MainWindow::updategeqview, formgeq, &FormGeq::updategeqview);
    connect(this, &MainWindow::updatepeqview, formeq, &FormEq::updatepeqview);
    connect(this, &MainWindow::updatelimitview, formlimit, &FormLimit::updatelimitview);
    connect(this, &MainWindow::updatelimitview2, formlimit2, &FormLimit2::updatelimitview2);
    connect(this, &MainWindow::updatesetview, formsetview, &FormSetView::refreshdata);
    connect(this, &MainWindow::refprogram, formsetview, &FormSetView::on_btn_ref1_clicked);
    connect(formeq, &FormEq::sendtogainview, formgain, &FormGain::messgeformpeq);
    connect(formeq, &FormEq::sendtodelayview, formdelay, &FormDelay::messgeformpeq);
}

MainWindow::~MainWindow()
{
    // The port is closed by now, so these reach no unit.
    disconnectall();
    delete dialogabout;
    dialogabout = nullptr;
    delete formgeq;
    delete formgain;
    delete formdelay;
    delete formeq;
    delete formlimit;
    delete formmainview;
    delete formlimit2;
    formgeq = nullptr;
    formgain = nullptr;
    formdelay = nullptr;
    formeq = nullptr;
    formlimit = nullptr;
    formmainview = nullptr;
    formlimit2 = nullptr;
    // The set-device view goes with its sub-window, which the state deletes.
    formsetview = nullptr;
    delete appstate;
    appstate = nullptr;
    // The menus are windows of their own, without a parent to take them along.
    delete filemenu;
    delete devicemenu;
    delete remotemenu;
    delete helpmenu;
}

void MainWindow::buildmenus()
{
    filemenu = new QMenu();
    actaddnew4x8 = new QAction("Add New 4IN8OUT", this);
    actaddnew2x6 = new QAction("Add New 2IN6OUT", this);
    actaddnew2x4 = new QAction("Add New 2IN4OUT", this);
    filemenu->addAction(actaddnew4x8);
    filemenu->addAction(actaddnew2x6);
    filemenu->addAction(actaddnew2x4);
    menuFile->setMenu(filemenu);
    connect(actaddnew4x8, &QAction::triggered, this, &MainWindow::addnewbtns);
    connect(actaddnew2x6, &QAction::triggered, this, &MainWindow::addnewbtns620);
    connect(actaddnew2x4, &QAction::triggered, this, &MainWindow::addnewbtns610);

    devicemenu = new QMenu();
    actfindonline = new QAction("Find Online", this);
    devicemenu->addAction(actfindonline);
    menuView->setMenu(devicemenu);
    connect(actfindonline, &QAction::triggered, this, &MainWindow::finddevice);

    remotemenu = new QMenu();
    actrs232 = new QAction("RS232", this);
    actrs232->setCheckable(true);
    actnoconnection = new QAction("No Connection", this);
    remotemenu->addAction(actrs232);
    remotemenu->addAction(actnoconnection);
    menuEdit->setMenu(remotemenu);
    connect(actrs232, &QAction::triggered, this, &MainWindow::set232);
    connect(actnoconnection, &QAction::triggered, this, &MainWindow::cutconnect);

    helpmenu = new QMenu();
    acthelp = new QAction("Help", this);
    actabout = new QAction("About", this);
    helpmenu->addAction(acthelp);
    helpmenu->addAction(actabout);
    menuHelp->setMenu(helpmenu);
    connect(acthelp, &QAction::triggered, this, &MainWindow::sethelp);
    connect(actabout, &QAction::triggered, this, &MainWindow::setabout);
}

void MainWindow::initviews()
{
    appstate->subwinready = 1;
    placeholder = std::make_unique<DeviceRecord>();
    appstate->curdev = placeholder.get();

    appstate->subwinmain->setWindowState(Qt::WindowMaximized);
    appstate->subwinmain->setWindowFlags(Qt::FramelessWindowHint);
    appstate->subwinmain->setGeometry(0, 0, 919, 605);

    QMdiSubWindow *const hidden[] = {
        appstate->subwingain,
        appstate->subwindelay,
        appstate->subwinlimit,
        appstate->subwinpeq,
        appstate->subwingeq,
        appstate->subwinpeak,
        appstate->subwinset,
    };
    for (QMdiSubWindow *w : hidden) {
        w->setWindowFlags(Qt::FramelessWindowHint);
        const bool tall = w == appstate->subwingeq || w == appstate->subwinset;
        w->setGeometry(0, 0, 919, tall ? 608 : 605);
        w->hide();
    }

    appstate->eqchno = 0;
    appstate->gainchno = 0;
    appstate->geqchno = 0;
    appstate->delaychno = 0;
    appstate->limitchno = 0;
    appstate->peqch = 0;
    appstate->geqch = 0;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A sequence still running ends with the port; it leaves no box behind a closed window.
    appstate->windowclosed = 1;
    // The port closes now: what the editors still hold for an online unit goes first.
    if (appstate->curdev->online && comctrl.portopen)
        SendPacer::flushall();
    comctrl.closecom();
    // The FIR and phase windows have no parent to take them along.
    if (formeq)
        formeq->closewindows();
    event->accept();
}

void MainWindow::startgui()
{
    if (startguirunning) {
        // Asked for during the running one's waits by one that read into the record (a
        // connect clicked meanwhile): what the running one derived may predate that read, so
        // it runs once more when it ends. The frame address stays on the unit it made current.
        appstate->curtype = appstate->curdev->devtype;
        appstate->curaddr = appstate->curdev->devaddr;
        startguiagain = true;
        return;
    }
    DeviceRecord *rec = finddevicerec(appstate->curtype, appstate->curaddr);
    if (!rec) {
        // No such unit: stay with the current one, and put the frame address back on it.
        appstate->curtype = appstate->curdev->devtype;
        appstate->curaddr = appstate->curdev->devaddr;
        // Before any unit is chosen the placeholder is current: what the tool bar loaded
        // into it (a file opened after a search) must still reach the views.
        if (devicelist.contains(appstate->curdev))
            return;
        rec = appstate->curdev;
    }
    startguirunning = true;
    do {
        startguiagain = false;
        makecurrent(rec);
        rec = appstate->curdev;
    } while (startguiagain);
    startguirunning = false;
}

void MainWindow::unitchosen()
{
    if (startguirunning) {
        // A device button clicked into a running startgui's waits (a held one repeats) is
        // dropped: the frame address stays on the unit the running one made current.
        appstate->curtype = appstate->curdev->devtype;
        appstate->curaddr = appstate->curdev->devaddr;
        return;
    }
    startgui();
}

void MainWindow::makecurrent(DeviceRecord *rec)
{
    // The views take no edits but the mutes until each shows the record made current.
    appstate->viewsreloading = 1;
    appstate->gainbusy = 1;
    appstate->delaybusy = 1;
    appstate->geqbusy = 1;
    appstate->peqbusy = 1;
    appstate->limitbusy = 1;
    appstate->limit2busy = 1;

    appstate->curdev = rec;
    refreshstatus();
    emit updatesetview();
    formlimit2->updatealllimitvalues2();

    const DeviceRecord *d = appstate->curdev;
    appstate->inlinked
        = (d->linkmask[0] == 1 && d->linkmask[1] == 2 && d->linkmask[2] == 4 && d->linkmask[3] == 8)
        ? 0
        : 1;
    appstate->outlinked = d->outputslinked();

    const int modelindex = unitmodel::modelindexof(rec->devtype);
    if (modelindex >= 0) {
        emit updatemainview(modelindex);
        emit updategainview(modelindex);
        emit updatedelayview(modelindex);
        emit updategeqview(modelindex);
        emit updatepeqview(modelindex);
        emit updatelimitview(modelindex);
        emit updatelimitview2(modelindex);
    }

    appstate->gainbusy = 0;
    appstate->delaybusy = 0;
    appstate->geqbusy = 0;
    appstate->peqbusy = 0;
    appstate->limitbusy = 0;
    appstate->limit2busy = 0;
    appstate->viewsreloading = 0;
}

void MainWindow::setButtonView(int viewindex)
{
    QPushButton *const buttons[] = { pushButton, pushButton_2, pushButton_3, pushButton_6,
        pushButton_5, pushButton_8, pushButton_7 };
    if (viewindex < 0 || viewindex > 6)
        return;
    // The buttons are auto-exclusive: checking one releases the others.
    buttons[viewindex]->setChecked(true);
}

void MainWindow::refreshstatus()
{
    formtoolbutton->refreshconnectbtn();
    if (appstate->curdev->online) {
        comshow->setText("Online...");
        btnonlinetype->setStyleSheet("background-image:url(:/buttons/skin/aonline.png);");
    } else {
        comshow->setText("Disconnect");
        btnonlinetype->setStyleSheet("background-image:url(:/buttons/skin/aoutline.png);");
    }
    repaint();
}

void MainWindow::on_pushButton_clicked()
{
    formmainview->updatemetubtn();
    emit updatemainlock();
    showmainview();
}

void MainWindow::on_pushButton_2_clicked()
{
    formgain->updatemutebtns();
    emit updategainlock();
    showgainview();
}

void MainWindow::on_pushButton_3_clicked()
{
    emit updatedelaylock();
    showdelayview();
}

// The form has no pushButton_4, so this is never reached; the graphic EQ has no view button.
void MainWindow::on_pushButton_4_clicked()
{
    emit updategeqlock();
    showgeqview();
}

void MainWindow::on_pushButton_5_clicked()
{
    emit updatelimitlock();
    showlimitview();
}

void MainWindow::on_pushButton_6_clicked()
{
    formeq->updategainmute();
    emit updatepeqlock();
    showpeqview();
}

void MainWindow::on_pushButton_8_clicked()
{
    showpeakview();
}

void MainWindow::builddialogs()
{
    if (!dialogabout)
        dialogabout = new DialogAbout(this);
    if (!dialogcom)
        dialogcom = new DialogCom(this);
}

void MainWindow::setabout()
{
    builddialogs();
    dialogabout->exec();
}

void MainWindow::sethelp()
{
    openhelpfile();
}

void MainWindow::on_menuEdit_clicked() { }
void MainWindow::on_menuFile_clicked() { }
void MainWindow::on_menuHelp_clicked() { }
void MainWindow::on_menuView_clicked() { }

// ---------------------------------------------------------------------------------------------
// Search, connection and reply slots: filled in with the device search and connection work.
// ---------------------------------------------------------------------------------------------

namespace {
const int noselect = 34;
const int searchpasses = 31;

QString slotlabelfor(byte type, byte addr)
{
    QString prefix;
    switch (type) {
    case 0x18:
        prefix = QStringLiteral("4IN8OUT:");
        break;
    case 0x16:
        prefix = QStringLiteral("2IN6OUT:");
        break;
    case 0x14:
        prefix = QStringLiteral("2IN4OUT:");
        break;
    default:
        break;
    }
    return prefix + QStringLiteral("%1").arg(addr, 2, 16, QLatin1Char('0'));
}

int firstfreeslot()
{
    for (int i = 0; i < FormChTool::slotcount; ++i)
        if (!appstate->slotused[i])
            return i;
    return -1;
}

// A byte of a reply text, two hex digits at character pos; missing digits read as 0.
byte textbyte(const QString &text, int pos)
{
    bool ok = false;
    const int v = text.mid(pos, 2).toInt(&ok, 16);
    return ok && text.size() >= pos + 2 ? byte(v) : 0;
}

// Units share the bus and some report unasked: a reply from any other unit than the current
// one must not land in the current record. The codec keeps the reply it is dispatching.
bool fromcurrentunit()
{
    const QString &reply = comctrl.currentreply;
    return textbyte(reply, 6) == appstate->curdev->devtype
        && textbyte(reply, 8) == appstate->curdev->devaddr;
}

// Data bytes the reply being dispatched really carried: the signals' fixed cuts run on into
// the checksum and end marker, so a short reply would otherwise be read as data.
int dispatcheddata()
{
    return replydatalength(comctrl.currentreply);
}
}

// The port in use, by its own name: the full device path does not fit the status label.
void MainWindow::showportok()
{
    comshow->setText(portshortname(comctrl.getportname()) + QStringLiteral(":OK"));
}

void MainWindow::finddevice()
{
    // A search closes, probes and reopens ports: never between another sequence's requests.
    AckOperation operation;
    if (!operation)
        return;
    initcomlist();
    if (comctrl.portopen)
        comctrl.closecom();
    for (byte &b : appstate->slotonline)
        b = 0;
    comctrl.devicefound = false;
    comctrl.portindex = 0;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The window's close ends the search with the port.
    for (int p = 0; p < searchpasses && !appstate->windowclosed; ++p) {
        if (p == 0) {
            if (comctrl.findcom() == QLatin1String("nocom"))
                break;
            if (comctrl.opencom())
                sendfinddevices();
            waitms(200);
        } else if (p >= 2) {
            if (comctrl.portopen) {
                waitms(100);
                comctrl.closecom();
            }
            if (appstate->windowclosed)
                break;
            const QString next = comctrl.findnextcom();
            if (next == QLatin1String("endcom"))
                break;
            if (next != QLatin1String("nocom") && comctrl.opencom())
                sendfinddevices();
            waitms(200);
        }
        if (comctrl.devicefound)
            break;
    }
    // A search that heard nobody leaves no port open behind it.
    if ((!comctrl.devicefound || appstate->windowclosed) && comctrl.portopen)
        comctrl.closecom();
    QApplication::restoreOverrideCursor();
    if (comctrl.devicefound) {
        showportok();
        actrs232->setChecked(true);
    } else {
        comshow->setText(QStringLiteral("Can't Open"));
        actrs232->setChecked(false);
    }
    emit updateguibtns(noselect);
}

// A unit answered a search (or a connect): mark its button online, or give it the first
// free one.
static void registerunit(MainWindow *w, byte type, byte addr)
{
    const QString label = slotlabelfor(type, addr);
    if (hasdevicerec(type, addr)) {
        for (int i = 0; i < FormChTool::slotcount; ++i) {
            if (appstate->slotused[i] && slotlabel(i) == label) {
                appstate->slotonline[i] = 1;
                emit w->updateguibtns(noselect);
                return;
            }
        }
        return;
    }
    const int slot = firstfreeslot();
    if (slot < 0)
        return;
    getdevicerec(type, addr);
    appstate->slotused[slot] = 1;
    appstate->slotonline[slot] = 1;
    setslotlabel(slot, label);
    emit w->updateguibtns(noselect);
}

void MainWindow::findcomok(byte type, byte addr)
{
    registerunit(this, type, addr);
}

void MainWindow::addautofind(byte type, byte addr)
{
    registerunit(this, type, addr);
}

// A unit added by hand for offline editing, at the first address of its model not yet known.
static void addnewunit(MainWindow *w, byte type, quint8 &nextaddr)
{
    const int slot = firstfreeslot();
    if (slot < 0)
        return;
    while (hasdevicerec(type, nextaddr))
        ++nextaddr;
    appstate->slotused[slot] = 1;
    getdevicerec(type, nextaddr);
    setslotlabel(slot, slotlabelfor(type, nextaddr));
    w->addedcount += 1;
    // Select the button just filled (counted from 1): after a search the added unit's slot
    // and the count of hand-added units differ.
    emit w->updateguibtns(slot + 1);
}

void MainWindow::addnewbtns()
{
    addnewunit(this, 0x18, nextaddr18);
}

void MainWindow::addnewbtns620()
{
    addnewunit(this, 0x16, nextaddr16);
}

void MainWindow::addnewbtns610()
{
    addnewunit(this, 0x14, nextaddr14);
}

void MainWindow::set232()
{
    if (!actrs232->isChecked()) {
        if (comctrl.portopen)
            comctrl.closecom();
        comshow->setText(QStringLiteral("DisConnect"));
        return;
    }
    if (comctrl.devicefound && comctrl.portopen)
        return;
    if (!comctrl.devicefound && comctrl.portopen) {
        comctrl.closecom();
        comshow->setText(QStringLiteral("DisConnect"));
        return;
    }
    builddialogs();
    connect(&comctrl, &CComCtrl::refreshcomdlg, dialogcom, &DialogCom::refreshcomdlg,
        Qt::UniqueConnection);
    if (!comctrl.devicefound)
        comctrl.findcom();
    if (comctrl.opencom())
        showportok();
    else
        comshow->setText(QStringLiteral("Can't Open"));
}

void MainWindow::cutconnect()
{
    actrs232->setChecked(false);
    if (comctrl.portopen)
        comctrl.closecom();
    comshow->setText(QStringLiteral("DisConnect"));
    for (byte &b : appstate->slotonline)
        b = 0;
    emit updateguibtns(noselect);
}

// The adapter was pulled (or the line's far end closed) while connected: the units on it are
// offline, as after a disconnect; their records and the views keep what they hold for offline
// editing and saving.
void MainWindow::portlost(QString portname)
{
    if (!comctrl.portopen)
        return;
    cutconnect();
    for (DeviceRecord *d : std::as_const(devicelist))
        d->online = 0;
    appstate->curdev->online = 0;
    refreshstatus();
    updatelocks();
    tellportlost(portname);
}

// Once the operation that was running has given up with its own message: a box in the middle
// of its waits, or over its box, would cut into it.
void MainWindow::tellportlost(const QString &portname)
{
    // The form makes the main window itself modal; any other modal window is a box or dialog.
    QWidget *const modal = QApplication::activeModalWidget();
    if (QApplication::overrideCursor() || (modal && modal != this) || AckOperation::running()) {
        QTimer::singleShot(100, this, [this, portname] { tellportlost(portname); });
        return;
    }
    QMessageBox::warning(this, QStringLiteral("Port Lost"),
        QStringLiteral("Port %1 was lost: the units on it are offline.").arg(portname));
}

void MainWindow::connectdevice()
{
    DeviceRecord *dev = appstate->curdev;
    if (dev->online) {
        dev->namesloaded = 0;
        // Edits still waiting in the editors' send timers would never reach the unit.
        SendPacer::flushall();
        senddisconnect();
        return;
    }
    // The connect and the read that follows are one sequence of requests: one started
    // while another runs (a tool-bar download) is refused.
    AckOperation operation(AckOperation::program);
    if (!operation)
        return;
    // The waits below process events: the connect, its answer and the read are this unit's,
    // on this port.
    const RequestUnit unit;
    if (unit.left())
        return; // no port open: nothing would go out
    sendconnect();
    dev->connectflag = 0;
    // The unit is not online until it answers, so only another unit chosen or the port closed
    // ends the wait early.
    for (int i = 0; i < 11 && !dev->connectflag && !unit.left(); ++i)
        waitms(100);
    if (!dev->connectflag) {
        // A connect the unit may still take is undone, to this unit though another one was
        // chosen meanwhile: with it current again, left() asks only whether the port is still
        // the one the connect went out on.
        const ScopedCurrent to(dev);
        if (!unit.left())
            senddisconnect();
        return;
    }
    waitms(50);
    showmainview();
    setButtonView(0);
    loadcurprogram(unit);
}

void MainWindow::connectok(QString text)
{
    DeviceRecord *dev = appstate->curdev;
    if (textbyte(text, 0) != dev->devtype || textbyte(text, 2) != dev->devaddr)
        return;
    if (text.mid(4, 2) == QLatin1String("03")) {
        dev->online = 0;
        refreshstatus();
        updatelocks();
        showmainview();
        return;
    }
    if (dispatcheddata() < 6)
        return; // too short to hold the lock state and the program: not a connect answer
    dev->online = 1;
    dev->lockstate = textbyte(text, 10);
    dev->curprogram = textbyte(text, 18);
    dev->connectflag = 1;
    refreshstatus();
    findcomok(appstate->curtype, appstate->curaddr);
    updatelocks();
    if (dev->lockstate == 2 || dev->lockstate == 4)
        showmainview();
}

// The set-device view and every view's lock follow the current unit's online and lock state.
void MainWindow::updatelocks()
{
    emit updatesetview();
    emit updatemainlock();
    emit updategainlock();
    emit updatedelaylock();
    emit updategeqlock();
    emit updatelimitlock();
    emit updatepeqlock();
}

void MainWindow::loadcurprogram(const RequestUnit &unit)
{
    DeviceRecord *const dev = unit.record();
    comshow->setText(QStringLiteral("Load Data..."));
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Another unit made current, the unit gone offline or the port closed end the read at
    // once: the senders address the current unit. A partly read program is not the unit's
    // program, so the record keeps what it held.
    const bool complete
        = !unit.gone() && AckRequest::sweepworkingprogram(120, 11) == AckRequest::acked;
    waitms(50);
    // A read that ended with its unit or port changed nothing: the views show that record
    // already, or the unit chosen since.
    if (complete || !unit.gone())
        startgui();
    QApplication::restoreOverrideCursor();
    if (complete) {
        dev->dataname = QStringLiteral("Online Data");
    } else if (!appstate->windowclosed) {
        QMessageBox::critical(this, QStringLiteral("Load Data Failed"),
            QStringLiteral("Can't Read Device Program\nPlease Try Again"));
    }
}

void MainWindow::readprogramname(QString text)
{
    if (fromcurrentunit())
        appstate->curdev->setprogramname(text, dispatcheddata());
}

void MainWindow::loadcurprogramdata(QString text)
{
    if (fromcurrentunit())
        appstate->curdev->setprogramblock(text, dispatcheddata());
}

void MainWindow::writeok(QString text)
{
    if (fromcurrentunit())
        appstate->curdev->setwriteok(text, dispatcheddata());
}

void MainWindow::muterevok(QString text)
{
    if (!fromcurrentunit())
        return;
    appstate->curdev->setmuterev(text, dispatcheddata());
    formmainview->updatemetubtn();
    formgain->updatemutebtns();
}

void MainWindow::loadcurprogramisready()
{
    if (fromcurrentunit())
        appstate->curdev->readyflag = 1;
}

void MainWindow::loadcurprogram1to25isokflag()
{
    if (fromcurrentunit())
        appstate->curdev->rxflag = 1;
}

void MainWindow::loadwritecurprogram1to25isokflag()
{
    if (fromcurrentunit())
        appstate->curdev->txflag = 1;
}

void MainWindow::loadcopy()
{
    if (fromcurrentunit())
        appstate->curdev->copyflag = 1;
}

// A reply too short to hold a name answers nothing: the wait goes on and the name is asked
// again, as a short block is.
void MainWindow::loadname()
{
    if (fromcurrentunit() && dispatcheddata() >= DeviceRecord::namereply)
        appstate->curdev->nameflag = 1;
}

void MainWindow::getgainisok()
{
    if (fromcurrentunit())
        appstate->curdev->gainflag = 1;
}

void MainWindow::lockreturn(bool ok)
{
    if (fromcurrentunit() && dispatcheddata() >= 1)
        appstate->curdev->lockresult = ok ? 1 : 0;
}

void MainWindow::logreturn()
{
    if (fromcurrentunit())
        appstate->logoacks += 1;
}

void MainWindow::on_pushButton_7_clicked()
{
    if (appstate->curdev->online) {
        showsetview();
        emit refprogram();
        return;
    }
    QMessageBox::critical(this, QStringLiteral("Refresh Program Failed"),
        QStringLiteral("Can't Refresh Program List\nPlease Connect First"));
    showsetview();
}
