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
    // A formatted time of a plausible year reads back as the same time (at the far ends the
    // calendar year no longer fits the reader's int).
    if (!formatted.empty() && seconds > -62135596800 && seconds < 253402300799 &&
        dateTimeStringToTime(formatted) != seconds && dateTimeStringToTime(formatted) - seconds != 3600 &&
        seconds - dateTimeStringToTime(formatted) != 3600)
        std::abort();

    const std::string separated = insertDateSeparators(text);
    if (text.size() < 7 ? separated != text
                        : separated.size() != text.size() + (text.size() == 7 ? 1 : 0) || separated[4] != '-' ||
                              separated[7] != '-')
        std::abort();
    return 0;
}
