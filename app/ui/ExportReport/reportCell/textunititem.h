// Minimal stand-in until the full implementation lands
// The free text cell of a report and the one-line caption under a radiometric picture cell:
// a text item child whose wrapped text sets the cell's height. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/reportcellitemwithlinkedpic.h"

#include <QString>

class QGraphicsTextItem;

namespace Tarvik {

enum : int {
    TextUnitItemTypeId = 65807,
};

class TextUnitItem : public ReportCellItemWithLinkedPic
{
public:
    enum { Type = TextUnitItemTypeId };

    // A cell of width x height units; option is the node margin argument of the base.
    TextUnitItem(int widthUnits, int heightUnits, int option, QGraphicsItem* parent = nullptr);

    int type() const override;
    bool isTypeOf(int type) const override;
    int cellKind() const override;
    int latestCellKind() const override;
    std::string typeName() const override;
    // The unit block, then the text.
    QDataStream& serialize(QDataStream& stream) override;
    QDataStream& deserialize(QDataStream& stream) override;
    void update(RadiometricCellItem* subject) override;

    QString text() const;
    // Stores the text and lays it out.
    void setText(const QString& text);
    // Wraps the text to the cell's width and fits the cell's height to it.
    void updateText();
    int textSize() const;
    // The text's pixel size.
    void setTextSize(int size);
    // 1 left, 2 right, 4 centred; anything else left.
    void setAlignment(int code);
    // 1 left, 2 right, 4 centred, 0 otherwise.
    int alignment() const;
    QGraphicsTextItem* textItem() const;

private:
    void fitHeightToText();

    QString m_text;
    int m_textSize = 32;
    QGraphicsTextItem* m_textItem = nullptr;
};

// The caption of a radiometric picture cell: one centred line, not movable, selectable or
// focusable, a child of the picture cell.
class RadiometricNameItem : public TextUnitItem
{
public:
    enum { Type = RadiometricNameItemTypeId };

    RadiometricNameItem(int widthUnits, int option, QGraphicsItem* owner);

    int type() const override;
    bool isTypeOf(int type) const override;

    // The caption shown.
    void setName(const QString& name);
    QString name() const;

private:
    QString m_name;
};

} // namespace Tarvik
