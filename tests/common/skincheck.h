#ifndef SKINCHECK_H
#define SKINCHECK_H

// What the skins tests of every view share besides the sheet's picture list (sheeturls.h):
// the style sheet as embedded, a picture's size and pixels, and a view shown and grabbed
// under the sheet.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QWidget>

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
}

#endif
