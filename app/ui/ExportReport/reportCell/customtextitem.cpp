/*
 * Lets the user edit a table cell's text in place and keeps the height of its row in step with
 * that text. Changes to the document or its cursor lead to onSizeChanged, which measures the text
 * and asks the table for a new row height. Key presses reach sceneEvent first, which takes Tab to
 * walk the cells and leaves the others to the toolkit and keyPressEvent. Cell and table are looked
 * up through the parent item on each use, so under another parent neither row resizing nor Tab
 * movement happens.
 */
#include "app/ui/ExportReport/reportCell/customtextitem.h"

#include "app/ui/ExportReport/reportCell/customcellgrid.h"
#include "app/ui/ExportReport/reportCell/customcellitem.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QStyleOptionGraphicsItem>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace Tarvik {

namespace {

// A row is resized only when its text needs this much more or less room.
constexpr double kRowResizeStep = 10;

} // namespace

CustomTextItem::CustomTextItem(QGraphicsItem* parent) : QGraphicsTextItem(parent), m_font(defaultReportFont())
{
    m_font.setPixelSize(32);
    setFont(m_font);
    setDefaultTextColor(QColor(0, 0, 0, 255));
    // The item keeps its own margins and onSizeChanged adds them to the document's height, so a
    // document margin would count twice.
    document()->setDocumentMargin(0);
    QTextOption option = document()->defaultTextOption();
    // Breaking inside words keeps a long unbroken string within the text width; it grows in height
    // instead.
    option.setWrapMode(QTextOption::WrapAnywhere);
    document()->setDefaultTextOption(option);
    connect(document(), &QTextDocument::cursorPositionChanged, this, &CustomTextItem::onSizeChanged);
    connect(document(), &QTextDocument::contentsChanged, this, &CustomTextItem::onSizeChanged);
}

// Covers the parent's area less the margins, however short the text is: a 200 x 50 parent with
// margins of 5 on each side gives 190 x 40.
QRectF CustomTextItem::boundingRect() const
{
    const QGraphicsItem* parent = parentItem();
    if (!parent)
        return QGraphicsTextItem::boundingRect();
    const QRectF outer = parent->boundingRect();
    return QRectF(outer.topLeft(), QSizeF(outer.width() - m_leftMargin - m_rightMargin,
                                          outer.height() - m_topMargin - m_bottomMargin));
}

void CustomTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (hasFocus()) {
        // Without the focus and selection states the base class draws no dashed frame around the
        // text being edited.
        QStyleOptionGraphicsItem plain(*option);
        plain.state = QStyle::State_None;
        QGraphicsTextItem::paint(painter, &plain, widget);
        return;
    }
    QGraphicsTextItem::paint(painter, option, widget);
}

void CustomTextItem::setMargins(double left, double top, double right, double bottom)
{
    // Must come before the margins change, because boundingRect is computed from them.
    prepareGeometryChange();
    setPos(left, top);
    m_leftMargin = left;
    m_topMargin = top;
    m_rightMargin = right;
    m_bottomMargin = bottom;
    onSizeChanged();
}

void CustomTextItem::setTextWidthFor(double width)
{
    setTextWidth(width - m_rightMargin - m_leftMargin);
}

void CustomTextItem::stopEditing()
{
    setTextInteractionFlags(Qt::NoTextInteraction);
}

bool CustomTextItem::isEditing() const
{
    return textInteractionFlags() != Qt::NoTextInteraction;
}

void CustomTextItem::onSizeChanged()
{
    auto* cell = dynamic_cast<CustomCellItem*>(parentItem());
    CustomTableItem* table = cell ? cell->customTable() : nullptr;
    if (!table || !table->grid())
        return;
    if (std::abs(cell->height()) <= 1e-8)
        return;
    // With margins of 4 and 4, a text 70 high needs 78; a row of 70.9 counts as 70 and stays,
    // while a text 72 high needs 80 and resizes it.
    const double needed = document()->size().height() + m_topMargin + m_bottomMargin;
    const double current = std::trunc(table->grid()->rowHeight(cell->row()));
    if (std::abs(needed - current) >= kRowResizeStep)
        table->setRowHeight(cell->row(), needed);
}

void CustomTextItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (!isEditing())
        QGraphicsTextItem::contextMenuEvent(event);
}

void CustomTextItem::focusInEvent(QFocusEvent* event)
{
    QGraphicsTextItem::focusInEvent(event);
}

void CustomTextItem::focusOutEvent(QFocusEvent* event)
{
    // Losing focus for another reason, such as a window switch, leaves the edit mode on.
    if (event->reason() == Qt::MouseFocusReason)
        stopEditing();
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
    QGraphicsTextItem::focusOutEvent(event);
}

bool CustomTextItem::sceneEvent(QEvent* event)
{
    // The text item hands Tab straight to its text, past keyPressEvent: Tab goes on to the
    // next cell of the table, Shift+Tab back to the one before, row by row; a tab is never
    // typed into a cell.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            moveToNeighbourCell(key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier) ? -1 : 1);
            event->accept();
            return true;
        }
    }
    return QGraphicsTextItem::sceneEvent(event);
}

void CustomTextItem::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Keypad Enter carries the keypad modifier, so the exact comparison has to include it.
    const bool lineBreak = (key == Qt::Key_Enter && modifiers == (Qt::AltModifier | Qt::KeypadModifier))
        || (key == Qt::Key_Return && modifiers == Qt::AltModifier);
    if (lineBreak) {
        textCursor().insertText(QStringLiteral("\n"));
        // The toolkit's handling follows; Alt keeps it from adding a second break.
        QGraphicsTextItem::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Editing ends first, so the base class no longer inserts a paragraph for this key.
        stopEditing();
        QGraphicsTextItem::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_V && modifiers == Qt::ControlModifier) {
        QString text = QApplication::clipboard()->text(QClipboard::Clipboard);
        if (text.size() > kMaxPasteLength)
            text.truncate(kMaxPasteLength);
        // Inserts plain text only, replacing a selection; the length limit holds for each paste,
        // not for the whole cell.
        textCursor().insertText(text);
        return;
    }
    QGraphicsTextItem::keyPressEvent(event);
}

void CustomTextItem::moveToNeighbourCell(int step)
{
    auto* cell = dynamic_cast<CustomCellItem*>(parentItem());
    CustomTableItem* table = cell ? cell->customTable() : nullptr;
    const CustomCellGrid* grid = table ? table->grid() : nullptr;
    if (!grid || cell->row() < 0 || grid->columnCount() <= 0)
        return;
    const int count = grid->rowCount() * grid->columnCount();
    // The next free-text cell that way; the first and the last cell end the walk.
    for (int at = cell->row() * grid->columnCount() + cell->column() + step; at >= 0 && at < count; at += step) {
        CustomCellItem* next = grid->cellAt(at / grid->columnCount(), at % grid->columnCount());
        if (!next || next->relevancyType() != CustomCellItem::FreeText || !next->isSelectable())
            continue;
        // Needed explicitly, since the focus loss from clearFocus has no mouse reason and
        // focusOutEvent would not end editing.
        stopEditing();
        clearFocus();
        table->selectCell(next);
        next->startEditing();
        return;
    }
}

} // namespace Tarvik
