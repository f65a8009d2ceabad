// The FIR response curve, drawn in dB on its frame's scale: nothing for an input, a flat
// line for "FLAT", the designs, and the literal evaluation's points.
#include "filtertables.h"
#include "formccurvefir.h"
#include "literalcurves.h"
#include "plotfixture.h"

#include <QtTest>

#include <functional>

using namespace plots;

class tst_FirCurve : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void input();
    void flat();
    void highpassexample();
    void typeabovethree();
    void windowofthetype();
    void matchesliteral();
    void followsedits();

private:
    DeviceRecord *dev = nullptr;
};

void tst_FirCurve::init()
{
    dev = flatrecord(5);
}

void tst_FirCurve::input()
{
    appstate->peqch = 3;
    dev->fir[0].firtype = 1;
    FormCcurveFir w;
    QCOMPARE(w.size(), QSize(405, 225));
    QVERIFY(w.curve().isEmpty());
    const QImage img = render(w);
    QCOMPARE(img, [&] {
        QImage blank(img.size(), img.format());
        blank.fill(Qt::transparent);
        return blank;
    }());
}

void tst_FirCurve::flat()
{
    FormCcurveFir w;
    QVERIFY(w.curve().isEmpty());
    const QImage img = render(w);
    for (int x : { 2, 200, 405 - 1 })
        QVERIFY(reddish(img.pixelColor(x, 75)));
    QCOMPARE(img.pixelColor(200, 150).alpha(), 0);
}

void tst_FirCurve::highpassexample()
{
    // A 1 kHz high-pass, rectangular window, 64 taps: deep down at 10 Hz, back to 0 dB
    // within a pixel or two from 3.3 kHz on.
    dev->fir[1] = { 1, 0, 238, 238, 200, 300, 1, 2, 2, 2 };
    FormCcurveFir w;
    const QPolygonF pts = w.curve();
    QCOMPARE(pts.size(), 399);
    QCOMPARE(pts[0].x(), 0.0);
    QCOMPARE(pts[398].x(), 400.0);
    QVERIFY2(qAbs(pts[0].y() - 177) <= 3, qPrintable(QString::number(pts[0].y())));
    for (int i = 300; i < 399; ++i)
        QVERIFY2(qAbs(pts[i].y() - 75) <= 2, qPrintable(QString("%1: %2").arg(i).arg(pts[i].y())));
    for (int i = 0; i < 150; ++i)
        QVERIFY(pts[i].y() > 100);
    const QImage img = render(w);
    QVERIFY(img.pixelColor(380, 200).alpha() > 50); // filled to the bottom
}

void tst_FirCurve::typeabovethree()
{
    dev->fir[1] = { 3, 1, 238, 238, 150, 300, 0, 2, 2, 6 };
    FormCcurveFir w;
    const QPolygonF bandpass = w.curve();
    dev->fir[1].firtype = 4;
    QCOMPARE(w.curve(), bandpass);
}

void tst_FirCurve::windowofthetype()
{
    dev->fir[1] = { 1, 2, 238, 300, 150, 300, 0, 2, 2, 2 };
    FormCcurveFir w;
    const QPolygonF hp = w.curve();
    dev->fir[1].winlp = 7;
    QCOMPARE(w.curve(), hp);
    dev->fir[1].firtype = 2;
    const QPolygonF lp = w.curve();
    dev->fir[1].winlp = 2;
    QVERIFY(w.curve() != lp);
}

void tst_FirCurve::matchesliteral()
{
    QRandomGenerator g(7);
    FormCcurveFir w;
    for (int run = 0; run < 60; ++run) {
        randomise(*dev, g);
        appstate->peqch = int(g.bounded(4, 12));
        QVERIFY2(w.curve() == literal::fircurve(), qPrintable(QString("run %1").arg(run)));
    }
}

void tst_FirCurve::followsedits()
{
    // The curve keeps the points of the setting it drew last: every field it reads must
    // still show when it changes.
    dev->fir[1] = { 3, 0, 200, 300, 150, 300, 0, 2, 3, 4 };
    FormCcurveFir w;
    const QPolygonF first = w.curve();
    QCOMPARE(w.curve(), first);
    FirSetting &f = dev->fir[1];
    const QList<std::function<void()>> edits
        = { [&] { f.bpfreqlo = 151; }, [&] { f.bpfreqhi = 301; }, [&] { f.winbp = 7; },
              [&] { f.order = 2; }, [&] { f.firtype = 1; }, [&] { f.hpfreq = 210; },
              [&] { f.winhp = 8; }, [&] { f.firtype = 2; }, [&] { f.lpfreq = 280; },
              [&] { f.winlp = 0; }, [&] { f.order = 1; }, [&] { appstate->peqch = 6; } };
    for (const auto &edit : edits) {
        const QPolygonF before = w.curve();
        edit();
        const QPolygonF after = w.curve();
        QCOMPARE(after, literal::fircurve());
        QVERIFY(after != before);
    }
}

QTEST_MAIN(tst_FirCurve)
#include "tst_fircurve.moc"
