#include "mainwindow.h"

#include "ackrequest.h"
#include "appstate.h"
#include "ccomctrl.h"
#include "devicerecord.h"
#include "dialogabout.h"
#include "dialogcom.h"
#include "editgate.h"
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
#include "senders.h"
#include "sendpacer.h"
#include "showviews.h"
#include "startup.h"
#include "unitmodel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <utility>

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
    // Queued: the operation's caller finishes first.
    AckOperation::setendwatch(
        [this] { QMetaObject::invokeMethod(this, &MainWindow::takechosen, Qt::QueuedConnection); });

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
    AckOperation::setendwatch({});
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

    // A menu runs an event loop of its own while it is open, which holds a running sequence in
    // its waits for as long as the menu stays open: none opens while an operation runs.
    for (QPushButton *b : { menuFile, menuView, menuEdit, menuHelp })
        EditGate::guardoperation(b);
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
    // The FIR and phase windows are windows of their own: closing this one leaves them open.
    if (formeq)
        formeq->closewindows();
    event->accept();
    // The program ends with its window, also when the close came inside a wait.
    endprogram();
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
    for (;;) {
        startguiagain = false;
        makecurrent(rec);
        // Inside an operation (the reload of a connect or a download) the choice waits for
        // its end.
        DeviceRecord *const next
            = EditGate::operating() ? nullptr : std::exchange(chosenmeanwhile, nullptr);
        // Past the window's close no more views are rebuilt.
        if (next && next != appstate->curdev && !appstate->windowclosed) {
            // The user's last choice on the device bar: what the editors took in the reload
            // goes to its own unit first.
            SendPacer::flushall();
            appstate->curtype = next->devtype;
            appstate->curaddr = next->devaddr;
            rec = next;
        } else if (startguiagain) {
            rec = appstate->curdev;
        } else {
            break;
        }
    }
    startguirunning = false;
    // Not inside the caller's waits: the caller of a reload may be an operation still running.
    if (EditGate::haskept())
        QMetaObject::invokeMethod(this, &MainWindow::takechosen, Qt::QueuedConnection);
}

void MainWindow::unitchosen()
{
    if (startguirunning || EditGate::operating()) {
        // A device button clicked into a running startgui's waits, or while an operation runs
        // on the current unit (made current at once, it would end the operation between two
        // requests, leaving the unit part of a program or a logo): its unit becomes current
        // once the running one is done, the last such click counting (a held one repeats).
        // Until then frames go to the unit current now, and the bar shows that one.
        if (DeviceRecord *rec = finddevicerec(appstate->curtype, appstate->curaddr))
            chosenmeanwhile = rec;
        appstate->curtype = appstate->curdev->devtype;
        appstate->curaddr = appstate->curdev->devaddr;
        return;
    }
    startgui();
}

void MainWindow::takechosen()
{
    // A running startgui takes the choice when its reload is over, and calls again for the
    // press; a running operation calls again when it ends.
    if ((!chosenmeanwhile && !EditGate::haskept()) || startguirunning || EditGate::operating()
        || appstate->windowclosed)
        return;
    // Not behind the box the operation ended with: the user reads it about the unit it was for.
    QWidget *const modal = QApplication::activeModalWidget();
    if (modal && modal != this) {
        QTimer::singleShot(100, this, &MainWindow::takechosen);
        return;
    }
    DeviceRecord *const next = std::exchange(chosenmeanwhile, nullptr);
    if (next && next != appstate->curdev) {
        // As a click does: what the editors hold goes to its own unit first.
        SendPacer::flushall();
        appstate->curtype = next->devtype;
        appstate->curaddr = next->devaddr;
        startgui();
        return;
    }
    // The unit chosen last is current and its views show it: the press acts on it.
    if (const std::function<void()> press = EditGate::takekept())
        press();
}

void MainWindow::makecurrent(DeviceRecord *rec)
{
    // The views take no edits but the mutes until each shows the record made current.
    appstate->viewsreloading = 1;
    EditGate::refresh();
    appstate->gainbusy = 1;
    appstate->delaybusy = 1;
    appstate->geqbusy = 1;
    appstate->peqbusy = 1;
    appstate->limitbusy = 1;
    appstate->limit2busy = 1;

    appstate->curdev = rec;
    formchtool->markcurrent();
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
    EditGate::refresh();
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

void MainWindow::on_pushButton_7_clicked()
{
    // As the tool bar's set button: no box and no list read inside a sequence's or a reload's
    // waits. The view shows what it holds, and the list follows once they are over, unless
    // the user has moved on to another view by then.
    const auto readlist = [this] {
        if (appstate->curdev->online) {
            showsetview();
            emit refprogram();
            return;
        }
        QMessageBox::critical(this, QStringLiteral("Refresh Program Failed"),
            QStringLiteral("Can't Refresh Program List\nPlease Connect First"));
        showsetview();
    };
    if (EditGate::keep([readlist] {
            if (viewshown(appstate->subwinset))
                readlist();
        })) {
        showsetview();
        return;
    }
    readlist();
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
