// Reads a picture tag set from arbitrary bytes, then writes the set into a small fixed
// JPEG, once as read and once made to fit the writer's range checks.
#include "rimage/PictureTags.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// SOI, APP0, a short table segment, SOS with a few scan bytes, EOI.
const uint8_t SMALL_JPEG[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01,
                              0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xDB, 0x00, 0x05, 0x00,
                              0x11, 0x11, 0xFF, 0xDA, 0x00, 0x03, 0x00, 0x11, 0x11, 0x11, 0xFF, 0x00,
                              0x11, 0xFF, 0xD9};

void writeInto(OndraSDK::PictureTagSet* set)
{
    std::vector<uint8_t> out;
    if (OndraSDK::picture_tags_write_buffer(set, &out) == OndraSDK::PICTURE_TAGS_OK) {
        OndraSDK::PictureTagSet* again = OndraSDK::picture_tags_new();
        OndraSDK::picture_tags_read(out.data(), uint32_t(out.size()), again);
        OndraSDK::picture_tags_free(again);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    OndraSDK::PictureTagSet* set = OndraSDK::picture_tags_new();
    OndraSDK::picture_tags_read(data, uint32_t(size), set);
    // The tags go into a fixed JPEG.
    std::free(set->info.jpeg.data);
    set->info.jpeg.data = static_cast<uint8_t*>(std::malloc(sizeof SMALL_JPEG));
    std::memcpy(set->info.jpeg.data, SMALL_JPEG, sizeof SMALL_JPEG);
    set->info.jpeg.length = int32_t(sizeof SMALL_JPEG);
    writeInto(set);
    OndraSDK::picture_tags_sanitise(set, true);
    writeInto(set);
    OndraSDK::picture_tags_free(set);
    return 0;
}
