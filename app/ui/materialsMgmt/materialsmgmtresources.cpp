#include "app/ui/materialsMgmt/materialsmgmtresources.h"

#include <QtGlobal>

#include <mutex>

// The static library's resource object would be dropped by the linker otherwise;
// Q_INIT_RESOURCE must be used outside any namespace.
static void initMaterialsMgmtResources()
{
    Q_INIT_RESOURCE(materialsmgmt);
}

namespace Tarvik {

void ensureMaterialsMgmtResources()
{
    static std::once_flag once;
    std::call_once(once, initMaterialsMgmtResources);
}

} // namespace Tarvik
