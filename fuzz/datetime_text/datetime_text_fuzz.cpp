// Date-time texts read from the library database and from picture EXIF data.
#include "app/control/library/DateTimeText.h"

#include "platform/sqlink/sqlink.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    bool yearRead = false;
    const int64_t seconds = Sqlink::parseLocalDateTime(text, &yearRead);
    if (dateTimeStringToTime(text) != seconds || (!yearRead && seconds != -1))
        std::abort();
    const std::string formatted = timeToDateTimeString(seconds);
    if (formatted.size() >= 100)
        std::abort();
    // A formatted time reads back as a time again.
    if (!formatted.empty() && dateTimeStringToTime(formatted) == -1 && seconds != -1)
        std::abort();

    const std::string separated = insertDateSeparators(text);
    if (text.size() < 7 ? separated != text
                        : separated.size() != text.size() + (text.size() == 7 ? 1 : 0) || separated[4] != '-' ||
                              separated[7] != '-')
        std::abort();
    return 0;
}
