#ifndef LITERALCURVES_H
#define LITERALCURVES_H

#include <QPolygonF>

// The four response curves evaluated point by point exactly as their formulas read, with
// every band and filter designed again at every point and every lookup repeated. The
// widgets must draw the very same points, only faster; tests and the benchmark compare.
namespace literal {
QPolygonF peqcurve(); // empty for an input with its PEQ bypassed
QPolygonF geqcurve(); // empty while the GEQ is bypassed
QPolygonF fircurve(); // empty for an input or "FLAT"
QPolygonF phasecurve();
}

#endif // LITERALCURVES_H
