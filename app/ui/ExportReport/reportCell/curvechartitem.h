// The curve chart cell: the temperatures along one line or polyline rule of the linked
// radiometric picture cell, against the sample number, drawn by the chart kit at about half
// the cell's size, scaled to the cell and kept as PNG bytes in the application's byte cache.
// GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/chartcellsupport.h"
#include "app/ui/ExportReport/reportCell/reportcellitemwithlinkedpic.h"
#include "app/ui/graphicsItem/outputpixmap.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace Tarvik {

enum : int {
    CurveChartTypeId = 65805,
    CurveChartCellKind = 13,
};

struct CurveSeries
{
    std::vector<int32_t> samples;   // 1/8192 degree Celsius
    QColor colour;                  // carried, not drawn
    QString name;
};

class CurveChartItem : public ReportCellItemWithLinkedPic, public OutputPixmap
{
public:
    enum { Type = CurveChartTypeId };

    CurveChartItem(int widthUnits, int heightUnits);
    ~CurveChartItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    bool writeXml(xmlNodePtr parent, ReportTemplatePackage* package) override;
    // Unit sizes, rectangle, the linked cell's line and index (-1 each without link), rule.
    QDataStream& serialize(QDataStream& stream) override;
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    void tempUnitChanged(int previous, int current) override;
    // The base's property element and "linkRule".
    xmlNodePtr propertyXml(ReportTemplatePackage* package) override;
    std::string typeName() const override;
    bool readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package) override;
    // Links and selects the picture's smallest line rule (an empty chart without one).
    void setLinkedCell(RadiometricCellItem* cell) override;

    void update(RadiometricCellItem* subject) override;
    void subjectDestroyed(RadiometricCellItem* subject) override;
    // Taken off its page by the editor: the curve empties, the link stays.
    void subjectRemoved(RadiometricCellItem* subject) override;

    // The chart drawn at its working size; null when there is nothing to draw.
    QPixmap pixmap() override;
    // The cached chart at the cell's size (drawn and cached again when the cache lost it).
    QPixmap viewPixmap() override;
    // The chart, or the default picture when there is nothing to draw.
    QPixmap exportPixmap() override;

    // Adds the rule's temperatures when the linked picture has it as a line rule, and
    // redraws; the callers clear the series first.
    void setLinkedRule(uint32_t rule);
    // The first rule of the series, -1 without one.
    int linkedRule() const;
    void clearSeries();
    const std::map<uint32_t, CurveSeries>& series() const;
    void redraw();
    const ChartPictureCache& pictureCache() const;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    std::map<uint32_t, CurveSeries> m_series;
    ChartPictureCache m_cache;
};

} // namespace Tarvik
