// The CSV record splitter and field unquoting over any text; a row joined by the writer
// must split back into the same fields plus the trailing empty one.
#include "core/files/csvhelper.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QStringList fields = CSVHelper::csvSplitLine(text);
    CSVHelper::csvUnquoteField(text);
    // The writer's quoting reads back exactly (fields without the formula apostrophe).
    QStringList plain;
    for (const QString& field : fields)
        if (!field.startsWith(QLatin1Char('=')) && !field.startsWith(QLatin1Char('+')) &&
            !field.startsWith(QLatin1Char('-')) && !field.startsWith(QLatin1Char('@')))
            plain << field;
    if (plain.isEmpty())
        return 0;
    const QStringList back = CSVHelper::csvSplitLine(CSVHelper::csvJoinRow(plain));
    if (back.size() != plain.size() + 1 || back.mid(0, plain.size()) != plain || !back.last().isEmpty())
        std::abort();
    return 0;
}
