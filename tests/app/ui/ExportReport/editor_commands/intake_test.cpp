// The report editor's material intake over the editor fixture and the shipped templates: the
// materials handed over by the library and the analysis window, the reload from the basket
// and its wait for the working set's parse, drops from the basket in blank-template mode, and
// applying a template to the current page with the logo mark kept. Template choosers and
// questions are answered through the widget library's test hook.
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/basket/reportmatebasketwidget.h"
#include "app/ui/ExportReport/basket/reportmateitem.h"
#include "app/ui/ExportReport/document/clientreportgenerator.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/reportCell/logoitem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "app/ui/ExportReport/templateMgr/mainexechoosetemplatedialog.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/ExportReport/templateMgr/singletemplatewidget.h"
#include "app/ui/ExportReport/templateMgr/templateroles.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/support/report/reporttemplatefixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItem>
#include <QStandardItemModel>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace Tarvik;
using ReportEditorTest::ReportGenerationFixture;
namespace Testing = BrixControl::Testing;

namespace {

// Matches by the end of the class name, so one test covers each dialog whose name ends this way:
// "MainExeChooseTemplateDialog" counts, a plain question box does not.
bool isTemplateChooser(const Testing::ModalCall& call)
{
    return call.className.endsWith(QLatin1String("ChooseTemplateDialog"));
}

// Counts the choosers logged since the last Testing::clearModalCalls(). A test that skips the
// clear counts from SetUp, which empties the log before each test body.
int chooserCalls()
{
    int count = 0;
    for (const Testing::ModalCall& call : Testing::modalCalls())
        count += isTemplateChooser(call) ? 1 : 0;
    return count;
}

// The compact chooser shows the current cover; its content list gets the current content
// template of one picture (or, without one, the shipped one) selected, as a user would pick it.
void selectContentTemplate(QDialog* dialog)
{
    // For a dialog of another class the cast gives null, the manager stays null and the function
    // returns with nothing selected, so the answerer can call it for whatever chooser is open.
    auto* chooser = qobject_cast<MainExeChooseTemplateDialog*>(dialog);
    ReportTemplateMgr* manager = chooser ? chooser->contentList()->templateMgr() : nullptr;
    if (!manager)
        return;
    // Key 1 is the content template for one picture. value(1) gives an empty string when the key
    // is absent, just as for an entry blanked on purpose, and both cases fall back to the shipped
    // template.
    QString wanted = manager->currentTemplateInfo().contentTemplates.value(1);
    if (wanted.isEmpty())
        wanted = ReportEditorTest::shippedTemplateName(1);
    QListView* list = chooser->contentList()->listView();
    QAbstractItemModel* model = list->model();
    // Rows are matched by the name stored under TemplateNameRole, not by the text shown. If no row
    // matches, the loop ends and the list keeps the selection it had.
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(TemplateNameRole).toString() != wanted)
            continue;
        // ClearAndSelect drops an earlier selection, and the current index is then moved to the
        // same row, so the dialog finds one and the same template whichever of the two it reads.
        list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        list->setCurrentIndex(index);
        return;
    }
}

// Answers the template choosers (confirmed through their own button, or declined) and runs
// the hook while a chooser is open; any other modal window fails the test.
Testing::Answerer choosers(bool accept, std::function<void()> whileOpen = {})
{
    // Built once here and copied into the lambda together with the flag and the hook, because the
    // returned answerer outlives this call. What the hook itself captured by reference must still
    // be alive while the answerer is installed.
    const Testing::Answerer confirm = Testing::clickConfirm();
    return [accept, whileOpen, confirm](QDialog* dialog, const Testing::ModalCall& call) {
        // The stray window is rejected as well as reported, so the code that opened it gets an
        // answer and the test runs on to its end instead of waiting for a user.
        if (!isTemplateChooser(call)) {
            ADD_FAILURE() << "unexpected modal window: " << call.className.toStdString() << " "
                          << call.text.toStdString();
            return int(QDialog::Rejected);
        }
        // The hook runs before the answer is chosen, so it also runs when the chooser is to be
        // declined. What it changes is therefore in place by the time the editor learns the
        // answer.
        if (whileOpen)
            whileOpen();
        if (!accept)
            return int(QDialog::Rejected);
        selectContentTemplate(dialog);
        // The compact chooser confirms through a button of its own.
        if (auto* compact = qobject_cast<MainExeChooseTemplateDialog*>(dialog)) {
            // The click ends the dialog by itself, so the code to return is read back from the
            // dialog afterwards. A confirm handler that refuses the choice thus shows up as a
            // result other than accepted.
            compact->confirmButton()->click();
            return dialog->result();
        }
        return confirm(dialog, call);
    };
}

// Takes the collection's groups as plain strings, in the same nested shape as pathsOf(), so that
// what the report holds can be compared directly with what was handed over. A null collection
// gives an empty list.
std::vector<std::vector<std::string>> groupPaths(TakedCollection* collection)
{
    std::vector<std::vector<std::string>> paths;
    for (const MaterialGroup* group :
        collection ? collection->getPictureGroups() : std::vector<MaterialGroup*>())
        paths.push_back(group->getFilePaths());
    return paths;
}

// Keeps the order of groups and of the pictures within them, and a group without pictures stays as
// an empty inner list. The comparisons with groupPaths() therefore check grouping and order, not
// just which paths are present.
std::vector<std::vector<std::string>> pathsOf(const QVector<QVector<ReportMaterialUrl>>& groups)
{
    std::vector<std::vector<std::string>> paths;
    for (const QVector<ReportMaterialUrl>& group : groups) {
        std::vector<std::string> one;
        for (const ReportMaterialUrl& url : group)
            one.push_back(url.getFilePath().toStdString());
        paths.push_back(one);
    }
    return paths;
}

// The cells of a page by their type, in line order.
std::vector<int> cellTypes(ReportPageItemObj* page)
{
    std::vector<int> types;
    for (ReportCellItem* cell : page->cellsOfType(-1))
        types.push_back(cell->type());
    return types;
}

// Finds the model's own item for a template, as the editor would receive it from a selection. The
// model keeps ownership. A missing manager, model or name gives null, which callers have to check
// before use.
QStandardItem* templateItem(ReportTemplateMgr* manager, const QString& name, int kind)
{
    QStandardItemModel* model = manager ? manager->templateModel(kind) : nullptr;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        QStandardItem* item = model->item(row);
        if (item && item->data(TemplateNameRole).toString() == name)
            return item;
    }
    return nullptr;
}

} // namespace

// Adds the report's taken collection and the basket to the generation fixture. Both hold data that
// would otherwise carry over into the next test, so SetUp empties the collection's groups and
// TearDown empties the basket.
class ReportEditorIntake : public ReportGenerationFixture
{
protected:
    void SetUp() override
    {
        ReportGenerationFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be asked for
        // here. Without this return the lines below would work on a half-built fixture.
        if (HasFatalFailure())
            return;
        Testing::clearModalCalls();
        collections = ReportEditorTest::ensureApplicationCollections();
        ASSERT_NE(collections, nullptr);
        report = collections->getReportCollection();
        ASSERT_NE(report, nullptr);
        // The collection comes from the application's collections and not from this fixture, so
        // groups of an earlier test could still be in it. Every expectation on groupPaths(report)
        // starts from this empty state.
        dynamic_cast<TakedCollectionReport*>(report)->resetMaterialGroups({});
    }

    // Googletest calls TearDown even after a failed SetUp, hence the checks for a missing editor
    // or basket. The basket is cleared first, while the base fixture still has the editor.
    void TearDown() override
    {
        // Rows the tests put into the basket stand for groups of no working set.
        if (editor() && editor()->basketWidget())
            editor()->basketWidget()->model()->clear();
        ReportGenerationFixture::TearDown();
    }

    // Counts content entries only; cover and summary entries are left out. Tests compare it with
    // the number of groups, since one group gives one content page with the templates used here.
    int contentPages() const
    {
        return editor()
            ->entryContainer()
            ->entryItemsOfType(ExportReportWidget::ContentEntryType)
            .size();
    }

    // Answers false when the editor has no generator. It is a snapshot: a false right after a call
    // shows that the call started nothing, whereas finished pages have to be awaited with
    // waitForGeneration().
    bool isGenerating() const
    {
        ClientReportGenerator* generator = ReportEditorTest::generatorOf(editor());
        return generator && generator->isGenerating();
    }

    // Fills the url list and the path list from the same source so the row's two views agree. The
    // item is allocated without a matching delete because appendRow() hands it to the model, which
    // frees it on clear().
    void addBasketRow(const QVector<ReportMaterialUrl>& urls)
    {
        auto* item = new ReportMateItem;
        item->setMaterialUrls(urls);
        QStringList paths;
        for (const ReportMaterialUrl& url : urls)
            paths << url.getFilePath();
        item->setFilePaths(paths);
        editor()->basketWidget()->model()->appendRow(item);
    }

    // Both pointers are set in SetUp and never deleted here. They are borrowed from the
    // application's collections, and report belongs to collections.
    CollectionManager* collections = nullptr;
    TakedCollection* report = nullptr;
};

// ---- materials handed over by the library ----

TEST_F(ReportEditorIntake, TheLibraryHandsPathsAndIdsOver)
{
    // Each group must hold a single picture for the table to work: the calls hand over only the
    // first path of each of the two groups, yet the result is compared with the full groups. Two
    // loose paths thus become two groups of one and, later, two pages.
    const QVector<QVector<ReportMaterialUrl>> made = makeGroups(2);
    const std::vector<std::vector<std::string>> expected = pathsOf(made);
    const std::string first = expected[0][0];
    const std::string second = expected[1][0];

    // Library materials of the two pictures; id 999 is unknown.
    MaterialManager* library = findMaterialManager();
    // Used only when the application has no library yet. The unique_ptr destroys the manager at
    // the end of the test, and Qt then takes it off the application's child list, so it is not
    // deleted a second time.
    std::unique_ptr<MaterialManager> ownLibrary;
    if (!library) {
        ownLibrary = std::make_unique<MaterialManager>();
        ownLibrary->setObjectName(QStringLiteral("MaterialManager"));
        ownLibrary->setParent(QCoreApplication::instance());
        library = ownLibrary.get();
    }
    library->newMaterial(71, first, 0);
    library->newMaterial(72, second, 0);

    using Call = std::function<bool()>;
    struct Row
    {
        const char* name;
        Call call;
        bool accept;
        int asked;
        bool result;
        std::vector<std::vector<std::string>> groups;
    };
    // The asked column separates two kinds of refusal. Empty input returns false before any
    // chooser opens (0), while ids that all turn out to be unknown still bring up the chooser once
    // (1) and fail only after it was accepted.
    const Row rows[] = {
        { "no paths", [&] { return editor()->addMaterialsToReport({}); }, true, 0, false, {} },
        { "paths, choice declined",
            [&] {
                return editor()->addMaterialsToReport({ first, second });
            },
            false, 1, false, {} },
        { "paths",
            [&] {
                return editor()->addMaterialsToReport({ first, second });
            },
            true, 1, true, expected },
        { "no ids", [&] { return editor()->addMaterialFilesToReport({}); }, true, 0, false, {} },
        { "ids, choice declined",
            [&] {
                return editor()->addMaterialFilesToReport({ 71, 72 });
            },
            false, 1, false, {} },
        { "ids, an unknown one skipped",
            [&] {
                return editor()->addMaterialFilesToReport({ 71, 999, 72 });
            },
            true, 1, true, expected },
        { "only unknown ids",
            [&] {
                return editor()->addMaterialFilesToReport({ 998, 999 });
            },
            true, 1, false, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts with an empty report, no groups and an empty modal log. Otherwise the
        // pages and groups of an accepted row would be counted again in the next, and a declined
        // row could not expect 0 pages.
        editor()->clearReport();
        dynamic_cast<TakedCollectionReport*>(report)->resetMaterialGroups({});
        Testing::clearModalCalls();
        bool result = false;
        {
            // The inner block ends the answerer before the checks, so it answers only windows
            // opened by the call under test.
            Testing::ScopedModalAnswerer answerer(choosers(row.accept));
            result = row.call();
        }
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(chooserCalls(), row.asked);
        EXPECT_EQ(groupPaths(report), row.groups);
        if (row.result) {
            ASSERT_TRUE(waitForGeneration());
            EXPECT_EQ(contentPages(), 2);
        } else {
            EXPECT_FALSE(isGenerating());
            EXPECT_EQ(contentPages(), 0);
        }
    }
}

// ---- materials handed over by the analysis window ----

TEST_F(ReportEditorIntake, TakenMaterialsGiveThePathsOfTheirGroups)
{
    const std::vector<std::vector<std::string>> paths = pathsOf(makeGroups(3));
    MaterialTakedManager* registry = findTakedManager();
    ASSERT_NE(registry, nullptr);
    std::vector<unsigned> ids;
    for (const std::vector<std::string>& one : paths) {
        // The registry writes the new id into this variable. The ids are collected in picture
        // order, so ids[n] stands for paths[n][0] in the groups below.
        takeid id = 0;
        ASSERT_TRUE(registry->addMaterialTaked(id, one.front()));
        ids.push_back(id);
    }
    // The groups' own path lists are stale; an id without a material is skipped.
    PictureGroup firstGroup;
    // Three materials are split over two groups. Pictures 0 and 1 go to the first; the second
    // names an unknown id and picture 2, so it ends with one path. The expected result is { {p0,
    // p1}, {p2} }, which makes two pages, and no "/stale" path may appear in it.
    firstGroup.setTakedIds({ ids[0], ids[1] });
    firstGroup.setFilePaths({ "/stale/a.jpg", "/stale/b.jpg" });
    PictureGroup secondGroup;
    secondGroup.setTakedIds({ 987654u, ids[2] });
    secondGroup.setFilePaths({ "/stale/c.jpg" });
    const std::vector<MaterialGroup*> groups { &firstGroup, &secondGroup };

    // Declined comes first on purpose. The loop does not reset the report between passes, so the
    // check for empty groups after a refusal holds only while no accepted pass has filled the
    // collection.
    for (bool accept : { false, true }) {
        SCOPED_TRACE(accept ? "accepted" : "declined");
        Testing::clearModalCalls();
        bool result = false;
        {
            Testing::ScopedModalAnswerer answerer(choosers(accept));
            result = editor()->addTakedMaterialsToReport(groups);
        }
        EXPECT_EQ(result, accept);
        EXPECT_EQ(chooserCalls(), 1);
        if (accept) {
            const std::vector<std::vector<std::string>> expected { { paths[0][0], paths[1][0] },
                { paths[2][0] } };
            EXPECT_EQ(groupPaths(report), expected);
            ASSERT_TRUE(waitForGeneration());
            EXPECT_EQ(contentPages(), 2);
        } else {
            EXPECT_TRUE(groupPaths(report).empty());
        }
    }
    // The analysis window's groups are left as they were.
    EXPECT_EQ(
        firstGroup.getFilePaths(), (std::vector<std::string> { "/stale/a.jpg", "/stale/b.jpg" }));
    Testing::clearModalCalls();
    {
        // The answerer would accept, so the false result and the count of 0 come from the empty
        // list itself and not from a refused choice.
        Testing::ScopedModalAnswerer answerer(choosers(true));
        EXPECT_FALSE(editor()->addTakedMaterialsToReport({}));
    }
    EXPECT_EQ(chooserCalls(), 0);
    // The registry is not owned by the test, so the materials registered above are taken out again
    // by id.
    for (unsigned id : ids)
        registry->removeTakedMaterial(id);
}

// ---- reloading from the basket ----

TEST_F(ReportEditorIntake, ADeclinedReloadRefreshesTheCurrentPage)
{
    EntryItem* entry = addContentPage({ 5 });
    ASSERT_NE(entry, nullptr);
    ReportPageItemObj* page = editor()->currentPage();
    ASSERT_NE(page, nullptr);
    ReportCellItem* cell = page->cellsOfType(-1).value(0);
    ASSERT_NE(cell, nullptr);
    // The selection serves as a probe: refreshing the page drops it, leaving the page alone keeps
    // it. The assertion on one selected cell makes sure the later check for none means something.
    cell->setSelected(true);
    ASSERT_EQ(page->selectedCellsInOrder().size(), 1);
    addBasketRow(makeGroups(1).front());
    {
        Testing::ScopedModalAnswerer answerer(choosers(false));
        EXPECT_FALSE(editor()->reloadReportMaterials());
    }
    EXPECT_EQ(chooserCalls(), 1);
    EXPECT_TRUE(page->selectedCellsInOrder().isEmpty()) << "the page was refreshed";
    EXPECT_EQ(editor()->entryContainer()->entryCount(), 1) << "the report stays";
    EXPECT_FALSE(isGenerating());

    // A reload from a thumbnail panel (the mark cleared) leaves the page and sets the mark.
    cell->setSelected(true);
    // The cell selected again is the object from before the first reload, so the test also relies
    // on a refresh keeping the page's cells rather than building new ones.
    editor()->setPageViewReset(false);
    {
        Testing::ScopedModalAnswerer answerer(choosers(false));
        EXPECT_FALSE(editor()->reloadReportMaterials());
    }
    EXPECT_EQ(page->selectedCellsInOrder().size(), 1);
    EXPECT_TRUE(editor()->pageViewReset());
}

TEST_F(ReportEditorIntake, AnAcceptedReloadWaitsForTheEndOfTheParse)
{
    const QVector<QVector<ReportMaterialUrl>> made = makeGroups(3);
    struct Row
    {
        const char* name;
        bool basketGrows;
        bool parseEndsWhileAsked;
        bool rebuiltAtOnce;
    };
    // The basket is compared from before the chooser to after it. Unchanged, it holds one group
    // and one page is built at once. Grown by a second group, the rebuild waits, unless the parse
    // also ended while the chooser was open; then both groups are built at once.
    const Row rows[] = {
        { "the basket unchanged", false, false, true },
        { "the basket grew", true, false, false },
        { "the basket grew and the parse ended", true, true, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        editor()->basketWidget()->model()->clear();
        addBasketRow(made[0]);
        addContentPage({ 5 });
        // Runs inside the chooser through the answerer's hook. The order matters for the third
        // row: the group is added first and the end of the parse follows, as it would when a parse
        // finishes before the user has answered.
        std::function<void()> whileAsked = [&] {
            if (row.basketGrows)
                addBasketRow(made[1]);
            if (row.parseEndsWhileAsked)
                editor()->materialBatchParseEnded();
        };
        {
            Testing::ScopedModalAnswerer answerer(choosers(true, whileAsked));
            EXPECT_TRUE(editor()->reloadReportMaterials());
        }
        const std::vector<std::vector<std::string>> basket
            = pathsOf(row.basketGrows ? QVector<QVector<ReportMaterialUrl>> { made[0], made[1] }
                                      : QVector<QVector<ReportMaterialUrl>> { made[0] });
        if (row.rebuiltAtOnce) {
            EXPECT_EQ(groupPaths(report), basket);
            ASSERT_TRUE(waitForGeneration());
            // Pages of the former report must be gone too: the page added before the reload is not
            // counted, so one basket group gives 1 page and two give 2.
            EXPECT_EQ(contentPages(), int(basket.size()));
            continue;
        }
        // The report is cleared and waits.
        EXPECT_EQ(editor()->entryContainer()->entryCount(), 0);
        EXPECT_FALSE(isGenerating());
        // The row before this one left a group in the collection and the loop does not reset it,
        // so an empty list here shows that the accepted reload cleared the old groups itself.
        EXPECT_TRUE(groupPaths(report).empty());
        // The end of the parse rebuilds it once, from the basket.
        addBasketRow(made[2]);
        // The third group was added during the wait, after the reload was accepted. All three are
        // expected, so the basket has to be read when the parse ends and not when the user
        // confirmed.
        editor()->materialBatchParseEnded();
        const std::vector<std::vector<std::string>> all = pathsOf({ made[0], made[1], made[2] });
        EXPECT_EQ(groupPaths(report), all);
        ASSERT_TRUE(waitForGeneration());
        EXPECT_EQ(contentPages(), 3);
        // The wait is used up by the first end of a parse. A second one must start nothing, or
        // every later batch would rebuild the report over the user's pages.
        editor()->materialBatchParseEnded();
        EXPECT_FALSE(isGenerating()) << "one rebuild";
        EXPECT_EQ(contentPages(), 3);
    }
}

// ---- drops from the basket ----

TEST_F(ReportEditorIntake, ADropInBlankTemplateModeAsksForAContentTemplate)
{
    // Blank-template mode without a content template of one picture.
    auto blankModeWithoutContentTemplate = [this] {
        // The template info is fetched, changed and set back as a whole. With the entry for one
        // picture blank, selectContentTemplate() finds no current name and picks the shipped
        // template instead.
        editor()->setMode(ExportReportWidget::BlankTemplateMode);
        ReportTemplateInfo info = editor()->currentTemplateInfo();
        info.contentTemplates[1] = QString();
        editor()->setCurrentTemplateInfo(info);
    };
    // A drop that brought no group (an unreadable or oversized payload reads as none).
    blankModeWithoutContentTemplate();
    QVector<QVariant> none;
    {
        Testing::ScopedModalAnswerer answerer(choosers(true));
        editor()->onDrapMateGeneratePage(none);
    }
    EXPECT_EQ(chooserCalls(), 0) << "a drop without groups is ignored";
    EXPECT_FALSE(isGenerating());

    for (bool accept : { false, true }) {
        SCOPED_TRACE(accept ? "accepted" : "declined");
        // Repeated in each pass so that both start with no content template, whatever the pass
        // before or the empty drop left behind. Otherwise the editor might have a template already
        // and not ask.
        blankModeWithoutContentTemplate();
        QVector<QVariant> dropped;
        // Each dropped group travels as one QVariant holding a QVector<ReportMaterialUrl>, which
        // is the form the slot takes apart.
        for (const QVector<ReportMaterialUrl>& group : makeGroups(2))
            dropped.append(QVariant::fromValue(group));
        Testing::clearModalCalls();
        const int before = contentPages();
        {
            Testing::ScopedModalAnswerer answerer(choosers(accept));
            editor()->onDrapMateGeneratePage(dropped);
        }
        EXPECT_EQ(chooserCalls(), 1);
        if (!accept) {
            EXPECT_FALSE(isGenerating());
            EXPECT_EQ(contentPages(), before);
            continue;
        }
        ASSERT_TRUE(waitForGeneration());
        // A drop adds to the report instead of replacing it, so the count is measured against the
        // pages present before: two groups give two more.
        EXPECT_EQ(contentPages(), before + 2);
    }
}

// ---- applying a template to the current page ----

class ReportEditorTemplateApplying : public ReportEditorIntake
{
protected:
    // A content page whose chief radiometric cell shows the picture at the path, made current.
    ContentPageItemObj* pageWithChief(const QString& path)
    {
        EntryItem* entry = addContentPage({ RadiometricCellKind, 5 });
        ContentPageItemObj* page = contentPageOf(entry);
        if (!page)
            return nullptr;
        // value(0) gives null on a page without such a cell instead of reading out of range; the
        // check below covers that together with a picture that could not be opened.
        RadiometricCellItem* cell = page->radiometricCells().value(0);
        std::vector<TakedMaterial*> made
            = findTakedManager()->createTakedMaterialsParallel({ path.toStdString() });
        // Until setTakedMaterial() the created materials belong to this function, so the failure
        // path deletes them. A null entry in the list does no harm, since deleting null does
        // nothing.
        if (!cell || made.size() != 1 || !made.front()) {
            for (TakedMaterial* material : made)
                delete material;
            return nullptr;
        }
        cell->setTakedMaterial(made.front());
        page->setChiefCell(cell);
        return page;
    }

    // Saves a template of the kind whose page holds one plain picture cell.
    bool savePictureCellTemplate(const QString& name, int kind)
    {
        // The page lives only for this call and serves as the pattern that is saved. The && chain
        // stops at the first step that fails, so nothing is saved without the cell in place.
        ContentPageItemObj source;
        ReportCellItem* cell = createFreeReportCell(PictureV2CellKind);
        return cell && source.lineAt(0)->insertCell(cell) && editor()->templateMgr()->saveAsTemplate(name, &source, kind);
    }

    // The cell types a fresh content page gets from the template.
    std::vector<int> typesOfTemplate(const QString& name, int kind)
    {
        // Reads the template into a throwaway page to learn what the editor's page should look
        // like, so the test names no cell types of its own. An unknown template gives an empty
        // list, which cannot equal the types of a page with cells.
        ReportTemplate* pageTemplate = editor()->templateMgr()->findTemplate(name, kind);
        if (!pageTemplate)
            return {};
        ContentPageItemObj fresh;
        pageTemplate->beginRead();
        pageTemplate->readContentPage(&fresh);
        pageTemplate->endRead();
        return cellTypes(&fresh);
    }
};

TEST_F(ReportEditorTemplateApplying, TheCellsAreReplacedAndTheChiefPictureKept)
{
    const QString picturePath = makeGroups(1).front().front().getFilePath();
    const QString stem = QFileInfo(picturePath).completeBaseName();
    ReportTemplateMgr* manager = editor()->templateMgr();
    const QString large = ReportEditorTest::shippedTemplateName(1);
    const QString double_ = ReportEditorTest::shippedTemplateName(2);
    // A template of one picture whose page holds a plain picture cell, shown under the name
    // of the large template.
    const QString withPicture = QStringLiteral("IntakePictureCell");
    ASSERT_TRUE(savePictureCellTemplate(withPicture, 1));
    // The item's text says large template while its TemplateNameRole names the saved one. This
    // lets the test send a page with a picture cell down the path taken for the large template.
    QStandardItem shownAsLarge(ReportTemplateMgr::templateTypeNames(QStringLiteral("LargeCommon")));
    shownAsLarge.setData(withPicture, TemplateNameRole);

    enum Current { Content, Cover, Summary };
    enum Shows { Nothing, ChiefCell, PictureCell };
    struct Row
    {
        const char* name;
        Current current;
        bool confirm;
        QStandardItem* item;
        QString templateName;
        int kind;
        Shows shows;
    };
    // The Shows column tells where the picture must be afterwards: nowhere new when the page stays
    // untouched, in the chief radiometric cell, or in a plain picture cell. Cover and summary rows
    // confirm the question and still expect no change.
    const Row rows[] = {
        {"declined", Content, false, templateItem(manager, double_, 2), double_, 2, Nothing},
        {"a cover page", Cover, true, templateItem(manager, double_, 2), double_, 2, Nothing},
        {"a summary page", Summary, true, templateItem(manager, double_, 2), double_, 2, Nothing},
        {"a content page", Content, true, templateItem(manager, double_, 2), double_, 2, ChiefCell},
        {"the large template", Content, true, templateItem(manager, large, 1), large, 1, ChiefCell},
        {"the large template with a picture cell", Content, true, &shownAsLarge, withPicture, 1, PictureCell},
    };
    for (const Row& row : rows) {
        for (bool logoMark : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (logoMark ? ", logo mark set" : ", logo mark clear"));
            ASSERT_NE(row.item, nullptr);
            editor()->clearReport();
            ContentPageItemObj* page = pageWithChief(picturePath);
            ASSERT_NE(page, nullptr);
            EntryItem* entry = editor()->currentEntry();
            // The content page is made first in every case and then a cover or summary page is
            // added over it. The checks below can so prove that a template chosen on another kind
            // of page leaves the content page alone.
            if (row.current == Cover)
                entry = addPageOfKind(ExportReportWidget::CoverEntryType);
            else if (row.current == Summary)
                entry = addPageOfKind(ExportReportWidget::SummaryEntryType);
            ASSERT_NE(entry, nullptr);
            const std::vector<int> before = cellTypes(page);
            const QString entryName = entry->name();
            LogoItem::setLogoReplaced(logoMark);

            Testing::clearModalCalls();
            {
                Testing::ScopedModalAnswerer answerer(row.confirm ? Testing::accept() : Testing::reject());
                editor()->onReportTemplateSelected(row.item, row.kind);
            }
            // Exactly one window is expected in all rows, also for the cover and summary pages,
            // where the confirmed question leads to no change.
            ASSERT_EQ(Testing::modalCalls().size(), 1u) << "the question";
            EXPECT_EQ(Testing::modalCalls()[0].text, ExportReportWidget::editorText("AfterSwitchingTheCurpGjXIZcA"));
            EXPECT_EQ(LogoItem::logoReplaced(), logoMark);
            if (row.shows == Nothing) {
                EXPECT_EQ(cellTypes(page), before);
                EXPECT_EQ(page->chiefPicturePath(), picturePath);
                EXPECT_EQ(entry->name(), entryName);
                continue;
            }
            EXPECT_EQ(cellTypes(page), typesOfTemplate(row.templateName, row.kind));
            // Guards the comparison above: if the new template had the same cell types as the old
            // page, that check would pass without any replacement.
            EXPECT_NE(cellTypes(page), before);
            EXPECT_EQ(page->chiefPicturePath(), picturePath);
            if (row.shows == PictureCell) {
                PictureUnitItem* picture = nullptr;
                for (ReportCellItem* cell : page->cellsOfType(-1)) {
                    // The assignment inside the condition is intended. The cast gives null for
                    // other cells, so after the loop the pointer is either the first picture cell
                    // or null.
                    if ((picture = graphicsItemCast<PictureUnitItem>(cell)))
                        break;
                }
                ASSERT_NE(picture, nullptr);
                EXPECT_EQ(picture->picturePath(), picturePath);
                continue;
            }
            RadiometricCellItem* chief = page->chiefCell();
            ASSERT_NE(chief, nullptr);
            ASSERT_NE(chief->material(), nullptr);
            EXPECT_EQ(QString::fromStdString(chief->material()->getFilePath()), picturePath);
            // The entry takes the picture's name without folder and last suffix, so "a.b.jpg"
            // would give "a.b".
            EXPECT_EQ(entry->name(), stem);
        }
    }
    // The mark is static and outlives the fixture, and the last pass set it to true, so it is put
    // back for the tests that follow.
    LogoItem::setLogoReplaced(false);
}

// A template whose page cannot be read (its file was damaged after it was listed) changes
// nothing: chosen for the current page, the page keeps its cells and its chief picture and the
// user is told; chosen for a new page, no page is added.
TEST_F(ReportEditorTemplateApplying, ATemplateThatCannotBeReadChangesNothing)
{
    const QString picturePath = makeGroups(1).front().front().getFilePath();
    ReportTemplateMgr* manager = editor()->templateMgr();
    const QString name = QStringLiteral("IntakeDamaged");
    ASSERT_TRUE(savePictureCellTemplate(name, 2));
    // The template is looked up while its file is still whole; the same pointer is used again at
    // the end to ask for a new page.
    ReportTemplate* damaged = manager->findTemplate(name, 2);
    ASSERT_NE(damaged, nullptr);
    {
        // Cutting the file to half its size, 2000 bytes to 1000 for instance, leaves a file that
        // exists under the listed name but lacks its end. The block closes it before the editor
        // reads it.
        QFile file(QDir(ReportTemplateMgr::templateFolder(2)).filePath(name + QStringLiteral(".art")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    QStandardItem item(name);
    item.setData(name, TemplateNameRole);

    ContentPageItemObj* page = pageWithChief(picturePath);
    ASSERT_NE(page, nullptr);
    const std::vector<int> before = cellTypes(page);
    ASSERT_FALSE(before.empty());
    EntryContainer* container = editor()->entryContainer();
    const int entries = container->entryCount();
    // Clears messages logged during the setup, so the single message expected below can only come
    // from choosing the damaged template.
    Testing::clearLogs();
    {
        Testing::ScopedModalAnswerer answerer(Testing::accept());
        editor()->onReportTemplateSelected(&item, 2);
    }
    EXPECT_EQ(cellTypes(page), before);
    EXPECT_EQ(page->chiefPicturePath(), picturePath);
    EXPECT_NE(page->property("templateName").toString(), name);
    auto messages = Testing::messageCalls();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().state, 2);
    EXPECT_EQ(messages.back().text, ExportReportWidget::editorText("TemplateUnreadableMsg"));

    // The user closes the notice; the next one is a notice of its own.
    auto* notice = editor()->findChild<BrixControl::CNomalMessage*>();
    ASSERT_NE(notice, nullptr);
    auto* close = notice->findChild<QPushButton*>(QStringLiteral("MsgCloseBtn"));
    ASSERT_NE(close, nullptr);
    close->click();
    // The closed notice need not vanish within the click, so the test waits until the editor has
    // no such child.
    ASSERT_TRUE(PostedWaits::waitFor([this] { return editor()->findChild<BrixControl::CNomalMessage*>() == nullptr; }));

    Testing::clearLogs();
    EXPECT_EQ(editor()->addContentPageFromTemplate(damaged), nullptr);
    EXPECT_EQ(container->entryCount(), entries);
    messages = Testing::messageCalls();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().text, ExportReportWidget::editorText("TemplateUnreadableMsg"));
}

// ---- logo cells ----

TEST_F(ReportEditorIntake, LogoCellsDropTheirCachedLogoAndRefit)
{
    EntryItem* entry = addContentPage({LogoCellKind});
    ContentPageItemObj* page = contentPageOf(entry);
    ASSERT_NE(page, nullptr);
    auto* logo = dynamic_cast<LogoItem*>(page->cellsOfType(LogoItem::Type).value(0));
    ASSERT_NE(logo, nullptr);
    ASSERT_GT(logo->aspectRatio(), 0.0) << "the shared logo";
    auto* entity = dynamic_cast<PixmapWithCacheEntity*>(logo->contentEntity());
    ASSERT_NE(entity, nullptr);
    // A picture of its own is put into the cache so that the refresh has something to drop.
    // Without it the later check for an empty cache could pass with no work done.
    QPixmap former(24, 12);
    former.fill(Qt::red);
    ASSERT_NE(entity->storePixmap(former), 0);
    ASSERT_TRUE(entity->hasCachedPixmap());
    // A rectangle out of the logo's ratio.
    const double side = 200.0;
    // Chosen to miss the logo's ratio r by more than half either way. For r = 2 the factor is
    // 0.25, so the rectangle is 50 by 200 and ratio() / r is 0.125; for r = 0.5 the factor is 4
    // and the quotient is 8. The assertion confirms it after snapping.
    const double far = logo->aspectRatio() > 1.0 ? 1.0 / (2 * logo->aspectRatio()) : 2 / logo->aspectRatio();
    logo->setRectInParent(QRectF(0, 0, side * far, side), true);
    const auto ratio = [logo] { return logo->rectInParent().width() / logo->rectInParent().height(); };
    ASSERT_GT(std::abs(ratio() / logo->aspectRatio() - 1.0), 0.5);

    EXPECT_TRUE(ReportCellHooks::refreshLogoItems()) << "the editor answers the logo cells";
    EXPECT_FALSE(entity->hasCachedPixmap());
    // Fitted to the logo (within the cell units the rectangle snaps to).
    EXPECT_NEAR(ratio() / logo->aspectRatio(), 1.0, 0.2);
}

// ---- slots no window reaches ----

TEST_F(ReportEditorIntake, TheGuidePageAndTheParseProgress)
{
    // The guide page: no page shown and none current.
    addContentPage({5});
    // A page has to be current first, or the null checks after the guide page would hold without
    // the slot doing anything.
    ASSERT_NE(editor()->currentEntry(), nullptr);
    editor()->onShowEmptyPageGuidePage();
    EXPECT_EQ(editor()->currentEntry(), nullptr);
    EXPECT_EQ(editor()->reportScene()->currentPage(), nullptr);

    // The parse of the report collection's materials: the overlay counts them and the last one
    // starts the generation.
    auto* collection = dynamic_cast<TakedCollectionReport*>(report);
    ASSERT_NE(collection, nullptr);
    std::vector<std::string> paths;
    for (const std::vector<std::string>& group : pathsOf(makeGroups(2)))
        paths.push_back(group.front());
    std::vector<int> ids;
    ASSERT_TRUE(collection->addMaterialsByPaths(ids, paths));
    ASSERT_EQ(collection->getMaterialCount(), 2u);
    editor()->configArea()->setReportCollection(collection);
    editor()->onMaterialsBatchParseBegin();
    ProgressWidget* overlay = ReportEditorTest::progressOf(editor());
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->total(), 2);
    EXPECT_TRUE(overlay->messageText().startsWith(ExportReportWidget::editorText("PictureAnalysisACvRnfqDWg")));
    // The flag, not a count, marks the last material: with false the editor goes on waiting, with
    // true it starts the generation within the call, which is why isGenerating() can be checked
    // right after it.
    editor()->onMaterialParseFinished(unsigned(ids.front()), false);
    EXPECT_FALSE(isGenerating());
    editor()->onMaterialParseFinished(unsigned(ids.back()), true);
    EXPECT_TRUE(isGenerating());
    ASSERT_TRUE(waitForGeneration());
    // The materials opened here are let go.
    collection->TakedCollection::clearMaterials();
}
