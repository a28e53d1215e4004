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

#include <cstddef>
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

// Temperatures spread over the whole 32-bit range and the ordinary one: the ordinary ones are
// the same for every input and copied from a table made once.
std::vector<int32_t> temperatures(size_t n, int32_t seed)
{
    static const std::vector<int32_t> ordinary = [] {
        std::vector<int32_t> values(4096);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = int32_t(i % 400) * 1024 - 80 * 8192;
        return values;
    }();
    std::vector<int32_t> values(ordinary.begin(), ordinary.begin() + std::ptrdiff_t(n));
    for (size_t i = 3; i < n; i += 7)
        values[i] = int32_t(uint32_t(seed) * uint32_t(i + 1));
    return values;
}

// Counts the fields of every record (commas outside quotes); false when a record's count is
// not the width or the text does not end a record. The records are padded to the widest one,
// so the text is mostly commas: the spans between quotes and record ends are searched and
// counted by the library (a loop over every byte took three quarters of the run).
bool recordsHaveWidth(const QByteArray& bytes, int width)
{
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    const auto commasIn = [](const char* from, const char* to) {
        return int64_t(QByteArray::fromRawData(from, int(to - from)).count(','));
    };
    int64_t commas = 0;
    bool partial = false; // a quoted part read since the last record end
    while (p != end) {
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', size_t(end - p)));
        const char* stop = cr ? cr : end;
        const char* quote = static_cast<const char*>(std::memchr(p, '"', size_t(stop - p)));
        if (quote) {
            // A quoted part (a doubled quote closes it and opens the next) is skipped whole.
            commas += commasIn(p, quote);
            const char* close = static_cast<const char*>(std::memchr(quote + 1, '"', size_t(end - quote - 1)));
            if (!close)
                return false;
            p = close + 1;
            partial = true;
            continue;
        }
        if (!cr)
            return false; // text after the last record end
        commas += commasIn(p, cr);
        if (cr + 1 == end || cr[1] != '\n' || commas != width)
            return false;
        commas = 0;
        partial = false;
        p = cr + 2;
    }
    return !partial;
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
