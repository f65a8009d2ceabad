/*
 * Sends requests to a unit and waits for their acknowledgement flags, resending within the limits
 * a Timing gives. Whole-program reads and writes go through run() block by block, while the sweep
 * asks for all blocks first and then re-requests gaps. An AckOperation held around several
 * requests fixes the device record and port opening they belong to, so each RequestUnit made
 * meanwhile compares against that start and ends the work once either has changed. The file-level
 * flags are shared by all instances: one request waits at a time, and one operation is held at a
 * time.
 */
#include "ackrequest.h"

#include "appstate.h"
#include "ccomctrl.h"
#include "devicerecord.h"
#include "senders.h"
#include "sendpacer.h"
#include "timing.h"

#include <QDebug>
#include <QTimer>

#include <cstring>

namespace {
bool requestwaiting = false;
bool operationheld = false;
bool programheld = false;
// Set while an operation is held.
DeviceRecord *operationdev = nullptr;
unsigned operationopens = 0;
std::function<void()> programwatch;
std::function<void()> endwatch;

// Clears a flag when the scope ends, however it ends.
struct Raised
{
    explicit Raised(bool &f)
        : flag(f)
    {
        flag = true;
    }
    // Lowers the flag to false, not to its earlier value, so a scope may raise it only after
    // checking that it was down.
    ~Raised() { flag = false; }
    bool &flag;
};
}

RequestUnit::RequestUnit()
    : dev(operationheld ? operationdev : appstate->curdev)
    , opens(operationheld ? operationopens : (comctrl.portopen ? comctrl.opens : 0))
{
}

RequestUnit::RequestUnit(Current)
    : dev(appstate ? appstate->curdev : nullptr)
    , opens(comctrl.portopen ? comctrl.opens : 0)
{
}

// left() must be tested first: it is true for a null record, which keeps dev->online from being
// read through one.
bool RequestUnit::gone() const
{
    // A request cannot begin on a closed port: it would wait out its whole budget.
    return left() || !dev->online;
}

// Comparing opens catches a port that was closed and opened again: a request begun at opens 3 has
// left once the count is 4, although portopen is true again.
bool RequestUnit::left() const
{
    return !appstate || appstate->curdev != dev || !dev || !comctrl.portopen
        || comctrl.opens != opens;
}

AckRequest::AckRequest(QTimer *replytimer, bool *timedoutflag)
    : timer(replytimer)
    , timedout(timedoutflag)
{
}

AckRequest::Result AckRequest::run(
    byte &flag, const Send &send, const Timing &timing, const AfterTry &aftertry)
{
    if (requestwaiting)
        return refused;
    Raised busy(requestwaiting);
    const RequestUnit unit;

    // Cleared once, not before each try, so a late answer to the first send still counts during
    // the second.
    flag = 0;
    for (int tryno = 1; tryno <= timing.sends; ++tryno) {
        if (unit.gone())
            return lost;
        *timedout = false;
        send();
        waitms(timing.settlems);
        timer->start(scaledms(timing.timeoutms));
        // Bounded by the reply timer, whose slot sets the time-out flag.
        while (!flag && !*timedout && !unit.gone()) {
            qDebug("wait");
            waitms(pollms);
        }
        timer->stop();
        if (aftertry)
            aftertry(tryno);
        // The flag is looked at before the unit, so an answer that came just before a loss or
        // time-out still counts as acked.
        if (flag)
            return acked;
    }
    return unit.gone() ? lost : unanswered;
}

// Program 0 selects the working program. Blocks go in order and the first one not acked ends the
// read with its result; an empty range gives acked without sending.
AckRequest::Result AckRequest::readblocks(
    int program, int first, int last, const Timing &timing, const AfterBlockTry &aftertry)
{
    // The unit's own flags, never those of a unit chosen since the operation began.
    const RequestUnit unit;
    if (unit.gone())
        return lost;
    DeviceRecord *const dev = unit.record();
    for (int b = first; b <= last; ++b) {
        const Send send = [program, b] {
            if (program == 0)
                sendreadcurblock(b);
            else
                sendreadblock(program, b);
        };
        const AfterTry after = [&aftertry, b](int tryno) {
            if (aftertry)
                aftertry(b, tryno);
        };
        const Result r = run(dev->rxblockflags[b], send, timing, after);
        if (r != acked)
            return r;
    }
    return acked;
}

bool AckRequest::readworkingprogram(const Timing &timing, const AfterBlockTry &aftertry)
{
    const RequestUnit unit;
    if (unit.gone())
        return false;
    DeviceRecord *const dev = unit.record();
    std::memset(dev->rxblockflags, 0, sizeof dev->rxblockflags);
    if (readblocks(0, 0, ProgramImage::blockcount - 1, timing, aftertry) != acked)
        return false;
    dev->savereceivedtocur();
    dev->unpackimage();
    return true;
}

bool AckRequest::writeprogram(int program, const Timing &timing, const AfterBlockTry &aftertry)
{
    const RequestUnit unit;
    if (unit.gone())
        return false;
    DeviceRecord *const dev = unit.record();
    dev->clearwriteacks();
    const int last = ProgramImage::blockcount - 1;
    for (int b = 0; b <= last; ++b) {
        Timing t = timing;
        // The last block goes out once because silence after it is accepted below; silence on an
        // earlier block uses up timing.sends and fails the write.
        if (b == last)
            t.sends = 1;
        const Result r = run(
            dev->txblockflags[b], [program, b] { sendprogramblock(b, program); }, t,
            [&aftertry, b](int tryno) {
                if (aftertry)
                    aftertry(b, tryno);
            });
        // Only silence is accepted here; a lost unit or a refused request still fails. Block 25 is
        // hex 19, so program 10 gives "  0a  19".
        if (r == unanswered && b == last) {
            // The answer a unit would have given: program n, block 25.
            dev->setwriteok(
                QStringLiteral("  %1  19").arg(program & 0xff, 2, 16, QLatin1Char('0')));
            qDebug("block 25 of program %d taken as written", program);
        } else if (r != acked) {
            return false;
        }
    }
    return dev->allwriteacked();
}

AckRequest::Result AckRequest::sweepworkingprogram(unsigned gapms, int rerequests)
{
    if (requestwaiting)
        return refused;
    // The sweep sends without run(), so it has to raise the shared flag itself to keep other
    // requests out.
    Raised busy(requestwaiting);
    const RequestUnit unit;
    if (unit.gone())
        return lost;
    DeviceRecord *const dev = unit.record();
    std::memset(dev->rxblockflags, 0, sizeof dev->rxblockflags);
    const auto request = [&](int b) {
        if (unit.gone())
            return false;
        sendreadcurblock(b);
        waitms(gapms);
        return !unit.gone();
    };
    for (int b = 0; b < ProgramImage::blockcount; ++b)
        if (!request(b))
            return lost;
    const auto firstmissing = [dev] {
        for (int b = 0; b < ProgramImage::blockcount; ++b)
            if (!dev->rxblockflags[b])
                return b;
        return -1;
    };
    // Each pass asks for the lowest missing block again. With blocks 4 and 9 missing and three
    // re-requests, 9 is asked for only once 4 has come; if 4 stays silent, it gets all three.
    for (int i = 0; i < rerequests && firstmissing() >= 0; ++i)
        if (!request(firstmissing()))
            return lost;
    if (firstmissing() >= 0)
        return unanswered;
    dev->savereceivedtocur();
    dev->unpackimage();
    return acked;
}

bool AckRequest::waiting()
{
    return requestwaiting;
}

// An operation begun inside another holds nothing: the outer one keeps its unit and kind, and the
// inner destructor leaves them alone.
AckOperation::AckOperation(Kind kind)
    : held(!operationheld)
{
    if (!held)
        return;
    // Edits still due go before a whole program is read or written: sent during a read,
    // after their block came, the unit would hold them and the record, unpacked from the
    // read, would not.
    if (kind == program)
        SendPacer::flushall();
    const RequestUnit unit { RequestUnit::Current {} };
    operationdev = unit.dev;
    operationopens = unit.opens;
    operationheld = true;
    programheld = kind == program;
    if (programheld && programwatch)
        programwatch();
}

AckOperation::~AckOperation()
{
    if (!held)
        return;
    // Kept because the state is cleared before the watches run: programwatch sees programrunning()
    // true at the start and false here, and endwatch can already begin a new operation.
    const bool wasprogram = programheld;
    operationheld = false;
    programheld = false;
    operationdev = nullptr;
    operationopens = 0;
    if (wasprogram && programwatch)
        programwatch();
    // The unit has the program as read or written; the record also holds what the views'
    // reload of it clamped, which the unit gets now, before anything else goes out.
    if (wasprogram)
        SendPacer::flushall();
    if (endwatch)
        endwatch();
}

void AckOperation::setprogramwatch(std::function<void()> fn)
{
    programwatch = std::move(fn);
}

void AckOperation::setendwatch(std::function<void()> fn)
{
    endwatch = std::move(fn);
}

bool AckOperation::running()
{
    return operationheld;
}

bool AckOperation::programrunning()
{
    return programheld;
}

bool AckOperation::gone()
{
    return operationheld && RequestUnit().gone();
}

// Sleeps in steps of at most 50 ms so that a loss ends the wait early: 120 ms is waited as 50, 50
// and 20. Without a held operation gone() is false, so the full time passes and the result is
// true.
bool AckOperation::wait(unsigned ms)
{
    const unsigned step = 50;
    for (unsigned done = 0; done < ms && !gone(); done += step)
        waitms(qMin(step, ms - done));
    return !gone();
}
