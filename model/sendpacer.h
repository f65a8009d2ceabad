#ifndef SENDPACER_H
#define SENDPACER_H

#include "appstate.h"

#include <QList>

#include <functional>
#include <vector>

class QObject;
class QTimer;

// Send pacing and channel links, one object per editor (and per sender of an editor that has
// several). Every edit goes into the record at once; the editor counts it here and the send
// timer batches a slider drag into few commands: at once when four or more changes are
// pending, otherwise on every fifth tick. Every channel with an unsent edit is remembered, so
// an edit on one channel followed by one on another before the flush is not lost: the flush
// sends the current channel, then one more remembered channel on each following tick.
//
// An edit belongs to the unit that was current when it was counted: it goes to that unit, with
// that unit's values, though another one has become current meanwhile, and is held while that
// unit's own hold (evaluated as if it were current) or the busy flag says so.
//
// Keys are chindex 0..11 for the gain and delay views. An editor whose keys are a run of
// channels starting elsewhere (outputs 0..7) names the first one with setfirstchindex; any
// other key range works as long as the link helpers are not used on it.
class SendPacer
{
public:
    using Sender = std::function<void(int key)>;
    using Selector = std::function<void(int key)>;
    using Busy = byte AppState::*;

    enum Option {
        // A flush at four or more pending changes also starts the five-tick count afresh;
        // without it the periodic flush keeps its own rhythm.
        burstrestart = 1,
        // A counted change leaves its key unsent only when the handler stored a new value
        // (count's `edited`): a refresh that writes back what the record holds sends nothing.
        // Without it every change counted outside a reload is an edit.
        editsonly = 2,
    };

    // Creates `sendtimer` as a child of owner with the given period and starts it. The owner
    // connects its timeout to its own timetosend() slot, which calls ontick().
    SendPacer(QObject *owner, int periodms, int keys, Busy busy = nullptr, int options = 0);
    ~SendPacer();
    SendPacer(const SendPacer &) = delete;
    SendPacer &operator=(const SendPacer &) = delete;

    void setsender(Sender fn) { send = std::move(fn); }
    // Sends an immediate control; without one the paced sender serves both.
    void setimmediatesender(Sender fn) { sendimmediate = std::move(fn); }
    // Called whenever a key becomes the current one (to check its channel button).
    void setselector(Selector fn) { select = std::move(fn); }
    // Key k stands for channel chindex + k in move, starts and change.
    void setfirstchindex(int chindex) { firstchindex = chindex; }
    // A hold of the editor's own beside the busy flag (a reload flag it keeps itself): while
    // it answers true nothing is sent and what is due stays, as while the flag is up.
    void setholding(std::function<bool()> fn) { holding = std::move(fn); }

    QTimer *sendtimer = nullptr;
    int tick = 0; // ticks since the last periodic flush, 0..4
    int pending = 0; // counted changes since the last flush
    int curch = 0; // key the next flush sends
    int lastlinked = 0; // chno (chindex + 1) counting the current linked change
    int changing = 0; // chno whose slider the program itself is moving, 0 when none
    // Set by the editor while it loads its widgets from the record: the changes this makes
    // are counted as usual but are not edits, so nothing of them is sent, except a value the
    // handler stored in place of the record's (one a slider clamped), which the unit must get.
    // The editor runs the handler for a clamp also where the slider stood at it already.
    bool reloading = false;

    // One tick of the send timer.
    void ontick();
    // key becomes the one the next flush sends (its channel button is checked).
    void setcurrent(int key);
    // A counted change of key: it becomes current and, unless it is a reload's or (under
    // editsonly) stored nothing new, is remembered as unsent. While the busy flag is up
    // nothing is sent; what is due stays. While a whole program is read or written
    // (AckOperation::program) nothing at all is sent: what is counted then is the views'
    // reload of that program, and it goes out when the operation ends (flushall).
    // edited: the handler stored a value the record did not hold yet (it decides under
    // editsonly and while reloading).
    void count(int key, bool edited = true);
    // An immediate control: key is sent now, outside the pacing; the command carries the
    // key's whole setting, so nothing of it is left unsent.
    void sendnow(int key);
    // Sends every remembered key at once, current first, one period apart.
    void flush();
    bool isunsent(int key) const;
    int unsentcount() const;

    // A move the program makes itself: the slider handler treats it like a user drag.
    template <class F> void move(int key, F fn)
    {
        changing = firstchindex + key + 1;
        fn();
        changing = 0;
    }

    // Whether a change of key starts a linked change: the key is linked and its slider has
    // the keyboard focus or the program is moving it. Otherwise it is alone or follows.
    bool starts(int key, bool hasfocus) const;

    // Slider change rules on key c. hasfocus: the slider has the keyboard focus (the program
    // moving it is tested here). movepartner(p) sets partner key p's slider to the same
    // value, which runs p's own handler as a follower. The caller has already shown and
    // stored the value for c; edited goes to count. Returns whether the change was counted.
    bool change(
        int key, bool hasfocus, const std::function<void(int)> &movepartner, bool edited = true);

    // Link helpers on chindex 0..11, from the current record's masks and the group flags. A
    // partner is a channel the record's model has: one the unit lacks is never linked.
    static bool islinked(int chindex);
    static QList<int> partners(int chindex);
    // The same for a given record and group flag, for callers that must keep to the unit an
    // edit was made on while another may have become current.
    static QList<int> partners(const DeviceRecord &dev, bool linked, int chindex);

    // Sends what every editor has pending, also while an editor's busy flag is up. Call before
    // the current unit changes (before curtype and curaddr are rewritten): what is due on the
    // current unit goes to it now. What a hold keeps back stays due on its own unit.
    // Called too when an operation that read or wrote a whole program has ended: what the
    // views' reload counted meanwhile (a value a slider clamped) goes to its unit then, before
    // anything else, and is dropped when that unit is offline or its port has closed since.
    static void flushall();

private:
    // An edit not yet sent, and the unit it was made on: the current record then, and the
    // port's open count (0 with the port closed). held: counted while a whole program was read
    // or written, so it belongs to that unit on that port only, even while current.
    struct Due
    {
        DeviceRecord *rec;
        unsigned opens;
        bool held = false;
    };

    void flush(bool &spaced);
    void sendone(int key, bool paced = true);
    bool sendto(int key, Due due, bool paced);
    void markdue(int key);
    bool isdue(int key, const DeviceRecord *rec) const;
    void fire();
    int nextqueued();
    bool isbusy() const;

    Sender send;
    Sender sendimmediate;
    Selector select;
    std::function<bool()> holding;
    Busy busy;
    int options;
    int firstchindex = 0;
    std::vector<QList<Due>> unsent; // per key, the edits not yet sent, oldest first
    std::vector<char> queued; // left over from the last flush, drained one per tick
    int lastqueued = -1;
    int period;

    static QList<SendPacer *> &registry();
};

#endif
