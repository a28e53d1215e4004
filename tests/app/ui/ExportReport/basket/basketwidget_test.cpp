// The material basket beside the page list: rows that follow the working set's picture groups
// (added, removed, refreshed, cleared), the counting title and the clear button, the clear
// question, the materials handed to the editor, and files dropped on the list.
#include "tests/app/ui/ExportReport/basket/basket_fixture.h"

#include "app/control/library/collection/takedcollection.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/basket/reportmatebasketwidget.h"
#include "app/ui/ExportReport/basket/reportmateitem.h"
#include "app/ui/ExportReport/basket/reportmateitemdelegate.h"
#include "app/ui/ExportReport/basket/reportmatelistview.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/ui/ExportReport/textcells_fixture.h"

#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <memory>

using namespace Tarvik;
using namespace BasketTest;
namespace T = BrixControl::Testing;

namespace {

// Drives one basket widget against the stage's working set: pictures go in through the set, their
// groups come back as rows, and the tests read the row model, the title, the clear button and the
// signals. SetUp builds the widget last, after the stage, the English texts and the strict modal
// answerer, and TearDown takes it down first. Rows appear some time after an add, so the adding
// helper waits for the row count before a test looks at them. Where a test means to raise a
// question, it puts a scoped answerer around the step that asks.
class Basket : public BasketStage
{
protected:
    void SetUp() override
    {
        // The stage has to come before the basket, which reads the working set while it is being
        // built and lists the groups it finds there.
        BasketStage::SetUp();
        // The titles are compared with English literals; without the texts a title check would
        // fail for a reason that has nothing to do with the basket.
        ASSERT_TRUE(m_english.loaded);
        T::installStrictAnswerer([](const std::string& what) { ADD_FAILURE() << what; });
        m_basket = std::make_unique<ReportMateBasketWidget>();
        // Borrowed, not owned: the button is a child of the basket and dies with it, so this
        // pointer must not be used after m_basket is reset.
        m_clear = m_basket->findChild<QPushButton*>(QStringLiteral("clearButton"));
        ASSERT_NE(m_clear, nullptr);
    }
    void TearDown() override
    {
        // The basket goes while the stage is still up, since it listens to the working set for as
        // long as it lives.
        m_basket.reset();
        T::clearModalAnswerer();
        BasketStage::TearDown();
    }
    // Picture groups of one file each added to the working set; waits until the basket
    // has that many rows more.
    void addPictureGroups(const QStringList& names, const QString& groupName = QString())
    {
        // Taken before the add, which makes the wait below relative and lets a test call this
        // again: with 2 rows present and one new name it waits for 3.
        const int before = m_basket->model()->rowCount();
        std::vector<MaterialGroup*> groups;
        std::vector<std::vector<std::string>> paths;
        for (const QString& name : names) {
            // A file that is already there is used as it is; otherwise a small JPEG is written.
            ASSERT_TRUE(QFile::exists(file(name)) || writeTwoColourJpeg(file(name), {64, 48}));
            auto* group = new PictureGroup;
            group->setName(groupName);
            // Entry i of groups goes with entry i of paths, so both lists must grow together.
            groups.push_back(group);
            paths.push_back({file(name).toStdString()});
        }
        ASSERT_TRUE(workingSet()->addMaterialGroupsByPaths(groups, paths));
        // Rows can arrive after the add has returned, through posted events that this wait lets
        // run. A failed ASSERT leaves this helper but not the calling test.
        ASSERT_TRUE(PostedWaits::waitFor([&] { return m_basket->model()->rowCount() == before + names.size(); }));
    }
    // The text of a row is its group key in decimal, not the name shown. Text that is no number
    // would come out as 0.
    int keyOfRow(int row) const { return m_basket->model()->item(row)->text().toInt(); }
    // Gives null for a missing row or an item of another class. The tests use the result
    // unchecked, so the row count has to be established first.
    ReportMateItem* itemOfRow(int row) const { return dynamic_cast<ReportMateItem*>(m_basket->model()->item(row)); }
    static QString title(int count) { return QStringLiteral("Materials (%1)").arg(count); }

    // Declared ahead of the basket, so the texts are in place before it is built and outlast it.
    TextCellsTest::EnglishTexts m_english;
    std::unique_ptr<ReportMateBasketWidget> m_basket;
    QPushButton* m_clear = nullptr;
};

TEST_F(Basket, FormAndEmptyState)
{
    EXPECT_EQ(m_basket->objectName(), QStringLiteral("ReportMateBasketWidget"));
    // Tests reach the buttons by these names, so a rename in the form breaks lookups; the name is
    // streamed to tell which one failed.
    for (const char* name : {"horizontalLayout_2", "mainWidget", "verticalLayout", "toolBarWidget", "horizontalLayout",
                             "labelTitle", "clearButton", "pickupButton", "pReportMateListView"})
        EXPECT_NE(m_basket->findChild<QObject*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(m_basket->maximumWidth(), 176);
    EXPECT_TRUE(m_basket->isEmpty());
    EXPECT_TRUE(m_basket->materialList().isEmpty());
    EXPECT_EQ(m_basket->titleText(), title(0));
    EXPECT_FALSE(m_clear->isEnabled());
    EXPECT_EQ(m_basket->listView()->dragDropMode(), QAbstractItemView::DragDrop);
    // Nobody passed the set in: the basket finds the working set by itself.
    EXPECT_EQ(m_basket->workCollection(), workingSet());
}

TEST_F(Basket, RowsFollowThePictureGroupsOfTheWorkingSet)
{
    QSignalSpy updates(m_basket.get(), &ReportMateBasketWidget::signalUpdateReportDocumentState);
    // A spy keeps arguments and a count, but not the button's state at the moment of the signal,
    // so that is recorded here. Entry 0 is the state while the first row's update is being
    // announced.
    QList<bool> clearOnUpdate;
    QObject::connect(m_basket.get(), &ReportMateBasketWidget::signalUpdateReportDocumentState,
                     [&] { clearOnUpdate << m_clear->isEnabled(); });
    addPictureGroups({QStringLiteral("first.jpg"), QStringLiteral("second.jpg"), QStringLiteral("third.jpg")});
    EXPECT_EQ(m_basket->count(), 3);
    EXPECT_EQ(m_basket->titleText(), title(3));
    // One update for each group, not one for the whole batch of three.
    ASSERT_EQ(clearOnUpdate.size(), 3);
    EXPECT_TRUE(clearOnUpdate.first()) << "clear is enabled with the first row";

    // Rows in the working set's order; names from the files; materials in row order.
    const QVariantList materials = m_basket->materialList();
    ASSERT_EQ(materials.size(), 3);
    const QStringList names{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")};
    for (int row = 0; row < 3; ++row) {
        // A row's material is a list of its own, because a group may hold several files; here it
        // has one.
        const auto urls = materials[row].value<QVector<ReportMaterialUrl>>();
        ASSERT_EQ(urls.size(), 1);
        EXPECT_EQ(urls[0].getFilePath(), file(names[row] + QStringLiteral(".jpg")));
        EXPECT_EQ(urls[0].getLibraryId(), 0);
        EXPECT_EQ(itemOfRow(row)->name(), names[row]);
        // The helper left the group name empty, so the name falls back to the file's base name:
        // "first" for first.jpg.
        EXPECT_FALSE(itemOfRow(row)->hasGroupName());
        EXPECT_EQ(keyOfRow(row), itemOfRow(row)->soleKey());
        EXPECT_NE(workingSet()->getMaterialGroup(keyOfRow(row)), nullptr);
    }

    // An unknown key gives no row.
    const int updatesBefore = updates.count();
    emit workingSet()->signalMaterialGroupParseFinish(999);
    EXPECT_EQ(m_basket->model()->rowCount(), 3);
    EXPECT_EQ(updates.count(), updatesBefore);

    // Removed in the working set: the row goes.
    const int second = keyOfRow(1);
    // The key was read beforehand, because after the removal row 1 is the former third row and
    // gives another key.
    workingSet()->onRemoveMaterialGroupToCollection(second);
    ASSERT_EQ(m_basket->model()->rowCount(), 2);
    EXPECT_EQ(m_basket->titleText(), title(2));
    EXPECT_EQ(keyOfRow(1), itemOfRow(1)->soleKey());
    EXPECT_NE(keyOfRow(0), second);
    EXPECT_NE(keyOfRow(1), second);
}

// The report editor is built when it is first needed: a basket made after the working set
// took its pictures lists them, in the same order and with the same materials as the basket
// that saw them come in, and goes on following the set.
TEST_F(Basket, ABasketBuiltLaterListsTheGroupsAlreadyParsed)
{
    // Flattens the rows into one list of paths, row by row, so that comparing two lists compares
    // the order as well.
    const auto pathsOf = [](const ReportMateBasketWidget& basket) {
        QStringList paths;
        for (const QVariant& row : basket.materialList())
            for (const ReportMaterialUrl& url : row.value<QVector<ReportMaterialUrl>>())
                paths << url.getFilePath();
        return paths;
    };
    addPictureGroups({QStringLiteral("first.jpg"), QStringLiteral("second.jpg")});
    ReportMateBasketWidget later;
    ASSERT_EQ(later.count(), 2);
    EXPECT_EQ(later.titleText(), title(2));
    EXPECT_EQ(pathsOf(later), QStringList({file(QStringLiteral("first.jpg")), file(QStringLiteral("second.jpg"))}));
    EXPECT_TRUE(later.findChild<QPushButton*>(QStringLiteral("clearButton"))->isEnabled());
    // The text is the group key, so equal texts mean that both baskets refer to the same groups of
    // the set.
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(later.model()->item(row)->text(), m_basket->model()->item(row)->text()) << row;

    // The helper waits for m_basket alone. The later basket is read straight afterwards, so it
    // must have taken its row by the time the first one has.
    addPictureGroups({QStringLiteral("third.jpg")});
    EXPECT_EQ(later.count(), 3);
    EXPECT_EQ(pathsOf(later), pathsOf(*m_basket));
}

TEST_F(Basket, AVideoGroupGivesNoRow)
{
    QSignalSpy updates(m_basket.get(), &ReportMateBasketWidget::signalUpdateReportDocumentState);
    ASSERT_TRUE(workingSet()->setMaterialGroups({new RVGroup}));
    // Read after the set was filled, so that updates caused by the filling itself are not held
    // against the signal below.
    const int updatesBefore = updates.count();
    // Makes sure key 1 exists; otherwise the missing row would merely repeat the unknown-key case.
    ASSERT_NE(workingSet()->getMaterialGroup(1), nullptr);
    emit workingSet()->signalMaterialGroupParseFinish(1);
    EXPECT_TRUE(m_basket->isEmpty());
    EXPECT_EQ(m_basket->count(), 0);
    EXPECT_EQ(m_basket->titleText(), title(0));
    EXPECT_EQ(updates.count(), updatesBefore);
}

TEST_F(Basket, DeletingTheLastRowEmptiesTheBasketAndTheGroup)
{
    addPictureGroups({QStringLiteral("only.jpg")});
    // Must be read now, as the row that carries the key is about to go.
    const int key = keyOfRow(0);
    QSignalSpy relayed(m_basket.get(), &ReportMateBasketWidget::signalRemoveMaterialGroupToCollection);
    auto* delegate = qobject_cast<ReportMateItemDelegate*>(m_basket->listView()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QStyleOptionViewItem option;
    // The delegate gets this rectangle directly and the press is aimed at the delete box computed
    // from the same one, so the row's real place on screen does not matter.
    option.rect = QRect(0, 0, 177, 139);
    QMouseEvent press(QEvent::MouseButtonPress, ReportMateItemDelegate::deleteBoxRect(option.rect).center(),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    {
        // Deleting asks first; the answer is in force for this press alone.
        T::ScopedModalAnswerer yes(T::clickConfirm());
        delegate->editorEvent(&press, m_basket->model(), option, m_basket->model()->index(0, 0));
    }
    EXPECT_TRUE(m_basket->isEmpty());
    EXPECT_EQ(m_basket->count(), 0);
    EXPECT_EQ(m_basket->titleText(), title(0));
    EXPECT_FALSE(m_clear->isEnabled());
    ASSERT_EQ(relayed.count(), 1);
    EXPECT_EQ(relayed.at(0).at(0).toInt(), key);
    EXPECT_EQ(workingSet()->getMaterialGroup(key), nullptr) << "the working set removed the group";
}

TEST_F(Basket, ClearAsksThenEmptiesBasketAndWorkingSet)
{
    addPictureGroups({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    QSignalSpy updates(m_basket.get(), &ReportMateBasketWidget::signalUpdateReportDocumentState);
    QSignalSpy clearAll(m_basket.get(), &ReportMateBasketWidget::signalRemoveAllMaterialGroupToCollection);
    {
        // Refusing comes first, while there is still something to lose: rows, signals and set must
        // be as before.
        T::ScopedModalAnswerer no(T::reject());
        // Drops calls recorded earlier, so the count of 1 belongs to this click.
        T::clearModalCalls();
        m_clear->click();
        ASSERT_EQ(T::modalCalls().size(), 1u);
        EXPECT_EQ(T::modalCalls()[0].model, 3);
    }
    EXPECT_EQ(m_basket->model()->rowCount(), 2);
    EXPECT_EQ(updates.count(), 0);
    EXPECT_EQ(clearAll.count(), 0);
    {
        T::ScopedModalAnswerer yes(T::clickConfirm());
        m_clear->click();
    }
    EXPECT_TRUE(m_basket->isEmpty());
    EXPECT_EQ(m_basket->titleText(), title(0));
    EXPECT_FALSE(m_clear->isEnabled());
    EXPECT_EQ(clearAll.count(), 1);
    EXPECT_TRUE(workingSet()->materialGroups().empty());
    EXPECT_TRUE(workingSet()->isEmpty());
    EXPECT_EQ(updates.count(), 2) << "the clear and the working set's echo";
}

TEST_F(Basket, ChangedGroupsAreRefreshed)
{
    addPictureGroups({QStringLiteral("k1.jpg"), QStringLiteral("k3.jpg")});
    const int k1 = keyOfRow(0), k3 = keyOfRow(1);
    EXPECT_EQ(itemOfRow(0)->name(), QStringLiteral("k1"));
    workingSet()->getMaterialGroup(k1)->setName(QStringLiteral("Pump house"));
    workingSet()->getMaterialGroup(k3)->setName(QStringLiteral("Boiler"));
    // Set up after the renaming, so it counts what the change signal alone causes.
    QSignalSpy updates(m_basket.get(), &ReportMateBasketWidget::signalUpdateReportDocumentState);
    const int gone = 4242;
    ASSERT_EQ(workingSet()->getMaterialGroup(gone), nullptr);
    // The unknown key stands between the two good ones on purpose: k3 is refreshed only if the
    // basket skips it and carries on.
    emit workingSet()->signalMaterialGroupchanged(QVector<int>{k1, gone, k3});
    EXPECT_EQ(itemOfRow(0)->name(), QStringLiteral("Pump house"));
    EXPECT_TRUE(itemOfRow(0)->hasGroupName());
    EXPECT_EQ(itemOfRow(1)->name(), QStringLiteral("Boiler"));
    EXPECT_EQ(itemOfRow(1)->toolTip(), QStringLiteral("Boiler"));
    // New names alter the rows but do not announce a changed report document.
    EXPECT_EQ(updates.count(), 0);
    EXPECT_EQ(m_basket->model()->rowCount(), 2);
}

TEST_F(Basket, DroppedFilesJoinTheWorkingSet)
{
    const QString a = file(QStringLiteral("drop-a.jpg")), b = file(QStringLiteral("drop-b.jpg"));
    ASSERT_TRUE(writeTwoColourJpeg(a, {64, 48}) && writeTwoColourJpeg(b, {64, 48}));
    // Two files dropped together become two groups of one file, hence two rows, and not one group
    // holding both.
    m_basket->onDropAddMaterial({a.toStdString(), b.toStdString()});
    ASSERT_TRUE(PostedWaits::waitFor([&] { return m_basket->model()->rowCount() == 2; }));
    EXPECT_EQ(itemOfRow(0)->filePaths(), QStringList{a});
    EXPECT_EQ(itemOfRow(1)->filePaths(), QStringList{b});

    // A good JPEG with a text file named ".jpg": nothing added; the groups made for it are
    // freed (the leak checker watches).
    const QString good = file(QStringLiteral("good.jpg")), fake = file(QStringLiteral("fake.jpg"));
    ASSERT_TRUE(writeTwoColourJpeg(good, {64, 48}));
    QFile text(fake);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("not a picture") > 0);
    text.close();
    m_basket->onDropAddMaterial({good.toStdString(), fake.toStdString()});
    // There is no row to wait for, so the posted work is run to its end; a row added late would
    // then be seen by the check that follows.
    ASSERT_TRUE(PostedWaits::drainPosts());
    EXPECT_EQ(m_basket->model()->rowCount(), 2);
    // A drop is taken whole or not at all: the good picture stays out because of its neighbour.
    EXPECT_FALSE(workingSet()->isPathInGroups(good.toStdString()));
}

TEST_F(Basket, PickUpTogglesTheBasket)
{
    // Shown first, because a widget that was not shown is invisible anyway and the first click
    // would prove nothing.
    m_basket->show();
    QSignalSpy hidden(m_basket.get(), &ReportMateBasketWidget::signalHideMateBasketWidget);
    auto* pickup = m_basket->findChild<QPushButton*>(QStringLiteral("pickupButton"));
    ASSERT_NE(pickup, nullptr);
    pickup->click();
    EXPECT_FALSE(m_basket->isVisible());
    // The button is hidden along with its basket, yet click() still works, since it asks whether a
    // button is enabled and not whether it is visible.
    pickup->click();
    EXPECT_TRUE(m_basket->isVisible());
    // Announced on hiding and on showing again, in spite of the signal's name.
    EXPECT_EQ(hidden.count(), 2);
}

} // namespace
