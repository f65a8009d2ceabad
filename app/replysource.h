#ifndef REPLYSOURCE_H
#define REPLYSOURCE_H

#include "bytetype.h"

#include <QByteArray>
#include <QObject>

// Tells the main window's reply slots which unit sent the reply the codec is dispatching.
// The codec's signals carry only a reply's data; this watches the same chunks the codec
// receives, just before it does, and finds the frame that was cut off the front of the
// codec's receive buffer last.
class ReplySource : public QObject
{
public:
    // Starts watching; each chunk then reaches this watcher ahead of the codec. Later calls
    // do nothing.
    static void attach();

    // Whether the reply being dispatched came from (type, addr). A reply whose source cannot
    // be told (none is being dispatched) is let through.
    static bool from(byte type, byte addr);

private:
    ReplySource() = default;
    void chunk(const QByteArray &c);
    bool find(byte *type, byte *addr) const;

    // The codec's buffer as it is once the last chunk is appended: every frame dispatched
    // since is a stretch of it, and what the codec still holds is its tail.
    QByteArray seen;
};

#endif
