#ifndef COMPRESSORCUR_H
#define COMPRESSORCUR_H

#include <QPoint>
#include <QWidget>

class QImage;
class QPainter;

namespace Ui {
class CompressorCur;
}

// The static transfer curve of one channel's limiter: output against input level from
// -40 to +20 dB, with the threshold point and the ratio handle draggable. It keeps no
// device data; the owner copies the channel's values in and reads back what a drag changed
// when updateholdvalues() is emitted.
//
// The curve repaints only when something changes: write kneestyle, ratioindex,
// thresholddb, showhandle and the threshold limits through the setters (or call update()
// after writing a member), or the change is not drawn until the next repaint.
class CompressorCur : public QWidget
{
    Q_OBJECT

public:
    explicit CompressorCur(QWidget *parent = nullptr);
    ~CompressorCur() override;

    void setkneestyle(int style);
    void setratioindex(int index);
    void setthresholddb(float db);
    void setshowhandle(bool show);
    void setthresholdrange(float min, float max);

    // One drag step of the held point to the pointer position (x, y), as a mouse move
    // applies it after lifting the position onto the unity line.
    void movepoint(int x, int y);

    // -1 none, 0 threshold point, 1 ratio handle.
    qint8 grabbed = -1;
    // What the last drag step changed (0 threshold, 1 ratio); the owner sets -1 once taken.
    qint8 lastgrab = 0;
    // The channel's limiter mode: 0 no curve, 1 hard knee, 2..6 soft knees.
    quint8 kneestyle = 0;
    QImage *plotimage = nullptr;
    QPoint thrpoint;
    QPoint handlepoint;
    quint8 ratioindex = 0;
    bool showhandle = false;
    float thresholdmax = 16.0f;
    float thresholdmin = -20.0f;
    float thresholddb = 10.0f;

signals:
    void updateholdvalues();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Places thrpoint and handlepoint from thresholddb, ratioindex and showhandle.
    void placepoints();
    void drawcurve(QPainter &p);

    Ui::CompressorCur *ui;
};

#endif
