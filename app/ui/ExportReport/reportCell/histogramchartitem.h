// The histogram chart cell: the temperatures of one rule of the linked radiometric picture
// cell sorted into equal groups between their minimum and maximum, each group drawn as a bar
// of its share in percent by the chart kit, scaled to the cell and kept as PNG bytes in the
// application's byte cache. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/chartcellsupport.h"
#include "app/ui/ExportReport/reportCell/reportcellitemwithlinkedpic.h"
#include "app/ui/graphicsItem/outputpixmap.h"

#include <cstdint>
#include <vector>

namespace Tarvik {

enum : int {
    HistogramChartTypeId = 65799,
    HistogramChartCellKind = 7,
};

class HistogramChartItem : public ReportCellItemWithLinkedPic, public OutputPixmap
{
public:
    enum { Type = HistogramChartTypeId };

    // The group counts the panel offers; a count read from a template is kept within them.
    static constexpr int kMinGroupCount = 2;
    static constexpr int kMaxGroupCount = 64;

    HistogramChartItem(int widthUnits, int heightUnits);
    ~HistogramChartItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    bool writeXml(xmlNodePtr parent, ReportTemplatePackage* package) override;
    // Unit sizes, rectangle, the linked cell's line and index (-1 each without link), rule;
    // the group count is not stored.
    QDataStream& serialize(QDataStream& stream) override;
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    void tempUnitChanged(int previous, int current) override;
    QVariant cellChange(int change, const QVariant& value) override;
    // The base's property element, "linkRule" and "groupCount".
    xmlNodePtr propertyXml(ReportTemplatePackage* package) override;
    std::string typeName() const override;
    bool readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package) override;
    // Links and selects the picture's smallest rule.
    void setLinkedCell(RadiometricCellItem* cell) override;

    void update(RadiometricCellItem* subject) override;
    void subjectDestroyed(RadiometricCellItem* subject) override;
    void subjectRemoved(RadiometricCellItem* subject) override;

    // The histogram drawn at its working size; null without groups or samples.
    QPixmap pixmap() override;
    // The cached histogram at the cell's size.
    QPixmap viewPixmap() override;
    // The histogram, or the default picture when there is nothing to draw.
    QPixmap exportPixmap() override;

    void setGroupCount(int count);
    int groupCount() const;
    // Takes the rule's temperatures from the linked picture and recomputes; an unknown rule
    // changes nothing.
    void setLinkedRule(uint32_t rule);
    uint32_t linkedRule() const;
    // Sorts the samples into the groups (only while the cell is visible); a count below 1
    // leaves no group to draw.
    void recompute();
    void redraw();

    const std::vector<int32_t>& samples() const;
    const std::vector<double>& groups() const;
    double minimumTemperature() const;
    double maximumTemperature() const;
    const ChartPictureCache& pictureCache() const;

private:
    uint32_t m_rule = 0;
    std::vector<int32_t> m_samples;
    std::vector<double> m_groups;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    int m_groupCount = 25;
    ChartPictureCache m_cache;
};

} // namespace Tarvik
