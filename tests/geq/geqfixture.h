#ifndef GEQFIXTURE_H
#define GEQFIXTURE_H

// The GEQ view on a fresh 4-input/8-output record (every band at 0 dB, nothing bypassed,
// no links), shown and loaded, its send timer stopped so a test ticks it by hand.
#include "formgeq.h"
#include "viewfixture.h"

#include <QPushButton>
#include <QSlider>

namespace geqtest {
inline QString suffix(int band)
{
    return band == 0 ? QString() : QString("_%1").arg(band + 1);
}

inline QSlider *slider(QWidget *view, int band)
{
    return view->findChild<QSlider *>("slidergeqgain" + suffix(band));
}

inline QPushButton *bypass(QWidget *view, int band)
{
    return view->findChild<QPushButton *>("btngeqpass" + suffix(band));
}

inline QPushButton *setzero(QWidget *view, int band)
{
    return view->findChild<QPushButton *>("btngeqset0" + suffix(band));
}

inline QPushButton *chbutton(QWidget *view, int chindex)
{
    static const char *const names[]
        = { "btngeqina", "btngeqinb", "btngeqinc", "btngeqind", "btngeqout1", "btngeqout2",
              "btngeqout3", "btngeqout4", "btngeqout5", "btngeqout6", "btngeqout7", "btngeqout8" };
    return view->findChild<QPushButton *>(names[chindex]);
}

// Moves a band slider to a value with the keys a user would press: Home, then page and
// single steps up.
inline void keyto(QSlider *s, int value)
{
    s->setFocus();
    QTest::keyClick(s, Qt::Key_Home);
    for (int i = 0; i < value / 10; ++i)
        QTest::keyClick(s, Qt::Key_PageUp);
    for (int i = 0; i < value % 10; ++i)
        QTest::keyClick(s, Qt::Key_Up);
}

inline FormGeq *freshview()
{
    auto *view = new FormGeq;
    formgeq = view;
    view->pacing().sendtimer->stop();
    return view;
}

inline void settle(FormGeq *view)
{
    view->pacing().pending = 0;
    view->pacing().tick = 0;
}
}

#endif
