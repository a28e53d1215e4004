// The measurement parameters of every rule of the linked picture except the whole-picture
// rule: emissivity, reflected temperature and distance, one row per rule and shown parameter,
// labelled "<rule name>:<parameter>". Values are kept in degrees Celsius and metres and shown
// in the units of the settings. ExpertMeasureItem reads the kind-12 record,
// ExpertMeasureItemV2 the kind-22 record (no rectangle, a qint32 entry count) and
// ExpertMeasureItemV3 the kind-31 record; all are saved as kind 31. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/infotableitem.h"

#include <QList>

namespace Tarvik {

class ExpertMeasureItem : public InfoTableItem
{
public:
    enum { Type = ExpertMeasureItemTypeId };
    static constexpr int kFieldCount = 3;

    explicit ExpertMeasureItem(int widthUnits);
    ~ExpertMeasureItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    // The property, the link; unlinked, the table is emptied.
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    int latestCellKind() const override;
    // Both rebuild only while the linked picture is in the picture cache.
    void tempUnitChanged(int previous, int current) override;
    void lengthUnitChanged(int previous, int current) override;
    std::string typeName() const override;
    bool readVisConfigXml(xmlNodePtr visConfig) override;

    void setFieldVisible(int key, bool shown) override;
    void rebuildRows() override;
    void resetFields() override;
    void writeFieldsToCells(const std::vector<int>& shownIds);
    void adjustRowsForVisibility(bool shown);

    // The listed rules (all but the whole-picture rule); -1 before the first rebuild.
    int ruleCount() const;
    // Three (label, kept value) pairs per listed rule, fields 0, 1, 2.
    QList<FieldText> fieldTextList() const;

    static QString fieldLabel(int key);

protected:
    bool acceptsFieldKey(int key) const override;

private:
    void initVisibility();
    void rebuildIfPictureCached();
    // Sets the known entries into the map; the ids shown, in the given order.
    std::vector<int> takeEntries(const std::vector<std::pair<int, bool>>& entries);

    QList<FieldText> m_list;
    int m_ruleCount = -1;
};

class ExpertMeasureItemV2 : public ExpertMeasureItem
{
public:
    // Always 32 units wide.
    explicit ExpertMeasureItemV2(int widthUnits = 32);
    ~ExpertMeasureItemV2() override;
    int cellKind() const override;
};

class ExpertMeasureItemV3 : public ExpertMeasureItem
{
public:
    explicit ExpertMeasureItemV3(int widthUnits);
    ~ExpertMeasureItemV3() override;
    int cellKind() const override;
};

} // namespace Tarvik
