#ifndef PEQRIG_H
#define PEQRIG_H

// The whole program's window connected to one emulated unit, as a user connects it (search,
// pick, connect), with the PEQ view shown: the real overview, gain view and band panel
// around it, wired as start-up wires them. Frames are read back at the unit. The program's
// waits run at 0.3 of their time, so that a unit change, which reloads every view, stays
// short.
#include "../connect/rig.h"
#include "ccurvewidget.h"
#include "comboitem.h"
#include "formeq.h"
#include "formeqbtns.h"
#include "formfir.h"
#include "formgain.h"
#include "formmainview.h"
#include "senders.h"
#include "ui_formeq.h"
#include "unitbench.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSlider>

struct PeqRig
{
    std::unique_ptr<Rig> rig;
    EmuUnit *unit = nullptr;
    byte type = 0x18;

    bool start(byte unittype = 0x18)
    {
        type = unittype;
        rig = std::make_unique<Rig>(1, 0.3);
        unit = &rig->bus().addunit(type, 1);
        rig->connectfirst();
        if (!appstate->curdev->online)
            return false;
        QTest::mouseClick(rig->w->pushButton_6, Qt::LeftButton);
        return activate() && formeq->isVisible();
    }
    void stop() { rig.reset(); }

    DeviceRecord *dev() const { return appstate->curdev; }
    EmuBench &bus() { return rig->bus(); }
    Ui::FormEq *ui() const { return formeq->form(); }
    SendPacer &pacer() const { return formeq->pacing(); }

    // A known record: plain bands, 0 dB, no mute, bypass or link, every output's crossover
    // at 100 (68.8 Hz) and 300 (3.3 kHz) with Butterworth 12 slopes, its FIR setting flat
    // in IIR mode. The view shows it again on its current channel; the send timer is the
    // test's to drive, and the unit has seen nothing yet.
    void reset()
    {
        DeviceRecord *d = dev();
        for (int ch = 0; ch < DeviceRecord::channels; ++ch) {
            d->linkmask[ch] = byte(ch < 4 ? 1 << ch : 1 << (ch - 4));
            d->bypassflags[ch] = 0;
            d->chgain[ch] = { 0, 400 };
            for (int b = 0; b < DeviceRecord::bands; ++b)
                d->peq[ch][b] = { 0, 100 + 20 * b, 300, 14 };
        }
        for (int o = 0; o < DeviceRecord::outputs; ++o) {
            d->highpass[o] = { 2, 100 };
            d->lowpass[o] = { 2, 300 };
            d->fir[o] = FirSetting { 0, 0, 200, 300, 220, 320, 0, 2, 3, 6 };
        }
        appstate->inlinked = 0;
        appstate->outlinked = 0;
        pacer().sendtimer->stop();
        formeq->bands()->pacing().sendtimer->stop();
        appstate->eqchno = formeq->curch + 1;
        formeq->updateeq();
        pacer().flush();
        formeq->bands()->pacing().flush();
        formgain->pacing().flush();
        pacer().tick = 0;
        activate();
        bus().clearframes();
    }

    // The main window active again: the FIR window takes the activation when it comes to
    // the front, and controls that act only with the keyboard focus need their window
    // active.
    bool activate()
    {
        QWidget *w = rig->w;
        w->activateWindow();
        QApplication::setActiveWindow(w);
        return QTest::qWaitForWindowActive(w);
    }
    bool focus(QWidget *w)
    {
        if (!activate())
            return false;
        w->setFocus(Qt::OtherFocusReason);
        return w->hasFocus();
    }

    template <class W = QWidget> W *find(const QString &name) const
    {
        return formeq->findChild<W *>(name);
    }
    void click(const QString &name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    // The twelve channel buttons as seen: 'x' shown and checked, 'o' shown, '-' hidden.
    QString channelbar() const
    {
        const char *names[]
            = { "eqbtnina", "eqbtninb", "eqbtninc", "eqbtnind", "eqbtnout1", "eqbtnout2",
                  "eqbtnout3", "eqbtnout4", "eqbtnout5", "eqbtnout6", "eqbtnout7", "eqbtnout8" };
        QString s;
        for (const char *n : names) {
            const QPushButton *b = find<QPushButton>(n);
            s += b->isHidden() ? '-' : (b->isChecked() ? 'x' : 'o');
        }
        return s;
    }
    // Picks a channel with the view's own button.
    void pick(int chindex)
    {
        const char *names[] = { "eqbtnina", "eqbtninb", "eqbtninc", "eqbtnind" };
        click(chindex < 4 ? QString(names[chindex]) : QString("eqbtnout%1").arg(chindex - 3));
    }
    // Types into a field and finishes it with Return, as a user would.
    template <class Field> bool enter(Field *field, const QString &text)
    {
        if (!focus(field))
            return false;
        typeinto(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        return true;
    }
    // Chooses an item from a combo's list with the mouse; the combo has the focus as after
    // a click on it.
    bool choose(QComboBox *c, int index) { return focus(c) && clickitem(c, index); }

    // Makes a unit of that type at address 2 current, as choosing it on the device bar
    // does; it is offline. current() goes back to the connected unit.
    void other(byte othertype)
    {
        getdevicerec(othertype, 2);
        appstate->curtype = othertype;
        appstate->curaddr = 2;
        rig->w->startgui();
    }
    void current()
    {
        appstate->curtype = type;
        appstate->curaddr = 1;
        rig->w->startgui();
    }

    // Ticks of the view's send timer.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            formeq->timetosend();
    }
    // Runs the send timer until what is due has gone out.
    void drain() { ticks(12); }
    // Whether n frames of the code have reached the unit, and no more within a moment.
    bool arrived(int code, int n)
    {
        if (n > 0 && !bus().waitforframes(code, n, 3000))
            return false;
        QTest::qWait(100);
        return bus().count(code) == n;
    }
};

// The crossover command a unit must receive: output code, side (0 high-pass, 1 low-pass),
// slope, frequency index low byte first.
inline QByteArray xoverframe(byte type, int chindex, int side, int slope, int freq)
{
    QByteArray data;
    data.append(char(wirecode(chindex)));
    data.append(char(side));
    data.append(char(slope));
    data.append(char(freq & 0xff));
    data.append(char(freq >> 8));
    return emuwire::commandframe(type, 1, 0x23, data);
}

// The FIR command: output code, type, window, order with the FIR switch in bit 7, then two
// frequency indexes.
inline QByteArray firframe(
    byte type, int chindex, int firtype, int window, int order, bool fir, int a, int b)
{
    QByteArray data;
    data.append(char(wirecode(chindex)));
    data.append(char(firtype));
    data.append(char(window));
    data.append(char(order | (fir ? 0x80 : 0)));
    data.append(char(a & 0xff));
    data.append(char(a >> 8));
    data.append(char(b & 0xff));
    data.append(char(b >> 8));
    return emuwire::commandframe(type, 1, 0x24, data);
}

inline QList<QByteArray> raws(const QList<EmuFrame> &frames)
{
    QList<QByteArray> list;
    for (const EmuFrame &f : frames)
        list << f.raw;
    return list;
}

#endif
