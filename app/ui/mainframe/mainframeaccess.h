// Ways into the main frame for windows that do not hold it.
#pragma once

#include <QString>

class QWidget;

namespace Tarvik {

// The report editor of the main frame's report export tab, or null (also without a frame).
QWidget* mainFrameExportReportWidget();
// The key of the main frame's current module; empty without a frame.
QString currentModuleTabName();

} // namespace Tarvik
