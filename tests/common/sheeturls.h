#ifndef SHEETURLS_H
#define SHEETURLS_H

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The resource paths the style sheet's rules name, in the rules whose selectors mention any
// of `keys`: the skins tests check that each of them is embedded.
inline QStringList sheeturls(const QString &sheet, const QStringList &keys)
{
    const QRegularExpression rule("([^{}]*)\\{([^}]*)\\}");
    const QRegularExpression url("url\\((:/[^)]+)\\)");
    QStringList paths;
    for (auto m = rule.globalMatch(sheet); m.hasNext();) {
        const auto r = m.next();
        const QString selectors = r.captured(1);
        bool named = false;
        for (const QString &k : keys)
            named = named || selectors.contains(k);
        if (!named)
            continue;
        for (auto u = url.globalMatch(r.captured(2)); u.hasNext();)
            paths << u.next().captured(1);
    }
    return paths;
}

#endif
