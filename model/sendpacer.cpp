#include "sendpacer.h"

#include "timing.h"

#include <QTimer>

QList<SendPacer *> &SendPacer::registry()
{
    static QList<SendPacer *> list;
    return list;
}

SendPacer::SendPacer(QObject *owner, int periodms, int keys, Busy busyflag, int opts)
    : busy(busyflag)
    , options(opts)
    , unsent(keys, 0)
    , queued(keys, 0)
    , period(periodms)
{
    sendtimer = new QTimer(owner);
    sendtimer->start(periodms);
    registry().append(this);
}

SendPacer::~SendPacer()
{
    registry().removeAll(this);
}

bool SendPacer::isbusy() const
{
    return (busy && appstate && appstate->*busy) || (holding && holding());
}

bool SendPacer::isunsent(int key) const
{
    return key >= 0 && key < int(unsent.size()) && unsent[key];
}

int SendPacer::unsentcount() const
{
    int n = 0;
    for (char u : unsent)
        n += u ? 1 : 0;
    return n;
}

void SendPacer::sendone(int key, bool paced)
{
    // While the editor's busy flag is up its sender drops everything; an edit stays due
    // until the flag is down again instead of being lost.
    if (isbusy()) {
        unsent[key] = 1;
        queued[key] = 1;
        return;
    }
    unsent[key] = 0;
    queued[key] = 0;
    const Sender &fn = !paced && sendimmediate ? sendimmediate : send;
    if (fn)
        fn(key);
}

int SendPacer::nextqueued()
{
    // Round robin after the key drained last, so a channel edited again and again cannot
    // hold the others back.
    const int n = int(queued.size());
    for (int i = 1; i <= n; ++i) {
        const int k = (lastqueued + i + n) % n;
        if (queued[k] && unsent[k])
            return k;
        queued[k] = 0;
    }
    return -1;
}

void SendPacer::fire()
{
    pending = 0;
    int key = isunsent(curch) ? curch : -1;
    if (key < 0) {
        // The current channel went out already (an immediate control sends it whole):
        // spend the slot on another edited channel instead.
        for (int k = 0; k < int(unsent.size()) && key < 0; ++k)
            if (unsent[k])
                key = k;
    }
    if (key < 0)
        return;
    sendone(key);
    // Every channel still unsent goes out one per tick from now on.
    queued = unsent;
    lastqueued = key;
}

void SendPacer::ontick()
{
    if (pending >= 4) {
        fire();
        if (options & burstrestart)
            tick = 0;
        return;
    }
    if (++tick >= 5) {
        tick = 0;
        if (pending > 0) {
            fire();
            return;
        }
    }
    const int key = nextqueued();
    if (key >= 0) {
        lastqueued = key;
        sendone(key);
    }
}

void SendPacer::setcurrent(int key)
{
    curch = key;
    if (select)
        select(key);
}

void SendPacer::count(int key, bool edited)
{
    setcurrent(key);
    ++pending;
    // A reload writes what the record already holds: nothing of it is due to the unit.
    if (reloading || ((options & editsonly) && !edited))
        return;
    if (key >= 0 && key < int(unsent.size()))
        unsent[key] = 1;
}

void SendPacer::sendnow(int key)
{
    if (key >= 0 && key < int(unsent.size()))
        sendone(key, false);
}

void SendPacer::flush()
{
    bool spaced = false;
    flush(spaced);
}

void SendPacer::flush(bool &spaced)
{
    QList<int> keys;
    if (isunsent(curch))
        keys.append(curch);
    for (int k = 0; k < int(unsent.size()); ++k)
        if (unsent[k] && k != curch)
            keys.append(k);
    pending = 0;
    for (int key : keys) {
        // A plain pause, no event processing: the caller is about to switch units and
        // must not see other slots run in between; the units want their commands spaced.
        if (spaced)
            pausems(period);
        sendone(key);
        spaced = true;
    }
}

void SendPacer::flushall()
{
    bool spaced = false;
    const QList<SendPacer *> all = registry();
    for (SendPacer *p : all) {
        // A view reloading when the unit changes holds its edits; they belong to this unit,
        // whose record holds them, so they go now rather than later to the next one.
        byte saved = 0;
        if (p->busy && appstate) {
            saved = appstate->*(p->busy);
            appstate->*(p->busy) = 0;
        }
        p->flush(spaced);
        if (p->busy && appstate)
            appstate->*(p->busy) = saved;
    }
}

static int ownbit(int chindex)
{
    return chindex < 4 ? 1 << chindex : 1 << (chindex - 4);
}

bool SendPacer::islinked(int chindex)
{
    if (!appstate || !appstate->curdev || chindex < 0 || chindex > 11)
        return false;
    const unsigned char flag = chindex < 4 ? appstate->inlinked : appstate->outlinked;
    return flag && appstate->curdev->linkmask[chindex] != ownbit(chindex);
}

QList<int> SendPacer::partners(int chindex)
{
    if (!appstate || !appstate->curdev || chindex < 0 || chindex > 11)
        return {};
    const bool linked = (chindex < 4 ? appstate->inlinked : appstate->outlinked) != 0;
    return partners(*appstate->curdev, linked, chindex);
}

QList<int> SendPacer::partners(const DeviceRecord &dev, bool linked, int chindex)
{
    QList<int> list;
    if (!linked || chindex < 0 || chindex > 11 || dev.linkmask[chindex] == ownbit(chindex))
        return list;
    const int mask = dev.linkmask[chindex];
    const int first = chindex < 4 ? 0 : 4;
    const int last = chindex < 4 ? 3 : 11;
    for (int p = first; p <= last; ++p)
        if (p != chindex && (mask & ownbit(p)))
            list.append(p);
    return list;
}

bool SendPacer::starts(int key, bool hasfocus) const
{
    // A reload shows what the record holds for each channel; it never copies one to another.
    if (reloading)
        return false;
    const int c = firstchindex + key;
    return islinked(c) && (hasfocus || changing == c + 1);
}

bool SendPacer::change(
    int key, bool hasfocus, const std::function<void(int)> &movepartner, bool edited)
{
    const int c = firstchindex + key;
    const int n = c + 1;
    if (!islinked(c)) {
        count(key, edited);
        return true;
    }
    if (starts(key, hasfocus)) {
        const QList<int> others = partners(c);
        lastlinked = n;
        for (int p : others)
            if (p > c)
                lastlinked = p + 1;
        for (int p : others)
            movepartner(p - firstchindex);
    }
    if (lastlinked != n)
        return false;
    count(key, edited);
    return true;
}
