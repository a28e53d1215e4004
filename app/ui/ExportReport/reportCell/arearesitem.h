// The measured object area of every area rule of the linked picture, one row per rule (rule
// name, area in the area unit of the settings), each row hideable. While the picture is not
// analysed or cannot measure areas the table shows one grey placeholder row. The rows are
// made again, all shown, at every rebuild. AreaResItem reads the kind-27 record (no rectangle,
// a qint32 entry count), AreaResItemV2 the kind-34 record; both are saved as kind 34 and both
// write the "areaResultCell" element. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/infotableitem.h"

#include <QColor>

namespace Tarvik {

class AreaResItem : public InfoTableItem
{
public:
    enum { Type = AreaResItemTypeId };

    explicit AreaResItem(int widthUnits);
    ~AreaResItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    // The link first (which rebuilds the rows), then the property.
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    int latestCellKind() const override;
    void lengthUnitChanged(int previous, int current) override;
    std::string typeName() const override;
    bool readVisConfigXml(xmlNodePtr visConfig) override;

    void setFieldVisible(int key, bool shown) override;
    void rebuildRows() override;
    void resetFields() override;
    void writeFieldsToCells();

    // False while the placeholder row is shown.
    bool hasAreaData() const;

    static QString placeholderText();
    static const QColor kPlaceholderColor;

protected:
    // Row keys are positions of area rules: any key is taken.
    bool acceptsFieldKey(int key) const override;

private:
    bool m_areaData = true;
};

class AreaResItemV2 : public AreaResItem
{
public:
    explicit AreaResItemV2(int widthUnits = 0);
    ~AreaResItemV2() override;
    int cellKind() const override;
};

} // namespace Tarvik
