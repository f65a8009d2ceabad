#include "painter.h"

// The tool bar above the views: one face per button in its normal, hover and pressed looks,
// and the connect button's two state faces (offline, online) that the bar sets itself.
PX_SKINS(toolbar)
{
    const QSize size(42, 37);
    struct Face
    {
        const char *normal, *hover, *press, *label;
    };
    const Face faces[] = {
        { "excel", "excel3", nullptr, "CON" },
        { "fileopen", "fileopen1", "fileopen2", "MAIN" },
        { "setting", "setting1", "setting2", "SET" },
        { "download", "download1", "download2", "LINK" },
        { "savefile", "savefile1", "savefile2", "COPY" },
        { "lock", "lock1", "lock2", "LOCK" },
        { "Save1", "Save2", nullptr, "SAVE" },
        { "Open1", "Open2", nullptr, "OPEN" },
        { "help", "help1", "help2", "COM" },
    };
    const auto path = [](const char *name) {
        return QStringLiteral("buttons/skin/%1.png").arg(QLatin1String(name));
    };
    for (const Face &f : faces) {
        saveskin(path(f.normal), buttonimage(size, f.label, normal));
        saveskin(path(f.hover), buttonimage(size, f.label, checked));
        if (f.press)
            saveskin(path(f.press), buttonimage(size, f.label, pressed));
    }
    saveskin(path("excel1"), lampimage(size, "OFF", false, look::mute));
    saveskin(path("excel2"), lampimage(size, "ON", true, look::on));
}
