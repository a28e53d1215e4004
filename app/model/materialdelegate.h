// The tile delegates of the library's thumbnail grids. MaterialDelegate draws a library
// material (thumbnail, bands, kind, import-mode and remark icons, check box, time, delete
// icon, colour tag, name) and turns clicks and hovers into setData requests with the list
// model's private roles; it also edits the name in place. BaseDelegate draws a file of the
// local folder view; five switches choose what it shows.
#pragma once

#include <QStyledItemDelegate>

namespace Tarvik {

class MaterialDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Icon under the mouse (hoverPart).
    enum HoverPart { HoverNone = 0, HoverKind = 1, HoverLeadMode = 2, HoverVoice = 3, HoverText = 4 };

    explicit MaterialDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    int hoveredId() const { return m_hoveredId; }
    int hoverPart() const { return m_hoverPart; }

    // The characters a name may hold: 1 to 64 of letters, digits, the ideographs U+4E00 to
    // U+9FA5 and . ( ) space ~ ^ ! % { } # @ $ - _ +.
    static QString namePattern();

private:
    bool mousePress(QMouseEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                    const QModelIndex& index);
    bool doubleClick(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index);
    bool mouseMove(QMouseEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index);

    const int m_inset = 3;
    const QSize m_tileSize{176, 164};
    const QSize m_iconSize{24, 24};
    const int m_iconStep = 24;
    const int m_iconLeft = 5;
    const int m_iconTop = 7;
    const int m_iconGap = 4;
    const int m_timeHeight = 16;
    const int m_timeLeft = 4;
    const int m_timeRight = 4;
    const int m_timeBottom = 8;
    const int m_bandHeight = 44;
    const QSize m_tagIconSize{20, 20};
    const int m_nameLeft = 20;
    const int m_tagBottom = 6;
    const int m_tagLeft = 2;
    const int m_nameBandHeight = 32;
    const int m_nameHeight = 32;
    const int m_nameWidth = 146;
    const int m_nameMargin = 8;
    const int m_editorWidth = 154;
    const int m_editorHeight = 28;
    const int m_editorBottom = 2;
    int m_hoveredId = -1;
    int m_hoverPart = HoverNone;
};

class BaseDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit BaseDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    bool checkBoxMode = false;
    bool showColorTag = false;
    bool showKindIcons = false;
    bool showHoverBand = false;
    bool showFullName = false;
};

// Draws a tile's picture (the decoration) into its place: landscape pictures stretched over
// the picture area, others at their aspect ratio centred; nothing for an empty picture or one
// of height 0. Shared by both delegates.
void paintTilePicture(QPainter* painter, const QRect& tile, const QVariant& decoration);
// The target rectangle of paintTilePicture; empty when nothing is drawn.
QRectF tilePictureTarget(const QRect& tile, const QSize& picture);

} // namespace Tarvik
