// Reads the appended block of a standard radiometric picture from arbitrary bytes.
#include "rimage/StandardBlock.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    OndraSDK::StandardBlockFields fields;
    if (OndraSDK::standard_block_read(data, uint32_t(size), &fields) == OndraSDK::STANDARD_BLOCK_OK) {
        // The matrix is there exactly when the block announces one.
        if ((fields.width && fields.height) != (fields.matrix != nullptr))
            __builtin_trap();
        volatile float sum = 0;
        for (uint64_t i = 0; fields.matrix && i < uint64_t(fields.width) * fields.height; ++i)
            sum = sum + fields.matrix[i];
        for (uint32_t i = 0; i < fields.commentLength; ++i)
            sum = sum + fields.comment[i];
        OndraSDK::standard_block_fields_release(&fields);
    }
    return 0;
}
