// The smallest harness: checks that the fuzzing set-up itself builds and runs.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A little sum over a length-prefixed record, bounds-checked like every real parser.
    if (size < 2)
        return 0;
    const size_t n = data[0] | (size_t(data[1]) << 8);
    if (n > size - 2)
        return 0;
    volatile unsigned sum = 0;
    for (size_t i = 0; i < n; ++i)
        sum = sum + data[2 + i];
    return 0;
}
