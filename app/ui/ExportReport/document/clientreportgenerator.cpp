/*
 * Produces a report page by page in idle time: cover, summary, one content page per pending group,
 * then the appendix. A step builds an entry and emits its own signal; the slot connected to that
 * signal passes the page on through signalGeneratePage and posts the next step. Posted steps carry
 * the run number, so those of an ended run or a destroyed generator do nothing. The parameters,
 * the list of pending groups and the open templates are shared by the steps and stay fixed to one
 * run, since startGenerate refuses a second one meanwhile.
 */
#include "app/ui/ExportReport/document/clientreportgenerator.h"

#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "core/posting/posting.h"

#include <QPointer>

#include <memory>

namespace Tarvik {

const char* const ClientReportGenerator::kLargeTemplateName = "LargeCommon";

namespace {

// Materials of this type are shown as their file's picture and are never handed to a radiometric
// cell.
constexpr int kPlainPictureFileType = 4;

QString withoutExtension(const QString& fileName)
{
    // Cuts at the last dot: "scan.01.jpg" becomes "scan.01", and a name without a dot stays whole.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

// The material takes the reference's library id and name and counts as modified.
void nameAfterReference(TakedMaterial* material, const ReportMaterialUrl& url)
{
    // Reads the whole record, changes two fields and writes it back, so the remaining file
    // information survives.
    TakedMaterialFileInfo info = material->getFileInfo();
    info.iLibraryId = url.getLibraryId();
    info.strFileName = url.fileName().toStdString();
    material->setFileInfo(info);
    material->setModified();
}

QVector<ReportMaterialUrl> urlsOf(const MaterialGroup& group)
{
    QVector<ReportMaterialUrl> urls;
    for (const ReportMaterialUrl& url : group.getMaterialUrls())
        urls.append(url);
    return urls;
}

} // namespace

ClientReportGenerator::ClientReportGenerator(QObject* parent) : QObject(parent)
{
    initConnections();
}

ClientReportGenerator::~ClientReportGenerator()
{
    // Outdates steps still waiting in the idle queue, then closes templates that an unfinished run
    // left open.
    ++m_run;
    closeTemplates();
}

void ClientReportGenerator::initConnections()
{
    // These connections drive the chain: without them a step would emit its signal and no further
    // step would be posted.
    connect(this, &ClientReportGenerator::signalGenerateCoverPage, this, &ClientReportGenerator::onCoverPageGeneFinished);
    connect(this, &ClientReportGenerator::signalGenerateSummaryPage, this, &ClientReportGenerator::onSumPageGeneFinished);
    connect(this, &ClientReportGenerator::signalGenerateContentPage, this,
            [this](EntryItem* entry, int index) { onContentPageGeneFinished(entry, unsigned(index)); });
    connect(this, &ClientReportGenerator::signalGenerateAppendixPage, this,
            &ClientReportGenerator::onAppendixPageGeneFinished);
}

bool ClientReportGenerator::startGenerate(const ClientReportGenerateParam& newParam)
{
    // A call during a run is refused and leaves that run's parameters alone, which matters because
    // closeTemplates later walks the same template list that openTemplates opened.
    if (m_running || !newParam.collection)
        return false;
    param = newParam;
    pendingGroups.clear();
    m_unreadable.clear();
    // Holds the indices of groups that still need a page; batch filling can take out several at
    // once.
    for (int i = 0; i < int(param.groups.size()); ++i)
        pendingGroups.append(i);
    m_running = true;
    m_cancelled = false;
    ++m_run;
    postStep(&ClientReportGenerator::generateCoverStep);
    return true;
}

void ClientReportGenerator::cancel()
{
    // Merely sets a flag. The step already posted notices it and ends the run, so the finished
    // signal arrives later and not from within this call.
    if (m_running)
        m_cancelled = true;
}

void ClientReportGenerator::endCancelledRun()
{
    closeTemplates();
    // Cleared before the signal, so a receiver may start the next run directly from its slot.
    m_running = false;
    emit signalGenerateReportFinished();
}

void ClientReportGenerator::postStep(bool (ClientReportGenerator::*step)())
{
    const QPointer<ClientReportGenerator> self(this);
    const quint64 run = m_run;
    execOnIdle([self, run, step] {
        // The pointer is tested before the run number, since reading m_run needs a living
        // generator.
        if (!self || self->m_run != run)
            return;
        // A cancelled run makes no further page and ends as usual.
        if (self->m_cancelled)
            self->endCancelledRun();
        else
            (self.data()->*step)();
    });
}

// Same guards as postStep, for the one step that takes a group index.
void ClientReportGenerator::postContentStep(unsigned index)
{
    const QPointer<ClientReportGenerator> self(this);
    const quint64 run = m_run;
    execOnIdle([self, run, index] {
        if (!self || self->m_run != run)
            return;
        if (self->m_cancelled)
            self->endCancelledRun();
        else
            self->generateContentPagesStep(index);
    });
}

void ClientReportGenerator::readTemplatePage(ReportTemplate* pageTemplate, ContentPageItemObj* page, int pictureCount)
{
    if (pageTemplate->readContentPage(page))
        return;
    const QString name = QString::fromStdString(pageTemplate->name());
    qWarning("ClientReportGenerator: the content template %s cannot be read", pageTemplate->name().c_str());
    // A damaged template used by several pages is listed once per run.
    if (!m_unreadable.contains(name))
        m_unreadable.append(name);
    // Not half of the damaged template's cells: the default template's whole page.
    page->clearAllLines();
    ReportTemplate* fallback = param.defaultTemplates.value(pictureCount, nullptr);
    // With no default for this picture count, or when the default is the very template that
    // failed, the page stays without lines.
    if (!fallback || fallback == pageTemplate)
        return;
    // A template the run holds open stays open.
    const bool open = m_templatesOpen && param.contentTemplates.values().contains(fallback);
    if (!open)
        fallback->beginRead();
    const bool read = fallback->readContentPage(page);
    if (!open)
        fallback->endRead();
    if (read) {
        // The title names the template that really filled the page. generateContentPagesStep
        // compares it afterwards to find out whether the large layout is in place.
        page->setTitle(QString::fromStdString(fallback->name()));
        return;
    }
    qWarning("ClientReportGenerator: the default content template %s cannot be read either", fallback->name().c_str());
    page->clearAllLines();
}

void ClientReportGenerator::openTemplates()
{
    // Opens the templates once for the whole content phase instead of once per page;
    // closeTemplates is the counterpart, and the flag keeps the two paired.
    for (ReportTemplate* pageTemplate : param.contentTemplates) {
        if (pageTemplate)
            pageTemplate->beginRead();
    }
    m_templatesOpen = true;
}

void ClientReportGenerator::closeTemplates()
{
    if (!m_templatesOpen)
        return;
    // The flag makes repeated calls harmless: the normal end, a cancelled run and the destructor
    // may all come through here.
    m_templatesOpen = false;
    for (ReportTemplate* pageTemplate : param.contentTemplates) {
        if (pageTemplate)
            pageTemplate->endRead();
    }
}

// ---- the steps ----

bool ClientReportGenerator::generateCoverStep()
{
    // An unwanted cover still emits the signal, with a null entry, because the slot behind it is
    // what posts the summary step.
    EntryItem* entry = param.withCover ? new CoverEntryItem(new CoverPageItemObj) : nullptr;
    emit signalGenerateCoverPage(entry);
    return true;
}

void ClientReportGenerator::onCoverPageGeneFinished(EntryItem* pEntryItem)
{
    const QPointer<ClientReportGenerator> self(this);
    if (param.withCover)
        emit signalGeneratePage(pEntryItem);
    // The receiver may have destroyed the generator.
    if (!self)
        return;
    postStep(&ClientReportGenerator::generateSummaryStep);
}

bool ClientReportGenerator::generateSummaryStep()
{
    EntryItem* entry = param.withSummary ? new SummaryPageEntryItem(nullptr) : nullptr;
    emit signalGenerateSummaryPage(entry);
    return true;
}

void ClientReportGenerator::onSumPageGeneFinished(EntryItem* pEntryItem)
{
    const QPointer<ClientReportGenerator> self(this);
    if (param.withSummary)
        emit signalGeneratePage(pEntryItem);
    if (!self)
        return;
    // Opened just before the first content step. Index 0 is posted even without groups; that step
    // then emits a null entry and the chain moves on to the appendix.
    openTemplates();
    postContentStep(0);
}

void ClientReportGenerator::onContentPageGeneFinished(EntryItem* pEntryItem, unsigned int iIndex)
{
    const QPointer<ClientReportGenerator> self(this);
    // Unlike cover and summary, a content entry is passed on even when it is null, so receivers of
    // signalGeneratePage must expect null for a group that gave no page.
    emit signalGeneratePage(pEntryItem);
    if (!self)
        return;
    if (!pendingGroups.isEmpty())
        pendingGroups.removeAll(int(iIndex));
    // Continues with the lowest pending index. With five groups, where page 0 also took groups 1
    // and 2 in batch mode, the pending list is 3 and 4 at this point and group 3 follows.
    for (int i = 0; i < int(param.groups.size()); ++i) {
        if (pendingGroups.contains(i)) {
            postContentStep(unsigned(i));
            return;
        }
    }
    closeTemplates();
    postStep(&ClientReportGenerator::generateAppendixStep);
}

bool ClientReportGenerator::generateAppendixStep()
{
    EntryItem* entry = param.withAppendix ? new AppendixPageEntryItem(nullptr) : nullptr;
    emit signalGenerateAppendixPage(entry);
    return true;
}

void ClientReportGenerator::onAppendixPageGeneFinished(EntryItem* pEntryItem)
{
    const QPointer<ClientReportGenerator> self(this);
    if (param.withAppendix)
        emit signalGeneratePage(pEntryItem);
    if (!self)
        return;
    // Reset before the signal for the same reason as in endCancelledRun.
    m_running = false;
    emit signalGenerateReportFinished();
}

TakedMaterial* ClientReportGenerator::openFirstMaterial(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return nullptr;
    // Uses the existing registry when there is one and otherwise a temporary one that is gone on
    // return. The returned material belongs to the caller; null means an empty path list or that
    // nothing was created.
    MaterialTakedManager* registry = findTakedManager();
    std::unique_ptr<MaterialTakedManager> ownRegistry;
    if (!registry) {
        ownRegistry.reset(new MaterialTakedManager);
        registry = ownRegistry.get();
    }
    std::vector<TakedMaterial*> made = registry->createTakedMaterialsParallel(paths);
    TakedMaterial* first = made.empty() ? nullptr : made.front();
    // Only the first is used: the others would be lost.
    for (std::size_t i = 1; i < made.size(); ++i)
        delete made[i];
    return first;
}

bool ClientReportGenerator::generateContentPagesStep(unsigned index)
{
    // 1, 2.
    const std::size_t groupCount = param.groups.size();
    MaterialGroup* group = index < groupCount ? param.groups[index] : nullptr;
    // A group without references or file paths gives no page, but its signal must still go out, or
    // the run would stop here.
    if (!group || group->getMaterialUrls().empty() || group->getFilePaths().empty()) {
        emit signalGenerateContentPage(nullptr, int(index));
        return false;
    }
    // 3, 4.
    const std::vector<std::string> paths = group->getFilePaths();
    const std::string firstPath = paths.front();
    const ReportMaterialUrl url(group->getMaterialUrls().front());
    // Loads the group's first file alone; the other files enter the page as references through
    // setMaterialUrls.
    std::unique_ptr<TakedMaterial> material(openFirstMaterial({firstPath}));
    if (!material) {
        emit signalGenerateContentPage(nullptr, int(index));
        return false;
    }
    // 5.
    nameAfterReference(material.get(), url);
    // Read after the renaming, so strFileName below is the reference's name and not the one the
    // file was loaded with.
    const TakedMaterialFileInfo info = material->getFileInfo();
    // 6.
    ReportTemplate* pageTemplate = param.contentTemplates.value(int(paths.size()), nullptr);
    // 7.
    auto* page = new ContentPageItemObj(false);
    page->setChiefPicturePath(QString());
    // 8.
    bool large = false;
    if (pageTemplate) {
        const bool isLargeTemplate = pageTemplate->name() == kLargeTemplateName;
        // The group's own template serves radiometric files, and plain pictures if it is the large
        // one. A plain picture whose template is any other gets the large template instead: the
        // title becomes LargeCommon and large is set.
        if (info.iFileType != kPlainPictureFileType || isLargeTemplate) {
            page->setTitle(QString::fromStdString(pageTemplate->name()));
            readTemplatePage(pageTemplate, page, int(paths.size()));
            // Stays false when the large template was unreadable and a default with another name
            // filled the page, so a radiometric file then goes into its chief cell as usual.
            large = isLargeTemplate && page->title() == QString::fromStdString(pageTemplate->name());
        } else {
            page->setTitle(QString::fromLatin1(kLargeTemplateName));
            if (param.largeTemplate) {
                param.largeTemplate->beginRead();
                readTemplatePage(param.largeTemplate, page, int(paths.size()));
                param.largeTemplate->endRead();
            }
            large = true;
        }
    }
    // 9.
    auto* entry = new ContentPageEntryItem(page);
    entry->setName(ContentPageEntryItem::tr("ThereIsNoHeatcOvjWepmcj"));

    if (info.iFileType == kPlainPictureFileType || large) {
        // 10. The picture cell shows the file itself; the material is not kept.
        // The first picture cell of either form (a template gives the newer one).
        for (ReportCellItem* cell : page->cellsOfType(-1)) {
            if (auto* picture = graphicsItemCast<PictureUnitItem>(cell)) {
                // (A plain picture's record may come without its path: the group's path then.)
                const std::string& file = info.strFilePath.empty() ? firstPath : info.strFilePath;
                picture->setPicture(QString::fromStdString(file), QString::fromStdString(info.strFileName));
                break;
            }
        }
        page->setMaterialUrls(urlsOf(*group));
        page->setChiefPicturePath(QString::fromStdString(firstPath));
    } else {
        // 11.
        if (RadiometricCellItem* chief = page->chiefCell()) {
            // The cell takes over the material here. On a page without a chief cell it stays with
            // the unique pointer and is deleted on return.
            chief->setTakedMaterial(material.release());
            entry->setName(withoutExtension(url.fileName()));
            // Starts the thumbnail's preparation.
            entry->viewPixmap();
            // Filling further cells is limited to groups of one file; a group of several already
            // uses its page for its own pictures.
            if (batchMode && paths.size() == 1)
                fillBatchCells(page, index);
        }
        const QPointer<ClientReportGenerator> self(this);
        // Emitted before clearPictureMaterials, so the receiver gets the page in its state before
        // that call.
        emit signalGeneratePageToSaveSummaryItemInfo(entry);
        if (!self) {
            // The receiver destroyed the generator: the entry was never handed out.
            delete entry;
            return false;
        }
        page->clearPictureMaterials();
        if (paths.size() != 1)
            page->setMaterialUrls(urlsOf(*group));
        page->linkElectricNotesToPictures();
    }
    // 12. A material no cell took goes with the unique pointer.
    emit signalGenerateContentPage(entry, int(index));
    return true;
}

// Puts the groups after index into the page's remaining radiometric cells, one group per cell. On
// the page of group 2 with three further cells, groups 3, 4 and 5 are tried; if 4 gives nothing,
// its cell stays empty and group 4 remains pending.
void ClientReportGenerator::fillBatchCells(ContentPageItemObj* page, unsigned index)
{
    RadiometricCellItem* chief = page->chiefCell();
    const std::size_t groupCount = param.groups.size();
    std::size_t i = index;
    for (RadiometricCellItem* cell : page->radiometricCells()) {
        if (cell == chief)
            continue;
        // Each cell takes the next group; a group that gives no radiometric picture leaves
        // the cell empty and keeps its own page.
        ++i;
        if (i >= groupCount)
            return;
        MaterialGroup* next = param.groups[i];
        if (!next)
            continue;
        std::unique_ptr<TakedMaterial> material(openFirstMaterial(next->getFilePaths()));
        // A plain picture is deleted again by the unique pointer; its group gets a page of its own
        // later.
        if (!material || material->getFileType() == kPlainPictureFileType)
            continue;
        const std::vector<ReportMaterialUrl> urls = next->getMaterialUrls();
        if (!urls.empty())
            nameAfterReference(material.get(), urls.front());
        cell->setTakedMaterial(material.release());
        // Taken off the list only after the cell has the material, so onContentPageGeneFinished
        // skips exactly the groups placed here.
        pendingGroups.removeAll(int(i));
    }
}

} // namespace Tarvik
