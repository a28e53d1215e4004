// The camera that took the linked picture: model, serial number (its last 9 characters) and
// shooting time, one shown field per row. InstrumentInfoItem reads the kind-6 record,
// InstrumentInfoItemV2 the kind-21 record (no rectangle, a qint32 entry count) and
// InstrumentInfoItemV3 the kind-33 record; all are saved as kind 33. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/infotableitem.h"

namespace Tarvik {

class InstrumentInfoItem : public FieldRowsTableItem
{
public:
    enum { Type = InstrumentInfoItemTypeId };
    static constexpr int kFieldCount = 3;
    static constexpr int kMaxRows = 3;

    explicit InstrumentInfoItem(int widthUnits);
    ~InstrumentInfoItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    int latestCellKind() const override;
    std::string typeName() const override;
    bool readVisConfigXml(xmlNodePtr visConfig) override;

    void rebuildRows() override;
    QString labelOf(int key) const override;
    QString tableTitle() const override;

    static QString fieldLabel(int key);
    // The text up to the first NUL, then its last 9 characters.
    static QString shortSerialNumber(const std::string& serial);
};

class InstrumentInfoItemV2 : public InstrumentInfoItem
{
public:
    enum { Type = InstrumentInfoItemV2TypeId };

    // Always 32 units wide.
    explicit InstrumentInfoItemV2(int widthUnits = 32);
    ~InstrumentInfoItemV2() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    int cellKind() const override;
};

class InstrumentInfoItemV3 : public InstrumentInfoItem
{
public:
    enum { Type = InstrumentInfoItemV3TypeId };

    explicit InstrumentInfoItemV3(int widthUnits);
    ~InstrumentInfoItemV3() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    int cellKind() const override;
};

} // namespace Tarvik
