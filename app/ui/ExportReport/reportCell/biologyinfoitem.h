// One wrapping, unselectable text cell under a title that shows the linked offline picture's
// text; a text read with the cell's XML stays until the picture cell changes. It has no field
// list; its record is the information tables' record without the visible-field map (kind 30).
// GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/infotableitem.h"

namespace Tarvik {

class BiologyInfoItem : public InfoTableItem
{
public:
    enum { Type = BiologyInfoItemTypeId };

    explicit BiologyInfoItem(int widthUnits);
    ~BiologyInfoItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    // The link first (which refreshes the text), then the property with the read text.
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    QDataStream& serialize(QDataStream& stream) override;
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    int latestCellKind() const override;
    std::string typeName() const override;
    // The table's property, without "visConfig".
    xmlNodePtr propertyXml(ReportTemplatePackage* package) override;
    bool readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package) override;
    // Links only radiometric picture cells; null or another kind keeps the current link.
    void setLinkedCell(RadiometricCellItem* cell) override;
    void update(RadiometricCellItem* subject) override;

    // The cell's text from the linked picture; empty when unlinked.
    void refreshText();
    void setInfoText(const QString& text);

    // No fields: these refresh the text (setFieldVisible does nothing).
    void setFieldVisible(int key, bool shown) override;
    void rebuildRows() override;
    void resetFields() override;

    static constexpr int kMaxRows = 1;
};

} // namespace Tarvik
