// What a cell owns and hands on: the content generator, the panel, the editor hooks, the
// layout's size changes seen by the kind, and what is painted in which state.
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"

#include "app/ui/ExportReport/reportCell/doccontentgenerator.h"
#include "app/ui/ExportReport/reportCell/linelayoutbatch.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportscene.h"
#include "core/settings/basesetting.h"
#include "tests/support/graphics/graphics_test_support.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Tarvik;
using ReportCellTest::TestCell;

namespace {

// The count lives outside the object, so it can still be read once the generator is gone, while
// lastCell shows which cell asked for content.
struct Counting : DocContentGenerator
{
    explicit Counting(int* destroyed) : destroyed(destroyed) {}
    ~Counting() override { ++*destroyed; }
    bool generate(ReportWriter* writer, ReportCellItem* cell) override
    {
        (void)writer;
        lastCell = cell;
        return true;
    }
    int* destroyed;
    ReportCellItem* lastCell = nullptr;
};

// A kind that hands its generator to the base.
class ReportCellItemWithGenerator : public ReportCellItem
{
public:
    // Passes the generator on and keeps no pointer of its own; from here on the base class is its
    // owner.
    explicit ReportCellItemWithGenerator(DocContentGenerator* generator)
        : ReportCellItem(4, 4, 0, generator, new ReportCellTest::TestContentEntity, nullptr)
    {
    }
    QDataStream& serialize(QDataStream& stream) override { return stream; }
    QDataStream& deserialize(QDataStream& stream) override { return stream; }
};

TEST(ReportCellParts, GeneratorPanelAndHooks)
{
    TestCell plain(5, 4, 4);
    EXPECT_FALSE(plain.generateContent(nullptr));   // no generator: nothing written

    int destroyed = 0;
    {
        // Nothing here deletes the generator. The cell's destructor has to do it at the end of
        // this scope: a count of 0 would mean a leak, 2 a double delete.
        auto* generator = new Counting(&destroyed);
        std::unique_ptr<ReportCellItem> cell(new ReportCellItemWithGenerator(generator));
        EXPECT_TRUE(cell->generateContent(nullptr));
        EXPECT_EQ(generator->lastCell, cell.get());
    }
    EXPECT_EQ(destroyed, 1);

    // The panel points back to the cell it was asked from. Its page is null here, with the cell
    // standing in no page.
    auto* panel = plain.configUI();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->cellItem, &plain);
    EXPECT_EQ(panel->page, nullptr);
    // Set by hand so that the reset done by clearUi() can be seen.
    panel->shown = true;
    QWidget container;
    panel->clearUi(&container);
    EXPECT_FALSE(panel->shown);

    // With nothing registered the hooks still answer, with false and with null, so a caller needs
    // no check of its own beforehand.
    EXPECT_FALSE(ReportCellHooks::refreshLogoItems());
    EXPECT_EQ(ReportCellHooks::propertyModel(), nullptr);
    int refreshed = 0;
    ReportCellHooks::registerRefreshLogoItems([&refreshed] { ++refreshed; });
    // The address only serves as a recognisable pointer value. It is compared and not
    // dereferenced, as no such model stands behind it.
    auto* model = reinterpret_cast<CustomCellPropertyModel*>(&refreshed);
    ReportCellHooks::registerPropertyModel([model] { return model; });
    EXPECT_TRUE(ReportCellHooks::refreshLogoItems());
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(ReportCellHooks::propertyModel(), model);
    // The hooks are static and outlive the test, while the registered function holds a reference
    // to the local counter. Left registered, it would write to a dead variable when a later test
    // refreshes the logos.
    ReportCellHooks::unregisterRefreshLogoItems();
    ReportCellHooks::unregisterPropertyModel();
    EXPECT_FALSE(ReportCellHooks::refreshLogoItems());
    EXPECT_EQ(ReportCellHooks::propertyModel(), nullptr);
}

// Records the size changes the layout announces and answers change 0 with its own size.
class SizeWatcher : public TestCell
{
public:
    SizeWatcher() : TestCell(5, 4, 4) {}
    // The layout asks with change 0 before it settles a size, and the value returned may replace
    // the proposed one. Change 1 then carries the size that was taken.
    QVariant cellChange(int change, const QVariant& value) override
    {
        changes.push_back({change, value.toSizeF()});
        // A default QSizeF is invalid, so until a test sets an answer the base class decides.
        if (change == 0 && answer.isValid())
            return answer;
        return TestCell::cellChange(change, value);
    }
    std::vector<std::pair<int, QSizeF>> changes;
    QSizeF answer;
};

// Listens to the cell as a plain ReportCellItem subject, apart from the cellChange() calls that go
// to the cell itself.
struct NotifyCount : IObserver<ReportCellItem>
{
    void update(ReportCellItem* subject) override
    {
        (void)subject;
        ++updates;
    }
    int updates = 0;
};

TEST(ReportCellParts, TheLayoutAnnouncesSizeChangesToTheKind)
{
    NotifyCount observer;   // outlives the cell
    ContentPageItemObj page;
    auto* cell = new SizeWatcher;
    page.lineAt(0)->insertCell(cell);
    cell->attach(&observer);
    // Placing the cell in the line may already have announced sizes. Clearing the record leaves
    // only those of the next call.
    cell->changes.clear();
    // A unit is 26 wide and 10 high, so 200 by 55 becomes 8 by 6 units, that is 208 by 60. Both
    // changes carry this fitted size and not the requested one.
    cell->setRectInParent(QRectF(0, 0, 200, 55), true);
    ASSERT_EQ(cell->changes.size(), 2u);
    EXPECT_EQ(cell->changes[0], std::make_pair(0, QSizeF(208, 60)));
    EXPECT_EQ(cell->changes[1], std::make_pair(1, QSizeF(208, 60)));
    EXPECT_GE(observer.updates, 1);

    // The kind may take another size than the units give.
    cell->answer = QSizeF(130, 50);
    cell->changes.clear();
    // The rectangle is already a whole 2 by 2 units, so the 130 by 50 seen afterwards can only
    // come from the kind's answer to change 0. The content entity has to follow that answer too.
    cell->applyLayoutGeometry(QRectF(0, 0, 52, 20));
    ASSERT_EQ(cell->changes.size(), 2u);
    EXPECT_EQ(cell->changes[1], std::make_pair(1, QSizeF(130, 50)));
    EXPECT_EQ(cell->contentEntity()->rect().size(), QSizeF(130, 50));
    // The same size again announces nothing.
    cell->changes.clear();
    // The kind's answer is still set, yet not even change 0 is asked: the comparison with the
    // present size comes first.
    cell->applyLayoutGeometry(QRectF(0, 0, 130, 50));
    EXPECT_TRUE(cell->changes.empty());
}

// The strokes in the frame's colour.
int frameStrokes(QGraphicsItem* item)
{
    int count = 0;
    for (const GraphicsTest::DrawOp& op : GraphicsTest::recordPaint(item, 1.0)) {
        // A pen of style NoPen still has a colour, so the style is tested as well. Polygons are
        // left out because marks drawn as such are not part of the frame.
        if (op.pen.style() != Qt::NoPen && op.penColor() == QColor(QStringLiteral("#078DF5")) && op.kind != GraphicsTest::DrawOp::Polygon)
            ++count;
    }
    return count;
}

TEST(ReportCellParts, TheFrameShowsOnlyForSelectedOrHoveredContentCells)
{
    TestCell cell(5, 4, 4);
    cell.setFlag(QGraphicsItem::ItemIsSelectable, true);
    // Neither selected nor hovered: being selectable is not enough to bring the frame up.
    EXPECT_EQ(frameStrokes(&cell), 0);
    cell.setHovered(true);
    // Asks for some strokes and not for a number, so the frame may be drawn in one piece or in
    // several.
    EXPECT_GT(frameStrokes(&cell), 0);
    cell.setHovered(false);
    PromptItem prompt;
    prompt.setHovered(true);
    const std::vector<GraphicsTest::DrawOp> promptOps = GraphicsTest::recordPaint(&prompt, 1.0);
    // The prompt draws its mark (triangles and a line) but no frame rectangle.
    for (const GraphicsTest::DrawOp& op : promptOps)
        EXPECT_NE(op.kind, GraphicsTest::DrawOp::Rects);
    LineBreakItem lineBreak(nullptr);
    lineBreak.setHovered(true);
    for (const GraphicsTest::DrawOp& op : GraphicsTest::recordPaint(&lineBreak, 1.0))
        EXPECT_NE(op.kind, GraphicsTest::DrawOp::Rects);
    EXPECT_FALSE(lineBreak.flags() & QGraphicsItem::ItemIsSelectable);
    EXPECT_FALSE(lineBreak.flags() & QGraphicsItem::ItemIsMovable);
    // The line break has an area of 24 by 24 to draw in but counts as 0 by 0 units, whereas the
    // prompt counts as 1 by 1.
    EXPECT_EQ(lineBreak.rectInParent().size(), QSizeF(24, 24));
    EXPECT_EQ(lineBreak.unitSize(), QSize(0, 0));
    EXPECT_EQ(prompt.unitSize(), QSize(1, 1));
    EXPECT_TRUE(prompt.isTypeOf(ReportCellTypeId));
    EXPECT_TRUE(prompt.isTypeOf(PromptItemTypeId));
    EXPECT_FALSE(prompt.isTypeOf(LineBreakItemTypeId));
    EXPECT_EQ(toReportCellItem(&lineBreak), &lineBreak);
    EXPECT_EQ(defaultReportFont().pixelSize(), 32);
}

// The report font's family is the interface language's: within a batch of reading (a page, a
// paste) the language read at its start, after it the stored one again.
TEST(ReportCellParts, TheReportFontFollowsTheInterfaceLanguageAfterABatch)
{
    const QLocale::Language language = InternationalSetting().language();
    const QLocale::Script script = InternationalSetting().script();
    // A destructor puts the stored language back, because a failing ASSERT leaves the test early
    // and would skip a plain call at its end.
    struct Restore
    {
        QLocale::Language language;
        QLocale::Script script;
        ~Restore() { InternationalSetting().setLanguage(language, script); }
    } restore{language, script};
    ASSERT_TRUE(InternationalSetting().setLanguage(QLocale::English, QLocale::LatinScript));
    {
        // The batch lasts as long as this object. The family stays the English one inside the
        // braces although the stored language changes to Chinese, and the first call after them
        // sees the new one.
        LineLayoutBatch batch;
        EXPECT_EQ(defaultReportFont().family(), QStringLiteral("Segoe UI"));
        ASSERT_TRUE(InternationalSetting().setLanguage(QLocale::Chinese, QLocale::SimplifiedHanScript));
        EXPECT_EQ(defaultReportFont().family(), QStringLiteral("Segoe UI"));
    }
    EXPECT_EQ(defaultReportFont().family(), QStringLiteral("Microsoft YaHei UI"));
    // Without a batch a changed setting shows at the next call, with nothing to refresh.
    ASSERT_TRUE(InternationalSetting().setLanguage(QLocale::English, QLocale::LatinScript));
    EXPECT_EQ(defaultReportFont().family(), QStringLiteral("Segoe UI"));
}

// Counts the unit changes the page hands on.
class UnitWatcher : public TestCell
{
public:
    UnitWatcher() : TestCell(5, 4, 4) {}
    // Keeps the pair as it arrived, so swapped arguments would be noticed as well as a missing
    // call.
    void tempUnitChanged(int previous, int current) override { temps.push_back({previous, current}); }
    void lengthUnitChanged(int previous, int current) override { lengths.push_back({previous, current}); }
    std::vector<std::pair<int, int>> temps;
    std::vector<std::pair<int, int>> lengths;
};

TEST(ReportCellParts, ThePageHandsUnitChangesToEveryCellAndDrawsItsThumbnail)
{
    ContentPageItemObj page;
    auto* a = new UnitWatcher;
    auto* b = new UnitWatcher;
    page.lineAt(0)->insertCell(a);
    // Four empty lines lie between the two cells, so the page must go on past lines that hold
    // nothing.
    page.lineAt(5)->insertCell(b);
    page.onTempUnitChanged(0, 2);
    page.onDistUnitChanged(1, 0);
    // Comparing with a list of one pair also proves that each change arrived once only, and that
    // temperature and length are not mixed up.
    for (UnitWatcher* cell : {a, b}) {
        EXPECT_EQ(cell->temps, (std::vector<std::pair<int, int>>{{0, 2}}));
        EXPECT_EQ(cell->lengths, (std::vector<std::pair<int, int>>{{1, 0}}));
    }

    // In no scene: the page-list picture.
    EXPECT_FALSE(page.thumbnailPixmap().isNull());
    ReportScene scene;
    scene.setCurrentPage(&page);
    // A page is at least a sheet wide.
    page.resize(2100, 400);
    const QPixmap thumbnail = page.thumbnailPixmap();
    // As wide as the page, 1.33 times as high.
    EXPECT_EQ(thumbnail.size(), QSize(2100, int(2100 * 1.33)));
    // The first cell's content shows at its place on the white page.
    const QImage image = thumbnail.toImage();
    // The picture has the page's own scale. The first cell covers 104 by 40, so (50, 20) falls
    // inside it and (50, 300) well below it.
    EXPECT_EQ(image.pixelColor(50, 20), QColor(230, 236, 244));
    EXPECT_EQ(image.pixelColor(50, 300), QColor(Qt::white));
    // A QGraphicsScene deletes the items it still holds when it is destroyed. The page is a local
    // that was declared earlier and outlives the scene, so it has to be taken out first.
    scene.setCurrentPage(nullptr);
    EXPECT_EQ(page.pageTitle(), page.title());
    EXPECT_FALSE(page.pageTitle().isEmpty());
    EXPECT_FALSE(page.writeToDocument(nullptr));
}

} // namespace
