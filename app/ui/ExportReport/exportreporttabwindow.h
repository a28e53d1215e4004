// Minimal stand-in until the full implementation lands
// The report export module tab: its area is the report editor.
#pragma once

#include "app/ui/standintabwindow.h"

namespace Tarvik {

class ExportReportTabWindow : public StandinTabWindow
{
    Q_OBJECT
public:
    ExportReportTabWindow();
    ~ExportReportTabWindow() override;
    // On the first call the report editor becomes the area; true.
    bool initModule() override;
};

} // namespace Tarvik
