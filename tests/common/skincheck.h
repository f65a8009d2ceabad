#ifndef SKINCHECK_H
#define SKINCHECK_H

// What the skins tests of every view share besides the sheet's picture list (sheeturls.h):
// the style sheet as embedded, a picture's size and pixels, a view shown and grabbed under
// the sheet, the captions it clips and its screenshot written out.
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>

namespace skincheck {
inline QString appsheet()
{
    QFile f(":/style/style.txt");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Empty when the picture is embedded at that size, else what is wrong with it.
inline QString picturefault(const QString &path, QSize size)
{
    const QImage img(path);
    if (img.isNull())
        return path + " is not embedded";
    if (img.size() != size)
        return QString("%1 is %2 x %3").arg(path).arg(img.width()).arg(img.height());
    return QString();
}

// A pictures table: a row's picture path and the size it must have.
inline void picturecolumns()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
}

// picturefault for the current row of a pictures table.
inline QString rowpicturefault()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    return picturefault(path, size);
}

// The paths among these that are not embedded.
inline QStringList unembedded(const QStringList &paths)
{
    QStringList missing;
    for (const QString &path : paths)
        if (!QFile::exists(path))
            missing << path;
    return missing;
}

// Whether a rule of the sheet has this selector, alone or in a list.
inline bool hasselector(const QString &sheet, const QString &selector)
{
    return sheet.contains(QRegularExpression(QRegularExpression::escape(selector) + "\\s*[,{]"));
}

inline QRgb pixel(const QString &path, QPoint at)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32).pixel(at);
}

// Shows a widget under the style sheet, at the given size unless it is invalid.
inline bool showstyled(QWidget &w, const QString &sheet, QSize size = QSize())
{
    w.setStyleSheet(sheet);
    if (size.isValid())
        w.resize(size);
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

// The widget as it is painted now, its top-left `size` or the whole of it.
inline QImage grabview(QWidget &w, QSize size = QSize())
{
    QCoreApplication::processEvents();
    const QPixmap shot = size.isValid() ? w.grab(QRect(QPoint(0, 0), size)) : w.grab();
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// The labels and buttons below `root` whose text does not fit: a label's inside its contents
// rectangle, a button's within `buttonmargin` of its width. `skip` leaves widgets out.
inline QStringList clippedcaptions(
    QWidget &root, int buttonmargin, const std::function<bool(QWidget *)> &skip = {})
{
    QStringList clipped;
    for (QLabel *l : root.findChildren<QLabel *>())
        if (!l->text().isEmpty() && !(skip && skip(l))
            && l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width())
            clipped << l->objectName() + " " + l->text();
    for (QPushButton *b : root.findChildren<QPushButton *>())
        if (!b->text().isEmpty() && !(skip && skip(b))
            && b->fontMetrics().horizontalAdvance(b->text()) > b->width() - buttonmargin)
            clipped << b->objectName() + " " + b->text();
    return clipped;
}

// A place in a screenshot where the form puts a skin: the picture's pixel at `at` shows at
// `at` of the widget.
struct Probe
{
    QWidget *widget;
    QPoint at;
    QString picture;
};

// A caption drawn in its colour somewhere inside its widget.
struct Caption
{
    QWidget *widget;
    QColor colour;
};

// Empty when the shot of `root` shows every probe's skin and every caption, else what it
// misses: a blank or unstyled render fails.
inline QString shotfault(const QImage &shot, QWidget &root, const QList<Probe> &skins,
    const QList<Caption> &captions = {})
{
    QStringList missed;
    for (const Probe &p : skins) {
        const QPoint at = p.widget->mapTo(&root, p.at);
        if (!shot.rect().contains(at) || shot.pixel(at) != pixel(p.picture, p.at))
            missed << QString("%1 at %2,%3 lacks %4")
                          .arg(p.widget->objectName())
                          .arg(p.at.x())
                          .arg(p.at.y())
                          .arg(p.picture);
    }
    for (const Caption &c : captions) {
        const QRect area
            = QRect(c.widget->mapTo(&root, QPoint(0, 0)), c.widget->size()) & shot.rect();
        bool drawn = false;
        for (int y = area.top(); y <= area.bottom() && !drawn; ++y)
            for (int x = area.left(); x <= area.right() && !drawn; ++x)
                drawn = QColor(shot.pixel(x, y)) == c.colour;
        if (!drawn)
            missed << c.widget->objectName() + " shows no caption in " + c.colour.name();
    }
    return missed.join("; ");
}

// Writes a screenshot in place of an earlier one and reads it back: empty when the file
// holds the picture at its size, else what went wrong.
inline QString writescreenshot(const QImage &shot, const QString &path)
{
    QFile::remove(path);
    if (!shot.save(path))
        return "cannot write " + path;
    const QImage back(path);
    if (back.size() != shot.size())
        return QString("%1 reads back %2 x %3").arg(path).arg(back.width()).arg(back.height());
    qInfo("screenshot: %s", qPrintable(path));
    return QString();
}
}

#endif
