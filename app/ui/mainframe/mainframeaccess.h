// Minimal stand-in until the full implementation lands
// Ways into the main frame for windows that do not hold it.
#pragma once

class QWidget;

namespace Tarvik {

// The widget of the main frame's report export tab (the report editor), or null.
QWidget* mainFrameExportReportWidget();
// Until the main frame answers: the widget the lookup returns (tests and hosts).
void setMainFrameExportReportWidget(QWidget* widget);

} // namespace Tarvik
