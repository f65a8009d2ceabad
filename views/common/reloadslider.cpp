/*
 * Sets a slider from a stored value, calling the handler itself when clamping leaves it unmoved.
 */
#include "reloadslider.h"

#include <QSlider>

void reloadslider(QSlider *slider, int stored, const std::function<void(int)> &changed)
{
    const int shown = qBound(slider->minimum(), stored, slider->maximum());
    if (shown != stored && shown == slider->value())
        changed(shown);
    else
        slider->setValue(stored);
}
