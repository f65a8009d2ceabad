#include "slotsbyname.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

#include <algorithm>

namespace {
// The toolkit's own category for these warnings, so that they read and filter the same.
Q_LOGGING_CATEGORY(lcslotsbyname, "qt.core.qmetaobject.connectslotsbyname")

// The signal of `co` that the slot's remainder `signal` (e.g. "valueChanged(int)") names:
// the exact signature, else the first signal whose signature starts with it, its closing
// parenthesis left off (a slot may take fewer arguments than the signal gives).
QMetaMethod findsignal(const QObject *co, const QByteArray &signal, const QByteArray &slot)
{
    const QMetaObject *smo = co->metaObject();
    const int exact = smo->indexOfSignal(signal.constData());
    if (exact >= 0)
        return smo->method(exact);
    const QByteArray stem = signal.left(signal.size() - 1);
    QMetaMethod found;
    QList<QByteArray> compatible;
    for (int k = smo->methodCount() - 1; k >= 0; --k) {
        const QMetaMethod m = smo->method(k);
        if (m.methodType() == QMetaMethod::Signal && m.methodSignature().startsWith(stem)) {
            found = m;
            compatible.prepend(m.methodSignature());
        }
    }
    if (compatible.size() > 1)
        qCWarning(lcslotsbyname,
            "QMetaObject::connectSlotsByName: Connecting slot %s with the first of the "
            "following compatible signals: %s",
            slot.constData(), compatible.join(", ").constData());
    return found;
}
}

void connectslotsbyname(QObject *o)
{
    const QMetaObject *mo = o->metaObject();
    QObjectList list = o->findChildren<QObject *>();
    list << o;
    // Every object by its name, in the order the toolkit's pass tries them.
    QHash<QByteArray, QList<int>> byname;
    for (int j = 0; j < list.size(); ++j) {
        const QByteArray name = list.at(j)->objectName().toLatin1();
        if (!name.isEmpty())
            byname[name].append(j);
    }
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QByteArray slot = mo->method(i).methodSignature();
        if (!slot.startsWith("on_"))
            continue;
        // An object name ends where an underscore does; every such name may be the one.
        QList<std::pair<int, int>> candidates; // (place in the list, length of the name)
        const int open = slot.indexOf('(');
        for (int p = 3; p < open; ++p) {
            if (slot.at(p) != '_')
                continue;
            const auto it = byname.constFind(slot.mid(3, p - 3));
            if (it == byname.cend())
                continue;
            for (int j : *it)
                candidates.append({ j, p - 3 });
        }
        std::sort(candidates.begin(), candidates.end());
        bool found = false;
        for (const auto &[j, length] : candidates) {
            QObject *co = list.at(j);
            const QMetaMethod signal = findsignal(co, slot.mid(length + 4), slot);
            if (!signal.isValid())
                continue;
            if (QObject::connect(co, signal, o, mo->method(i))) {
                found = true;
                break;
            }
        }
        if (found) {
            // The slot is connected; its overloads made for default arguments are not.
            while (
                i + 1 < mo->methodCount() && (mo->method(i + 1).attributes() & QMetaMethod::Cloned))
                ++i;
        } else if (!(mo->method(i).attributes() & QMetaMethod::Cloned)
            && slot.lastIndexOf('_', open - 1) > 3) {
            // Only a slot of the form on_<name>_<signal> is reported.
            qCWarning(lcslotsbyname, "QMetaObject::connectSlotsByName: No matching signal for %s",
                slot.constData());
        }
    }
}
