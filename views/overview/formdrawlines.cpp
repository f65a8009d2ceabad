/*
 * Paints the routing between four inputs and eight outputs as coloured lines with an ellipse at
 * each end. A paint event opens a painter and passes it to drawroutes(), which reads the current
 * unit's routeshow flags and calls the input's own draw method for each flag that is set. Those
 * methods look up a fixed path by input and output, and drawpath() puts it on the widget. Nothing
 * is cached, so a change in the record shows at the next repaint.
 */
#include "formdrawlines.h"

#include "appstate.h"
#include "devicerecord.h"
#include "ui_formdrawlines.h"

#include <QPainter>

namespace {
// One path from an input's connector to an output's: the start ellipse's corner, four
// points (across, up or down, across) and the end ellipse's corner, in widget pixels.
struct RoutePath
{
    // Top left corner of a 10 x 6 ellipse, so its centre lies 5 right and 3 down: corner (3, 112)
    // gives (8, 115), the first point of that path. In some rows the two differ by a pixel.
    QPoint start;
    // Neighbouring outputs of one input end 72 pixels apart: 11, 83, 155 and so on. The four
    // inputs end at different heights on the same output, 11, 25, 40 and 54 on the first, so their
    // lines stay apart.
    QPoint points[4];
    // This ellipse is 13 x 7 and starts at the x of the last point, so the line meets its left
    // edge, not its centre.
    QPoint end;
};

// clang-format off
const RoutePath paths[4][8] = {
    { // IN-A
        { { 3, 112 }, { { 8, 115 }, { 53, 115 }, { 53, 11 }, { 95, 11 } }, { 95, 8 } },
        { { 8, 122 }, { { 13, 125 }, { 58, 125 }, { 58, 83 }, { 95, 83 } }, { 95, 80 } },
        { { 13, 132 }, { { 18, 135 }, { 69, 135 }, { 69, 155 }, { 95, 155 } }, { 95, 152 } },
        { { 14, 142 }, { { 19, 145 }, { 66, 145 }, { 66, 227 }, { 95, 227 } }, { 95, 224 } },
        { { 14, 152 }, { { 19, 155 }, { 61, 155 }, { 61, 299 }, { 95, 299 } }, { 95, 296 } },
        { { 13, 162 }, { { 18, 165 }, { 57, 165 }, { 57, 371 }, { 95, 371 } }, { 95, 368 } },
        { { 8, 171 }, { { 13, 174 }, { 52, 174 }, { 52, 443 }, { 95, 443 } }, { 95, 440 } },
        { { 3, 180 }, { { 8, 183 }, { 47, 183 }, { 47, 515 }, { 95, 515 } }, { 95, 512 } },
    },
    { // IN-B
        { { 3, 192 }, { { 8, 195 }, { 33, 195 }, { 33, 25 }, { 92, 25 } }, { 92, 22 } },
        { { 8, 202 }, { { 13, 205 }, { 40, 205 }, { 40, 97 }, { 92, 97 } }, { 92, 94 } },
        { { 13, 212 }, { { 17, 215 }, { 51, 215 }, { 51, 169 }, { 92, 169 } }, { 92, 166 } },
        { { 14, 222 }, { { 18, 225 }, { 49, 225 }, { 49, 241 }, { 92, 241 } }, { 92, 238 } },
        { { 14, 232 }, { { 18, 235 }, { 46, 235 }, { 46, 313 }, { 92, 313 } }, { 92, 310 } },
        { { 13, 242 }, { { 17, 245 }, { 42, 245 }, { 42, 385 }, { 92, 385 } }, { 92, 382 } },
        { { 8, 251 }, { { 13, 254 }, { 38, 254 }, { 38, 457 }, { 92, 457 } }, { 92, 454 } },
        { { 3, 260 }, { { 8, 263 }, { 33, 263 }, { 33, 529 }, { 92, 529 } }, { 92, 526 } },
    },
    { // IN-C
        { { 3, 272 }, { { 8, 275 }, { 70, 275 }, { 70, 40 }, { 92, 40 } }, { 92, 37 } },
        { { 8, 282 }, { { 13, 285 }, { 75, 285 }, { 75, 112 }, { 92, 112 } }, { 92, 109 } },
        { { 13, 292 }, { { 18, 295 }, { 79, 295 }, { 79, 184 }, { 92, 184 } }, { 92, 181 } },
        { { 14, 302 }, { { 18, 304 }, { 83, 304 }, { 83, 256 }, { 92, 256 } }, { 92, 253 } },
        { { 14, 312 }, { { 18, 315 }, { 83, 315 }, { 83, 328 }, { 92, 328 } }, { 92, 325 } },
        { { 13, 322 }, { { 17, 325 }, { 80, 325 }, { 80, 400 }, { 92, 400 } }, { 92, 397 } },
        { { 8, 331 }, { { 13, 334 }, { 76, 334 }, { 76, 472 }, { 92, 472 } }, { 92, 469 } },
        { { 3, 340 }, { { 8, 343 }, { 70, 343 }, { 70, 544 }, { 92, 544 } }, { 92, 541 } },
    },
    { // IN-D
        { { 2, 352 }, { { 7, 355 }, { 62, 355 }, { 62, 54 }, { 95, 54 } }, { 95, 51 } },
        { { 7, 362 }, { { 13, 365 }, { 66, 364 }, { 66, 126 }, { 95, 126 } }, { 95, 123 } },
        { { 12, 372 }, { { 18, 375 }, { 70, 375 }, { 70, 198 }, { 95, 198 } }, { 95, 195 } },
        { { 13, 382 }, { { 18, 385 }, { 75, 385 }, { 75, 270 }, { 95, 270 } }, { 95, 267 } },
        { { 13, 392 }, { { 18, 395 }, { 78, 395 }, { 78, 342 }, { 95, 342 } }, { 95, 339 } },
        { { 12, 402 }, { { 17, 405 }, { 75, 405 }, { 75, 414 }, { 95, 414 } }, { 95, 411 } },
        { { 7, 411 }, { { 13, 414 }, { 70, 414 }, { 70, 486 }, { 95, 486 } }, { 95, 483 } },
        { { 2, 420 }, { { 8, 423 }, { 65, 423 }, { 65, 558 }, { 95, 558 } }, { 95, 555 } },
    },
};
// clang-format on

const QColor linecolour[4]
    = { QColor(252, 213, 82), QColor(4, 228, 7), QColor(228, 4, 4), QColor(79, 100, 205) };

// Uses the pen and brush already set on the painter, so the caller must choose the colour first.
// The brush fills the two ellipses; an open polyline is not filled.
void drawpath(QPainter &p, const RoutePath &path)
{
    p.drawEllipse(QRect(path.start, QSize(10, 6)));
    p.drawPolyline(path.points, 4);
    p.drawEllipse(QRect(path.end, QSize(13, 7)));
}
}

FormDrawLines::FormDrawLines(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormDrawLines)
{
    ui->setupUi(this);
}

FormDrawLines::~FormDrawLines()
{
    // The form object is no QObject and has to be deleted here; the child widgets go with the
    // widget tree.
    delete ui;
}

void FormDrawLines::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    drawroutes(p);
}

void FormDrawLines::drawroutes(QPainter &p)
{
    // A paint can arrive while there is no current unit. Nothing is drawn then.
    if (!appstate || !appstate->curdev)
        return;
    const DeviceRecord *dev = appstate->curdev;
    // Indexed by input in the same order as linecolour and paths, so the three must be changed
    // together.
    void (FormDrawLines::*const draw[4])(QPainter &, int) = { &FormDrawLines::drawrouteA,
        &FormDrawLines::drawrouteB, &FormDrawLines::drawrouteC, &FormDrawLines::drawrouteD };
    for (int input = 0; input < 4; ++input) {
        // Pen and brush stay in force for all eight outputs of this input, so they are set once
        // per input.
        p.setPen(QPen(linecolour[input], 1, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        p.setBrush(QBrush(linecolour[input], Qt::SolidPattern));
        for (int o = 0; o < 8; ++o) {
            // FormMainView::route() writes the same flags before it asks for a repaint.
            if (dev->routeshow[input][o])
                (this->*draw[input])(p, o);
        }
    }
}

// output must be 0 to 7, since it indexes the path table directly; the loop in drawroutes() keeps
// to that.
void FormDrawLines::drawrouteA(QPainter &p, int output)
{
    drawpath(p, paths[0][output]);
}

void FormDrawLines::drawrouteB(QPainter &p, int output)
{
    drawpath(p, paths[1][output]);
}

void FormDrawLines::drawrouteC(QPainter &p, int output)
{
    drawpath(p, paths[2][output]);
}

void FormDrawLines::drawrouteD(QPainter &p, int output)
{
    drawpath(p, paths[3][output]);
}
