/*
 * Shows a report cell's text in a child text item and keeps the cell as high as that text. The
 * text is typed by the user, taken from a document property, or built from the facts of a linked
 * picture; these sources meet in setText(), which stores m_text and calls updateText(). While
 * m_batchDepth is above zero, setters only record what is pending, and finishBatch() applies it in
 * one go when the depth returns to zero. Typed text stays in the child's document until
 * finishEditing() hands it back. The XML and stream readers rely on the same batching, and the
 * picture's name label reuses the unit with its own way of showing text.
 */
#include "app/ui/ExportReport/reportCell/textunititem.h"

#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/reportCell/doccontentgenerators.h"
#include "app/ui/ExportReport/reportCell/linelayoutbatch.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/configUI/panels/textunitconfigui.h"
#include "app/ui/ExportReport/writer/reportwriter.h"
#include "core/units/units.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsLayout>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsWidget>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdlib>

namespace Tarvik {

namespace {

// A text read from a template's stream form.
constexpr qint64 kTextUnitStreamTextCap = 1 << 20;
// The lower bound matters because QFont::setPixelSize() rejects sizes of zero or less.
constexpr int kTextUnitMinPixelSize = 1;
constexpr int kTextUnitMaxPixelSize = 1000;

// Marked for translation here but translated in showPlaceholder(), so the language in use at
// display time counts.
const char* const kTextUnitPlaceholder
    = QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "VPKKHaJXgDwIPJKNhV");

// The shown text of a key in the cell's translation context.
QString textUnitText(const char* key)
{
    // The context must be spelled as in the QT_TRANSLATE_NOOP marks, or the lookup fails and
    // translate() returns the key itself.
    return QCoreApplication::translate("Tarvik::TextUnitItem", key);
}

struct TextUnitLabel
{
    int index;
    const char* key;
};

// The picture properties a text unit can show below index 1000, with their label keys.
const TextUnitLabel kTextUnitLabels[] = {
    { 2, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "Emissivity") },
    { 4, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "Distance") },
    { 6, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "ReflectingTheTemperature") },
    { 8, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "TheEnvironmentTemperature") },
    { 10, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "Humidity") },
    { 51, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "ExternalOpticalTransmittance") },
    { 53, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "ExternalOpticsWindowCorrection") },
    { 101, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "GLJTQLFY") },
    { 103, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "Direction") },
    { 151, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "InstrumentModelgIjAkWrhgo") },
    { 153, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "InstrumentSerialNumbhFPKCCjK") },
    { 155, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "MagnificationOfLensName") },
    { 201, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "PictureName") },
    { 203, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "Resolution") },
    { 205, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "ImageSize") },
    { 207, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "ShootingTimemNWeGOCiNp") },
    { 251, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "TheHighTemperatureUJTTMQCHkZ") },
    { 253, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "TheLowTemperatureneVDMxkXB") },
    { 255, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "TheAverageTemperatureLrWRIyq") },
    { 257, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "TheCenterTemperaturevJBUNslD") },
    { 259, QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "TemperatureDifference") },
};

// The order is a contract with refreshRuleProperty(), which uses one measure number for this table
// and for its arrays of values and states: 0 is the maximum, 1 the minimum, 2 the average.
const char* const kTextUnitRuleMeasures[] = {
    QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "TheHighTemperatureUJTTMQCHkZ"),
    QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "TheLowTemperatureneVDMxkXB"),
    QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "TheAverageTemperatureLrWRIyq"),
};

// Every bound text has one form, "<label>: <value>" (the values come padded for the tables'
// columns: here they lose the padding).
QString boundText(const QString& label, const QString& value)
{
    // The value alone is trimmed: the label "Distance" with the value "  5.0 " gives "Distance:
    // 5.0".
    return label + QStringLiteral(": ") + value.trimmed();
}

// A temperature of a rule names the rule: "Maximum of R1", "Maximum of the whole picture".
QString ruleMeasureName(const char* measure, const QString& rule)
{
    // With a rule, both markers are filled by one arg(name, rule) call. Two chained calls would
    // search the inserted name again, and a "%2" inside it would be replaced as well.
    const QString name = textUnitText(measure);
    return rule.isEmpty() ? textUnitText(QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "MeasureOfWholePicture%1")).arg(name)
                          : textUnitText(QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "Measure%1OfRule%2")).arg(name, rule);
}

// Four sizes are exchanged for others and the rest are clamped: 36 gives 32, 37 stays 37, 0 gives
// 1 and 5000 gives 1000. None of the four results is itself exchanged, so a stored size that is
// read back and mapped again does not drift.
int textUnitMappedSize(int size)
{
    switch (size) {
    case 36:
        return 32;
    case 38:
        return 42;
    case 80:
        return 85;
    case 120:
        return 148;
    default:
        return std::clamp(size, kTextUnitMinPixelSize, kTextUnitMaxPixelSize);
    }
}

bool textUnitHasChild(xmlNodePtr node, const char* name)
{
    return findXmlChildElement(node, name) != nullptr;
}

QString textUnitUnescapedChild(xmlNodePtr node, const char* name)
{
    // Unescaping works on the UTF-8 bytes, before the conversion to QString.
    std::string text = xmlChildText(node, name);
    unescapeXmlText(text);
    return QString::fromStdString(text);
}

// The document lays its text out again whenever it is given a width, the same one too.
void setTextWidthOf(QGraphicsTextItem* item, double width)
{
    // textWidth() returns the width last set, not a measured one, so the exact comparison is
    // enough. A new item holds -1, meaning no width yet.
    if (item->textWidth() != width)
        item->setTextWidth(width);
}

// Gives the item the plain text unless its document shows it already as setPlainText left it
// (not edited since, nothing to undo or redo, nothing selected): a unit shows its text again
// whenever it is selected or let go, and setting the text lays the document out anew. The
// document holds a paragraph separator for each line break.
void showPlainText(EditTextItem* item, const QString& text)
{
    const QTextDocument* document = item->document();
    if (!item->isEditing() && !document->isModified() && !document->isUndoAvailable() && !document->isRedoAvailable()
        && !item->textCursor().hasSelection()) {
        QString shown = text;
        // The raw text is compared because toPlainText() would turn non-breaking spaces into
        // ordinary ones and hide a difference. For "a\nb" the comparison is made with "a", U+2029,
        // "b".
        shown.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
        if (document->toRawText() == shown)
            return;
    }
    item->setPlainText(text);
}

// An absent element reads as 0.
int textUnitChildIntOrZero(xmlNodePtr node, const char* name)
{
    return textUnitHasChild(node, name) ? xmlChildInt(node, name) : 0;
}

} // namespace

// ---- TextAreaEntity ----

QPainterPath TextAreaEntity::shape() const
{
    // The entity contributes neither outline nor drawing: the visible text comes from the
    // EditTextItem child.
    return QPainterPath();
}

void TextAreaEntity::paint(QPainter* painter)
{
    Q_UNUSED(painter)
}

// ---- EditTextItem ----

EditTextItem::EditTextItem(QGraphicsItem* parent)
    : QGraphicsTextItem(parent)
{
    // WrapAnywhere lets a long unbroken word continue on the next line, so the cell grows in
    // height instead of the text running past its width. Left with AlignAbsolute is what
    // alignment() reports as code 1.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAnywhere);
    document()->setDefaultTextOption(option);
    setAcceptHoverEvents(true);
    // Typing and caret moves refit the owner's height at once. The same signals fire when code
    // replaces the text, which is why fitHeightToText() has to hold still during a batch.
    connect(document(), &QTextDocument::contentsChanged, this, [this] { fitOwner(); });
    connect(document(), &QTextDocument::cursorPositionChanged, this, [this] { fitOwner(); });
}

bool EditTextItem::isEditing() const
{
    // The interaction flags are the editing state itself; there is no separate field to keep in
    // step. A double click on the unit sets them and finishEditing() clears them.
    return textInteractionFlags() & Qt::TextEditable;
}

void EditTextItem::finishEditing()
{
    // The flags go first, so that isEditing() is already false when setText() runs and text()
    // answers from m_text again. Typed text that is empty brings the placeholder back.
    setTextInteractionFlags(Qt::NoTextInteraction);
    if (auto* unit = dynamic_cast<TextUnitItem*>(parentItem()))
        unit->takeEditedText(toPlainText());
}

void EditTextItem::fitOwner()
{
    // A parent that is not a TextUnitItem, or no longer one because its destructor has got past
    // that class, makes the cast null and is left alone.
    if (auto* unit = dynamic_cast<TextUnitItem*>(parentItem()))
        unit->fitHeightToText();
}

void EditTextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mouseDoubleClickEvent(event);
}

void EditTextItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsTextItem::hoverEnterEvent(event);
}

void EditTextItem::focusInEvent(QFocusEvent* event)
{
    QGraphicsTextItem::focusInEvent(event);
}

void EditTextItem::focusOutEvent(QFocusEvent* event)
{
    // Whatever moved the focus (a click, Tab, another window), the typed text is the cell's.
    if (isEditing())
        finishEditing();
    QGraphicsTextItem::focusOutEvent(event);
}

void EditTextItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // Accepting the event without a menu keeps it from travelling on to the items underneath while
    // the user types.
    if (isEditing()) {
        event->accept();
        return;
    }
    QGraphicsTextItem::contextMenuEvent(event);
}

void EditTextItem::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // The Enter key of the number pad carries KeypadModifier as well, so its Alt combination needs
    // both modifiers in the comparison.
    if ((key == Qt::Key_Return && modifiers == Qt::AltModifier)
        || (key == Qt::Key_Enter && modifiers == (Qt::AltModifier | Qt::KeypadModifier))) {
        textCursor().insertText(QStringLiteral("\n"));
        event->accept();
        return;
    }
    // Reached by Return and Enter with other modifiers too: Shift+Return ends the editing just as
    // plain Return does.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Editing ends before the base class sees the key. With the flags cleared it no longer
        // inserts a line break into text that has been handed over.
        finishEditing();
        QGraphicsTextItem::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_V && modifiers == Qt::ControlModifier) {
        if (isEditing()) {
            // The clipboard is any program's: at most kMaxPasteChars of it.
            QString pasted = QApplication::clipboard()->text();
            // The limit counts UTF-16 units, as QString::size() does.
            if (pasted.size() > kMaxPasteChars)
                pasted.truncate(kMaxPasteChars);
            // textCursor() returns a copy. Inserting through it changes the document and replaces
            // a selection, but the visible caret moves behind the pasted text once the copy is set
            // back.
            QTextCursor cursor = textCursor();
            cursor.insertText(pasted);
            setTextCursor(cursor);
        }
        // Accepted outside editing as well, so the shortcut ends here without changing anything.
        event->accept();
        return;
    }
    QGraphicsTextItem::keyPressEvent(event);
}

// ---- TextUnitItem ----

TextUnitItem::TextUnitItem(int widthUnits, int heightUnits, int nodeFlags, QGraphicsItem* parent)
    : ReportCellItemWithLinkedPic(
        widthUnits, heightUnits, nodeFlags, new TextContentGenerator, new TextAreaEntity, parent)
{
    // Must come before createTextItem(): with the depth raised, its updateText() only notes that a
    // text is due, and the layout work waits for the callback. The pointer is passed as
    // TextUnitItem* turned into void*, the exact type showAtBatchEnd() casts back to.
    if (deferToLineLayoutBatchEnd(static_cast<void*>(this), &TextUnitItem::showAtBatchEnd)) {
        m_heldByLineBatch = true;
        ++m_batchDepth;
    }
    createTextItem();
    setConfigUI(new TextUnitConfigUI(this));
}

TextUnitItem::~TextUnitItem()
{
    // The batch still holds this pointer; without the cancellation its end would call into a
    // destroyed unit.
    if (m_heldByLineBatch)
        cancelLineLayoutBatchDeferral(static_cast<void*>(this));
}

TextUnitItem::TextUnitItem(int widthUnits, int heightUnits, int nodeFlags, QGraphicsItem* parent, WithoutPlaceholder)
    : ReportCellItemWithLinkedPic(
        widthUnits, heightUnits, nodeFlags, new TextContentGenerator, new TextAreaEntity, parent)
{
    // No text is shown yet, because a virtual call made here would run this class's updateText()
    // and not that of the class under construction. The derived constructor shows its own text
    // afterwards.
    createTextItem(false);
    setConfigUI(new TextUnitConfigUI(this));
}

int TextUnitItem::type() const
{
    return Type;
}

bool TextUnitItem::isTypeOf(int type) const
{
    // Answers for its own id and then asks the base class, so a derived unit also counts as its
    // base kinds.
    return type == TextUnitItemTypeId || ReportCellItemWithLinkedPic::isTypeOf(type);
}

int TextUnitItem::cellKind() const
{
    return TextUnitCellKind;
}

int TextUnitItem::latestCellKind() const
{
    // Differs from cellKind() on purpose: serialize() writes the text size last, and it is the V2
    // reader that takes it back.
    return TextUnitV2CellKind;
}

std::string TextUnitItem::typeName() const
{
    return "textUnitCell";
}

void TextUnitItem::createTextItem(bool shown)
{
    // A second call changes nothing. The item is a child of this unit, so the graphics scene's
    // parent and child ownership deletes it.
    if (m_textItem)
        return;
    m_textItem = new EditTextItem(this);
    m_textItem->setPos(0, 0);
    QFont font = defaultReportFont();
    font.setPixelSize(m_textSize);
    m_textItem->setFont(font);
    if (shown)
        updateText();
}

// ---- batches of properties ----

void TextUnitItem::showAtBatchEnd(void* unit)
{
    TextUnitItem* self = static_cast<TextUnitItem*>(unit);
    // The flag falls first, because the deferral has been used up: neither the destructor nor
    // releaseLineBatch() may cancel or run it again.
    self->m_heldByLineBatch = false;
    // An open PropertyBatch keeps the depth above zero and then does the showing itself. Example:
    // a held unit has depth 1, readPropertyXml() takes it to 2 and back to 1, and this call
    // reaches 0, so the text is laid out once.
    if (--self->m_batchDepth == 0)
        self->finishBatch();
}

void TextUnitItem::releaseLineBatch()
{
    if (!m_heldByLineBatch)
        return;
    // Cancelled before the step is run by hand, so that the end of the batch does not lower the
    // depth a second time.
    cancelLineLayoutBatchDeferral(static_cast<void*>(this));
    showAtBatchEnd(static_cast<void*>(this));
}

TextUnitItem::PropertyBatch::PropertyBatch(TextUnitItem* unit) : m_unit(unit)
{
    // Batches nest by counting, and the outermost one to end does the work. The unit must outlive
    // the batch object, which keeps a plain pointer to it.
    ++m_unit->m_batchDepth;
}

TextUnitItem::PropertyBatch::~PropertyBatch()
{
    if (--m_unit->m_batchDepth == 0)
        m_unit->finishBatch();
}

void TextUnitItem::finishBatch()
{
    // The pending fields are emptied before any is applied. The depth is zero by now, so the calls
    // below act directly, and a later batch starts with nothing left over.
    const PendingShow show = std::exchange(m_pendingShow, PendingShow::Nothing);
    const bool width = std::exchange(m_widthPending, false);
    std::optional<QFont> font = std::exchange(m_pendingFont, std::nullopt);
    std::optional<QTextOption> option = std::exchange(m_pendingOption, std::nullopt);
    if (!m_textItem)
        return;
    // A text to show next: the document is emptied first, so that the font and the option
    // lay out no text that goes (its height is fitted once the text is in).
    if (show == PendingShow::Text && (font || option) && !m_textItem->document()->isEmpty()) {
        // The raised depth makes fitHeightToText() return when the emptied document signals its
        // change; otherwise the cell would shrink to one empty line and grow again. The plain
        // decrement matters too, as a PropertyBatch would end in finishBatch() once more.
        ++m_batchDepth;
        m_textItem->setPlainText(QString());
        --m_batchDepth;
    }
    if (font)
        m_textItem->setFont(*font);
    if (option)
        m_textItem->document()->setDefaultTextOption(*option);
    switch (show) {
    case PendingShow::Text:
        // updateText() sets the current width and fits the height itself, so a pending width needs
        // no further step and the function can return.
        updateText();
        return;
    case PendingShow::BoundEmpty:
        m_textItem->setPlainText(QString());
        break;
    case PendingShow::Placeholder:
        showPlaceholder(m_textColor);
        break;
    case PendingShow::Nothing:
        break;
    }
    if (width)
        followWidth();
}

QFont TextUnitItem::currentFont() const
{
    // Starting from the pending font lets changes add up: size 42 followed by bold within one
    // batch leaves a single font with both. Starting from the item's font would lose the size.
    return m_pendingFont ? *m_pendingFont : m_textItem->font();
}

QTextOption TextUnitItem::currentTextOption() const
{
    // The same holds for the option, so alignment() already returns a code that was set earlier in
    // the same batch.
    return m_pendingOption ? *m_pendingOption : m_textItem->document()->defaultTextOption();
}

void TextUnitItem::applyFont(const QFont& font)
{
    if (inBatch())
        m_pendingFont = font;
    else
        m_textItem->setFont(font);
}

void TextUnitItem::applyTextOption(const QTextOption& option)
{
    if (inBatch())
        m_pendingOption = option;
    else
        m_textItem->document()->setDefaultTextOption(option);
}

QString TextUnitItem::text() const
{
    if (!m_textItem)
        return QString();
    // During editing the typed text is not in m_text yet, so saving at that moment takes it from
    // the document. Otherwise m_text answers, which keeps the placeholder out of stored forms.
    return m_textItem->isEditing() ? m_textItem->toPlainText() : m_text;
}

void TextUnitItem::setText(const QString& text)
{
    if (!m_textItem)
        return;
    m_text = text;
    updateText();
}

void TextUnitItem::takeEditedText(const QString& text)
{
    setText(text);
}

void TextUnitItem::showPlaceholder(const QColor& colour)
{
    // Colour and text go to the child item alone; m_text is left as it is.
    QColor faded = colour;
    faded.setAlphaF(0.4);
    m_textItem->setDefaultTextColor(faded);
    showPlainText(m_textItem, textUnitText(kTextUnitPlaceholder));
}

void TextUnitItem::updateText()
{
    if (!m_textItem)
        return;
    if (inBatch()) {
        // Set right away although nothing is shown yet, because setRelevancyPropertyType() reads
        // it later in the same batch. The last request wins: Text replaces a pending empty text or
        // placeholder.
        m_placeholderShown = m_text.isEmpty();
        m_pendingShow = PendingShow::Text;
        return;
    }
    // The width comes before the text, so the lines wrap to the cell and the height measured below
    // is the right one.
    setTextWidthOf(m_textItem, rectInParent().width());
    if (!m_text.isEmpty()) {
        m_placeholderShown = false;
        m_textItem->setDefaultTextColor(m_textColor);
        showPlainText(m_textItem, m_text);
    } else {
        m_placeholderShown = true;
        showPlaceholder(QColor(0, 0, 0));
    }
    // Asked for explicitly, since showPlainText() may find the text in place and return without
    // any change signal from the document.
    fitHeightToText();
}

void TextUnitItem::fitHeightToText()
{
    if (!m_textItem || inBatch())
        return;
    const double height = m_textItem->boundingRect().height();
    QRectF r = rectInParent();
    // Differences up to 1e-8 count as equal, so rounding does not set off another
    // setRectInParent(). Position and width stay: a text 40 high in a cell 30 high changes the
    // height alone.
    if (std::abs(height - r.height()) > 1e-8) {
        if (ReportCellItem* cell = toReportCellItem(m_textItem->parentItem())) {
            r.setHeight(height);
            cell->setRectInParent(r, true);
        }
    }
}

QVariant TextUnitItem::cellChange(int change, const QVariant& value)
{
    // Change 1 makes the text follow the cell's width and is not passed to the base class; other
    // changes go there untouched.
    if (change != 1)
        return ReportCellItemWithLinkedPic::cellChange(change, value);
    if (inBatch())
        m_widthPending = true;
    else
        followWidth();
    return QVariant();
}

void TextUnitItem::followWidth()
{
    if (!m_textItem)
        return;
    const double width = rectInParent().width();
    // Measures the laid-out width, not the one last set. A new width can change the number of
    // lines, so the height is fitted right after it.
    if (std::abs(m_textItem->boundingRect().width() - width) > 1e-8) {
        m_textItem->setTextWidth(width);
        fitHeightToText();
    }
}

QVariant TextUnitItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Outside editing, selecting or deselecting shows the text again through updateText().
    // Becoming selected during editing does nothing here, because m_text would overwrite what has
    // been typed.
    if (m_textItem) {
        if (change == ItemPositionHasChanged && contentEntity())
            m_textItem->setPos(contentEntity()->rect().topLeft());
        else if (change == ItemSelectedHasChanged && !m_textItem->isEditing())
            updateText();
        else if (change == ItemSelectedHasChanged && !value.toBool())
            m_textItem->finishEditing(); // deselected while editing: the typed text is kept
    }
    return ReportCellItemWithLinkedPic::itemChange(change, value);
}

int TextUnitItem::alignment() const
{
    if (!m_textItem)
        return 0;
    const Qt::Alignment shown = currentTextOption().alignment();
    // AlignHorizontal_Mask contains AlignAbsolute, so that bit is taken out; right alignment with
    // and without it then compares equal to AlignRight.
    const Qt::Alignment horizontal = shown & (Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute);
    const bool absolute = shown & Qt::AlignAbsolute;
    if (horizontal == Qt::AlignLeft)
        return absolute ? 1 : 0;
    if (horizontal == Qt::AlignRight)
        return 2;
    if (horizontal == Qt::AlignHCenter)
        return 4;
    // Other alignments, such as justified, are reported as 0, plain left.
    return 0;
}

void TextUnitItem::setAlignment(int code)
{
    if (!m_textItem)
        return;
    // Left is the fallback for unknown codes: 3 is applied as left and read back as 0. The codes
    // 0, 1, 2 and 4 come back from alignment() unchanged.
    Qt::Alignment alignment = Qt::AlignLeft;
    if (code == 1)
        alignment = Qt::AlignLeft | Qt::AlignAbsolute;
    else if (code == 2)
        alignment = Qt::AlignRight | Qt::AlignAbsolute;
    else if (code == 4)
        alignment = Qt::AlignHCenter;
    // Changing a copy of the current option preserves its other settings, among them the wrap
    // mode.
    QTextOption option = currentTextOption();
    option.setAlignment(alignment);
    applyTextOption(option);
}

int TextUnitItem::textSize() const
{
    return m_textSize;
}

void TextUnitItem::setTextSize(int size)
{
    // The mapped value is what is kept, so textSize() returns 32 after setTextSize(36), and 32 is
    // what gets saved.
    m_textSize = textUnitMappedSize(size);
    if (!m_textItem)
        return;
    QFont font = currentFont();
    font.setPixelSize(m_textSize);
    applyFont(font);
    updateText();
}

QColor TextUnitItem::textColor() const
{
    return m_textColor;
}

void TextUnitItem::setTextColor(const QColor& colour)
{
    m_textColor = colour;
    updateText();
}

int TextUnitItem::textBold() const
{
    return m_bold;
}

void TextUnitItem::setTextBold(int bold)
{
    // Any non-zero argument is stored as 1, so textBold() returns 0 or 1.
    m_bold = bold ? 1 : 0;
    if (!m_textItem)
        return;
    QFont font = currentFont();
    font.setBold(m_bold != 0);
    applyFont(font);
    updateText();
}

void TextUnitItem::setFont(const QFont& font)
{
    // Changes the shown font alone; m_textSize and m_bold keep their values. A later setTextSize()
    // or setTextBold() builds on the font given here.
    if (m_textItem)
        applyFont(font);
}

// Ends the wait for the line batch early, though the method is const. Methods of this class use
// m_textItem directly and so leave the wait in place.
EditTextItem* TextUnitItem::textItem() const
{
    // What the text item shows is current for whoever asks for it.
    const_cast<TextUnitItem*>(this)->releaseLineBatch();
    return m_textItem;
}

bool TextUnitItem::placeholderShown() const
{
    return m_placeholderShown;
}

int TextUnitItem::relevancyPropertyType() const
{
    return m_relevancyType;
}

void TextUnitItem::setRelevancyPropertyType(int type)
{
    // The binding shows in two ways: a tooltip for bound units, and below, what stands in place of
    // an empty text. A real text stays on view until the property is refreshed.
    m_relevancyType = type;
    if (type == TextUnitDocumentProperty)
        setToolTip(textUnitText(QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "DocPropertyValueName")));
    else if (type == TextUnitPictureProperty)
        setToolTip(
            textUnitText(QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "RadioPropertyValueName")));
    else
        setToolTip(QString());
    if (!m_placeholderShown || !m_textItem)
        return;
    // A bound unit is emptied because its text will come from the property, and an invitation to
    // type would be out of place there. m_text is empty whenever the placeholder flag is set, so
    // no text is lost.
    const bool bound = type == TextUnitDocumentProperty || type == TextUnitPictureProperty;
    if (inBatch())
        m_pendingShow = bound ? PendingShow::BoundEmpty : PendingShow::Placeholder;
    else if (bound)
        m_textItem->setPlainText(QString());
    else
        showPlaceholder(m_textColor);
}

int TextUnitItem::radioPropertyIndex() const
{
    return m_radioPropertyIndex;
}

void TextUnitItem::setRadioPropertyIndex(int index)
{
    // Stored without a refresh: the shown text follows with the next showPictureProperty() or
    // refreshRadiometricProperty().
    m_radioPropertyIndex = index;
}

QString TextUnitItem::documentProperty() const
{
    return m_documentProperty;
}

void TextUnitItem::setDocumentProperty(const QString& reference)
{
    m_documentProperty = reference;
}

// ---- editing ----

void TextUnitItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // Bound units are not opened for typing, since the next refresh would replace what was typed.
    const bool bound
        = m_relevancyType == TextUnitDocumentProperty || m_relevancyType == TextUnitPictureProperty;
    if (m_textItem && !bound && m_textItem->contains(m_textItem->mapFromScene(event->scenePos()))) {
        // Comes before setFocus(), because setting these flags is what makes the text item
        // focusable.
        m_textItem->setTextInteractionFlags(Qt::TextEditorInteraction);
        m_textItem->setDefaultTextColor(m_textColor);
        // The placeholder is removed so that it cannot be edited and taken over as the unit's
        // text.
        if (m_placeholderShown)
            m_textItem->setPlainText(QString());
        m_textItem->setFocus(Qt::OtherFocusReason);
        QTextCursor cursor = m_textItem->textCursor();
        cursor.movePosition(QTextCursor::End);
        m_textItem->setTextCursor(cursor);
    }
    ReportCellItemWithLinkedPic::mouseDoubleClickEvent(event);
}

// ---- bound texts ----

QString TextUnitItem::propertyLabel(int index)
{
    // An index without an entry gives an empty string, which the callers check for: 201 has a
    // label, 202 has none.
    for (const TextUnitLabel& label : kTextUnitLabels) {
        // The whole picture's temperatures say that they are its own, not a rule's.
        if (label.index == index)
            return index >= 251 && index <= 257 ? ruleMeasureName(label.key, QString()) : textUnitText(label.key);
    }
    return QString();
}

void TextUnitItem::refreshDocumentProperty()
{
    if (m_relevancyType != TextUnitDocumentProperty)
        return;
    // Without a model the text shown so far stays.
    CustomCellPropertyModel* model = ReportCellHooks::propertyModel();
    if (!model)
        return;
    setText(model->getDocumentPropertyLine(m_documentProperty));
}

void TextUnitItem::update(RadiometricCellItem* subject)
{
    // The sender is not needed: the refresh reads the facts of linkedCell() anew.
    Q_UNUSED(subject)
    refreshRadiometricProperty();
}

void TextUnitItem::subjectDestroyed(RadiometricCellItem* subject)
{
    ReportCellItemWithLinkedPic::subjectDestroyed(subject);
    // Drops the link and goes back to the bare label, so a value of the picture that is gone does
    // not stay on the page.
    showRadiometricPropertyLabel();
}

QString TextUnitItem::textWithoutPicture(int index)
{
    // The larger range is tested first, as 2003 would also pass the test for 1000. So 2003 gives
    // the temperature difference label, 1007 the rules label, 201 the label of its own table
    // entry, each with a colon, and an unknown index gives an empty text.
    if (index >= 2000)
        return textUnitText(QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "TemperatureDifference")) + QStringLiteral(":");
    if (index >= 1000)
        return textUnitText(QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "TheRules")) + QStringLiteral(":");
    const QString label = propertyLabel(index);
    return label.isEmpty() ? QString() : label + QStringLiteral(":");
}

void TextUnitItem::showPictureProperty()
{
    if (m_relevancyType != TextUnitPictureProperty)
        return;
    // With a linked picture the value is filled in; without one the label stands alone.
    if (linkedCell())
        refreshRadiometricProperty();
    else
        setText(textWithoutPicture(m_radioPropertyIndex));
}

void TextUnitItem::refreshRadiometricProperty()
{
    if (!linkedCell() || m_relevancyType != TextUnitPictureProperty)
        return;
    const PicturePropertyFacts facts = picturePropertyFactsOfCell(linkedCell());
    const int index = m_radioPropertyIndex;
    if (index >= 1000) {
        // Without its material the picture has no rules to show (and the text no other
        // picture's).
        if (facts.hasMaterial)
            refreshRuleProperty();
        else
            setText(textWithoutPicture(index));
        return;
    }
    const QString label = propertyLabel(index);
    // Indexes without a label, and 259, end here with the text unchanged.
    if (label.isEmpty() || index == 259)
        return;
    if (!facts.hasMaterial) {
        setText(textWithoutPicture(index));
        return;
    }
    QString value;
    if (index >= 251) {
        RuleResult global; // no whole-picture rule: every value is "not measured"
        if (const PictureRuleFact* rule = facts.globalRule())
            global = rule->result;
        // Besides 251, 253 and 255 only 257 can arrive here: other indexes from 251 up have no
        // label or are 259, and both cases have returned above. That makes the default branch the
        // centre temperature.
        switch (index) {
        case 251:
            value = ruleTemperatureValue(global.fMaxTemp, global.iMaxState);
            break;
        case 253:
            value = ruleTemperatureValue(global.fMinTemp, global.iMinState);
            break;
        case 255:
            value = ruleTemperatureValue(global.fAvgTemp, global.iAvgState);
            break;
        default:
            value = ruleTemperatureValue(global.fCenterTemp, global.iCenterState);
            break;
        }
    } else {
        value = picturePropertyValue(
            facts, index, textUnitText(QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "Unknown")));
    }
    setText(boundText(label, value));
}

void TextUnitItem::refreshRuleProperty()
{
    const PicturePropertyFacts facts = picturePropertyFactsOfCell(linkedCell());
    const int index = m_radioPropertyIndex;
    QString text;
    if (index >= 1000 && index < 2000) {
        std::vector<const PictureRuleFact*> rules;
        // Rules over the whole picture are left out before counting, so they do not shift the
        // places of the others. The pointers lead into the local facts, which must stay alive and
        // unchanged until the text is built.
        for (const PictureRuleFact& rule : facts.rules) {
            if (rule.type != RuleType_Global)
                rules.push_back(&rule);
        }
        // Six indexes belong to a rule: a name and a name with value for maximum, minimum and
        // average. Index 1009 gives n = 9, place 1 (the second rule), measure (9 % 6) / 2 = 1, the
        // minimum, and being odd it shows the value too.
        const int n = index - 1000;
        const size_t place = size_t(n / 6);
        const int measure = (n % 6) / 2;
        if (facts.rules.empty()) {
            text = textUnitText(QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "TheRules"))
                + QStringLiteral(":");
        } else if (place < rules.size()) {
            const RuleResult& r = rules[place]->result;
            const QString head = ruleMeasureName(kTextUnitRuleMeasures[measure], QString::fromStdString(r.strName));
            if (n % 2 == 1) {
                const float values[] = { r.fMaxTemp, r.fMinTemp, r.fAvgTemp };
                const int32_t states[] = { r.iMaxState, r.iMinState, r.iAvgState };
                text = boundText(head, ruleTemperatureValue(values[measure], states[measure]));
            } else {
                text = head;
            }
        }
    } else if (index >= 2000) {
        // Two indexes belong to a difference: 2004 and 2005 both give place 2, the even one its
        // title and the odd one its value. A place past the last difference leaves the text empty.
        const size_t place = size_t((index - 2000) / 2);
        if (facts.differences.empty()) {
            text = textUnitText(QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "TemperatureDifference"))
                + QStringLiteral(":");
        } else if (place < facts.differences.size()) {
            const PictureDifferenceFact& difference = facts.differences[place];
            if (index % 2 == 0)
                text = differenceTitle(difference, facts.ruleInfos());
            else
                text = boundText(textUnitText(QT_TRANSLATE_NOOP("Tarvik::TextUnitItem", "TemperatureDifferencUnitName")),
                                 differenceValue(difference));
        }
    }
    setText(text);
}

void TextUnitItem::showRadiometricPropertyLabel()
{
    setLinkedCell(nullptr);
    if (m_relevancyType != TextUnitPictureProperty)
        return;
    const QString label = propertyLabel(m_radioPropertyIndex);
    if (!label.isEmpty())
        setText(label + QStringLiteral(":"));
}

// ---- stored forms ----

bool TextUnitItem::writeXml(xmlNodePtr parent, ReportTemplatePackage* package)
{
    return writeCellElement(this, parent, package);
}

bool TextUnitItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    if (!cell || !package)
        return false;
    readPropertyXml(findXmlChildElement(cell, "property"), package);
    return true;
}

xmlNodePtr TextUnitItem::propertyXml(ReportTemplatePackage* package)
{
    xmlNodePtr property = ReportCellItemWithLinkedPic::propertyXml(package);
    if (!property)
        return nullptr;
    xmlNodePtr text = xmlNewNode(nullptr, BAD_CAST "text");
    if (!text)
        return property;
    // this-> is needed because the local node named text hides the method. A text still being
    // typed is included.
    newEscapedTextChild(text, "content", this->text());
    appendXmlChild(text, newXmlTextElement("size", xmlIntText(m_textSize)));
    appendXmlChild(text, newXmlTextElement("alignment", xmlIntText(alignment())));
    // rgb() is written as an unsigned decimal number with full alpha: opaque black, 0xFF000000,
    // becomes 4278190080.
    appendXmlChild(text, newXmlTextElement("textColor", std::to_string(m_textColor.rgb())));
    appendXmlChild(text, newXmlTextElement("textBold", std::string(m_bold ? "true" : "false")));
    appendXmlChild(text, newXmlTextElement("relevancyPropertyType", xmlIntText(m_relevancyType)));
    appendXmlChild(text, linkCellXml(package));
    appendXmlChild(text, newXmlTextElement("radioPropertyIndex", xmlIntText(m_radioPropertyIndex)));
    newEscapedTextChild(text, "documentProperty", m_documentProperty);
    appendXmlChild(property, text);
    return property;
}

bool TextUnitItem::readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package)
{
    CustomCellPropertyModel* model = ReportCellHooks::propertyModel();
    if (!model || !property || !package)
        return false;
    // From here to either return the setters only record, and the destructor lays the text out
    // once with the final font, alignment and content.
    const PropertyBatch batch(this);
    ReportCellItemWithLinkedPic::readPropertyXml(property, package);
    xmlNodePtr text = findXmlChildElement(property, "text");
    QString content = textUnitUnescapedChild(text, "content");
    setTextSize(textUnitChildIntOrZero(text, "size"));
    setAlignment(textUnitChildIntOrZero(text, "alignment"));
    if (textUnitHasChild(text, "textColor")) {
        // Base 10 matches the decimal form propertyXml() writes.
        const unsigned long argb
            = std::strtoul(xmlChildText(text, "textColor").c_str(), nullptr, 10);
        // Assigned without setTextColor(), because a setText() follows on both paths and shows the
        // text in this colour.
        m_textColor = QColor::fromRgba(QRgb(argb));
    }
    if (textUnitHasChild(text, "textBold"))
        setTextBold(xmlTextToBool(xmlChildText(text, "textBold")) ? 1 : 0);
    if (textUnitHasChild(text, "relevancyPropertyType"))
        setRelevancyPropertyType(xmlChildInt(text, "relevancyPropertyType"));
    if (m_relevancyType == TextUnitDocumentProperty && textUnitHasChild(text, "documentProperty")) {
        m_documentProperty = textUnitUnescapedChild(text, "documentProperty");
        // The saved content gives way to the line the model holds now, so a property changed since
        // the save shows its present value.
        content = model->getDocumentPropertyLine(m_documentProperty);
    } else if (m_relevancyType == TextUnitPictureProperty) {
        xmlNodePtr link = findXmlChildElement(text, "linkCell");
        // The link is restored only when both line and ordinal are present, as one without the
        // other names no cell.
        if (textUnitHasChild(link, "lineNum") && textUnitHasChild(link, "ordinalNum"))
            linkToCellAt(xmlChildInt(link, "lineNum"), xmlChildInt(link, "ordinalNum"));
        if (textUnitHasChild(text, "radioPropertyIndex"))
            m_radioPropertyIndex = xmlChildInt(text, "radioPropertyIndex");
        // The saved text and the property tree hold another picture's value: the text is the
        // page's own picture's (its label alone until that picture has its material, or when
        // the page holds none).
        setText(content);
        showPictureProperty();
        return true;
    }
    setText(content);
    return true;
}

QDataStream& TextUnitItem::serialize(QDataStream& stream)
{
    // Order and types are the stream format and must match readStreamForm(): alignment, maximum,
    // minimum, size, text, text size. The qint32 casts fix the width of the integers.
    stream << qint32(alignment()) << maximumUnitSize() << minimumUnitSize() << rectInParent().size()
           << text() << qint32(m_textSize);
    return stream;
}

void TextUnitItem::readStreamForm(QDataStream& stream, bool withSize)
{
    qint32 code = 0;
    QSize maximum;
    QSize minimum;
    QSizeF size;
    QString text;
    qint32 textSize = 0;
    // The values go into locals first. A stream that fails, or a text that is not read, leaves the
    // unit as it was, not half changed.
    stream >> code >> maximum >> minimum >> size;
    if (stream.status() != QDataStream::Ok
        || !readBoundedString(stream, &text, kTextUnitStreamTextCap))
        return;
    if (withSize)
        stream >> textSize;
    if (stream.status() != QDataStream::Ok)
        return;
    const PropertyBatch batch(this);
    setAlignment(code);
    setMaximumUnitSize(maximum.width(), maximum.height());
    // A stored minimum below 1 wide is passed over and the unit keeps the one it has.
    if (minimum.width() >= 1)
        setMinimumUnitSize(minimum.width(), minimum.height());
    setRectInParent(QRectF(rectInParent().topLeft(), size), true);
    // Set directly, since both branches below end in updateText() and show it. Without a stored
    // size the present one stays.
    m_text = text;
    if (withSize)
        setTextSize(textSize);
    else
        updateText();
}

QDataStream& TextUnitItem::deserialize(QDataStream& stream)
{
    readStreamForm(stream, false);
    return stream;
}

// ---- TextUnitItemV2 ----

TextUnitItemV2::TextUnitItemV2(int widthUnits, int heightUnits, int nodeFlags)
    : TextUnitItem(widthUnits, heightUnits, nodeFlags, nullptr)
{
}

int TextUnitItemV2::type() const
{
    return Type;
}

bool TextUnitItemV2::isTypeOf(int type) const
{
    return type == TextUnitItemV2TypeId || TextUnitItem::isTypeOf(type);
}

int TextUnitItemV2::cellKind() const
{
    return TextUnitV2CellKind;
}

QDataStream& TextUnitItemV2::deserialize(QDataStream& stream)
{
    // The same form as the base class reads, with the text size taken as well.
    readStreamForm(stream, true);
    return stream;
}

// ---- RadiometricNameItem ----

RadiometricNameItem::RadiometricNameItem(int widthUnits, int nodeFlags, QGraphicsItem* owner)
    : TextUnitItem(widthUnits, 1, nodeFlags, owner, WithoutPlaceholder())
{
    // The name is a passive label: it cannot be moved, selected or focused, and as it takes no
    // mouse button, the double click that opens a text unit for typing does not reach it.
    setFlag(ItemIsMovable, false);
    setFlag(ItemIsSelectable, false);
    setFlag(ItemIsFocusable, false);
    setAcceptedMouseButtons(Qt::NoButton);
    QFont font = defaultReportFont();
    font.setPixelSize(32);
    setFont(font);
    // Code 4 centres the name.
    setAlignment(4);
    updateName();
    fitHeightToText();
}

int RadiometricNameItem::type() const
{
    return Type;
}

bool RadiometricNameItem::isTypeOf(int type) const
{
    return type == RadiometricNameItemTypeId || TextUnitItem::isTypeOf(type);
}

void RadiometricNameItem::setName(const QString& name)
{
    m_name = name;
    // Kept equal to m_name, so that text() and name() agree.
    m_text = name;
    updateName();
    if (EditTextItem* item = textItem()) {
        QRectF r = rectInParent();
        r.setHeight(item->boundingRect().height());
        setRectInParent(r, true);
    }
    if (toReportCellItem(parentItem())) {
        auto* line = dynamic_cast<QGraphicsWidget*>(parentItem()->parentItem());
        if (line && line->layout()) {
            // activate() does nothing on a layout that counts as up to date, so it has to be
            // invalidated first for the line to take in the new height.
            line->layout()->invalidate();
            line->layout()->activate();
        }
    }
    // Qualified because the update() that takes a picture cell hides the repainting one.
    QGraphicsItem::update();
}

QString RadiometricNameItem::name() const
{
    return m_name;
}

void RadiometricNameItem::updateText()
{
    // m_text is the source here, so a setText() renames the label as well.
    m_name = m_text;
    updateName();
    fitHeightToText();
}

void RadiometricNameItem::updateName()
{
    EditTextItem* item = textItem();
    if (!item)
        return;
    setTextWidthOf(item, rectInParent().width());
    // An empty name is shown as empty, with no placeholder, and the colour below is opaque black
    // whatever m_textColor holds.
    m_placeholderShown = false;
    item->setDefaultTextColor(QColor(0, 0, 0, 255));
    // The picture cell shows its name again with every layout of its parts.
    showPlainText(item, m_name);
}

} // namespace Tarvik
