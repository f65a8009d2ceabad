// The main window's search and connection: finding units on the ports, connecting one and
// reading its working program, and the codec's replies that land in the current record.
#include "mainwindow.h"

#include "ackrequest.h"
#include "appstate.h"
#include "ccomctrl.h"
#include "devicerecord.h"
#include "dialogcom.h"
#include "editgate.h"
#include "formchtool.h"
#include "formgain.h"
#include "formmainview.h"
#include "portlist.h"
#include "scopedcurrent.h"
#include "senders.h"
#include "sendpacer.h"
#include "showviews.h"
#include "timing.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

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
    if (QApplication::overrideCursor() || (modal && modal != this) || EditGate::operating()) {
        QTimer::singleShot(100, this, [this, portname] { tellportlost(portname); });
        return;
    }
    QMessageBox::warning(this, QStringLiteral("Port Lost"),
        QStringLiteral("Port %1 was lost: the units on it are offline.").arg(portname));
}

void MainWindow::connectdevice()
{
    // No click reaches the connect buttons while a sequence runs (this connect and its read
    // included): a disconnect between two block writes would leave the unit running part of a
    // program, and the second click of a double click would undo the connect it belongs to.
    DeviceRecord *dev = appstate->curdev;
    if (dev->online) {
        dev->namesloaded = 0;
        // Edits still waiting in the editors' send timers would never reach the unit.
        SendPacer::flushall();
        senddisconnect();
        return;
    }
    // The connect and the read that follows are one sequence of requests.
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
    // The unit is not online until it answers, so only the port closed ends the wait early (a
    // unit chosen meanwhile waits for the operation's end).
    for (int i = 0; i < 11 && !dev->connectflag && !unit.left(); ++i)
        waitms(100);
    if (!dev->connectflag) {
        // A connect the unit may still take is undone, to this unit whatever is current:
        // with it current, left() asks only whether the port is still the one the connect
        // went out on.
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
