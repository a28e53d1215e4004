// The report editor's page list: a vertical list of page entries (thumbnail, number, name,
// a remove button on hover) with drag-and-drop reordering, selection, an entry menu and a
// limit of 515 entries. GUI thread only.
#pragma once

#include "app/ui/graphicsItem/graphicsitem.h"

#include <QColor>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QVector>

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

class AutoScroller;

// The report editor's page list: a view of its own scene ("#282B30") holding one entry
// container. While the list is empty it paints a guide for the editor's mode (0: a prompt, an
// import button and a hint; 2: a note that there is no page; any other mode: the icon alone).
// Page Down and Page Up move the selection, Delete asks the editor to delete the selected
// pages, a right click on blank area opens the blank-area menu, and groups dragged from the
// material basket are handed to the editor. A drag near the top or bottom edge scrolls.
class EntryView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit EntryView(QWidget* parent = nullptr);
    ~EntryView() override;

    // The editor's mode; the guide follows at the next repaint.
    void setMode(int mode);
    int mode() const { return m_mode; }
    // Shown on a right click where there is no item (not owned).
    void setBlankAreaMenu(QMenu* menu) { m_blankAreaMenu = menu; }
    QMenu* blankAreaMenu() const { return m_blankAreaMenu; }
    // The view's own container, or the first container of the scene shown instead.
    EntryContainer* container() const;
    AutoScroller* autoScroller() const { return m_autoScroller; }
    // Where the guide's import button was last painted (viewport coordinates).
    QRect importButtonRect() const { return m_buttonRect; }
    QColor importButtonFill() const { return m_buttonFill; }

signals:
    void signalDeleteSelectPage();
    void signalDeleteCurPage(Tarvik::EntryItem* pEntryItem);
    void signalShowEmptyPageGuidePage();
    void signalAllImportPic();
    void signalDrapMateGeneratePage(QVector<QVariant>& matePathVec);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool hasEntries() const;
    void setButtonFill(const QColor& fill);

    QGraphicsScene* m_scene = nullptr;
    EntryContainer* m_container = nullptr;
    AutoScroller* m_autoScroller = nullptr;
    QMenu* m_blankAreaMenu = nullptr;
    QRect m_buttonRect;
    QColor m_buttonFill;
    int m_mode = -1;
};

} // namespace Tarvik
