#include "app/ui/ExportReport/editor/editorresources.h"

#include <QtGlobal>

#include <mutex>

// The static library's resource object would be dropped by the linker otherwise;
// Q_INIT_RESOURCE must be used outside any namespace.
static void initEditorResourceFile()
{
    Q_INIT_RESOURCE(editor);
}

namespace Tarvik {

void initEditorResources()
{
    static std::once_flag once;
    std::call_once(once, initEditorResourceFile);
}

} // namespace Tarvik
