// The client report generator over a basket of generated picture files and fixture ".art"
// templates: the order of the entries it hands out, the template chosen by picture count,
// plain pictures on the "LargeCommon" page, batch pages taking the following single-picture
// groups, groups that give no page, a refused second start, the generator destroyed during a
// run, and the generated pages exported as ODF and PDF.
#include "app/control/library/collection/takedcollection.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/document/clientreportgenerator.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/reportgenerator.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "tests/app/ui/ExportReport/generation/generation_fixtures.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/support/odf/odf_check.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Tarvik;
using namespace GenerationTest;
using PostedWaits::drainPosts;
using PostedWaits::waitFor;

// Fixture templates in a folder of their own: "Single" (a chief picture and a text),
// "Three" (three picture cells, the first the chief) and "LargeCommon" (a plain picture cell).
struct Templates
{
    // The cells of each page sit in lines of their own, counted from 0, and the chief cell is
    // named after it has been inserted. The three saves are chained with &&, so the first failure
    // leaves the rest unwritten and saved false; a test asserts saved before it opens a template.
    Templates()
    {
        ContentPageItemObj single(false);
        auto* chief = new RadiometricCellItem(30, 20);
        single.lineAt(0)->insertCell(chief);
        single.setChiefCell(chief);
        single.lineAt(1)->insertCell(PageTest::textCell(40, QStringLiteral("Single template words"), 1, 42));
        ContentPageItemObj three(false);
        RadiometricCellItem* first = nullptr;
        for (int i = 0; i < 3; ++i) {
            auto* cell = new RadiometricCellItem(20, 15);
            three.lineAt(i)->insertCell(cell);
            if (!first)
                first = cell;
        }
        three.setChiefCell(first);
        ContentPageItemObj large(false);
        large.lineAt(0)->insertCell(new PictureUnitItem(60, 40));
        saved = save(single, "Single") && save(three, "Three") && save(large, "LargeCommon");
    }
    // Writes the page to "<name>.art" in the temporary folder and returns whether the writer
    // succeeded. The tests later see the same base name as the title of a generated page.
    bool save(ContentPageItemObj& page, const char* name)
    {
        ReportTemplateV2 art;
        return art.save(&page, dir.filePath(QStringLiteral("%1.art").arg(QLatin1String(name))).toStdString());
    }
    // The caller owns the template. A generation parameter gets just the raw pointer from it, so
    // the returned unique_ptr has to outlive the run.
    std::unique_ptr<ReportTemplate> open(const char* name) const
    {
        return std::unique_ptr<ReportTemplate>(
            ReportTemplate::createBySuffix(dir.filePath(QStringLiteral("%1.art").arg(QLatin1String(name))).toStdString()));
    }
    // The folder and its ".art" files are deleted with this member, so the tests declare Templates
    // ahead of the templates they open from it.
    QTemporaryDir dir;
    bool saved = false;
};

// Picture files: V1 pictures and plain JPEGs by name; groups of them.
struct Basket
{
    // The path comes back even when writing failed; the failure shows in ok, which a test asserts
    // once after making its files.
    QString v1(const char* name)
    {
        const QString path = dir.filePath(QLatin1String(name));
        // The write stands left of && so that it runs even after an earlier failure, and ok, once
        // false, stays false.
        ok = writeV1Picture(path) && ok;
        return path;
    }
    QString plain(const char* name)
    {
        const QString path = dir.filePath(QLatin1String(name));
        ok = writePlainJpeg(path) && ok;
        return path;
    }
    // Makes a group over the paths, whose files need not exist: a path to a missing file is how
    // the tests get a group that gives no page. The basket owns the group and the caller gets a
    // borrowed pointer.
    MaterialGroup* group(const QStringList& paths)
    {
        std::vector<std::string> files;
        std::vector<ReportMaterialUrl> urls;
        for (const QString& path : paths) {
            files.push_back(path.toStdString());
            urls.emplace_back(0, path);
        }
        auto owned = std::make_unique<MaterialGroup>(std::vector<unsigned>(), files, 1);
        owned->setMaterialUrls(urls);
        groups.push_back(std::move(owned));
        return groups.back().get();
    }
    QTemporaryDir dir;
    bool ok = true;
    // Held by unique_ptr so that a pointer handed out by group() stays valid when the vector
    // grows. The basket must live as long as a run that uses its groups.
    std::vector<std::unique_ptr<MaterialGroup>> groups;
    ::TakedCollection collection{1, "basket"};
};

// What the editor receives, as texts, and the entries it then owns.
struct Receiver
{
    // The lambdas capture this without a context object, so destroying the receiver doesn't
    // disconnect them. The generator must send nothing more once its receiver is gone.
    explicit Receiver(ClientReportGenerator& generator)
    {
        QObject::connect(&generator, &ClientReportGenerator::signalGeneratePage, [this](EntryItem* entry) {
            events << describe(entry);
            // A null entry is logged, as the sign of a group without a page, but not stored, so
            // entries holds real entries alone and can be walked without null checks.
            if (entry)
                entries.emplace_back(entry);
        });
        // Here the entry is just read for its name. Ownership is taken in the signalGeneratePage
        // handler and nowhere else.
        QObject::connect(&generator, &ClientReportGenerator::signalGeneratePageToSaveSummaryItemInfo,
                         [this](EntryItem* entry) { events << QStringLiteral("save ") + entry->name(); });
        QObject::connect(&generator, &ClientReportGenerator::signalGenerateReportFinished, [this] {
            events << QStringLiteral("finished");
            finished = true;
        });
    }
    // Turns an entry into the text that the expected event lists use. It is static because
    // DestroyedDuringARun also calls it from a connection of its own.
    static QString describe(EntryItem* entry)
    {
        if (!entry)
            return QStringLiteral("null");
        switch (entry->type()) {
        case CoverEntryTypeId:
            return QStringLiteral("cover");
        case SummaryPageEntryTypeId:
            return QStringLiteral("summary");
        case AppendixPageEntryTypeId:
            return QStringLiteral("appendix");
        default:
            return QStringLiteral("content ") + entry->name();
        }
    }
    // Finds a content page by its position among the content pages, whatever else arrived. The
    // page still belongs to its entry, so the pointer is good while entries holds it; with too few
    // content pages the result is null.
    ContentPageItemObj* contentPage(int index) const
    {
        int seen = 0;
        for (const auto& entry : entries) {
            // The type test comes first, so seen advances on content entries alone. With cover,
            // summary, content, content and index 1, the first two are skipped, the third compares
            // 0 and the fourth compares 1 and is returned.
            if (entry->type() == ContentPageEntryTypeId && seen++ == index)
                return static_cast<ContentPageItemObj*>(entry->contentItem()->toGraphicsObject());
        }
        return nullptr;
    }
    QStringList events;
    bool finished = false;
    std::vector<std::unique_ptr<EntryItem>> entries;
};

// The name the tests expect on the entry of a page made for a plain picture, which has no thermal
// data.
const QString kNone = QStringLiteral("No thermal picture");

// Compares the whole event list of a run for several requests, and also checks that the steps are
// spread over the event loop and that a running generator refuses a second start.
TEST(ClientReportGenerator, EntriesArriveInTheOrderOfTheSteps)
{
    PageTest::PageKinds kinds;
    Templates templates;
    ASSERT_TRUE(templates.saved);
    Basket basket;
    const QString alpha = basket.v1("alpha.jpg");
    const QString missing = basket.dir.filePath("missing.jpg");
    ASSERT_TRUE(basket.ok);
    std::unique_ptr<ReportTemplate> single = templates.open("Single");
    struct Case
    {
        const char* name;
        bool cover, summary;
        int appendix;
        std::vector<MaterialGroup*> groups;
        QStringList events;
    };
    // A missing file and a null group pointer both give a null entry, in their place in the order,
    // and don't stop the run: in "unopenable first" the null comes before alpha's page. A "save"
    // event precedes the content entry of a V1 picture, and a null entry has none.
    const Case cases[] = {
        {"no groups", true, true, 1, {}, {"cover", "summary", "null", "appendix", "finished"}},
        {"nothing requested", false, false, 0, {basket.group({alpha}), basket.group({missing}), nullptr},
         {"save alpha", "content alpha", "null", "null", "finished"}},
        {"unopenable first", true, false, 0, {basket.group({missing}), basket.group({alpha})},
         {"cover", "null", "save alpha", "content alpha", "finished"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientReportGenerator generator;
        Receiver receiver(generator);
        ClientReportGenerateParam param;
        param.withCover = c.cover;
        param.withSummary = c.summary;
        param.withAppendix = c.appendix;
        param.collection = &basket.collection;
        param.contentTemplates.insert(1, single.get());
        param.groups = c.groups;
        // Every step is a free-time task of its own: a GUI-thread timer ticks between two.
        int ticks = 0;
        // With an interval of 0 the timer fires whenever the event loop comes round, so ticks
        // grows only if control went back to the loop.
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(0);
        QList<int> ticksAtEntries;
        // Connected after the receiver, so this slot runs second, when the entry already has its
        // owner. It records the tick count and leaves the entry alone.
        QObject::connect(&generator, &ClientReportGenerator::signalGeneratePage,
                         [&](EntryItem*) { ticksAtEntries << ticks; });
        ASSERT_TRUE(generator.startGenerate(param));
        // A second start during the run is refused and changes nothing.
        ClientReportGenerateParam other = param;
        // The second request differs in cover and groups, so that it would show in the pending
        // count or the events if it were taken up.
        other.withCover = !param.withCover;
        other.groups.clear();
        EXPECT_FALSE(generator.startGenerate(other));
        // No group has been worked on when startGenerate returns, so every index is still pending,
        // that of the null group included: 3 in "nothing requested".
        EXPECT_EQ(generator.pendingGroupIndexes().size(), int(c.groups.size()));
        ASSERT_TRUE(waitFor([&] { return receiver.finished; }));
        // The events are compared after the queue has been emptied, so that anything arriving
        // after "finished" would be caught as well.
        ASSERT_TRUE(drainPosts());
        EXPECT_EQ(receiver.events, c.events);
        EXPECT_FALSE(generator.isGenerating());
        // Strictly greater: two entries with the same count would have been made without a return
        // to the event loop between them. The "no groups" case gives four counts, the one for its
        // null entry among them, and so three comparisons.
        for (int i = 1; i < ticksAtEntries.size(); ++i)
            EXPECT_GT(ticksAtEntries[i], ticksAtEntries[i - 1]) << i;
    }
}

// Cancels from within the slot that receives an entry, then checks which events still come and
// that the same generator can run again.
TEST(ClientReportGenerator, ACancelledRunKeepsItsPagesAndEndsWithoutAppendix)
{
    PageTest::PageKinds kinds;
    Templates templates;
    ASSERT_TRUE(templates.saved);
    Basket basket;
    const QString alpha = basket.v1("alpha.jpg");
    ASSERT_TRUE(basket.ok);
    std::unique_ptr<ReportTemplate> single = templates.open("Single");
    struct Case
    {
        const char* name;
        // Counts arrivals of signalGeneratePage from 0, so "save" events don't count: cover 0,
        // summary 1, first content page 2, second 3. Cancelling at 3 therefore keeps two content
        // pages, and -1 never equals the counter.
        int cancelAtEntry; // the entry whose arrival cancels; -1: never
        QStringList events;
        bool cancelled;
    };
    const QStringList page = {"save alpha", "content alpha"};
    const Case cases[] = {
        {"not cancelled", -1,
         QStringList{"cover", "summary"} + page + page + page + page + QStringList{"appendix", "finished"}, false},
        {"after two content pages", 3, QStringList{"cover", "summary"} + page + page + QStringList{"finished"}, true},
        {"at the cover", 0, {"cover", "finished"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientReportGenerator generator;
        // Outside a run nothing is cancelled.
        generator.cancel();
        EXPECT_FALSE(generator.wasCancelled());
        Receiver receiver(generator);
        int arrived = 0;
        QObject::connect(&generator, &ClientReportGenerator::signalGeneratePage, [&](EntryItem*) {
            if (arrived++ == c.cancelAtEntry)
                generator.cancel();
        });
        ClientReportGenerateParam param;
        param.withCover = true;
        param.withSummary = true;
        // The appendix is requested in every case, so where it is absent the cancelling is the
        // reason.
        param.withAppendix = 1;
        param.collection = &basket.collection;
        param.contentTemplates.insert(1, single.get());
        // Four separate groups over one file: each gives a page of its own, which the uncancelled
        // case confirms with four pairs of events.
        for (int i = 0; i < 4; ++i)
            param.groups.push_back(basket.group({alpha}));
        ASSERT_TRUE(generator.startGenerate(param));
        ASSERT_TRUE(waitFor([&] { return receiver.finished; }));
        ASSERT_TRUE(drainPosts());
        EXPECT_EQ(receiver.events, c.events);
        // The flag has to survive the end of the run, since a caller asks for it after "finished".
        EXPECT_EQ(generator.wasCancelled(), c.cancelled);
        EXPECT_FALSE(generator.isGenerating());
        // The next run starts afresh.
        if (c.cancelled) {
            // The second run needs no new groups. The counter arrived isn't reset and is already
            // past cancelAtEntry, so the connected slot doesn't cancel this run too.
            param.groups.clear();
            // Left true, this would end the wait below at once, before the second run had done
            // anything.
            receiver.finished = false;
            ASSERT_TRUE(generator.startGenerate(param));
            EXPECT_FALSE(generator.wasCancelled());
            ASSERT_TRUE(waitFor([&] { return receiver.finished; }));
            ASSERT_TRUE(drainPosts());
        }
    }
}

// The parameter names no collection. A cover is requested, so a run that started anyway would have
// something to send, and the queue is drained before the events are checked.
TEST(ClientReportGenerator, WithoutCollectionNothingStarts)
{
    PageTest::PageKinds kinds;
    ClientReportGenerator generator;
    Receiver receiver(generator);
    ClientReportGenerateParam param;
    param.withCover = true;
    EXPECT_FALSE(generator.startGenerate(param));
    EXPECT_FALSE(generator.isGenerating());
    ASSERT_TRUE(drainPosts());
    EXPECT_TRUE(receiver.events.isEmpty());
}

// The group has one picture and a template is registered for that count, yet the page comes from
// largeTemplate: for a plain picture the kind of picture decides, not the count.
TEST(ClientReportGenerator, APlainPictureGetsTheLargeTemplatesPage)
{
    PageTest::PageKinds kinds;
    Templates templates;
    ASSERT_TRUE(templates.saved);
    Basket basket;
    const QString plain = basket.plain("plain.jpg");
    ASSERT_TRUE(basket.ok);
    std::unique_ptr<ReportTemplate> single = templates.open("Single");
    std::unique_ptr<ReportTemplate> large = templates.open("LargeCommon");
    ClientReportGenerator generator;
    Receiver receiver(generator);
    ClientReportGenerateParam param;
    param.collection = &basket.collection;
    param.contentTemplates.insert(1, single.get());
    param.largeTemplate = large.get();
    param.groups = {basket.group({plain})};
    ASSERT_TRUE(generator.startGenerate(param));
    ASSERT_TRUE(waitFor([&] { return receiver.finished; }));
    // There is no "save" event, unlike for a V1 picture.
    EXPECT_EQ(receiver.events, QStringList({"content " + kNone, "finished"}));
    ContentPageItemObj* page = receiver.contentPage(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QStringLiteral("LargeCommon"));
    EXPECT_TRUE(page->radiometricCells().isEmpty());
    const QList<ReportCellItem*> cells = page->cellsOfType(-1);
    // Asserted, not just expected, because first() below must not be called on an empty list.
    ASSERT_EQ(cells.size(), 1) << PageTest::joined(PageTest::describePage(*page));
    auto* picture = graphicsItemCast<PictureUnitItem>(cells.first());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->picturePath(), plain);
    // The "LargeCommon" fixture names no chief cell and the page has no radiometric cells, but the
    // page still reports the plain picture as its chief one.
    EXPECT_EQ(page->chiefPicturePath(), plain);
    EXPECT_EQ(page->picturePaths(), QStringList({plain}));
}

// A template whose page reads only in part: its reader places a text, then fails.
class HalfReadTemplate : public ReportTemplate
{
public:
    bool setFilePath(const std::string&) override { return true; }
    void beginRead() override {}
    void endRead() override {}
    // The text goes into the page handed in before the failure is reported, so a caller that kept
    // using that page would show "Half read words". The tests look for such leftovers.
    bool readContentPage(ContentPageItemObj* page) override
    {
        page->lineAt(0)->insertCell(PageTest::textCell(40, QStringLiteral("Half read words"), 1, 42));
        return false;
    }
    bool save(ContentPageItemObj*, const std::string&) override { return false; }
    bool readThumbnail(std::vector<char>&) override { return false; }
    // The name that unreadableTemplates() is expected to list.
    std::string name() const override { return "HalfRead"; }
    void beginWrite() override {}
    void endWrite() override {}
};

// A template that cannot be read gives the page of no template (the material's own entry,
// no template cells), not the part of a page its reader placed.
TEST(ClientReportGenerator, ATemplateThatCannotBeReadGivesAPageWithoutTemplateCells)
{
    PageTest::PageKinds kinds;
    Basket basket;
    const QString alpha = basket.v1("alpha.jpg");
    const QString plain = basket.plain("plain.jpg");
    ASSERT_TRUE(basket.ok);
    HalfReadTemplate half;
    // The two pictures reach the template by different ways: alpha through contentTemplates under
    // count 1, the plain one through largeTemplate. No default template is given, so there is
    // nothing to fall back on.
    for (const QString& path : {alpha, plain}) {
        SCOPED_TRACE(path.toStdString());
        ClientReportGenerator generator;
        Receiver receiver(generator);
        ClientReportGenerateParam param;
        param.collection = &basket.collection;
        param.contentTemplates.insert(1, &half);
        param.largeTemplate = &half;
        param.groups = {basket.group({path})};
        ASSERT_TRUE(generator.startGenerate(param));
        ASSERT_TRUE(waitFor([&] { return receiver.finished; }));
        ContentPageItemObj* page = receiver.contentPage(0);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->cellsOfType(-1).isEmpty()) << PageTest::joined(PageTest::describePage(*page));
        EXPECT_EQ(generator.unreadableTemplates(), QStringList{QStringLiteral("HalfRead")});
    }
}

// With a default template for the picture count, the page of a template that cannot be read
// is the default's, with the picture in its chief cell; the run names the template once.
TEST(ClientReportGenerator, ATemplateThatCannotBeReadGivesTheDefaultPageWithThePicture)
{
    PageTest::PageKinds kinds;
    Templates templates;
    ASSERT_TRUE(templates.saved);
    Basket basket;
    const QString alpha = basket.v1("alpha.jpg");
    const QString beta = basket.v1("beta.jpg");
    ASSERT_TRUE(basket.ok);
    std::unique_ptr<ReportTemplate> single = templates.open("Single");
    HalfReadTemplate half;
    ClientReportGenerator generator;
    Receiver receiver(generator);
    ClientReportGenerateParam param;
    param.collection = &basket.collection;
    param.contentTemplates.insert(1, &half);
    // Registered under the same count, 1, as the failing template; this is the entry the fallback
    // is found by.
    param.defaultTemplates.insert(1, single.get());
    // Two groups make the same template fail twice in one run, which is what lets the last check
    // show that its name is listed once.
    param.groups = {basket.group({alpha}), basket.group({beta})};
    ASSERT_TRUE(generator.startGenerate(param));
    ASSERT_TRUE(waitFor([&] { return receiver.finished; }));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ContentPageItemObj* page = receiver.contentPage(i);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->title(), QStringLiteral("Single"));
        const QString words = PageTest::describePage(*page).join(QLatin1Char('\n'));
        EXPECT_TRUE(words.contains(QStringLiteral("Single template words"))) << words.toStdString();
        // The words of the failed reader must be gone, so the default can't have been read on top
        // of the half-filled page.
        EXPECT_FALSE(words.contains(QStringLiteral("Half read words"))) << words.toStdString();
        ASSERT_NE(page->chiefCell(), nullptr);
        EXPECT_EQ(page->chiefCell()->materialPath(), i == 0 ? alpha : beta);
    }
    EXPECT_EQ(generator.unreadableTemplates(), QStringList{QStringLiteral("HalfRead")});
}

// In batch mode a page with free picture cells also takes the pictures of later groups, which then
// get no page of their own.
TEST(ClientReportGenerator, BatchPagesTakeTheFollowingSinglePictureGroups)
{
    PageTest::PageKinds kinds;
    Templates templates;
    ASSERT_TRUE(templates.saved);
    Basket basket;
    const QString alpha = basket.v1("alpha.jpg");
    const QString beta = basket.v1("beta.jpg");
    const QString gamma = basket.v1("gamma.jpg");
    const QString plain = basket.plain("plain.jpg");
    ASSERT_TRUE(basket.ok);
    std::unique_ptr<ReportTemplate> three = templates.open("Three");
    std::unique_ptr<ReportTemplate> large = templates.open("LargeCommon");
    struct Case
    {
        const char* name;
        QStringList groups;
        QStringList events;
        QStringList cellPaths; // the first page's picture cells
    };
    // With three V1 pictures the first group's page takes beta and gamma into cells two and three,
    // and one page results. With a plain picture second, cell two stays empty, gamma still lands
    // in cell three, and the plain picture gets its own page afterwards.
    const Case cases[] = {
        {"three pictures", {alpha, beta, gamma}, {"save alpha", "content alpha", "finished"}, {alpha, beta, gamma}},
        {"a plain picture after the first",
         {alpha, plain, gamma},
         {"save alpha", "content alpha", "content " + kNone, "finished"},
         {alpha, QString(), gamma}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientReportGenerator generator;
        generator.setBatchMode(true);
        Receiver receiver(generator);
        ClientReportGenerateParam param;
        param.collection = &basket.collection;
        // The key is the group's picture count, 1, not the number of cells in the template, which
        // is three.
        param.contentTemplates.insert(1, three.get());
        param.largeTemplate = large.get();
        for (const QString& path : c.groups)
            param.groups.push_back(basket.group({path}));
        ASSERT_TRUE(generator.startGenerate(param));
        ASSERT_TRUE(waitFor([&] { return receiver.finished; }));
        EXPECT_EQ(receiver.events, c.events);
        ContentPageItemObj* page = receiver.contentPage(0);
        ASSERT_NE(page, nullptr);
        QStringList cellPaths;
        for (RadiometricCellItem* cell : page->radiometricCells())
            cellPaths << cell->materialPath();
        EXPECT_EQ(cellPaths, c.cellPaths);
    }
    // Without batch mode every group has its page.
    ClientReportGenerator generator;
    Receiver receiver(generator);
    ClientReportGenerateParam param;
    param.collection = &basket.collection;
    param.contentTemplates.insert(1, three.get());
    // The template has room for both pictures, so two pages show that it is the mode, not the
    // number of cells, that joins groups.
    param.groups = {basket.group({alpha}), basket.group({beta})};
    ASSERT_TRUE(generator.startGenerate(param));
    ASSERT_TRUE(waitFor([&] { return receiver.finished; }));
    EXPECT_EQ(receiver.events, QStringList({"save alpha", "content alpha", "save beta", "content beta", "finished"}));
}

// Destroyed between two steps, and by the receiver of an entry from within its slot: nothing
// more arrives and nothing is left behind.
TEST(ClientReportGenerator, DestroyedDuringARun)
{
    PageTest::PageKinds kinds;
    Templates templates;
    ASSERT_TRUE(templates.saved);
    Basket basket;
    const QString alpha = basket.v1("alpha.jpg");
    ASSERT_TRUE(basket.ok);
    std::unique_ptr<ReportTemplate> single = templates.open("Single");
    // One parameter serves all the generators below; its template, collection and groups are
    // borrowed and outlive each of them.
    ClientReportGenerateParam param;
    param.withCover = true;
    param.withSummary = true;
    param.collection = &basket.collection;
    param.contentTemplates.insert(1, single.get());
    // The second group is still waiting at each of the moments tried, so a generator that lived on
    // would have more to send.
    param.groups = {basket.group({alpha}), basket.group({alpha})};
    for (const char* moment : {"cover", "summary", "save alpha", "content alpha"}) {
        SCOPED_TRACE(moment);
        auto generator = std::make_unique<ClientReportGenerator>();
        Receiver receiver(*generator);
        // reset() destroys the generator inside its own signal emission, so the code that emits
        // must not touch its members after the slot returns. The first matching event triggers it.
        auto destroyAt = [&](const QString& event) {
            if (event == QLatin1String(moment))
                generator.reset();
        };
        // Connected after the receiver, so the event is already logged and the entry already owned
        // when the generator goes. That is why the last logged event equals the moment.
        QObject::connect(generator.get(), &ClientReportGenerator::signalGeneratePage,
                         [&](EntryItem* entry) { destroyAt(Receiver::describe(entry)); });
        QObject::connect(generator.get(), &ClientReportGenerator::signalGeneratePageToSaveSummaryItemInfo,
                         [&](EntryItem* entry) { destroyAt(QStringLiteral("save ") + entry->name()); });
        ASSERT_TRUE(generator->startGenerate(param));
        ASSERT_TRUE(waitFor([&] { return !generator; }));
        const QStringList atDestruction = receiver.events;
        EXPECT_EQ(atDestruction.last(), QLatin1String(moment));
        ASSERT_TRUE(drainPosts());
        // Drained again for anything posted while the first drain ran.
        ASSERT_TRUE(drainPosts());
        EXPECT_FALSE(receiver.finished);
        EXPECT_EQ(receiver.events, atDestruction);
    }
}

// Returns the text pdftotext finds in the file, or an empty string when the tool isn't installed;
// the caller takes empty text as a reason to skip the text checks.
QString textOfPdf(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QString();
    QProcess process;
    // The "-" as output name sends the text to standard output, where it is read once the process
    // ends; the wait is limited to two minutes.
    process.start(tool, {path, QStringLiteral("-")});
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A basket of three pictures, made into pages and exported as ODF and as PDF.
TEST(ClientReportGenerator, GeneratedPagesExportedEndToEnd)
{
    PageTest::PageKinds kinds;
    Templates templates;
    ASSERT_TRUE(templates.saved);
    Basket basket;
    const QStringList pictures = {basket.v1("north.jpg"), basket.v1("east.jpg"), basket.v1("south.jpg")};
    ASSERT_TRUE(basket.ok);
    std::unique_ptr<ReportTemplate> single = templates.open("Single");
    ClientReportGenerator generator;
    Receiver receiver(generator);
    ClientReportGenerateParam param;
    param.withCover = true;
    param.withSummary = true;
    param.withAppendix = 1;
    param.collection = &basket.collection;
    param.contentTemplates.insert(1, single.get());
    for (const QString& path : pictures)
        param.groups.push_back(basket.group({path}));
    ASSERT_TRUE(generator.startGenerate(param));
    ASSERT_TRUE(waitFor([&] { return receiver.finished; }));
    EXPECT_EQ(receiver.events, QStringList({"cover", "summary", "save north", "content north", "save east",
                                            "content east", "save south", "content south", "appendix", "finished"}));
    // Six pages in the order of arrival: cover, summary, three content pages, appendix. They still
    // belong to the receiver's entries, which must stay alive through both exports.
    QList<ReportPageItemObj*> pages;
    for (const auto& entry : receiver.entries)
        pages << static_cast<ReportPageItemObj*>(entry->contentItem()->toGraphicsObject());
    // The same page objects go through both exports, so the ODF export must leave them fit for the
    // PDF one.
    for (const QString& name : {QStringLiteral("basket.odt"), QStringLiteral("basket.pdf")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = basket.dir.filePath(name);
        ReportGenerator exporter;
        // Kept apart from success so that a failed export also ends the wait and is then reported
        // by the assertion, not by a timeout.
        bool ended = false;
        bool success = false;
        QObject::connect(&exporter, &ReportGenerator::signalEndGenerateReport, [&](bool ok, const QString&) {
            ended = true;
            success = ok;
        });
        exporter.exportDocument(path, pages);
        ASSERT_TRUE(waitFor([&] { return ended; }));
        ASSERT_TRUE(success);
        // One record for each picture's page; cover, summary and appendix add none.
        EXPECT_EQ(exporter.summaryRecords().size(), 3u);
        QString text;
        if (name.endsWith(QLatin1String(".odt"))) {
            const QStringList faults = OdfCheck::checkPackage(path);
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            const QString folder = QStringLiteral(CALIDREX_BIN_DIR "/../odf-out");
            QDir().mkpath(folder);
            // QFile::copy doesn't overwrite, so a copy left by an earlier run would make the next
            // line fail. The copy lies outside the temporary folder and remains after the test.
            QFile::remove(folder + QStringLiteral("/report-generated-basket.odt"));
            EXPECT_TRUE(QFile::copy(path, folder + QStringLiteral("/report-generated-basket.odt")));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            text = OdfCheck::content(file.readAll()).documentElement().text().simplified();
        } else {
            // Runs of white space become single spaces, as in the ODF branch, so a line break in
            // the layout doesn't hide a phrase of several words.
            text = textOfPdf(path).simplified();
            if (text.isEmpty())
                continue; // no pdftotext here
        }
        for (const QString& file : {QStringLiteral("north.jpg"), QStringLiteral("east.jpg"), QStringLiteral("south.jpg")})
            EXPECT_TRUE(text.contains(file)) << file.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("Thermal imaging report"))) << text.toStdString();
        // A picture's name must come before the last of the template's texts. If those words were
        // missing, lastIndexOf would give -1 and the comparison would fail as well.
        EXPECT_LT(text.indexOf(QLatin1String("north.jpg")), text.lastIndexOf(QLatin1String("Single template words")));
    }
}

} // namespace
