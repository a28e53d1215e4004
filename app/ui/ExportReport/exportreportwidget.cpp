// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/exportreportwidget.h"

#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"

namespace Tarvik {

ExportReportWidget::ExportReportWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ExportReportWidget"));
}

// Without a manager the caller gets a default-constructed record, not an error.
ReportTemplateInfo ExportReportWidget::currentTemplateInfo() const
{
    return m_templateMgr ? m_templateMgr->currentTemplateInfo() : ReportTemplateInfo();
}

// Without a manager the choice is dropped; it is not kept for a manager that is set later.
void ExportReportWidget::setCurrentTemplateInfo(const ReportTemplateInfo& info)
{
    if (m_templateMgr)
        m_templateMgr->setCurrentTemplateInfo(info);
}

} // namespace Tarvik
