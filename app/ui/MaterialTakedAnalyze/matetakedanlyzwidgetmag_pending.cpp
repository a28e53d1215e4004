// Minimal stand-in until the full implementation lands
// The picture page's dock headers and its unsaved-changes question, as the file-analysis tab
// window uses them: the calls are recorded in StandinTrace and the answers come from the
// test setters.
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

void MateTakedAnlyzWidgetMag::hideDocks()
{
    StandinTrace::record(QStringLiteral("MateTakedAnlyzWidgetMag::hideDocks"));
}

void MateTakedAnlyzWidgetMag::showDocks()
{
    StandinTrace::record(QStringLiteral("MateTakedAnlyzWidgetMag::showDocks"));
}

} // namespace Tarvik
