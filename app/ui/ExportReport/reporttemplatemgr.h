// Minimal stand-in until the full implementation lands
// The report template manager: here only the current template choice of the report editor.
#pragma once

#include "core/settings/reporttemplateinfo.h"

#include <QObject>

namespace Tarvik {

class ReportTemplateMgr : public QObject
{
    Q_OBJECT
public:
    explicit ReportTemplateMgr(QObject* parent = nullptr);

    ReportTemplateInfo currentTemplateInfo() const { return m_current; }
    // The name, the key map (only when it differs) and the four values.
    void setCurrentTemplateInfo(const ReportTemplateInfo& info);
    // How often the key map was replaced (tests).
    int templateMapWrites() const { return m_mapWrites; }

private:
    ReportTemplateInfo m_current;
    int m_mapWrites = 0;
};

} // namespace Tarvik
