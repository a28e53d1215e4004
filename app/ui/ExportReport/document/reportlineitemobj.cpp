/*
 * Keeps a horizontal layout of report cells in step with a width budget counted in units.
 * Insertion puts cells into this line's layout, measures the visible ones from the left and hands
 * those past the budget to the following line, growing the page when there is none. The prediction
 * methods walk the same path with sizes alone. Cells, insertion prompt and line-break marker share
 * one layout, so an index is a place among all of them, and content queries filter out the prompt
 * and the marker. Stored lines are read in two steps, first making the cells and then filling
 * them, and the order of the cells must not change in between.
 */
#include "app/ui/ExportReport/document/reportlineitemobj.h"

#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/linelayoutbatch.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"

#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QtGlobal>

#include <algorithm>

namespace Tarvik {

namespace {

constexpr int kLineSpacing = 16;
constexpr int kLineMinimumHeight = 40;
// A radiometric picture leaves room for its palette bar.
constexpr int kPaletteBarAllowance = 78;
// Used when there is no cell at the given index to take the height from.
constexpr int kPromptDefaultHeight = 10;

// Prompt and marker sit in the layout like cells but are not content, so they must not be counted,
// stored or cleared as such.
bool isPlaceholderItem(const QGraphicsItem* item)
{
    return item && (item->type() == PromptItemTypeId || item->type() == LineBreakItemTypeId);
}

bool isLineBreak(const QGraphicsItem* item)
{
    return item && item->type() == LineBreakItemTypeId;
}

// Null counts as no width, so sums over the layout need no check for items that are no report
// cells.
int widthUnits(const ReportCellItem* cell)
{
    return cell ? cell->unitSize().width() : 0;
}

bool isDragged(const ReportCellItem* cell)
{
    return cell && cell->isDragging();
}

bool isCellElement(xmlNodePtr node)
{
    return node && node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST "Cell") == 0;
}

} // namespace

ReportLineItemObj::ReportLineItemObj(int lineNumber, QGraphicsWidget* page)
    : QGraphicsWidget(page), m_lineNumber(lineNumber)
{
    auto* layout = new QGraphicsLinearLayout(Qt::Horizontal);
    // Without this the layout takes its margins from the style and the first cell would not start
    // at the line's edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kLineSpacing);
    setLayout(layout);
    setMinimumHeight(kLineMinimumHeight);
    // A line is as high as its tallest cell, never less: where a page's cells need more than
    // the page's height, the page's layout would otherwise squeeze its lines towards their
    // minimum, and each cell would reach over the lines below it.
    setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // Qt sends key events only to an item that can hold the focus, so keyPressEvent depends on
    // this flag.
    setFlag(ItemIsFocusable, true);
    // The line-break marker is made when it is first shown or asked for: most lines of a
    // page never show one.
}

// Both members hold plain pointers that this class does not own through them. Cells still parented
// to the line are deleted by the base class afterwards.
ReportLineItemObj::~ReportLineItemObj()
{
    m_currentItem = nullptr;
    m_pending.clear();
}

// Neighbour lookup and the insertion code compare this value before they cast a plain graphics
// item to a line.
int ReportLineItemObj::type() const
{
    return Type;
}

void ReportLineItemObj::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsWidget::paint(painter, option, widget);
}

int ReportLineItemObj::lineNumber() const
{
    return m_lineNumber;
}

// Changes the number only, not the place in the page's layout. previousLine and nextLine use the
// number as a layout index, so the two must agree.
void ReportLineItemObj::setLineNumber(int number)
{
    m_lineNumber = number;
}

QGraphicsWidget* ReportLineItemObj::page() const
{
    return parentWidget();
}

ReportLineItemObj* ReportLineItemObj::lineAtNumber(int number) const
{
    QGraphicsWidget* owner = page();
    auto* lines = owner ? dynamic_cast<QGraphicsLinearLayout*>(owner->layout()) : nullptr;
    if (!lines || number < 0 || number >= lines->count())
        return nullptr;
    QGraphicsItem* item = lines->itemAt(number)->graphicsItem();
    return item && item->type() == Type ? static_cast<ReportLineItemObj*>(item) : nullptr;
}

ReportLineItemObj* ReportLineItemObj::previousLine() const
{
    return lineAtNumber(m_lineNumber - 1);
}

ReportLineItemObj* ReportLineItemObj::nextLine() const
{
    return lineAtNumber(m_lineNumber + 1);
}

QGraphicsItem* ReportLineItemObj::currentCell() const
{
    return m_currentItem;
}

QGraphicsItem* ReportLineItemObj::currentItem() const
{
    return m_currentItem;
}

// Setting null just forgets the item. The former item is not deselected here, and setting the same
// item again does nothing, not even select it anew.
void ReportLineItemObj::setCurrentItem(QGraphicsItem* item)
{
    if (item == m_currentItem)
        return;
    m_currentItem = item;
    if (item)
        item->setSelected(true);
}

void ReportLineItemObj::setCurrentCell(QGraphicsItem* item)
{
    setCurrentItem(item);
}

// The cast relies on the layout installed by the constructor; replacing it with another kind would
// break every method that goes through here.
QGraphicsLinearLayout* ReportLineItemObj::linearLayout() const
{
    return static_cast<QGraphicsLinearLayout*>(layout());
}

int ReportLineItemObj::itemCount() const
{
    return linearLayout()->count();
}

// Compares addresses only, so it finds prompt and marker as well as cells and never reads from the
// pointer it is given.
int ReportLineItemObj::layoutIndexOf(const QGraphicsItem* item) const
{
    if (!item)
        return -1;
    QGraphicsLinearLayout* lay = linearLayout();
    for (int i = 0; i < lay->count(); ++i) {
        if (lay->itemAt(i)->graphicsItem() == item)
            return i;
    }
    return -1;
}

int ReportLineItemObj::indexOfCell(const QGraphicsItem* cell) const
{
    const int index = layoutIndexOf(cell);
    return index >= 0 && toReportCellItem(cell) ? index : -1;
}

// The index counts prompt and marker too, so it is not the position in the list given by
// cellsOfType.
ReportCellItem* ReportLineItemObj::cellAt(int index) const
{
    QGraphicsLinearLayout* lay = linearLayout();
    if (index < 0 || index >= lay->count())
        return nullptr;
    return toReportCellItem(lay->itemAt(index)->graphicsItem());
}

// The list follows the layout from left to right. The stream and XML forms depend on that order to
// pair each cell with its own data.
QList<ReportCellItem*> ReportLineItemObj::cellsOfType(int type) const
{
    QList<ReportCellItem*> cells;
    for (int i = 0; i < itemCount(); ++i) {
        ReportCellItem* cell = cellAt(i);
        if (cell && !isPlaceholderItem(cell) && (type == -1 || cell->type() == type))
            cells << cell;
    }
    return cells;
}

bool ReportLineItemObj::isEmpty() const
{
    return cellsOfType(-1).isEmpty();
}

ReportCellItem* ReportLineItemObj::cellContaining(QGraphicsItem* item) const
{
    if (!item)
        return nullptr;
    QGraphicsLinearLayout* lay = linearLayout();
    for (int i = 0; i < lay->count(); ++i) {
        QGraphicsItem* laid = lay->itemAt(i)->graphicsItem();
        if (!laid)
            continue;
        // An item does not count as its own ancestor, hence the separate comparison below for the
        // laid item itself.
        if (laid->isAncestorOf(item))
            return toReportCellItem(laid);
        if (laid == item)
            return toReportCellItem(laid);
    }
    return nullptr;
}

// Works from unit widths, not from the current geometry. With other cells of 20 and 12 units, 1664
// - 26 * 32 leaves 832 pixels, or 754 for a radiometric picture. Null matches no cell, so every
// cell of the line is then subtracted.
QSize ReportLineItemObj::availableWidthFor(const ReportCellItem* cell) const
{
    const QList<ReportCellItem*> cells = cellsOfType(-1);
    int free = kLinePixelWidth;
    for (const ReportCellItem* other : cells) {
        if (other != cell)
            free -= kCellUnitWidth * widthUnits(other);
    }
    if (!cells.isEmpty() && free <= 0)
        return QSize(-1, -1);
    if (cell && cell->type() == RadiometricCellTypeId)
        free -= kPaletteBarAllowance;
    // The marker is layout state, not content: a query keeps it in step.
    const_cast<ReportLineItemObj*>(this)->updateLineBreakPlaceholder();
    return QSize(free, 0);
}

QSize ReportLineItemObj::availableWidthAt(int index) const
{
    if (index < 0)
        return QSize(-1, -1);
    const ReportCellItem* cell = cellAt(index);
    if (!cell)
        return QSize(-1, -1);
    return availableWidthFor(cell);
}

// Tests the point in the line's own coordinates against the size of its shape. The index may be
// null when only the hit matters.
bool ReportLineItemObj::indexAtPoint(const QPointF& point, int* index) const
{
    const QRectF area(QPointF(0, 0), shape().boundingRect().size());
    if (!area.contains(point))
        return false;
    QGraphicsLinearLayout* lay = linearLayout();
    int found = -1;
    if (lay->count() > 0) {
        found = 0;
        // Searches from the right for the first item starting left of the point, so the gap behind
        // an item belongs to that item. With left edges 0, 300 and 700, x = 500 gives 1, and x =
        // 300 gives 0 because the comparison is strict. Item 0 is the fallback and needs no test.
        for (int i = lay->count() - 1; i >= 1; --i) {
            if (lay->itemAt(i)->geometry().left() < point.x()) {
                found = i;
                break;
            }
        }
    }
    if (index)
        *index = found;
    return true;
}

bool ReportLineItemObj::indexAtScenePoint(const QPointF& scenePoint, int* index) const
{
    if (!scene())
        return false;
    return indexAtPoint(mapFromScene(scenePoint), index);
}

bool ReportLineItemObj::insertCell(ReportCellItem* cell)
{
    return insertCells(QList<ReportCellItem*>() << cell, -1);
}

bool ReportLineItemObj::appendCell(ReportCellItem* cell)
{
    if (!cell)
        return false;
    // The marker leaves first, or the new cell would stand behind it. It is not put back here; the
    // reading methods do that when the cells have their data.
    removeLineBreakPlaceholder();
    QGraphicsLinearLayout* lay = linearLayout();
    cell->setParentItem(this);
    lay->addItem(cell);
    lay->setAlignment(cell, Qt::AlignLeft | Qt::AlignTop);
    cell->show();
    layOutLine(lay);
    return true;
}

// Inserting 24 units at the start of a line with two cells of 32 gives 24 + 32 = 56, and the last
// cell would reach 88, so it moves to the start of the next line. There the same check runs again,
// until a line keeps everything it was given.
bool ReportLineItemObj::insertCells(const QList<ReportCellItem*>& cells, int position)
{
    QList<ReportCellItem*> overflow;
    if (!insertCellsHere(overflow, position, cells))
        return false;
    ReportLineItemObj* line = this;
    while (!overflow.isEmpty()) {
        ReportLineItemObj* next = line->nextLine();
        if (!next) {
            // Cells never stay outside every layout: the page grows until each has a place.
            auto* owner = dynamic_cast<ReportPageItemObj*>(line->page());
            if (!owner)
                return false;
            next = owner->appendLine();
            if (!next)
                return false;
        }
        // insertCellsHere clears its overflow list before it reads the cells, so passing one list
        // for both would lose the cells. The copy also lets the check below see whether anything
        // was placed.
        const QList<ReportCellItem*> moving = overflow;
        next->insertCellsHere(overflow, 0, moving);
        // A single cell wider than a line cannot go anywhere else.
        if (overflow == moving && next->cellsOfType(-1).isEmpty() && next->itemCount() == 0)
            return false;
        line = next;
    }
    return true;
}

bool ReportLineItemObj::insertCellsHere(QList<ReportCellItem*>& overflow, int position,
                                        const QList<ReportCellItem*>& cells)
{
    // Taken out before the position is resolved, so that the end means the place behind the last
    // item other than the marker. With three cells and a marker, -1 becomes 3.
    removeLineBreakPlaceholder();
    QGraphicsLinearLayout* lay = linearLayout();
    if (position < 0)
        position = lay->count();
    overflow.clear();
    if (cells.isEmpty() || position > lay->count())
        return false;
    lay->invalidate();
    for (int k = 0; k < cells.size(); ++k) {
        ReportCellItem* cell = cells.at(k);
        if (!cell)
            continue;
        // A cell coming from another line must leave that line's layout, and that line must also
        // forget it as its current item; takeOutOfLayout does both.
        if (QGraphicsItem* parent = cell->parentItem()) {
            if (parent->type() == Type && parent != this)
                static_cast<ReportLineItemObj*>(parent)->takeOutOfLayout(cell);
        }
        cell->setParentItem(this);
        // Null entries are skipped while k still advances, so position + k can pass the end. With
        // two items, position 2 and a null first entry, the second cell gets index 2 instead of 3.
        const int at = std::min(position + k, lay->count());
        lay->insertItem(at, cell);
        lay->setAlignment(cell, Qt::AlignLeft | Qt::AlignTop);
        cell->show();
    }
    int sum = 0;
    int cut = -1;
    for (int i = 0; i < lay->count(); ++i) {
        const ReportCellItem* cell = cellAt(i);
        // Hidden cells take no room, but they still leave with the rest when they stand behind the
        // cut.
        if (!cell || !cell->isVisibleTo(this))
            continue;
        sum += widthUnits(cell);
        // Exactly 64 units still fit: 32 + 32 stays, and one more unit cuts at the cell that
        // brings it.
        if (sum > kLineUnits) {
            cut = i;
            break;
        }
    }
    if (cut >= 0) {
        // Everything from the cut onwards leaves, even a narrow cell that would fit, so that the
        // reading order is kept across lines. The cells stay children of this line until another
        // line takes them.
        for (int i = cut; i < lay->count(); ++i) {
            if (ReportCellItem* cell = cellAt(i))
                overflow << cell;
        }
        // Later items move up after each removal, so the same index is removed until nothing is
        // left behind it.
        while (lay->count() > cut)
            lay->removeAt(cut);
    }
    layOutLine(lay);
    return true;
}

bool ReportLineItemObj::insertCellAt(int position, ReportCellItem* cell)
{
    QList<ReportCellItem*> overflow;
    const bool inserted = insertCellsHere(overflow, position, QList<ReportCellItem*>() << cell);
    return inserted && !(overflow.size() == 1 && overflow.first() == cell);
}

bool ReportLineItemObj::canInsertCells(const QList<ReportCellItem*>& cells, int position)
{
    QList<QSize> sizes;
    for (const ReportCellItem* cell : cells)
        sizes << (cell ? cell->unitSize() : QSize());
    return predictCascade(sizes, position);
}

// Not a pure query: it may add a line to the page. It stops after adding one, since insertCells
// appends further lines itself when it needs them. An empty list or a bad position leaves the
// overflow empty, and the loop does not run.
bool ReportLineItemObj::predictCascade(const QList<QSize>& sizes, int position)
{
    QList<QSize> overflow;
    predictOverflow(overflow, position, sizes);
    ReportLineItemObj* line = this;
    while (!overflow.isEmpty()) {
        ReportLineItemObj* next = line->nextLine();
        if (!next) {
            if (auto* owner = dynamic_cast<ReportPageItemObj*>(line->page()))
                owner->appendLine();
            break;
        }
        // Copied for the same reason as in insertCells: the callee clears overflow before it reads
        // the sizes.
        const QList<QSize> moving = overflow;
        next->predictOverflow(overflow, 0, moving);
        line = next;
    }
    return true;
}

// Works on sizes and leaves layout and cells untouched. The overflow lists the inserted sizes that
// found no room first, then the cells behind the position, which is the order they would have in
// the next line.
bool ReportLineItemObj::predictOverflow(QList<QSize>& overflow, int position, const QList<QSize>& sizes) const
{
    QGraphicsLinearLayout* lay = linearLayout();
    if (position < 0)
        position = lay->count();
    overflow.clear();
    if (sizes.isEmpty() || position > lay->count())
        return false;
    int sum = 0;
    // At the end only the new sizes can be pushed out. With 40 units in use and sizes 16, 10 and
    // 4, the sum goes to 56 and then 66, so 10 and 4 are handed back.
    if (position == lay->count()) {
        for (int i = 0; i < lay->count(); ++i)
            sum += widthUnits(cellAt(i));
        for (int k = 0; k < sizes.size(); ++k) {
            sum += sizes.at(k).width();
            if (sum > kLineUnits) {
                overflow = sizes.mid(k);
                break;
            }
        }
        return true;
    }
    // A dragged cell is left out of the sum here, as it is about to leave its present place.
    for (int i = 0; i < position; ++i) {
        const ReportCellItem* cell = cellAt(i);
        if (!isDragged(cell))
            sum += widthUnits(cell);
    }
    bool allFitted = true;
    for (int k = 0; k < sizes.size(); ++k) {
        if (sum + sizes.at(k).width() > kLineUnits) {
            overflow = sizes.mid(k);
            allFitted = false;
            break;
        }
        sum += sizes.at(k).width();
    }
    // With cells of 24, 20 and 16 units and a size of 10 inserted at index 1, the sum runs 24, 34,
    // 54 and then 70, so the 16 is handed back.
    for (int i = position; i < lay->count(); ++i) {
        const ReportCellItem* cell = cellAt(i);
        if (!cell)
            continue;
        // Once an inserted size has no room, the cells behind it must follow it to the next line
        // to stay in order.
        if (!allFitted) {
            overflow << cell->unitSize();
            continue;
        }
        if (isDragged(cell))
            continue;
        if (sum + widthUnits(cell) > kLineUnits)
            overflow << cell->unitSize();
        else
            sum += widthUnits(cell);
    }
    return true;
}

// Leaves parent, scene and visibility as they are. Clearing the current item keeps m_currentItem
// from pointing at a cell that may be deleted next.
void ReportLineItemObj::takeOutOfLayout(ReportCellItem* cell)
{
    const int index = layoutIndexOf(cell);
    if (index >= 0)
        linearLayout()->removeAt(index);
    if (m_currentItem == cell)
        m_currentItem = nullptr;
}

ReportCellItem* ReportLineItemObj::removeCell(ReportCellItem* cell)
{
    if (!cell)
        return nullptr;
    cell->hide();
    takeOutOfLayout(cell);
    // Leaving the scene also frees the cell from its parent. Without a scene the parent is cleared
    // by hand, otherwise the line would delete a cell that now belongs to the caller.
    if (QGraphicsScene* shown = cell->scene())
        shown->removeItem(cell);
    else if (cell->parentItem() == this)
        cell->setParentItem(nullptr);
    updateLineBreakPlaceholder();
    return cell;
}

void ReportLineItemObj::clearCells(bool keepPictures)
{
    // The pictures go after the other cells: a picture going first has every table, chart and
    // text linked to it renew its content (and its line's layout) only to go next.
    QList<ReportCellItem*> cells;
    QList<ReportCellItem*> pictureCells;
    for (ReportCellItem* cell : cellsOfType(-1))
        (graphicsItemCast<RadiometricCellItem>(cell) ? pictureCells : cells) << cell;
    if (!keepPictures)
        cells << pictureCells;
    // The page's main picture never points at a cell deleted here: the first picture left on
    // the page takes over, as when the page deletes cells itself.
    auto* owner = qobject_cast<ReportPageItemObj*>(page());
    ReportCellItem* main = owner ? owner->mainPictureCell() : nullptr;
    // Decided before the deletion, because the main pointer must not be used once its cell is
    // gone.
    const bool mainGoes = main && cells.contains(main);
    for (ReportCellItem* cell : cells)
        delete removeCell(cell);
    // The pairs may name cells just deleted. Pictures that were kept lose their pairs too, so they
    // can no longer read their XML elements.
    m_pending.clear();
    if (mainGoes) {
        // Asked for after the deletion, so only remaining pictures can take over; with none left
        // the main picture becomes null.
        const QList<RadiometricCellItem*> pictures = owner->radiometricCells();
        owner->setMainPictureCell(pictures.isEmpty() ? nullptr : pictures.first());
    }
}

// Reaches the prompt and the marker as well. It holds only for items now in the layout: later
// insertions align to the left and top again.
void ReportLineItemObj::setCellsAlignment(Qt::Alignment alignment)
{
    QGraphicsLinearLayout* lay = linearLayout();
    for (int i = 0; i < lay->count(); ++i)
        lay->setAlignment(lay->itemAt(i), alignment);
}

// Can be called at any time, as it settles the marker from the present widths. The marker's own
// width is left out, so showing it cannot fill the line: 63 units keep it, 64 remove it.
void ReportLineItemObj::updateLineBreakPlaceholder()
{
    int sum = 0;
    QGraphicsLinearLayout* lay = linearLayout();
    for (int i = 0; i < lay->count(); ++i) {
        const ReportCellItem* cell = cellAt(i);
        if (cell && !isLineBreak(cell) && cell->isVisibleTo(this))
            sum += widthUnits(cell);
    }
    if (sum >= kLineUnits)
        removeLineBreakPlaceholder();
    else
        appendLineBreakPlaceholder();
}

void ReportLineItemObj::removeLineBreakPlaceholder()
{
    if (!m_placeholder)
        return;
    const int index = layoutIndexOf(m_placeholder);
    if (index < 0)
        return;
    // Only the layout lets go of the marker; it stays a hidden child of the line and is used
    // again.
    linearLayout()->removeAt(index);
    m_placeholder->hide();
}

void ReportLineItemObj::appendLineBreakPlaceholder()
{
    QGraphicsLinearLayout* lay = linearLayout();
    // Called for its effect of making the marker, so m_placeholder is not null below.
    lineBreakPlaceholder();
    const int index = layoutIndexOf(m_placeholder);
    if (index >= 0 && index == lay->count() - 1) {
        m_placeholder->show();
        return;
    }
    // A cell was added behind the marker, for example marker at 2 and cell at 3, so the marker is
    // moved to the end.
    if (index >= 0)
        lay->removeAt(index);
    lay->addItem(m_placeholder);
    lay->setAlignment(m_placeholder, Qt::AlignLeft | Qt::AlignTop);
    m_placeholder->show();
}

LineBreakItem* ReportLineItemObj::lineBreakPlaceholder() const
{
    if (!m_placeholder) {
        // Made hidden and outside the layout, as every line had it from the start.
        auto* line = const_cast<ReportLineItemObj*>(this);
        // The line is the parent and deletes the marker with its other children.
        line->m_placeholder = new LineBreakItem(line);
        line->m_placeholder->hide();
    }
    return m_placeholder;
}

// The index counts all layout items. Modes other than 0 and 1 change only the prompt's height and
// leave its place alone.
void ReportLineItemObj::insertPromptItem(PromptItem* prompt, int index, int mode)
{
    if (!prompt)
        return;
    QGraphicsLinearLayout* lay = linearLayout();
    lay->invalidate();
    QRectF area = prompt->rectInParent();
    const ReportCellItem* neighbour = cellAt(index);
    area.setHeight(neighbour ? static_cast<int>(neighbour->rectInParent().height()) : kPromptDefaultHeight);
    prompt->setRectInParent(area, true);
    if (mode == 0 || mode == 1) {
        if (QGraphicsItem* parent = prompt->parentItem()) {
            if (parent->type() == Type)
                static_cast<ReportLineItemObj*>(parent)->takeOutOfLayout(prompt);
        }
        int position = mode == 0 ? std::max(index - 1, 0) : index + 1;
        // Mode 1 with index 2 asks for place 3, which in a line of three items is the end; the
        // bound keeps larger requests there.
        position = qBound(0, position, lay->count());
        prompt->setParentItem(this);
        lay->insertItem(position, prompt);
        lay->setAlignment(prompt, Qt::AlignLeft | Qt::AlignTop);
        prompt->show();
    }
    // Applies the layout at once, so the prompt's new geometry is valid on return.
    lay->activate();
}

// An item that is not in the line has index -1, which puts the prompt at place 0 with the default
// height.
void ReportLineItemObj::insertPromptAfter(PromptItem* prompt, QGraphicsItem* item)
{
    insertPromptItem(prompt, layoutIndexOf(item), 1);
}

// Holds only what is needed to make the cells. Their data follows separately, in the same order,
// so the line must not change between the two writes.
void ReportLineItemObj::writeCellKinds(QDataStream& stream) const
{
    for (const ReportCellItem* cell : cellsOfType(-1))
        stream << qint32(cell->latestCellKind());
    stream << kKindsEnd;
}

bool ReportLineItemObj::readCellKinds(QDataStream& stream)
{
    // The line is laid out once, after its cells are made.
    LineLayoutBatch batch;
    qint32 kind = 0;
    stream >> kind;
    if (stream.status() != QDataStream::Ok) {
        qWarning(" lineIn stream error");
        return false;
    }
    while (stream.status() == QDataStream::Ok && kind != kKindsEnd) {
        // createReportCell's own result is not used; a count that did not grow shows that the kind
        // made no cell. Cells already in the line count towards the limit.
        const int before = cellsOfType(-1).size();
        if (before >= kMaxLineCells)
            return false;
        createReportCell(this, kind);
        // A kind without cell has a payload of unknown length: nothing after it can be read.
        if (cellsOfType(-1).size() == before)
            return false;
        stream >> kind;
    }
    return stream.status() == QDataStream::Ok;
}

QDataStream& ReportLineItemObj::writeToStream(QDataStream& stream)
{
    stream << kPayloadBegin;
    for (ReportCellItem* cell : cellsOfType(-1))
        cell->serialize(stream);
    stream << kPayloadEnd;
    return stream;
}

QDataStream& ReportLineItemObj::readFromStream(QDataStream& stream)
{
    // The line is laid out once, after its cells are read.
    LineLayoutBatch batch;
    qint32 marker = 0;
    stream >> marker;
    if (stream.status() != QDataStream::Ok) {
        qWarning(" lineIn stream error");
        return stream;
    }
    // Another value leaves the cells unread and the stream status unchanged, with the value
    // already consumed.
    if (marker != kPayloadBegin)
        return stream;
    // The cells must already exist, made by readCellKinds in the order they were written; this
    // method makes none.
    const QList<ReportCellItem*> cells = cellsOfType(-1);
    // For data written by writeToStream one pass is enough, as the value after the last cell is
    // the end mark. A failed stream keeps its status, so an error inside the pass ends the outer
    // loop too.
    do {
        for (ReportCellItem* cell : cells) {
            cell->deserialize(stream);
            if (stream.status() != QDataStream::Ok)
                break;
        }
        updateLineBreakPlaceholder();
        stream >> marker;
    } while (stream.status() == QDataStream::Ok && marker != kPayloadEnd);
    return stream;
}

void ReportLineItemObj::readCellsData(QDataStream& stream)
{
    LineLayoutBatch batch;
    for (ReportCellItem* cell : cellsOfType(-1)) {
        cell->deserialize(stream);
        // After a failure the start of the next cell's data is unknown, so the remaining cells
        // keep what they have.
        if (stream.status() != QDataStream::Ok)
            break;
    }
    updateLineBreakPlaceholder();
}

bool ReportLineItemObj::toXml(xmlNodePtr parent, ReportTemplatePackage* package) const
{
    if (!parent || !package)
        return false;
    xmlNodePtr row = xmlNewNode(nullptr, BAD_CAST "Row");
    if (!row)
        return false;
    // The row is filled before it is attached, so the parent receives it with its number and cells
    // in place.
    appendXmlChild(row, idXml());
    for (ReportCellItem* cell : cellsOfType(-1))
        cell->writeXml(row, package);
    return appendXmlChild(parent, row);
}

xmlNodePtr ReportLineItemObj::idXml() const
{
    return newXmlTextElement("id", xmlIntText(m_lineNumber));
}

// Gives 0 for a null element or one without a "type" child.
int ReportLineItemObj::cellKindOfXml(xmlNodePtr cell)
{
    if (!cell || !findXmlChildElement(cell, "type"))
        return 0;
    return cellKindFromTypeName(xmlChildText(cell, "type"));
}

bool ReportLineItemObj::createCellsFromXml(xmlNodePtr row, ReportTemplatePackage* package)
{
    if (!row || !package)
        return false;
    LineLayoutBatch batch;
    bool ok = true;
    PendingCells made = createRowCells(this, row, &ok);
    // Added to the pairs already waiting, not replacing them. A false result does not undo cells
    // made before the failure; their pairs are kept as well.
    m_pending.insert(m_pending.end(), made.begin(), made.end());
    return ok;
}

bool ReportLineItemObj::readCellsXml(xmlNodePtr row, ReportTemplatePackage* package)
{
    if (!row || !package)
        return false;
    // Only the pairs made from this row's own elements are read; the pending pointers are
    // compared, never followed, and every pair is dropped afterwards.
    const QList<ReportCellItem*> cells = cellsOfType(-1);
    PendingCells ofRow;
    for (const auto& entry : m_pending) {
        bool inRow = false;
        for (xmlNodePtr child = row->children; child && !inRow; child = child->next)
            inRow = child == entry.second && isCellElement(child);
        // A cell may have left the line since it was made; its pair is then passed over without
        // touching the cell.
        if (inRow && cells.contains(entry.first))
            ofRow.push_back(entry);
    }
    m_pending.clear();
    LineLayoutBatch batch;
    readPendingCells(ofRow, package);
    // Done last, so the marker follows the widths the cells have after reading.
    updateLineBreakPlaceholder();
    return true;
}

} // namespace Tarvik
