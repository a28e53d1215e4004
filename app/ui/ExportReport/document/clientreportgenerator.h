// Turns the materials of the report basket into report pages: an optional cover, an optional
// summary, one content page per material group (from the template chosen by the number of
// pictures in the group) and an optional appendix. Each page is handed to the report editor
// with its page-list entry through signalGeneratePage, one free-time task per step on the
// GUI thread, so the editor stays responsive between pages. Nothing is written to a file.
// GUI thread only.
//
// A run cannot be replaced: startGenerate during a run answers false. Posted steps do
// nothing once the generator is gone.
#pragma once

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <vector>

class MaterialGroup;
class TakedCollection;

namespace Tarvik {

class ContentPageItemObj;
class EntryItem;
class ReportTemplate;
class TakedMaterial;

struct ClientReportGenerateParam
{
    bool withCover = false;
    bool withSummary = false;
    // Content-page templates by the number of pictures in a group (not owned).
    QMap<int, ReportTemplate*> contentTemplates;
    // The template named "LargeCommon", used for plain pictures (not owned).
    ReportTemplate* largeTemplate = nullptr;
    // The default template of each number of pictures: a page whose own template cannot be
    // read is made from it (not owned).
    QMap<int, ReportTemplate*> defaultTemplates;
    // The basket's collection; required (not owned).
    TakedCollection* collection = nullptr;
    // The basket's groups in key order (not owned).
    std::vector<MaterialGroup*> groups;
    // Non-zero: an appendix page is made.
    int withAppendix = 0;
};

class ClientReportGenerator : public QObject
{
    Q_OBJECT
public:
    // The name of the template for plain pictures.
    static const char* const kLargeTemplateName;

    explicit ClientReportGenerator(QObject* parent = nullptr);
    ~ClientReportGenerator() override;

    // Copies the record and posts the cover step. False, doing nothing, without collection or
    // while a run is going on.
    bool startGenerate(const ClientReportGenerateParam& param);

    void setBatchMode(bool batch) { batchMode = batch; }
    bool isGenerating() const { return m_running; }
    // Stops the run: no further page is made (the pages handed out stay, the appendix is left
    // out) and the run ends through signalGenerateReportFinished. Nothing outside a run.
    void cancel();
    // Whether the last run was cancelled (false again when a run starts).
    bool wasCancelled() const { return m_cancelled; }
    const QVector<int>& pendingGroupIndexes() const { return pendingGroups; }
    // The names of the templates the last run could not read, each once, in the order met.
    const QStringList& unreadableTemplates() const { return m_unreadable; }

    // Lets one content page take the following single-picture groups into its further
    // picture cells.
    bool batchMode = false;

signals:
    // A page's entry (null for a content step that made nothing); the receiver owns it.
    void signalGeneratePage(Tarvik::EntryItem* pEntryItem);
    // An ordinary content page was made.
    void signalGeneratePageToSaveSummaryItemInfo(Tarvik::EntryItem* pEntryItem);
    void signalGenerateReportFinished();
    // Internal: a step is done.
    void signalGenerateCoverPage(Tarvik::EntryItem* pEntryItem);
    void signalGenerateSummaryPage(Tarvik::EntryItem* pEntryItem);
    void signalGenerateContentPage(Tarvik::EntryItem* pEntryItem, int iIndex);
    void signalGenerateAppendixPage(Tarvik::EntryItem* pEntryItem);

private slots:
    void onCoverPageGeneFinished(Tarvik::EntryItem* pEntryItem);
    void onSumPageGeneFinished(Tarvik::EntryItem* pEntryItem);
    void onContentPageGeneFinished(Tarvik::EntryItem* pEntryItem, unsigned int iIndex);
    void onAppendixPageGeneFinished(Tarvik::EntryItem* pEntryItem);

private:
    void initConnections();
    // Posts a step of the current run as a free-time task.
    void postStep(bool (ClientReportGenerator::*step)());
    void postContentStep(unsigned index);

    bool generateCoverStep();
    bool generateSummaryStep();
    bool generateContentPagesStep(unsigned index);
    bool generateAppendixStep();
    // Fills the further picture cells of a single-picture group's page from the next groups.
    void fillBatchCells(ContentPageItemObj* page, unsigned index);
    // The first material of the paths, the others deleted; null when none opened.
    static TakedMaterial* openFirstMaterial(const std::vector<std::string>& paths);

    // Reads the template's cells into the page; when they cannot be read the name is kept for
    // the user, and the page takes the cells of the default template of the picture count
    // instead (none when that fails too).
    void readTemplatePage(ReportTemplate* pageTemplate, ContentPageItemObj* page, int pictureCount);

    void openTemplates();
    // Ends a cancelled run: templates closed, the end signalled.
    void endCancelledRun();
    void closeTemplates();

    ClientReportGenerateParam param;
    QVector<int> pendingGroups;
    QStringList m_unreadable;
    bool m_running = false;
    bool m_cancelled = false;
    bool m_templatesOpen = false;
    quint64 m_run = 0;
};

} // namespace Tarvik
