/*
 * Both functions ask the single main frame afresh at each call and turn a missing frame into null
 * or an empty string.
 */
#include "app/ui/mainframe/mainframeaccess.h"

#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/mainframe/editormainframe.h"

namespace Tarvik {

QWidget* mainFrameExportReportWidget()
{
    EditorMainFrame* frame = EditorMainFrame::instance();
    return frame ? frame->findExportReportWidget() : nullptr;
}

QString currentModuleTabName()
{
    EditorMainFrame* frame = EditorMainFrame::instance();
    return frame ? frame->currentTabName() : QString();
}

} // namespace Tarvik
