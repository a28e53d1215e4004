// Minimal stand-in until the full implementation lands
// The report editor: here only its template manager and the current template choice.
#pragma once

#include "core/settings/reporttemplateinfo.h"

#include <QWidget>

#include <string>
#include <vector>

class MaterialGroup;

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

    // Minimal: the page-view reset flag (when a reload cannot rebuild the report and the flag
    // is set, the current page's selection is cleared and its view scrolls to the top).
    void setPageViewReset(bool reset) { m_pageViewReset = reset; }
    bool pageViewReset() const { return m_pageViewReset; }
    // Minimal: counts the reloads of the report's materials from the working set.
    void reloadReportMaterials() { ++m_reloads; }
    int reloadCount() const { return m_reloads; }
    // Minimal: record the files (paths) and library materials (ids) handed to the report; true.
    bool addMaterialsToReport(const std::vector<std::string>& paths)
    {
        m_addedPaths.push_back(paths);
        return true;
    }
    bool addMaterialFilesToReport(const std::vector<int>& ids)
    {
        m_addedIds.push_back(ids);
        return true;
    }
    const std::vector<std::vector<std::string>>& addedPaths() const { return m_addedPaths; }
    const std::vector<std::vector<int>>& addedIds() const { return m_addedIds; }
    // Minimal: takes the picture groups of the working set into the report; the answer is the
    // one the test set (true by default); the groups taken are counted.
    bool addTakedMaterialsToReport(const std::vector<MaterialGroup*>& groups)
    {
        if (m_acceptMaterials)
            m_groupsTaken += int(groups.size());
        return m_acceptMaterials;
    }
    void setAcceptMaterials(bool accept) { m_acceptMaterials = accept; }
    int groupsTaken() const { return m_groupsTaken; }

private:
    ReportTemplateMgr* m_templateMgr = nullptr;
    bool m_pageViewReset = true;
    int m_reloads = 0;
    std::vector<std::vector<std::string>> m_addedPaths;
    std::vector<std::vector<int>> m_addedIds;
    bool m_acceptMaterials = true;
    int m_groupsTaken = 0;
};

} // namespace Tarvik
