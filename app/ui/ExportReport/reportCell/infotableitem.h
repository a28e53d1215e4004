// The tables that show a linked picture's data (device, instrument, picture, biology, expert
// and global measurement, area results): a visible-field map and a field-text map beside the
// grid, the "visConfig" element of their XML, the record that every version of them writes
// and the three record layouts their older versions are read in, and the picture data they
// are filled from. GUI thread only.
#pragma once

#include "app/model/reportModel/picturepropertyfacts.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"

#include <QPair>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace Tarvik {

class RadiometricCellItem;

enum : int {
    DeviceInfoItemTypeId = 65797,
    InstrumentInfoItemTypeId = 65798,
    GlobalMeasureItemTypeId = 65803,
    ExpertMeasureItemTypeId = 65804,
    BiologyInfoItemTypeId = 65808,
    InstrumentInfoItemV2TypeId = 65813,
    GlobalMeasureItemV2TypeId = 65815,
    DeviceInfoItemV2TypeId = 65816,
    AreaResItemTypeId = 65819,
    GlobalMeasureItemV3TypeId = 65824,
    InstrumentInfoItemV3TypeId = 65825,
    PictureInfoItemTypeId = 65828,
};

enum InfoTableCellKind : int {
    DeviceInfoCellKind = 5,
    InstrumentInfoCellKind = 6,
    GlobalMeasureCellKind = 11,
    ExpertMeasureCellKind = 12,
    InstrumentInfoV2CellKind = 21,
    ExpertMeasureV2CellKind = 22,
    GlobalMeasureV2CellKind = 23,
    DeviceInfoV2CellKind = 24,
    AreaResCellKind = 27,
    BiologyInfoCellKind = 30,
    ExpertMeasureV3CellKind = 31,
    GlobalMeasureV3CellKind = 32,
    InstrumentInfoV3CellKind = 33,
    AreaResV2CellKind = 34,
    PictureInfoCellKind = 36,
};

// What a table reads of its linked picture cell.
struct LinkedPictureData
{
    // The picture cell has a material path.
    bool hasPath = false;
    // The material was found on the page (facts.hasMaterial) and whether its data are there.
    bool analysed = false;
    // The material can measure object areas.
    bool areaCapable = false;
    // The picture is in the application's picture cache.
    bool pictureCached = false;
    // The offline picture's text for the biology table; null when the picture gives none.
    QString offlineText;
    PicturePropertyFacts facts;
};

// The data of a picture cell: through the source set below when there is one (tests set
// theirs; an empty function removes it), else from the cell's material on its page, whose
// analysis the look-up starts when it is needed (the cell tells its linked cells when it ends).
using LinkedPictureSource = std::function<LinkedPictureData(RadiometricCellItem*)>;
void setLinkedPictureSource(LinkedPictureSource source);
LinkedPictureData linkedPictureData(RadiometricCellItem* cell);
LinkedPictureData pictureCellData(RadiometricCellItem* cell);

// Shown values in the units of the settings, read anew on every call: a Celsius value with one
// decimal and the unit's symbol, a metre value the same way, an area (square millimetres) in
// the area unit rounded half away from zero to two decimals through a 64-bit integer, a space
// and the symbol.
QString infoTemperatureText(double celsius);
QString infoLengthText(double metres);
QString infoAreaText(int64_t squareMillimetres);
// "yyyy-MM-dd hh:mm:ss" in local time; empty for 0, all bits set and 4291722061.
QString infoShootTimeText(int64_t seconds);

class InfoTableItem : public TableUnitItem
{
public:
    using FieldText = QPair<QString, QString>;

    InfoTableItem(int widthUnits, int rows, int columns);
    ~InfoTableItem() override;

    // "Cell" with id, serialNum, type, linkCell and property.
    bool writeXml(xmlNodePtr parent, ReportTemplatePackage* package) override;
    // The property first, then the link.
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    // The table's property, then "visConfig".
    xmlNodePtr propertyXml(ReportTemplatePackage* package) override;
    bool readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package) override;
    // The record with the visible-field map; "pageObj is nullptr" and nothing written off a page.
    QDataStream& serialize(QDataStream& stream) override;
    // The base linking, then rebuildRows.
    void setLinkedCell(RadiometricCellItem* cell) override;
    void update(RadiometricCellItem* subject) override;
    // Clears the link, then resetFields.
    void subjectDestroyed(RadiometricCellItem* subject) override;

    // One "visible" child per map entry in ascending key: attribute id, text "true"/"false".
    virtual xmlNodePtr visConfigXml();
    virtual bool readVisConfigXml(xmlNodePtr visConfig);

    virtual void setFieldVisible(int key, bool shown) = 0;
    virtual void rebuildRows() = 0;
    virtual void resetFields() = 0;

    std::map<int, bool> visibleFields() const;
    std::map<int, FieldText> fieldTexts() const;

    // Record counts beyond this make the record corrupt.
    static constexpr quint32 kMaxRecordEntries = 64;

protected:
    enum class RecordLayout {
        NoFieldMap,      // fields 1 to 8
        Int32FieldMap,   // fields 1 to 5, 7, 8 (no rectangle), a qint32 count and the entries
        FullFieldMap,    // fields 1 to 8, a quint64 count and the entries
    };
    struct Record
    {
        qint32 alignment = 0;
        qint32 rows = 0;
        qint32 columns = 0;
        QSize maximum;
        QSize minimum;
        QRectF rect;
        bool hasRect = false;
        qint32 linkLine = -1;
        qint32 linkIndex = -1;
        std::vector<std::pair<int, bool>> entries;
    };

    // Fields 1 to 8 of the record, then, withFieldMap, the quint64 count and the entries.
    void writeRecord(QDataStream& stream, bool withFieldMap);
    // Reads a whole record; false (stream status not Ok) when it cannot be read whole or a
    // count is out of bounds, which sets ReadCorruptData.
    static bool readRecord(QDataStream& stream, RecordLayout layout, Record* record);
    // Links the picture cell the record names; false after the warning when there is none.
    bool applyRecordLink(const Record& record);
    // Alignment, rows (clamped to maxRows), the unit sizes and, when applyRect, the rectangle.
    void applyRecordShape(const Record& record, int maxRows, bool applyRect);
    // Whether the key is one of the table's fields (others from files are ignored).
    virtual bool acceptsFieldKey(int key) const;
    // The "visible" children of a "visConfig" element (id decimal, shown for "true").
    static std::vector<std::pair<int, bool>> readVisibleEntries(xmlNodePtr visConfig);
    // Entries set into the visible-field map, keys the table does not know left out.
    void setVisibleEntries(const std::vector<std::pair<int, bool>>& entries);

    bool onPage() const;
    // The linked cell when it is a radiometric picture cell.
    RadiometricCellItem* linkedPicture() const;
    std::vector<int> shownKeys() const;
    int hiddenCount() const;
    // Text access skipping cells outside the grid.
    void setCellText(int row, int column, const QString& text);
    QString cellText(int row, int column) const;
    void setCellSelectable(int row, int column, bool selectable);
    // Brings the grid to count rows with appendRow / removeRows.
    void bringRowsTo(int count);
    // Row i gets the i-th key's label in column 0 and its value, formatted when a format is
    // given, in column 1; a key without texts gets an empty entry.
    using ValueFormat = std::function<QString(int key, const QString& value)>;
    void writeFieldRows(const std::vector<int>& keys, const ValueFormat& format = ValueFormat());
    // The shooting time; "Unknown" when it is not valid but the picture cell has a path.
    static QString shootTimeOrUnknown(const LinkedPictureData& data);

    std::map<int, bool> m_visible;
    std::map<int, FieldText> m_texts;
};

// A table with one row per shown field of a fixed field list (label in column 0, value in
// column 1) and a row limit: the instrument and picture information tables and the global
// measurement table.
class FieldRowsTableItem : public InfoTableItem
{
public:
    FieldRowsTableItem(int widthUnits, int fieldCount, int maxRows);
    ~FieldRowsTableItem() override;

    // Hiding removes the last row, showing adds one below the limit; the grid is written again.
    void setFieldVisible(int key, bool shown) override;
    // Every field shown with its label and an empty value.
    void resetFields() override;
    // Labels with empty values for missing fields, then row i gets the i-th shown field.
    void writeFieldsToCells();

    virtual QString labelOf(int key) const = 0;
    virtual QString tableTitle() const = 0;
    // The value as written into the grid; the kept text here.
    virtual QString shownValue(int key, const QString& kept) const;

protected:
    bool acceptsFieldKey(int key) const override;
    void initVisibility();
    // Reads the record of the layout and applies it (the map entries, then the rows written).
    void readFieldRecord(QDataStream& stream, RecordLayout layout, bool applyRect);

    const int m_fieldCount;
    const int m_maxRows;
};

} // namespace Tarvik
