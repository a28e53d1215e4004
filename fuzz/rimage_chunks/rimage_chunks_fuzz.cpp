// Parses arbitrary bytes as a chunk directory (load, save, reload, save: equal) and as a
// chunk sub-stream.
#include "rimage/meta/ifrf_chunk.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Saves whatever the load left in the directory, with no check in between, so rejected input is
// written out too. The block in *out outlives the directory, and the caller releases it with free.
void roundTrip(const uint8_t* bytes, size_t size, unsigned char** out, uint32_t* length)
{
    IfrfChunkDirectory* directory = ifrf_chunk_directory_new();
    ifrf_chunk_directory_load_data(directory, bytes, size);
    ifrf_chunk_directory_save_data(directory, out, length);
    ifrf_chunk_directory_unref(directory);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    unsigned char* first = nullptr;
    uint32_t firstLength = 0;
    roundTrip(bytes, size, &first, &firstLength);
    if (first) {
        unsigned char* second = nullptr;
        uint32_t secondLength = 0;
        roundTrip(first, firstLength, &second, &secondLength);
        // Lengths are compared first, so memcmp runs only when both saves report the same size.
        if (secondLength != firstLength || std::memcmp(first, second, firstLength) != 0)
            __builtin_trap();
        std::free(second);
    }
    std::free(first);

    IfrfChunkSubStream* stream = ifrf_chunk_sub_stream_new_from_data(bytes, size);
    if (stream) {
        // The sum is taken in 64 bits: in 32 bits, offset 0xFFFFFFF0 plus length 0x20 would wrap
        // to 0x10 and pass as inside the payload.
        if (stream->state == IFRF_CHUNK_STATE_PARSED
            && uint64_t(stream->data_offset) + stream->data_length > stream->payload_size)
            __builtin_trap();
        ifrf_chunk_sub_stream_unref(stream);
    }
    return 0;
}
