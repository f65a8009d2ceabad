#ifndef PAINTER_H
#define PAINTER_H

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;
class QRectF;

// One look for every skin: dark graphite panels, a thin light edge, amber accents,
// red for mute and green for "on". Every area's drawing file uses these helpers so
// the pictures stay consistent.
namespace look {
const QColor back(0x2b, 0x2d, 0x31);
const QColor panel(0x3a, 0x3d, 0x43);
const QColor edge(0x8a, 0x8f, 0x99);
const QColor text(0xe8, 0xe8, 0xe8);
const QColor dim(0x9a, 0x9e, 0xa6);
const QColor accent(0xf0, 0xa0, 0x30);
const QColor mute(0xd0, 0x30, 0x30);
const QColor on(0x40, 0xc0, 0x60);
const QColor input(0x40, 0x90, 0xe0);
const QColor output(0xe0, 0x80, 0x30);
}

enum SkinState { normal, pressed, checked };

// Writes the picture at its resource path, e.g. "gain/skin/gain-mute.png"; with a palette
// when it has 256 colours or fewer (paletted), the same pixels either way.
void saveskin(const QString &respath, const QImage &img);
QImage paletted(const QImage &img);
// A transparent picture to draw on.
QImage blankimage(QSize size);

QImage panelimage(QSize size, QColor tint = look::panel);
// A rounded button face; checked draws it lit in `lit`.
QImage buttonimage(QSize size, const QString &label, SkinState state, QColor lit = look::accent);
// A round button with a lamp (mute, on/off switches).
QImage lampimage(QSize size, const QString &label, bool lit, QColor litcolour);
// Slider parts: a vertical or horizontal groove and a handle.
QImage grooveimage(QSize size, bool vertical);
QImage handleimage(QSize size, bool vertical);
// An up or down arrow on a button face; horizontal points it right (up) or left (down).
QImage arrowbutton(QSize size, bool up, bool horizontal, SkinState state);
// Text centred in r, in the skins' face, px pixels high.
void text(QPainter &p, const QRectF &r, const QString &s, QColor c, int px, bool bold = true);
// The cover laid over a view while the unit is locked.
QImage lockcoverimage(QSize size);
// A drop-down arrow: an amber triangle pointing down, its top edge and tip inside `box`.
QImage downarrowimage(QSize size, const QRectF &box);
// A level-meter bar, green to amber to red from the bottom up (or left to right).
QImage meterimage(QSize size, bool vertical);
// A button face lit a little, for the mouse hovering over it.
QImage hoverimage(QSize size, const QString &label = QString());

using SkinFn = void (*)();
struct SkinArea
{
    SkinArea(const char *name, SkinFn fn);
};
// Each drawing file declares its area once: PX_SKINS(gain) { saveskin(...); ... }
#define PX_SKINS(area)                                                                             \
    static void area##_skins();                                                                    \
    static SkinArea area##_area(#area, area##_skins);                                              \
    static void area##_skins()

#endif
