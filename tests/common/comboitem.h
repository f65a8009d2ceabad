#ifndef COMBOITEM_H
#define COMBOITEM_H

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

// Chooses an item from a combo's list with the mouse, as a user clicks it: the list opens,
// the item is clicked and the list closes. Whether the combo shows that item after.
inline bool clickitem(QComboBox *c, int index)
{
    c->showPopup();
    QAbstractItemView *v = c->view();
    if (!QTest::qWaitForWindowExposed(v->window()))
        return false;
    const QRect r = v->visualRect(v->model()->index(index, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    for (int i = 0; i < 50 && v->window()->isVisible(); ++i)
        QTest::qWait(10);
    return !v->window()->isVisible() && c->currentIndex() == index;
}

#endif
