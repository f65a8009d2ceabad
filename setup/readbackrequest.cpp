/*
 * Runs a change on the unit in three calls: begin, send, then readback. begin pushes the busy
 * cursor, and one pop answers it, either in fail() or at the end of a complete readback. A
 * successful send leaves the cursor pushed for readback; after a false result the owner must stop,
 * since another failure would pop again.
 */
#include "readbackrequest.h"

#include "appstate.h"
#include "setviewcommon.h"
#include "timing.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>

namespace {
// Each block request waits this long before its reply timer starts.
const unsigned blocksettle = 150;
}

ReadBackRequest::ReadBackRequest(
    QWidget *owner, QProgressDialog &progress, QTimer *replytimer, bool *timedout)
    : owner(owner)
    , progress(progress)
    , replytimer(replytimer)
    , timedout(timedout)
{
}

void ReadBackRequest::begin(const QString &title, int value)
{
    progress.setWindowTitle(title);
    progress.setLabelText(title);
    progress.setWindowFlags(Qt::ToolTip);
    progress.setValue(value);
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

bool ReadBackRequest::send(const AckRequest::Send &send, unsigned settlems, int timeoutms, int step)
{
    AckRequest request(replytimer, timedout);
    // With step 5, the third try puts the bar at 15.
    const AckRequest::Result r = request.run(appstate->curdev->copyflag, send,
        { settlems, timeoutms }, [this, step](int tryno) { progress.setValue(step * tryno); });
    if (r == AckRequest::acked)
        return true;
    fail();
    return false;
}

bool ReadBackRequest::readback(int timeoutms, int base, const std::function<void()> &done)
{
    // Taken before the waits, so the name set afterwards goes to this record even if the current
    // unit changes meanwhile.
    DeviceRecord *const dev = RequestUnit().record();
    AckRequest request(replytimer, timedout);
    const bool complete = request.readworkingprogram({ blocksettle, timeoutms },
        [this, base](int block, int) { progress.setValue(base + 2 * block); });
    if (!complete) {
        fail();
        return false;
    }
    waitms(50);
    progress.setValue(80);
    progress.setValue(90);
    waitms(50);
    dev->dataname = QStringLiteral("Online Data");
    done();
    progress.setValue(100);
    QApplication::restoreOverrideCursor();
    return true;
}

// The bar and cursor are settled before the modal box, which would otherwise sit under a busy
// cursor until dismissed.
void ReadBackRequest::fail()
{
    progress.setValue(100);
    QApplication::restoreOverrideCursor();
    if (!setview::ending())
        QMessageBox::critical(
            owner, QStringLiteral("Copy Data Failed"), QStringLiteral("please try again"));
}
