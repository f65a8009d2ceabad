// The copy dialog's two copy buttons, which carry their own captions; the dialogs' backdrop
// and exit buttons are the set-up faces the set-device view's painter draws.
#include "painter.h"

PX_SKINS(setupdialogs)
{
    const QSize size(95, 30);
    saveskin("setview/skin/asetbtn.png", buttonimage(size, QString(), normal));
    saveskin("setview/skin/asetbtn1.png",
        buttonimage(size, QString(), checked, look::panel.lighter(150)));
    saveskin("setview/skin/asetbtn2.png", buttonimage(size, QString(), pressed));
}
