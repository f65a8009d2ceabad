#include "sendpacer.h"

#include "ackrequest.h"
#include "ccomctrl.h"
#include "scopedcurrent.h"
#include "timing.h"
#include "unitmodel.h"

#include <QTimer>

namespace {
DeviceRecord *currentrec()
{
    return appstate ? appstate->curdev : nullptr;
}

// A port closed, or closed and opened again, is not the one an edit was made over.
unsigned portstamp()
{
    return comctrl.portopen ? comctrl.opens : 0;
}
}

QList<SendPacer *> &SendPacer::registry()
{
    static QList<SendPacer *> list;
    return list;
}

SendPacer::SendPacer(QObject *owner, int periodms, int keys, Busy busyflag, int opts)
    : busy(busyflag)
    , options(opts)
    , unsent(keys)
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
    return key >= 0 && key < int(unsent.size()) && !unsent[key].isEmpty();
}

int SendPacer::unsentcount() const
{
    int n = 0;
    for (const QList<Due> &u : unsent)
        n += u.isEmpty() ? 0 : 1;
    return n;
}

bool SendPacer::isdue(int key, const DeviceRecord *rec) const
{
    for (const Due &d : unsent[key])
        if (d.rec == rec)
            return true;
    return false;
}

void SendPacer::markdue(int key)
{
    if (!isdue(key, currentrec()))
        unsent[key].append(Due { currentrec(), portstamp(), AckOperation::programrunning() });
}

// True when the edit went out.
bool SendPacer::sendto(int key, Due due, bool paced)
{
    QList<Due> &list = unsent[key];
    const auto forget = [&] { list.removeIf([&](const Due &d) { return d.rec == due.rec; }); };
    const Sender &fn = !paced && sendimmediate ? sendimmediate : send;
    // Nothing may come between the blocks of a program or after its read: it goes when the
    // operation has ended.
    if (AckOperation::programrunning()) {
        if (!isdue(key, due.rec))
            list.append(Due { due.rec, due.opens, true });
        return false;
    }
    if (due.held
        && (!devicelist.contains(due.rec) || !due.rec->online || due.opens != portstamp())) {
        // The operation's unit or port is gone: what its reload clamped goes nowhere.
        forget();
        return false;
    }
    if (due.rec == currentrec()) {
        // While the editor's busy flag is up its sender drops everything; an edit stays due
        // until the flag is down again instead of being lost.
        if (isbusy()) {
            markdue(key);
            return false;
        }
        forget();
        if (fn)
            fn(key);
        return true;
    }
    if (!devicelist.contains(due.rec) || !due.rec->online || due.opens != portstamp()) {
        // Its unit is offline or its port has closed: the unit can no longer be reached as
        // it was, and a connect reads its program into the record anyway. The edit is no
        // longer due; it was not sent, and nothing counts it as sent.
        forget();
        return false;
    }
    // The senders and the holds read the current unit: for the time of the send it is the
    // one the edit was made on.
    ScopedCurrent scope(due.rec);
    if (isbusy())
        return false;
    forget();
    if (fn)
        fn(key);
    return true;
}

void SendPacer::sendone(int key, bool paced)
{
    // One command per call, the oldest edit of the key that may go now.
    const QList<Due> due = unsent[key];
    for (const Due &d : due)
        if (sendto(key, d, paced))
            break;
    queued[key] = isunsent(key) ? 1 : 0;
}

int SendPacer::nextqueued()
{
    // Round robin after the key drained last, so a channel edited again and again cannot
    // hold the others back.
    const int n = int(queued.size());
    for (int i = 1; i <= n; ++i) {
        const int k = (lastqueued + i + n) % n;
        if (queued[k] && isunsent(k))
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
            if (isunsent(k))
                key = k;
    }
    if (key < 0)
        return;
    sendone(key);
    // Every channel still unsent goes out one per tick from now on.
    for (int k = 0; k < int(unsent.size()); ++k)
        queued[k] = isunsent(k) ? 1 : 0;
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
    // A reload writes what the record already holds: nothing of it is due to the unit, but a
    // value a slider clamped is in the record now and not in the unit. While a whole program
    // is read or written the views take no input, so what is counted then is their reload of
    // that program; it is held until the operation has ended (sendto).
    if ((reloading || (options & editsonly)) && !edited)
        return;
    if (key >= 0 && key < int(unsent.size()))
        markdue(key);
}

void SendPacer::sendnow(int key)
{
    if (key < 0 || key >= int(unsent.size()))
        return;
    // It goes to the current unit now, whatever other units still have due.
    sendto(key, Due { currentrec(), portstamp() }, false);
    queued[key] = isunsent(key) ? 1 : 0;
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
        if (isunsent(k) && k != curch)
            keys.append(k);
    pending = 0;
    for (int key : keys) {
        const QList<Due> due = unsent[key];
        for (const Due &d : due) {
            // A plain pause, no event processing: the caller is about to switch units and
            // must not see other slots run in between; the units want their commands spaced.
            if (spaced)
                pausems(period);
            sendto(key, d, true);
            spaced = true;
        }
        queued[key] = isunsent(key) ? 1 : 0;
    }
}

void SendPacer::flushall()
{
    bool spaced = false;
    const QList<SendPacer *> all = registry();
    for (SendPacer *p : all) {
        // A view reloading when the unit changes holds its edits; they belong to their unit,
        // whose record holds them, so they go now.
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

static bool unithas(int chindex)
{
    return appstate && appstate->curdev
        && unitmodel::channelshown(unitmodel::modelindexof(appstate->curdev->devtype), chindex);
}

static int ownbit(int chindex)
{
    return chindex < 4 ? 1 << chindex : 1 << (chindex - 4);
}

bool SendPacer::islinked(int chindex)
{
    if (!appstate || !appstate->curdev || chindex < 0 || chindex > 11)
        return false;
    return !partners(chindex).isEmpty();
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
    // A program's mask may name a channel the unit lacks: the group's edit would be counted
    // and sent for that one, and the channel the user moved would never reach the unit.
    const int model = unitmodel::modelindexof(dev.devtype);
    for (int p = first; p <= last; ++p)
        if (p != chindex && (mask & ownbit(p)) && unitmodel::channelshown(model, p))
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
    // A reload shows each channel from its own record, linked or not: what a slider clamped is
    // that channel's own, and due to it, unless the unit lacks the channel and so takes nothing
    // for it.
    if (reloading || !islinked(c)) {
        count(key, edited && (!reloading || unithas(c)));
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
