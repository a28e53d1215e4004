// The report editor: materials reaching the report. Until the intake builds pages, what it
// receives is recorded (the tests of the windows that hand materials over read it).
#include "app/ui/ExportReport/editor/exportreportwidget.h"

#include "app/model/materialgroup.h"

namespace Tarvik {

bool ExportReportWidget::addMaterialsToReport(const std::vector<std::string>& paths)
{
    m_addedPaths.push_back(paths);
    return true;
}

bool ExportReportWidget::addMaterialFilesToReport(const std::vector<int>& ids)
{
    m_addedIds.push_back(ids);
    return true;
}

bool ExportReportWidget::addTakedMaterialsToReport(const std::vector<MaterialGroup*>& groups)
{
    if (m_bAcceptMaterials)
        m_nGroupsTaken += int(groups.size());
    return m_bAcceptMaterials;
}

bool ExportReportWidget::reloadReportMaterials()
{
    ++m_nReloads;
    return true;
}

void ExportReportWidget::refreshLogoItems()
{
}

void ExportReportWidget::refreshCurrentPage()
{
    ++m_nRefreshes;
}

bool ExportReportWidget::setReportCollectionByPaths(const std::vector<std::string>& paths)
{
    Q_UNUSED(paths);
    return false;
}

bool ExportReportWidget::setReportCollectionByIds(const std::vector<int>& ids)
{
    Q_UNUSED(ids);
    return false;
}

bool ExportReportWidget::setReportCollectionGroups(const std::vector<MaterialGroup*>& groups)
{
    Q_UNUSED(groups);
    return false;
}

void ExportReportWidget::materialBatchParseEnded()
{
    ++m_nBatchParseEnds;
}

void ExportReportWidget::onAllImportFrowWorkPain()
{
}

void ExportReportWidget::onDrapMateGeneratePage(QVector<QVariant>& matePathVec)
{
    Q_UNUSED(matePathVec);
}

void ExportReportWidget::onMaterialBatchParseEnd(uint32_t iSuccessedCount)
{
    Q_UNUSED(iSuccessedCount);
}

void ExportReportWidget::onReportTemplateSelected(QStandardItem* pTemplateItem, int nPicNumType)
{
    Q_UNUSED(pTemplateItem);
    Q_UNUSED(nPicNumType);
}

void ExportReportWidget::onAnalyzeTakedMateFinished(int iMaterialTakedID, TakedMateAnlyzRes takedMateAnlyzRes)
{
    Q_UNUSED(iMaterialTakedID);
    Q_UNUSED(takedMateAnlyzRes);
}

void ExportReportWidget::onMaterialsBatchParseBegin()
{
}

void ExportReportWidget::onMaterialParseFinished(uint32_t takedID, bool isFailed)
{
    Q_UNUSED(takedID);
    Q_UNUSED(isFailed);
}

void ExportReportWidget::onShowEmptyPageGuidePage()
{
}

} // namespace Tarvik
