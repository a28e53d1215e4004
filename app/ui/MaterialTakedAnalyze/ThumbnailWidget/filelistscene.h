// The graphics scene of the working set's thumbnail strip: one FileListItem per material
// group, top to bottom, numbered from 1. The program has one; every strip view shows it.
#pragma once

#include <QGraphicsScene>
#include <QList>
#include <QPair>
#include <QUrl>

#include <memory>

class QAction;

namespace BrixControl {
class CMenu;
}

namespace Tarvik {

class FileListItem;

// The items belong to the QGraphicsScene base; the list kept here adds their order. Signals that
// carry a pair hold the group key and the material index.
class FileListScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit FileListScene(QObject* parent = nullptr);
    // Defined in the .cpp, where CMenu is complete; the unique_ptr members cannot be destroyed
    // with the forward declaration alone.
    ~FileListScene() override;

    void addFileListItem(FileListItem* item);
    void removeGroupItem(int groupKey);
    void clearItems();
    QList<FileListItem*> fileListItems() const { return m_items; }
    FileListItem* currentItem() const { return m_current; }

    QAction* synchThermAction() const { return m_synchThermAction; }
    QAction* synchImgAction() const { return m_synchImgAction; }
    QAction* deleteAction() const { return m_delAction; }
    BrixControl::CMenu* pictureMenu() const { return m_pictureMenu.get(); }
    BrixControl::CMenu* videoMenu() const { return m_videoMenu.get(); }

signals:
    // Refers to a local list of the sender, so receivers need a direct connection.
    void signalFileDragIn(QList<QUrl>& lstFiles);
    // Carries the group key, not a position; the item is already deleted.
    void signalItemRemoved(int index);
    // (0, 0) stands for no item, as before the first selection or after the last removal.
    void signalItemChanged(QPair<int, int> pairPre, QPair<int, int> pairCur);
    // A request: the item is still in the strip when this is emitted.
    void signalWillRemovedItem(QPair<int, int> pairVal);
    void signalItemsNumChanged(int nNum);
    void signalSynchThermParam(QPair<int, int> pairVal);
    void signalSynchImgParam(QPair<int, int> pairVal);

public slots:
    void onSelectedItemChanged();
    void onRemoveItem();
    void onSynchThermParam();
    void onSynchThermParam(bool checked);
    void onSynchImgParam();
    void onSynchImgParam(bool checked);
    void onDelActionTriggered();
    void onDelActionTriggered(bool checked);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    FileListItem* firstSelectedItem() const;
    FileListItem* itemAtScene(const QPointF& position) const;
    static QPair<int, int> keyOf(const FileListItem* item);

    QAction* m_synchThermAction = nullptr;
    QAction* m_synchImgAction = nullptr;
    QAction* m_delAction = nullptr;
    std::unique_ptr<BrixControl::CMenu> m_pictureMenu;
    std::unique_ptr<BrixControl::CMenu> m_videoMenu;
    // Top to bottom; an item's number is its index plus 1.
    QList<FileListItem*> m_items;
    // Null or one of m_items; reset before that item is deleted.
    FileListItem* m_current = nullptr;
};

} // namespace Tarvik
