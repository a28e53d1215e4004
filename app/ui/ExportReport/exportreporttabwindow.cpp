// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/exportreporttabwindow.h"

#include "app/ui/ExportReport/exportreportwidget.h"

namespace Tarvik {

ExportReportTabWindow::ExportReportTabWindow() : StandinTabWindow(QStringLiteral("Report")) {}

ExportReportTabWindow::~ExportReportTabWindow() = default;

bool ExportReportTabWindow::initModule()
{
    // A repeated call keeps the editor already in place, with its state. The area is set before
    // the base initialisation runs, and the base's result is what the caller gets.
    if (!areaWidget()) {
        auto* editor = new ExportReportWidget;
        editor->setObjectName(QStringLiteral("ExportReportWidget"));
        setAreaWidget(editor, PlainArea);
    }
    return StandinTabWindow::initModule();
}

} // namespace Tarvik
