// Minimal stand-in until the full implementation lands
// The picture page's unsaved-changes question, as the file-analysis tab window uses it: the
// calls are recorded in StandinTrace and the answers come from the test setters.
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"

#include "app/control/standintrace.h"

namespace Tarvik {

bool MateTakedAnlyzWidgetMag::hasUnsavedMaterials()
{
    StandinTrace::record(QStringLiteral("MateTakedAnlyzWidgetMag::hasUnsavedMaterials"));
    return m_unsaved;
}

bool MateTakedAnlyzWidgetMag::confirmClose()
{
    StandinTrace::record(QStringLiteral("MateTakedAnlyzWidgetMag::confirmClose"));
    return m_confirmClose;
}

} // namespace Tarvik
