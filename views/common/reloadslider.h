#ifndef RELOADSLIDER_H
#define RELOADSLIDER_H

#include <functional>

class QSlider;

// Puts a stored value on its slider in a reload; the slider's change handler stores what it
// shows. A value the slider cannot show is clamped, and the handler stores the clamp, which is
// then due to the unit. Where the slider already stands at the clamp (a second reload of the
// same value) it does not move and runs no handler: `changed` is run here with the clamp, so
// the record and the unit get it on every reload, not only the first.
void reloadslider(QSlider *slider, int stored, const std::function<void(int)> &changed);

#endif // RELOADSLIDER_H
