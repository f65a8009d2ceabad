#pragma once

#include <QImage>
#include <QWidget>

// Sits under a level-meter cover and shows its parent's styled background for its own rect.
// Where that background is fully opaque, the widget tells the toolkit it is opaque: a cover
// that shrinks then uncovers only this widget, and nothing beneath it is repainted (the
// window's styled, partly transparent backgrounds would otherwise be drawn again ten times
// a second). Where it is not, the widget draws nothing and lets its parent show through.
class MeterBacking : public QWidget
{
    Q_OBJECT
public:
    explicit MeterBacking(QWidget *parent);

    bool opaque() const { return !backing.isNull(); }

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void capture();

    QImage backing; // the parent's background under this rect; null while not fully opaque
    bool capturequeued = false;
};
