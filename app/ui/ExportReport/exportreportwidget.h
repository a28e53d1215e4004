// Minimal stand-in until the full implementation lands
// The report editor: here only its template manager and the current template choice.
#pragma once

#include "core/settings/reporttemplateinfo.h"

#include <QWidget>

namespace Tarvik {

class ReportTemplateMgr;

class ExportReportWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ExportReportWidget(QWidget* parent = nullptr);

    // May be null.
    ReportTemplateMgr* templateMgr() const { return m_templateMgr; }
    void setTemplateMgr(ReportTemplateMgr* manager) { m_templateMgr = manager; }
    // The template choice of the manager (empty without one).
    ReportTemplateInfo currentTemplateInfo() const;
    // Stored into the manager: the name, the key map (only when it differs) and the four values.
    void setCurrentTemplateInfo(const ReportTemplateInfo& info);

private:
    ReportTemplateMgr* m_templateMgr = nullptr;
};

} // namespace Tarvik
