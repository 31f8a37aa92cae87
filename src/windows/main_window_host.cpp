#include "windows/main_window_host.h"

#include "settings/settings.h"

namespace quillon {

const Settings &settingsOf(const MainWindowHost &host)
{
    static const Settings none;
    return host.context().settings ? *host.context().settings : none;
}

} // namespace quillon
