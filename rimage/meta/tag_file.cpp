/*
 * Reads and writes picture metadata through a handle, a cell that points at a TagFile holding the
 * JPEG picture, an allocator and a cache of assembled chunk values. Writers fetch the parsed Exif,
 * IFRF or chunk-directory object from the picture, or create one in Intel order, edit it and hand
 * it back. Value readers copy data out, so their results outlive the handle. Large values are
 * split over several chunk segments plus a directory entry that records the full length, and they
 * are read back only when the whole set agrees with that length. The handle must be opened first
 * and closed last.
 */
#include "rimage/meta/tag_file.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Gives null both for a null handle and for a cell that holds no file, so the entry points need
// only one test.
TagFile* fileOf(TagFileCell* handle)
{
    return handle ? *handle : nullptr;
}

uint64_t fmtSize(uint32_t format)
{
    return exif_format_get_size(ExifFormat(format));
}

// Formats with one byte per component: count and byte size are the same number, and byte order
// plays no part.
bool isBytesFormat(uint32_t f)
{
    return f == EXIF_FORMAT_BYTE || f == EXIF_FORMAT_ASCII || f == EXIF_FORMAT_SBYTE || f == EXIF_FORMAT_UNDEFINED;
}
// Signed and unsigned variants share a list because their bit patterns have the same width; the
// item's own format tells them apart when it is written.
bool isShortFormat(uint32_t f) { return f == EXIF_FORMAT_SHORT || f == EXIF_FORMAT_SSHORT; }
bool isLongFormat(uint32_t f) { return f == EXIF_FORMAT_LONG || f == EXIF_FORMAT_SLONG; }
bool isRationalFormat(uint32_t f) { return f == EXIF_FORMAT_RATIONAL || f == EXIF_FORMAT_SRATIONAL; }

// Names the TagList array an item was taken from. It fixes how the values lie in memory, and the
// item's format has to agree with it.
enum class ListKind { Bytes, Shorts, Longs, Rationals };

// Size in bytes of an item's values, or 0 when the format does not belong to the list.
uint64_t itemSize(ListKind list, const TagListItem* item)
{
    // The count is widened before it is multiplied: 0x20000000 rationals are 0x100000000 bytes,
    // which would wrap to 0 in 32 bits. Callers refuse sizes above 0xFFFFFFFF before they narrow
    // the result.
    switch (list) {
    case ListKind::Bytes: return isBytesFormat(item->format) ? item->count : 0;
    case ListKind::Shorts: return isShortFormat(item->format) ? uint64_t(item->count) * 2 : 0;
    case ListKind::Longs: return isLongFormat(item->format) ? uint64_t(item->count) * 4 : 0;
    case ListKind::Rationals: return isRationalFormat(item->format) ? uint64_t(item->count) * 8 : 0;
    }
    return 0;
}

// Writes an item's values into `d` in `order` (signed formats written as signed).
void fillValues(ListKind list, const TagListItem* item, unsigned char* d, ExifByteOrder order)
{
    // No bounds are checked here. The caller must have sized `d` with itemSize for the same list
    // and item.
    switch (list) {
    case ListKind::Bytes:
        std::memcpy(d, item->values, item->count);
        break;
    case ListKind::Shorts: {
        const auto* v = static_cast<const uint16_t*>(item->values);
        for (uint32_t i = 0; i < item->count; ++i) {
            if (item->format == EXIF_FORMAT_SSHORT)
                exif_set_sshort(d + 2 * i, order, ExifSShort(v[i]));
            else
                exif_set_short(d + 2 * i, order, v[i]);
        }
        break;
    }
    case ListKind::Longs: {
        const auto* v = static_cast<const uint32_t*>(item->values);
        for (uint32_t i = 0; i < item->count; ++i) {
            if (item->format == EXIF_FORMAT_SLONG)
                exif_set_slong(d + 4 * uint64_t(i), order, ExifSLong(v[i]));
            else
                exif_set_long(d + 4 * uint64_t(i), order, v[i]);
        }
        break;
    }
    case ListKind::Rationals: {
        // The numbers are flat pairs, numerator first. Value 3 sits in elements 6 and 7 and is
        // written at byte 24.
        const auto* v = static_cast<const uint32_t*>(item->values);
        for (uint32_t i = 0; i < item->count; ++i) {
            unsigned char* p = d + 8 * uint64_t(i);
            if (item->format == EXIF_FORMAT_SRATIONAL)
                exif_set_srational(p, order, ExifSRational{ExifSLong(v[2 * uint64_t(i)]), ExifSLong(v[2 * uint64_t(i) + 1])});
            else
                exif_set_rational(p, order, ExifRational{v[2 * uint64_t(i)], v[2 * uint64_t(i) + 1]});
        }
        break;
    }
    }
}

// False when the entry or its buffer cannot be had.
bool writeExifItem(ExifData* exif, ExifMem* mem, ListKind list, const TagListItem* item)
{
    const uint64_t size = itemSize(list, item);
    if (size == 0 || size > 0xFFFFFFFFull || !item->values)
        return true; // nothing this list can write; not a resource failure
    // GPS items have to announce themselves by their kind, since exif_ifd_for_tag answers only IFD
    // 0 or the Exif directory.
    const ExifIfd ifd = item->kind == TAG_KIND_EXIF_OTHER ? EXIF_IFD_GPS : exif_ifd_for_tag(item->tag);
    ExifContent* content = exif->ifd[ifd];
    ExifEntry* e = exif_content_get_entry(content, ExifTag(item->tag));
    // The buffer is obtained before any entry is created or altered. If it fails, a missing entry
    // stays missing and an existing one keeps its old block, size and format.
    unsigned char* buffer = static_cast<unsigned char*>(
        e && e->data ? exif_mem_realloc(mem, e->data, ExifLong(size)) : exif_mem_alloc(mem, ExifLong(size)));
    if (!buffer)
        return false;
    if (!e) {
        e = exif_entry_new_mem(mem);
        if (!e) {
            exif_mem_free(mem, buffer);
            return false;
        }
        // The tag must be set before the entry is added, because libexif looks for a duplicate by
        // tag when an entry joins a content.
        e->tag = ExifTag(item->tag);
        exif_content_add_entry(content, e);
        exif_entry_unref(e); // the content holds it now
    }
    // Data, size, format and component count describe each other and are replaced together. The
    // values are then encoded in the byte order of the whole Exif block, which an existing picture
    // may have set to either order.
    e->data = buffer;
    e->size = ExifLong(size);
    e->format = ExifFormat(item->format);
    e->components = item->count;
    fillValues(list, item, e->data, exif_data_get_byte_order(exif));
    return true;
}

// Follows the same contract as writeExifItem: true also covers items that are skipped, false means
// that the entry could not be created, added or filled.
bool writeIfrfItem(IfrfData* ifrf, ListKind list, const TagListItem* item)
{
    const uint64_t size = itemSize(list, item);
    // Tag 9001 is the measure-rule link that the container writes itself.
    if (size == 0 || size > 0xFFFFFFFFull || !item->values || item->tag == IFRF_TAG_MEASURE_RULE)
        return true;
    IfrfEntry* e = ifrf_content_get_entry(ifrf->ifd0, item->tag);
    if (!e) {
        e = ifrf_entry_new_mem(ifrf->priv->mem);
        if (!e)
            return false;
        e->tag = item->tag;
        if (!ifrf_content_add_entry(ifrf->ifd0, e)) {
            ifrf_entry_unref(e);
            return false;
        }
        // The directory keeps the entry alive from here on, so `e` may still be used below.
        ifrf_entry_unref(e);
    }
    // An IFRF entry is given finished bytes, so the values are first encoded in the container's
    // byte order in a temporary buffer.
    std::vector<unsigned char> bytes(static_cast<size_t>(size), 0);
    fillValues(list, item, bytes.data(), ifrf_data_get_byte_order(ifrf));
    return ifrf_entry_set_data(e, item->format, item->count, bytes.data(), uint32_t(size));
}

// ---------------------------------------------------------------------------------------
// Reading entries into list items

// Turns one entry into an item of `kind` (and appends it); entries of other formats or
// with inconsistent sizes are left out.
void appendEntryItem(TagList* list, uint32_t kind, uint16_t tag, uint32_t format, uint32_t components,
                     const unsigned char* data, uint64_t size, ExifByteOrder order)
{
    // Only kind, tag and format matter in this head; the item constructors take the values and the
    // count as separate arguments.
    TagListItem head{kind, tag, format, nullptr, 0};
    const uint64_t fs = fmtSize(format);
    if (isShortFormat(format) || isLongFormat(format) || isRationalFormat(format)) {
        // The exact size match keeps the loops below inside `data`. Three SHORT components need 6
        // bytes, so an entry that claims three but holds 4 is left out.
        if (components == 0 || !data || size != uint64_t(components) * fs)
            return;
        head.kind = TAG_KIND_EXIF == kind || TAG_KIND_EXIF_OTHER == kind ? TAG_KIND_EXIF : kind;
        if (isShortFormat(format)) {
            // Values become host numbers here. Signed formats pass through the unsigned getters,
            // which keep the bit pattern, and the format kept in the head lets fillValues write
            // them as signed again.
            std::vector<uint16_t> v(components);
            for (uint32_t i = 0; i < components; ++i)
                v[i] = exif_get_short(data + 2 * uint64_t(i), order);
            // The list owns the item only after a successful add. Until then it belongs to this
            // function, which must free it; the same holds for the other lists below.
            if (TagListItem* it = tag_item_new_shorts(v.data(), components, &head))
                if (tag_list_add_shorts(list, it) != META_OK)
                    tag_item_free(it);
        } else if (isLongFormat(format)) {
            std::vector<uint32_t> v(components);
            for (uint32_t i = 0; i < components; ++i)
                v[i] = exif_get_long(data + 4 * uint64_t(i), order);
            if (TagListItem* it = tag_item_new_longs(v.data(), components, &head))
                if (tag_list_add_longs(list, it) != META_OK)
                    tag_item_free(it);
        } else {
            std::vector<uint32_t> v(2 * uint64_t(components));
            for (uint32_t i = 0; i < components; ++i) {
                // The numerator fills the first four bytes and the denominator the next four, so
                // 72/1 becomes the elements 72 and 1.
                v[2 * uint64_t(i)] = exif_get_long(data + 8 * uint64_t(i), order);
                v[2 * uint64_t(i) + 1] = exif_get_long(data + 8 * uint64_t(i) + 4, order);
            }
            if (TagListItem* it = tag_item_new_rationals(v.data(), components, &head))
                if (tag_list_add_rationals(list, it) != META_OK)
                    tag_item_free(it);
        }
        return;
    }
    // UNDEFINED is not accepted here, so such entries give no item, apart from the two tags that
    // appendExifContent handles before it calls this function. The length is taken from `size`,
    // not from `components`.
    if (format == EXIF_FORMAT_BYTE || format == EXIF_FORMAT_ASCII || format == EXIF_FORMAT_SBYTE) {
        if (!data || size == 0 || size > 0xFFFFFFFFull)
            return;
        if (TagListItem* it = tag_item_new_bytes(data, uint32_t(size), &head))
            if (tag_list_add_bytes(list, it) != META_OK)
                tag_item_free(it);
    }
}

void appendExifContent(TagList* list, ExifContent* content, uint32_t kind, ExifByteOrder order)
{
    // A null content simply contributes no items.
    for (uint32_t i = 0; content && i < content->count; ++i) {
        ExifEntry* e = content->entries[i];
        if (!e)
            continue;
        const uint16_t tag = uint16_t(e->tag);
        // An Exif user comment starts with an eight-byte character code, so libexif's text form is
        // taken instead of the raw bytes. The item has the fixed length TAG_USER_COMMENT_TEXT_SIZE
        // whatever the text's length, and its last byte is forced to zero.
        if (tag == EXIF_TAG_USER_COMMENT_ID) {
            std::vector<char> text(TAG_USER_COMMENT_TEXT_SIZE, 0);
            exif_entry_get_value(e, text.data(), TAG_USER_COMMENT_TEXT_SIZE);
            text[TAG_USER_COMMENT_TEXT_SIZE - 1] = 0;
            const TagListItem head{TAG_KIND_EXIF, tag, EXIF_FORMAT_ASCII, nullptr, 0};
            if (TagListItem* it = tag_item_new_bytes(reinterpret_cast<unsigned char*>(text.data()),
                                                     TAG_USER_COMMENT_TEXT_SIZE, &head))
                if (tag_list_add_bytes(list, it) != META_OK)
                    tag_item_free(it);
            continue;
        }
        if (tag == EXIF_TAG_MAKER_NOTE_ID) {
            // The maker note travels as the entry's own bytes.
            if (!e->data || e->size == 0)
                continue;
            // The item is labelled UNDEFINED whatever format the entry itself carries.
            const TagListItem head{TAG_KIND_EXIF, tag, EXIF_FORMAT_UNDEFINED, nullptr, 0};
            if (TagListItem* it = tag_item_new_bytes(e->data, e->size, &head))
                if (tag_list_add_bytes(list, it) != META_OK)
                    tag_item_free(it);
            continue;
        }
        appendEntryItem(list, kind, tag, e->format, e->components, e->data, e->size, order);
    }
}

// ---------------------------------------------------------------------------------------
// Measure rules

bool addRuleEntry(IfrfContent* rule, uint32_t tag, ExifFormat format, uint32_t components, const unsigned char* data)
{
    // The entry is made on the rule's own allocator. The local reference is dropped on both
    // outcomes: after success the rule still holds the entry, after a failed step this is the
    // release that frees it.
    IfrfEntry* e = ifrf_entry_new_mem(rule->priv->mem);
    if (!e)
        return false;
    e->tag = tag;
    const uint64_t size = uint64_t(components) * fmtSize(format);
    const bool ok = ifrf_entry_set_data(e, format, components, data, uint32_t(size)) && ifrf_content_add_entry(rule, e);
    ifrf_entry_unref(e);
    return ok;
}

// A new rule directory with the nine entries of one rule; null on failure.
IfrfContent* buildRule(const MeasureRuleTags& r, ExifByteOrder order)
{
    IfrfContent* rule = ifrf_content_new();
    if (!rule)
        return nullptr;
    // The entries are built from raw bytes, so single values need addressable copies. Flags are
    // reduced to 0 or 1, as readRule does on the way back.
    const unsigned char v30001 = r.value30001;
    const unsigned char f30002 = r.flag30002 ? 1 : 0;
    const unsigned char v30009 = r.value30009;
    const unsigned char f30004 = r.flag30004 ? 1 : 0;
    unsigned char rationals[3][8];
    // Entries store encoded bytes, so `order` must be that of the container the rule will join;
    // readRule decodes with the container's order.
    for (int i = 0; i < 3; ++i)
        exif_set_rational(rationals[i], order, ExifRational{r.rationals[i][0], r.rationals[i][1]});
    std::vector<unsigned char> signedRationals(8 * size_t(r.count), 0);
    for (uint32_t i = 0; i < r.count && i < 10; ++i)
        exif_set_srational(signedRationals.data() + 8 * i, order,
                           ExifSRational{r.signedRationals[i][0], r.signedRationals[i][1]});
    // The chain stops at the first entry that fails, and the partly filled rule is then released
    // as a whole. A caller therefore gets a rule with all its entries or null.
    bool ok = addRuleEntry(rule, 30001, EXIF_FORMAT_BYTE, 1, &v30001)
        && addRuleEntry(rule, 30002, EXIF_FORMAT_BYTE, 1, &f30002)
        && addRuleEntry(rule, 30003, EXIF_FORMAT_ASCII, 32, reinterpret_cast<const unsigned char*>(r.text30003))
        && addRuleEntry(rule, 30004, EXIF_FORMAT_BYTE, 1, &f30004)
        && addRuleEntry(rule, 30005, EXIF_FORMAT_RATIONAL, 1, rationals[0])
        && addRuleEntry(rule, 30006, EXIF_FORMAT_RATIONAL, 1, rationals[1])
        && addRuleEntry(rule, 30007, EXIF_FORMAT_RATIONAL, 1, rationals[2])
        && addRuleEntry(rule, 30009, EXIF_FORMAT_BYTE, 1, &v30009)
        && addRuleEntry(rule, 30008, EXIF_FORMAT_SRATIONAL, r.count, signedRationals.data());
    if (!ok) {
        ifrf_content_unref(rule);
        return nullptr;
    }
    return rule;
}

// Expects a zeroed record. A missing, empty or wrongly sized entry leaves its field untouched, so
// a damaged rule yields a partly filled record and not an error.
void readRule(const IfrfContent* rule, ExifByteOrder order, MeasureRuleTags* out)
{
    for (uint32_t i = 0; i < rule->count; ++i) {
        const IfrfEntry* e = rule->entries[i];
        if (!e->data || e->size == 0)
            continue;
        switch (e->tag) {
        case 30001: out->value30001 = e->data[0]; break;
        case 30009: out->value30009 = e->data[0]; break;
        case 30002: out->flag30002 = e->data[0] ? 1 : 0; break;
        case 30004: out->flag30004 = e->data[0] ? 1 : 0; break;
        // At most 32 bytes are taken, the length that buildRule writes. A shorter text leaves the
        // rest of the field as the caller zeroed it.
        case 30003: std::memcpy(out->text30003, e->data, std::min<size_t>(32, e->size)); break;
        case 30005:
        case 30006:
        case 30007:
            if (e->size >= 8) {
                const ExifRational r = exif_get_rational(e->data, order);
                // The three tags are consecutive, so the tag picks the row: 30006 goes to row 1.
                out->rationals[e->tag - 30005][0] = r.numerator;
                out->rationals[e->tag - 30005][1] = r.denominator;
            }
            break;
        case 30008:
            // Both tests are needed: the size match bounds the reads, and the limit of ten bounds
            // the writes. Three pairs must be exactly 24 bytes. The count is stored only when the
            // entry is accepted, so a refused one reads as having no pairs.
            if (uint64_t(e->size) == uint64_t(e->components) * 8 && e->components <= 10) {
                for (uint32_t k = 0; k < e->components; ++k) {
                    const ExifSRational s = exif_get_srational(e->data + 8 * k, order);
                    out->signedRationals[k][0] = s.numerator;
                    out->signedRationals[k][1] = s.denominator;
                }
                out->count = e->components;
            }
            break;
        default: break;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Chunked values

void dropCachedValue(TagFile* tf, uint16_t tag)
{
    // A tag is cached at most once, because tag_file_get_chunk_values looks for it before adding,
    // so the search can end at the first match.
    for (uint32_t i = 0; i < tf->cache_count; ++i) {
        if (tf->cache[i]->tag != tag)
            continue;
        // Only the cache's reference goes. Callers who were handed this value earlier keep it
        // alive with their own.
        tag_value_unref(tf->cache[i]);
        // Closes the gap and keeps the order. With five cached values and index 1 dropped, three
        // pointers move down.
        std::memmove(tf->cache + i, tf->cache + i + 1, sizeof(TagValue*) * (tf->cache_count - i - 1));
        tf->cache_count--;
        return;
    }
}

// The pieces form one whole value: sequences 1..n once each, every total n, every piece
// parsed with its data inside its payload, and the lengths adding up to `expected`.
bool piecesAreComplete(IfrfChunkSubStream** pieces, uint32_t n, uint64_t expected)
{
    // The pieces must already be sorted by sequence. Comparing each with its position then catches
    // gaps and duplicates alike: for sequences 1, 2, 2 the third piece fails, since 3 is needed
    // there. Adding offset and length in 64 bits keeps a huge pair from wrapping past the bounds
    // test.
    uint64_t sum = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const IfrfChunkSubStream* s = pieces[i];
        if (s->state != IFRF_CHUNK_STATE_PARSED || s->sequence != i + 1 || s->total != n
            || uint64_t(s->data_offset) + s->data_length > s->payload_size)
            return false;
        sum += s->data_length;
    }
    return sum == expected;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Handles

TagFileCell* tag_file_new(ExifMem* mem)
{
    // The handle is the small cell, and the TagFile behind it is a second block; both come from
    // `mem` and are given back to it in tag_file_close.
    if (!mem)
        return nullptr;
    auto* cell = static_cast<TagFileCell*>(exif_mem_alloc(mem, sizeof(TagFileCell)));
    if (!cell)
        return nullptr;
    // libexif's default allocator returns zeroed memory, so under it the picture, log and cache
    // start out null and the cache count 0.
    auto* tf = static_cast<TagFile*>(exif_mem_alloc(mem, sizeof(TagFile)));
    if (!tf) {
        exif_mem_free(mem, cell);
        return nullptr;
    }
    tf->mem = mem;
    // This reference lasts until the file is closed, so a caller may drop its own at once, as
    // tag_file_open does.
    exif_mem_ref(mem);
    *cell = tf;
    return cell;
}

TagFileCell* tag_file_open(const unsigned char* bytes, uint64_t size)
{
    ExifMem* mem = exif_mem_new_default();
    if (!mem)
        return nullptr;
    TagFileCell* cell = tag_file_new(mem);
    exif_mem_unref(mem);
    if (!cell)
        return nullptr;
    (*cell)->picture = jpeg_data_new();
    if (!(*cell)->picture) {
        tag_file_close(cell);
        return nullptr;
    }
    // Loading reports no status, so a handle is returned whatever the bytes were. A non-null
    // result does not prove that they formed a JPEG.
    jpeg_data_load_data((*cell)->picture, bytes, size);
    return cell;
}

void tag_file_close(TagFileCell* handle)
{
    TagFile* tf = fileOf(handle);
    if (!tf)
        return;
    // Saved in a local because `tf` is freed before the allocator is used for the last time. The
    // file's reference to the allocator must go last, after the blocks it has to free.
    ExifMem* mem = tf->mem;
    jpeg_data_unref(tf->picture);
    // Drops the cache's references only, so values returned by tag_file_get_chunk_values stay
    // usable after the close.
    for (uint32_t i = 0; i < tf->cache_count; ++i)
        tag_value_unref(tf->cache[i]);
    if (tf->cache)
        exif_mem_free(mem, tf->cache);
    if (tf->log)
        exif_log_unref(tf->log);
    exif_mem_free(mem, tf);
    exif_mem_free(mem, handle);
    exif_mem_unref(mem);
}

JpegData* tag_file_picture(TagFileCell* handle)
{
    // The pointer is borrowed: no reference is added, so a caller that needs the picture after the
    // close must take one with jpeg_data_ref first.
    TagFile* tf = fileOf(handle);
    return tf ? tf->picture : nullptr;
}

// ---------------------------------------------------------------------------------------
// Lists, items, values

TagList* tag_list_new(void)
{
    // Zeroed memory is already a valid empty list, with null arrays and counts of 0. Lists and
    // items live on the general heap, unlike TagValue records.
    return static_cast<TagList*>(std::calloc(1, sizeof(TagList)));
}

void tag_item_free(TagListItem* item)
{
    if (!item)
        return;
    std::free(item->values);
    std::free(item);
}

static void freeItems(TagItemArray& a)
{
    for (uint32_t i = 0; i < a.count; ++i)
        tag_item_free(a.items[i]);
    std::free(a.items);
    a.items = nullptr;
    a.count = 0;
}

// Frees the items along with the list, so an item must not be freed by its creator once it has
// been added.
void tag_list_free(TagList* list)
{
    if (!list)
        return;
    freeItems(list->bytes);
    freeItems(list->shorts);
    freeItems(list->longs);
    freeItems(list->rationals);
    std::free(list);
}

// On any failure the array and its count are unchanged and the item still belongs to the caller.
// On success the list owns it.
static int addItem(TagItemArray* a, TagListItem* item)
{
    if (!item)
        return META_INVALID_ARGUMENT;
    void* grown = std::realloc(a->items, sizeof(TagListItem*) * (size_t(a->count) + 1));
    if (!grown)
        return META_NO_MEMORY;
    a->items = static_cast<TagListItem**>(grown);
    a->items[a->count++] = item;
    return META_OK;
}

// The item's format is not compared with the list here. That happens when tags are written, where
// itemSize gives 0 for a mismatch and the item is skipped without an error.
int tag_list_add_bytes(TagList* list, TagListItem* item) { return list ? addItem(&list->bytes, item) : META_INVALID_ARGUMENT; }
int tag_list_add_shorts(TagList* list, TagListItem* item) { return list ? addItem(&list->shorts, item) : META_INVALID_ARGUMENT; }
int tag_list_add_longs(TagList* list, TagListItem* item) { return list ? addItem(&list->longs, item) : META_INVALID_ARGUMENT; }
int tag_list_add_rationals(TagList* list, TagListItem* item) { return list ? addItem(&list->rationals, item) : META_INVALID_ARGUMENT; }

// Copies the values and takes kind, tag and format from `head`, whose own values and count are
// ignored. The `spare` bytes follow the copy as zeros and are not part of the count.
static TagListItem* newItem(const void* values, uint64_t bytes, uint64_t spare, uint32_t count, const TagListItem* head)
{
    if (!values || count == 0 || !head || bytes + spare > 0xFFFFFFFFull)
        return nullptr;
    auto* item = static_cast<TagListItem*>(std::calloc(1, sizeof(TagListItem)));
    if (!item)
        return nullptr;
    item->values = std::calloc(1, size_t(bytes + spare));
    if (!item->values) {
        std::free(item);
        return nullptr;
    }
    std::memcpy(item->values, values, size_t(bytes));
    item->kind = head->kind;
    item->tag = head->tag;
    item->format = head->format;
    item->count = count;
    return item;
}

TagListItem* tag_item_new_bytes(const unsigned char* bytes, uint32_t length, const TagListItem* head)
{
    // The one spare byte ends the copy with a zero, so text can be read as a C string. Three
    // letters give a count of 3 in a block of 4 bytes.
    return newItem(bytes, length, 1, length, head);
}

TagListItem* tag_item_new_shorts(const uint16_t* values, uint32_t count, const TagListItem* head)
{
    return newItem(values, uint64_t(count) * 2, 0, count, head);
}

TagListItem* tag_item_new_longs(const uint32_t* values, uint32_t count, const TagListItem* head)
{
    return newItem(values, uint64_t(count) * 4, 0, count, head);
}

TagListItem* tag_item_new_rationals(const uint32_t* pairs, uint32_t count, const TagListItem* head)
{
    // `count` is the number of pairs: two rationals read four numbers, which is 16 bytes.
    return newItem(pairs, uint64_t(count) * 8, 0, count, head);
}

// The value starts with one reference, owned by the caller. It has an allocator of its own, so it
// depends neither on the file nor on the picture it was read from.
TagValue* tag_value_new(void)
{
    ExifMem* mem = exif_mem_new_default();
    if (!mem)
        return nullptr;
    auto* v = static_cast<TagValue*>(exif_mem_alloc(mem, sizeof(TagValue)));
    if (v)
        v->priv = static_cast<TagValuePrivate*>(exif_mem_alloc(mem, sizeof(TagValuePrivate)));
    if (!v || !v->priv) {
        if (v)
            exif_mem_free(mem, v);
        exif_mem_unref(mem);
        return nullptr;
    }
    v->priv->ref_count = 1;
    v->priv->mem = mem; // takes the creation reference
    return v;
}

void tag_value_ref(TagValue* value)
{
    // A plain counter without locking, in keeping with the rule that one picture object is used by
    // one thread at a time.
    if (value && value->priv)
        value->priv->ref_count++;
}

void tag_value_unref(TagValue* value)
{
    if (!value || !value->priv || --value->priv->ref_count > 0)
        return;
    // The allocator pointer is read before `priv` is freed, and its reference is dropped last
    // because it still has to free both records. The data block is released with free(), so
    // whoever fills `data` must allocate it on the general heap.
    ExifMem* mem = value->priv->mem;
    std::free(value->data);
    exif_mem_free(mem, value->priv);
    exif_mem_free(mem, value);
    exif_mem_unref(mem);
}

static TagValue* valueFrom(uint32_t kind, uint16_t tag, uint32_t format, uint32_t components,
                           const unsigned char* data, uint64_t size, uint64_t spare)
{
    // Null means that the size was refused or memory ran out. An entry that is present but has no
    // bytes still gives a value, with null data and size 0.
    if (size + spare > 0xFFFFFFFFull)
        return nullptr;
    TagValue* v = tag_value_new();
    if (!v)
        return nullptr;
    if (data && size) {
        v->data = static_cast<unsigned char*>(std::calloc(1, size_t(size + spare)));
        if (!v->data) {
            tag_value_unref(v);
            return nullptr;
        }
        std::memcpy(v->data, data, size_t(size));
        // The spare zero bytes after the data are not included in the size.
        v->size = uint32_t(size);
    }
    v->kind = kind;
    v->tag = tag;
    v->format = format;
    v->components = components;
    return v;
}

// ---------------------------------------------------------------------------------------
// Tags

ExifIfd exif_ifd_for_tag(uint16_t tag)
{
    struct Range { uint16_t first, last; };
    // Both ends of a range are included. Tag 0x9205 lies within 0x9201 to 0x920A and belongs to
    // the Exif directory, while 0x010F matches no range and falls to IFD 0. Reading and writing
    // both use this table, so a tag is looked for where it was put; changing a range changes where
    // existing values are sought.
    static const Range EXIF_TAGS[] = {
        {0x828D, 0x828F}, {0x829A, 0x829A}, {0x829D, 0x829D}, {0x83BB, 0x83BB}, {0x8649, 0x8649},
        {0x8773, 0x8773}, {0x8822, 0x8822}, {0x8824, 0x8825}, {0x8827, 0x8828}, {0x882A, 0x882A},
        {0x9000, 0x9000}, {0x9003, 0x9004}, {0x9101, 0x9102}, {0x9201, 0x920A}, {0x9214, 0x9214},
        {0x9216, 0x9216}, {0x927C, 0x927C}, {0x9286, 0x9286}, {0x9290, 0x9292}, {0x9C9B, 0x9C9F},
        {0xA000, 0xA005}, {0xA20B, 0xA20C}, {0xA20E, 0xA210}, {0xA214, 0xA215}, {0xA217, 0xA217},
        {0xA300, 0xA302}, {0xA401, 0xA40C}, {0xA420, 0xA420}, {0xA430, 0xA435}, {0xA500, 0xA500},
        {0xC4A5, 0xC4A5}, {0xEA1C, 0xEA1C},
    };
    for (const Range& r : EXIF_TAGS)
        if (tag >= r.first && tag <= r.last)
            return EXIF_IFD_EXIF;
    return EXIF_IFD_0; // Copyright (0x8298) included
}

int tag_file_set_tags(TagFileCell* handle, const TagList* list)
{
    TagFile* tf = fileOf(handle);
    if (!tf || !list)
        return META_INVALID_ARGUMENT;
    if (!tf->picture)
        return META_NO_PICTURE;
    // New Exif entries and buffers come from this allocator. libexif entries hold a reference to
    // the allocator they were made with, so the local one can be dropped at the end.
    ExifMem* mem = exif_mem_new_default();
    if (!mem)
        return META_NO_MEMORY;

    const std::pair<ListKind, const TagItemArray*> lists[] = {
        {ListKind::Bytes, &list->bytes}, {ListKind::Shorts, &list->shorts},
        {ListKind::Longs, &list->longs}, {ListKind::Rationals, &list->rationals}};
    // A first pass finds out which containers the items need, so that a list without IFRF items
    // does not add an IFRF container to a picture that has none.
    bool hasExif = false, hasIfrf = false;
    for (const auto& [kind, array] : lists)
        for (uint32_t i = 0; i < array->count; ++i) {
            const uint32_t k = array->items[i] ? array->items[i]->kind : 0;
            hasExif |= k == TAG_KIND_EXIF || k == TAG_KIND_EXIF_OTHER;
            hasIfrf |= k == TAG_KIND_IFRF;
        }

    int status = META_OK;
    // When the picture already has Exif data, this is the object its segment holds, with a
    // reference added, so the writes below change it in place.
    ExifData* exif = jpeg_data_get_exif_data(tf->picture);
    if (!exif && hasExif) {
        exif = exif_data_new();
        // Only a new block is set to Intel order. An existing one keeps its order, which the item
        // writers ask for.
        if (exif)
            exif_data_set_byte_order(exif, EXIF_BYTE_ORDER_INTEL);
        else
            status = META_NO_MEMORY;
    }
    IfrfData* ifrf = jpeg_data_get_ifrf_data(tf->picture);
    if (!ifrf && hasIfrf && status == META_OK) {
        ifrf = ifrf_data_new();
        if (ifrf)
            ifrf_data_use_intel_order(ifrf);
        else
            status = META_NO_MEMORY;
    }

    if (status == META_OK) {
        for (const auto& [kind, array] : lists)
            for (uint32_t i = 0; i < array->count; ++i) {
                const TagListItem* item = array->items[i];
                if (!item)
                    continue;
                bool ok = true;
                if ((item->kind == TAG_KIND_EXIF || item->kind == TAG_KIND_EXIF_OTHER) && exif)
                    ok = writeExifItem(exif, mem, kind, item);
                else if (item->kind == TAG_KIND_IFRF && ifrf)
                    ok = writeIfrfItem(ifrf, kind, item);
                // A failure does not end the loop: the remaining items are still written and both
                // containers are still installed, so an error status can go with a partly applied
                // list.
                if (!ok)
                    status = META_NO_MEMORY;
            }
        if (exif && jpeg_data_set_exif_data(tf->picture, exif) != META_OK)
            status = META_NO_MEMORY;
        if (ifrf && jpeg_data_set_ifrf_data(tf->picture, ifrf) != META_OK)
            status = META_NO_MEMORY;
    }
    if (exif)
        exif_data_unref(exif);
    ifrf_data_unref(ifrf);
    exif_mem_unref(mem);
    return status;
}

TagList* tag_file_get_tags(TagFileCell* handle)
{
    TagFile* tf = fileOf(handle);
    if (!tf || !tf->picture)
        return nullptr;
    // A picture without Exif and IFRF data gives an empty list. Null is kept for a missing file or
    // picture and for lack of memory.
    TagList* list = tag_list_new();
    if (!list)
        return nullptr;
    if (ExifData* exif = jpeg_data_get_exif_data(tf->picture)) {
        const ExifByteOrder order = exif_data_get_byte_order(exif);
        // IFD 1 describes the thumbnail, and its items get the same kind as those of IFD 0. A tag
        // such as 0x011A can therefore occur twice, the one from IFD 0 first.
        const ExifIfd ifds[] = {EXIF_IFD_0, EXIF_IFD_1, EXIF_IFD_EXIF, EXIF_IFD_GPS, EXIF_IFD_INTEROPERABILITY};
        for (ExifIfd ifd : ifds)
            appendExifContent(list, exif->ifd[ifd], ifd == EXIF_IFD_GPS || ifd == EXIF_IFD_INTEROPERABILITY
                                                        ? TAG_KIND_EXIF_OTHER : TAG_KIND_EXIF, order);
        exif_data_unref(exif);
    }
    if (IfrfData* ifrf = jpeg_data_get_ifrf_data(tf->picture)) {
        const ExifByteOrder order = ifrf_data_get_byte_order(ifrf);
        // Only the entries of the main directory are listed; the contents of the measure rules are
        // read by tag_file_get_measure_rules.
        for (uint32_t i = 0; ifrf->ifd0 && i < ifrf->ifd0->count; ++i) {
            const IfrfEntry* e = ifrf->ifd0->entries[i];
            appendEntryItem(list, TAG_KIND_IFRF, uint16_t(e->tag), e->format, e->components, e->data, e->size, order);
        }
        ifrf_data_unref(ifrf);
    }
    return list;
}

TagValue* tag_file_get_tag(TagFileCell* handle, uint16_t tag, uint32_t kind)
{
    TagFile* tf = fileOf(handle);
    if (!tf || !tf->picture)
        return nullptr;
    // Stays null when the container or the tag is missing and for any kind other than the two
    // below.
    TagValue* value = nullptr;
    if (kind == TAG_KIND_EXIF) {
        if (ExifData* exif = jpeg_data_get_exif_data(tf->picture)) {
            if (ExifEntry* e = exif_content_get_entry(exif->ifd[exif_ifd_for_tag(tag)], ExifTag(tag)))
                value = valueFrom(TAG_KIND_EXIF, tag, e->format, e->components, e->data, e->size, 0);
            exif_data_unref(exif);
        }
    } else if (kind == TAG_KIND_IFRF) {
        if (IfrfData* ifrf = jpeg_data_get_ifrf_data(tf->picture)) {
            if (IfrfEntry* e = ifrf_content_get_entry(ifrf->ifd0, tag))
                value = valueFrom(TAG_KIND_IFRF, tag, e->format, e->components, e->data, e->size, 0);
            ifrf_data_unref(ifrf);
        }
    }
    return value;
}

// ---------------------------------------------------------------------------------------
// Measure rules

int tag_file_set_measure_rules(TagFileCell* handle, const MeasureRuleTags* rules, uint32_t count)
{
    TagFile* tf = fileOf(handle);
    if (!tf)
        return META_INVALID_ARGUMENT;
    if (!tf->picture)
        return META_NO_PICTURE;
    IfrfData* ifrf = jpeg_data_get_ifrf_data(tf->picture);
    // Remembered because an existing container is shared with the picture and a new one is not,
    // which decides what happens to it after a failure.
    const bool existed = ifrf != nullptr;
    if (!ifrf) {
        ifrf = ifrf_data_new();
        if (!ifrf)
            return META_NO_MEMORY;
        ifrf_data_use_intel_order(ifrf);
    }
    // Null or no rules means clearing. An existing container is emptied in place, while a newly
    // made one is dropped without being installed, so the picture does not gain a container just
    // by being cleared.
    if (!rules || count == 0) {
        ifrf_data_clear_measure_rules(ifrf);
        ifrf_data_unref(ifrf);
        return META_OK;
    }
    if (count > IFRF_MAX_MEASURE_RULES) {
        ifrf_data_unref(ifrf);
        return META_INVALID_ARGUMENT;
    }
    const ExifByteOrder order = ifrf_data_get_byte_order(ifrf);
    // All rules are built before the container is touched, so a rule that fails halfway leaves the
    // rules already there as they were.
    std::vector<IfrfContent*> contents;
    int status = META_OK;
    for (uint32_t i = 0; i < count; ++i) {
        // One 30008 entry must fit a segment.
        if (uint64_t(rules[i].count) * 8 > META_MAX_SEGMENT_PAYLOAD) {
            // The limit of 65533 bytes admits 8191 pairs, which take 65528 bytes; 8192 pairs would
            // take 65536.
            status = META_INVALID_ARGUMENT;
            break;
        }
        IfrfContent* rule = buildRule(rules[i], order);
        if (!rule) {
            status = META_NO_MEMORY;
            break;
        }
        contents.push_back(rule);
    }
    if (status == META_OK)
        status = ifrf_data_set_measure_rules(ifrf, contents.data(), uint32_t(contents.size()));
    for (IfrfContent* c : contents)
        ifrf_content_unref(c);
    // An existing container is handed back even after a failure, while a new one is then
    // discarded. The first error is the one returned.
    if (status == META_OK || existed) {
        const int rc = jpeg_data_set_ifrf_data(tf->picture, ifrf);
        if (status == META_OK)
            status = rc;
    }
    ifrf_data_unref(ifrf);
    return status;
}

int tag_file_get_measure_rules(TagFileCell* handle, MeasureRuleTags** rules, uint32_t* count)
{
    // The outputs are cleared before any test, so after an error the caller finds null and 0 and
    // not stale values.
    if (rules)
        *rules = nullptr;
    if (count)
        *count = 0;
    TagFile* tf = fileOf(handle);
    if (!tf || !rules || !count)
        return META_INVALID_ARGUMENT;
    if (!tf->picture)
        return META_NO_PICTURE;
    IfrfData* ifrf = jpeg_data_get_ifrf_data(tf->picture);
    if (!ifrf)
        return META_NO_IFRF;
    const uint32_t n = ifrf->measure_rule_count;
    // A container without rules is a success with a null array, which differs from META_NO_IFRF
    // for a picture that has no container.
    if (n == 0) {
        ifrf_data_unref(ifrf);
        return META_OK;
    }
    // The zeroing matters, because readRule skips the fields whose entries are missing. The
    // records form one block on the general heap, which passes to the caller.
    auto* out = static_cast<MeasureRuleTags*>(std::calloc(n, sizeof(MeasureRuleTags)));
    if (!out) {
        ifrf_data_unref(ifrf);
        return META_NO_MEMORY;
    }
    const ExifByteOrder order = ifrf_data_get_byte_order(ifrf);
    for (uint32_t i = 0; i < n; ++i)
        readRule(ifrf->measure_rules[i], order, &out[i]);
    ifrf_data_unref(ifrf);
    *rules = out;
    *count = n;
    return META_OK;
}

// ---------------------------------------------------------------------------------------
// Thumbnail

TagValue* tag_file_get_thumbnail(TagFileCell* handle)
{
    TagFile* tf = fileOf(handle);
    if (!tf || !tf->picture)
        return nullptr;
    ExifData* exif = jpeg_data_get_exif_data(tf->picture);
    if (!exif)
        return nullptr;
    // In libexif the data and size of an ExifData are the embedded thumbnail. One spare zero byte
    // follows the copy.
    TagValue* v = valueFrom(TAG_KIND_NONE, 0, EXIF_FORMAT_BYTE, exif->size, exif->data, exif->data ? exif->size : 0, 1);
    // Exif data without a thumbnail gives an empty value, not null, and its component count has to
    // match that.
    if (v && !v->data)
        v->components = 0;
    exif_data_unref(exif);
    return v;
}

int tag_file_set_thumbnail(TagFileCell* handle, const unsigned char* bytes, uint32_t length)
{
    TagFile* tf = fileOf(handle);
    if (!tf || (length && !bytes))
        return META_INVALID_ARGUMENT;
    if (!tf->picture)
        return META_NO_PICTURE;
    ExifData* exif = jpeg_data_get_exif_data(tf->picture);
    if (!exif) {
        exif = exif_data_new();
        if (!exif)
            return META_NO_MEMORY;
        exif_data_set_byte_order(exif, EXIF_BYTE_ORDER_INTEL);
        // A new block is installed before it has a thumbnail. The picture and this function then
        // share the object, so the change below reaches the picture without a second install.
        if (jpeg_data_set_exif_data(tf->picture, exif) != META_OK) {
            exif_data_unref(exif);
            return META_NO_MEMORY;
        }
    }
    ExifMem* mem = exif_mem_new_default();
    int status = mem ? META_OK : META_NO_MEMORY;
    unsigned char* copy = nullptr;
    if (mem && length) {
        copy = static_cast<unsigned char*>(exif_mem_alloc(mem, ExifLong(uint64_t(length) + 1 > 0xFFFFFFFFull ? 0 : length + 1)));
        if (copy)
            std::memcpy(copy, bytes, length);
        else
            status = META_NO_MEMORY;
    }
    // The old thumbnail is freed only once the copy exists, so running out of memory leaves it in
    // place. A length of 0 arrives here with a null copy and removes the thumbnail.
    if (status == META_OK) {
        // libexif frees the thumbnail with the default allocator (free).
        std::free(exif->data);
        exif->data = copy;
        exif->size = copy ? length : 0;
    }
    if (mem)
        exif_mem_unref(mem);
    exif_data_unref(exif);
    return status;
}

// ---------------------------------------------------------------------------------------
// Chunked values

int tag_file_set_chunk_value(TagFileCell* handle, TagListItem* const* items)
{
    TagFile* tf = fileOf(handle);
    if (!tf || !items)
        return META_INVALID_ARGUMENT;
    if (!tf->picture)
        return META_NO_PICTURE;
    JpegData* pic = tf->picture;
    IfrfChunkDirectory* dir = jpeg_data_get_chunk_directory(pic);
    if (!dir) {
        dir = ifrf_chunk_directory_new();
        if (!dir)
            return META_NO_MEMORY;
        ifrf_chunk_directory_set_byte_order(dir, EXIF_BYTE_ORDER_INTEL);
    }
    int status = META_OK;
    // Only the first element of the array is read.
    const TagListItem* item = items[0];
    if (item && item->values && item->count) {
        IfrfChunkSubStream** pieces = nullptr;
        uint32_t n = 0;
        // Splitting comes first, so the old value is still untouched if it fails. The item's count
        // is passed as a length in bytes, so the item has to be a byte item.
        status = ifrf_chunk_split(&pieces, &n, static_cast<const unsigned char*>(item->values), item->count, item->tag);
        if (status == META_OK) {
            // The old pieces must go before the new ones arrive. Two sets under one tag would be
            // collected together on reading, and piecesAreComplete would refuse them.
            jpeg_data_remove_chunk_streams(pic, item->tag);
            ifrf_chunk_directory_remove_tag(dir, item->tag); // a directory not yet installed
            status = jpeg_data_insert_chunk_streams(pic, pieces, n);
            if (status == META_OK) {
                IfrfChunkDirectoryEntry* e = ifrf_chunk_directory_entry_new_mem(dir->priv->mem);
                if (e) {
                    e->tag = item->tag;
                    // The length of the whole value, not of one piece. tag_file_get_chunk_value
                    // compares it with the sum of the pieces, so a 150000-byte value is recorded
                    // as 150000 however many segments carry it.
                    e->length = item->count;
                    e->reserved = 0;
                    if (!ifrf_chunk_directory_add_entry(dir, e))
                        status = META_NO_MEMORY;
                    ifrf_chunk_directory_entry_unref(e);
                } else {
                    status = META_NO_MEMORY;
                }
            }
        }
        ifrf_chunk_streams_release(pieces, n);
        // Without this, tag_file_get_chunk_values would go on returning the old value, because it
        // does not read a cached tag again.
        dropCachedValue(tf, item->tag);
    }
    const int rc = jpeg_data_set_chunk_directory(pic, dir);
    // An earlier error takes precedence over the result of installing the directory.
    if (status == META_OK)
        status = rc;
    ifrf_chunk_directory_unref(dir);
    return status;
}

TagValue* tag_file_get_chunk_value(TagFileCell* handle, uint16_t tag)
{
    TagFile* tf = fileOf(handle);
    if (!tf || !tf->picture)
        return nullptr;
    IfrfChunkDirectory* dir = jpeg_data_get_chunk_directory(tf->picture);
    if (!dir)
        return nullptr;
    IfrfChunkDirectoryEntry* entry = ifrf_chunk_directory_get_entry(dir, tag);
    const uint64_t expected = entry ? entry->length : 0;
    IfrfChunkSubStream** pieces = nullptr;
    uint32_t n = 0;
    TagValue* value = nullptr;
    if (entry && jpeg_data_get_chunk_streams(tf->picture, tag, &pieces, &n) == META_OK && n > 0) {
        // Parsing must precede the sort, which relies on the sequence numbers. Its outcome needs
        // no check here, since piecesAreComplete tests the state of each piece.
        for (uint32_t i = 0; i < n; ++i)
            ifrf_chunk_sub_stream_parse(pieces[i]);
        // The order of the segments in the file is not relied on; the checks and the copy below
        // need ascending sequence numbers.
        std::stable_sort(pieces, pieces + n, [](const IfrfChunkSubStream* a, const IfrfChunkSubStream* b) {
            return a->sequence < b->sequence;
        });
        // The strict limit leaves room for the trailing zero byte: the block size of `expected`
        // plus one still fits 32 bits.
        if (piecesAreComplete(pieces, n, expected) && expected < 0xFFFFFFFFull) {
            value = tag_value_new();
            if (value) {
                // Taken from the general heap because tag_value_unref releases it with free(). The
                // extra byte stays zero and is not counted in the size.
                value->data = static_cast<unsigned char*>(std::calloc(1, size_t(expected) + 1));
                if (!value->data) {
                    tag_value_unref(value);
                    value = nullptr;
                }
            }
            if (value) {
                uint64_t at = 0;
                for (uint32_t i = 0; i < n; ++i) {
                    // Pieces of 65000 and 5000 bytes for a length of 70000 move `at` from 0 to
                    // 65000 and then to 70000. The minimum keeps the copy inside the block by
                    // itself, whatever the earlier check found.
                    const uint64_t take = std::min<uint64_t>(pieces[i]->data_length, expected - at);
                    std::memcpy(value->data + at, pieces[i]->payload + pieces[i]->data_offset, size_t(take));
                    at += take;
                }
                value->kind = TAG_KIND_CHUNK;
                value->tag = tag;
                value->format = EXIF_FORMAT_BYTE;
                value->components = uint32_t(expected);
                value->size = uint32_t(expected);
            }
        }
    }
    ifrf_chunk_streams_release(pieces, n);
    ifrf_chunk_directory_unref(dir);
    return value;
}

int tag_file_get_chunk_values(TagFileCell* handle, TagValue*** values, uint32_t* count)
{
    if (values)
        *values = nullptr;
    if (count)
        *count = 0;
    TagFile* tf = fileOf(handle);
    if (!tf || !values || !count)
        return META_INVALID_ARGUMENT;
    if (!tf->picture)
        return META_NO_PICTURE;
    IfrfChunkDirectory* dir = jpeg_data_get_chunk_directory(tf->picture);
    if (!dir)
        return META_INVALID_ARGUMENT;
    for (uint32_t i = 0; i < dir->count; ++i) {
        const uint16_t tag = uint16_t(dir->entries[i]->tag);
        bool cached = false;
        for (uint32_t k = 0; k < tf->cache_count && !cached; ++k)
            cached = tf->cache[k]->tag == tag;
        // A cached tag is not assembled again; tag_file_set_chunk_value drops it from the cache
        // when it writes a new value.
        if (cached)
            continue;
        TagValue* v = tag_file_get_chunk_value(handle, tag);
        // A value whose pieces are missing or disagree is left out, and the other tags are still
        // returned.
        if (!v)
            continue;
        const uint64_t bytes = sizeof(TagValue*) * (uint64_t(tf->cache_count) + 1);
        void* grown = tf->cache ? exif_mem_realloc(tf->mem, tf->cache, ExifLong(bytes))
                                : exif_mem_alloc(tf->mem, ExifLong(bytes));
        if (grown) {
            tf->cache = static_cast<TagValue**>(grown);
            tf->cache[tf->cache_count++] = v;
            // The cache takes a reference of its own, because the local one is dropped below on
            // both paths. If the cache could not grow, that drop frees the value and the tag is
            // left out.
            tag_value_ref(v);
        }
        tag_value_unref(v);
    }
    ifrf_chunk_directory_unref(dir);
    // Nothing readable is still a success, with a null array and a count of 0.
    if (tf->cache_count == 0)
        return META_OK;
    auto* out = static_cast<TagValue**>(std::calloc(tf->cache_count, sizeof(TagValue*)));
    if (!out)
        return META_NO_MEMORY;
    // The caller gets a separate array with one reference per value, in the order in which the
    // values were cached. Later changes to the cache do not affect it; the caller drops each
    // reference and frees the array.
    for (uint32_t i = 0; i < tf->cache_count; ++i) {
        out[i] = tf->cache[i];
        tag_value_ref(out[i]);
    }
    *values = out;
    *count = tf->cache_count;
    return META_OK;
}
