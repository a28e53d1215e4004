#include "app/ui/settings/settingsresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initSettingsQrc()
{
    Q_INIT_RESOURCE(settings);
}

namespace Tarvik {

void initSettingsResources()
{
    static const bool done = (initSettingsQrc(), true);
    Q_UNUSED(done);
}

} // namespace Tarvik
