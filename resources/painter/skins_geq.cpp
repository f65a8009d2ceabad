// Skins of the GEQ view: band buttons, gain slider, channel bar, and the channel bypass it
// shares with the PEQ view's bypass-all.
#include "painter.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
// The slider handle held down: the same cap lit in the accent colour.
QImage heldhandle(QSize size)
{
    QImage img = handleimage(size, true);
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    QColor glow = look::accent;
    glow.setAlpha(70);
    p.fillRect(img.rect(), glow);
    return img;
}

// The strip behind the twelve channel buttons, inputs and outputs parted by a line.
QImage channelbar()
{
    QImage img = panelimage(QSize(760, 28), look::back);
    QPainter p(&img);
    p.setPen(QPen(look::edge.darker(130), 1));
    p.drawLine(260, 5, 260, 22);
    return img;
}

// A plate without right and bottom edges: the buttons that wear it (79 x 25 here, 127 x 35
// in the PEQ view) show its top-left part only.
QImage bypassplate(bool on)
{
    const QSize size(131, 40);
    QImage img = blankimage(size);
    QPainter p(&img);
    const QColor face = on ? look::mute.darker(140) : look::panel;
    QLinearGradient g(0, 0, 0, 25);
    g.setColorAt(0, face.lighter(on ? 140 : 125));
    g.setColorAt(1, face.darker(125));
    p.fillRect(img.rect(), g);
    p.setPen(on ? look::mute.lighter(120) : look::edge);
    p.drawLine(0, 0, size.width() - 1, 0);
    p.drawLine(0, 0, 0, size.height() - 1);
    return img;
}
}

PX_SKINS(geq)
{
    const QString g = "geq/skin/";
    // Texts ("s", "Set0", the channel names) are the buttons' own, in white.
    const QSize band(20, 20);
    saveskin(g + "geqbypass.png", buttonimage(band, QString(), normal));
    saveskin(g + "geqbypassover.png", hoverimage(band));
    saveskin(g + "geqbypassok.png", buttonimage(band, QString(), checked, look::mute.darker(140)));
    saveskin(g + "geqset0.png", buttonimage(band, QString(), normal));
    saveskin(g + "geqset0ok.png", buttonimage(band, QString(), pressed));
    saveskin(g + "geqsetall.png", buttonimage(QSize(40, 20), QString(), normal));
    saveskin(g + "geqsetallok.png", buttonimage(QSize(40, 20), QString(), pressed));
    const QSize channel(50, 20);
    saveskin(g + "geqbtn.png", buttonimage(channel, QString(), normal));
    saveskin(g + "geqbtnover.png", hoverimage(channel));
    saveskin(
        g + "geqbtnok.png", buttonimage(channel, QString(), checked, look::accent.darker(160)));
    saveskin(g + "geqtopbtn.png", channelbar());
    saveskin(g + "geqgainback.png", grooveimage(QSize(28, 250), true));
    saveskin(g + "geqgainbtn.png", handleimage(QSize(23, 41), true));
    saveskin(g + "geqgainbtnok.png", heldhandle(QSize(23, 41)));

    saveskin("eq/skin/PEQ06.png", bypassplate(false));
    saveskin("eq/skin/PEQ06a.png", bypassplate(true));
    // The PEQ view's gain slider wears the same handle.
    saveskin("eq/skin/geqgainbtn.png", handleimage(QSize(23, 41), true));
    saveskin("eq/skin/geqgainbtnok.png", heldhandle(QSize(23, 41)));
}
