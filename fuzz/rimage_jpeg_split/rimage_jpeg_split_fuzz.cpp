// Splits arbitrary bytes as a JPEG, parses every typed segment, writes the picture with
// and without its APP segments and splits the output again.
#include "rimage/meta/jpeg_data.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void saveBoth(JpegData* data, unsigned char** out, uint32_t* outLength)
{
    unsigned char* plain = nullptr;
    uint32_t plainLength = 0;
    jpeg_data_save_plain(data, &plain, &plainLength);
    std::free(plain);
    *out = nullptr;
    *outLength = 0;
    jpeg_data_save_data(data, out, outLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    JpegData* data = jpeg_data_new();
    jpeg_data_load_data(data, bytes, size);
    for (uint32_t i = 0; i < data->count; ++i)
        jpeg_segment_load(&data->segments[i]);
    if (ExifData* exif = jpeg_data_get_exif_data(data))
        exif_data_unref(exif);
    IfrfChunkSubStream** streams = nullptr;
    uint32_t n = 0;
    if (jpeg_data_get_chunk_streams(data, 60002, &streams, &n) == META_OK)
        ifrf_chunk_streams_release(streams, n);

    unsigned char* out = nullptr;
    uint32_t outLength = 0;
    saveBoth(data, &out, &outLength);
    jpeg_data_unref(data);

    if (out) {
        JpegData* again = jpeg_data_new();
        jpeg_data_load_data(again, out, outLength);
        unsigned char* second = nullptr;
        uint32_t secondLength = 0;
        saveBoth(again, &second, &secondLength);
        // Every segment written carries a length field that fits its payload, so the
        // output splits again without losing anything but a cut final pair.
        if (second && secondLength + 2 < outLength)
            __builtin_trap();
        std::free(second);
        jpeg_data_unref(again);
    }
    std::free(out);
    return 0;
}
