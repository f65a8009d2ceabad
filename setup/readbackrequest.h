#ifndef READBACKREQUEST_H
#define READBACKREQUEST_H

#include "ackrequest.h"

#include <QString>

#include <functional>

class QProgressDialog;
class QTimer;
class QWidget;

// A change the unit makes to its own working program (a link, a copy): one request the unit
// acknowledges through copyflag, then the working program read back into the current record.
// The owner's progress window follows both; every failure ends in the owner's failure box
// with the record as it was.
class ReadBackRequest
{
public:
    ReadBackRequest(QWidget *owner, QProgressDialog &progress, QTimer *replytimer, bool *timedout);

    // Shows the progress window titled `title` at `value` and the busy cursor.
    void begin(const QString &title, int value);

    // Sends until the unit acknowledges, at most 11 times; after try t the progress is
    // step × t. False when it never did: the failure box was shown.
    bool send(const AckRequest::Send &send, unsigned settlems, int timeoutms, int step);

    // Reads the 26 blocks of the working program, each waited for up to timeoutms and asked for
    // at most 11 times; after a try of block b the progress is base + 2 × b. Only a complete
    // read is unpacked into the record, which then names its data "Online Data" and `done`
    // runs (the owner tells every view to reload); otherwise the failure box.
    bool readback(int timeoutms, int base, const std::function<void()> &done);

private:
    void fail();

    QWidget *owner;
    QProgressDialog &progress;
    QTimer *replytimer;
    bool *timedout;
};

#endif
