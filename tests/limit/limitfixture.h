#ifndef LIMITFIXTURE_H
#define LIMITFIXTURE_H

// The limiter view's object names, as a user finds the controls on the form, a view loaded
// from a fresh record, and the limiter command a unit must receive, built from the wire
// layout.
#include "emuframe.h"
#include "formlimit.h"
#include "viewfixture.h"

#include <QByteArray>
#include <QString>

enum Control { slidercontrol, fieldcontrol, downcontrol, upcontrol };

inline QString limitname(int param, Control kind, int c)
{
    struct Names
    {
        const char *slider, *field, *down, *up;
    };
    // attack, release, ratio, threshold of the inputs, then of the outputs
    static const Names names[2][4] = {
        { { "sldrlimitina", "Editdelayinmi_", "btndelayinmidown_", "btndelayinmiup_" },
            { "sldrlimitinb", "Editdelayinme_", "btndelayinmedown_", "btndelayinmeup_" },
            { "sldrlimitinc", "Editdelayinfe_", "btndelayinfedown_", "btndelayinfeup_" },
            { "sldrlimitind", "Editlimitinhold", "btndelayinmidown_", "btndelayinmiup_" } },
        { { "sldrlimita", "Editdelayoutmi_", "btndelaymioutdown_", "btndelaymioutup_" },
            { "sldrlimitb", "Editdelayme_", "btndelaymedown_", "btndelaymeup_" },
            { "sldrlimitc", "Editdelayfe_", "btndelayfedown_", "btndelayfeup_" },
            { "sldrlimitd", "Editlimithold", "btndelaymidown_", "btndelaymiup_" } },
    };
    const bool out = c >= 4;
    const int k = out ? c - 4 : c; // place within the inputs or the outputs
    const Names &n = names[out][param];
    const int fieldno = out ? c + 1 : c + 5;
    if (param == FormLimit::threshold) {
        const QString tail = k == 0 ? QString() : QString("_%1").arg(k + 1);
        switch (kind) {
        case slidercontrol:
            return n.slider + tail;
        case fieldcontrol:
            return n.field + tail;
        case downcontrol:
            return n.down + QString::number(13 + k);
        case upcontrol:
            return n.up + QString::number(13 + k);
        }
    }
    switch (kind) {
    case slidercontrol:
        return n.slider + (k == 0 ? QString() : QString::number(k));
    case fieldcontrol:
        return n.field + QString::number(fieldno);
    case downcontrol:
        return n.down + QString::number(fieldno);
    case upcontrol:
        return n.up + QString::number(fieldno);
    }
    return QString();
}

inline QString chbuttonname(int c)
{
    static const char *const names[12] = { "limit_btnina", "limit_btninb", "limit_btninc",
        "limit_btnind", "limit_btnout1", "limit_btnout2", "limit_btnout3", "limit_btnout4",
        "limit_btnout5", "limit_btnout6", "limit_btnout7", "limit_btnout8" };
    return names[c];
}

inline QString modename(int c)
{
    return c == 0 ? QString("comboxlimit") : QString("comboxlimit%1").arg(c + 1);
}

inline QString rowname(int c)
{
    return QString("widgetlimit%1").arg(c + 1);
}

// Every channel's limiter before a test changes it.
const LimiterSetting startlimiter { 1, 200, 2, 100, 4, 0 };

// A fresh PX730 record with startlimiter on every channel and the view loaded from it,
// shown and active, its send timer stopped so that a test ticks it by hand.
struct LimitView
{
    DeviceRecord *dev = nullptr;
    FormLimit *view = nullptr;

    bool open()
    {
        dev = freshstate();
        for (LimiterSetting &l : dev->limiter)
            l = startlimiter;
        view = new FormLimit;
        formlimit = view;
        if (!showactive(view))
            return false;
        view->updatelimitview(0);
        view->pacing().sendtimer->stop();
        view->pacing().tick = 0;
        view->pacing().pending = 0;
        return true;
    }
    void close()
    {
        delete view;
        view = nullptr;
        formlimit = nullptr;
    }
};

inline QByteArray limitframe(byte type, byte addr, int c, const LimiterSetting &l)
{
    QByteArray data;
    data.append(char(c < 4 ? c : 0x10 + c - 4));
    data.append(char(l.mode));
    data.append(char(l.threshold & 0xff));
    data.append(char(l.threshold >> 8));
    data.append(char(l.ratio));
    data.append(char(l.attack & 0xff));
    data.append(char(l.attack >> 8));
    data.append(char(l.release));
    return emuwire::commandframe(type, addr, 0x30, data);
}

#endif
