// One handle on a picture's bytes through which its Exif tags, IFRF tags, measure rules,
// Exif thumbnail and chunked values are read and written as plain typed lists. Edits
// change only the in-memory segment list; the caller writes the picture back with
// jpeg_data_save_data / jpeg_data_save_plain on the handle's picture.
#pragma once

#include "rimage/meta/jpeg_data.h"

#include <libexif/exif-ifd.h>

// Where a tag value lives.
enum TagKind : uint32_t {
    TAG_KIND_NONE = 0,        // the thumbnail
    TAG_KIND_EXIF = 1,        // Exif IFD 0, IFD 1 or EXIF IFD (and every number read)
    TAG_KIND_EXIF_OTHER = 2,  // Exif GPS or interoperability IFD; written to the GPS IFD
    TAG_KIND_IFRF = 3,        // IFRF IFD 0
    TAG_KIND_CHUNK = 5,       // chunked value in APP2 pieces
};

// Exif tags with special handling.
inline constexpr uint16_t EXIF_TAG_USER_COMMENT_ID = 0x9286;
inline constexpr uint16_t EXIF_TAG_MAKER_NOTE_ID = 0x927C;
inline constexpr uint32_t TAG_USER_COMMENT_TEXT_SIZE = 1024;

struct TagListItem
{
    uint32_t kind;
    uint16_t tag;
    uint32_t format;
    void* values;     // general heap: bytes, uint16, uint32 or uint32 pairs
    uint32_t count;   // bytes, numbers or pairs
};

struct TagItemArray
{
    TagListItem** items;
    uint32_t count;
};

struct TagList
{
    TagItemArray bytes;      // BYTE, ASCII, SBYTE, UNDEFINED
    TagItemArray shorts;     // SHORT, SSHORT
    TagItemArray longs;      // LONG, SLONG
    TagItemArray rationals;  // RATIONAL, SRATIONAL
};

struct TagValuePrivate
{
    uint32_t ref_count;
    ExifMem* mem;
};

struct TagValue
{
    uint32_t kind;
    uint16_t tag;
    uint32_t format;
    uint32_t components;
    unsigned char* data;  // general heap
    uint32_t size;
    TagValuePrivate* priv;
};

// One measure rule as the IFRF rule directory stores it.
struct MeasureRuleTags
{
    uint8_t value30001;
    uint8_t flag30002;
    uint8_t value30009;
    char text30003[32];
    uint8_t flag30004;
    uint32_t rationals[3][2];         // 30005..30007: numerator, denominator
    int32_t signedRationals[10][2];   // 30008
    uint32_t count;                   // signed rationals in use (at most 10 are read)
};

struct TagFile
{
    ExifLog* log;
    ExifMem* mem;
    JpegData* picture;
    TagValue** cache;
    uint32_t cache_count;
};

// The handle: a cell holding the TagFile; every operation takes the cell's address.
typedef TagFile* TagFileCell;

TagFileCell* tag_file_new(ExifMem* mem);
TagFileCell* tag_file_open(const unsigned char* bytes, uint64_t size);
void tag_file_close(TagFileCell* handle);
// The handle's picture (no reference added), or null.
JpegData* tag_file_picture(TagFileCell* handle);

TagList* tag_list_new(void);
void tag_list_free(TagList* list);
int tag_list_add_bytes(TagList* list, TagListItem* item);
int tag_list_add_shorts(TagList* list, TagListItem* item);
int tag_list_add_longs(TagList* list, TagListItem* item);
int tag_list_add_rationals(TagList* list, TagListItem* item);
TagListItem* tag_item_new_bytes(const unsigned char* bytes, uint32_t length, const TagListItem* head);
TagListItem* tag_item_new_shorts(const uint16_t* values, uint32_t count, const TagListItem* head);
TagListItem* tag_item_new_longs(const uint32_t* values, uint32_t count, const TagListItem* head);
TagListItem* tag_item_new_rationals(const uint32_t* pairs, uint32_t count, const TagListItem* head);
void tag_item_free(TagListItem* item);

TagValue* tag_value_new(void);
void tag_value_ref(TagValue* value);
void tag_value_unref(TagValue* value);

ExifIfd exif_ifd_for_tag(uint16_t tag);

int tag_file_set_tags(TagFileCell* handle, const TagList* list);
TagList* tag_file_get_tags(TagFileCell* handle);
TagValue* tag_file_get_tag(TagFileCell* handle, uint16_t tag, uint32_t kind);

int tag_file_set_measure_rules(TagFileCell* handle, const MeasureRuleTags* rules, uint32_t count);
int tag_file_get_measure_rules(TagFileCell* handle, MeasureRuleTags** rules, uint32_t* count);

TagValue* tag_file_get_thumbnail(TagFileCell* handle);
int tag_file_set_thumbnail(TagFileCell* handle, const unsigned char* bytes, uint32_t length);

int tag_file_set_chunk_value(TagFileCell* handle, TagListItem* const* items);
TagValue* tag_file_get_chunk_value(TagFileCell* handle, uint16_t tag);
int tag_file_get_chunk_values(TagFileCell* handle, TagValue*** values, uint32_t* count);
