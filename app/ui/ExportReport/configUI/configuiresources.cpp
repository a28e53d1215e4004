#include "app/ui/ExportReport/configUI/configuiresources.h"

#include <QtGlobal>

#include <mutex>

// The static library's resource object would be dropped by the linker otherwise;
// Q_INIT_RESOURCE must be used outside any namespace.
static void initConfigUiResourceFile()
{
    Q_INIT_RESOURCE(configui);
}

namespace Tarvik {

void initConfigUiResources()
{
    static std::once_flag once;
    std::call_once(once, initConfigUiResourceFile);
}

} // namespace Tarvik
