// Minimal stand-in until the full implementation lands
// The panel of the summary table. Its refresh asks the summary page that made the table to
// fill it again. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

namespace Tarvik {

class SummaryItem;

class SummaryItemConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit SummaryItemConfigUI(SummaryItem* cell);

    void setupUi(QWidget* container) override;

public slots:
    // Emits the page's signalUpdateSummaryItem when the page is a summary page.
    void onRefresh();
};

} // namespace Tarvik
