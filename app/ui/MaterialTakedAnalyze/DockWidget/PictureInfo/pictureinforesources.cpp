#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/pictureinforesources.h"

#include <QtGlobal>

#include <mutex>

// The static library's resource objects would be dropped by the linker otherwise;
// Q_INIT_RESOURCE must be used outside any namespace.
static void initPictureInfoResources()
{
    Q_INIT_RESOURCE(pictureinfo);
    Q_INIT_RESOURCE(materialtiles); // the remark icons
}

namespace Tarvik {

void ensurePictureInfoResources()
{
    static std::once_flag once;
    std::call_once(once, [] { initPictureInfoResources(); });
}

} // namespace Tarvik
