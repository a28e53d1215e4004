// A content page with a radiometric picture cell and the data the information tables read of
// it, set by the test: the facts of a material built in code (non-uniform values per field and
// per rule), the analysis and cache states, and a count of the look-ups. Also the locale, the
// units and the time zone the tests run under, each taken back at the end of its scope.
#pragma once

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/infotableitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "core/settings/basesetting.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QLocale>

#include <cstring>
#include <ctime>
#include <map>
#include <utility>
#include <string>

namespace InfoTableTest {

// What the picture cell gives while the scope lives; every look-up is counted.
class PictureData
{
public:
    PictureData()
    {
        Tarvik::setLinkedPictureSource([this](Tarvik::RadiometricCellItem* cell) {
            ++lookups;
            const auto found = byCell.find(cell);
            return found == byCell.end() ? Tarvik::LinkedPictureData() : found->second;
        });
    }
    ~PictureData() { Tarvik::setLinkedPictureSource(nullptr); }
    PictureData(const PictureData&) = delete;
    PictureData& operator=(const PictureData&) = delete;

    std::map<Tarvik::RadiometricCellItem*, Tarvik::LinkedPictureData> byCell;
    int lookups = 0;
};

inline Tarvik::PictureRuleFact ruleFact(uint32_t id, uint32_t type, const char* name, float emissivity,
                                        float reflected, float distance)
{
    Tarvik::PictureRuleFact rule;
    rule.id = id;
    rule.type = type;
    rule.info.strName = name;
    rule.info.fEmissivity = emissivity;
    rule.info.fReflectedTemp = reflected;
    rule.info.fDistance = distance;
    return rule;
}

// An area rule (display flag 6 set) with the area in square millimetres.
inline Tarvik::PictureRuleFact areaRule(uint32_t id, const char* name, int64_t squareMillimetres, bool flag = true)
{
    Tarvik::PictureRuleFact rule = ruleFact(id, 4, name, 0.9f, 20.0f, 1.0f);
    rule.info.byOptions[5] = flag ? 1 : 0;
    rule.result.llObjectArea = squareMillimetres;
    return rule;
}

// An analysed radiometric picture with distinct values in every field.
inline Tarvik::LinkedPictureData analysedPicture()
{
    Tarvik::LinkedPictureData data;
    data.hasPath = true;
    data.analysed = true;
    data.areaCapable = true;
    data.pictureCached = true;
    Tarvik::PicturePropertyFacts& f = data.facts;
    f.hasMaterial = true;
    f.global.emissivity = 0.95f;
    f.global.distance = 0.5f;
    f.global.ambientTemp = 25.0f;
    f.global.humidity = 55.0f;
    f.global.reflectedTemp = 18.5f;
    f.model = "CX640";
    f.serialNumber = "SN0012345678";
    f.fileName = "IR_0042.jpg";
    f.fileSize = 3 * 1048576;
    f.thermalWidth = 640;
    f.thermalHeight = 512;
    f.shootTime = 1700000000; // 2023-11-14 22:13:20 UTC
    f.hasRules = true;
    f.rules = {ruleFact(0, 1, "Global", 0.95f, 18.5f, 0.5f), ruleFact(1, 2, "P1", 0.91f, 20.0f, 1.5f),
               ruleFact(2, 4, "R2", 0.87f, 31.25f, 2.0f)};
    return data;
}

// A page with a radiometric picture cell at line 0, index 0; tables go to line 1.
struct Page
{
    Page()
    {
        picture = new Tarvik::RadiometricCellItem(20, 10);
        page.lineAt(0)->insertCell(picture);
    }
    // Places the cell at the end of line 1; the page owns it.
    template <class T>
    T* add(T* cell)
    {
        page.lineAt(1)->insertCell(cell);
        return cell;
    }

    Tarvik::ContentPageItemObj page;
    Tarvik::RadiometricCellItem* picture = nullptr;
};

inline QString text(const Tarvik::TableUnitItem* table, int row, int column)
{
    return table->cellData(row, column, Tarvik::TableCellGrid::FullTextRole).toString();
}

inline bool selectable(const Tarvik::TableUnitItem* table, int row, int column)
{
    Tarvik::TableTextCellItem* cell = table->grid()->cellAt(row, column);
    return cell && cell->isSelectable();
}

// The locale, the units and the time zone of the tests while the scope lives.
class Settings
{
public:
    explicit Settings(QLocale locale = QLocale::c()) : m_locale(QLocale()), m_tz(qgetenv("TZ")), m_hadTz(qEnvironmentVariableIsSet("TZ"))
    {
        QLocale::setDefault(locale);
        qputenv("TZ", "Europe/Berlin");
        tzset();
        setUnits(InternationalSetting::Celsius, InternationalSetting::Metre, InternationalSetting::SquareMetre);
    }
    ~Settings()
    {
        setUnits(InternationalSetting::Celsius, InternationalSetting::Metre, InternationalSetting::SquareMetre);
        QLocale::setDefault(m_locale);
        if (m_hadTz)
            qputenv("TZ", m_tz);
        else
            qunsetenv("TZ");
        tzset();
    }
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    static void setUnits(InternationalSetting::TempUnitEnum temp, InternationalSetting::MetricSystemEnum length,
                         InternationalSetting::AreaUnitEnum area)
    {
        InternationalSetting().setTempUnit(temp);
        InternationalSetting().setLengthUnit(length);
        InternationalSetting().setAreaUnit(area);
    }

private:
    QLocale m_locale;
    QByteArray m_tz;
    bool m_hadTz;
};

// A record of the information tables built field by field.
struct RecordBytes
{
    enum Layout { NoFieldMap, Int32FieldMap, FullFieldMap };

    Layout layout = FullFieldMap;
    qint32 alignment = 4;
    qint32 rows = 2;
    qint32 columns = 2;
    qint32 linkLine = 0;
    qint32 linkIndex = 0;
    // Written as the count when set, else the number of entries.
    quint64 count = ~quint64(0);
    std::map<int, bool> entries;
    static constexpr qint32 kSentinel = 0x5EA7C0DE;

    QByteArray bytes() const
    {
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        Tarvik::prepareReportStream(out);
        out << alignment << rows << columns << QSize(40, 255) << QSize(8, 8);
        if (layout != Int32FieldMap)
            out << QRectF(0, 0, 40 * 26, 30);
        out << linkLine << linkIndex;
        const quint64 n = count == ~quint64(0) ? quint64(entries.size()) : count;
        if (layout == Int32FieldMap)
            out << qint32(n);
        else if (layout == FullFieldMap)
            out << quint32(n >> 32) << quint32(n); // big-endian, high word first
        if (layout != NoFieldMap) {
            for (const auto& entry : entries)
                out << qint32(entry.first) << entry.second;
        }
        out << kSentinel;
        return data;
    }
};

// Reads the bytes into the cell; the qint32 that follows the record, 0 when it cannot be read.
inline qint32 readRecordInto(Tarvik::ReportCellItem* cell, const QByteArray& bytes, QDataStream::Status* status)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    Tarvik::prepareReportStream(in);
    cell->deserialize(in);
    *status = in.status();
    qint32 after = 0;
    in >> after;
    return in.status() == QDataStream::Ok ? after : 0;
}

// A cell that writes the given bytes as its record under the given kind: pages of stored
// first forms are made with it.
class RecordCell : public Tarvik::ReportCellItem
{
public:
    RecordCell(int kind, QByteArray bytes, Tarvik::RectAreaEntity* entity)
        : Tarvik::ReportCellItem(8, 4, 1, nullptr, entity, nullptr), m_kind(kind), m_bytes(std::move(bytes))
    {
    }
    int cellKind() const override { return m_kind; }
    int latestCellKind() const override { return m_kind; }
    QDataStream& serialize(QDataStream& stream) override
    {
        stream.writeRawData(m_bytes.constData(), m_bytes.size());
        return stream;
    }
    QDataStream& deserialize(QDataStream& stream) override { return stream; }

private:
    int m_kind;
    QByteArray m_bytes;
};

// The record without the sentinel.
inline QByteArray recordOnly(const RecordBytes& record)
{
    QByteArray bytes = record.bytes();
    bytes.chop(4);
    return bytes;
}

// A template page's stream: the version word, then the page.
inline QByteArray pageStream(Tarvik::ContentPageItemObj& page)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    Tarvik::prepareReportStream(out);
    out << qint32(11);
    page.writeToStream(out);
    return bytes;
}

} // namespace InfoTableTest
