// The free text cell of a report page and the one-line caption under a radiometric picture
// cell. A text unit holds one paragraph in a chosen pixel size, colour, boldness and
// horizontal alignment, shown by a child text item whose wrapped text sets the cell's height.
// Its text is typed by the user (double-click) or bound to a document property of the report
// or to a property of the linked picture cell, which it follows. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/reportcellitemwithlinkedpic.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

#include <QColor>
#include <QCoreApplication>
#include <QGraphicsTextItem>
#include <QString>
#include <QTextOption>

#include <optional>

namespace Tarvik {

enum : int {
    TextUnitItemTypeId = 65807,
    TextUnitItemV2TypeId = 65829,
};

enum TextUnitKind : int {
    TextUnitCellKind = 15,
    TextUnitV2CellKind = 37,
};

// What a text unit shows: 0 its own text, 1 a document property, 2 a property of the linked
// picture cell (other values behave as 0).
enum TextUnitRelevancy : int {
    TextUnitFreeText = 0,
    TextUnitDocumentProperty = 1,
    TextUnitPictureProperty = 2,
};

// The area of a text unit: it keeps the rectangle but draws nothing and has no shape (the
// text item draws the text).
class TextAreaEntity : public RectAreaEntity
{
public:
    QPainterPath shape() const override;
    void paint(QPainter* painter) override;
};

// The editable text item of a text unit. While editing: Alt+Return inserts a line break,
// Return or Enter ends editing, Ctrl+V inserts the clipboard's plain text (at most 65536
// characters) and the context menu is not shown. Losing the focus ends editing too, and the
// unit takes the typed text.
class EditTextItem : public QGraphicsTextItem
{
    Q_OBJECT
public:
    static constexpr int kMaxPasteChars = 65536;

    explicit EditTextItem(QGraphicsItem* parent = nullptr);

    bool isEditing() const;
    // Interaction off; the owning text unit takes the plain text.
    void finishEditing();

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitOwner();
};

class TextUnitItem : public ReportCellItemWithLinkedPic
{
public:
    enum { Type = TextUnitItemTypeId };

    // A cell of width x height units with the node set (1: left and right handles), its text
    // item and its panel; free text, placeholder shown, 148 px, black, not bold. Made while a
    // line layout batch is open (a page or a paste being read), the cell shows the placeholder
    // and fits its height when the batch closes or its text item is asked for, whichever is
    // first: its reader gives it the text to show before.
    TextUnitItem(int widthUnits, int heightUnits, int nodeFlags, QGraphicsItem* parent = nullptr);
    ~TextUnitItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    int cellKind() const override;
    int latestCellKind() const override;
    std::string typeName() const override;
    QVariant cellChange(int change, const QVariant& value) override;

    // "Cell" with id, serialNum, type, linkCell and property (the text settings in "text").
    bool writeXml(xmlNodePtr parent, ReportTemplatePackage* package) override;
    // Reads the "property" child only (a bound cell's link is in its "text" element).
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    xmlNodePtr propertyXml(ReportTemplatePackage* package) override;
    // False, with nothing changed, without a registered property model or for null arguments.
    bool readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package) override;
    // Alignment, unit sizes, the rectangle's size, the text, the text size.
    QDataStream& serialize(QDataStream& stream) override;
    // The same without the text size; a stream that fails applies nothing.
    QDataStream& deserialize(QDataStream& stream) override;

    // The linked picture changed: a bound cell shows the property's new value.
    void update(RadiometricCellItem* subject) override;
    // The linked picture goes: a bound cell keeps the property's label.
    void subjectDestroyed(RadiometricCellItem* subject) override;

    // The saved text (the typed text while editing); empty without text item.
    QString text() const;
    void setText(const QString& text);
    // Wraps the text to the cell's width (the placeholder when it is empty) and fits the
    // cell's height to it.
    virtual void updateText();
    // Gives the cell the height of its wrapped text.
    void fitHeightToText();

    // 1 left, 2 right, 4 centred; 0 for anything else or without text item.
    int alignment() const;
    // 1 left, 2 right, 4 centred, anything else plain left; no layout pass.
    void setAlignment(int code);
    int textSize() const;
    // Pixel size; the sizes of the older scale 36, 38, 80, 120 become 32, 42, 85, 148. A size
    // outside 1..1000 is brought into it.
    void setTextSize(int size);
    QColor textColor() const;
    void setTextColor(const QColor& colour);
    int textBold() const;
    void setTextBold(int bold);
    // The text item's font; no layout pass.
    void setFont(const QFont& font);
    EditTextItem* textItem() const;
    bool placeholderShown() const;

    int relevancyPropertyType() const;
    // Stores the type, sets the tool tip and, while the placeholder is shown, hides it for a
    // bound cell.
    void setRelevancyPropertyType(int type);
    // The chosen property of the picture tree (its value or name identifier); -1 none.
    int radioPropertyIndex() const;
    void setRadioPropertyIndex(int index);
    // The chosen item of the document tree: a guid, followed by "key" for the name.
    QString documentProperty() const;
    void setDocumentProperty(const QString& reference);

    // A cell bound to a document property shows its "name : value" from the editor's model.
    void refreshDocumentProperty();
    // A cell bound to a picture property shows "label:value" from the linked picture.
    void refreshRadiometricProperty();
    // Rule (1000..1999) and temperature-difference (2000 and up) properties.
    void refreshRuleProperty();
    // Unlinks; a cell bound to a picture property keeps "label:".
    void showRadiometricPropertyLabel();
    // A cell bound to a picture property shows its own picture's value in the one form
    // "label:value": the linked picture's, or "label:" without a link or a material.
    void showPictureProperty();

    // Called by the text item when editing ends.
    void takeEditedText(const QString& text);

protected:
    // A cell whose text item starts empty, laid out by the subclass (the caption).
    struct WithoutPlaceholder
    {
    };
    TextUnitItem(int widthUnits, int heightUnits, int nodeFlags, QGraphicsItem* parent, WithoutPlaceholder);

    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    // Makes the text item once (its text shown with updateText when shown).
    void createTextItem(bool shown = true);
    // The translated label of a picture property index; empty for an index without one.
    static QString propertyLabel(int index);
    // "label:" of an index when there is no picture to take a value from.
    static QString textWithoutPicture(int index);

    EditTextItem* m_textItem = nullptr;
    QString m_text;
    bool m_placeholderShown = true;
    int m_textSize = 148;
    QColor m_textColor{0, 0, 0, 255};
    int m_bold = 0;
    int m_relevancyType = TextUnitFreeText;
    int m_radioPropertyIndex = -1;
    QString m_documentProperty;

    // Reads the fields of the stream form (the text size when withSize) and applies them
    // when the stream is still good.
    void readStreamForm(QDataStream& stream, bool withSize);

    // While one is open, the text item takes what the cell's setters give it in one pass when
    // the last one closes: a reader sets the size, alignment, boldness, binding and text one
    // after the other, and each of them laid the document out again (the text shown is only
    // the last one's). The cell's own values (text, size, colour, alignment) are current
    // inside the batch; the text item and the cell's height are not.
    class PropertyBatch
    {
    public:
        explicit PropertyBatch(TextUnitItem* unit);
        ~PropertyBatch();
        PropertyBatch(const PropertyBatch&) = delete;
        PropertyBatch& operator=(const PropertyBatch&) = delete;

    private:
        TextUnitItem* m_unit;
    };

private:
    // What a batch leaves for its end to show.
    enum class PendingShow { Nothing, Text, BoundEmpty, Placeholder };

    // The placeholder in the given colour with 40 % opacity.
    void showPlaceholder(const QColor& colour);
    bool inBatch() const { return m_batchDepth > 0; }
    void finishBatch();
    // The line layout batch the cell was made in closes (or its text item is asked for).
    static void showAtBatchEnd(void* unit);
    void releaseLineBatch();
    // The text item's font and option, or what a batch keeps for it.
    QFont currentFont() const;
    QTextOption currentTextOption() const;
    void applyFont(const QFont& font);
    void applyTextOption(const QTextOption& option);
    // The text item takes the cell's width (and the cell its text's height) when it differs.
    void followWidth();

    int m_batchDepth = 0;
    bool m_heldByLineBatch = false;
    PendingShow m_pendingShow = PendingShow::Nothing;
    bool m_widthPending = false;
    std::optional<QFont> m_pendingFont;
    std::optional<QTextOption> m_pendingOption;
};

// The text unit the editor adds: it also restores its text size from the stream form.
class TextUnitItemV2 : public TextUnitItem
{
public:
    enum { Type = TextUnitItemV2TypeId };

    TextUnitItemV2(int widthUnits, int heightUnits, int nodeFlags);

    int type() const override;
    bool isTypeOf(int type) const override;
    int cellKind() const override;
    QDataStream& deserialize(QDataStream& stream) override;
};

// The caption of a radiometric picture cell: one centred line, not movable, selectable or
// focusable, a child of the picture cell; an empty name shows nothing.
class RadiometricNameItem : public TextUnitItem
{
public:
    enum { Type = RadiometricNameItemTypeId };

    RadiometricNameItem(int widthUnits, int nodeFlags, QGraphicsItem* owner);

    int type() const override;
    bool isTypeOf(int type) const override;

    // Shows the name, takes the height of its text and lets the owner's line lay out again.
    void setName(const QString& name);
    QString name() const;
    // Wraps the name to the caption's width, in black.
    void updateName();
    // The caption's text is its name: never a placeholder.
    void updateText() override;

private:
    QString m_name;
};

} // namespace Tarvik
