// The test conditions of an inspection: fourteen label / value pairs, two pairs per row, eight
// values from the linked picture (measurement parameters, shooting time, file name, camera)
// and the others typed by the user into selectable value cells. Shown fields are packed in
// key order. DeviceInfoItem reads the kind-5 record, DeviceInfoItemV2 the kind-24 record;
// both are saved as kind 24. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/infotableitem.h"

namespace Tarvik {

class DeviceInfoItem : public InfoTableItem
{
public:
    enum { Type = DeviceInfoItemTypeId };
    static constexpr int kFieldCount = 14;
    static constexpr int kMaxRows = 7;

    explicit DeviceInfoItem(int widthUnits);
    ~DeviceInfoItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    int latestCellKind() const override;
    void tempUnitChanged(int previous, int current) override;
    void lengthUnitChanged(int previous, int current) override;
    std::string typeName() const override;
    // Also takes the typed values from the read cells (see takeTypedValuesFromCells).
    bool readVisConfigXml(xmlNodePtr visConfig) override;

    void setFieldVisible(int key, bool shown) override;
    void rebuildRows() override;
    void resetFields() override;
    // A value typed into the value cell at a shown position (row * 2, + 1 for column 3).
    void setUnitCellText(int position, const QString& text);
    void adjustRowsForVisibility(bool shown);
    void writeFieldsToCells();

    // The translated label of a field key; empty for other keys.
    static QString fieldLabel(int key);
    // Whether the user types the field's value (picture data fill the others).
    static bool isTypedField(int key);

    // A value cell the picture fills is written with an empty text.
    xmlNodePtr cellXml(ReportTemplatePackage* package, int row, int column) override;

protected:
    bool acceptsFieldKey(int key) const override;
    bool readsFieldMap() const;

private:
    void initFields();
    // Typed values read with the table, at the positions of the map just read.
    void takeTypedValuesFromCells();
};

class DeviceInfoItemV2 : public DeviceInfoItem
{
public:
    enum { Type = DeviceInfoItemV2TypeId };

    explicit DeviceInfoItemV2(int widthUnits);
    ~DeviceInfoItemV2() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    int cellKind() const override;
};

} // namespace Tarvik
