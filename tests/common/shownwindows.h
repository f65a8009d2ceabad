#ifndef SHOWNWINDOWS_H
#define SHOWNWINDOWS_H

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

// Top-level windows that show themselves while it lives and watches, by class and title: a
// box or dialog that came up where the user was not meant to meet one.
class ShownWindows : public QObject
{
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    bool watching = false;
    QStringList shown;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        if (watching && event->type() == QEvent::Show && obj->isWidgetType()) {
            auto *w = static_cast<QWidget *>(obj);
            if (w->isWindow())
                shown << QString("%1 \"%2\"").arg(w->metaObject()->className(), w->windowTitle());
        }
        return false;
    }
};

#endif
