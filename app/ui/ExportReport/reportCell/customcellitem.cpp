/*
 * Holds one table cell whose text sits in a child text item; the style setters keep the font or
 * colour on the cell and pass it on to that child. A wanted height goes through the grid, which
 * settles it for the whole row. A cell bound to a picture registers as its observer, and each
 * notice rebuilds the text from the picture's facts, chosen by a numeric index. Mouse presses
 * select the cell through its table, and double clicks open the text for editing.
 */
#include "app/ui/ExportReport/reportCell/customcellitem.h"

#include "app/model/reportModel/picturepropertyfacts.h"
#include "app/ui/ExportReport/reportCell/customcellgrid.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/customtextitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"

#include <QCoreApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsWidget>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// The text interaction of in-place editing: select by mouse and keyboard, editable.
constexpr Qt::TextInteractionFlags kEditingFlags =
    Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;

// Codes 1 and 2 carry AlignAbsolute, so Qt does not swap the sides in right-to-left text. The
// fallback for unknown codes lacks it and follows the text direction.
Qt::Alignment paragraphAlignment(int code)
{
    switch (code) {
    case 1: return Qt::AlignLeft | Qt::AlignAbsolute;
    case 2: return Qt::AlignRight | Qt::AlignAbsolute;
    case 4: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// The labels of a measurement rule's maximum, minimum and average.
const char* const kRuleMeasureKeys[] = {
    QT_TRANSLATE_NOOP("Tarvik::CustomCellItem", "TheHighTemperatureUJTTMQCHkZ"),
    QT_TRANSLATE_NOOP("Tarvik::CustomCellItem", "TheLowTemperatureneVDMxkXB"),
    QT_TRANSLATE_NOOP("Tarvik::CustomCellItem", "TheAverageTemperatureLrWRIyq"),
};

// The picture-wide values a radiometric cell shows (the tree's value indexes).
bool isPictureWideValue(int index)
{
    // An index below 1000 that is missing here, such as 5, makes both callers return before they
    // touch the cell's text.
    static const int kValues[] = {2, 4, 6, 8, 10, 51, 53, 101, 103, 151, 153, 155, 201, 203, 205, 207, 251, 253, 255, 257};
    return std::find(std::begin(kValues), std::end(kValues), index) != std::end(kValues);
}

// The caller passes listed indexes from 251 up, so the default case stands for 257 alone.
QString wholePictureValue(const PicturePropertyFacts& facts, int index)
{
    RuleResult global; // no whole-picture rule: every value is "not measured"
    if (const PictureRuleFact* rule = facts.globalRule())
        global = rule->result;
    switch (index) {
    case 251: return ruleTemperatureValue(global.fMaxTemp, global.iMaxState);
    case 253: return ruleTemperatureValue(global.fMinTemp, global.iMinState);
    case 255: return ruleTemperatureValue(global.fAvgTemp, global.iAvgState);
    default: return ruleTemperatureValue(global.fCenterTemp, global.iCenterState);
    }
}

// Index 1000 + 6k + m: the k-th rule that is not the whole picture's; m even its label, odd
// its value (maximum, minimum, average). Empty when there is no such rule.
QString measurementRuleText(const PicturePropertyFacts& facts, int index)
{
    // Index 1009 gives n = 9: place 1 is the second counted rule, (9 % 6) / 2 = 1 picks the
    // minimum, and an odd n asks for its value.
    const int n = index - 1000;
    int place = n / 6;
    for (const PictureRuleFact& rule : facts.rules) {
        // The place is counted down only for rules that are not the whole picture's, because the
        // type test short-circuits; those rules use up no place.
        if (rule.type == RuleType_Global || place-- > 0)
            continue;
        const int measure = (n % 6) / 2;
        const RuleResult& r = rule.result;
        if (n % 2 == 0)
            return QString::fromStdString(r.strName) + QStringLiteral(": ")
                + QCoreApplication::translate("Tarvik::CustomCellItem", kRuleMeasureKeys[measure]);
        const float values[] = {r.fMaxTemp, r.fMinTemp, r.fAvgTemp};
        const int32_t states[] = {r.iMaxState, r.iMinState, r.iAvgState};
        return ruleTemperatureValue(values[measure], states[measure]);
    }
    return QString();
}

// Index 2000 + 2k + m: the k-th temperature difference, m 0 its name, 1 its value.
QString differenceText(const PicturePropertyFacts& facts, int index)
{
    // Index 2005 gives place 2, the third difference, and being odd asks for its value.
    const size_t place = size_t((index - 2000) / 2);
    if (place >= facts.differences.size())
        return QString();
    const PictureDifferenceFact& difference = facts.differences[place];
    return index % 2 == 0 ? differenceTitle(difference, facts.ruleInfos()) : differenceValue(difference);
}

} // namespace

CustomCellItem::CustomCellItem(int row, int column, CustomCellGrid* grid, QGraphicsItem* parent)
    : CustomCellItem(row, column, grid, parent, defaultReportFont())
{
}

CustomCellItem::CustomCellItem(int row, int column, CustomCellGrid* grid, QGraphicsItem* parent,
                               const QFont& reportFont)
    : TableCellItem(row, column, parent, reportFont), m_cellRow(row), m_cellColumn(column), m_grid(grid)
{
    // Stored directly, because the text item that setAlignment() would restyle does not exist yet.
    m_alignment = 1;
    setAcceptHoverEvents(true);
    m_textItem = new CustomTextItem(this);
    m_textItem->setPos(0, 0);
    setSelectable(true);
    setTextMargins(kTextMargin, kTextMargin, kTextMargin, kTextMargin);
}

CustomCellItem::~CustomCellItem()
{
    setLinkedCell(nullptr);
}

void CustomCellItem::setLinkedCell(RadiometricCellItem* cell)
{
    // Linking the same picture again must not attach this observer a second time.
    if (cell == m_linkedCell)
        return;
    if (m_linkedCell)
        m_linkedCell->ISubject<RadiometricCellItem>::detach(this);
    m_linkedCell = cell;
    if (cell)
        cell->ISubject<RadiometricCellItem>::attach(this);
}

void CustomCellItem::update(RadiometricCellItem* subject)
{
    Q_UNUSED(subject)
    refreshRadiometricText();
}

void CustomCellItem::subjectDestroyed(RadiometricCellItem* subject)
{
    if (subject != m_linkedCell)
        return;
    // The link is dropped before the text changes, so nothing that setText() sets off can reach
    // the dying picture through it. No detach is needed from a subject that is going away.
    m_linkedCell = nullptr;
    if (m_relevancyType == RadiometricProperty)
        setText(QString());
}

void CustomCellItem::refreshRadiometricText()
{
    if (!m_linkedCell || m_relevancyType != RadiometricProperty)
        return;
    const int index = m_radioPropertyIndex;
    if (index < 1000 && !isPictureWideValue(index))
        return;
    const PicturePropertyFacts facts = picturePropertyFactsOfCell(m_linkedCell);
    QString text;
    // The ranges are tested from the top down: 2003 would also pass the test for 1000 and be read
    // as a measurement rule. Only the picture-wide branches ask for a material.
    if (index >= 2000)
        text = differenceText(facts, index);
    else if (index >= 1000)
        text = measurementRuleText(facts, index);
    else if (facts.hasMaterial && index >= 251)
        text = wholePictureValue(facts, index);
    else if (facts.hasMaterial)
        text = picturePropertyValue(facts, index, QCoreApplication::translate("Tarvik::CustomCellItem", "Unknown"));
    // Also runs with an empty text, so an earlier value does not linger once its material or rule
    // is gone.
    setText(text);
}

void CustomCellItem::showOwnPictureValue()
{
    if (m_relevancyType != RadiometricProperty)
        return;
    const int index = m_radioPropertyIndex;
    // Comes before the text is touched; without it an unlinked label cell would be blanked by the
    // last branch.
    if (index < 1000 && !isPictureWideValue(index))
        return;
    if (m_linkedCell)
        refreshRadiometricText();
    else
        setText(QString());
}

void CustomCellItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    auto* reportScene = qobject_cast<ReportScene*>(scene());
    const CustomTableItem* table = customTable();
    if (!reportScene || !table || !reportScene->customTableMenu)
        return;
    const QGraphicsWidget* page = table->pageItem();
    if (!page || page->type() != ContentPageTypeId)
        return;
    if (isCellSelected() && m_cellRow != -1) {
        reportScene->customTableMenu->exec(event->screenPos());
        return;
    }
    // Qt offers an ignored event to the items beneath, the table among them. The early returns
    // above leave the event accepted, so it ends here in those cases.
    event->ignore();
}

void CustomCellItem::setCellIndex(int row, int column)
{
    m_cellRow = row;
    m_cellColumn = column;
}

CustomTableItem* CustomCellItem::customTable() const
{
    return toCustomTableItem(parentItem());
}

void CustomCellItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->save();
    paintCellBorders(painter, QRectF(0, 0, m_width, m_height), m_borders);
    // Drawn after the borders so that the selection frame lies on top of them.
    if (isCellSelected()) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(QBrush(kTableCellSelectedColor, Qt::SolidPattern), devicePixelPenWidth(painter, 2)));
        painter->drawRect(QRectF(0, 0, m_width, m_height));
    }
    painter->restore();
}

void CustomCellItem::setWidth(double width)
{
    // The text wraps inside the margins: with 10 on both sides, a cell 100 wide leaves it 80.
    m_textItem->setTextWidth(width - m_textItem->leftMargin() - m_textItem->rightMargin());
    storeWidth(width);
}

void CustomCellItem::setHeight(double height)
{
    const double wanted = std::max(m_minimumHeight, height);
    if (!customTable() || !m_grid)
        return;
    // The grid may answer with another height than the one wanted. That answer has to be stored
    // before alignRowHeights(), which takes this cell's height as the measure for the row.
    const double taken = m_grid->rowHeightFor(row(), column(), wanted);
    storeHeight(taken);
    m_grid->alignRowHeights(row(), column());
}

void CustomCellItem::setBold(bool bold)
{
    m_font.setBold(bold);
    m_textItem->setFont(m_font);
    update();
}

void CustomCellItem::setTextColor(const QColor& color)
{
    m_textColor = color;
    m_textItem->setDefaultTextColor(color);
    update();
}

void CustomCellItem::setPixelSize(int size)
{
    // A size of 0 or less keeps the font's present size, since QFont accepts only positive pixel
    // sizes.
    if (size > 0)
        m_font.setPixelSize(size);
    m_textItem->setFont(m_font);
    m_textItem->onSizeChanged();
    update();
}

void CustomCellItem::setAlignment(int code)
{
    m_alignment = code;
    // Changes a copy of the document's option and sets it back, so that wrapping and the other
    // text settings survive.
    QTextOption option = m_textItem->document()->defaultTextOption();
    option.setAlignment(paragraphAlignment(code));
    m_textItem->document()->setDefaultTextOption(option);
    m_textItem->update();
}

void CustomCellItem::setVerticalAlignment(int flags)
{
    m_verticalAlignment = flags;
}

QRectF CustomCellItem::textRect() const
{
    return boundingRect();
}

QString CustomCellItem::text() const
{
    return m_textItem->toPlainText();
}

void CustomCellItem::setText(const QString& text)
{
    m_textItem->setPlainText(text);
}

void CustomCellItem::setTextMargins(double left, double top, double right, double bottom)
{
    m_textItem->setMargins(left, top, right, bottom);
}

double CustomCellItem::contentHeight() const
{
    // A document 18 high gives 38. The constant is the same margin that the constructor sets above
    // and below the text.
    return m_textItem->document()->size().height() + 2 * kTextMargin;
}

void CustomCellItem::setRelevancyPropertyType(int type)
{
    m_relevancyType = type;
    if (type == DocumentProperty)
        setToolTip(QCoreApplication::translate("Tarvik::CustomCellItem", "DocPropertyValueName"));
    else if (type == RadiometricProperty)
        setToolTip(QCoreApplication::translate("Tarvik::CustomCellItem", "RadioPropertyValueName"));
    else
        setToolTip(QString());
}

void CustomCellItem::beginEditing()
{
    m_textItem->setTextInteractionFlags(kEditingFlags);
    // textCursor() returns a copy, so the moved cursor has to be set back to take effect.
    QTextCursor cursor = m_textItem->textCursor();
    cursor.movePosition(QTextCursor::End);
    m_textItem->setTextCursor(cursor);
}

void CustomCellItem::startEditing()
{
    if (m_relevancyType != FreeText)
        return;
    beginEditing();
    // Comes after beginEditing(), because a text item without interaction flags does not take the
    // keyboard focus.
    m_textItem->setFocus(Qt::OtherFocusReason);
}

// Lifts the hovered cell above its neighbours, which could otherwise paint over the lit borders.
// On leaving, the cell drops back to 0 unless it is selected.
void CustomCellItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    // The table cell lights the borders under the same condition.
    if (customTable() && isItemOrChildSelected(parentItem()) && isSelectable())
        setZValue(2);
    TableCellItem::hoverEnterEvent(event);
}

void CustomCellItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    if (!isCellSelected())
        setZValue(0);
    QToolTip::hideText();
    TableCellItem::hoverLeaveEvent(event);
}

void CustomCellItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (CustomTableItem* table = customTable()) {
        // While the table is unselected the press is refused, so that Qt can offer it to the table
        // beneath. Once the table is selected, a press picks this cell.
        if (!isItemOrChildSelected(table))
            event->setAccepted(false);
        else if (isSelectable())
            table->selectCell(this);
    }
    QGraphicsItem::mousePressEvent(event);
}

void CustomCellItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem::mouseReleaseEvent(event);
}

void CustomCellItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    beginEditing();
    // The text item edits: it takes the keys.
    m_textItem->setFocus(Qt::OtherFocusReason);
    QGraphicsItem::mouseDoubleClickEvent(event);
}

} // namespace Tarvik
