#ifndef BANDRIG_H
#define BANDRIG_H

// The band panel as the PEQ view holds it, until that view exists: the real PEQ plot above
// the panel, wired as the view wires them, and the view's reload of a channel.
#include "ccurvewidget.h"
#include "comboitem.h"
#include "formeqbtns.h"
#include "formeqdraw.h"
#include "ui_formeqdraw.h"
#include "viewfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

struct BandRig : QWidget
{
    FormEqDraw *plot = nullptr;
    Formeqbtns *panel = nullptr;

    BandRig()
    {
        resize(860, 260 + 370);
        plot = new FormEqDraw(this);
        plot->setGeometry(0, 0, 860, 260);
        panel = new Formeqbtns(this);
        panel->setGeometry(0, 260, 748, 370);
        CCurveWidget *c = curve();
        connect(panel, &Formeqbtns::peqredrawallbtns, c, &CCurveWidget::redrawallbtns);
        connect(panel, &Formeqbtns::peqredraw, c, &CCurveWidget::redrawbtn);
        connect(panel, &Formeqbtns::peqredrawbypass, c, qOverload<>(&QWidget::update));
        connect(plot, &FormEqDraw::btnschangevalue, panel, &Formeqbtns::btnschangegainvalue);
        connect(plot, &FormEqDraw::btnschanged, panel, &Formeqbtns::btnschanged);
    }

    CCurveWidget *curve() const { return plot->ui->widgetshow; }

    // What the view does when the user picks a channel.
    void pick(int ch)
    {
        appstate->peqbusy = 1;
        appstate->peqch = ch;
        appstate->eqchno = ch + 1;
        panel->updatepeqtypes(ch);
        panel->updatepeqfreq(ch);
        panel->updatepeqgain(ch);
        panel->updatepeqq(ch);
        panel->updatepeqbypassbtns(ch);
        waitms(150);
        appstate->peqbusy = 0;
    }

    static QString sfx(int band) { return band == 0 ? QString() : QString("_%1").arg(band + 1); }
    template <class W> W *w(const QString &base, int band) const
    {
        return panel->findChild<W *>(base + sfx(band));
    }
    QSlider *slider(const QString &kind, int band) const
    {
        return w<QSlider>("sldreq" + kind, band);
    }
    QLineEdit *edit(const QString &kind, int band) const
    {
        return w<QLineEdit>("Editeq" + kind, band);
    }
    QPushButton *button(const QString &base, int band) const { return w<QPushButton>(base, band); }
    QComboBox *combo(int band) const { return w<QComboBox>("cbxHPFSlope", band); }

    // Chooses a band type from the combo's list, as a click on its item would.
    bool picktype(int band, int type) { return clickitem(combo(band), type); }
};

// A record whose every band is peaking, 0 dB, Q 2.9, at frequencies spread over the axis.
inline void plainbands(DeviceRecord *dev)
{
    for (int ch = 0; ch < DeviceRecord::channels; ++ch) {
        dev->linkmask[ch] = byte(ch < 4 ? 1 << ch : 1 << (ch - 4));
        dev->bypassflags[ch] = 0;
        for (int b = 0; b < DeviceRecord::bands; ++b) {
            dev->peq[ch][b] = { 0, 100 + 20 * b, 300, 14 };
            dev->allpassvalue[ch][b] = 0;
        }
    }
}

// A band as the record holds it: type (hex)/freq/gain/q.
inline QString bandtext(const PeqBand &p)
{
    return QString("%1/%2/%3/%4")
        .arg(p.bandtype, 2, 16, QChar('0'))
        .arg(p.freq)
        .arg(p.gain)
        .arg(p.q);
}

#endif
