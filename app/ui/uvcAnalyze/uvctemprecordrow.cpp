/*
 * Turns one sampled frame into a CSV line, checking the block's size against the stream width
 * before any byte is read, since the little-endian readers do no bounds check of their own.
 */
#include "app/ui/uvcAnalyze/uvctemprecordrow.h"

#include "core/units/units.h"

#include <QByteArray>

#include <algorithm>

namespace DebugAndTest {

const char kTempRecordHeader[] = "No.,max,min,cen,CAV,ShtterCAV,Tec,Sens,Env\n";

namespace {

uint16_t recordU16At(const std::vector<uint8_t>& b, size_t at)
{
    return uint16_t(b[at] | (uint16_t(b[at + 1]) << 8));
}

int32_t recordS32At(const std::vector<uint8_t>& b, size_t at)
{
    const uint32_t v = uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) |
                       (uint32_t(b[at + 3]) << 24);
    return int32_t(v);
}

void appendTemperature(std::string& line, float celsius, int tempUnit)
{
    // QByteArray::number formats in the C locale whatever the default locale is.
    line += QByteArray::number(convertTemperature(double(celsius), 0, tempUnit), 'f', 1).toStdString();
    line += ',';
}

} // namespace

int64_t tempRecordBlockNeed(int64_t width)
{
    // The upper limit of 2^40 keeps 20 + 2 * width far from overflowing; such a width gives no
    // row.
    if (width < 0 || width > (int64_t(1) << 40))
        return -1;
    // Width 256 needs 532 bytes, with Env in bytes 528 to 531; widths up to 11 need the fixed 42.
    return std::max<int64_t>(42, 20 + 2 * width);
}

bool composeTempRecordRow(std::string& line, int32_t rowNumber, float maxCelsius, float minCelsius,
                          float centerCelsius, const std::vector<uint8_t>& block, int64_t width, int tempUnit)
{
    const int64_t need = tempRecordBlockNeed(width);
    if (need < 0 || int64_t(block.size()) < need)
        return false;
    std::string row = std::to_string(rowNumber) + ',';
    appendTemperature(row, maxCelsius, tempUnit);
    appendTemperature(row, minCelsius, tempUnit);
    appendTemperature(row, centerCelsius, tempUnit);
    // The offsets stand in the header's column order (CAV, ShtterCAV, Tec, Sens), not in ascending
    // order.
    for (size_t at : {size_t(2), size_t(40), size_t(10), size_t(26)})
        row += std::to_string(recordU16At(block, at)) + ',';
    row += std::to_string(recordS32At(block, size_t(16 + 2 * width))) + ",\n";
    line = std::move(row);
    return true;
}

} // namespace DebugAndTest
