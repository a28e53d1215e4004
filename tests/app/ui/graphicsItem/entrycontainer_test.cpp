// The page list: limits, numbering and height, the add-page menu, reordering by drag
// moves, the entries' mouse handling and remove button, and their painting.
#include "app/ui/MaterialTakedAnalyze/buttonitem.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "tests/support/graphics/graphics_test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGraphicsLinearLayout>
#include <QGraphicsSceneDragDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QShowEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

using namespace Tarvik;

namespace {

// EntryContainer keeps a numbered, size-limited list of page entries, which these tests change
// through its methods, through synthetic drag events and through mouse input in a view. Entries
// made here write their cancellation and deletion to this shared log, so the order of clean-up can
// be checked; a test that reads the log clears it first. Drag payloads carry an entry's address as
// a plain number, which lets tests send addresses that belong to no entry. Tests that depend on
// positions activate the layout before using them.
std::vector<std::string> g_log;

class TestEntry : public EntryItem
{
public:
    TestEntry(const std::string& name, int typeId = EntryItemTypeId)
        : EntryItem(QSizeF(143, 163), new PixmapEntity)
        , m_name(name)
        , m_type(typeId)
    {
    }
    ~TestEntry() override { g_log.push_back("delete " + m_name); }
    int type() const override { return m_type; }
    // An entry with a special kind still answers to the kinds of its base class, so it can be
    // found by either.
    bool isTypeOf(int type) const override { return type == m_type || EntryItem::isTypeOf(type); }
    void cancelPendingThumbnail() override { g_log.push_back("cancel " + m_name); }

private:
    std::string m_name;
    int m_type;
};

std::vector<std::string> order(const EntryContainer& container)
{
    std::vector<std::string> names;
    for (EntryItem* entry : container.entryItems())
        names.push_back(entry->name().toStdString());
    return names;
}

// The name is given twice: the constructor's copy labels the log lines, and setName() sets the one
// that order() reads.
TestEntry* named(const std::string& name, int typeId = EntryItemTypeId)
{
    auto* entry = new TestEntry(name, typeId);
    entry->setName(QString::fromStdString(name));
    return entry;
}

// Sends a drag move carrying the payload to the container.
void dragMove(EntryContainer* container, QWidget* source, quint64 address, const QPointF& scenePos)
{
    // The hot spot is zero and the press position equals the drop point, so only the event's scene
    // position decides where the entry goes.
    GrahphicsItemMimeStruct payload;
    payload.item = address;
    payload.hotSpot = QPoint(0, 0);
    payload.pressPosition = scenePos;
    QMimeData mime;
    mime.setData(QString::fromLatin1(kGraphicsItemMimeType), encodeGraphicsItemMime(payload));
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDragMove);
    event.setMimeData(&mime);
    event.setScenePos(scenePos);
    event.setSource(source);
    container->scene()->sendEvent(container, &event);
}

quint64 addressOf(EntryItem* entry)
{
    // The cast to QGraphicsItem comes first because, with several base classes, that address can
    // differ from the EntryItem address, and the payload carries the QGraphicsItem one.
    return reinterpret_cast<quintptr>(static_cast<QGraphicsItem*>(entry));
}

} // namespace

TEST(EntryContainer, LimitsIndexesAndOwnership)
{
    g_log.clear();
    EntryContainer container;
    QSignalSpy counts(&container, &EntryContainer::signalEntryItemCountChanged);
    EXPECT_FALSE(container.appendEntryItem(nullptr));
    ASSERT_TRUE(container.appendEntryItem(named("a")));
    ASSERT_TRUE(container.appendEntryItem(named("b")));
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_EQ(counts.last().first().toInt(), 2);

    // A refused entry stays with the caller. The unique_ptr keeps it alive for the later refusals
    // at the limit and frees it at the end.
    auto refused = std::unique_ptr<TestEntry>(named("refused"));
    // With two entries held, index 3 lies past the end and is refused, while index 2 equals the
    // count and appends. A negative index also appends and 0 puts the entry in front, so a, b
    // becomes a, b, c, then a, b, c, d, then e, a, b, c, d.
    EXPECT_FALSE(container.insertEntryItem(3, refused.get()));
    EXPECT_TRUE(container.insertEntryItem(2, named("c")));
    EXPECT_TRUE(container.insertEntryItem(-5, named("d")));
    EXPECT_TRUE(container.insertEntryItem(0, named("e")));
    EXPECT_EQ(order(container), (std::vector<std::string>{"e", "a", "b", "c", "d"}));
    // Numbers start at 1 and are renewed after every insertion, so they match the position plus
    // one.
    for (int i = 0; i < container.entryCount(); ++i)
        EXPECT_EQ(container.layoutEntryAt(i)->number(), i + 1);

    container.removeEntryAt(-1);
    container.removeEntryAt(5);
    EXPECT_EQ(container.entryCount(), 5);
    EXPECT_EQ(container.takeEntryItemAt(9), nullptr);
    // Taking an entry passes it to the caller, who must delete it. The entries behind it move up,
    // so b gets number 2.
    EntryItem* taken = container.takeEntryItemAt(1);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->parentItem(), nullptr);
    EXPECT_EQ(taken->name(), QStringLiteral("a"));
    EXPECT_EQ(container.layoutEntryAt(1)->number(), 2);
    delete taken;

    // Only the first match goes: e, b, c and d are all of this type, yet just e is removed.
    container.removeEntryOfType(EntryItemTypeId);
    EXPECT_EQ(order(container), (std::vector<std::string>{"b", "c", "d"}));
    g_log.clear();
    container.removeAllEntryItems();
    // Every pending thumbnail is cancelled, front to back, before any entry is deleted. The
    // deletion then runs from the back.
    EXPECT_EQ(g_log, (std::vector<std::string>{"cancel b", "cancel c", "cancel d", "delete d", "delete c", "delete b"}));
    EXPECT_EQ(container.entryCount(), 0);

    // 514 held: one more goes in, the next is refused.
    for (int i = 0; i < 514; ++i)
        ASSERT_TRUE(container.appendEntryItem(new TestEntry("n")));
    // The limit is 515 entries, so the 515th is still accepted. After that both appending and
    // inserting are refused, and the refused entry remains the caller's.
    EXPECT_TRUE(container.appendEntryItem(new TestEntry("515")));
    EXPECT_FALSE(container.appendEntryItem(refused.get()));
    EXPECT_FALSE(container.insertEntryItem(0, refused.get()));
    EXPECT_EQ(container.entryCount(), 515);
}

TEST(EntryContainer, HeightFollowsTheEntries)
{
    EntryContainer container;
    EXPECT_EQ(container.minimumHeight(), 8);
    EXPECT_EQ(container.maximumHeight(), 8);
    container.appendEntryItem(named("a"));
    container.insertEntryItem(0, named("b"));
    // Two entries of 163 with a gap of 16 between them and margins of 12 above and below: 12 + 163
    // + 16 + 163 + 12 = 366. An empty list has a fixed height of 8 instead.
    EXPECT_EQ(container.minimumHeight(), 366);
    EXPECT_EQ(container.maximumHeight(), 366);
    EXPECT_EQ(container.layoutEntryAt(0)->number(), 1);
    EXPECT_EQ(container.layoutEntryAt(1)->number(), 2);
    EXPECT_EQ(container.layoutEntryAt(1)->name(), QStringLiteral("a"));
}

TEST(EntryContainer, AddPageMenuOffersSinglePagesOnlyOnce)
{
    EntryContainer container;
    container.appendEntryItem(named("cover", 65825));
    auto* menu = new QMenu;
    menu->addAction(QStringLiteral("Rename"));
    QMenu* add = menu->addMenu(QStringLiteral("Add page"));
    add->menuAction()->setData(0);
    std::map<int, QAction*> actions;
    for (int kind : {65825, 65826, 65827, 65828}) {
        actions[kind] = add->addAction(QString::number(kind));
        actions[kind]->setData(kind);
    }
    // This action and the one without data are disabled beforehand, to show that updating the menu
    // does not enable entries it is not responsible for.
    actions[65827]->setEnabled(false);
    QAction* other = add->addAction(QStringLiteral("other"));
    other->setEnabled(false);
    container.setMenuWidget(menu);
    EXPECT_EQ(container.menuWidget(), menu);

    QShowEvent show;
    // The actions are updated when the submenu receives its show event, so sending that event is
    // enough and no menu has to pop up.
    QCoreApplication::sendEvent(add, &show);
    EXPECT_FALSE(actions[65825]->isEnabled());
    EXPECT_TRUE(actions[65826]->isEnabled());
    EXPECT_TRUE(actions[65828]->isEnabled());
    EXPECT_FALSE(actions[65827]->isEnabled());
    EXPECT_FALSE(other->isEnabled());

    container.removeEntryOfType(65825);
    // The kind is free again once its only page is removed, and the next show event enables its
    // action.
    QCoreApplication::sendEvent(add, &show);
    EXPECT_TRUE(actions[65825]->isEnabled());

    // A replaced menu is deleted; the context menu is kept and deleted with the container.
    QPointer<QMenu> old = menu;
    container.setMenuWidget(new QMenu);
    EXPECT_TRUE(old.isNull());
    container.setContextMenu(new BrixControl::CMenu);
    EXPECT_NE(container.contextMenu(), nullptr);
}

TEST(EntryContainer, DragMovesReorderTheEntries)
{
    struct Case
    {
        const char* name;
        int dragged;
        double y;
        std::vector<std::string> expected;
    };
    // Entries at 12..175, 191..354, 370..533 in a container 545 high.
    const Case cases[] = {
        {"above the list, first entry", 0, -20, {"e0", "e1", "e2"}},
        {"above the list, last entry", 2, -20, {"e2", "e0", "e1"}},
        {"below the list", 0, 550, {"e1", "e2", "e0"}},
        {"dragged entry above the probe", 0, 180, {"e1", "e0", "e2"}},
        {"entry top inside the probe", 0, 200, {"e1", "e2", "e0"}},
        {"before the entry below", 2, 185, {"e0", "e2", "e1"}},
        {"onto itself", 1, 250, {"e0", "e1", "e2"}},
    };
    for (const Case& c : cases) {
        GraphicsTest::TestView view(QSize(200, 600));
        auto* container = new EntryContainer;
        for (const char* name : {"e0", "e1", "e2"})
            container->appendEntryItem(named(name));
        view.scene()->addItem(container);
        // Entries get their positions only when the layout runs, which would otherwise wait for
        // the event loop. The move is judged by these positions.
        container->layout()->activate();
        // Three entries, two gaps and two margins: 3 * 163 + 2 * 16 + 2 * 12 = 545. The positions
        // listed above the table depend on this.
        ASSERT_EQ(container->size().height(), 545);
        EntryItem* dragged = container->layoutEntryAt(c.dragged);
        dragMove(container, view.viewport(), addressOf(dragged), QPointF(60, c.y));
        EXPECT_EQ(order(*container), c.expected) << c.name;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(container->layoutEntryAt(i)->number(), i + 1);
    }
}

TEST(EntryContainer, ForeignOrBogusPayloadsMoveNothing)
{
    GraphicsTest::TestView view(QSize(200, 600));
    auto* container = new EntryContainer;
    for (const char* name : {"e0", "e1", "e2"})
        container->appendEntryItem(named(name));
    view.scene()->addItem(container);
    container->layout()->activate();
    // This is a live graphics item that the container does not hold, so a valid address alone must
    // not be enough to be moved.
    GraphicsItem stranger(nullptr);
    // Nothing lives at this address. The container has to compare it with the entries it holds and
    // must not read through it, which would crash the test.
    dragMove(container, view.viewport(), 0x10, QPointF(60, -20));
    dragMove(container, view.viewport(), addressOf(nullptr) + 0xdeadbeef0ULL, QPointF(60, -20));
    // At y = 550 one of the container's own entries would move to the end, so an unchanged order
    // shows that the payload was rejected.
    dragMove(container, view.viewport(), reinterpret_cast<quintptr>(&stranger), QPointF(60, 550));
    // A drag from another process has no source.
    dragMove(container, nullptr, addressOf(container->layoutEntryAt(0)), QPointF(60, 550));
    EXPECT_EQ(order(*container), (std::vector<std::string>{"e0", "e1", "e2"}));
}

// With 515 entries held, any insertion is refused. Moving the last entry to the top must still
// work, without losing an entry or changing the count.
TEST(EntryContainer, TopDragWithTheListFull)
{
    GraphicsTest::TestView view(QSize(200, 600));
    auto* container = new EntryContainer;
    for (int i = 0; i < 515; ++i)
        container->appendEntryItem(named("e" + std::to_string(i)));
    view.scene()->addItem(container);
    container->layout()->activate();
    dragMove(container, view.viewport(), addressOf(container->layoutEntryAt(514)), QPointF(60, -20));
    EXPECT_EQ(container->entryCount(), 515);
    EXPECT_EQ(container->layoutEntryAt(0)->name(), QStringLiteral("e514"));
}

TEST(EntryItem, MouseHoverAndRemoveButton)
{
    GraphicsTest::TestView view(QSize(240, 420), new EntryView);
    auto* container = new EntryContainer;
    EntryItem* first = named("first");
    EntryItem* second = named("second");
    container->appendEntryItem(first);
    container->appendEntryItem(second);
    view.scene()->addItem(container);
    container->layout()->activate();
    QCoreApplication::processEvents();
    // An entry's position stays at (0, 0) and its place in the list is kept in rectInParent(), so
    // the centre of that rectangle is already in the entry's own coordinates.
    const QPointF inFirst = first->mapToScene(first->rectInParent().center());

    // A Control-click neither selects nor deselects.
    view.press(inFirst, Qt::LeftButton, Qt::ControlModifier);
    view.release(inFirst, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(first->isSelected());
    container->selectEntryItem(first);
    view.press(inFirst, Qt::LeftButton, Qt::ControlModifier);
    view.release(inFirst, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(first->isSelected());
    EXPECT_EQ(container->selectedEntryItems(), QList<EntryItem*>{first});
    // A plain click, unlike a Control-click, replaces the selection.
    view.press(second->mapToScene(second->rectInParent().center()));
    view.release(second->mapToScene(second->rectInParent().center()));
    EXPECT_EQ(container->selectedEntryItems(), QList<EntryItem*>{second});

    // The remove button shows while the pointer is over the entry.
    EXPECT_FALSE(first->removeButton()->isVisible());
    view.move(inFirst);
    EXPECT_TRUE(first->removeButton()->isVisible());
    EXPECT_FALSE(second->removeButton()->isVisible());
    auto* entryView = static_cast<EntryView*>(view.view());
    QSignalSpy deletes(entryView, &EntryView::signalDeleteCurPage);
    const QPointF button = first->removeButton()->mapToScene(QPointF(12, 12));
    // The pointer has to move over the entry first, because the button is hidden until then and a
    // hidden item receives no mouse press.
    view.move(button);
    view.press(button);
    view.release(button);
    ASSERT_EQ(deletes.count(), 1);
    EXPECT_EQ(deletes.first().first().value<EntryItem*>(), first);
    // The button only reports the request with the entry attached. Removing the page is left to
    // whoever receives the signal, so both entries are still there.
    EXPECT_EQ(container->entryCount(), 2);
    // Two entries take up a height of 366, so y = 410 lies below the list and the pointer leaves
    // the entry.
    view.move(QPointF(230, 410));
    EXPECT_FALSE(first->removeButton()->isVisible());

    first->setName(QString());
    // An empty name is ignored, and the old name and tool tip stay.
    EXPECT_EQ(first->name(), QStringLiteral("first"));
    EXPECT_EQ(first->toolTip(), QStringLiteral("first"));
    EXPECT_EQ(first->container(), container);
}

TEST(EntryItem, GeometryAndPainting)
{
    auto* entity = new PixmapEntity;
    QPixmap thumbnail(119, 131);
    thumbnail.fill(Qt::green);
    entity->setPixmap(thumbnail);
    EntryItem entry(QSizeF(143, 163), entity);
    EXPECT_TRUE(entry.isTypeOf(65824) && entry.isTypeOf(65728));
    EXPECT_FALSE(entry.isTypeOf(65729));
    // The picture area leaves 24 at the left and 4 at the right of the 143 width, giving 115, and
    // 4 above and 28 below in the 163 height, giving 131.
    EXPECT_EQ(entity->rect(), QRectF(24, 4, 115, 131));
    EXPECT_EQ(entity->pen().widthF(), 2);
    EXPECT_EQ(entity->pen().color(), GraphicsColors::blue());
    // The bounds reach 2 beyond the entry on each side: 143 + 4 = 147 and 163 + 4 = 167.
    EXPECT_EQ(entry.boundingRect(), QRectF(-2, -2, 147, 167));
    entry.setGeometry(QRectF(10, 20, 143, 163));
    // setGeometry() moves the stored rectangle and not the item, so children are placed with the
    // offset added: the picture goes to x = 10 + 24 = 34 and y = 20 + 4 = 24.
    EXPECT_EQ(entry.pos(), QPointF(0, 0));
    EXPECT_EQ(entry.rectInParent(), QRectF(10, 20, 143, 163));
    EXPECT_EQ(entity->rect(), QRectF(34, 24, 115, 131));
    EXPECT_EQ(entry.removeButton()->pos(), QPointF(10 + 143 - 24, 20));
    // Back to the origin, so the sample points below can be given relative to the entry's corner.
    entry.setGeometry(QRectF(0, 0, 143, 163));

    entry.setNumber(1);
    entry.setSelected(true);
    const QSize size(400, 400);
    const QImage image = GraphicsTest::renderToImage(&entry, size, 1);
    const QPointF origin(0, 0);
    // The picture starts at x = 24, so 22.5 falls on the frame of the selected entry, while (60,
    // 60) is well inside and shows the thumbnail's green.
    EXPECT_EQ(GraphicsTest::pixelColor(image, GraphicsTest::imagePixel(size, 1, origin + QPointF(22.5, 60))),
              QColor(QStringLiteral("#0b3266")));
    EXPECT_EQ(GraphicsTest::pixelColor(image, GraphicsTest::imagePixel(size, 1, origin + QPointF(60, 60))),
              QColor(Qt::green));
    // The number is looked for in the corner left of the picture. Counting light pixels instead of
    // comparing shapes keeps the check independent of how the font is drawn.
    int light = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            light += qGray(image.pixel(GraphicsTest::imagePixel(size, 1, QPointF(x + 0.5, y + 0.5)))) > 180;
    EXPECT_GT(light, 3);
}

TEST(EntryContainer, DropSelectsTheEntrySelectionAndSceneRectFollow)
{
    GraphicsTest::TestView view(QSize(200, 600));
    auto* container = new EntryContainer;
    for (const char* name : {"e0", "e1", "e2"})
        container->appendEntryItem(named(name));
    QSignalSpy selections(container, &EntryContainer::selectionChanged);
    view.scene()->addItem(container);
    container->layout()->activate();
    QCoreApplication::processEvents();
    // The first view's scene rectangle takes the container's preferred size.
    EXPECT_EQ(view.view()->sceneRect().size(), container->preferredSize().toSize());

    container->selectEntryItem(container->layoutEntryAt(0));
    // The signal is waited for and not expected at once, so the test also holds if it is sent from
    // the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return selections.count() > 0; }, 5000));

    auto drop = [&](QWidget* source, quint64 address) {
        GrahphicsItemMimeStruct payload;
        payload.item = address;
        QMimeData mime;
        mime.setData(QString::fromLatin1(kGraphicsItemMimeType), encodeGraphicsItemMime(payload));
        QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
        event.setMimeData(&mime);
        event.setSource(source);
        view.scene()->sendEvent(container, &event);
    };
    drop(nullptr, addressOf(container->layoutEntryAt(2)));
    EXPECT_EQ(container->selectedEntryItems(), QList<EntryItem*>{container->layoutEntryAt(0)});
    // A drop from inside the application with an address that matches no entry must leave the
    // selection on e0.
    drop(view.viewport(), 0x20);
    EXPECT_EQ(container->selectedEntryItems(), QList<EntryItem*>{container->layoutEntryAt(0)});
    drop(view.viewport(), addressOf(container->layoutEntryAt(2)));
    EXPECT_EQ(container->selectedEntryItems(), QList<EntryItem*>{container->layoutEntryAt(2)});
}
