#ifndef SESSION_H
#define SESSION_H

// The program's window connected to an emulated unit, for the tests of the set-device view's
// program operations, with helpers to read what the unit received.
#include "formsetview.h"
#include "modaldriver.h"
#include "programs.h"
#include "rig.h"
#include "showviews.h"
#include "ui_formsetview.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTableWidget>

namespace session {
inline Ui::FormSetView *form()
{
    return formsetview->ui;
}

inline QByteArray blanks(int n)
{
    return QByteArray(n, ' ');
}

// The data bytes of every frame of one code the unit received.
inline QList<QByteArray> sent(EmuBench &bus, int code)
{
    QList<QByteArray> data;
    for (const EmuFrame &f : bus.frames(code))
        data << f.data;
    return data;
}

inline QList<QByteArray> names(int first, int last)
{
    QList<QByteArray> data;
    for (int n = first; n <= last; ++n)
        data << QByteArray(1, char(n));
    return data;
}

inline QList<QByteArray> blockreads(int program, int first, int last)
{
    QList<QByteArray> data;
    for (int b = first; b <= last; ++b)
        data << (QByteArray(1, char(program)) + char(b));
    return data;
}

inline QList<int> steps(int from, int to, int step)
{
    QList<int> v;
    for (int x = from; x <= to; x += step)
        v << x;
    return v;
}

// Progress values of a working-program read: start 1, 3 × block, then 80, 90, 100.
inline QList<int> workingread()
{
    return QList<int> { 1 } + steps(0, 75, 3) + QList<int> { 80, 90, 100 };
}

// The blocks a run of block reads asked for, a block asked again at once counted once: a
// resend after a slow answer under load does not change it.
inline QList<int> blocksasked(EmuBench &bus)
{
    QList<int> blocks;
    for (const EmuFrame &f : bus.frames(0x61))
        if (blocks.isEmpty() || blocks.last() != f.data.at(1))
            blocks << f.data.at(1);
    return blocks;
}

inline int askedfor(EmuBench &bus, int block)
{
    int n = 0;
    for (const EmuFrame &f : bus.frames(0x61))
        n += f.data.at(1) == block;
    return n;
}

// The program's waits at a scale where a unit's answer always comes in time, for the steps
// a test only needs done.
class Unhurried
{
public:
    Unhurried()
        : old(timescale())
    {
        settimescale(0.1);
    }
    ~Unhurried() { settimescale(old); }

private:
    double old;
};

// Types text into an edit key by key, also characters the test library's key table lacks.
inline void type(QLineEdit *edit, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

// The record's parameter fields as an image, to tell whether a read unpacked anything.
inline QByteArray fields(DeviceRecord *dev)
{
    dev->packimage();
    return dev->packedimage.tobytes();
}
}

using namespace session;

// The program's window connected to an emulated 4-in/8-out unit at address 1, with the
// set-device view shown and its progress values recorded.
class Session
{
public:
    explicit Session(double scale, quint8 type = 0x18)
        : rig(1, scale)
        , unit(rig.bus().addunit(type, 1))
    {
    }

    void connect()
    {
        Unhurried u;
        rig.search();
        rig.choose(0);
        rig.clickconnect();
        QVERIFY(appstate->curdev->online);
        showsetview();
        QProgressBar *bar = formsetview->progress.findChild<QProgressBar *>();
        QVERIFY(bar);
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [this](int v) {
            if (v >= 0)
                values << v;
        });
        rig.bus().clearframes();
    }

    void click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

    // The names of programs 1 to 40, then the frames and values forgotten.
    void refresh()
    {
        Unhurried u;
        click(form()->btn_ref);
        QCOMPARE(rig.bus().count(0x64), 40);
        rig.bus().clearframes();
        values.clear();
    }

    // Shows a tab and clicks a row of its table, as the user does; -1 leaves no current row.
    void select(int tab, int row)
    {
        QTabBar *bar = form()->tabWidget->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QCOMPARE(form()->tabWidget->currentIndex(), tab);
        QTableWidget *t = tab == 0 ? form()->progwidget : form()->effectwidget;
        if (row < 0) {
            t->setCurrentItem(nullptr);
            return;
        }
        QTest::mouseClick(
            t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(row, 0)).center());
        QCOMPARE(t->currentRow(), row);
    }

    QString cell(int row, int column) const
    {
        return form()->progwidget->item(row, column)->text();
    }

    Rig rig;
    EmuUnit &unit;
    ModalDriver driver;
    QList<int> values;
};

#endif
