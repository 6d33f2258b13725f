#include "maintenance/maintenance_windows.h"

#include "maintenance/dxclearcf.h"
#include "maintenance/dxclock.h"
#include "maintenance/dxcriticalerror.h"
#include "maintenance/dxreset.h"
#include "maintenance/dxrestart.h"
#include "maintenance/dxterminate.h"
#include "platform/services.h"
#include "shell/dxstart.h"

namespace {
struct Window_Entry {
    const char* form;
    qint32 (*show)(QWidget* owner, qint32 modal, qint32 user_value);
};

constexpr Window_Entry Windows[] = {
    {"DXCLEARCF", &DXCLEARCF_Show}, {"DXRESET", &DXRESET_Show},
    {"DXRESTART", &DXRESTART_Show}, {"DXTERMINATE", &DXTERMINATE_Show},
    {"DXCLOCK", &DXCLOCK_Show},     {"DXCRITICALERROR", &DXCRITICALERROR_Show},
};
} // namespace

void Install_Maintenance_Windows() {
    for (const Window_Entry& entry : Windows)
        Register_Window(QString::fromLatin1(entry.form),
                        [show = entry.show] { show(Main_Window, 1, 0); });
}
