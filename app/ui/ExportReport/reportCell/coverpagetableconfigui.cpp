// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/reportCell/coverpagetableconfigui.h"

#include "app/ui/ExportReport/reportCell/coverpagetableitem.h"

namespace Tarvik {

CoverPageTableConfigUI::CoverPageTableConfigUI(CoverPageTableItem* cell) : CustomTableConfigUI(cell)
{
}

} // namespace Tarvik
