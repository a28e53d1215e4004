// The report editor: materials reaching the report (from the material library, the analysis
// window, the basket and the page list), applying a template to the current page and the
// refreshes of logo cells and of the current page.
#include "app/ui/ExportReport/editor/exportreportwidget.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/rule.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/basket/reportmatebasketwidget.h"
#include "app/ui/ExportReport/basket/reportmateitem.h"
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/ExportReport/configUI/reporttemplatesettingwidget.h"
#include "app/ui/ExportReport/document/clientreportgenerator.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/editor/reporteditview.h"
#include "app/ui/ExportReport/reportCell/logoitem.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"

#include <QDebug>
#include <QGraphicsView>
#include <QStandardItem>

#include <functional>
#include <memory>

namespace Tarvik {

// The editor's part files are compiled together: the helpers here carry a name of their own.
namespace IntakeParts {

// The most materials a report collection holds.
constexpr int kMaximumReportMaterials = TakedCollection::kMaxTakedIds;

TakedCollectionReport* reportCollectionOf(CollectionManager* collections)
{
    return collections ? dynamic_cast<TakedCollectionReport*>(collections->getReportCollection())
                       : nullptr;
}

// A running generation holds the report collection's groups: they are not replaced under it.
bool isGenerating(const ClientReportGenerator* generator)
{
    return generator && generator->isGenerating();
}

// A picture group of the paths with one reference each (the generator names and opens pages
// from the references).
MaterialGroup* newPictureGroup(
    const std::vector<std::string>& paths, const std::vector<ReportMaterialUrl>& urls)
{
    auto* group = new PictureGroup;
    group->setFilePaths(paths);
    group->setMaterialUrls(urls);
    return group;
}

void deleteGroups(std::vector<MaterialGroup*>& groups)
{
    for (MaterialGroup* group : groups)
        delete group;
    groups.clear();
}

std::size_t pathCount(const std::vector<MaterialGroup*>& groups)
{
    std::size_t count = 0;
    for (const MaterialGroup* group : groups)
        count += group ? group->getFilePaths().size() : 0;
    return count;
}

// The basket entries (QVariants of reference vectors) as reference vectors, in order.
template <class Entries> QVector<QVector<ReportMaterialUrl>> referenceGroups(const Entries& entries)
{
    QVector<QVector<ReportMaterialUrl>> groups;
    groups.reserve(int(entries.size()));
    for (const QVariant& entry : entries)
        groups.append(entry.template value<QVector<ReportMaterialUrl>>());
    return groups;
}

// Every group of the basket, in its order (none without a basket).
QVector<QVector<ReportMaterialUrl>> basketGroups(const ReportMateBasketWidget* basket)
{
    return basket ? referenceGroups(basket->materialGroups())
                  : QVector<QVector<ReportMaterialUrl>>();
}

QString withoutExtension(const QString& fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

// The overlay over the main window (the editor's window without one), made on first use.
// One step of the overlay; true when it completed the count.
bool countOverlayStep(ProgressWidget* overlay)
{
    if (!overlay)
        return false;
    const int done = overlay->done() + 1;
    const bool complete = done >= overlay->total();
    overlay->setDone(done);
    overlay->updateProgress();
    return complete;
}

// Puts the logo mark back whichever way the template application ends.
class LogoMarkGuard
{
public:
    LogoMarkGuard()
        : m_saved(LogoItem::logoReplaced())
    {
    }
    ~LogoMarkGuard() { LogoItem::setLogoReplaced(m_saved); }
    LogoMarkGuard(const LogoMarkGuard&) = delete;
    LogoMarkGuard& operator=(const LogoMarkGuard&) = delete;

private:
    bool m_saved;
};

// The material of the path opened anew (null when it cannot be opened); the caller owns it.
TakedMaterial* openMaterial(const QString& path)
{
    MaterialTakedManager* registry = findTakedManager();
    std::unique_ptr<MaterialTakedManager> ownRegistry;
    if (!registry) {
        ownRegistry = std::make_unique<MaterialTakedManager>();
        registry = ownRegistry.get();
    }
    std::vector<TakedMaterial*> made
        = registry->createTakedMaterialsParallel({ path.toStdString() });
    TakedMaterial* first = made.empty() ? nullptr : made.front();
    for (std::size_t i = 1; i < made.size(); ++i)
        delete made[i];
    return first;
}

// The panels get the report collection and the basic one; the pages are generated with the
// current template choice, the page list not repainting until the generation has ended.
// True: the report collection holds the new materials.
bool generateFromReportCollection(
    ExportReportWidget* editor, CollectionManager* collections, TakedCollectionReport* report)
{
    if (ConfigUiContentWidget* area = editor->configArea()) {
        area->setReportCollection(report);
        area->setBasicReportCollection(collections->getBasicReportCollection());
    }
    EntryView* view = editor->entryView();
    if (view)
        view->setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    // The collection holds the materials either way; a generation that did not start leaves
    // the page list repainting.
    if (!editor->generateReport(editor->currentTemplateInfo()) && view)
        view->setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    return true;
}

// The report collection filled by the call once the template choice is accepted; then the
// pages are generated from it.
bool fillReportCollection(
    ExportReportWidget* editor, const std::function<bool(TakedCollectionReport*)>& fill)
{
    CollectionManager* collections = findCollectionManager();
    TakedCollectionReport* report = reportCollectionOf(collections);
    if (!report || !editor->chooseTemplates(false) || !fill(report))
        return false;
    return generateFromReportCollection(editor, collections, report);
}

// The report collection holds the groups from now on; they are deleted when it refuses them.
bool replaceReportGroups(
    ExportReportWidget* editor, CollectionManager* collections, std::vector<MaterialGroup*> groups)
{
    TakedCollectionReport* report = reportCollectionOf(collections);
    // Groups of paths hold no opened materials yet, which the collection's own limit counts:
    // the paths are counted here.
    if (!report || groups.empty() || pathCount(groups) > std::size_t(kMaximumReportMaterials)
        || !report->resetMaterialGroups(groups)) {
        deleteGroups(groups);
        return false;
    }
    return generateFromReportCollection(editor, collections, report);
}

} // namespace IntakeParts

// ---- intake ----

bool ExportReportWidget::addMaterialsToReport(const std::vector<std::string>& paths)
{
    if (paths.empty() || paths.size() > std::size_t(IntakeParts::kMaximumReportMaterials)
        || IntakeParts::isGenerating(m_pClientReportGenerator))
        return false;
    CollectionManager* collections = findCollectionManager();
    if (!IntakeParts::reportCollectionOf(collections) || !chooseTemplates(false))
        return false;
    std::vector<MaterialGroup*> groups;
    groups.reserve(paths.size());
    for (const std::string& path : paths)
        groups.push_back(IntakeParts::newPictureGroup(
            { path }, { ReportMaterialUrl(0, QString::fromStdString(path)) }));
    return IntakeParts::replaceReportGroups(this, collections, std::move(groups));
}

bool ExportReportWidget::addMaterialFilesToReport(const std::vector<int>& ids)
{
    if (ids.empty() || ids.size() > std::size_t(IntakeParts::kMaximumReportMaterials)
        || IntakeParts::isGenerating(m_pClientReportGenerator))
        return false;
    CollectionManager* collections = findCollectionManager();
    if (!IntakeParts::reportCollectionOf(collections) || !chooseTemplates(false))
        return false;
    MaterialManager* materials = findMaterialManager();
    std::vector<MaterialGroup*> groups;
    for (int id : ids) {
        Material* material = materials ? materials->getMaterial(id) : nullptr;
        if (!material)
            continue;
        const std::string path = material->getFilePath();
        groups.push_back(IntakeParts::newPictureGroup(
            { path }, { ReportMaterialUrl(id, QString::fromStdString(path)) }));
    }
    return IntakeParts::replaceReportGroups(this, collections, std::move(groups));
}

bool ExportReportWidget::addTakedMaterialsToReport(const std::vector<MaterialGroup*>& groups)
{
    if (groups.empty() || IntakeParts::isGenerating(m_pClientReportGenerator))
        return false;
    detectSingleTemplate(groups);
    CollectionManager* collections = findCollectionManager();
    if (!IntakeParts::reportCollectionOf(collections) || !chooseTemplates(false))
        return false;
    // The groups stay the analysis window's: the report gets groups of its own holding the
    // file paths of their opened materials.
    MaterialTakedManager* registry = findTakedManager();
    std::vector<MaterialGroup*> copies;
    for (const MaterialGroup* group : groups) {
        if (!group)
            continue;
        std::vector<std::string> paths;
        std::vector<ReportMaterialUrl> urls;
        for (unsigned id : group->getTakedIds()) {
            TakedMaterial* material = registry ? registry->getTakedMaterial(id) : nullptr;
            if (!material)
                continue;
            paths.push_back(material->getFilePath());
            urls.emplace_back(material->getLibraryId() > 0 ? material->getLibraryId() : 0,
                QString::fromStdString(material->getFilePath()));
        }
        if (paths.empty())
            continue;
        MaterialGroup* copy = IntakeParts::newPictureGroup(paths, urls);
        copy->setKind(group->getKind());
        copy->setName(group->getName());
        if (const auto* picture = dynamic_cast<const PictureGroup*>(group)) {
            auto* pictureCopy = static_cast<PictureGroup*>(copy);
            pictureCopy->setWorkKind(picture->getWorkKind());
            pictureCopy->setGroupData(picture->getGroupData());
            pictureCopy->setName(group->getName());
        }
        copies.push_back(copy);
    }
    return IntakeParts::replaceReportGroups(this, collections, std::move(copies));
}

bool ExportReportWidget::reloadReportMaterials()
{
    m_bParseEnded = false;
    const int before
        = pReportMateBasketWidget ? int(pReportMateBasketWidget->materialGroups().size()) : 0;
    if (!chooseTemplates(false)) {
        // The thumbnail panels clear the mark before they switch here, so that the page stays
        // as the user left it; the next reload resets the page view again.
        if (m_bPageViewReset)
            refreshCurrentPage();
        else
            m_bPageViewReset = true;
        m_bRegeneratePending = false;
        return false;
    }
    m_bRegeneratePending = true;
    setMode(TemplateMode);
    clearReport();
    const int after
        = pReportMateBasketWidget ? int(pReportMateBasketWidget->materialGroups().size()) : 0;
    // While the working set is still parsing, the basket grows: the rebuild then waits for
    // the end of the parse.
    if (m_bParseEnded || before == after) {
        m_bRegeneratePending = false;
        generateFromMaterialGroups(IntakeParts::basketGroups(pReportMateBasketWidget), true);
    }
    return true;
}

void ExportReportWidget::materialBatchParseEnded()
{
    m_bParseEnded = true;
    if (!m_bRegeneratePending)
        return;
    m_bRegeneratePending = false;
    generateFromMaterialGroups(IntakeParts::basketGroups(pReportMateBasketWidget), true);
}

void ExportReportWidget::onMaterialBatchParseEnd(uint32_t iSuccessedCount)
{
    // The manager tells the editor through materialBatchParseEnded.
    Q_UNUSED(iSuccessedCount);
}

// ---- the operations nothing calls: materials put into the report collection itself ----

bool ExportReportWidget::setReportCollectionByPaths(const std::vector<std::string>& paths)
{
    if (paths.empty() || paths.size() > std::size_t(IntakeParts::kMaximumReportMaterials)
        || IntakeParts::isGenerating(m_pClientReportGenerator))
        return false;
    return IntakeParts::fillReportCollection(this, [&paths](TakedCollectionReport* report) {
        std::vector<int> ids;
        return report->addMaterialsByPaths(ids, paths);
    });
}

bool ExportReportWidget::setReportCollectionByIds(const std::vector<int>& ids)
{
    if (ids.empty() || ids.size() > std::size_t(IntakeParts::kMaximumReportMaterials)
        || IntakeParts::isGenerating(m_pClientReportGenerator))
        return false;
    return IntakeParts::fillReportCollection(
        this, [&ids](TakedCollectionReport* report) { return report->addMaterialsByIds(ids); });
}

bool ExportReportWidget::setReportCollectionGroups(const std::vector<MaterialGroup*>& groups)
{
    // The collection takes the groups when it accepts them.
    if (groups.empty() || IntakeParts::isGenerating(m_pClientReportGenerator))
        return false;
    detectSingleTemplate(groups);
    return IntakeParts::fillReportCollection(this,
        [&groups](TakedCollectionReport* report) { return report->setMaterialGroups(groups); });
}

// ---- the basket and the page list ----

void ExportReportWidget::onAllImportFrowWorkPain()
{
    generateFromMaterialGroups(IntakeParts::basketGroups(pReportMateBasketWidget), true);
}

void ExportReportWidget::onDrapMateGeneratePage(QVector<QVariant>& matePathVec)
{
    // A drop that brought no group is ignored before anything is asked (the page list already
    // refuses a payload it cannot read whole).
    if (matePathVec.isEmpty())
        return;
    if (m_eMode == BlankTemplateMode && currentTemplateInfo().contentTemplates.value(1).isEmpty()
        && !onModifyReportTemplateV4())
        return;
    generateFromMaterialGroups(IntakeParts::referenceGroups(matePathVec), false);
}

// ---- applying a template to the current page ----

void ExportReportWidget::onReportTemplateSelected(QStandardItem* pTemplateItem, int nPicNumType)
{
    // 1. The page's cells are replaced: asked first.
    if (showModalTip(this, editorText("TheTemplateWillBecomcKOCZYhA"),
            editorText("AfterSwitchingTheCurpGjXIZcA"), 2, 1)
        != QDialog::Accepted)
        return;
    // 2. Loading the template keeps the present logo; the mark is put back on every way out.
    const IntakeParts::LogoMarkGuard logoMark;
    LogoItem::setLogoReplaced(true);

    // 3.
    auto* pageItem = dynamic_cast<ContentPageItemObj*>(currentPage());
    if (!pTemplateItem || !m_pTemplateMgr || !pageItem)
        return;
    const QString templateName = pTemplateItem->data(TemplateNameRole).toString();
    ReportTemplate* pageTemplate = m_pTemplateMgr->findTemplate(templateName, nPicNumType);
    if (!pageTemplate)
        return;

    // A template whose page cannot be read leaves the page as it was: it is read once aside
    // before anything of the page goes.
    bool readable = false;
    {
        ContentPageItemObj aside;
        pageTemplate->beginRead();
        readable = pageTemplate->readContentPage(&aside);
        pageTemplate->endRead();
    }
    if (!readable) {
        qWarning("ExportReportWidget: the content template %s cannot be read", qPrintable(templateName));
        showMessage(2, editorText("TemplateUnreadableMsg"));
        return;
    }

    // 4. The panel may show a cell about to go.
    const QString chiefPath = pageItem->chiefPicturePath();
    releaseConfigArea();
    pageItem->setChiefCell(nullptr);
    if (m_pScene)
        m_pScene->deletePromptItem();
    pageItem->clearAllLines();

    // 5.
    pageTemplate->beginRead();
    pageTemplate->readContentPage(pageItem);
    pageTemplate->endRead();
    if (pTemplateSettingWidget)
        pTemplateSettingWidget->setTemplateName(pTemplateItem->text());
    pageItem->setProperty("templateName", templateName);

    // 6. The page keeps its chief picture.
    if (!chiefPath.isEmpty()) {
        PictureUnitItem* firstPicture = nullptr;
        for (ReportCellItem* cell : pageItem->cellsOfType(-1)) {
            if ((firstPicture = graphicsItemCast<PictureUnitItem>(cell)))
                break;
        }
        if (pTemplateItem->text()
                == ReportTemplateMgr::templateTypeNames(QStringLiteral("LargeCommon"))
            && firstPicture) {
            TakedMaterial* material = pageItem->takedMaterialOf(chiefPath);
            if (!material)
                return;
            firstPicture->setPicture(QString::fromStdString(material->getFilePath()),
                QString::fromStdString(material->getFileInfo().strFileName));
            pageItem->setChiefPicturePath(chiefPath);
        } else if (RadiometricCellItem* chief = pageItem->chiefCell()) {
            TakedMaterial* material = IntakeParts::openMaterial(chiefPath);
            if (!material)
                return;
            TakedCollectionReport* report = paramConfigWidgetContents
                ? paramConfigWidgetContents->reportCollection()
                : nullptr;
            if (!report)
                report = IntakeParts::reportCollectionOf(findCollectionManager());
            const ReportMaterialUrl reference
                = report ? report->getReportMaterialUrl(chiefPath) : ReportMaterialUrl();
            if (!reference.getFilePath().isEmpty()) {
                TakedMaterialFileInfo info = material->getFileInfo();
                info.strFileName = reference.fileName().toStdString();
                material->setFileInfo(info);
            }
            material->setModified();
            chief->setTakedMaterial(material);
            const QString name = IntakeParts::withoutExtension(chief->materialFileName());
            if (m_pCurrentEntry)
                m_pCurrentEntry->setName(!chief->noAnalysableMaterial() && !name.isEmpty()
                        ? name
                        : ContentPageEntryItem::tr("ThereIsNoHeatcOvjWepmcj"));
        }
    }

    // 7.
    pageItem->linkElectricNotesToPictures();
}

// ---- refreshes ----

void ExportReportWidget::refreshLogoItems()
{
    EntryContainer* container = entryContainer();
    if (!container)
        return;
    for (EntryItem* entry : container->entryItems()) {
        auto* pageItem = dynamic_cast<ReportPageItemObj*>(entry->contentItem());
        if (!pageItem)
            continue;
        for (ReportCellItem* cell : pageItem->cellsOfType(LogoItem::Type)) {
            // The cached rendering of the former logo goes.
            if (auto* entity = dynamic_cast<PixmapWithCacheEntity*>(cell->contentEntity())) {
                if (entity->hasCachedPixmap())
                    entity->dropCachedPixmap();
            }
            cell->update();
            const QRectF before = cell->rectInParent();
            QRectF fitted = before;
            if (cell->fitRectToAspectRatio(fitted) && fitted != before)
                cell->setRectInParent(fitted, true);
        }
    }
}

void ExportReportWidget::refreshCurrentPage()
{
    auto* pageItem = dynamic_cast<ContentPageItemObj*>(currentPage());
    if (!pageItem)
        return;
    pageItem->loadPictureMaterials();
    pageItem->releasePictureCache();
    for (ReportCellItem* cell : pageItem->selectedCellsInOrder())
        cell->setSelected(false);
    if (pWorkPreview)
        pWorkPreview->scrollToTop();
}

// ---- slots that nothing reaches ----

void ExportReportWidget::onAnalyzeTakedMateFinished(
    int iMaterialTakedID, TakedMateAnlyzRes takedMateAnlyzRes)
{
    qDebug() << "analysis of taken material" << iMaterialTakedID << "finished";
    TakedCollectionReport* report
        = paramConfigWidgetContents ? paramConfigWidgetContents->reportCollection() : nullptr;
    TakedMaterial* material = report ? report->getTakedMaterial(iMaterialTakedID) : nullptr;
    if (!material)
        return;
    if (takedMateAnlyzRes.rulesValid) {
        for (const auto& entry : material->getRules()) {
            Rule* rule = entry.second;
            if (!rule)
                continue;
            // A rule the result does not list gets default values.
            const QVector<double> values = takedMateAnlyzRes.ruleResults[int(entry.first)];
            RuleResult result = rule->getRuleResult();
            result.spValues = std::make_shared<std::vector<double>>(values.begin(), values.end());
            rule->setRuleResult(result);
            rule->update();
        }
    }
    // The record carries no picture header, so an analysed picture cannot be applied from it;
    // the change is counted all the same.
    if (takedMateAnlyzRes.rulesValid || takedMateAnlyzRes.imageValid)
        material->setChangeCount(1);
    if (IntakeParts::countOverlayStep(m_pProgressWidget))
        generateReport(currentTemplateInfo());
}

void ExportReportWidget::onMaterialsBatchParseBegin()
{
    TakedCollectionReport* report
        = paramConfigWidgetContents ? paramConfigWidgetContents->reportCollection() : nullptr;
    if (!report)
        return;
    ProgressWidget* overlay = progressOverlay();
    overlay->setMessageText(editorText("PictureAnalysisACvRnfqDWg"));
    overlay->setTotal(int(report->getMaterialCount()));
    overlay->showOverParent();
}

void ExportReportWidget::onMaterialParseFinished(uint32_t takedID, bool isFailed)
{
    Q_UNUSED(takedID);
    Q_UNUSED(isFailed);
    if (IntakeParts::countOverlayStep(m_pProgressWidget))
        generateReport(currentTemplateInfo());
}

void ExportReportWidget::onShowEmptyPageGuidePage()
{
    if (ReportScene* scene = pWorkPreview ? pWorkPreview->reportScene() : nullptr) {
        if (ReportPageItemObj* shown = scene->currentPage())
            shown->hide();
    }
    setCurrentEntry(nullptr);
    resetPageActions();
}

} // namespace Tarvik
