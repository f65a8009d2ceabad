// The form slots' by-name connection: on trees of objects with awkward names, the same
// connections (and the same warnings) as the toolkit's own pass.
#include "slotsbyname.h"

#include <QObject>
#include <QStringList>
#include <QTest>

#include <functional>

namespace {
QStringList *warnings = nullptr;

void collect(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (warnings && type == QtWarningMsg)
        warnings->append(msg);
}
}

class Emitter : public QObject
{
    Q_OBJECT
public:
    explicit Emitter(const QString &name, QObject *parent)
        : QObject(parent)
    {
        setObjectName(name);
    }
    void fireall()
    {
        emit clicked(true);
        emit valueChanged(7);
        emit moved(1, 2);
        emit b_valueChanged(9);
    }
signals:
    void clicked(bool checked = false);
    void valueChanged(int v);
    void moved(int x, int y);
    void b_valueChanged(int v);
};

class Host : public QObject
{
    Q_OBJECT
public:
    QStringList log;
    void fire() { emit pinged(); }
signals:
    void pinged();
public slots:
    void on_a_clicked() { log << "a clicked()"; }
    void on_a_clicked(bool c) { log << QString("a clicked(bool %1)").arg(c); }
    // "a" has b_valueChanged, "a_b" has valueChanged: the object earlier in the tree wins.
    void on_a_b_valueChanged(int v) { log << QString("a_b valueChanged %1").arg(v); }
    // Fewer arguments than the signal gives.
    void on_a_moved(int x) { log << QString("a moved %1").arg(x); }
    // A default argument: the full form is connected, its clone is not.
    void on_deep_moved(int x, int y = 0) { log << QString("deep moved %1 %2").arg(x).arg(y); }
    // Two objects of one name: the first found.
    void on_dup_valueChanged(int v) { log << QString("dup valueChanged %1").arg(v); }
    void on_host_pinged() { log << "host pinged"; }
    void on_missing_clicked() { log << "missing"; }
    void on_clicked() { log << "no name"; }
    void on_a_() { log << "empty signal"; }
    void onnamed_a_clicked() { log << "not a form slot"; }
};

class tst_SlotsByName : public QObject
{
    Q_OBJECT

private slots:
    void sameasthetoolkit_data();
    void sameasthetoolkit();
};

namespace {
struct Tree
{
    Host host;
    QList<Emitter *> emitters;
    Tree(bool reversed)
    {
        host.setObjectName("host");
        auto *a = new Emitter("a", &host);
        auto *ab = new Emitter("a_b", &host);
        auto *dup1 = new Emitter("dup", &host);
        auto *mid = new Emitter(QString(), &host);
        auto *deep = new Emitter("deep", mid);
        auto *dup2 = new Emitter("dup", mid);
        emitters = { a, ab, dup1, mid, deep, dup2 };
        if (reversed) {
            // Creation order decides the tree order, and so which "dup" is found first.
            ab->setParent(nullptr);
            ab->setParent(&host);
            a->setParent(nullptr);
            a->setParent(&host);
        }
    }
    QStringList run(const std::function<void(QObject *)> &connect, QStringList &warned)
    {
        warned.clear();
        warnings = &warned;
        const QtMessageHandler old = qInstallMessageHandler(collect);
        connect(&host);
        qInstallMessageHandler(old);
        warnings = nullptr;
        for (Emitter *e : emitters) {
            host.log << "-- " + e->objectName();
            e->fireall();
        }
        host.fire();
        return host.log;
    }
};
}

void tst_SlotsByName::sameasthetoolkit_data()
{
    QTest::addColumn<bool>("reversed");
    QTest::newRow("created in order") << false;
    QTest::newRow("a after a_b") << true;
}

void tst_SlotsByName::sameasthetoolkit()
{
    QFETCH(bool, reversed);
    Tree theirs(reversed);
    Tree ours(reversed);
    QStringList theirwarnings, ourwarnings;
    const QStringList expected
        = theirs.run([](QObject *o) { QMetaObject::connectSlotsByName(o); }, theirwarnings);
    const QStringList got = ours.run(connectslotsbyname, ourwarnings);
    QCOMPARE(got, expected);
    QCOMPARE(ourwarnings, theirwarnings);
    // The fixture reaches the cases it is about.
    QVERIFY(expected.contains("a moved 1"));
    QVERIFY(expected.contains("deep moved 1 2"));
    QVERIFY(expected.contains("host pinged"));
    QCOMPARE(expected.count("dup valueChanged 7"), 1);
    QVERIFY(!expected.contains("missing"));
    QVERIFY(!theirwarnings.isEmpty());
}

QTEST_GUILESS_MAIN(tst_SlotsByName)
#include "tst_slotsbyname.moc"
