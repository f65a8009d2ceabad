#ifndef ACKREQUEST_H
#define ACKREQUEST_H

#include "bytetype.h"

#include <functional>

class DeviceRecord;
class QTimer;

// The unit a request belongs to, reached through the port open then: the one current when
// the running operation began (the user's click), or when the request began outside any
// operation. Gone once that unit is offline or no longer current, or that port has closed
// ("No Connection", a search, the window's close), even when a port was opened again since:
// the senders address the current unit on whatever port is open.
class RequestUnit
{
public:
    RequestUnit();
    bool gone() const;
    // The unit is no longer current, or the port has closed or was opened again. Unlike
    // gone() it does not ask whether the unit is online: a connect waits for that.
    bool left() const;
    DeviceRecord *record() const { return dev; }

private:
    friend class AckOperation;
    struct Current
    {
    };
    explicit RequestUnit(Current);

    DeviceRecord *dev;
    unsigned opens; // the port's open count then, 0 when no port was open
};

// A request the unit acknowledges: the flag is cleared once, then every try clears the
// owner's time-out flag, sends, lets the unit settle, starts the owner's reply timer (whose
// slot sets the time-out flag) and looks at the flag at once and every 350 ms while processing
// events, until it rises or the timer expires. Every request has a budget of sends.
//
// A request belongs to the unit that was current when it began: it ends as soon as that unit
// goes offline or another one is made current, since the senders address the current unit,
// and as soon as the port that was open when it began is closed.
class AckRequest
{
public:
    enum Result {
        acked,
        unanswered, // the budget of sends is spent
        lost, // the unit went offline, is no longer the current one, or the port closed
        refused, // another request is still waiting
    };

    struct Timing
    {
        unsigned settlems; // waited after each send before the reply timer starts
        int timeoutms; // the reply timer, per send
        int sends = budget;
    };

    static constexpr int budget = 11;
    static constexpr unsigned pollms = 350;

    using Send = std::function<void()>;
    // Called after every try with its number, 1 for the first send.
    using AfterTry = std::function<void(int tryno)>;
    // Called after every try of a block read with the block and the try number.
    using AfterBlockTry = std::function<void(int block, int tryno)>;

    AckRequest(QTimer *replytimer, bool *timedout);
    AckRequest(const AckRequest &) = delete;
    AckRequest &operator=(const AckRequest &) = delete;

    Result run(byte &flag, const Send &send, const Timing &timing, const AfterTry &aftertry = {});

    // Blocks first..last of a program into the current record's rxblocks, one request per
    // block. A block's wait ends only when that block has arrived (its rxblockflags entry):
    // a late answer to an earlier block, or one naming another block, does not end it. Stops
    // at the first block that does not come. The caller clears rxblockflags beforehand.
    Result readblocks(
        int program, int first, int last, const Timing &timing, const AfterBlockTry &aftertry = {});

    // The whole working program, per block as readblocks does, and only when all 26 blocks
    // arrived copied into images[0] and unpacked into the record's fields. On any other end
    // the record is left as it was. True when the program was taken.
    bool readworkingprogram(const Timing &timing, const AfterBlockTry &aftertry = {});

    // The 26 blocks of sendimage into program n, one request per block. As in readblocks a
    // block's wait ends only on that block's own acknowledgement (its txblockflags entry),
    // and the write stops at the first of blocks 0..24 that is not acknowledged, sending none
    // after it. Block 25 is sent once: when its answer does not come in time it counts as
    // written all the same. A lost unit or port ends it at once. Clears txblockflags first;
    // true when all 26 entries are set at the end.
    bool writeprogram(int program, const Timing &timing, const AfterBlockTry &aftertry = {});

    // The working program at the connect's pace: every block requested once, gapms apart,
    // without waiting for each answer, then the lowest missing block again, gapms apart, at
    // most `rerequests` times; it needs no reply timer. Taken into images[0] and the fields
    // only when all 26 arrived; acked then. Ends at once, lost, as a request does.
    static Result sweepworkingprogram(unsigned gapms, int rerequests);

    // True while any request of the program waits for its answer.
    static bool waiting();

private:
    QTimer *timer;
    bool *timedout;
};

// Held for the whole of an operation made of acknowledged requests (a recall and the read
// that follows it, a name list). The flags a request waits for are the record's, shared by
// every owner, so only one such operation runs at a time in the program: while one holds it,
// a second one (a click during a wait that shows no modal window) is refused.
//
// The operation takes its unit and port when it begins: every request run under it belongs
// to them, so a sequence ends at its next send once either is gone, not only in its waits.
class AckOperation
{
public:
    enum Kind {
        requests,
        // Reads or writes a whole program: meanwhile the record is about to be replaced, or is
        // not yet what the unit holds, so the editors take no edits.
        program,
    };

    explicit AckOperation(Kind kind = requests);
    ~AckOperation();
    AckOperation(const AckOperation &) = delete;
    AckOperation &operator=(const AckOperation &) = delete;

    // False when another operation was running: the caller does nothing.
    explicit operator bool() const { return held; }
    static bool running();
    // True while a running operation reads or writes a whole program.
    static bool programrunning();
    // The running operation's unit is gone (see RequestUnit); false when none runs.
    static bool gone();
    // Waits ms as waitms does, in steps short enough to end soon after the running operation's
    // unit or port is gone, for the pauses an operation keeps between its requests. False when
    // it is gone.
    static bool wait(unsigned ms);
    // Called each time an operation that reads or writes a whole program begins or ends, for
    // whoever shows the user that the editors take no edits meanwhile.
    static void setprogramwatch(std::function<void()> fn);
    // Called each time any operation ends, once it has let go, for whoever kept something
    // back until it is over.
    static void setendwatch(std::function<void()> fn);

private:
    bool held;
};

#endif // ACKREQUEST_H
