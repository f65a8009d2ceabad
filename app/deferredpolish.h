#ifndef DEFERREDPOLISH_H
#define DEFERREDPOLISH_H

#include <QList>
#include <QPointer>
#include <QWidget>

// Start-up: the hidden views' style polish waits until the first frame is on screen.
// Polishing a view with the style sheet matches its rules and decodes its skins for every
// widget, and the hidden views hold most of the window's widgets. hold() moves a view's
// contents out of the window for that time, so that neither the style sheet nor the first
// show reaches them; the view itself stays in its sub-window, wired, with its data.
// release() puts everything back in its place and order and polishes it.
class DeferredPolish
{
public:
    DeferredPolish() = default;
    ~DeferredPolish();
    DeferredPolish(const DeferredPolish &) = delete;
    DeferredPolish &operator=(const DeferredPolish &) = delete;

    // A view whose own layout places its contents keeps them: taking them out would take
    // them out of the layout.
    void hold(QWidget *view);
    void release();
    bool holding() const { return !held.isEmpty(); }

private:
    struct Held
    {
        QPointer<QWidget> child;
        QPointer<QWidget> view;
        bool hidden;
    };
    QList<Held> held;
    QWidget away; // never shown, and without the style sheet
};

#endif // DEFERREDPOLISH_H
