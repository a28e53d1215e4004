#include "app/ui/uvcAnalyze/uvcliveresources.h"

#include <QtGlobal>

#include <mutex>

// The resource files are compiled into a static library: without registration the linker
// drops them. Q_INIT_RESOURCE must be used outside any namespace.
static void initUvcLiveResources()
{
    Q_INIT_RESOURCE(uvclive);
    Q_INIT_RESOURCE(analysistoolbar);
}

namespace Tarvik {

void ensureUvcLiveResources()
{
    static std::once_flag once;
    std::call_once(once, initUvcLiveResources);
}

} // namespace Tarvik
