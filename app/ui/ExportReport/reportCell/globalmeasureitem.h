// The picture-wide measurement parameters of the linked picture: distance, humidity,
// emissivity, reflected and ambient temperature, one shown field per row. Values are kept in
// metres and degrees Celsius and shown in the units of the settings, so a unit change only
// writes the rows again. GlobalMeasureItem reads the kind-11 record, GlobalMeasureItemV2 the
// kind-23 record (no rectangle, a qint32 entry count), GlobalMeasureItemV3 the kind-32 record;
// all are saved as kind 32. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/infotableitem.h"

namespace Tarvik {

class GlobalMeasureItem : public FieldRowsTableItem
{
public:
    enum { Type = GlobalMeasureItemTypeId };
    static constexpr int kFieldCount = 5;
    static constexpr int kMaxRows = 5;

    explicit GlobalMeasureItem(int widthUnits);
    ~GlobalMeasureItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    // The property, the link, then, unlinked, the labels with empty values.
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    int latestCellKind() const override;
    void tempUnitChanged(int previous, int current) override;
    void lengthUnitChanged(int previous, int current) override;
    std::string typeName() const override;
    // Sets the map only; the rows follow with the link.
    bool readVisConfigXml(xmlNodePtr visConfig) override;

    void rebuildRows() override;
    QString labelOf(int key) const override;
    QString tableTitle() const override;
    QString shownValue(int key, const QString& kept) const override;

    static QString fieldLabel(int key);
};

class GlobalMeasureItemV2 : public GlobalMeasureItem
{
public:
    enum { Type = GlobalMeasureItemV2TypeId };

    // Always 32 units wide.
    explicit GlobalMeasureItemV2(int widthUnits = 32);
    ~GlobalMeasureItemV2() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    int cellKind() const override;
};

class GlobalMeasureItemV3 : public GlobalMeasureItem
{
public:
    enum { Type = GlobalMeasureItemV3TypeId };

    explicit GlobalMeasureItemV3(int widthUnits);
    ~GlobalMeasureItemV3() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    int cellKind() const override;
};

} // namespace Tarvik
