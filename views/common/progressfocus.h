#ifndef PROGRESSFOCUS_H
#define PROGRESSFOCUS_H

#include <QObject>
#include <QPointer>

class QWidget;

// Gives the keyboard back to the window the user worked in when a modal progress window
// hides. Shown, such a window takes the input focus (the toolkit activates every modal window
// it maps); it is a tool tip, which the window manager does not manage, and once it is gone
// the toolkit still counts it as the focus window under a manager: the keys go to the hidden
// window until a click activates another.
class ProgressFocus : public QObject
{
public:
    // Watches progress, and lives as long as it does.
    static void watch(QWidget *progress);

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    explicit ProgressFocus(QWidget *progress);

    // The active window when the progress window showed.
    QPointer<QWidget> before;
};

#endif // PROGRESSFOCUS_H
