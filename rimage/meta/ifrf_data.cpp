/*
 * Keeps, reads and writes a TIFF-like container of tagged values behind an "Iref" header: a main
 * directory (ifd0) and a list of rule directories reached through one special tag. Containers hold
 * references on contents and contents on entries, while `parent` pointers lead back up without
 * holding one. Value bytes stay encoded in the container's byte order, so the order and the stored
 * data have to change together. Loading runs from ifrf_data_load_data through loadIfd0 to
 * loadMeasureRules and loadRuleIfd with a shared Reader; saving runs through writeContainer with a
 * Writer. Offsets in the payload count from the byte-order mark, 6 bytes in.
 */
#include "rimage/meta/ifrf_data.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const char* const DOMAIN_DATA = "IfrfData";
const char* const DOMAIN_CONTENT = "IfrfContent";
const char* const DOMAIN_ENTRY = "IfrfEntry";

// Pairs a main-directory tag with the name used in log messages and name lookups.
struct TagRow
{
    uint32_t tag;
    const char* name;
};

// Supplies names and nothing else. A tag without a row is still loaded and saved;
// ifrf_tag_get_name_in_ifd just returns null for it.
const TagRow TAG_TABLE[] = {
    {1, "ShelterFlag"},
    {2, "HighTemperatureColoration"},
    {3, "LowTemperatureColoration"},
    {4, "IntervalTemperatureColoration"},
    {6, "Emiss"},
    {7, "AmbientTemperature"},
    {8, "Len"},
    {9, "SubjectDistance"},
    {10, "RelativeHumidity"},
    {11, "RelativeTemperature"},
    {12, "InstrumentNumber"},
    {13, "TempMeasureRange"},
    {14, "AGCAlgorithmType"},
    {15, "AGCValueRange"},
    {16, "3DNRMode"},
    {17, "3DNR_TNF_STR"},
    {18, "3DNR_SNF_STR"},
    {19, "DDE_SHARPENPERCENT"},
    {20, "CONTRAST_PERCENT"},
    {21, "UserVoiceComment"},
    {22, "InsulationTemperatureColoration"},
    {23, "PseudoColorType"},
    {24, "HighTwoTemperatureColoration"},
    {25, "LowTwoTemperatureColoration"},
    {26, "RangeTwoTemperatureColoration"},
    {9001, "MeasureRuleTag"},
};

// Bytes per component, 0 for an unknown format. On that 0, readEntry drops the entry and
// ifrf_data_use_intel_order skips it.
uint64_t formatSize(uint32_t format)
{
    return exif_format_get_size(ExifFormat(format));
}

// The order in which an entry's bytes are stored, found through its content and container. A
// content without a container counts as Motorola, the order a new container starts with.
ExifByteOrder orderOf(const IfrfContent* content)
{
    if (content && content->parent && content->parent->priv)
        return content->parent->priv->order;
    return EXIF_BYTE_ORDER_MOTOROLA;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Entries

IfrfEntry* ifrf_entry_new(void)
{
    return meta_new_with_default_mem(ifrf_entry_new_mem);
}

IfrfEntry* ifrf_entry_new_mem(ExifMem* mem)
{
    if (!mem)
        return nullptr;
    // Tag, format, data and parent are not set here, so this needs zeroed memory from
    // exif_mem_alloc: ifrf_entry_unref frees `data` whenever it is not null.
    auto* entry = static_cast<IfrfEntry*>(exif_mem_alloc(mem, sizeof(IfrfEntry)));
    if (!entry)
        return nullptr;
    entry->priv = static_cast<IfrfEntryPrivate*>(exif_mem_alloc(mem, sizeof(IfrfEntryPrivate)));
    if (!entry->priv) {
        exif_mem_free(mem, entry);
        return nullptr;
    }
    entry->priv->ref_count = 1;
    entry->priv->mem = mem;
    exif_mem_ref(mem);
    return entry;
}

void ifrf_entry_ref(IfrfEntry* entry)
{
    if (entry && entry->priv)
        entry->priv->ref_count++;
}

void ifrf_entry_unref(IfrfEntry* entry)
{
    if (!entry || !entry->priv)
        return;
    if (--entry->priv->ref_count > 0)
        return;
    // Taken out first, because priv is freed before the reference on the allocator is dropped.
    ExifMem* mem = entry->priv->mem;
    if (entry->data)
        exif_mem_free(mem, entry->data);
    exif_mem_free(mem, entry->priv);
    exif_mem_free(mem, entry);
    exif_mem_unref(mem);
}

// Stores a copy of bytes that are already encoded. They must be in the container's byte order,
// because saving copies them unchanged. The size is not compared with format and components;
// writeEntry copes with a mismatch. Size 0 leaves the entry without data, and null bytes with a
// size reserve an area to be filled through `data`.
bool ifrf_entry_set_data(IfrfEntry* entry, uint32_t format, uint32_t components,
                         const unsigned char* bytes, uint32_t size)
{
    if (!entry || !entry->priv)
        return false;
    unsigned char* copy = nullptr;
    if (size) {
        copy = static_cast<unsigned char*>(exif_mem_alloc(entry->priv->mem, size));
        if (!copy)
            return false;
        if (bytes)
            std::memcpy(copy, bytes, size);
    }
    // Freed after the copy, so `bytes` may point into the entry's present data, and a failed
    // allocation changes nothing.
    if (entry->data)
        exif_mem_free(entry->priv->mem, entry->data);
    entry->data = copy;
    entry->size = size;
    entry->format = format;
    entry->components = components;
    return true;
}

// Switches certain tags between signed and unsigned rationals. Both formats take 8 bytes per
// component, so the values are rewritten in place and the size holds. An entry with another tag or
// format is left alone.
void ifrf_entry_fix(IfrfEntry* entry)
{
    if (!entry)
        return;
    ExifFormat target;
    if ((entry->tag == 6 || entry->tag == 7 || entry->tag == 8 || entry->tag == 9 || entry->tag == 11)
        && entry->format == EXIF_FORMAT_SRATIONAL)
        target = EXIF_FORMAT_RATIONAL;
    else if (entry->tag == 15 && entry->format == EXIF_FORMAT_RATIONAL)
        target = EXIF_FORMAT_SRATIONAL;
    else
        return;

    const ExifByteOrder order = orderOf(entry->parent);
    // `components` may claim more than the data holds, so the loop stops at the whole 8-byte pairs
    // present: 20 bytes give at most 2.
    const uint64_t n = std::min<uint64_t>(entry->components, entry->size / 8);
    for (uint64_t i = 0; entry->data && i < n; ++i) {
        unsigned char* p = entry->data + 8 * i;
        if (target == EXIF_FORMAT_RATIONAL) {
            const ExifSRational s = exif_get_srational(p, order);
            ExifRational r;
            // The cast keeps the bit pattern, so a negative numerator turns into a large unsigned
            // one: -1 becomes 4294967295.
            r.numerator = ExifLong(s.numerator);
            r.denominator = ExifLong(s.denominator);
            exif_set_rational(p, order, r);
        } else {
            const ExifRational r = exif_get_rational(p, order);
            ExifSRational s;
            s.numerator = ExifSLong(r.numerator);
            s.denominator = ExifSLong(r.denominator);
            exif_set_srational(p, order, s);
        }
    }
    exif_log(nullptr, EXIF_LOG_CODE_DEBUG, DOMAIN_ENTRY,
             "Tag '%s' was of format '%s' (which is against specification) and has been "
             "changed to format '%s'.",
             ifrf_tag_get_name_in_ifd(entry->tag, 0), exif_format_get_name(ExifFormat(entry->format)),
             exif_format_get_name(target));
    // Set after the log call, which still has to report the old format.
    entry->format = target;
}

// ---------------------------------------------------------------------------------------
// Directories

IfrfContent* ifrf_content_new(void)
{
    return meta_new_with_default_mem(ifrf_content_new_mem);
}

IfrfContent* ifrf_content_new_mem(ExifMem* mem)
{
    if (!mem)
        return nullptr;
    auto* content = static_cast<IfrfContent*>(exif_mem_alloc(mem, sizeof(IfrfContent)));
    if (!content)
        return nullptr;
    content->priv = static_cast<IfrfContentPrivate*>(exif_mem_alloc(mem, sizeof(IfrfContentPrivate)));
    if (!content->priv) {
        exif_mem_free(mem, content);
        return nullptr;
    }
    content->priv->ref_count = 1;
    content->priv->mem = mem;
    content->priv->log = nullptr;
    exif_mem_ref(mem);
    return content;
}

void ifrf_content_ref(IfrfContent* content)
{
    if (content && content->priv)
        content->priv->ref_count++;
}

void ifrf_content_unref(IfrfContent* content)
{
    if (!content || !content->priv)
        return;
    if (--content->priv->ref_count == 0)
        ifrf_content_free(content);
}

// Ignores the reference count, unlike ifrf_content_unref, which calls this when the count reaches
// 0.
void ifrf_content_free(IfrfContent* content)
{
    if (!content || !content->priv)
        return;
    ExifMem* mem = content->priv->mem;
    for (uint32_t i = 0; i < content->count; ++i) {
        if (content->entries[i]) {
            // Cuts the link back, so an entry still held elsewhere does not refer to a freed
            // content and can be added to another one.
            content->entries[i]->parent = nullptr;
            ifrf_entry_unref(content->entries[i]);
        }
    }
    if (content->entries)
        exif_mem_free(mem, content->entries);
    if (content->priv->log)
        exif_log_unref(content->priv->log);
    exif_mem_free(mem, content->priv);
    exif_mem_free(mem, content);
    exif_mem_unref(mem);
}

IfrfEntry* ifrf_content_get_entry(IfrfContent* content, uint32_t tag)
{
    if (!content)
        return nullptr;
    for (uint32_t i = 0; i < content->count; ++i)
        if (content->entries[i] && content->entries[i]->tag == tag)
            return content->entries[i];
    return nullptr;
}

// Appends the entry and takes a reference of its own; the caller keeps the one it had. The tag has
// to be set before this call, because a tag that is already present is refused. While loading,
// this means the first of two equal tags wins.
bool ifrf_content_add_entry(IfrfContent* content, IfrfEntry* entry)
{
    if (!content || !content->priv || !entry || entry->parent)
        return false;
    if (ifrf_content_get_entry(content, entry->tag)) {
        exif_log(content->priv->log, EXIF_LOG_CODE_DEBUG, DOMAIN_CONTENT,
                 "An attempt has been made to add the tag '%s' twice to an IFD. This is "
                 "against specification.",
                 ifrf_tag_get_name_in_ifd(entry->tag, 0));
        return false;
    }
    const uint64_t bytes = sizeof(IfrfEntry*) * (uint64_t(content->count) + 1);
    void* grown = content->entries
        ? exif_mem_realloc(content->priv->mem, content->entries, ExifLong(bytes))
        : exif_mem_alloc(content->priv->mem, ExifLong(bytes));
    // Nothing has been changed up to here, so a failed growth leaves the content intact.
    if (!grown)
        return false;
    content->entries = static_cast<IfrfEntry**>(grown);
    content->entries[content->count++] = entry;
    entry->parent = content;
    ifrf_entry_ref(entry);
    return true;
}

void ifrf_content_fix(IfrfContent* content)
{
    if (!content)
        return;
    for (uint32_t i = 0; i < content->count; ++i)
        ifrf_entry_fix(content->entries[i]);
}

// ---------------------------------------------------------------------------------------
// Containers

IfrfData* ifrf_data_new(void)
{
    return meta_new_with_default_mem(ifrf_data_new_mem);
}

IfrfData* ifrf_data_new_mem(ExifMem* mem)
{
    if (!mem)
        return nullptr;
    auto* data = static_cast<IfrfData*>(exif_mem_alloc(mem, sizeof(IfrfData)));
    if (!data)
        return nullptr;
    data->priv = static_cast<IfrfDataPrivate*>(exif_mem_alloc(mem, sizeof(IfrfDataPrivate)));
    if (!data->priv) {
        exif_mem_free(mem, data);
        return nullptr;
    }
    data->priv->order = EXIF_BYTE_ORDER_MOTOROLA;
    data->priv->log = nullptr;
    data->priv->mem = mem;
    data->priv->ref_count = 1;
    // Makes ifrf_data_load_data run ifrf_content_fix on ifd0 after reading.
    data->priv->options = IFRF_OPTION_FOLLOW_SPECIFICATION;
    exif_mem_ref(mem);
    // The private part is complete by now; ifrf_data_free relies on that if this allocation fails.
    data->ifd0 = ifrf_content_new_mem(mem);
    if (!data->ifd0) {
        ifrf_data_free(data);
        return nullptr;
    }
    // Gives the entries of ifd0 their way to the byte order (see orderOf).
    data->ifd0->parent = data;
    return data;
}

void ifrf_data_ref(IfrfData* data)
{
    if (data && data->priv)
        data->priv->ref_count++;
}

void ifrf_data_unref(IfrfData* data)
{
    if (!data || !data->priv)
        return;
    if (--data->priv->ref_count == 0)
        ifrf_data_free(data);
}

void ifrf_data_free(IfrfData* data)
{
    if (!data)
        return;
    if (!data->priv) {
        std::free(data); // cannot happen for containers made here
        return;
    }
    ExifMem* mem = data->priv->mem;
    if (data->ifd0) {
        // ifd0 may live on if someone else holds a reference. It must then no longer lead to the
        // freed container.
        data->ifd0->parent = nullptr;
        ifrf_content_unref(data->ifd0);
    }
    ifrf_data_clear_measure_rules(data);
    if (data->priv->log)
        exif_log_unref(data->priv->log);
    exif_mem_free(mem, data->priv);
    exif_mem_free(mem, data);
    exif_mem_unref(mem);
}

// Takes memory from the container's allocator. Size 0 and sizes beyond 32 bits give null, since
// the allocator is asked with a 32-bit size.
void* ifrf_data_alloc(IfrfData* data, uint64_t size)
{
    if (!data || !data->priv || size == 0 || size > 0xFFFFFFFFull)
        return nullptr;
    void* p = exif_mem_alloc(data->priv->mem, ExifLong(size));
    if (!p)
        EXIF_LOG_NO_MEMORY(data->priv->log, DOMAIN_DATA, size);
    return p;
}

// Null reports Intel, although a new container starts as Motorola.
ExifByteOrder ifrf_data_get_byte_order(IfrfData* data)
{
    return (data && data->priv) ? data->priv->order : EXIF_BYTE_ORDER_INTEL;
}

// Converts the values stored in ifd0 in place and then records the new order. A second call
// returns at once; swapping again would undo the first.
void ifrf_data_use_intel_order(IfrfData* data)
{
    if (!data || !data->priv || data->priv->order == EXIF_BYTE_ORDER_INTEL)
        return;
    IfrfContent* ifd0 = data->ifd0;
    for (uint32_t i = 0; ifd0 && i < ifd0->count; ++i) {
        IfrfEntry* e = ifd0->entries[i];
        const uint64_t fs = formatSize(e->format);
        if (!e->data || fs == 0)
            continue;
        // Convert only the components that the data really holds.
        const uint64_t n = std::min<uint64_t>(e->components, e->size / fs);
        exif_array_set_byte_order(ExifFormat(e->format), e->data, (unsigned int)n,
                                  data->priv->order, EXIF_BYTE_ORDER_INTEL);
    }
    // Changed last, because the loop passes the old order as the source of each conversion.
    data->priv->order = EXIF_BYTE_ORDER_INTEL;
}

// Drops the container's references and the array, then resets both fields so that it can run again
// and the loader can start a new list.
void ifrf_data_clear_measure_rules(IfrfData* data)
{
    if (!data || !data->priv)
        return;
    for (uint32_t i = 0; i < data->measure_rule_count; ++i)
        ifrf_content_unref(data->measure_rules[i]);
    if (data->measure_rules)
        exif_mem_free(data->priv->mem, data->measure_rules);
    data->measure_rules = nullptr;
    data->measure_rule_count = 0;
}

// Replaces the rule list with a copy of the pointer array and takes one reference per rule; the
// caller keeps its array and its own references. Null `contents` or a count of 0 clears the list.
// A failure leaves the old list in place.
int ifrf_data_set_measure_rules(IfrfData* data, IfrfContent** contents, uint32_t count)
{
    if (!data || !data->priv)
        return META_INVALID_ARGUMENT;
    if (contents && count > IFRF_MAX_MEASURE_RULES)
        return META_INVALID_ARGUMENT;
    IfrfContent** copy = nullptr;
    if (contents && count) {
        copy = static_cast<IfrfContent**>(exif_mem_alloc(data->priv->mem, ExifLong(sizeof(IfrfContent*) * count)));
        if (!copy)
            return META_NO_MEMORY;
        for (uint32_t i = 0; i < count; ++i) {
            copy[i] = contents[i];
            ifrf_content_ref(copy[i]);
        }
    }
    // The old rules go only after the new ones are referenced. A rule that is in both lists could
    // otherwise be freed here.
    ifrf_data_clear_measure_rules(data);
    data->measure_rules = copy;
    data->measure_rule_count = copy ? count : 0;
    return META_OK;
}

// Directory 0 is the only one with names; any other number gives null, as does an unlisted tag.
const char* ifrf_tag_get_name_in_ifd(uint32_t tag, uint32_t ifd)
{
    if (ifd != 0)
        return nullptr;
    for (const TagRow& row : TAG_TABLE)
        if (row.tag == tag)
            return row.name;
    return nullptr;
}

const char* ifrf_ifd_get_name(uint32_t ifd)
{
    return ifd == 0 ? "IFRF" : nullptr;
}

// ---------------------------------------------------------------------------------------
// Loading

namespace {

// One payload being read: `base` is the byte-order mark, `ds` the bytes from there on.
struct Reader
{
    IfrfData* data;
    const unsigned char* base;
    uint64_t ds;
    ExifByteOrder order;

    // Compares by subtraction, so a huge offset cannot overflow a sum. u16 and u32 do not check
    // anything, so the range has to be tested before they are called.
    bool has(uint64_t offset, uint64_t n) const { return offset <= ds && n <= ds - offset; }
    uint16_t u16(uint64_t offset) const { return exif_get_short(base + offset, order); }
    uint32_t u32(uint64_t offset) const { return exif_get_long(base + offset, order); }
    ExifLog* log() const { return data->priv->log; }
};

// Reads the entry at `pos` into `entry`. False drops the entry.
bool readEntry(const Reader& r, IfrfEntry* entry, uint64_t pos)
{
    // Record layout: tag at 0, format at 2, component count at 4, and at 8 either the value itself
    // or its offset.
    entry->tag = r.u16(pos);
    entry->format = r.u16(pos + 2);
    entry->components = r.u32(pos + 4);
    exif_log(r.log(), EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Loading entry 0x%x ('%s')...",
             entry->tag, ifrf_tag_get_name_in_ifd(entry->tag, 0));
    const uint64_t size = uint64_t(entry->components) * formatSize(entry->format);
    // Covers zero components as well as an unknown format.
    if (size == 0)
        return false;
    // Values of up to 4 bytes sit in the record. Two shorts fit; three shorts take 6 bytes, so
    // they are stored elsewhere and the field gives their offset.
    const uint64_t doff = size <= 4 ? pos + 8 : uint64_t(r.u32(pos + 8));
    if (doff >= r.ds) {
        exif_log(r.log(), EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Tag starts past end of buffer (%u > %u)",
                 unsigned(doff), unsigned(r.ds));
        return false;
    }
    // The subtraction cannot wrap, because doff < ds was tested above.
    if (size > r.ds - doff) {
        exif_log(r.log(), EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Tag data goes past end of buffer (%u > %u)",
                 unsigned(doff + size), unsigned(r.ds));
        return false;
    }
    entry->data = static_cast<unsigned char*>(exif_mem_alloc(entry->priv->mem, ExifLong(size)));
    if (!entry->data) {
        EXIF_LOG_NO_MEMORY(r.log(), DOMAIN_DATA, size);
        return false;
    }
    // Copied without decoding. The bytes stay in the file's order, which the container has taken
    // over.
    std::memcpy(entry->data, r.base + doff, size_t(size));
    entry->size = uint32_t(size);
    return true;
}

// The entry count of the directory at `offset`, shortened to what fits; false when even
// the count lies beyond the data.
bool directoryCount(const Reader& r, uint64_t offset, uint64_t* n)
{
    if (!r.has(offset, 2)) {
        exif_log(r.log(), EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DATA, "Tag data past end of buffer (%u+2 > %u)",
                 unsigned(offset), unsigned(r.ds));
        return false;
    }
    *n = r.u16(offset);
    exif_log(r.log(), EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Loading %hu entries...", (unsigned short)*n);
    // With ds = 40, offset 2 and a count of 5, the entries need 60 bytes but 36 remain, so 3 are
    // read. The check above guarantees offset + 2 <= ds, so the subtraction below cannot wrap.
    if (!r.has(offset + 2, 12 * *n)) {
        *n = (r.ds - offset - 2) / 12;
        exif_log(r.log(), EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Short data; only loading %hu entries...",
                 (unsigned short)*n);
    }
    return true;
}

// Reads one entry at `pos` and adds it to `content`. False when the entry record itself
// could not be allocated (the caller stops reading that directory).
bool loadEntryInto(const Reader& r, IfrfContent* content, uint64_t pos)
{
    IfrfEntry* entry = ifrf_entry_new_mem(r.data->priv->mem);
    if (!entry) {
        exif_log(r.log(), EXIF_LOG_CODE_NO_MEMORY, DOMAIN_DATA, "Could not allocate memory");
        return false;
    }
    if (readEntry(r, entry, pos))
        ifrf_content_add_entry(content, entry);
    // Releases the creation reference. An added entry lives on through the content; one that was
    // dropped or refused as a duplicate is freed here.
    ifrf_entry_unref(entry);
    return true;
}

// Fills one rule from its directory. `cost` is derived from the size of the directory that lists
// the rules, not of this one, so it is the same for each rule of a list.
void loadRuleIfd(const Reader& r, IfrfContent* rule, uint64_t offset, unsigned cost)
{
    if (cost > 170) {
        exif_log(r.log(), EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DATA, "Deep/expensive recursion detected!");
        return;
    }
    uint64_t k = 0;
    if (!directoryCount(r, offset, &k))
        return;
    for (uint64_t i = 0; i < k; ++i) {
        const uint64_t pos = offset + 2 + 12 * i;
        const uint32_t tag = r.u16(pos);
        // Tags outside the rule range are dropped, unlike in loadIfd0, which logs unknown tags and
        // loads them anyway.
        if (tag < IFRF_RULE_TAG_FIRST || tag > IFRF_RULE_TAG_LAST) {
            exif_log(r.log(), EXIF_LOG_CODE_DEBUG, DOMAIN_DATA,
                     "Unknown tag 0x%04x (entry %u in measure rule).", tag, unsigned(i));
            continue;
        }
        if (!loadEntryInto(r, rule, pos))
            return;
    }
}

// Reads the directory whose entries each point to one rule directory. The old rules are cleared
// only once the entry count could be read, and a later problem keeps the rules read up to that
// point.
void loadMeasureRules(const Reader& r, uint64_t offset)
{
    IfrfData* data = r.data;
    uint64_t m = 0;
    if (!directoryCount(r, offset, &m))
        return;
    ifrf_data_clear_measure_rules(data);
    if (m == 0)
        return;
    // One slot per directory entry, though entries with a foreign tag use none. measure_rule_count
    // tells how many slots are filled.
    data->measure_rules = static_cast<IfrfContent**>(
        exif_mem_alloc(data->priv->mem, ExifLong(sizeof(IfrfContent*) * m)));
    if (!data->measure_rules) {
        exif_log(r.log(), EXIF_LOG_CODE_NO_MEMORY, DOMAIN_DATA, "malloc ifdMeasureRule failed");
        return;
    }
    // Grows with the logarithm of the entry count: m = 10 gives log(10.1) = 2.31, which divided by
    // 0.0953 is 24.3 and rounds up to 25.
    const unsigned cost = unsigned(std::ceil(std::log(double(m) + 0.1) / 0.09531017980432493));
    for (uint64_t i = 0; i < m; ++i) {
        const uint64_t pos = offset + 2 + 12 * i;
        const uint32_t tag = r.u16(pos);
        if (tag < IFRF_RULE_DIRECTORY_FIRST_TAG || tag > IFRF_RULE_DIRECTORY_LAST_TAG)
            continue;
        // A directory that repeats rule tags could name more rules than a container can
        // write back (tags 10001..10099); the rules beyond that are left out.
        if (data->measure_rule_count >= IFRF_MAX_MEASURE_RULES)
            return;
        const uint64_t value = r.u32(pos + 8);
        if (value >= r.ds) {
            exif_log(r.log(), EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Tag data past end of buffer (%u > %u)",
                     unsigned(value), unsigned(r.ds));
            return;
        }
        IfrfContent* rule = ifrf_content_new_mem(data->priv->mem);
        if (!rule)
            return;
        rule->parent = data;
        // Listed before it is filled, so the container owns the rule from here on and keeps
        // whatever part of it can be read.
        data->measure_rules[data->measure_rule_count++] = rule;
        loadRuleIfd(r, rule, value, cost);
    }
}

// The main directory starts at offset 2, right behind the byte-order mark, so its first entry is
// at 4.
void loadIfd0(const Reader& r)
{
    IfrfContent* ifd0 = r.data->ifd0;
    uint64_t n = 0;
    if (!directoryCount(r, 2, &n))
        return;
    for (uint64_t i = 0; i < n; ++i) {
        const uint64_t pos = 4 + 12 * i;
        const uint32_t tag = r.u16(pos);
        const uint32_t format = r.u16(pos + 2);
        // The rule tag does not become an entry of ifd0. It is turned into measure_rules here, and
        // writeContainer creates the record anew when saving. A second such record with a readable
        // count replaces the rules of the first.
        if (tag == IFRF_TAG_MEASURE_RULE) {
            const uint64_t offset = r.u32(pos + 8);
            // A bad offset ends the whole directory: entries behind this one are not read, those
            // before it stay.
            if (offset >= r.ds) {
                exif_log(r.log(), EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Tag data past end of buffer (%u > %u)",
                         unsigned(offset), unsigned(r.ds));
                return;
            }
            exif_log(r.log(), EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Sub-IFD entry 0x%x ('%s') at %u.", tag,
                     ifrf_tag_get_name_in_ifd(tag, 0), unsigned(offset));
            loadMeasureRules(r, offset);
            continue;
        }
        if (tag == 0 && format == 0) {
            exif_log(r.log(), EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Skipping empty entry at position %u in '%s'.",
                     unsigned(i), ifrf_ifd_get_name(0));
            continue;
        }
        if (!ifrf_tag_get_name_in_ifd(tag, 0))
            exif_log(r.log(), EXIF_LOG_CODE_DEBUG, DOMAIN_DATA,
                     "Unknown tag 0x%04x (entry %u in '%s'). Please report this tag.", tag,
                     unsigned(i), ifrf_ifd_get_name(0));
        if (!loadEntryInto(r, ifd0, pos))
            return;
    }
}

} // namespace

// Accepts a bare payload starting with the "Iref" header, or a JPEG stream whose first APP1
// segment begins with it. Load into a new container: the byte order is overwritten without
// converting values already present, and tags already present are not replaced. Nothing is
// returned, so callers have to look at the container to see what was read.
void ifrf_data_load_data(IfrfData* data, const unsigned char* bytes, uint64_t size)
{
    if (!data || !data->priv || !data->ifd0 || !bytes || size == 0)
        return;
    ExifLog* log = data->priv->log;
    exif_log(log, EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Parsing %i byte(s) IFRF data...\n", int(size));
    if (size < 6) {
        exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DATA, "Size of data too small to allow for IFRF data.");
        return;
    }

    const unsigned char* d = bytes;
    uint64_t left = size;
    if (meta_has_ifrf_header(d, left)) {
        exif_log(log, EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Found IFRF header at start.");
    } else {
        // Walk a JPEG stream up to its APP1 segment.
        while (true) {
            // Skips the 0xFF that introduces a marker, along with any fill bytes before it.
            while (left && d[0] == 0xFF) {
                ++d;
                --left;
            }
            if (!left) {
                exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DATA, "IFRF marker not found.");
                return;
            }
            // Start of image has no length field, so only the marker byte is passed.
            if (d[0] == 0xD8) {
                ++d;
                --left;
                if (left < 3) {
                    exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DATA,
                             "Size of data too small to allow for IFRF data.");
                    return;
                }
                continue;
            }
            if (d[0] == 0xE1)
                break;
            // Other application segments (0xE0 to 0xEF) may come before APP1; any other marker
            // ends the search.
            if (left < 3 || d[0] < 0xE0 || d[0] > 0xEF) {
                exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DATA, "IFRF marker not found.");
                return;
            }
            ++d;
            --left;
            // The length includes its own 2 bytes, so moving on by l from here lands on the next
            // marker. A length of 16 covers these 2 bytes and 14 of content.
            const uint64_t l = (uint64_t(d[0]) << 8) | d[1];
            if (l > left)
                return;
            d += l;
            left -= l;
            if (left < 3) {
                exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DATA,
                         "Size of data too small to allow for IFRF data.");
                return;
            }
        }
        if (left < 3) {
            exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DATA, "Size of data too small to allow for IFRF data.");
            return;
        }
        // Steps over the marker byte; the 2 length bytes follow below, which leaves `d` at the
        // payload.
        ++d;
        --left;
        exif_log(log, EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "We have to deal with %i byte(s) of IFRF data.",
                 (int(d[0]) << 8) | d[1]);
        d += 2;
        left -= 2;
    }

    if (left < 6) {
        exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DATA, "Size of data too small to allow for IFRF data.");
        return;
    }
    if (!meta_has_ifrf_header(d, left)) {
        exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DATA, "IFRF header not found.");
        return;
    }
    exif_log(log, EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Found IFRF header.");
    if (left < 12)
        return;
    left = std::min<uint64_t>(left, IFRF_MAX_PAYLOAD);

    ExifByteOrder order;
    if (!meta_read_order_mark(d + 6, &order)) {
        exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DATA, "Unknown encoding.");
        return;
    }
    // Set before the directory is read, because ifrf_content_fix finds the order of the loaded
    // values through the container.
    data->priv->order = order;
    exif_log(log, EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "IFD 0 at %i.", 2);

    const Reader r{data, d + 6, left - 6, order};
    loadIfd0(r);
    if (data->priv->options & IFRF_OPTION_FOLLOW_SPECIFICATION)
        ifrf_content_fix(data->ifd0);
}

// ---------------------------------------------------------------------------------------
// Saving

namespace {

// The output under construction. Places are passed around as buffer positions, not pointers,
// because growing may move the buffer.
struct Writer
{
    MetaBuffer buf;
    ExifByteOrder order;

    // Base offsets count from the byte-order mark at buffer position 6.
    uint64_t baseEnd() const { return buf.size - 6; }
    void put16(uint64_t at, uint32_t v) { exif_set_short(buf.data + at, order, ExifShort(v)); }
    void put32(uint64_t at, uint32_t v) { exif_set_long(buf.data + at, order, ExifLong(v)); }
};

// Writes the 12-byte entry at buffer position `at`, appending its value area if needed.
bool writeEntry(Writer& w, uint64_t at, const IfrfEntry* e)
{
    const uint64_t s = uint64_t(e->components) * formatSize(e->format);
    w.put16(at, e->tag);
    w.put16(at + 2, e->format);
    w.put32(at + 4, e->components);
    // The record and its area follow the declared size s, but no more bytes are copied than the
    // entry really holds.
    const uint64_t copied = std::min<uint64_t>(s, e->data ? e->size : 0);
    if (s > 4) {
        // Read before growing: the present end of the buffer is where the value area will begin.
        const uint64_t offset = w.baseEnd();
        if (offset > 0xFFFFFFFFull)
            return false;
        // Odd sizes get one more byte, so that areas start at even offsets: 5 bytes take 6.
        const int64_t area = w.buf.grow(s + (s & 1));
        if (area < 0)
            return false;
        w.put32(at + 8, uint32_t(offset));
        if (copied)
            std::memcpy(w.buf.data + area, e->data, size_t(copied));
    } else if (copied) {
        std::memcpy(w.buf.data + at + 8, e->data, size_t(copied));
    }
    return true;
}

// The entries of a directory in ascending tag order. Writing them (and so their value
// areas) in this order makes a save independent of the order the entries were added in:
// a container read back from its own bytes saves to the same bytes.
std::vector<const IfrfEntry*> entriesByTag(const IfrfContent* content)
{
    std::vector<const IfrfEntry*> entries;
    for (uint32_t i = 0; content && i < content->count; ++i)
        entries.push_back(content->entries[i]);
    // Compared as 16 bits, because that is what the file stores of a tag.
    std::stable_sort(entries.begin(), entries.end(), [](const IfrfEntry* a, const IfrfEntry* b) {
        return uint16_t(a->tag) < uint16_t(b->tag);
    });
    return entries;
}

// Sorts the n 12-byte entries at buffer position `at` by tag.
void sortEntries(Writer& w, uint64_t at, uint64_t n)
{
    if (n < 2)
        return;
    struct Raw { unsigned char b[12]; };
    std::vector<Raw> entries(n);
    // Only the 12-byte records move. The offsets in them count from the byte-order mark, so the
    // value areas can stay where they are.
    std::memcpy(entries.data(), w.buf.data + at, size_t(12 * n));
    const ExifByteOrder order = w.order;
    std::stable_sort(entries.begin(), entries.end(), [order](const Raw& a, const Raw& b) {
        return exif_get_short(a.b, order) < exif_get_short(b.b, order);
    });
    std::memcpy(w.buf.data + at, entries.data(), size_t(12 * n));
}

// Writes a directory of `content`'s entries at the buffer end.
bool writeDirectory(Writer& w, const IfrfContent* content)
{
    // A null content is written as an empty directory.
    const uint64_t k = content ? content->count : 0;
    // The whole table is reserved first (count, 12 bytes per entry, 4 closing bytes), so that
    // value areas land behind it. Two entries take 30 bytes.
    const int64_t at = w.buf.grow(2 + 12 * k + 4);
    if (at < 0)
        return false;
    w.put16(uint64_t(at), uint32_t(k));
    const std::vector<const IfrfEntry*> entries = entriesByTag(content);
    for (uint64_t i = 0; i < k; ++i)
        if (!writeEntry(w, uint64_t(at) + 2 + 12 * i, entries[i]))
            return false;
    sortEntries(w, uint64_t(at) + 2, k);
    // As in TIFF, the closing field is the offset of a following directory; 0 means there is none.
    w.put32(uint64_t(at) + 2 + 12 * k, 0);
    return true;
}

// Writes the header, the byte-order mark, the ifd0 table, the ifd0 values, the rule list, then
// each rule's table and values. With one 8-byte value and one rule, the ifd0 table takes positions
// 8 to 37, the value starts at 38 (offset 32), the rule list at 46 (offset 40) and the rule at 64
// (offset 58).
bool writeContainer(Writer& w, const IfrfData* data)
{
    static const unsigned char head[6] = {'I', 'r', 'e', 'f', 0, 0};
    w.buf.append(head, 6);
    unsigned char mark[2];
    meta_write_order_mark(mark, w.order);
    w.buf.append(mark, 2);
    if (w.buf.failed)
        return false;

    const IfrfContent* ifd0 = data->ifd0;
    const uint64_t n = ifd0 ? ifd0->count : 0;
    // One extra record points to the rule list, and it has to be included in the 16-bit count.
    const uint64_t e = data->measure_rule_count ? 1 : 0;
    if (n + e > 0xFFFF)
        return false;
    const int64_t ifd = w.buf.grow(2 + 12 * (n + e) + 4); // at buffer position 8 (base 2)
    if (ifd < 0)
        return false;
    w.put16(uint64_t(ifd), uint32_t(n + e));
    const std::vector<const IfrfEntry*> entries = entriesByTag(ifd0);
    for (uint64_t j = 0; j < n; ++j)
        if (!writeEntry(w, uint64_t(ifd) + 2 + 12 * j, entries[j]))
            return false;

    if (e) {
        // The record takes the last slot for now; sortEntries below moves it to its place.
        const uint64_t at = uint64_t(ifd) + 2 + 12 * n;
        w.put16(at, IFRF_TAG_MEASURE_RULE);
        w.put16(at + 2, EXIF_FORMAT_LONG);
        w.put32(at + 4, 1);
        // The rule list starts at the present end, so its offset is taken before the buffer grows.
        w.put32(at + 8, uint32_t(w.baseEnd()));
        const uint64_t m = data->measure_rule_count;
        const int64_t dir = w.buf.grow(2 + 12 * m + 4);
        if (dir < 0)
            return false;
        w.put16(uint64_t(dir), uint32_t(m));
        for (uint64_t i = 0; i < m; ++i) {
            const uint64_t entry = uint64_t(dir) + 2 + 12 * i;
            // Rules are renumbered by position: the third gets 10003, whatever tag it was loaded
            // from.
            w.put16(entry, uint32_t(IFRF_RULE_DIRECTORY_FIRST_TAG + i));
            w.put16(entry + 2, EXIF_FORMAT_LONG);
            w.put32(entry + 4, 1);
            // A rule's table and values are written as one block right after this. The offset of
            // the next rule is therefore known only once this one is complete.
            w.put32(entry + 8, uint32_t(w.baseEnd()));
            if (!writeDirectory(w, data->measure_rules[i]))
                return false;
        }
        w.put32(uint64_t(dir) + 2 + 12 * m, 0);
    }
    // Entries went in by ascending tag, but the rule record came last, and an entry with a higher
    // tag belongs behind it.
    sortEntries(w, uint64_t(ifd) + 2, n + e);
    w.put32(uint64_t(ifd) + 2 + 12 * (n + e), 0);
    return !w.buf.failed;
}

} // namespace

// The buffer comes from the container's allocator and passes to the caller, who has to release it
// there.
void ifrf_data_save_data(IfrfData* data, unsigned char** buffer, uint32_t* length)
{
    if (length)
        *length = 0;
    if (buffer)
        *buffer = nullptr;
    if (!data || !data->priv || !buffer || !length)
        return;
    // Uses the container's own order, since the stored values are already encoded in it and are
    // copied as they are.
    Writer w{MetaBuffer{data->priv->mem}, data->priv->order};
    exif_log(data->priv->log, EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Saving IFDs...");
    if (!writeContainer(w, data)) {
        // Logged as a lack of memory whatever the cause, so a directory with too many entries is
        // reported this way too.
        EXIF_LOG_NO_MEMORY(data->priv->log, DOMAIN_DATA, w.buf.size);
        w.buf.release();
        return;
    }
    exif_log(data->priv->log, EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Saved %i byte(s) IFRF data.", int(w.buf.size));
    *buffer = w.buf.data;
    *length = uint32_t(w.buf.size);
}
