/*
 * Reads and writes the payloads that carry chunked tag values: a directory payload listing tags
 * with total lengths, and sub-stream payloads that each hold a 19-byte head and one piece of a
 * value. Directories, entries and sub-streams are reference-counted records made from an ExifMem,
 * and each holds a reference on it until freed. Loading decodes the head fields into native
 * numbers and keeps the byte order found, which later writes through the same record use again. To
 * write a value, ifrf_chunk_split makes the streams and fills them through
 * ifrf_chunk_sub_stream_set_data; the matching directory entry has to be added separately.
 */
#include "rimage/meta/ifrf_chunk.h"

#include <algorithm>
#include <cstdlib>

namespace {
const char* const DOMAIN_DIRECTORY = "IfrfChunkDirectory";
const char* const DOMAIN_DATA = "IfrfChunkData";
const char* const DOMAIN_STREAM = "IfrfChunkSubStream";
// Upper bound on the bytes read from one payload. The longest piece written here, 19 + 65514 =
// 65533 bytes, stays just under it.
const uint64_t MAX_PAYLOAD = 65534;
} // namespace

// ---------------------------------------------------------------------------------------
// Directory entries

IfrfChunkDirectoryEntry* ifrf_chunk_directory_entry_new_mem(ExifMem* mem)
{
    if (!mem)
        return nullptr;
    // The new entry has one reference, owned by the caller. Length, tag and parent are not set
    // here, so exif_mem_alloc must return zeroed memory: ifrf_chunk_directory_add_entry refuses an
    // entry whose parent is not null.
    auto* e = static_cast<IfrfChunkDirectoryEntry*>(exif_mem_alloc(mem, sizeof(IfrfChunkDirectoryEntry)));
    if (!e)
        return nullptr;
    e->priv = static_cast<IfrfChunkDirectoryEntryPrivate*>(exif_mem_alloc(mem, sizeof(IfrfChunkDirectoryEntryPrivate)));
    if (!e->priv) {
        exif_mem_free(mem, e);
        return nullptr;
    }
    e->priv->ref_count = 1;
    e->priv->mem = mem;
    // The record keeps its allocator alive, since its memory goes back there when the last
    // reference is dropped.
    exif_mem_ref(mem);
    return e;
}

void ifrf_chunk_directory_entry_ref(IfrfChunkDirectoryEntry* entry)
{
    if (entry && entry->priv)
        entry->priv->ref_count++;
}

// Does not touch the directory named in `parent`. A listed entry stays alive through the reference
// that directory holds.
void ifrf_chunk_directory_entry_unref(IfrfChunkDirectoryEntry* entry)
{
    if (!entry || !entry->priv || --entry->priv->ref_count > 0)
        return;
    // The allocator pointer lives in priv, so it is read before priv is freed. The reference on it
    // goes last because both frees still need it.
    ExifMem* mem = entry->priv->mem;
    exif_mem_free(mem, entry->priv);
    exif_mem_free(mem, entry);
    exif_mem_unref(mem);
}

// ---------------------------------------------------------------------------------------
// Directories

IfrfChunkDirectory* ifrf_chunk_directory_new(void)
{
    return meta_new_with_default_mem(ifrf_chunk_directory_new_mem);
}

// Makes an empty directory with one reference. Motorola (big-endian) order holds until a load or
// ifrf_chunk_directory_set_byte_order changes it.
IfrfChunkDirectory* ifrf_chunk_directory_new_mem(ExifMem* mem)
{
    if (!mem)
        return nullptr;
    auto* d = static_cast<IfrfChunkDirectory*>(exif_mem_alloc(mem, sizeof(IfrfChunkDirectory)));
    if (!d)
        return nullptr;
    d->priv = static_cast<IfrfChunkDirectoryPrivate*>(exif_mem_alloc(mem, sizeof(IfrfChunkDirectoryPrivate)));
    if (!d->priv) {
        exif_mem_free(mem, d);
        return nullptr;
    }
    d->priv->order = EXIF_BYTE_ORDER_MOTOROLA;
    d->priv->log = nullptr;
    d->priv->mem = mem;
    d->priv->ref_count = 1;
    exif_mem_ref(mem);
    return d;
}

void ifrf_chunk_directory_ref(IfrfChunkDirectory* directory)
{
    if (directory && directory->priv)
        directory->priv->ref_count++;
}

void ifrf_chunk_directory_unref(IfrfChunkDirectory* directory)
{
    if (directory && directory->priv && --directory->priv->ref_count == 0)
        ifrf_chunk_directory_free(directory);
}

// Destroys the directory whatever its reference count says. Holders of a counted reference should
// call ifrf_chunk_directory_unref, which comes here once the count reaches 0.
void ifrf_chunk_directory_free(IfrfChunkDirectory* directory)
{
    if (!directory || !directory->priv)
        return;
    ExifMem* mem = directory->priv->mem;
    for (uint32_t i = 0; i < directory->count; ++i) {
        // An entry can outlive the directory if someone else holds a reference. Clearing `parent`
        // keeps it from pointing at freed memory and lets it be added to another directory.
        directory->entries[i]->parent = nullptr;
        ifrf_chunk_directory_entry_unref(directory->entries[i]);
    }
    if (directory->entries)
        exif_mem_free(mem, directory->entries);
    if (directory->priv->log)
        exif_log_unref(directory->priv->log);
    exif_mem_free(mem, directory->priv);
    exif_mem_free(mem, directory);
    exif_mem_unref(mem);
}

// Decides how the next save encodes its numbers. Entries hold native integers, so nothing has to
// be converted.
void ifrf_chunk_directory_set_byte_order(IfrfChunkDirectory* directory, ExifByteOrder order)
{
    if (directory && directory->priv)
        directory->priv->order = order;
}

// A repeated tag is not refused: both entries are kept and saved, while
// ifrf_chunk_directory_get_entry finds the earlier one. The caller keeps its own reference and
// still has to drop it.
bool ifrf_chunk_directory_add_entry(IfrfChunkDirectory* directory, IfrfChunkDirectoryEntry* entry)
{
    if (!directory || !directory->priv || !entry || entry->parent)
        return false;
    const uint64_t bytes = sizeof(IfrfChunkDirectoryEntry*) * (uint64_t(directory->count) + 1);
    void* grown = directory->entries
        ? exif_mem_realloc(directory->priv->mem, directory->entries, ExifLong(bytes))
        : exif_mem_alloc(directory->priv->mem, ExifLong(bytes));
    // A failed growth leaves `entries` and `count` as they were, so the directory stays usable.
    if (!grown) {
        EXIF_LOG_NO_MEMORY(directory->priv->log, DOMAIN_DIRECTORY, bytes);
        return false;
    }
    directory->entries = static_cast<IfrfChunkDirectoryEntry**>(grown);
    directory->entries[directory->count++] = entry;
    entry->parent = directory;
    ifrf_chunk_directory_entry_ref(entry);
    return true;
}

IfrfChunkDirectoryEntry* ifrf_chunk_directory_get_entry(IfrfChunkDirectory* directory, uint32_t tag)
{
    if (!directory)
        return nullptr;
    for (uint32_t i = 0; i < directory->count; ++i)
        if (directory->entries[i]->tag == tag)
            return directory->entries[i];
    return nullptr;
}

// Removes the first entry with this tag and stops, so a tag that was added twice is still listed
// once afterwards.
void ifrf_chunk_directory_remove_tag(IfrfChunkDirectory* directory, uint32_t tag)
{
    if (!directory || !directory->priv)
        return;
    for (uint32_t i = 0; i < directory->count; ++i) {
        if (directory->entries[i]->tag != tag)
            continue;
        IfrfChunkDirectoryEntry* gone = directory->entries[i];
        // Closes the gap: with 4 entries and i = 1, the 2 pointers behind it move down by one.
        std::memmove(directory->entries + i, directory->entries + i + 1,
                     sizeof(IfrfChunkDirectoryEntry*) * (directory->count - i - 1));
        directory->count--;
        gone->parent = nullptr;
        ifrf_chunk_directory_entry_unref(gone);
        // An emptied directory holds no array. The null pointer makes the next
        // ifrf_chunk_directory_add_entry allocate instead of reallocating freed memory.
        if (directory->count == 0) {
            exif_mem_free(directory->priv->mem, directory->entries);
            directory->entries = nullptr;
        }
        return;
    }
}

// Payload layout: 6 header bytes, 2 byte-order bytes, the type at 8, a 16-bit entry count at 9 and
// 8-byte entries from 11. Loaded entries are appended to those already present. There is no return
// value, so a rejected payload shows only in the log and as a directory that gained no entries.
void ifrf_chunk_directory_load_data(IfrfChunkDirectory* directory, const unsigned char* d, uint64_t size)
{
    if (!directory || !directory->priv || !d || size == 0)
        return;
    ExifLog* log = directory->priv->log;
    exif_log(log, EXIF_LOG_CODE_DEBUG, DOMAIN_DIRECTORY, "Parsing %i byte(s) IFRF data...\n", int(size));
    if (size <= 5) {
        exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DIRECTORY,
                 "Size of data too small to allow for chunk directory data.");
        return;
    }
    if (!meta_has_ifrf_header(d, size)) {
        exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DIRECTORY, "IFRF header not found.");
        return;
    }
    exif_log(log, EXIF_LOG_CODE_DEBUG, DOMAIN_DIRECTORY, "Found IFRF header.");
    // The fixed part up to the count fills bytes 0 to 10, so 11 bytes is the least that can be
    // decoded.
    if (size <= 10)
        return;
    ExifByteOrder order;
    if (!meta_read_order_mark(d + 6, &order)) {
        exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DIRECTORY, "Unknown encoding.");
        return;
    }
    directory->priv->order = order;
    exif_log(log, EXIF_LOG_CODE_DEBUG, DOMAIN_DIRECTORY, " chunk directory offset is at i%%.");
    if (d[8] != IFRF_CHUNK_TYPE_DIRECTORY) {
        exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DIRECTORY, "chunk type is unknow.%u", unsigned(d[8]));
        return;
    }
    // Counts from the byte-order mark. Seen from there the entries begin at 5, which leaves ds - 5
    // bytes for them.
    const uint64_t ds = std::min<uint64_t>(size, MAX_PAYLOAD) - 6; // at least 5
    uint64_t n = exif_get_short(d + 9, order);
    exif_log(log, EXIF_LOG_CODE_DEBUG, DOMAIN_DIRECTORY, "Loading %hu entries...", (unsigned short)n);
    // A count larger than the data is cut to the whole entries present: 30 bytes give ds = 24, so
    // a count of 3 needs 24 bytes where 19 remain and becomes 19 / 8 = 2. With 11 bytes ds is 5
    // and n becomes 0.
    if (ds < 6 || 8 * n > ds - 5) {
        n = (ds - 5) / 8;
        exif_log(log, EXIF_LOG_CODE_DEBUG, DOMAIN_DIRECTORY, "Short data; only loading %hu directory...",
                 (unsigned short)n);
    }
    for (uint64_t i = 0; i < n; ++i) {
        const unsigned char* p = d + 11 + 8 * i;
        IfrfChunkDirectoryEntry* e = ifrf_chunk_directory_entry_new_mem(directory->priv->mem);
        if (!e) {
            exif_log(log, EXIF_LOG_CODE_NO_MEMORY, "IfrfData", "Could not allocate memory");
            return;
        }
        e->length = exif_get_long(p, order);
        e->reserved = exif_get_short(p + 4, order);
        e->tag = exif_get_short(p + 6, order);
        // An unexpected tag is only logged; the entry is kept.
        if (e->tag < 60000 || e->tag > 60127)
            exif_log(log, EXIF_LOG_CODE_DEBUG, DOMAIN_DIRECTORY, "tag %hu unknow...", (unsigned short)e->tag);
        ifrf_chunk_directory_add_entry(directory, e);
        // Drops the creation reference. The directory has taken its own, and if the add was
        // refused this frees the entry.
        ifrf_chunk_directory_entry_unref(e);
    }
}

void ifrf_chunk_directory_save_data(IfrfChunkDirectory* directory, unsigned char** buffer, uint32_t* length)
{
    // Both outputs are cleared before the arguments are checked, so a refused call cannot leave
    // stale values in them.
    if (buffer)
        *buffer = nullptr;
    if (length)
        *length = 0;
    if (!directory || !directory->priv || !buffer || !length)
        return;
    const ExifByteOrder order = directory->priv->order;
    MetaBuffer buf{directory->priv->mem};
    unsigned char head[9] = {'I', 'r', 'e', 'f', 0, 0, 0, 0, IFRF_CHUNK_TYPE_DIRECTORY};
    meta_write_order_mark(head + 6, order);
    buf.append(head, 9);
    exif_log(directory->priv->log, EXIF_LOG_CODE_DEBUG, DOMAIN_DIRECTORY, "Saving directory...");
    const uint64_t n = directory->count;
    // The count field has 16 bits, so more than 65535 entries take the same failure path as a lack
    // of memory. Pointers into buf.data are formed only after this call, because growing may move
    // the buffer.
    const int64_t at = n <= 0xFFFF ? buf.grow(2 + 8 * n) : -1;
    if (at < 0 || buf.failed) {
        EXIF_LOG_NO_MEMORY(directory->priv->log, DOMAIN_DIRECTORY, 2 + 8 * n);
        buf.release();
        return;
    }
    exif_set_short(buf.data + 9, order, ExifShort(n));
    exif_log(directory->priv->log, EXIF_LOG_CODE_DEBUG, DOMAIN_DIRECTORY, "Saving %i directory  offset: %i)...",
             int(n), 5);
    for (uint64_t i = 0; i < n; ++i) {
        unsigned char* p = buf.data + 11 + 8 * i;
        const IfrfChunkDirectoryEntry* e = directory->entries[i];
        exif_set_long(p, order, e->length);
        exif_set_short(p + 4, order, e->reserved);
        exif_set_short(p + 6, order, ExifShort(e->tag));
    }
    exif_log(directory->priv->log, EXIF_LOG_CODE_DEBUG, DOMAIN_DIRECTORY,
             "Saved %i byte(s) IFRF chunk directory data.", int(buf.size));
    *buffer = buf.data;
    *length = uint32_t(buf.size);
}

// ---------------------------------------------------------------------------------------
// Sub-streams

IfrfChunkSubStream* ifrf_chunk_sub_stream_new(void)
{
    // Each stream gets an allocator of its own, so streams can be released in any order without
    // affecting one another.
    ExifMem* mem = exif_mem_new_default();
    if (!mem)
        return nullptr;
    auto* s = static_cast<IfrfChunkSubStream*>(exif_mem_alloc(mem, sizeof(IfrfChunkSubStream)));
    if (s)
        s->priv = static_cast<IfrfChunkSubStreamPrivate*>(exif_mem_alloc(mem, sizeof(IfrfChunkSubStreamPrivate)));
    if (!s || !s->priv) {
        if (s)
            exif_mem_free(mem, s);
        exif_mem_unref(mem);
        return nullptr;
    }
    s->priv->order = EXIF_BYTE_ORDER_MOTOROLA;
    s->priv->ref_count = 1;
    s->priv->mem = mem; // takes the creation reference
    s->priv->log = nullptr;
    return s;
}

// Copies the bytes and parses the copy. The parse result is dropped and a malformed stream is
// still returned, so callers have to look at `state`. Null or empty input gives a stream without
// payload.
IfrfChunkSubStream* ifrf_chunk_sub_stream_new_from_data(const unsigned char* bytes, uint64_t size)
{
    IfrfChunkSubStream* s = ifrf_chunk_sub_stream_new();
    if (!s)
        return nullptr;
    if (bytes && size) {
        // payload_size and the allocator's size argument are 32 bits wide.
        if (size > 0xFFFFFFFFull) {
            ifrf_chunk_sub_stream_unref(s);
            return nullptr;
        }
        s->payload = static_cast<unsigned char*>(exif_mem_alloc(s->priv->mem, ExifLong(size)));
        if (!s->payload) {
            ifrf_chunk_sub_stream_unref(s);
            return nullptr;
        }
        std::memcpy(s->payload, bytes, size_t(size));
        s->payload_size = uint32_t(size);
    }
    ifrf_chunk_sub_stream_parse(s);
    return s;
}

void ifrf_chunk_sub_stream_ref(IfrfChunkSubStream* stream)
{
    if (stream && stream->priv)
        stream->priv->ref_count++;
}

void ifrf_chunk_sub_stream_unref(IfrfChunkSubStream* stream)
{
    if (!stream || !stream->priv || --stream->priv->ref_count > 0)
        return;
    ExifMem* mem = stream->priv->mem;
    if (stream->payload)
        exif_mem_free(mem, stream->payload);
    if (stream->priv->log)
        exif_log_unref(stream->priv->log);
    exif_mem_free(mem, stream->priv);
    exif_mem_free(mem, stream);
    exif_mem_unref(mem);
}

// Decodes the piece head into the stream's fields and leaves `payload` as it is; the piece is then
// found at data_offset. A missing payload does not touch `state`, whereas the other failures set
// it to malformed.
int ifrf_chunk_sub_stream_parse(IfrfChunkSubStream* s)
{
    if (!s || !s->priv || !s->payload)
        return IFRF_CHUNK_MISSING;
    ExifLog* log = s->priv->log;
    const unsigned char* d = s->payload;
    const uint64_t size = s->payload_size;
    exif_log(log, EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Parsing %i byte(s) IFRF data...\n", int(size));
    auto fail = [s](int code) {
        s->state = IFRF_CHUNK_STATE_MALFORMED;
        return code;
    };
    if (size <= 5) {
        exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_STREAM, "Size of data too small to allow for stream data.");
        return fail(IFRF_CHUNK_MALFORMED);
    }
    if (!meta_has_ifrf_header(d, size)) {
        exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DATA, "IFRF header not found.");
        return fail(IFRF_CHUNK_NO_HEADER);
    }
    exif_log(log, EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Found IFRF header.");
    if (size <= 8) {
        exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_STREAM, "Size of data too small to allow for stream data.");
        return fail(IFRF_CHUNK_MALFORMED);
    }
    ExifByteOrder order;
    if (!meta_read_order_mark(d + 6, &order)) {
        exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_STREAM, "Unknown encoding.");
        return fail(IFRF_CHUNK_MALFORMED);
    }
    // Kept so that a later ifrf_chunk_sub_stream_set_data writes its head in the same order.
    s->priv->order = order;
    if (d[8] != IFRF_CHUNK_TYPE_SUB_STREAM) {
        exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_DATA, "chunk type is unknow.%u", unsigned(d[8]));
        return fail(IFRF_CHUNK_MALFORMED);
    }
    exif_log(log, EXIF_LOG_CODE_DEBUG, DOMAIN_STREAM, " chunk sub stream offset is at i%%.");
    const uint64_t capped = std::min<uint64_t>(size, MAX_PAYLOAD);
    // Five 16-bit fields occupy bytes 9 to 18, so the head needs 19 bytes.
    if (capped <= 18) {
        exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_STREAM, "stream data offset(%u) +10 >ds(%u) ", 9u,
                 unsigned(capped));
        return fail(IFRF_CHUNK_MALFORMED);
    }
    s->tag = exif_get_short(d + 9, order);
    s->total = exif_get_short(d + 11, order);
    s->sequence = exif_get_short(d + 13, order);
    s->data_length = exif_get_short(d + 15, order);
    s->data_offset = exif_get_short(d + 17, order);
    // The offset counts from the start of the payload, not from the byte-order mark: offset 19
    // with length 100 needs at least 119 bytes. The fields stay filled in when this test fails, so
    // check `state` before using them.
    if (uint64_t(s->data_offset) + s->data_length > capped) {
        exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN_STREAM, "raw data offset(%u) >raw length(%u) ",
                 s->data_offset, s->data_length);
        return fail(IFRF_CHUNK_MALFORMED);
    }
    s->state = IFRF_CHUNK_STATE_PARSED;
    exif_log(log, EXIF_LOG_CODE_DEBUG, DOMAIN_STREAM, "Loading %u / %u tag(%hu) chunk...", s->sequence,
             s->total, (unsigned short)s->tag);
    return IFRF_CHUNK_PARSED;
}

// Replaces the payload with a newly built head and a copy of `data`. A refused argument or failed
// allocation leaves the stream as it was.
int ifrf_chunk_sub_stream_set_data(IfrfChunkSubStream* s, const unsigned char* data, uint32_t length,
                                   uint32_t sequence, uint32_t total, uint32_t tag)
{
    if (!s || !s->priv || !data || length == 0)
        return META_INVALID_ARGUMENT;
    // Every number of the piece head is 16 bits and the piece must fit one segment.
    if (length > IFRF_CHUNK_PIECE_SIZE || sequence > 0xFFFF || total > 0xFFFF || tag > 0xFFFF)
        return META_INVALID_ARGUMENT;
    // At most 65514 + 19 = 65533 bytes. A JPEG segment length also counts its own 2 bytes, giving
    // 65535, the largest value its 16 bits can hold.
    const uint32_t size = length + IFRF_CHUNK_DATA_OFFSET;
    auto* p = static_cast<unsigned char*>(exif_mem_alloc(s->priv->mem, size));
    if (!p) {
        exif_log(s->priv->log, EXIF_LOG_CODE_NO_MEMORY, DOMAIN_DATA, "set stream data malloc failed in tag %hu.",
                 (unsigned short)tag);
        return META_NO_MEMORY;
    }
    const ExifByteOrder order = s->priv->order;
    std::memcpy(p, IFRF_HEADER, 6);
    meta_write_order_mark(p + 6, order);
    p[8] = IFRF_CHUNK_TYPE_SUB_STREAM;
    exif_set_short(p + 9, order, ExifShort(tag));
    exif_set_short(p + 11, order, ExifShort(total));
    exif_set_short(p + 13, order, ExifShort(sequence));
    exif_set_short(p + 15, order, ExifShort(length));
    exif_set_short(p + 17, order, IFRF_CHUNK_DATA_OFFSET);
    std::memcpy(p + IFRF_CHUNK_DATA_OFFSET, data, length);
    exif_log(s->priv->log, EXIF_LOG_CODE_DEBUG, DOMAIN_DATA, "Saved %i byte(s) chunk stream data int tag(%hu).",
             int(size), (unsigned short)tag);
    // The old payload goes only after the copy is finished, so `data` may point into it.
    if (s->payload)
        exif_mem_free(s->priv->mem, s->payload);
    s->payload = p;
    s->payload_size = size;
    s->state = IFRF_CHUNK_STATE_PARSED;
    s->sequence = sequence;
    s->total = total;
    s->tag = tag;
    s->data_offset = IFRF_CHUNK_DATA_OFFSET;
    s->data_length = length;
    return META_OK;
}

int ifrf_chunk_split(IfrfChunkSubStream*** array, uint32_t* count, const unsigned char* data,
                     uint32_t length, uint32_t tag)
{
    if (!array || !count || !data || length == 0)
        return META_INVALID_ARGUMENT;
    *array = nullptr;
    // Index of the last piece. Subtracting 1 avoids an empty extra piece: 65514 bytes give k = 0
    // and one piece, 65515 give k = 1 with pieces of 65514 and 1.
    const uint32_t k = (length - 1) / IFRF_CHUNK_PIECE_SIZE;
    auto* pieces = static_cast<IfrfChunkSubStream**>(std::calloc(size_t(k) + 1, sizeof(IfrfChunkSubStream*)));
    if (!pieces)
        return META_NO_MEMORY;
    *array = pieces;
    for (uint32_t i = 0; i <= k; ++i) {
        IfrfChunkSubStream* s = ifrf_chunk_sub_stream_new();
        if (!s) {
            *count = i;
            return META_NO_MEMORY;
        }
        // Stored before it is filled, so a failure below counts this stream too (i + 1) and the
        // caller's release reaches it.
        pieces[i] = s;
        const uint64_t start = uint64_t(i) * IFRF_CHUNK_PIECE_SIZE;
        const uint32_t n = uint32_t(std::min<uint64_t>(IFRF_CHUNK_PIECE_SIZE, length - start));
        // Pieces are numbered from 1 and each head repeats the total. A value that needs more than
        // 65535 pieces is refused by this call on its first piece.
        const int rc = ifrf_chunk_sub_stream_set_data(s, data + start, n, i + 1, k + 1, tag);
        if (rc != META_OK) {
            *count = i + 1;
            return rc;
        }
    }
    *count = k + 1;
    return META_OK;
}

// Streams are only unreferenced, so one that is also held elsewhere survives. The array itself
// goes back to the general heap, not to an ExifMem.
void ifrf_chunk_streams_release(IfrfChunkSubStream** array, uint32_t count)
{
    if (!array)
        return;
    for (uint32_t i = 0; i < count; ++i)
        ifrf_chunk_sub_stream_unref(array[i]);
    std::free(array);
}
