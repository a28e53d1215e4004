// The report editor: templates, the start of a new report and the generation of pages.
#include "app/ui/ExportReport/editor/exportreportwidget.h"

#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/graphicsItem/entrycontainer.h"

#include <QStackedWidget>

#include <algorithm>

namespace Tarvik {

namespace {

// The most content pages a report holds.
constexpr int kMaximumContentPages = 350;

int contentEntryCount(EntryContainer* container)
{
    return container ? container->entryItemsOfType(ExportReportWidget::ContentEntryType).size() : 0;
}

} // namespace

bool ExportReportWidget::chooseTemplates(bool contentOnly)
{
    Q_UNUSED(contentOnly);
    return false;
}

bool ExportReportWidget::generateFromMaterialGroups(const QVector<QVector<ReportMaterialUrl>>& groups, bool replace)
{
    Q_UNUSED(groups);
    Q_UNUSED(replace);
    return false;
}

bool ExportReportWidget::generateReport(const ReportTemplateInfo& info)
{
    Q_UNUSED(info);
    return false;
}

bool ExportReportWidget::generateAppendedPages(const ReportTemplateInfo& info)
{
    Q_UNUSED(info);
    return false;
}

void ExportReportWidget::regenerateWithTemplates(const ReportTemplateInfo& info, const QList<int>& pageSlots)
{
    Q_UNUSED(info);
    Q_UNUSED(pageSlots);
}

int ExportReportWidget::countGeneratedPages(const ReportTemplateInfo& info, int n)
{
    return (info.withAppendix ? 1 : 0) + (info.withSummary ? 1 : 0)
        + (info.coverName != ReportTemplateMgr::templateTypeNames(QStringLiteral("None")) ? 1 : 0) + n;
}

std::vector<MaterialGroup*> ExportReportWidget::limitGroupsToContentCapacity(const std::vector<MaterialGroup*>& groups)
{
    EntryContainer* container = entryContainer();
    if (!container)
        return {};
    const int pages = contentEntryCount(container);
    const int count = int(groups.size());
    if (pages + count <= kMaximumContentPages)
        return groups;
    const int fitting = std::max(0, kMaximumContentPages - pages);
    showModalTip(this, editorText("TheNumberOfPagesReacdKgLnecV"),
                 editorText("TheMaximumContentMsg").arg(kMaximumContentPages).arg(fitting).arg(count - fitting), 2, 1);
    return std::vector<MaterialGroup*>(groups.begin(), groups.begin() + fitting);
}

void ExportReportWidget::detectSingleTemplate(const std::vector<MaterialGroup*>& groups)
{
    Q_UNUSED(groups);
}

void ExportReportWidget::onTemplateToGenerateReport()
{
}

void ExportReportWidget::onBatchGenerateDocument()
{
}

void ExportReportWidget::onAddBlankTemplate()
{
}

void ExportReportWidget::onAddPageWithTemplate()
{
}

void ExportReportWidget::onAddBlankPage()
{
    EntryContainer* container = entryContainer();
    if (!container)
        return;
    if (contentEntryCount(container) >= kMaximumContentPages) {
        showModalTip(this, editorText("TheNumberOfPagesReacdKgLnecV"),
                     editorText("ContentPageLimitIsPlxYiUWCST").arg(kMaximumContentPages), 2, 1);
        return;
    }
    if (stackedWidget && stackedWidget->currentIndex() == 1)
        stackedWidget->setCurrentIndex(0);
    auto* entry = new ContentPageEntryItem(new ContentPageItemObj);
    entry->setName(editorText("BlankPagesName"));
    const QList<EntryItem*> selected = container->selectedEntryItems();
    if (selected.isEmpty())
        qWarning("no entryItems has selected");
    const int index = container->indexOfEntryItem(selected.isEmpty() ? nullptr : selected.last()) + 1;
    if (container->entryCount() >= kMaximumEntries || !container->insertEntryItem(index, entry)) {
        delete entry;
        return;
    }
    if (QGraphicsScene* scene = container->scene())
        scene->clearSelection();
    entry->setSelected(true);
    if (ReportPageItemObj* pageItem = currentPage()) {
        for (ReportLineItemObj* line : pageItem->lines())
            line->updateLineBreakPlaceholder();
    }
}

bool ExportReportWidget::onModifyReportTemplateV4()
{
    return false;
}

void ExportReportWidget::onModifyReportTemplate()
{
}

void ExportReportWidget::onGeneraPageFinished(EntryItem* pEntryItem)
{
    Q_UNUSED(pEntryItem);
}

void ExportReportWidget::onGeneraPageFinishedToSaveSummaryItemInfo(EntryItem* pEntryItem)
{
    Q_UNUSED(pEntryItem);
}

void ExportReportWidget::onGenerateClientReportFinished()
{
}

void ExportReportWidget::onPageGenerateFinished(bool bIsGenerateSuccessed)
{
    Q_UNUSED(bIsGenerateSuccessed);
}

} // namespace Tarvik
