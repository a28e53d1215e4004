// The report editor's page list: a vertical list of page entries (thumbnail, number, name,
// a remove button on hover) with drag-and-drop reordering, selection, an entry menu and a
// limit of 515 entries. GUI thread only.
#pragma once

#include "app/ui/graphicsItem/graphicsitem.h"

#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QList>
#include <QObject>
#include <QPointer>

class QGraphicsLinearLayout;
class QMenu;

namespace BrixControl {
class CMenu;
}

namespace Tarvik {

class ButtonItem;
class EntryContainer;
class RectAreaEntity;

// One page of the list. The entry stays at its container's origin and paints everything at
// the position its layout gives it.
class EntryItem : public QObject, public GraphicsItem, public GraphicsLayoutItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    enum { Type = EntryItemTypeId };

    EntryItem(const QSizeF& size, RectAreaEntity* entity, QGraphicsItem* parent = nullptr);
    // Deletes the content item (taken out of its scene first).
    ~EntryItem() override;

    virtual void setPagePixmap(const QPixmap& pixmap);
    virtual QPixmap pagePixmap() const;
    virtual void cancelPendingThumbnail();

    // An empty name is ignored; the name is also the tool tip.
    void setName(const QString& name);
    QString name() const;
    void setNumber(int number);
    int number() const;
    // The parent when it is a page-list container.
    EntryContainer* container() const;
    QGraphicsItem* contentItem() const;
    // Null deletes the current content item; another item is stored (the previous one left
    // alone).
    void setContentItem(QGraphicsItem* item);
    void deleteContentItem();
    ButtonItem* removeButton() const;
    QPointF layoutPosition() const;
    QSizeF entrySize() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;
    bool isTypeOf(int type) const override;
    // (layout position, size)
    QRectF rectInParent() const override;
    void setGeometry(const QRectF& rect) override;

public slots:
    // The remove button was clicked: the page-list view is told; nothing is removed here.
    void onRemoveMe();

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void placeParts();

    QSizeF m_size;
    QPointF m_layoutPosition;
    QString m_name;
    QGraphicsItem* m_contentItem = nullptr;
    int m_number = -1;
    ButtonItem* m_removeButton = nullptr;
};

class EntryContainer : public QGraphicsWidget
{
    Q_OBJECT
public:
    enum { Type = EntryContainerTypeId };
    static constexpr int kMaximumEntries = 515;

    EntryContainer();
    // Deletes the menu widget, then the context menu.
    ~EntryContainer() override;

    int type() const override;

    // Refused without entry, past the end, or with 515 entries held; a negative index
    // appends.
    bool insertEntryItem(int index, EntryItem* entry);
    bool appendEntryItem(EntryItem* entry);
    int indexOfEntryItem(EntryItem* entry) const;
    // Removes and deletes (no renumbering); nothing out of range.
    void removeEntryAt(int index);
    void removeEntryItem(EntryItem* entry);
    void removeEntryOfType(int typeId);
    // Cancels every pending thumbnail in order, then deletes from the last to the first.
    void removeAllEntryItems();
    // Hands the entry over to the caller; null out of range.
    EntryItem* takeEntryItemAt(int index);
    EntryItem* layoutEntryAt(int index) const;
    int entryCount() const;
    bool containsEntryType(int typeId) const;
    QList<EntryItem*> entryItems() const;
    QList<EntryItem*> entryItemsOfType(int typeId) const;
    QList<EntryItem*> selectedEntryItems() const;
    void selectEntryItem(EntryItem* entry);
    // Numbers from 1 and the container's height (24 margins, 16 between entries).
    void renumberEntries();
    // The entry menu (a QMenu, owned); its add-page sub-menu gates the single page kinds.
    void setMenuWidget(QWidget* widget);
    QWidget* menuWidget() const;
    void setContextMenu(BrixControl::CMenu* menu);
    BrixControl::CMenu* contextMenu() const;

    // The entry a drag payload names, among this container's entries only; null for a drag
    // from another process or an address that is no entry here.
    EntryItem* draggedEntry(const QGraphicsSceneDragDropEvent* event, GrahphicsItemMimeStruct* payload = nullptr) const;

signals:
    void selectionChanged();
    void signalEntryItemCountChanged(int count);

protected:
    void updateGeometry() override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    QList<QGraphicsItem*> probe(const QRectF& sceneRect) const;

    QGraphicsLinearLayout* m_layout = nullptr;
    QWidget* m_menuWidget = nullptr;
    BrixControl::CMenu* m_contextMenu = nullptr;
    // The add-page sub-menu of the current menu widget (guarded as a QObject: the filter
    // also sees events of a menu being destroyed).
    QMenu* m_addPageMenu = nullptr;
    QPointer<QObject> m_addPageMenuGuard;
};

// The page-list view of the report editor (completed with the editor).
class EntryView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit EntryView(QWidget* parent = nullptr);

signals:
    void signalDeleteSelectPage();
    void signalDeleteCurPage(Tarvik::EntryItem* entry);
    void signalShowEmptyPageGuidePage();
    void signalAllImportPic();
    void signalDrapMateGeneratePage(QVector<QVariant>& matePathVec);
};

} // namespace Tarvik
