#ifndef STRIKE_H
#define STRIKE_H

// A fault struck at one moment of a request sequence of the set-device view or of a set-up
// dialog, with a second online unit on the line: the port closed through the Remote menu's
// "No Connection", the unit's own disconnect answer taking it offline, or the other unit
// chosen on the device bar, which waits for the sequence's end and is no fault.
#include "session.h"

#include "ccomctrl.h"
#include "emuframe.h"
#include "testfiles.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

// The session's unit at address 1, current, and a second one at address 2, both connected.
class TwoUnits : public Session
{
public:
    explicit TwoUnits(double scale)
        : Session(scale)
        , other(rig.bus().addunit(0x18, 2))
    {
    }

    void connect()
    {
        Session::connect();
        Unhurried u;
        rig.choose(1);
        rig.clickconnect();
        QVERIFY(appstate->curdev->online);
        second = appstate->curdev;
        rig.choose(0);
        first = appstate->curdev;
        QCOMPARE(int(first->devaddr), 1);
        rig.bus().clearframes();
    }

    EmuUnit &other;
    DeviceRecord *first = nullptr;
    DeviceRecord *second = nullptr;
};

// Columns and rows of a table of moments: every moment with every fault, at a scale that keeps
// the row fast, and the real-time rows given.
inline void momentrows(const QList<std::tuple<QString, QString>> &realtime)
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<double>("scale");
    const QStringList moments { "before the first send", "in a settle wait", "after an answer",
        "in the last wait" };
    const QStringList faults { "port closed", "unit offline" };
    for (const QString &m : moments)
        for (const QString &f : faults)
            QTest::newRow(qPrintable(m + ", " + f)) << m << f << 0.1;
    for (const auto &[m, f] : realtime)
        QTest::newRow(qPrintable(m + ", " + f + ", real time")) << m << f << 1.0;
}

// Where in the sequence the fault strikes: its first progress value, a block request the
// unit leaves unanswered (in its settle wait, or past it in its reply wait), or the n-th answer
// to a request of the sequence's code.
struct Target
{
    int code; // 0x61 block reads, 0x60 block writes
    int program; // of the block request struck at
    int block;
    int answers; // "after an answer": struck in the slot of this answer
    int answercode; // the code the answer comes with: 0x61, 0x60, 0x62 recall, 0x64 name, ...
    unsigned settlems; // of the block request struck at
    bool late = false; // a later program of a collection: its unanswered block armed once asked
    int answerblock = -1; // the block of that answer, for a block request
};

class Strike : public QObject
{
public:
    Strike(TwoUnits &s, const QString &moment, const QString &fault, const Target &t)
        : s(s)
        , moment(moment)
        , fault(fault)
        , target(t)
    {
        if (moment == "in a settle wait" || moment == "in the last wait") {
            // Armed once the program is asked for: a collection's earlier programs answer.
            QObject::connect(&watch, &QTimer::timeout, this, [this] { look(); });
            watch.start(2);
        }
        if (moment == "after an answer") {
            // Within the answer's slot no other reply is taken: the unit says it is
            // disconnected in the same write, right after the answer.
            if (fault == "unit offline")
                Rig::disconnectafter(s.unit, t.answercode, t.answerblock);
            const auto counted = [this] {
                if (++answered == target.answers)
                    strike();
            };
            // After the main window's slot: the request's flag is set by then.
            const int c = t.answercode;
            if (c == 0x61)
                QObject::connect(&comctrl, &CComCtrl::loadcurprogram1to25isokflag, this, counted);
            else if (c == 0x60)
                QObject::connect(
                    &comctrl, &CComCtrl::loadwritecurprogram1to25isokflag, this, counted);
            else if (c == 0x62 || c == 0x65 || c == 0x66)
                QObject::connect(&comctrl, &CComCtrl::loadcurprogramisready, this, counted);
            else if (c == 0x64)
                QObject::connect(&comctrl, &CComCtrl::loadname, this, counted);
            else
                QObject::connect(&comctrl, &CComCtrl::loadcopy, this, counted);
        }
    }

    // "before the first send": the progress window's start value, set before any request.
    void follow(QProgressDialog &progress)
    {
        if (moment != "before the first send")
            return;
        QProgressBar *bar = progress.findChild<QProgressBar *>();
        QVERIFY(bar);
        QObject::connect(bar, &QProgressBar::valueChanged, this, [this](int v) {
            if (v >= 0)
                strike();
        });
    }

    void strike()
    {
        if (struck)
            return;
        struck = true;
        watch.stop();
        framesthen = s.rig.bus().frames().size();
        act();
        // From the fault in place: choosing a unit reloads the views first.
        since.start();
    }

    // The sequence ended at once, with the one failure box given, and nothing reached a unit
    // after the fault; the second unit was sent nothing at all.
    void check(const QString &title, const QString &text)
    {
        ended({ title });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(s.driver.boxes.last().kind, QString("critical"));
        QCOMPARE(s.driver.boxes.last().text, text);
    }

    // As check(), for the boxes of these titles in all.
    void ended(const QStringList &titles, qint64 ms = 1500)
    {
        QVERIFY(struck);
        const qint64 took = since.elapsed();
        QVERIFY2(took < ms, qPrintable(QString::number(took)));
        QCOMPARE(s.driver.titles().join(" | "), titles.join(" | "));
        QTest::qWait(100);
        QCOMPARE(s.rig.bus().frames().size(), framesthen);
        QCOMPARE(s.rig.bus().framesto(0x18, 2).size(), 0);
        QVERIFY(!QApplication::overrideCursor());
        if (fault == "unit offline")
            QVERIFY(!s.first->online);
    }

    bool struck = false;

private:
    void act()
    {
        if (fault == "port closed") {
            s.rig.strike(portclosed, s.first);
        } else if (fault == "unit offline") {
            // After an answer it came with that answer.
            if (moment != "after an answer")
                s.rig.strike(unitoffline, s.first);
        } else {
            s.rig.strike(otherunit, s.first);
            // Made current once the sequence is over.
            QCOMPARE(appstate->curdev, s.first);
        }
    }

    bool asked(int block) const
    {
        for (const EmuFrame &f : s.rig.bus().frames(target.code))
            if (f.data.size() >= 2 && f.data.at(0) == target.program && f.data.at(1) == block)
                return true;
        return false;
    }

    void look()
    {
        if (!armed && (!target.late || asked(0))) {
            EmuFault f = EmuFault::never();
            f.onlyblocks = { target.block };
            s.unit.setfault(target.code, f);
            armed = true;
        }
        if (!armed || !asked(target.block))
            return;
        watch.stop();
        if (moment == "in a settle wait")
            strike();
        else
            // Past the settle wait, in the wait for the answer.
            QTimer::singleShot(int(scaledms(target.settlems)) + 40, this, [this] { strike(); });
    }

    TwoUnits &s;
    QString moment;
    QString fault;
    Target target;
    QTimer watch;
    bool armed = false;
    int answered = 0;
    qsizetype framesthen = 0;
    QElapsedTimer since;
};

// The operation clicked saves over a file that already exists.
struct OldFile
{
    explicit OldFile(const QString &suffix)
        : path(dir.filePath("old." + suffix))
    {
        writefile(path, "an older program");
    }
    void intact() const
    {
        QCOMPARE(readfile(path), QByteArray("an older program"));
        QCOMPARE(
            QDir(dir.path()).entryList(QDir::Files), QStringList { QFileInfo(path).fileName() });
    }
    QTemporaryDir dir; // before path, which is made from it
    QString path;
};

// Block requests of a program read or write, struck at the block that fits the moment.
inline Target blocks(const QString &moment, int code, int program, int answers)
{
    const int block = moment == "in the last wait" ? 25 : 2;
    return { code, program, block, answers, code, 150, false, (answers - 1) % 26 };
}

#endif
