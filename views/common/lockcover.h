#ifndef LOCKCOVER_H
#define LOCKCOVER_H

#include <Qt>

#include <utility>
#include <vector>

class QWidget;

// The controls a view's lock cover lies over, each with the focus policy its form gave it.
// The cover takes the clicks; while it is up no control keeps or takes the keyboard focus
// either, so no key changes a setting of a locked unit.
class LockCover
{
public:
    // Whether the current unit is online under a lock that covers the editors (kinds 1 and
    // 3; kinds 2 and 4 keep the editors from being shown at all).
    static bool locked();

    void add(QWidget *control);
    // Takes the focus from the controls while shown, gives their policies back after. With a
    // cover given, a control that does not lie wholly inside its geometry (in root's
    // coordinates) is also switched off, since the mouse reaches it past the cover's edge.
    void apply(bool shown, const QWidget *cover = nullptr, const QWidget *root = nullptr);
    // As apply, with every control switched off too while shown: for whole areas under a
    // cover, whose children would otherwise still take the keys.
    void switchoff(bool shown);

private:
    std::vector<std::pair<QWidget *, Qt::FocusPolicy>> controls;
};

#endif // LOCKCOVER_H
