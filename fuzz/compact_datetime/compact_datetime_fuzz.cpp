// Texts read from picture files and records: compact date-times and colour-tag names.
#include "core/tags/colortags.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Runs the input through both text readers and aborts when a result breaks a rule that must hold
// for any text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    bool digits = text.size() == 14;
    for (const char c : text)
        digits = digits && c >= '0' && c <= '9';
    const int64_t time = parseCompactDateTime(text);
    // The check goes one way: fourteen digits may still give kNoTimeValue, but any other text
    // must.
    if (!digits && time != kNoTimeValue)
        std::abort();

    const ColorTag tag = colorTagFromName(text);
    if (tag < ColorTag_None || tag > ColorTag_Grey)
        std::abort();
    if (tag != ColorTag_None && colorTagName(tag).size() > text.size())
        std::abort();
    return 0;
}
