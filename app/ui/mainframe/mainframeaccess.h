// Minimal stand-in until the full implementation lands
// Ways into the main frame for windows that do not hold it.
#pragma once

class QString;
class QWidget;

namespace Tarvik {

// The widget of the main frame's report export tab (the report editor), or null.
QWidget* mainFrameExportReportWidget();
// Until the main frame answers: the widget the lookup returns (tests and hosts).
void setMainFrameExportReportWidget(QWidget* widget);
// The name of the main frame's current module tab ("FILE_ANALYSIS", ...); empty without a
// main frame.
QString currentModuleTabName();

} // namespace Tarvik
