/*
 * Keeps a palette as one flat table of 32-bit entries plus a list of row lengths, held in an
 * entity that several handles can share. A change made through one handle therefore shows in every
 * handle on the same entity. Rows enter through add, which replaces the table with a larger one,
 * and get and count find a row again from the stored lengths. copy, reverse and create build a
 * fresh map and fill it through add, so its checks apply to them too.
 */
#include "ia/PseudoColorMap.h"

#include "ia/BuiltinTables.h"

#include <algorithm>
#include <new>
#include <vector>

namespace OndraSDK {

// Rows lie back to back in table in the order they were added, and total is the sum of rows. The
// table pointer is null until the first add or clear.
class PseudoColorMapEntity {
public:
    std::shared_ptr<uint32_t[]> table;
    uint64_t total = 0;
    std::vector<uint64_t> rows;
    ImageProcessModeInfo::ImageProcessMode mode = ImageProcessModeInfo::GrayMode;
    PseudoColorMap::PseudoColorFormat format = PseudoColorMap::YCbYCrFormat;

    // Sums the lengths of the rows before this one: with rows of 256 entries, row 2 starts at
    // entry 512. The caller checks the range first, as rows is indexed unchecked.
    uint64_t rowStart(size_t row) const
    {
        uint64_t start = 0;
        for (size_t r = 0; r < row; ++r)
            start += rows[r];
        return start;
    }
};

PseudoColorMap::PseudoColorMap() : m_entity(std::make_shared<PseudoColorMapEntity>()) {}

PseudoColorMap::PseudoColorMap(std::shared_ptr<PseudoColorMapEntity> entity) : m_entity(std::move(entity)) {}

PseudoColorMap::PseudoColorMap(ImageProcessModeInfo::ImageProcessMode mode, PseudoColorFormat format)
    : PseudoColorMap()
{
    m_entity->mode = mode;
    m_entity->format = format;
}

PseudoColorMap::PseudoColorMap(const PseudoColorMap& other) = default;

// A const source cannot be emptied, so constructing from std::move(map) shares the entity and the
// source stays usable. Move assignment, by contrast, takes the entity away, which is why the other
// methods test m_entity.
PseudoColorMap::PseudoColorMap(const PseudoColorMap&& other) : m_entity(other.m_entity) {}

PseudoColorMap& PseudoColorMap::operator=(const PseudoColorMap& other) = default;

PseudoColorMap& PseudoColorMap::operator=(PseudoColorMap&& other)
{
    if (this != &other)
        m_entity = std::move(other.m_entity);
    return *this;
}

PseudoColorMap::~PseudoColorMap() = default;

ImageProcessModeInfo::ImageProcessMode PseudoColorMap::mode() const
{
    return m_entity ? m_entity->mode : ImageProcessModeInfo::GrayMode;
}

PseudoColorMap::PseudoColorFormat PseudoColorMap::format() const
{
    return m_entity ? m_entity->format : YCbYCrFormat;
}

bool PseudoColorMap::setMode(ImageProcessModeInfo::ImageProcessMode mode)
{
    if (!m_entity)
        return false;
    m_entity->mode = mode;
    return true;
}

bool PseudoColorMap::setFormat(PseudoColorFormat format)
{
    if (!m_entity)
        return false;
    m_entity->format = format;
    return true;
}

bool PseudoColorMap::add(const uint32_t* entries, size_t bytes)
{
    // For example, 1027 bytes give 256 entries and the last 3 bytes are ignored.
    const uint64_t n = bytes / 4; // only whole entries belong to the row
    if (entries == nullptr || n == 0 || !m_entity)
        return false;
    PseudoColorMapEntity& e = *m_entity;
    // The first row fixes the length for all later ones, until clear empties the map.
    if (e.total > 0 && !e.rows.empty() && n != e.rows.front())
        return false;
    try {
        const uint64_t total = e.total + n;
        // The old table stays alive until the new one is filled, so entries may point into this
        // map's own table.
        std::shared_ptr<uint32_t[]> table(new uint32_t[total]);
        if (e.total > 0)
            std::copy(e.table.get(), e.table.get() + e.total, table.get());
        std::copy(entries, entries + n, table.get() + e.total);
        // This is the last step that can throw, and it comes before table and total change, so a
        // failed add leaves the map as it was.
        e.rows.push_back(n);
        e.table = std::move(table);
        e.total = total;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The pointer goes into the current table, which add and clear replace, so fetch it again after
// either call. On a map without rows, row 0 gives null, while row -1 gives whatever table is set.
const uint32_t* PseudoColorMap::get(int row) const
{
    if (!m_entity || row < -1)
        return nullptr;
    if (row == -1)
        return m_entity->table.get();
    if (static_cast<size_t>(row) >= m_entity->rows.size())
        return nullptr;
    return m_entity->table.get() + m_entity->rowStart(static_cast<size_t>(row));
}

uint32_t* PseudoColorMap::get(int row)
{
    // Casting const away is valid here because the tables are allocated as non-const arrays.
    // Writes through the pointer show in all handles that share the entity.
    return const_cast<uint32_t*>(static_cast<const PseudoColorMap*>(this)->get(row));
}

size_t PseudoColorMap::count(int row) const
{
    if (!m_entity || row < -1)
        return 0;
    if (row == -1)
        return static_cast<size_t>(m_entity->total);
    // Negative rows were handled above, so the cast to an unsigned type cannot wrap.
    if (static_cast<size_t>(row) >= m_entity->rows.size())
        return 0;
    return static_cast<size_t>(m_entity->rows[static_cast<size_t>(row)]);
}

size_t PseudoColorMap::size(int row) const { return count(row) * 4; }

bool PseudoColorMap::isEmpty() const { return !m_entity || m_entity->total == 0; }

size_t PseudoColorMap::height() const
{
    if (!m_entity)
        return 0;
    // Outside temperature mode the answer does not depend on the rows, so even an empty map
    // reports 256.
    if (m_entity->mode != ImageProcessModeInfo::TemperatureMode)
        return 256;
    return m_entity->rows.empty() ? 0 : static_cast<size_t>(m_entity->rows.front());
}

bool PseudoColorMap::clear()
{
    if (!m_entity)
        return false;
    m_entity->rows.clear();
    m_entity->total = 0;
    // One zeroed entry keeps get() non-null on a cleared map, although count() is 0. Mode and
    // format stay as they were.
    m_entity->table.reset(new uint32_t[1]());
    return true;
}

PseudoColorMap PseudoColorMap::copy() const
{
    if (!m_entity)
        return PseudoColorMap(std::shared_ptr<PseudoColorMapEntity>());
    PseudoColorMap out(m_entity->mode, m_entity->format);
    // add takes bytes, hence the factor 4. Adding row by row also rebuilds the row lengths, which
    // a plain copy of the table would lose.
    for (size_t r = 0; r < m_entity->rows.size(); ++r)
        out.add(get(static_cast<int>(r)), static_cast<size_t>(m_entity->rows[r] * 4));
    return out;
}

PseudoColorMap PseudoColorMap::reverse() const
{
    if (!m_entity)
        return PseudoColorMap(std::shared_ptr<PseudoColorMapEntity>());
    PseudoColorMap out(m_entity->mode, m_entity->format);
    // The test comes before the decrement takes effect, so three rows are visited as 2, 1, 0 and
    // an empty map skips the loop. Rows [1, 2] and [3, 4] become [4, 3] and [2, 1].
    for (size_t r = m_entity->rows.size(); r-- > 0;) {
        const uint32_t* start = get(static_cast<int>(r));
        // The row is reversed in a scratch copy, because start points into the shared table of the
        // source.
        std::vector<uint32_t> row(start, start + m_entity->rows[r]);
        std::reverse(row.begin(), row.end());
        out.add(row.data(), row.size() * 4);
    }
    return out;
}

PseudoColorMap PseudoColorMap::create(ImagePaletteParameters::PaletteType type, int n)
{
    using builtin::PaletteTableId;
    std::vector<PaletteTableId> rows;
    ImageProcessModeInfo::ImageProcessMode mode = ImageProcessModeInfo::GrayMode;
    // Values without a case, such as 14, fall through to the default table. The unsigned cast
    // turns negative values into large ones, which end there too.
    switch (static_cast<uint32_t>(type)) {
    case 1: rows = {builtin::WhiteHotTable}; break;
    case 2: rows = {builtin::IceFireTable}; break;
    case 3: rows = {builtin::RainbowTable}; break;
    case 4: rows = {builtin::BlackHotTable}; break;
    case 5: rows = {builtin::RedHotTable}; break;
    case 6: rows = {builtin::GreenHotTable}; break;
    case 7: rows = {builtin::Mix1Table}; break;
    case 8: rows = {builtin::Mix2Table}; break;
    case 9: rows = {builtin::Color1Table}; break;
    case 10: rows = {builtin::Color2Table}; break;
    case 11: rows = {builtin::DarkBrownTable}; break;
    case 12: rows = {builtin::DarkBlueTable}; break;
    case 13: rows = {builtin::IronRed1Table}; break;
    case 15: rows = {builtin::RainTable}; break;
    case 16: rows = {builtin::BlueRedTable}; break;
    case 17: rows = {builtin::BuildingTable}; break;
    case 129: rows = {builtin::LowAlarmTable}; break;
    case 130: rows = {builtin::HighAlarmTable}; break;
    case 131: rows = {builtin::IntervalAlarmTable}; break;
    // The only type with two rows; add accepts the second only if its length equals the first's.
    case 132: rows = {builtin::InsulationAlarmTable1, builtin::InsulationAlarmTable2}; break;
    case 257: rows = {builtin::HumidityTable}; break;
    case 258:
        mode = ImageProcessModeInfo::TemperatureMode;
        // Only an exact 571 selects the short table; n = 600, for instance, gives the 1221 one.
        // The grey-level types ignore n.
        rows = {n == 571 ? builtin::BaseTemp571Table : builtin::BaseTemp1221Table};
        break;
    case 260:
        mode = ImageProcessModeInfo::TemperatureMode;
        rows = {n == 571 ? builtin::FireTemp571Table : builtin::FireTemp1221Table};
        break;
    case 264:
        mode = ImageProcessModeInfo::TemperatureMode;
        rows = {n == 171 ? builtin::RescueTemp171Table : builtin::RescueTemp271Table};
        break;
    default: rows = {builtin::DefaultTable}; break;
    }
    PseudoColorMap map;
    map.setMode(mode);
    map.setFormat(YCbYCrFormat);
    for (PaletteTableId id : rows) {
        const builtin::PaletteTable& t = builtin::kPaletteTables[id];
        map.add(t.entries, size_t(t.count) * 4);
    }
    return map;
}

} // namespace OndraSDK
