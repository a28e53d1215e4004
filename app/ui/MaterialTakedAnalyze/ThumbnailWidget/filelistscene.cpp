/*
 * Keeps the strip's items in one ordered list and derives the vertical place and the number of an
 * item from its list position. Selecting a single item makes it the current one, and the change is
 * announced with the keys of the old and the new item. Remove requests and menu actions leave the
 * list alone and only emit signals; items leave it through removeGroupItem, clearItems or the
 * destructor. Dropped files are likewise just handed on as URLs.
 */
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/model/materialgroup.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/buttonitem.h"
#include "app/ui/mainframe/editormainframe.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QTransform>

namespace Tarvik {

namespace {

// Free scene units above the first item, between neighbours and below the last.
constexpr int kItemGap = 12;

// The translation serves as caption and tooltip alike; Qt returns the key itself when it finds no
// translation, so the key then shows in the menu. The parent owns the action.
QAction* makeAction(QObject* parent, const char* key)
{
    const QString text = QCoreApplication::translate("Tarvik::FileListScene", key);
    auto* action = new QAction(text, parent);
    action->setToolTip(text);
    return action;
}

// Every URL a local file whose name ends in ".jpg" or ".jpeg" (any case).
bool onlyJpegFiles(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty())
        return false;
    // One unsuitable URL refuses the whole drag: scan.v2.JPG gives the suffix jpg and passes, but
    // together with notes.png the result is false.
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            return false;
        const QString suffix = url.fileName().split(QLatin1Char('.')).last().toLower();
        if (suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg"))
            return false;
    }
    return true;
}

} // namespace

FileListScene::FileListScene(QObject* parent) : QGraphicsScene(parent)
{
    m_synchThermAction = makeAction(this, "TemperatureMeasuremefvffvjoS");
    m_synchImgAction = makeAction(this, "ApplyImageSettingsName");
    m_delAction = makeAction(this, "DeleteButton");
    // triggered carries a checked flag, so the bool overloads are connected; they drop it and call
    // the plain versions.
    connect(m_synchThermAction, &QAction::triggered, this, qOverload<bool>(&FileListScene::onSynchThermParam));
    connect(m_synchImgAction, &QAction::triggered, this, qOverload<bool>(&FileListScene::onSynchImgParam));
    connect(m_delAction, &QAction::triggered, this, qOverload<bool>(&FileListScene::onDelActionTriggered));
    // A menu is a widget and cannot have a scene as parent, so unique_ptr owns it. The actions
    // belong to the scene; adding one to a menu does not pass ownership, which lets both menus
    // share m_delAction.
    m_pictureMenu = std::make_unique<BrixControl::CMenu>();
    m_pictureMenu->setObjectName(QStringLiteral("FileListPictureMenu"));
    m_pictureMenu->addAction(m_delAction);
    m_pictureMenu->addAction(m_synchImgAction);
    m_pictureMenu->addAction(m_synchThermAction);
    m_videoMenu = std::make_unique<BrixControl::CMenu>();
    m_videoMenu->setObjectName(QStringLiteral("FileListVideoMenu"));
    m_videoMenu->addAction(m_delAction);
    connect(this, &QGraphicsScene::selectionChanged, this, &FileListScene::onSelectedItemChanged);
}

FileListScene::~FileListScene()
{
    // The items go with the scene; nothing is announced any more.
    disconnect(this, &QGraphicsScene::selectionChanged, this, &FileListScene::onSelectedItemChanged);
    m_current = nullptr;
    m_items.clear();
}

QPair<int, int> FileListScene::keyOf(const FileListItem* item)
{
    return item ? qMakePair(item->groupKey(), item->materialIndex()) : qMakePair(0, 0);
}

void FileListScene::addFileListItem(FileListItem* item)
{
    if (item) {
        const int before = m_items.size();
        // The place follows from the list position and relies on equal heights: at height 116 the
        // items start at y = 12, 140 and 268, a step of 128.
        const QPointF position(0, before * (item->itemSize().height() + kItemGap) + kItemGap);
        m_items.append(item);
        const int count = m_items.size();
        // Ends one gap below the last item: three items of height 116 give 3 * 128 + 12 = 396,
        // which is 268 + 116 + 12.
        setSceneRect(0, 0, item->itemSize().width(), count * (item->itemSize().height() + kItemGap) + kItemGap);
        addItem(item);
        item->setPos(position);
        item->setNumber(count);
        connect(item, &FileListItem::signalRemoveMe, this, &FileListScene::onRemoveItem, Qt::UniqueConnection);
    }
    // Also sent for a null item, which adds nothing and merely announces the present count again.
    emit signalItemsNumChanged(m_items.size());
}

// Deletes the first item with this group key, closes the gap and hands the current role to a
// neighbour if the current item went. An unknown key returns without any signal.
void FileListScene::removeGroupItem(int groupKey)
{
    int position = -1;
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i]->groupKey() == groupKey) {
            position = i;
            break;
        }
    if (position < 0)
        return;
    FileListItem* item = m_items[position];
    // Cleared before removeItem, since taking out a selected item changes the selection and can
    // run onSelectedItemChanged, which must not use the item about to be deleted.
    if (item == m_current)
        m_current = nullptr;
    removeItem(item);
    delete item;
    m_items.removeAt(position);
    emit signalItemRemoved(groupKey);
    // Only the items below the freed position move up: removing the second of four gives the old
    // third and fourth the numbers 2 and 3.
    for (int i = position; i < m_items.size(); ++i) {
        FileListItem* moved = m_items[i];
        moved->setPos(0, i * (moved->itemSize().height() + kItemGap) + kItemGap);
        moved->setNumber(i + 1);
    }
    if (!m_items.isEmpty())
        setSceneRect(0, 0, sceneRect().width(), m_items.size() * (m_items.first()->itemSize().height() + kItemGap) + kItemGap);
    if (!m_current) {
        // Prefers the item that moved into the freed position, else the one above. Counted from 0,
        // removing position 2 of three items picks position 1; removing the only item picks none.
        FileListItem* next = position < m_items.size() ? m_items[position] : (position > 0 ? m_items[position - 1] : nullptr);
        if (next) {
            // Clearing first makes setSelected a real change even if the item was already
            // selected, so onSelectedItemChanged runs, sets m_current and emits signalItemChanged.
            clearSelection();
            next->setCurrent(true);
            next->setSelected(true);
        }
    }
    // Still null when no item is left, so listeners are told that nothing is current.
    if (!m_current)
        emit signalItemChanged(qMakePair(0, 0), qMakePair(0, 0));
    emit signalItemsNumChanged(m_items.size());
}

void FileListScene::clearItems()
{
    clearSelection();
    m_current = nullptr;
    // The list is emptied before the deletes, so a slot that runs meanwhile meets no dangling
    // pointers. Deleting an item also takes it off the scene; clear() then removes whatever else
    // the scene holds.
    const QList<FileListItem*> items = std::exchange(m_items, {});
    for (FileListItem* item : items)
        delete item;
    clear();
    setSceneRect(0, 0, sceneRect().width(), kItemGap);
    emit signalItemsNumChanged(0);
}

void FileListScene::onSelectedItemChanged()
{
    const QList<QGraphicsItem*> selected = selectedItems();
    // An empty or multiple selection leaves the current item as it is, so m_current can differ
    // from the selection.
    if (selected.size() != 1)
        return;
    auto* chosen = dynamic_cast<FileListItem*>(selected.first());
    if (!chosen || !m_items.contains(chosen))
        return;
    if (!m_current) {
        m_current = chosen;
        chosen->setCurrent(true);
        emit signalItemChanged(qMakePair(0, 0), keyOf(chosen));
    } else if (chosen != m_current) {
        FileListItem* previous = m_current;
        previous->setCurrent(false);
        previous->update();
        // Replaced before the signal, so a listener that calls currentItem() gets the new item.
        m_current = chosen;
        chosen->setCurrent(true);
        emit signalItemChanged(keyOf(previous), keyOf(chosen));
    }
    chosen->update();
}

// Finds the item through sender(), so without a sending item nothing happens. The item stays in
// the strip; only its key is announced.
void FileListScene::onRemoveItem()
{
    auto* item = qobject_cast<FileListItem*>(sender());
    if (item && m_items.contains(item))
        emit signalWillRemovedItem(keyOf(item));
}

// The menu actions use the selection at the moment they fire, not the item under the cursor; with
// none selected they do nothing.
FileListItem* FileListScene::firstSelectedItem() const
{
    for (QGraphicsItem* selected : selectedItems())
        if (auto* item = dynamic_cast<FileListItem*>(selected))
            return item;
    return nullptr;
}

void FileListScene::onSynchThermParam()
{
    if (FileListItem* item = firstSelectedItem())
        emit signalSynchThermParam(keyOf(item));
}

void FileListScene::onSynchThermParam(bool)
{
    onSynchThermParam();
}

void FileListScene::onSynchImgParam()
{
    if (FileListItem* item = firstSelectedItem())
        emit signalSynchImgParam(keyOf(item));
}

void FileListScene::onSynchImgParam(bool)
{
    onSynchImgParam();
}

void FileListScene::onDelActionTriggered()
{
    // Emitting the button's own signal gives the menu entry the same effect as a click on the
    // button.
    if (FileListItem* item = firstSelectedItem())
        emit item->deleteButton()->clicked();
}

void FileListScene::onDelActionTriggered(bool)
{
    onDelActionTriggered();
}

FileListItem* FileListScene::itemAtScene(const QPointF& position) const
{
    // The topmost hit may be a child of a strip item, so the search climbs the parents.
    for (QGraphicsItem* found = itemAt(position, QTransform()); found; found = found->parentItem())
        if (auto* item = dynamic_cast<FileListItem*>(found))
            return item;
    return nullptr;
}

void FileListScene::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    FileListItem* item = itemAtScene(event->scenePos());
    EditorMainFrame* frame = EditorMainFrame::instance();
    if (!item || !frame || frame->currentTabName() != QLatin1String("FILE_ANALYSIS"))
        return;
    CollectionManager* manager = findCollectionManager();
    TakedCollection* work = manager ? manager->getWorkCollection() : nullptr;
    MaterialGroup* group = work ? work->getMaterialGroup(item->groupKey()) : nullptr;
    if (!group)
        return;
    event->accept();
    // Kind 2 gets the menu with delete alone; every other kind gets the one that also has the two
    // parameter actions.
    BrixControl::CMenu* menu = group->getKind() == 2 ? m_videoMenu.get() : m_pictureMenu.get();
    // exec() returns only when the menu closes, and a chosen action may have removed the item by
    // then, so item and group must not be used after it.
    menu->exec(event->screenPos());
}

void FileListScene::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    if (onlyJpegFiles(event->mimeData())) {
        event->acceptProposedAction();
        event->accept();
    } else
        event->ignore();
}

void FileListScene::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    // The default handler ignores a move with no accepting item below the cursor, which would
    // refuse a drop on the empty part of the strip.
    event->accept();
}

void FileListScene::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
    emit signalFileDragIn(urls);
    QGraphicsScene::dropEvent(event);
}

} // namespace Tarvik
