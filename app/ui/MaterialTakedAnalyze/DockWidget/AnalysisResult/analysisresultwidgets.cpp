/*
 * Turns clicks, mouse moves and cell painting into signals and adjusted style options. The button
 * flips its own state and tells its listeners; the table view reports the hovered index and
 * records the pressed buttons before the base view reacts. The delegate works in two stages: paint
 * sets the palette, then the base paint calls initStyleOption, which may drop the icon.
 */
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultwidgets.h"

#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>

namespace Tarvik {

namespace {
const char* const kExpandedIcon = ":/Editor/Button/Images/Button/common_angle_down_sm.svg";
const char* const kCollapsedIcon = ":/Editor/Button/Images/Button/common_angle_right_sm.svg";
} // namespace

CIconToolButtonEx::CIconToolButtonEx(QWidget* parent) : BrixControl::CToolPushButton(parent)
{
    setIconSize(QSize(24, 24));
    setFlat(true);
    setExpanded(true);
    connect(this, &QPushButton::clicked, this, &CIconToolButtonEx::onClicked);
}

void CIconToolButtonEx::setExpanded(bool expanded)
{
    m_expanded = expanded;
    setToolTip(expanded ? tr("PackUpH3S1B9OO") : tr("Expand"));
    setIcon(QIcon(QString::fromLatin1(expanded ? kExpandedIcon : kCollapsedIcon)));
}

void CIconToolButtonEx::onClicked()
{
    const bool next = !m_expanded;
    // Emitted before the state is stored: a slot must use the argument, as isExpanded() still
    // returns the old value here.
    emit signalBtnClicked(next);
    setExpanded(next);
}

CustomTableView::CustomTableView(QWidget* parent) : QTableView(parent)
{
    // Without tracking, Qt sends move events only while a button is held, so plain hovering would
    // go unreported.
    setMouseTracking(true);
}

void CustomTableView::mouseMoveEvent(QMouseEvent* event)
{
    emit hoverIndexChanged(indexAt(event->pos()));
    viewport()->update();
}

void CustomTableView::mousePressEvent(QMouseEvent* event)
{
    // Stored before the base call, which emits pressed() while it runs; handlers of that signal
    // read pressedButtons().
    m_pressedButtons = event->buttons();
    QTableView::mousePressEvent(event);
}

void CustomTableView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
}

void CustomTableView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
}

CommonDelegate::CommonDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void CommonDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->features & QStyleOptionViewItem::HasDecoration) || option->text.isEmpty())
        return;
    const QWidget* widget = option->widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The style draws the text inside its rectangle less a focus margin on either side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, option, widget);
    // With a margin of 3 and a text rectangle 60 wide, a text up to 54 wide keeps its icon.
    if (option->fontMetrics.horizontalAdvance(option->text) <= textRect.width() - 2 * margin)
        return;
    option->features &= ~QStyleOptionViewItem::HasDecoration;
    option->icon = QIcon();
    option->decorationSize = QSize();
}

void CommonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    QColor colour;
    if (foreground.canConvert<QBrush>())
        colour = foreground.value<QBrush>().color();
    if (foreground.canConvert<QColor>() && !colour.isValid())
        colour = foreground.value<QColor>();
    // The base paint takes the normal text colour from the model but leaves the highlighted one
    // alone, so this entry lasts until the cell is drawn.
    if (colour.isValid() && colour != cell.palette.color(QPalette::WindowText))
        cell.palette.setColor(QPalette::HighlightedText, colour);
    QStyledItemDelegate::paint(painter, cell, index);
}

} // namespace Tarvik
