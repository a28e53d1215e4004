// Loads arbitrary bytes as an IFRF container, saves it, loads the result and saves again:
// whenever the first save fits a payload the two saves must be equal.
#include "rimage/meta/ifrf_data.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void roundTrip(const uint8_t* bytes, size_t size, unsigned char** out, uint32_t* length)
{
    IfrfData* data = ifrf_data_new();
    ifrf_data_load_data(data, bytes, size);
    ifrf_data_save_data(data, out, length);
    ifrf_data_unref(data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    unsigned char* first = nullptr;
    uint32_t firstLength = 0;
    roundTrip(bytes, size, &first, &firstLength);
    if (first && firstLength <= IFRF_MAX_PAYLOAD) {
        unsigned char* second = nullptr;
        uint32_t secondLength = 0;
        roundTrip(first, firstLength, &second, &secondLength);
        if (secondLength != firstLength || std::memcmp(first, second, firstLength) != 0)
            __builtin_trap();
        std::free(second);
    }
    std::free(first);
    return 0;
}
