// The rows of the picture temperature-matrix CSV over any snapshot: picture sizes up to 64,
// every option, up to 8 rules of any type with any corner points and temperature arrays of up
// to 4096 values. Rows are written into memory; every record must have the width the layout
// check gave (and end in CR LF), and no value is read past its array: each array is allocated
// with exactly its length, so the sanitizer sees any overrun.
//
// Input (little-endian, read until it runs out, missing bytes are 0): width and height bytes
// (% 65), option bits, material type byte (2 + b % 2), unit byte (temperature b % 3, length
// b / 3 % 3), flag bits (rule results, rule configurations, global temperatures), uint16
// matrix length (% 4097), int32 value seed, rule count byte (% 9); per rule: type byte (% 12),
// four int32 corner values (first x, first y, third x, third y), uint16 temperature and value
// counts (% 4097), name (length byte % 16, bytes).
#include "app/ui/MaterialTakedAnalyze/picturecsvrows.h"
#include "core/files/csvstreamwriter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class Reader
{
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint8_t byte()
    {
        uint8_t v = 0;
        take(&v, 1);
        return v;
    }
    uint16_t uint16()
    {
        uint16_t v = 0;
        take(&v, 2);
        return v;
    }
    int32_t int32()
    {
        int32_t v = 0;
        take(&v, 4);
        return v;
    }
    std::string text()
    {
        std::string s(byte() % 16, '\0');
        take(s.data(), s.size());
        return s;
    }

private:
    void take(void* to, size_t n)
    {
        const size_t available = m_size - m_offset < n ? m_size - m_offset : n;
        if (available)
            std::memcpy(to, m_data + m_offset, available);
        m_offset += available;
    }
    const uint8_t* m_data;
    size_t m_size;
    size_t m_offset = 0;
};

// Temperatures spread over the whole 32-bit range and the ordinary one.
std::vector<int32_t> temperatures(size_t n, int32_t seed)
{
    std::vector<int32_t> values(n);
    for (size_t i = 0; i < n; ++i)
        values[i] = i % 7 == 3 ? int32_t(uint32_t(seed) * uint32_t(i + 1)) : int32_t(i % 400) * 1024 - 80 * 8192;
    return values;
}

// Counts the fields of every record (commas outside quotes); false when a record's count is
// not the width or the text does not end a record.
bool recordsHaveWidth(const QByteArray& bytes, int width)
{
    int commas = 0;
    bool quoted = false;
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            ++commas;
        } else if (!quoted && c == '\r') {
            if (i + 1 >= bytes.size() || bytes[i + 1] != '\n' || commas != width)
                return false;
            commas = 0;
            ++i;
        }
    }
    return !quoted && commas == 0 && (bytes.isEmpty() || bytes.endsWith("\r\n"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Tarvik;
    Reader in(data, size);
    PictureCsvSnapshot s;
    s.path = QStringLiteral("/nonexistent/fuzz.csv");
    s.width = in.byte() % 65;
    s.height = in.byte() % 65;
    const uint8_t options = in.byte();
    s.options.globalMatrix = options & 1;
    s.options.ruleMatrix = options & 2;
    s.options.globalTempInfo = options & 4;
    s.options.globalDetailInfo = options & 8;
    s.options.ruleTempInfo = options & 16;
    s.options.ruleDetailInfo = options & 32;
    s.materialType = 2 + in.byte() % 2;
    const uint8_t units = in.byte();
    s.tempUnit = units % 3;
    s.lengthUnit = units / 3 % 3;
    const uint8_t flags = in.byte();
    s.hasRuleResults = flags & 1;
    s.hasRuleConfigs = flags & 2;
    s.hasGlobalTemperatures = flags & 4;
    s.labels.filePath = QStringLiteral("=path");
    s.labels.statistical = QStringLiteral("a,\"b\"\r\n");
    const size_t matrixLength = in.uint16() % 4097;
    const int32_t seed = in.int32();
    s.matrix = temperatures(matrixLength, seed);
    s.emissivity = float(seed) * 1e-9f;
    s.average = float(seed);
    const int rules = in.byte() % 9;
    for (int r = 0; r < rules; ++r) {
        PictureCsvRule rule;
        rule.id = uint32_t(r + 1);
        rule.type = in.byte() % 12;
        rule.firstX = in.int32();
        rule.firstY = in.int32();
        rule.thirdX = in.int32();
        rule.thirdY = in.int32();
        // The seed wraps for the later rules instead of overflowing.
        rule.temperatures = temperatures(in.uint16() % 4097, int32_t(uint32_t(seed) + uint32_t(r)));
        rule.values = std::vector<double>(in.uint16() % 4097, double(seed) / 3.0);
        rule.name = QString::fromUtf8(in.text().c_str());
        s.rules.push_back(std::move(rule));
    }
    const int width = pictureCsvWidth(s);
    if (width < 0)
        return 0;
    CsvStreamWriter writer(width);
    if (!writer.open())
        std::abort();
    appendPictureCsvRows(s, writer);
    if (!writer.commit() || !recordsHaveWidth(writer.bytes(), width))
        std::abort();
    return 0;
}
