#ifndef SLOTSCAN_H
#define SLOTSCAN_H

#include <QMetaMethod>
#include <QObject>
#include <QStringList>

// The by-name slots of a view (on_<object>_<signal>) that bind to nothing, because no child
// has that name or it has no such signal: such a control would stay dead without any other
// sign. bound counts those that do bind.
inline QStringList unboundslots(const QObject *view, int &bound)
{
    QStringList unbound;
    bound = 0;
    const QMetaObject *mo = view->metaObject();
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
        const QByteArray sig = mo->method(i).methodSignature();
        if (!sig.startsWith("on_"))
            continue;
        const int cut = sig.lastIndexOf('_');
        const QObject *o = view->findChild<QObject *>(QString::fromLatin1(sig.mid(3, cut - 3)));
        if (o && o->metaObject()->indexOfSignal(sig.mid(cut + 1).constData()) >= 0)
            ++bound;
        else
            unbound << QString::fromLatin1(sig);
    }
    return unbound;
}

#endif
