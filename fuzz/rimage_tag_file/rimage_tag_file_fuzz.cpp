// Opens arbitrary bytes as a picture, reads every kind of tag, writes one tag list, saves,
// reopens the result and reads it again.
#include "rimage/meta/tag_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void readEverything(TagFileCell* h)
{
    tag_list_free(tag_file_get_tags(h));
    MeasureRuleTags* rules = nullptr;
    uint32_t ruleCount = 0;
    tag_file_get_measure_rules(h, &rules, &ruleCount);
    std::free(rules);
    TagValue** values = nullptr;
    uint32_t valueCount = 0;
    tag_file_get_chunk_values(h, &values, &valueCount);
    for (uint32_t i = 0; i < valueCount; ++i)
        tag_value_unref(values[i]);
    std::free(values);
    tag_value_unref(tag_file_get_thumbnail(h));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TagFileCell* h = tag_file_open(data, size);
    if (!h)
        return 0;
    readEverything(h);

    TagList* list = tag_list_new();
    const TagListItem exifHead{TAG_KIND_EXIF, 0x010E, EXIF_FORMAT_ASCII, nullptr, 0};
    const unsigned char description[] = "Red";
    tag_list_add_bytes(list, tag_item_new_bytes(description, sizeof description, &exifHead));
    const TagListItem ifrfHead{TAG_KIND_IFRF, 6, EXIF_FORMAT_RATIONAL, nullptr, 0};
    const uint32_t emissivity[2] = {95, 100};
    tag_list_add_rationals(list, tag_item_new_rationals(emissivity, 1, &ifrfHead));
    tag_file_set_tags(h, list);
    tag_list_free(list);

    unsigned char* out = nullptr;
    uint32_t length = 0;
    jpeg_data_save_data(tag_file_picture(h), &out, &length);
    tag_file_close(h);
    if (out) {
        TagFileCell* again = tag_file_open(out, length);
        if (again) {
            readEverything(again);
            TagValue* v = tag_file_get_tag(again, 6, TAG_KIND_IFRF);
            tag_value_unref(v);
            tag_file_close(again);
        }
    }
    std::free(out);
    return 0;
}
