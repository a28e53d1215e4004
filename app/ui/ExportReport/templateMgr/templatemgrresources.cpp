#include "app/ui/ExportReport/templateMgr/templatemgrresources.h"

#include <QtGlobal>

#include <mutex>

// The static library's resource object would be dropped by the linker otherwise;
// Q_INIT_RESOURCE must be used outside any namespace.
static void initTemplateMgrResources()
{
    Q_INIT_RESOURCE(templatemgr);
}

namespace Tarvik {

void ensureTemplateMgrResources()
{
    static std::once_flag once;
    std::call_once(once, initTemplateMgrResources);
}

} // namespace Tarvik
