// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/reporttemplatemgr.h"

namespace Tarvik {

ReportTemplateMgr::ReportTemplateMgr(QObject* parent) : QObject(parent) {}

void ReportTemplateMgr::setCurrentTemplateInfo(const ReportTemplateInfo& info)
{
    // The key map is compared first, so passing the same info twice raises m_mapWrites at most
    // once; the other values are assigned on each call.
    m_current.coverName = info.coverName;
    if (m_current.contentTemplates != info.contentTemplates) {
        m_current.contentTemplates = info.contentTemplates;
        ++m_mapWrites;
    }
    m_current.withSummary = info.withSummary;
    m_current.withAppendix = info.withAppendix;
    m_current.notRemembered = info.notRemembered;
    m_current.reserved = info.reserved;
}

} // namespace Tarvik
