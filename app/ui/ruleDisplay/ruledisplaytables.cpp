/*
 * Backs two tick-box tables with item models and paints them with matching delegates. In the first
 * table row 0 is supplied by the model as a header, so view row r shows item r - 1, and header
 * ticks and row ticks are kept in step column by column. The second spreads a flat list over two
 * columns, left to right and then down. In both, a left press reaches the delegate's
 * editorEvent(), which works out the new state and passes it to setData(); the model changes its
 * own copy and signals the view, which repaints from data(). The owner fills a model with
 * setItems() and reads the ticks back through items().
 */
#include "app/ui/ruleDisplay/ruledisplaytables.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include <mutex>

// Registers the folder's resources (the linker would drop the static library's resource
// object otherwise). Q_INIT_RESOURCE must be used outside any namespace.
static void initRuleDisplayResources()
{
    Q_INIT_RESOURCE(ruledisplay);
}

namespace Tarvik {

// Can be called as often as needed: the flag lets the registration run once per process, and later
// calls return at once. The drawing helper calls it before each picture, so a table needs no
// set-up step of its own.
void ensureRuleDisplayResources()
{
    static std::once_flag once;
    std::call_once(once, initRuleDisplayResources);
}

// Takes a plain int because the states travel through QVariant as ints. A value other than checked
// or partially checked gives the unticked picture. The path can be loaded only after the resources
// have been registered.
QString checkBoxIconPath(int state)
{
    switch (state) {
    case Qt::Checked:
        return QStringLiteral(":/Editor/Button/Images/Button/common_check_box_sel_nor_l.svg");
    case Qt::PartiallyChecked:
        return QStringLiteral(":/Editor/Button/Images/Button/common_check_box_halfsel_nor_l.svg");
    default:
        return QStringLiteral(":/Editor/Button/Images/Button/common_check_box_nor_l.svg");
    }
}

namespace {

// Kept as an int so that data() can return it directly for the alignment role.
constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter; // 132
// Side of the tick picture in pixels; the text positions in both delegates are laid out around it.
constexpr int kBox = 24;

// Shared by both delegates. The SVG is loaded anew for each call and scaled to the given
// rectangle; save and restore keep the renderer's painter changes away from the text drawn
// afterwards.
void drawCheckBoxIcon(QPainter* painter, const QRect& rect, int state)
{
    ensureRuleDisplayResources();
    painter->save();
    QSvgRenderer icon(checkBoxIconPath(state));
    icon.render(painter, QRectF(rect));
    painter->restore();
}

// The new state of a click on a tick: unticked from checked, else checked.
int toggledState(const QModelIndex& index)
{
    // A partially checked header counts as not checked, so clicking it ticks the whole column
    // first and a second click clears it. A cell without a state reads as 0 and therefore also
    // gives checked.
    return index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
}

bool isLeftPress(const QEvent* event)
{
    // The type has to be tested before the cast, since only a mouse event has a button to ask for.
    return event->type() == QEvent::MouseButtonPress
        && static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

} // namespace

// ---- rule table model ----

TempRuleDisplayTableModel::TempRuleDisplayTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    // Texts are translated once, here, and stored, so a language change while the model exists
    // does not alter them.
    const char* const context = "Tarvik::TempRuleDisplayTableModel";
    // The entries must stand in HeaderEntry order, which differs from the column order: entry 4
    // belongs to the difference and entry 5 to the centre value, while column 4 is the centre and
    // column 5 the difference.
    m_header = {
        {QCoreApplication::translate(context, "Name"), 0},
        {QCoreApplication::translate(context, "BKvSIaxQszNcmxCtfJ"), 0},
        {QCoreApplication::translate(context, "QIZEhxibNRaGfLpRe"), 0},
        {QCoreApplication::translate(context, "ZdYeZEGPIxoeKEJNMQ"), 0},
        {QStringLiteral("Delta"), 0},
        {QCoreApplication::translate(context, "TheCenterTemperaturevJBUNslD"), 0},
    };
}

// Every access to m_header by column has to go through this mapping. Indexing directly would swap
// columns: column 1 is the maximum, but its entry is number 2.
int TempRuleDisplayTableModel::headerEntryOf(int column)
{
    switch (column) {
    case 1:
        return MaxHeader;
    case 2:
        return MinHeader;
    case 3:
        return AverageHeader;
    case 4:
        return CentreHeader;
    case 5:
        return DifferenceHeader;
    default:
        return NameHeader;
    }
}

// Must use the same column numbers as tick(), because callers test here and then change the flag
// found there. The name column has no value kind and gives false.
bool TempRuleDisplayTableModel::applicable(const TempRuleDisplayItem& item, int column)
{
    switch (column) {
    case 1:
        return item.maxApplicable;
    case 2:
        return item.minApplicable;
    case 3:
        return item.averageApplicable;
    case 4:
        return item.centreApplicable;
    case 5:
        return item.differenceApplicable;
    default:
        return false;
    }
}

// Returns a pointer into the given item, so it can be read or written and lives as long as that
// item. It is null outside columns 1 to 5; callers that dereference it directly rely on having a
// value column.
bool* TempRuleDisplayTableModel::tick(TempRuleDisplayItem& item, int column)
{
    switch (column) {
    case 1:
        return &item.maxTicked;
    case 2:
        return &item.minTicked;
    case 3:
        return &item.averageTicked;
    case 4:
        return &item.centreTicked;
    case 5:
        return &item.differenceTicked;
    default:
        return nullptr;
    }
}

void TempRuleDisplayTableModel::setItems(const QList<TempRuleDisplayItem>& items)
{
    beginResetModel();
    m_items = items;
    // With no rows the count would be 0 of 0, which means checked, and would overwrite each header
    // state; skipping it lets the states outlive an empty list.
    if (!m_items.isEmpty()) {
        for (int column = 1; column <= 5; ++column)
            updateHeaderCheckState(column);
    }
    endResetModel();
}

QList<TempRuleDisplayItem> TempRuleDisplayTableModel::items() const
{
    return m_items;
}

QList<TempRuleDisplayHeaderItem> TempRuleDisplayTableModel::headerItems() const
{
    return m_header;
}

// Derives a header state from the rows alone. Needed after a change to the rows, while a click on
// the header itself sets the state directly in setData().
void TempRuleDisplayTableModel::updateHeaderCheckState(int column)
{
    if (column < 1 || column > 5)
        return;
    int applicableCount = 0;
    int tickedCount = 0;
    for (TempRuleDisplayItem& item : m_items) {
        // Rows to which the value does not apply are left out of both counts, so they cannot hold
        // a column at partially checked.
        if (!applicable(item, column))
            continue;
        ++applicableCount;
        if (*tick(item, column))
            ++tickedCount;
    }
    int state = Qt::Checked;
    // Equality is tested first, so 0 of 0 ends as checked. With three applicable rows, 3 ticks
    // give checked, 1 or 2 partially checked, and 0 unchecked.
    if (tickedCount == applicableCount)
        state = Qt::Checked;
    else if (tickedCount >= 1)
        state = Qt::PartiallyChecked;
    else
        state = Qt::Unchecked;
    m_header[headerEntryOf(column)].checkState = state;
}

int TempRuleDisplayTableModel::rowCount(const QModelIndex& parent) const
{
    // One more than the rules, for the header row. A valid parent has no children, as Qt expects
    // of a table model.
    return parent.isValid() ? 0 : m_items.size() + 1;
}

int TempRuleDisplayTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant TempRuleDisplayTableModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    const int column = index.column();
    // A row equal to the item count is still valid, because the header shifts the rules down by
    // one: with 3 items the rows run from 0 to 3.
    if (!index.isValid() || row < 0 || row > m_items.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    // The tool tip gives the same text in full, which helps where the delegate has shortened it to
    // fit the cell.
    case Qt::ToolTipRole:
        if (row == 0)
            return m_header.value(headerEntryOf(column)).text;
        return column == 0 ? QVariant(m_items.at(row - 1).name) : QVariant();
    case Qt::TextAlignmentRole:
        return kCentred;
    case Qt::CheckStateRole: {
        if (row == 0)
            return column == 0 ? 0 : m_header.value(headerEntryOf(column)).checkState;
        if (column == 0)
            return 0;
        // A copy, because tick() takes a non-const item and this method is const; the flag is read
        // before the copy goes away.
        TempRuleDisplayItem item = m_items.at(row - 1);
        const bool* ticked = tick(item, column);
        return ticked && *ticked ? int(Qt::Checked) : int(Qt::Unchecked);
    }
    case ApplicableRole:
        // The header has no applicability of its own; the delegate draws its tick boxes without
        // asking for this role.
        if (row == 0)
            return QVariant();
        return column == 0 ? true : applicable(m_items.at(row - 1), column);
    default:
        return QVariant();
    }
}

// Row 0 writes a whole column, other rows one flag. The value is a check state: 2 converts to true
// and 0 to false.
bool TempRuleDisplayTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = index.row();
    const int column = index.column();
    // Other roles and the name column go to the base class, which changes nothing and returns
    // false.
    if (role != Qt::CheckStateRole || !index.isValid() || column < 1 || row > m_items.size())
        return QAbstractTableModel::setData(index, value, role);
    // A full reset, since one click can change many cells: a header tick alters its column, and a
    // row tick can alter the header. Views drop their selection and current cell on a reset.
    beginResetModel();
    if (row == 0) {
        const int state = value.toInt();
        m_header[headerEntryOf(column)].checkState = state;
        // The flag is written for every row, applicable or not, so items() can return a set tick
        // for a value that does not apply; read it together with its applicable flag.
        for (TempRuleDisplayItem& item : m_items)
            *tick(item, column) = state == Qt::Checked;
    } else {
        TempRuleDisplayItem& item = m_items[row - 1];
        // A click on a cell that does not apply leaves the flags alone, yet the call still returns
        // true and the press counts as handled.
        if (applicable(item, column)) {
            *tick(item, column) = value.toBool();
            // Has to follow the write, as it counts the flags in their new state.
            updateHeaderCheckState(column);
        }
    }
    endResetModel();
    return true;
}

// Numbers the sections from 1 in both directions. The column titles are not here but in row 0 of
// data().
QVariant TempRuleDisplayTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    Q_UNUSED(orientation)
    if (role == Qt::DisplayRole)
        return QString::number(section + 1);
    return QVariant();
}

// The name column stays uncheckable, in line with setData(), which refuses a tick there.
Qt::ItemFlags TempRuleDisplayTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.column() != 0)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

// ---- rule table delegate ----

TempRuleDisplayDelegate::TempRuleDisplayDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

// Paints in layers: the cell's fill and frame first, then the name, the tick box or the header's
// box with its title. The order matters, because the fill would cover anything drawn before it.
void TempRuleDisplayDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    if (!index.isValid()) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    QRect cell = option.rect;
    if (index.column() == 4)
        cell.setRight(cell.right() - 1);
    const int x1 = cell.left();
    const int y1 = cell.top();
    const int x2 = cell.right();
    const int w = cell.width();
    const int h = cell.height();
    const bool header = index.row() == 0;

    painter->save();
    QFont cellFont = painter->font();
    cellFont.setPixelSize(15);
    painter->setFont(cellFont);
    painter->fillRect(cell, header ? QColor(59, 65, 76) : QColor(49, 55, 66));
    painter->setPen(QColor(255, 255, 255, 102));
    painter->setBrush(Qt::NoBrush);
    // One pixel less each way, because a one-pixel outline extends beyond the rectangle's width
    // and height and would run into the next cell.
    painter->drawRect(cell.adjusted(0, 0, -1, -1));
    painter->restore();

    if (index.column() == 0) {
        // A band 24 pixels high, centred vertically: in a cell of height 36 it starts 6 below the
        // top. The corner points are inclusive, hence the - 1.
        const QRect textRect(QPoint(x1 + 6, y1 + (h - kBox) / 2), QPoint(x2 - 6, y1 + (h - kBox) / 2 + kBox - 1));
        QFont font = painter->font();
        font.setBold(header);
        painter->save();
        painter->setFont(font);
        const QString text =
            QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width());
        painter->drawText(textRect, Qt::AlignCenter, text);
        painter->restore();
        return;
    }
    if (index.column() > 4)
        return;

    if (!header) {
        drawBackground(painter, option, index);
        // A value that does not apply gets a short grey dash in place of the box, so it cannot be
        // mistaken for an unticked one.
        if (index.data(TempRuleDisplayTableModel::ApplicableRole).toBool()) {
            const QRect box(x1 + (w - kBox) / 2, y1 + (h - kBox) / 2, kBox, kBox);
            drawCheck(painter, option, box, Qt::CheckState(index.data(Qt::CheckStateRole).toInt()));
            drawFocus(painter, option, option.rect);
        } else {
            painter->save();
            painter->setPen(QColor(151, 151, 151));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRect(x1 + (w - 12) / 2, y1 + (h - 1) / 2, 12, 1).adjusted(0, 0, -1, -1));
            painter->restore();
        }
        return;
    }

    painter->save();
    QFont font = painter->font();
    font.setBold(true);
    painter->setFont(font);
    const QFontMetrics metrics(font);
    QString text = index.data(Qt::DisplayRole).toString();
    int tw = metrics.boundingRect(text).width() + 2;
    int alignment = Qt::AlignCenter;
    // Box, gap and margins take 30 pixels. In a cell 100 wide, a title with tw = 92 is cut to 70
    // and aligned left, so that it begins right beside the box.
    if (tw + 30 > w) {
        tw = w - 30;
        text = metrics.elidedText(text, Qt::ElideRight, tw);
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    // Centres box and title as one group. With w = 100 and tw = 50, the box starts 12 pixels in
    // and the title covers pixels 37 to 86.
    const int bx = x1 + (w - tw - 26) / 2;
    const int by = y1 + (h - kBox) / 2;
    drawCheck(painter, option, QRect(bx, by, kBox, kBox), Qt::CheckState(index.data(Qt::CheckStateRole).toInt()));
    painter->drawText(QRect(QPoint(bx + 25, by), QPoint(bx + 24 + tw, by + kBox - 1)), alignment, text);
    painter->restore();
}

QSize TempRuleDisplayDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    // Fixes the row height; the width still comes from the base class.
    size.setHeight(36);
    return size;
}

// The base class is not called, so its own check handling cannot toggle the same tick a second
// time on release. A press on a name is consumed without effect, and other buttons are left to the
// view.
bool TempRuleDisplayDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                          const QStyleOptionViewItem& option, const QModelIndex& index)
{
    Q_UNUSED(option)
    if (event->type() != QEvent::MouseButtonPress)
        return true;
    if (!isLeftPress(event))
        return false;
    if (index.column() == 0)
        return true;
    return model->setData(index, toggledState(index), Qt::CheckStateRole);
}

void TempRuleDisplayDelegate::drawCheck(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                        Qt::CheckState state) const
{
    Q_UNUSED(option)
    drawCheckBoxIcon(painter, rect, state);
}

// ---- temperature-difference table ----

TempDiffRuleDisplayTableModel::TempDiffRuleDisplayTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void TempDiffRuleDisplayTableModel::setItems(const QList<TempDiffRuleDisplayItem>& items)
{
    beginResetModel();
    m_items = items;
    endResetModel();
}

QList<TempDiffRuleDisplayItem> TempDiffRuleDisplayTableModel::items() const
{
    return m_items;
}

int TempDiffRuleDisplayTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // Division rounded up, so a last row that is only partly filled still counts: 5 items give (5
    // + 1) / 2 = 3 rows, and no items give 0.
    return (m_items.size() + m_columns - 1) / m_columns;
}

int TempDiffRuleDisplayTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant TempDiffRuleDisplayTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return QVariant();
    // Items run along the rows. With 3 items, row 1 column 0 is item 2, while row 1 column 1 would
    // be item 3 and is an empty cell.
    const int i = index.row() * m_columns + index.column();
    const bool present = i >= 0 && i < m_items.size();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // The empty variant marks a cell without an item; the delegate relies on it to draw no box
        // or text.
        return present ? QVariant(m_items.at(i).name) : QVariant();
    case Qt::TextAlignmentRole:
        return kCentred;
    case Qt::CheckStateRole:
        if (!present)
            return QVariant();
        return m_items.at(i).ticked ? int(Qt::Checked) : int(Qt::Unchecked);
    default:
        return QVariant();
    }
}

bool TempDiffRuleDisplayTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole)
        return QAbstractTableModel::setData(index, value, role);
    const int i = index.row() * m_columns + index.column();
    if (i >= 0 && i < m_items.size()) {
        m_items[i].ticked = value.toBool();
        // Ticks here do not depend on one another, so announcing the one cell is enough and the
        // view keeps its selection.
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
    return true;
}

QVariant TempDiffRuleDisplayTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    Q_UNUSED(orientation)
    if (role == Qt::DisplayRole)
        return QString::number(section + 1);
    return QVariant();
}

Qt::ItemFlags TempDiffRuleDisplayTableModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsUserCheckable;
}

TempDiffRuleDisplayDelegate::TempDiffRuleDisplayDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void TempDiffRuleDisplayDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    if (!index.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect cell = option.rect;
    painter->save();
    painter->setPen(QColor(49, 55, 66));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(cell.adjusted(0, 0, -1, -1));
    painter->restore();
    const QVariant name = index.data(Qt::DisplayRole);
    // The frame is already drawn, so an empty cell at the end of the list still looks like part of
    // the grid.
    if (name.isNull())
        return;
    const QRect box(cell.left() + 6, cell.top() + (cell.height() - kBox) / 2, kBox, kBox);
    drawCheckBoxIcon(painter, box, index.data(Qt::CheckStateRole).toInt());
    // Starts one pixel after the box, which covers offsets 6 to 29 from the cell's left edge.
    const QRect textRect(QPoint(cell.left() + 31, box.top()), QPoint(cell.right() - 7, box.top() + kBox - 1));
    const QString text = painter->fontMetrics().elidedText(name.toString(), Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

QSize TempDiffRuleDisplayDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // As high as the tick picture, so the box fills the row from top to bottom.
    size.setHeight(24);
    return size;
}

// Unlike in the rule table, events other than a left press are returned as unhandled. A press on
// an empty cell asks for checked, and the model accepts it without a change.
bool TempDiffRuleDisplayDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                              const QStyleOptionViewItem& option, const QModelIndex& index)
{
    Q_UNUSED(option)
    if (!isLeftPress(event))
        return false;
    return model->setData(index, toggledState(index), Qt::CheckStateRole);
}

} // namespace Tarvik
