#include "app/ui/MaterialTakedAnalyze/widgets/AnalysisWidgetResources.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initAnalysisWidgetResources()
{
    Q_INIT_RESOURCE(analysiswidgets);
}

namespace Tarvik {

void ensureAnalysisWidgetResources()
{
    static std::once_flag once;
    std::call_once(once, initAnalysisWidgetResources);
}

} // namespace Tarvik
