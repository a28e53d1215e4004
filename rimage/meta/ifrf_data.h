// The IFRF tag container: the thermal settings of a picture as tagged values in an APP1
// "Iref" segment. TIFF-style: a byte-order mark, IFD 0 ("IFRF") of 12-byte entries, value
// areas addressed by offsets from the mark, and one sub-directory per measure rule
// reached through tag 9001. Records are reference counted and use libexif allocators.
#pragma once

#include "rimage/meta/meta_common.h"

struct IfrfData;
struct IfrfContent;

enum IfrfTag : uint32_t {
    IFRF_TAG_SHELTER_FLAG = 1,
    IFRF_TAG_HIGH_TEMPERATURE_COLORATION = 2,
    IFRF_TAG_LOW_TEMPERATURE_COLORATION = 3,
    IFRF_TAG_INTERVAL_TEMPERATURE_COLORATION = 4,
    IFRF_TAG_EMISS = 6,
    IFRF_TAG_AMBIENT_TEMPERATURE = 7,
    IFRF_TAG_LEN = 8,
    IFRF_TAG_SUBJECT_DISTANCE = 9,
    IFRF_TAG_RELATIVE_HUMIDITY = 10,
    IFRF_TAG_RELATIVE_TEMPERATURE = 11,
    IFRF_TAG_INSTRUMENT_NUMBER = 12,
    IFRF_TAG_TEMP_MEASURE_RANGE = 13,
    IFRF_TAG_AGC_ALGORITHM_TYPE = 14,
    IFRF_TAG_AGC_VALUE_RANGE = 15,
    IFRF_TAG_3DNR_MODE = 16,
    IFRF_TAG_3DNR_TNF_STR = 17,
    IFRF_TAG_3DNR_SNF_STR = 18,
    IFRF_TAG_DDE_SHARPENPERCENT = 19,
    IFRF_TAG_CONTRAST_PERCENT = 20,
    IFRF_TAG_USER_VOICE_COMMENT = 21,
    IFRF_TAG_INSULATION_TEMPERATURE_COLORATION = 22,
    IFRF_TAG_PSEUDO_COLOR_TYPE = 23,
    IFRF_TAG_HIGH_TWO_TEMPERATURE_COLORATION = 24,
    IFRF_TAG_LOW_TWO_TEMPERATURE_COLORATION = 25,
    IFRF_TAG_RANGE_TWO_TEMPERATURE_COLORATION = 26,
    IFRF_TAG_MEASURE_RULE = 9001,
};

inline constexpr uint32_t IFRF_RULE_DIRECTORY_FIRST_TAG = 10001;
inline constexpr uint32_t IFRF_RULE_DIRECTORY_LAST_TAG = 10099;
inline constexpr uint32_t IFRF_RULE_TAG_FIRST = 30001;
inline constexpr uint32_t IFRF_RULE_TAG_LAST = 30009;
// Payloads are read up to this many bytes.
inline constexpr uint32_t IFRF_MAX_PAYLOAD = 65534;
// The most measure rules a container holds (so that everything written reads back).
inline constexpr uint32_t IFRF_MAX_MEASURE_RULES = 99;

struct IfrfEntryPrivate
{
    uint32_t ref_count;
    ExifMem* mem;
};

struct IfrfEntry
{
    uint32_t tag;          // 16-bit tag
    uint32_t format;       // ExifFormat code
    uint32_t components;
    unsigned char* data;   // values in the container's byte order, as in the file
    uint32_t size;
    IfrfContent* parent;   // not counted
    IfrfEntryPrivate* priv;
};

struct IfrfContentPrivate
{
    uint32_t ref_count;
    ExifMem* mem;
    ExifLog* log;
};

struct IfrfContent
{
    IfrfEntry** entries;
    uint32_t count;
    IfrfData* parent;      // not counted; null for rule directories built by callers
    IfrfContentPrivate* priv;
};

struct IfrfDataPrivate
{
    ExifByteOrder order;
    ExifLog* log;
    ExifMem* mem;
    uint32_t ref_count;
    uint32_t options;
};

inline constexpr uint32_t IFRF_OPTION_FOLLOW_SPECIFICATION = 2;

struct IfrfData
{
    IfrfContent* ifd0;
    IfrfContent** measure_rules;
    uint32_t measure_rule_count;
    IfrfDataPrivate* priv;
};

// Entries.
IfrfEntry* ifrf_entry_new(void);
IfrfEntry* ifrf_entry_new_mem(ExifMem* mem);
void ifrf_entry_ref(IfrfEntry* entry);
void ifrf_entry_unref(IfrfEntry* entry);
// Replaces the entry's value by a copy of `bytes` (size bytes); false when out of memory.
bool ifrf_entry_set_data(IfrfEntry* entry, uint32_t format, uint32_t components,
                         const unsigned char* bytes, uint32_t size);
// SRATIONAL <-> RATIONAL correction of tags 6, 7, 8, 9, 11 and 15 (bytes unchanged).
void ifrf_entry_fix(IfrfEntry* entry);

// Directories.
IfrfContent* ifrf_content_new(void);
IfrfContent* ifrf_content_new_mem(ExifMem* mem);
void ifrf_content_ref(IfrfContent* content);
void ifrf_content_unref(IfrfContent* content);
void ifrf_content_free(IfrfContent* content);
// Adds an entry that has no parent yet; false (nothing changes) for a duplicate tag.
bool ifrf_content_add_entry(IfrfContent* content, IfrfEntry* entry);
IfrfEntry* ifrf_content_get_entry(IfrfContent* content, uint32_t tag);
void ifrf_content_fix(IfrfContent* content);

// Containers.
IfrfData* ifrf_data_new(void);
IfrfData* ifrf_data_new_mem(ExifMem* mem);
void ifrf_data_ref(IfrfData* data);
void ifrf_data_unref(IfrfData* data);
void ifrf_data_free(IfrfData* data);
void* ifrf_data_alloc(IfrfData* data, uint64_t size);
void ifrf_data_load_data(IfrfData* data, const unsigned char* bytes, uint64_t size);
// A new buffer from the container's allocator; null and 0 when the save fails.
void ifrf_data_save_data(IfrfData* data, unsigned char** buffer, uint32_t* length);
ExifByteOrder ifrf_data_get_byte_order(IfrfData* data);
void ifrf_data_use_intel_order(IfrfData* data);
// 0; 1 for a null container or more than IFRF_MAX_MEASURE_RULES rules (unchanged); 3.
int ifrf_data_set_measure_rules(IfrfData* data, IfrfContent** contents, uint32_t count);
void ifrf_data_clear_measure_rules(IfrfData* data);

// Names (diagnostics only).
const char* ifrf_tag_get_name_in_ifd(uint32_t tag, uint32_t ifd);
const char* ifrf_ifd_get_name(uint32_t ifd);
