// The report editor: templates, the start of a new report and the generation of pages, and the
// page generator's events. Pages come from the client generator one free-time step at a time;
// the progress overlay counts them and offers Cancel, which keeps the pages already placed,
// leaves out the appendix and, in batch mode, writes no document.
#include "app/ui/ExportReport/editor/exportreportwidget.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/ExportReport/configUI/reporttemplatesettingwidget.h"
#include "app/ui/ExportReport/document/clientreportgenerator.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/editor/reporteditview.h"
#include "app/ui/ExportReport/reportCell/logoitem.h"
#include "app/ui/ExportReport/reportCell/summaryitem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "app/ui/ExportReport/templateMgr/choosetemplatedialog.h"
#include "app/ui/ExportReport/templateMgr/mainexechoosetemplatedialog.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/ExportReport/templateMgr/saveastemplatedialog.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QStackedWidget>
#include <QStandardItemModel>

#include <algorithm>
#include <new>
#include <set>

namespace Tarvik {

// The editor's part files are compiled together: the helpers here carry a name of their own.
namespace GenerationParts {

// The most content pages a report holds.
constexpr int kMaximumContentPages = 350;
// The template for plain pictures.
const char* const kLargeTemplate = "LargeCommon";

// Entries of other types, such as cover, summary and appendix, are left out, so they use up
// nothing of kMaximumContentPages. No container counts as no pages.
int contentEntryCount(EntryContainer* container)
{
    return container ? container->entryItemsOfType(ExportReportWidget::ContentEntryType).size() : 0;
}

// Decides which template chooser is opened and whether detectSingleTemplate looks at the groups at
// all.
bool isToolMode()
{
    return TServer::mode() == 1;
}

// Null in two cases: there is no manager, or its report collection is of another class. Callers
// need the derived type for replacing and appending groups.
TakedCollectionReport* reportCollectionOf(CollectionManager* collections)
{
    return collections ? dynamic_cast<TakedCollectionReport*>(collections->getReportCollection()) : nullptr;
}

// Sums paths, not distinct files: a picture in two groups counts twice. A null group adds 0, so
// groups of 2, 0 and 3 paths give 5.
std::size_t pathCount(const std::vector<MaterialGroup*>& groups)
{
    std::size_t count = 0;
    for (const MaterialGroup* group : groups)
        count += group ? group->getFilePaths().size() : 0;
    return count;
}

// The tool-mode chooser as every command prepares it.
void prepareToolChooser(ChooseTemplateDialog& dialog, ReportTemplateMgr* manager, const SingleTemplateInfo& single,
                        bool contentOnly, bool rememberVisible)
{
    dialog.setObjectName(QStringLiteral("ChooseTemplateDialog"));
    dialog.enableContentContextMenu();
    dialog.setRememberSelectionVisible(rememberVisible);
    if (manager)
        dialog.setTemplateMgr(manager);
    if (contentOnly)
        dialog.showContentTemplatesOnly();
    dialog.setSingleTemplateMode(single.singleTemplateMode);
    dialog.setSingleTemplateKind(single.singleTemplateKind);
    // Comes after the mode and the kind have been handed over, and only for a report whose groups
    // all have the same size.
    if (single.singleTemplateMode == 1)
        dialog.initSingleTemplateView();
}

// The content templates of the choice for the request. False when the choice names a template
// that is gone (a kind other than the single kind of a single-kind report is left out then).
bool fillContentTemplates(ReportTemplateMgr* manager, const ReportTemplateInfo& info, const SingleTemplateInfo& single,
                          ClientReportGenerateParam& param)
{
    // The large template and the defaults are optional here: their absence does not make the
    // result false.
    param.largeTemplate = manager ? manager->findTemplate(QString::fromLatin1(kLargeTemplate), 1) : nullptr;
    if (manager)
        param.defaultTemplates = manager->defaultTemplates();
    for (auto it = info.contentTemplates.constBegin(); it != info.contentTemplates.constEnd(); ++it) {
        ReportTemplate* pageTemplate = manager ? manager->findTemplate(it.value(), it.key()) : nullptr;
        // Being known to the manager is not enough; the template must also report that it exists.
        if (pageTemplate && pageTemplate->exists()) {
            param.contentTemplates.insert(it.key(), pageTemplate);
            continue;
        }
        // Example with single kind 4 and a choice of kinds 1 and 4: a missing template for kind 1
        // is skipped, because no group needs it, while a missing one for kind 4 makes the result
        // false.
        if (single.singleTemplateMode == 1 && it.key() != single.singleTemplateKind)
            continue;
        // The request is only partly filled at this point. The callers drop it and build a new one
        // after the user has chosen again.
        return false;
    }
    return true;
}

// The comparison is with the display name that templateTypeNames gives for "None", not with the
// literal itself; any other cover name asks for a cover.
bool withCover(const ReportTemplateInfo& info)
{
    return info.coverName != ReportTemplateMgr::templateTypeNames(QStringLiteral("None"));
}

} // namespace GenerationParts

using namespace GenerationParts;

// The count starts over here, and onGeneraPageFinished then adds one for each result. The total
// should therefore be the number of results expected, not the number of pages already in the list.
ProgressWidget* ExportReportWidget::showGenerationProgress(int total, const QString& text)
{
    progressOverlay();
    m_pProgressWidget->resetProgress();
    m_pProgressWidget->setTotal(total);
    m_pProgressWidget->setMessageText(text);
    m_pProgressWidget->setCancelVisible(true);
    m_pProgressWidget->showOverParent();
    return m_pProgressWidget;
}

// The generator must exist; the three callers check that. True means that the run has started, and
// its pages arrive later through the event handlers at the end of the file.
bool ExportReportWidget::startGenerator(const ClientReportGenerateParam& param)
{
    // Forgets the previous run's last page. Otherwise the first page of this run would be placed
    // behind that one instead of behind the current entry.
    m_pLastGeneratedEntry = nullptr;
    m_pClientReportGenerator->setBatchMode(m_eMode == BatchMode);
    if (m_pClientReportGenerator->startGenerate(param))
        return true;
    // Nothing runs: the overlay and the page list go back to normal.
    if (m_pProgressWidget) {
        m_pProgressWidget->setCancelVisible(false);
        m_pProgressWidget->finish();
    }
    // generateFromMaterialGroups may have switched repainting off, and the handler that switches
    // it on again belongs to a run that did start.
    if (pEntryView)
        pEntryView->setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    return false;
}

// The result tells whether a new choice was accepted. The callers then start over with it, so the
// warning comes back until the needed templates are found or the user cancels.
bool ExportReportWidget::chooseAgainAfterMissingTemplate()
{
    BrixControl::CModalTipDialog::ShowMessageWarn(editorText("TheSelectedReportTemPSuqfIUM"), 1, this);
    // The tool's chooser shows every kind; the program's only the content templates.
    return chooseTemplates(!isToolMode());
}

// Stores the choice itself through setCurrentTemplateInfo. When the dialog is cancelled, the
// current choice stays untouched and the result is false.
bool ExportReportWidget::chooseTemplates(bool contentOnly)
{
    if (isToolMode()) {
        ChooseTemplateDialog dialog;
        prepareToolChooser(dialog, m_pTemplateMgr, m_singleTemplate, contentOnly, true);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        setCurrentTemplateInfo(dialog.selectedTemplateInfo());
        return true;
    }
    MainExeChooseTemplateDialog dialog(this);
    dialog.setObjectName(QStringLiteral("MainExeChooseTemplateDialog"));
    if (contentOnly)
        dialog.showContentTemplatesOnly();
    if (m_pTemplateMgr)
        dialog.setTemplateMgr(m_pTemplateMgr);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    setCurrentTemplateInfo(dialog.selectedTemplateInfo());
    // Lifts the lock that onAddBlankTemplate set, now that there are templates to make pages from.
    if (m_eMode == BlankTemplateMode)
        lockTemplatePageActions(false);
    return true;
}

// Turns lists of material references into picture groups, hands them to the report collection and
// starts the generation. With replace the groups take the place of the old ones; otherwise they
// are added, as far as the page limit allows.
bool ExportReportWidget::generateFromMaterialGroups(const QVector<QVector<ReportMaterialUrl>>& groups, bool replace)
{
    // Both flags are reset ahead of the checks, so they are cleared even when the call is refused.
    m_bParseEnded = false;
    m_bRegeneratePending = false;
    // A running generation reads the collection's groups: they are not replaced under it.
    if (m_pClientReportGenerator && m_pClientReportGenerator->isGenerating())
        return false;
    CollectionManager* collections = findCollectionManager();
    TakedCollectionReport* report = reportCollectionOf(collections);
    if (!report)
        return false;
    // These groups belong to this method until the collection accepts them; each way out before
    // that has to delete them.
    std::vector<MaterialGroup*> made;
    made.reserve(std::size_t(groups.size()));
    // One group per inner list, even an empty one. Paths and references are filled in the same
    // order, so the same index in both means the same picture.
    for (const QVector<ReportMaterialUrl>& references : groups) {
        auto* group = new PictureGroup;
        std::vector<std::string> paths;
        std::vector<ReportMaterialUrl> urls;
        for (const ReportMaterialUrl& reference : references) {
            paths.push_back(reference.getFilePath().toStdString());
            urls.push_back(reference);
        }
        group->setFilePaths(paths);
        group->setMaterialUrls(urls);
        made.push_back(group);
    }
    if (made.empty())
        return false;
    // The collection counts opened materials, which these groups do not hold yet: their paths
    // are counted against its limit here.
    auto refuse = [&made] {
        // Works on the list as it stands when called. In the append branch the groups over the
        // limit are deleted and taken out of the list first, so none is deleted twice.
        for (MaterialGroup* group : made)
            delete group;
        return false;
    };
    if (replace) {
        // The number of paths is tested first, so a request over the limit is refused without
        // touching the groups the collection holds. Exactly the limit is still accepted.
        if (pathCount(made) > std::size_t(TakedCollection::kMaxTakedIds) || !report->resetMaterialGroups(made))
            return refuse();
    } else {
        // The kept groups are the front part of the list, so those from kept.size() on were
        // dropped and are deleted here. With 5 groups and 2 kept, made[2] to made[4] go.
        std::vector<MaterialGroup*> kept = limitGroupsToContentCapacity(made);
        for (std::size_t i = kept.size(); i < made.size(); ++i)
            delete made[i];
        made = kept;
        std::size_t held = 0;
        // Paths already in the collection count as well, since appending adds to them; an entry
        // without a group counts as 0.
        for (const auto& entry : report->materialGroups())
            held += entry.second ? entry.second->getFilePaths().size() : 0;
        if (made.empty() || held + pathCount(made) > std::size_t(TakedCollection::kMaxTakedIds)
            || !report->appendMaterialGroups(made))
            return refuse();
    }
    // generateReport and generateAppendedPages fetch the collection from this widget, so it has to
    // be set before either of them runs.
    if (paramConfigWidgetContents) {
        paramConfigWidgetContents->setReportCollection(report);
        paramConfigWidgetContents->setBasicReportCollection(collections->getBasicReportCollection());
    }
    // The page list repaints again when the generation ends.
    if (pEntryView)
        pEntryView->setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    if (replace)
        generateReport(currentTemplateInfo());
    else
        generateAppendedPages(currentTemplateInfo());
    // True says that the collection took the groups over. Whether the generator started is not
    // passed on.
    return true;
}

// Builds the request for a whole new report from the collection's picture groups. After a missing
// template it calls itself with the new choice, and that ends when the templates are found or the
// chooser is cancelled.
bool ExportReportWidget::generateReport(const ReportTemplateInfo& info)
{
    if (!m_pClientReportGenerator)
        return false;
    LogoItem::clearSharedLogo();
    ClientReportGenerateParam param;
    param.withCover = withCover(info);
    param.withSummary = info.withSummary;
    param.withAppendix = info.withAppendix ? 1 : 0;
    // Kept beyond this call: onGenerateClientReportFinished reads it to decide whether the summary
    // page is to be filled.
    m_bWithSummary = info.withSummary;
    TakedCollection* collection = paramConfigWidgetContents ? paramConfigWidgetContents->reportCollection() : nullptr;
    if (!collection)
        return false;
    param.collection = collection;
    param.groups = collection->getPictureGroups();
    // The list owns its records through plain pointers, so they are deleted before it is emptied.
    // Without this the rows of the previous report would stay in front of the new ones.
    for (SummaryItemInfo* record : m_summaryItemInfos)
        delete record;
    m_summaryItemInfos.clear();
    if (!fillContentTemplates(m_pTemplateMgr, info, m_singleTemplate, param))
        return chooseAgainAfterMissingTemplate() && generateReport(currentTemplateInfo());
    // One step for each group and one each for cover, summary and appendix if wanted: 12 groups
    // with cover and summary make 14.
    showGenerationProgress(countGeneratedPages(info, int(param.groups.size())),
                           editorText(m_eMode == BatchMode ? "TisintheprocessoMsg" : "PagegenerationMsg"));
    return startGenerator(param);
}

// Makes pages for the groups just appended. In an empty list they start a full report with its
// cover, summary and appendix as chosen; otherwise only content pages are asked for.
bool ExportReportWidget::generateAppendedPages(const ReportTemplateInfo& info)
{
    EntryContainer* container = entryContainer();
    if (!m_pClientReportGenerator || !container)
        return false;
    ClientReportGenerateParam param;
    // An editor in blank template mode counts as a report to extend even when its list is empty.
    // The request then keeps its default values for cover, summary and appendix.
    const bool extending = container->entryCount() > 0 || m_eMode == BlankTemplateMode;
    if (extending) {
        // Keeps the end of this run from filling the summary page.
        m_bWithSummary = false;
    } else {
        LogoItem::clearSharedLogo();
        param.withCover = withCover(info);
        param.withSummary = info.withSummary;
        param.withAppendix = info.withAppendix ? 1 : 0;
        m_bWithSummary = info.withSummary;
    }
    auto* report = dynamic_cast<TakedCollectionReport*>(
        paramConfigWidgetContents ? paramConfigWidgetContents->reportCollection() : nullptr);
    if (!report)
        return false;
    param.collection = report;
    param.groups = report->getAllMaterialGroups();
    if (!fillContentTemplates(m_pTemplateMgr, info, m_singleTemplate, param))
        return chooseAgainAfterMissingTemplate() && generateAppendedPages(currentTemplateInfo());
    showGenerationProgress(int(param.groups.size()), editorText("PagegenerationMsg"));
    // New content pages go before an appendix that ends the list; each is placed after the
    // one before it, starting after the entry in front of the insertion point.
    const int count = container->entryCount();
    EntryItem* last = count > 0 ? container->layoutEntryAt(count - 1) : nullptr;
    // Example: of 5 entries the last, at index 4, is an appendix, so the pages go in at 4 and the
    // entry in front is number 3. Without an appendix the index is 5 and the entry in front number
    // 4. An empty list gives 0 and no entry in front.
    m_nInsertIndex = last && last->type() == AppendixEntryType ? count - 1 : count;
    if (EntryItem* before = m_nInsertIndex > 0 ? container->layoutEntryAt(m_nInsertIndex - 1) : nullptr) {
        // onGeneraPageFinished puts the first page of a run behind m_pCurrentEntry, so the
        // selection is moved to the entry in front of the insertion point before the generator
        // starts.
        if (QGraphicsScene* scene = container->scene())
            scene->clearSelection();
        before->setSelected(true);
    }
    const bool started = startGenerator(param);
    // Comes after param.groups was read and handed to the generator, and happens whatever the
    // start returned, so the same groups are not appended a second time.
    report->clearAppendedMaterialGroups();
    return started;
}

// Used after a change of templates, when the old pages are already gone: the request is built
// again from the groups the collection still holds. Of pageSlots only the size matters, as the
// number of content pages in the progress total.
void ExportReportWidget::regenerateWithTemplates(const ReportTemplateInfo& info, const QList<int>& pageSlots)
{
    if (stackedWidget && stackedWidget->currentIndex() == 1)
        stackedWidget->setCurrentIndex(0);
    TakedCollection* collection = paramConfigWidgetContents ? paramConfigWidgetContents->reportCollection() : nullptr;
    if (!collection || !m_pClientReportGenerator)
        return;
    ClientReportGenerateParam param;
    param.withCover = withCover(info);
    param.withSummary = info.withSummary;
    param.withAppendix = info.withAppendix ? 1 : 0;
    m_bWithSummary = info.withSummary;
    param.collection = collection;
    param.groups = collection->getPictureGroups();
    param.largeTemplate = m_pTemplateMgr ? m_pTemplateMgr->findTemplate(QString::fromLatin1(kLargeTemplate), 1) : nullptr;
    if (m_pTemplateMgr)
        param.defaultTemplates = m_pTemplateMgr->defaultTemplates();
    for (auto it = info.contentTemplates.constBegin(); it != info.contentTemplates.constEnd(); ++it)
        param.contentTemplates.insert(it.key(), m_pTemplateMgr ? m_pTemplateMgr->findTemplate(it.value(), it.key()) : nullptr);
    showGenerationProgress(countGeneratedPages(info, pageSlots.size()), editorText("PagegenerationMsg"));
    startGenerator(param);
}

// The parameter n is the number of content pages. With a cover and an appendix, no summary and n =
// 12, the result is 1 + 0 + 1 + 12 = 14.
int ExportReportWidget::countGeneratedPages(const ReportTemplateInfo& info, int n)
{
    return (info.withAppendix ? 1 : 0) + (info.withSummary ? 1 : 0) + (withCover(info) ? 1 : 0) + n;
}

// Counts one page per group and returns the groups that still fit, from the front. The others are
// not deleted here; they stay with the caller. Without a container nothing fits.
std::vector<MaterialGroup*> ExportReportWidget::limitGroupsToContentCapacity(const std::vector<MaterialGroup*>& groups)
{
    EntryContainer* container = entryContainer();
    if (!container)
        return {};
    const int pages = contentEntryCount(container);
    const int count = int(groups.size());
    // Reaching the limit exactly is allowed: 345 pages and 5 groups pass without a message.
    if (pages + count <= kMaximumContentPages)
        return groups;
    // With 348 pages and 5 groups, 2 still fit; the message names 350, 2 and 3, and the first two
    // groups are returned. The lower bound of 0 matters when the list already holds more pages
    // than the limit, as a negative count would put the end of the copied range before its start.
    const int fitting = std::max(0, kMaximumContentPages - pages);
    showModalTip(this, editorText("TheNumberOfPagesReacdKgLnecV"),
                 editorText("TheMaximumContentMsg").arg(kMaximumContentPages).arg(fitting).arg(count - fitting), 2, 1);
    return std::vector<MaterialGroup*>(groups.begin(), groups.begin() + fitting);
}

// Finds out whether one template kind serves the whole report, the kind being the number of
// pictures in a group. The result goes to the template setting widget and later to the template
// choosers.
void ExportReportWidget::detectSingleTemplate(const std::vector<MaterialGroup*>& groups)
{
    if (isToolMode()) {
        // The set keeps different sizes only: groups of 2, 2 and 2 leave {2}, which is mode 1 with
        // kind 2. Groups of 2 and 3 leave two sizes and thus mode 0, and so does an empty list of
        // groups.
        std::set<std::size_t> sizes;
        for (const MaterialGroup* group : groups)
            sizes.insert(group ? group->getFilePaths().size() : 0);
        if (sizes.size() == 1) {
            m_singleTemplate.singleTemplateMode = 1;
            m_singleTemplate.singleTemplateKind = int(*sizes.begin());
        } else {
            // The kind keeps its earlier value here.
            m_singleTemplate.singleTemplateMode = 0;
        }
    } else {
        // Outside tool mode the groups play no part: the report is of the single kind 1.
        m_singleTemplate.singleTemplateMode = 1;
        m_singleTemplate.singleTemplateKind = 1;
    }
    if (pTemplateSettingWidget)
        pTemplateSettingWidget->setQuantityHint(m_singleTemplate.singleTemplateMode, m_singleTemplate.singleTemplateKind);
}

// ---- a new report ----

bool ExportReportWidget::startReportFromChosenTemplates(int mode)
{
    // Asked before anything changes, so a refusal leaves the pages and the mode as they were.
    if (!confirmDiscardPages())
        return false;
    // The mode is set ahead of clearReport, so the clearing runs under it. The pages are gone
    // before the chooser opens, and cancelling the chooser does not bring them back.
    setMode(ClearingMode);
    clearReport();
    if (!chooseTemplates(false))
        return false;
    // The final mode is set only once templates were chosen, and applyMode follows it.
    setMode(mode);
    applyMode();
    return true;
}

void ExportReportWidget::onTemplateToGenerateReport()
{
    startReportFromChosenTemplates(TemplateMode);
}

// Generates nothing itself. With the mode set to batch, onExportDocument asks for the target file,
// starts the generation from the basket and leaves the writing to the end of that run.
void ExportReportWidget::onBatchGenerateDocument()
{
    if (startReportFromChosenTemplates(BatchMode))
        onExportDocument();
}

void ExportReportWidget::onAddBlankTemplate()
{
    if (!confirmDiscardPages())
        return;
    setMode(BlankTemplateMode);
    clearReport();
    // The page actions stay locked until chooseTemplates has stored a choice in this mode.
    lockTemplatePageActions(true);
    ReportTemplateInfo info = currentTemplateInfo();
    // Replaces the name stored for kind 1 by an empty one, so the blank report does not go on with
    // a template chosen earlier.
    info.contentTemplates.insert(1, QString());
    setCurrentTemplateInfo(info);
    onAddBlankPage();
}

// ---- single pages ----

void ExportReportWidget::onAddPageWithTemplate()
{
    EntryContainer* container = entryContainer();
    if (!container)
        return;
    if (contentEntryCount(container) >= kMaximumContentPages) {
        showModalTip(this, editorText("TheNumberOfPagesReacdKgLnecV"),
                     editorText("ContentPageLimitIsPlxYiUWCST").arg(kMaximumContentPages), 2, 1);
        return;
    }
    if (!m_pTemplateMgr)
        return;
    // The template chosen for kind 1 is what the program uses. In tool mode the dialog below
    // replaces it.
    ReportTemplate* pageTemplate = m_pTemplateMgr->findTemplate(currentTemplateInfo().contentTemplates.value(1), 1);
    if (isToolMode()) {
        SaveAsTemplateDialog dialog(SaveAsTemplateDialog::ChooseMode);
        dialog.setObjectName(QStringLiteral("SaveAsTemplateDialog"));
        dialog.setTemplateMgr(m_pTemplateMgr);
        dialog.setQuantityHint({m_singleTemplate.singleTemplateMode, m_singleTemplate.singleTemplateKind});
        if (dialog.exec() != QDialog::Accepted)
            return;
        int kind = 0;
        QModelIndex chosen;
        dialog.selectedTemplates(kind, chosen);
        QStandardItemModel* model = m_pTemplateMgr->templateModel(kind);
        // The row is checked against the model fetched here, as the index comes from the dialog.
        if (!model || !chosen.isValid() || chosen.row() >= model->rowCount())
            return;
        // The name is read from column 0 of the chosen row, whichever column the index points to.
        pageTemplate = m_pTemplateMgr->findTemplate(model->index(chosen.row(), 0).data(TemplateNameRole).toString(), kind);
    }
    // Reached with null when the name is empty or unknown to the manager; no page is added then.
    if (!pageTemplate)
        return;
    if (stackedWidget && stackedWidget->currentIndex() == 1)
        stackedWidget->setCurrentIndex(0);
    if (EntryItem* entry = addContentPageFromTemplate(pageTemplate)) {
        entry->setName(editorText("ThereIsNoHeatcOvjWepmcj"));
        container->selectEntryItem(entry);
    }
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
    // The page is made without a template. It belongs to this method until the container accepts
    // the entry.
    auto* entry = new ContentPageEntryItem(new ContentPageItemObj);
    entry->setName(editorText("BlankPagesName"));
    const QList<EntryItem*> selected = container->selectedEntryItems();
    if (selected.isEmpty())
        qWarning("no entryItems has selected");
    // With a selection the new page goes right behind the last selected entry: index 2 gives 3.
    const int index = container->indexOfEntryItem(selected.isEmpty() ? nullptr : selected.last()) + 1;
    // A refused entry has no other owner yet, so it is deleted here.
    if (!container->insertEntryItem(index, entry)) {
        delete entry;
        return;
    }
    if (QGraphicsScene* scene = container->scene())
        scene->clearSelection();
    entry->setSelected(true);
    // Follows the change of selection, because currentPage() is asked for the page whose lines are
    // updated.
    if (ReportPageItemObj* pageItem = currentPage()) {
        for (ReportLineItemObj* line : pageItem->lines())
            line->updateLineBreakPlaceholder();
    }
}

// ---- changing templates ----

bool ExportReportWidget::onModifyReportTemplateV4()
{
    // Kept because chooseTemplates overwrites the current choice itself; an unreadable template is
    // undone with this copy.
    const ReportTemplateInfo before = currentTemplateInfo();
    if (!chooseTemplates(true))
        return false;
    // New pages are said to use the template only once its page was read: a template whose
    // page cannot be read keeps the choice as it was (and its tile is marked).
    const QString chosen = currentTemplateInfo().contentTemplates.value(m_singleTemplate.singleTemplateKind);
    // An empty name, meaning no template stored for this kind, skips the reading test.
    if (m_pTemplateMgr && !chosen.isEmpty() && !m_pTemplateMgr->readsPage(chosen, m_singleTemplate.singleTemplateKind)) {
        qWarning("ExportReportWidget: the content template %s cannot be read", qPrintable(chosen));
        setCurrentTemplateInfo(before);
        showMessage(2, editorText("TemplateUnreadableMsg"));
        return false;
    }
    // One notice is reused while it is open: a second change of template only gives it a new text
    // and place.
    if (!m_pTemplateNotice) {
        m_pTemplateNotice = new (std::nothrow) BrixControl::CNomalMessage(this);
        if (!m_pTemplateNotice) {
            qWarning("pNomalMessage is null.");
            return false;
        }
        m_pTemplateNotice->setObjectName(QStringLiteral("TemplateNotice"));
        // The notice is still sending its signal when this runs, so it is deleted later and not at
        // once. Clearing the pointer makes the next change create a new one.
        connect(m_pTemplateNotice, &BrixControl::CNomalMessage::nomalMessageClose, this, [this] {
            if (m_pTemplateNotice)
                m_pTemplateNotice->deleteLater();
            m_pTemplateNotice = nullptr;
        });
    }
    m_pTemplateNotice->setCloseEable(true);
    const QString name = currentTemplateInfo().contentTemplates.value(m_singleTemplate.singleTemplateKind);
    m_pTemplateNotice->setMsgText(editorText("TheTemplateHasBeenchMsg") + ReportTemplateMgr::templateTypeNames(name));
    // The size has to fit the new text before the width is used for centring. With the window at x
    // = 100 and 1000 wide, a notice 300 wide is put at 100 + 350 = 450, and 64 below the window's
    // top.
    m_pTemplateNotice->adjustSize();
    const QRect top = window()->geometry();
    m_pTemplateNotice->customMove(
        QPoint(top.x() + (top.width() - m_pTemplateNotice->width()) / 2, top.y() + 64));
    m_pTemplateNotice->show();
    return true;
}

// Changes the templates of the whole report by making its pages anew. Nothing is stored or removed
// until both the chooser and the question after it have been accepted.
void ExportReportWidget::onModifyReportTemplate()
{
    ChooseTemplateDialog dialog;
    prepareToolChooser(dialog, m_pTemplateMgr, m_singleTemplate, false, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    BrixControl::CModalTipDialog question(this);
    question.setObjectName(QStringLiteral("SwitchTemplateQuestion"));
    question.SetCloseBtnVisible(true);
    question.setDialogSize(1);
    question.setDialogModel(4);
    question.SetConfirmBtnVisible(true);
    question.setContentText(editorText("SwitchingTheReportTergRgSXDK"));
    if (question.exec() != QDialog::Accepted)
        return;
    const ReportTemplateInfo chosen = dialog.selectedTemplateInfo();
    setCurrentTemplateInfo(chosen);
    // Every page goes: the panel of one of their cells may be shown.
    releaseConfigArea();
    // The scene lets go of its prompt and its current page before the entries are removed, so it
    // does not keep a pointer to a page that is gone.
    if (ReportScene* scene = pWorkPreview ? pWorkPreview->reportScene() : nullptr) {
        scene->deletePromptItem();
        scene->setCurrentPage(nullptr);
    }
    QList<int> pageSlots;
    // No current entry while the entries go (the selection handling reads it).
    m_pCurrentEntry = nullptr;
    if (EntryContainer* container = entryContainer()) {
        // The content pages have to be counted before removeAllEntryItems. The value -1 put in
        // each slot is not read afterwards; the number of slots is what counts.
        for (EntryItem* entry : container->entryItems()) {
            const QGraphicsItem* pageItem = entry ? entry->contentItem() : nullptr;
            if (pageItem && pageItem->type() == ContentPageType)
                pageSlots.append(-1);
        }
        container->removeAllEntryItems();
    }
    regenerateWithTemplates(chosen, pageSlots);
}

// ---- the generator's events ----

void ExportReportWidget::onGeneraPageFinished(EntryItem* pEntryItem)
{
    // A null entry places nothing but still moves the progress on.
    if (pEntryItem) {
        EntryContainer* container = entryContainer();
        bool placed = false;
        if (container && container->entryCount() > 0 && m_pCurrentEntry) {
            // After the page placed before it in this run, so the pages keep their order.
            EntryItem* after = m_pLastGeneratedEntry && container->indexOfEntryItem(m_pLastGeneratedEntry) >= 0
                ? m_pLastGeneratedEntry.data()
                : m_pCurrentEntry;
            // Example with the current entry at 3: the first page goes to 4 and the second, behind
            // the first, to 5. Measured from the current entry both times, the second would land
            // at 4, ahead of the first.
            placed = container->insertEntryItem(container->indexOfEntryItem(after) + 1, pEntryItem);
            if (m_pAddSummaryPageAction)
                m_pAddSummaryPageAction->setEnabled(false);
        } else {
            placed = appendEntryItem(container, pEntryItem);
        }
        if (!placed) {
            // A page that neither the insertion nor the append took has no owner, so it is deleted
            // here and does not become the last generated entry.
            delete pEntryItem;
        } else {
            m_pLastGeneratedEntry = pEntryItem;
            // Only summary pages send this signal. The unique connection keeps a page from being
            // connected twice, which would run the slot twice for one change.
            if (auto* summary = dynamic_cast<SummaryPageItemObj*>(pEntryItem->contentItem()))
                connect(summary, &SummaryPageItemObj::signalUpdateSummaryItem, this,
                        &ExportReportWidget::onUpdateSummaryPageItem, Qt::UniqueConnection);
        }
    }
    // A group that gave no page is a step as well.
    if (m_pProgressWidget) {
        m_pProgressWidget->setDone(m_pProgressWidget->done() + 1);
        m_pProgressWidget->updateProgress();
    }
}

// Collects one record per content page for the summary, taken from the page's chief picture.
// Reports without a summary entry, pages of another type and pages whose picture has no material
// give none.
void ExportReportWidget::onGeneraPageFinishedToSaveSummaryItemInfo(EntryItem* pEntryItem)
{
    EntryContainer* container = entryContainer();
    if (!pEntryItem || !container || !container->containsEntryType(SummaryEntryType))
        return;
    auto* pageItem = dynamic_cast<ContentPageItemObj*>(pEntryItem->contentItem());
    const TakedMaterial* material = pageItem ? pageItem->takedMaterialOf(pageItem->chiefPicturePath()) : nullptr;
    if (!material)
        return;
    SummaryEntry row;
    materialEntryFromTakedMaterial(&row, material);
    // The list owns the record from here on; generateReport deletes it when it starts a new
    // report.
    auto* record = new SummaryItemInfo;
    record->fileName = row.fileText;
    record->materialKind = material->getFileType();
    record->shootTime = row.shootTime;
    m_summaryItemInfos.push_back(record);
}

// The end of a run, finished or cancelled: it closes or resets the overlay, restores the
// repainting, completes summary and cover, selects a page and, in batch mode, goes on to the
// document.
void ExportReportWidget::onGenerateClientReportFinished()
{
    const bool cancelled = m_pClientReportGenerator && m_pClientReportGenerator->wasCancelled();
    // A cancelled batch run keeps its pages, but writes no document and closes the overlay like
    // any other run.
    const bool writeDocument = m_eMode == BatchMode && !cancelled;
    m_pLastGeneratedEntry = nullptr;
    if (m_pProgressWidget) {
        m_pProgressWidget->setCancelVisible(false);
        // Batch processing goes on with the document: the overlay stays.
        if (writeDocument)
            m_pProgressWidget->resetProgress();
        else
            m_pProgressWidget->finish();
    }
    if (pEntryView)
        pEntryView->setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    EntryContainer* container = entryContainer();
    if (!container)
        return;
    // The summary is filled only now, when the content pages have delivered their records; batch
    // runs skip this step.
    if (m_eMode != BatchMode && m_bWithSummary && container->containsEntryType(SummaryEntryType))
        fillSummaryPage();
    const QList<EntryItem*> covers = container->entryItemsOfType(CoverEntryType);
    if (!covers.isEmpty()) {
        // The old selection is cleared first, so the cover is the one entry selected when its
        // thumbnail is renewed.
        if (QGraphicsScene* scene = container->scene())
            scene->clearSelection();
        EntryItem* cover = covers.first();
        cover->setSelected(true);
        if (auto* pageItem = dynamic_cast<ReportPageItemObj*>(cover->contentItem()))
            cover->setPagePixmap(pageItem->thumbnailPixmap());
    }
    // After an append the insertion index is where the first new page stands, so that page gets
    // selected. A negative index is taken as 0, and nothing is selected when no entry is there.
    if (container->layoutEntryAt(std::max(0, m_nInsertIndex)))
        selectEntryAt(container, std::max(0, m_nInsertIndex));
    // A damaged template gave its pages the default template's cells: the user is told which.
    if (m_pClientReportGenerator && !m_pClientReportGenerator->unreadableTemplates().isEmpty()) {
        QStringList names;
        for (const QString& name : m_pClientReportGenerator->unreadableTemplates())
            names << QStringLiteral("\"%1\"").arg(ReportTemplateMgr::templateTypeNames(name));
        BrixControl::CModalTipDialog::ShowMessageError(
            editorText("TemplateCannotBeReadMsg").arg(names.join(QStringLiteral(", "))), 1, this);
    }
    // Comes last, after the summary and the cover are up to date and the message about damaged
    // templates was shown, because the pages are exported as they stand now.
    if (writeDocument)
        exportDocument();
}

// Counts a page whatever its result. With a total of 3 the first two calls only move the bar; the
// third closes the overlay, lets the page list repaint again and selects the first entry.
void ExportReportWidget::onPageGenerateFinished(bool bIsGenerateSuccessed)
{
    Q_UNUSED(bIsGenerateSuccessed);
    if (!m_pProgressWidget)
        return;
    const int done = m_pProgressWidget->done() + 1;
    const bool complete = done >= m_pProgressWidget->total();
    m_pProgressWidget->setDone(done);
    m_pProgressWidget->updateProgress();
    if (!complete)
        return;
    m_pProgressWidget->finish();
    if (pEntryView)
        pEntryView->setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    selectEntryAt(entryContainer(), 0);
}

} // namespace Tarvik
