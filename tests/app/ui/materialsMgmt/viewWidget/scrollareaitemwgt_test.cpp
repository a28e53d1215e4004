// The sections of the collection view: the list's height from its rows, the group box kept
// in step with the materials' check states, the titles, and the selection cover's scrolling.
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/model/materialsortfilterproxymodel.h"
#include "app/ui/materialsMgmt/viewWidget/materiallistview.h"
#include "app/ui/materialsMgmt/viewWidget/scrollareaitemwgt.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/app/model/lists/materiallist_fixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <memory>

using namespace Tarvik;
using namespace ListFixtures;

namespace {

// The tests bind small models to the list view, the drag cover and a section widget and compare
// what these show or emit with fixed expectations. In SectionWidgetTest data runs from a
// ListCollection through one MaterialInfoListModel to proxies that each hold one time or
// colour-tag group, and from a proxy into the single section. A test has to call show() before it
// expects rows. Where a widget reacts through the event loop, the test waits for the result
// instead of reading it at once.
QStringList itemsOf(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("m");
    return items;
}

TEST(MaterialListViewTest, HeightFollowsRowsWidthAndSpacing)
{
    struct Case
    {
        int rows;
        int width;
        int spacing;
        int height; // -1: unchanged
    };
    // At width 150 the call must leave the 77 set beforehand, while a list without rows shrinks to
    // 16, the same as its spacing.
    for (const Case& c : {Case{5, 400, 16, 556}, Case{8, 900, 4, 352}, Case{3, 150, 16, -1}, Case{0, 400, 16, 16}}) {
        MaterialListView view;
        QStringListModel model(itemsOf(c.rows));
        view.setSpacing(c.spacing);
        view.setFixedHeight(77);
        view.setFixedWidth(c.width);
        // The model is passed in but not set on the view, so the height has to come from the
        // argument's row count.
        view.adjustHeight(&model);
        EXPECT_EQ(view.height(), c.height < 0 ? 77 : c.height) << c.rows << " " << c.width;
    }
    // After a resize the height follows once the event loop has run.
    MaterialListView view;
    QStringListModel model(itemsOf(5));
    view.setSpacing(16);
    view.setModel(&model);
    view.setFixedHeight(77);
    view.setFixedWidth(400);
    view.show();
    EXPECT_EQ(view.height(), 77);
    EXPECT_TRUE(waitFor([&] { return view.height() == 556; }, 5000));
}

TEST(MaterialListViewTest, PressOnEmptySpaceReportsAndKeepsTheSelection)
{
    MaterialListView view;
    QStringListModel model(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    view.setModel(&model);
    view.resize(300, 300);
    view.show();
    // The clicks below need a shown and laid-out view: visualRect gives the place of row 1, and
    // (290, 290) must lie clear of both rows.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.selectionModel()->select(model.index(0), QItemSelectionModel::Select);
    QSignalSpy nothing(&view, &MaterialListView::signalNoItemSelected);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(290, 290));
    // One report for the press, and row 0 stays selected, although a click beside the items can
    // clear the selection of a Qt item view.
    EXPECT_EQ(nothing.size(), 1);
    EXPECT_TRUE(view.selectionModel()->isSelected(model.index(0)));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(model.index(1)).center());
    EXPECT_EQ(nothing.size(), 1);
    EXPECT_TRUE(view.selectionModel()->isSelected(model.index(1)));
}

// A drag into the bottom band of the cover posts wheel events of -10 to its parent every 50 ms.
TEST(MouseDragCoverWidgetTest, BottomBandScrollsDown)
{
    class WheelCounter : public QWidget
    {
    public:
        std::vector<int> deltas;

    protected:
        void wheelEvent(QWheelEvent* event) override { deltas.push_back(event->angleDelta().y()); }
    };
    WheelCounter parent;
    parent.resize(200, 200);
    auto* cover = new MouseDragCoverWidget(&parent);
    cover->setGeometry(0, 0, 200, 200);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // NoButton with LeftButton held is how Qt describes a move during a drag; y = 195 of 200 lies
    // 5 pixels above the lower edge.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 195), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cover, &move);
    // Two events, not one, show that the scrolling repeats while the mouse stands still, since a
    // single move was sent.
    ASSERT_TRUE(waitFor([&] { return parent.deltas.size() >= 2; }, 5000));
    for (int delta : parent.deltas)
        EXPECT_EQ(delta, -10);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(100, 195), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cover, &release);
    // The release stops the scrolling.
    QTimer* timer = cover->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
}

// Holds the chain a section hangs on, linked by plain pointers: section to proxy, proxy to model,
// model to collection. TearDown therefore releases the members in exactly that order, each user
// before what it uses, and runs the base teardown last.
class SectionWidgetTest : public MaterialListTest
{
protected:
    void SetUp() override
    {
        MaterialListTest::SetUp();
        m_model = std::make_unique<MaterialInfoListModel>();
    }
    void TearDown() override
    {
        m_section.reset();
        m_proxies.clear();
        m_model.reset();
        m_collection.reset();
        MaterialListTest::TearDown();
    }
    // Fills a new collection and makes it current. On failure ASSERT_TRUE leaves only this helper,
    // so the calling test runs on without the rows.
    void show(const std::vector<int>& ids)
    {
        m_collection = std::make_unique<ListCollection>(m_manager, 1, "all");
        m_collection->addMaterials(ids);
        ASSERT_TRUE(m_model->setCurrentCollection(m_collection.get()));
    }
    // Unit 2 groups by day and 1 by month, as the titles in TitlesAndVisibility show. The date is
    // given at noon, yet the day group takes in materials shot at 8 or 9 o'clock. The returned
    // pointer stays valid until teardown because m_proxies owns the object.
    MaterialSortFilterProxyModel* timeProxy(const QDate& date, int unit)
    {
        auto proxy = std::make_unique<MaterialSortFilterProxyModel>();
        proxy->setSourceModel(m_model.get());
        EXPECT_TRUE(proxy->setTimeGroup(QDateTime(date, QTime(12, 0)), unit, 0, FilterStateData()));
        m_proxies.push_back(std::move(proxy));
        return m_proxies.back().get();
    }
    MaterialSortFilterProxyModel* tagProxy(int tag)
    {
        auto proxy = std::make_unique<MaterialSortFilterProxyModel>();
        proxy->setSourceModel(m_model.get());
        proxy->setColorTagGroup(tag, 0, FilterStateData());
        m_proxies.push_back(std::move(proxy));
        return m_proxies.back().get();
    }
    ScrollAreaItemWgt* section()
    {
        // Created at the first call and reused after that, so a later setModel rebinds the same
        // widget and its check box.
        if (!m_section) {
            m_section = std::make_unique<ScrollAreaItemWgt>();
            m_section->resize(800, 400);
        }
        return m_section.get();
    }

    std::unique_ptr<MaterialInfoListModel> m_model;
    std::unique_ptr<ListCollection> m_collection;
    std::vector<std::unique_ptr<MaterialSortFilterProxyModel>> m_proxies;
    std::unique_ptr<ScrollAreaItemWgt> m_section;
};

TEST_F(SectionWidgetTest, GroupBoxFollowsTheMaterials)
{
    const std::vector<int> ids = addSeries(4, localTime(2024, 5, 17, 8));
    show(ids);
    MaterialSortFilterProxyModel* day = timeProxy(QDate(2024, 5, 17), 2);
    ASSERT_EQ(day->rowCount(), 4);
    QSignalSpy checked(m_model.get(), &MaterialInfoListModel::signalChecked);
    QSignalSpy unchecked(m_model.get(), &MaterialInfoListModel::signalUnChecked);
    section()->setModel(day);
    QCheckBox* box = section()->multiSelCheckBox();

    struct Case
    {
        std::vector<int> checkedIds;
        Qt::CheckState state;
    };
    // Order matters: two of four ids follow a step with all four checked, so the partly checked
    // box also proves that setCheckState(2, ...) drops the ids not listed.
    for (const Case& c : {Case{{}, Qt::Unchecked}, Case{ids, Qt::Checked}, Case{{ids[0], ids[2]}, Qt::PartiallyChecked}}) {
        m_model->setCheckState(2, c.checkedIds);
        if (c.checkedIds.empty())
            m_model->setCheckState(0, ids);
        EXPECT_EQ(box->checkState(), c.state) << c.checkedIds.size();
    }
    // Showing states changed no material by itself.
    const int checkedByTest = checked.size(), uncheckedByTest = unchecked.size();
    // Recomputing the box sets its state in code; if that counted as a click, the whole group
    // would be checked or unchecked.
    section()->decideCheckState(day);
    EXPECT_EQ(checked.size(), checkedByTest);
    EXPECT_EQ(unchecked.size(), uncheckedByTest);

    // A click on the partly checked box checks the whole group with one call.
    section()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(section()));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    EXPECT_EQ(box->checkState(), Qt::Checked);
    EXPECT_EQ(checked.size(), checkedByTest + 1);
    EXPECT_EQ(m_model->checkedMaterialIds().size(), 4u);
    // A click on the checked box unchecks every one.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    EXPECT_TRUE(m_model->checkedMaterialIds().empty());
    // A click on the unchecked box passes through "partly" to checked.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    EXPECT_EQ(box->checkState(), Qt::Checked);
    EXPECT_EQ(m_model->checkedMaterialIds().size(), 4u);

    // A group without rows: unchecked.
    MaterialSortFilterProxyModel* empty = timeProxy(QDate(2020, 1, 1), 2);
    // No material was shot on that day, so the proxy is bound with zero rows and the section must
    // hide although it was shown above.
    ASSERT_EQ(empty->rowCount(), 0);
    section()->setModel(empty);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    EXPECT_FALSE(section()->isVisible());
}

TEST_F(SectionWidgetTest, TitlesAndVisibility)
{
    MaterialSpec red;
    red.id = 51;
    red.name = "red.jpg";
    red.colorTag = 2;
    red.shootTime = localTime(2024, 5, 17, 9);
    addMaterial(red);
    show({51});

    struct Case
    {
        QDate date;
        int unit;
        QString title;
    };
    // The unit decides how much of the date is printed: 17 May 2024 gives 2024/05 for 1 and
    // 2024/05/17 for 2, while 2106-01-01 with unit 0 must give a word instead.
    for (const Case& c : {Case{QDate(2024, 5, 17), 1, QStringLiteral("2024/05")},
                          Case{QDate(2024, 5, 17), 2, QStringLiteral("2024/05/17")},
                          Case{QDate(2106, 1, 1), 0, QStringLiteral("Unknown")}}) {
        section()->setModel(timeProxy(c.date, c.unit));
        EXPECT_EQ(section()->dateLabel()->text(), c.title);
    }
    MaterialSortFilterProxyModel* tag = tagProxy(2);
    section()->setModel(tag);
    // The date label also serves tags: the text of the previous group has to be gone, with a 20 by
    // 20 picture in its place.
    EXPECT_TRUE(section()->dateLabel()->text().isEmpty());
    EXPECT_EQ(section()->dateLabel()->pixmap(Qt::ReturnByValue).size(), QSize(20, 20));

    // A proxy that loses its last row hides its section; a row coming back shows it.
    section()->show();
    MaterialSortFilterProxyModel* day = timeProxy(QDate(2024, 5, 17), 2);
    section()->setModel(day);
    ASSERT_EQ(day->rowCount(), 1);
    EXPECT_TRUE(section()->isVisible());
    m_collection->removeMaterials({51});
    EXPECT_TRUE(waitFor([&] { return !section()->isVisible(); }, 5000));
    m_collection->addMaterials({51});
    EXPECT_TRUE(waitFor([&] { return section()->isVisible(); }, 5000));
    // Null: hidden and unfolded.
    section()->foldBtn()->click();
    // isVisibleTo asks for the list's own state within the section, so the same check still works
    // below, once the section itself is hidden.
    EXPECT_FALSE(section()->listView()->isVisibleTo(section()));
    section()->setModel(nullptr);
    EXPECT_FALSE(section()->isVisible());
    EXPECT_TRUE(section()->foldBtn()->isChecked());
    EXPECT_TRUE(section()->listView()->isVisibleTo(section()));
}

} // namespace
