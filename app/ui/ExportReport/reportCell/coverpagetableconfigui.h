// Minimal stand-in until the full implementation lands
// The panel of the cover page's table: the custom table's panel for the cover table.
// GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/customtableconfigui.h"

namespace Tarvik {

class CoverPageTableItem;

class CoverPageTableConfigUI : public CustomTableConfigUI
{
    Q_OBJECT
public:
    explicit CoverPageTableConfigUI(CoverPageTableItem* cell);
};

} // namespace Tarvik
