/*
 * Splits a JPEG byte stream into a list of segment records plus one block of scan data, and writes
 * that list back as a stream. Segments start out as raw bytes; Exif, Iref and chunk payloads are
 * parsed when something first asks for them, and from then on the record holds a counted reference
 * to the object instead of the bytes. The loaded flag tells which of the two the payload is, so
 * code that frees, replaces or saves a payload has to look at it first. The list and
 * directory_position are shared state: chunk sub-streams are inserted behind the recorded
 * directory index. Removed segments keep their place in the list and are skipped when searching
 * and saving.
 */
#include "rimage/meta/jpeg_data.h"

#include <algorithm>

#include <cstdlib>

namespace {

// libexif writes the values of a directory in the order its entries were loaded or added
// and then sorts the directory itself; sorting the entries first makes the saved block
// depend only on the tags, so a picture saved twice gives the same bytes.
void sortExifEntries(ExifData* exif)
{
    // Each directory is sorted by itself, since a tag is only comparable within its own IFD. The
    // sort is stable, so entries with the same tag keep their relative order.
    if (!exif)
        return;
    for (int i = 0; i < EXIF_IFD_COUNT; ++i) {
        ExifContent* c = exif->ifd[i];
        if (c && c->entries && c->count > 1)
            std::stable_sort(c->entries, c->entries + c->count,
                             [](const ExifEntry* a, const ExifEntry* b) { return a->tag < b->tag; });
    }
}

} // namespace

namespace {

const char* const DOMAIN = "jpeg-data";

// The bounds leave out 0x00, which follows a 0xFF data byte inside scan data, and 0xFF itself,
// which is fill.
bool isMarker(unsigned m) { return m >= 0xC0 && m <= 0xFE; }
// Logs a header message with the first four payload bytes, each as a character or hex.
void logUnknownHeader(ExifLog* log, const char* format, const unsigned char* p, uint64_t n)
{
    // Needs n >= 4, because n - 3 is unsigned and would wrap otherwise; both callers check the
    // length first. The format must hold exactly four %s.
    const std::string b0 = meta_bytes_text(p, n, 1), b1 = meta_bytes_text(p + 1, n - 1, 1),
                      b2 = meta_bytes_text(p + 2, n - 2, 1), b3 = meta_bytes_text(p + 3, n - 3, 1);
    exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN, format, b0.c_str(), b1.c_str(), b2.c_str(), b3.c_str());
}

// Covers the sixteen application markers, so a plain save drops APP0 as well as the metadata
// segments.
bool isApp(int32_t m) { return m >= JPEG_MARKER_APP0 && m <= JPEG_MARKER_APP15; }

// Appends to a general-heap buffer; false (and the buffer marked failed) when it cannot grow.
struct HeapOut
{
    MetaBuffer buf; // mem null: general heap

    void put(const void* p, uint64_t n) { buf.append(p, n); }
    void putMarker(int32_t marker)
    {
        const unsigned char b[2] = {0xFF, uint8_t(marker)};
        put(b, 2);
    }
    // The JPEG length field is big-endian and counts its own two bytes. A payload of 300 bytes
    // gives 302, written as 01 2E. The field has 16 bits, so payloads above 65533 do not fit.
    void putLength(uint64_t payload)
    {
        const unsigned char b[2] = {uint8_t((payload + 2) >> 8), uint8_t(payload + 2)};
        put(b, 2);
    }
};

// Gives up whatever the payload is: raw bytes are freed, a parsed object loses one reference
// through the function for its content type. The pointer is cleared, so a second call does
// nothing, but loaded, size and content_type stay for the caller to update.
void releaseObject(JpegSegment* s)
{
    if (!s->payload)
        return;
    if (!s->loaded) {
        std::free(s->payload);
    } else {
        switch (s->content_type) {
        case JPEG_CONTENT_EXIF: exif_data_unref(static_cast<ExifData*>(s->payload)); break;
        case JPEG_CONTENT_IFRF: ifrf_data_unref(static_cast<IfrfData*>(s->payload)); break;
        case JPEG_CONTENT_CHUNK_DIRECTORY:
            ifrf_chunk_directory_unref(static_cast<IfrfChunkDirectory*>(s->payload));
            break;
        case JPEG_CONTENT_CHUNK_SUB_STREAM:
            ifrf_chunk_sub_stream_unref(static_cast<IfrfChunkSubStream*>(s->payload));
            break;
        default: break;
        }
    }
    s->payload = nullptr;
}

// Counterpart of the loaded branch in releaseObject; a content type added to one switch has to be
// added to the other, or references leak or are dropped twice.
void refObject(int32_t type, void* object)
{
    switch (type) {
    case JPEG_CONTENT_EXIF: exif_data_ref(static_cast<ExifData*>(object)); break;
    case JPEG_CONTENT_IFRF: ifrf_data_ref(static_cast<IfrfData*>(object)); break;
    case JPEG_CONTENT_CHUNK_DIRECTORY: ifrf_chunk_directory_ref(static_cast<IfrfChunkDirectory*>(object)); break;
    case JPEG_CONTENT_CHUNK_SUB_STREAM: ifrf_chunk_sub_stream_ref(static_cast<IfrfChunkSubStream*>(object)); break;
    default: break;
    }
}

// Opens `n` zeroed records at `index` (index <= count). False when the array cannot grow.
bool openSlots(JpegData* data, uint32_t index, uint32_t n)
{
    // The sum is 64-bit so that it cannot wrap, and the limit keeps the byte size of the array
    // within 32 bits.
    const uint64_t count = uint64_t(data->count) + n;
    if (count > 0xFFFFFFFFull / sizeof(JpegSegment))
        return false;
    // When realloc fails the old array is still valid and still owned by data; count is unchanged,
    // so the list stays usable.
    void* grown = std::realloc(data->segments, size_t(count * sizeof(JpegSegment)));
    if (!grown) {
        EXIF_LOG_NO_MEMORY(data->priv->log, DOMAIN, count * sizeof(JpegSegment));
        return false;
    }
    data->segments = static_cast<JpegSegment*>(grown);
    // With 5 records, index 2 and n 1, records 2 to 4 move to 3 to 5 and slot 2 is zeroed. The
    // ranges overlap, hence memmove.
    std::memmove(data->segments + index + n, data->segments + index,
                 sizeof(JpegSegment) * (data->count - index));
    std::memset(data->segments + index, 0, sizeof(JpegSegment) * n);
    data->count = uint32_t(count);
    return true;
}

// Puts `object` into the first segment of that marker and type, or into a new segment.
int install(JpegData* data, int32_t marker, int32_t type, void* object)
{
    if (!data || !data->priv || !object)
        return META_INVALID_ARGUMENT;
    if (JpegSegment* s = jpeg_data_find_segment(data, marker, type)) {
        // The new object is referenced before the old one is released. If both are the same object
        // with a count of 1, the opposite order would destroy it before it is stored.
        refObject(type, object);
        releaseObject(s);
        s->payload = object;
        return META_OK;
    }
    if (data->count == 0)
        return META_OK; // nothing to install into
    // Index 1 puts the new segment behind the first record, normally SOI, which has to stay at the
    // head of the stream.
    uint32_t index = 1;
    if (type == JPEG_CONTENT_CHUNK_DIRECTORY) {
        // A chunk directory goes behind the last APP1 of a recognised type. For SOI, Exif, Iref,
        // DQT the loop ends with index 3, between Iref and DQT.
        for (uint32_t i = 0; i < data->count; ++i)
            if (data->segments[i].marker == JPEG_MARKER_APP1 && data->segments[i].content_type != JPEG_CONTENT_PLAIN)
                index = i + 1;
    }
    if (!openSlots(data, index, 1))
        return META_NO_MEMORY;
    JpegSegment* s = &data->segments[index];
    s->loaded = 1;
    s->marker = marker;
    s->content_type = type;
    s->payload = object;
    refObject(type, object);
    // Later sub-stream insertions count from this index.
    if (type == JPEG_CONTENT_CHUNK_DIRECTORY)
        data->priv->directory_position = index;
    return META_OK;
}

// Shared by the full and the plain save; plain leaves out the application segments. The first
// segment that fails ends the loop, and no partial stream is returned.
int saveSegments(JpegData* data, unsigned char** buffer, uint32_t* length, bool plain)
{
    if (!data)
        return META_NO_PICTURE;
    if (!buffer)
        return META_NO_OUTPUT;
    if (!length)
        return META_INVALID_ARGUMENT;
    *length = 0;
    HeapOut out;
    // The block passed in through *buffer becomes the output buffer, so it must be null or come
    // from the general heap. It is written from the start, and on failure it is released and
    // *buffer stays null.
    out.buf.data = *buffer;
    *buffer = nullptr;
    int rc = META_OK;
    for (uint32_t i = 0; i < data->count && rc == META_OK; ++i) {
        JpegSegment* s = &data->segments[i];
        if (s->removed || (plain && isApp(s->marker)))
            continue;
        out.putMarker(s->marker);
        // SOI and EOI consist of the marker alone, with no length field.
        if (s->marker == JPEG_MARKER_SOI || s->marker == JPEG_MARKER_EOI)
            continue;
        if (s->marker == JPEG_MARKER_APP1 || s->marker == JPEG_MARKER_APP2) {
            // The helper appends to the same block and may move it, so pointer and size are passed
            // out and taken back. On running out of memory it has already released the block and
            // returns null here.
            unsigned char* b = out.buf.data;
            uint32_t n = uint32_t(out.buf.size);
            rc = jpeg_data_save_app_segment(s, &b, &n);
            out.buf.data = b;
            out.buf.size = n;
            if (rc != META_OK && !b)
                out.buf.data = nullptr;
            continue;
        }
        // Other segments are not parsed; their raw bytes go out as they were loaded. Entropy-coded
        // data has no length field and must follow the SOS header directly.
        out.putLength(s->size);
        out.put(s->payload, s->size);
        if (s->marker == JPEG_MARKER_SOS)
            out.put(data->scan_data, data->scan_size);
    }
    // Appends record a failure in the buffer and do not report it one by one, so a single check
    // after the loop covers them.
    if (rc == META_OK && out.buf.failed)
        rc = META_NO_MEMORY;
    if (rc != META_OK) {
        out.buf.release();
        return rc;
    }
    *buffer = out.buf.data;
    *length = uint32_t(out.buf.size);
    return META_OK;
}

// A new object of a content kind loaded from a payload; null when it cannot be allocated.
template <typename T>
T* newLoaded(T* (*make)(), void (*load)(T*, const unsigned char*, uint64_t), const unsigned char* bytes,
             uint64_t size)
{
    T* object = make();
    if (object)
        load(object, bytes, size);
    return object;
}

} // namespace

// The caller owns the one initial reference. Zeroed memory gives an empty list with no log and
// directory_position 0.
JpegData* jpeg_data_new(void)
{
    auto* data = static_cast<JpegData*>(std::calloc(1, sizeof(JpegData)));
    if (!data)
        return nullptr;
    data->priv = static_cast<JpegDataPrivate*>(std::calloc(1, sizeof(JpegDataPrivate)));
    if (!data->priv) {
        std::free(data);
        return nullptr;
    }
    data->priv->ref_count = 1;
    return data;
}

void jpeg_data_ref(JpegData* data)
{
    if (data && data->priv)
        data->priv->ref_count++;
}

void jpeg_data_unref(JpegData* data)
{
    if (data && data->priv && --data->priv->ref_count <= 0)
        jpeg_data_free(data);
}

// Destroys the container whatever its count is; holders of a reference go through jpeg_data_unref.
// Objects in the segments lose just the list's reference and survive if someone else holds one.
void jpeg_data_free(JpegData* data)
{
    if (!data)
        return;
    for (uint32_t i = 0; i < data->count; ++i)
        releaseObject(&data->segments[i]);
    std::free(data->segments);
    std::free(data->scan_data);
    if (data->priv) {
        if (data->priv->log)
            exif_log_unref(data->priv->log);
        std::free(data->priv);
    }
    std::free(data);
}

// The new records are zeroed: no marker, no payload, not loaded. The caller fills them in.
int jpeg_data_append_segments(JpegData* data, uint32_t n)
{
    if (!data || !data->priv || n == 0)
        return META_INVALID_ARGUMENT;
    return openSlots(data, data->count, n) ? META_OK : META_NO_MEMORY;
}

int jpeg_data_append_segment(JpegData* data)
{
    return jpeg_data_append_segments(data, 1);
}

// Appends to the list and reports nothing back. Malformed or truncated input ends the loop, and
// the segments read so far stay, including a record whose marker was read but whose payload was
// not.
void jpeg_data_load_data(JpegData* data, const unsigned char* d, uint64_t size)
{
    if (!data || !data->priv || !d || size == 0)
        return;
    ExifLog* log = data->priv->log;
    uint64_t o = 0;
    while (o < size) {
        // Up to 7 fill bytes, then the marker.
        uint64_t i = 0;
        // For FF FF E1, i ends at 2, the marker is E1 and o moves on by 3. After eight FF bytes
        // the one at index 7 is taken for the marker, is rejected, and loading stops.
        while (i < 7 && i < size - o && d[o + i] == 0xFF)
            ++i;
        if (i >= size - o || !isMarker(d[o + i])) {
            exif_log(log, EXIF_LOG_CODE_CORRUPT_DATA, DOMAIN, "Data does not follow JPEG specification.");
            return;
        }
        const int32_t marker = d[o + i];
        if (jpeg_data_append_segment(data) != META_OK)
            return;
        // An index is kept because the append may have moved the array.
        const uint32_t index = data->count - 1;
        data->segments[index].marker = marker;
        o += i + 1;
        if (marker == JPEG_MARKER_SOI || marker == JPEG_MARKER_EOI)
            continue;

        if (size - o < 2)
            return;
        const uint64_t len = ((uint64_t(d[o]) << 8) | d[o + 1]);
        o += 2;
        // The length includes its own two bytes, so less than 2 is impossible. Comparing with size
        // - o rather than adding to o keeps the test free of overflow.
        if (len < 2 || len - 2 > size - o)
            return;
        const uint64_t n = len - 2;
        const unsigned char* p = d + o;
        JpegSegment* s = &data->segments[index];

        // Only the type is noted here; parsing waits for jpeg_segment_load. A segment with an
        // unknown header keeps the zero type and is saved from its raw bytes.
        if (marker == JPEG_MARKER_APP1 && n >= 4) {
            if (std::memcmp(p, "Exif", 4) == 0)
                s->content_type = JPEG_CONTENT_EXIF;
            else if (std::memcmp(p, "Iref", 4) == 0)
                s->content_type = JPEG_CONTENT_IFRF;
            else
                logUnknownHeader(log, "app1 header '%s''%s''%s''%s' unkonw.", p, n);
        } else if (marker == JPEG_MARKER_APP2 && n > 11 && std::memcmp(p, "Iref", 4) == 0) {
            // Byte 8 holds the chunk type; the n > 11 test above makes it readable.
            if (p[8] == IFRF_CHUNK_TYPE_DIRECTORY) {
                s->content_type = JPEG_CONTENT_CHUNK_DIRECTORY;
                data->priv->directory_position = index;
            } else if (p[8] == IFRF_CHUNK_TYPE_SUB_STREAM) {
                s->content_type = JPEG_CONTENT_CHUNK_SUB_STREAM;
            } else {
                logUnknownHeader(log, "app2 header '%s''%s''%s''%s' unkonw.", p, n);
            }
        }

        if (n) {
            s->payload = std::malloc(size_t(n));
            if (!s->payload) {
                EXIF_LOG_NO_MEMORY(log, DOMAIN, n);
                return;
            }
            std::memcpy(s->payload, p, size_t(n));
        }
        s->size = uint32_t(n);
        o += n;

        if (marker == JPEG_MARKER_SOS) {
            // What follows the SOS header is taken whole, without looking for markers, so further
            // scans of a progressive picture stay inside scan_data. If the last byte but one is
            // FF, the final two bytes are left for the next round: 1000 remaining bytes ending in
            // FF D9 give a scan of 998 and then an EOI segment.
            uint64_t scan = size - o;
            if (scan >= 2 && d[size - 2] == 0xFF)
                scan -= 2;
            if (scan) {
                data->scan_data = static_cast<unsigned char*>(std::malloc(size_t(scan)));
                if (!data->scan_data) {
                    EXIF_LOG_NO_MEMORY(log, DOMAIN, scan);
                    data->scan_size = 0;
                    return;
                }
                std::memcpy(data->scan_data, d + o, size_t(scan));
            }
            data->scan_size = uint32_t(scan);
            o += scan;
        }
    }
}

int jpeg_data_save_data(JpegData* data, unsigned char** buffer, uint32_t* length)
{
    return saveSegments(data, buffer, length, false);
}

int jpeg_data_save_plain(JpegData* data, unsigned char** buffer, uint32_t* length)
{
    return saveSegments(data, buffer, length, true);
}

// Turns raw bytes into the parsed object, once. Until the object exists the segment is untouched,
// so after a failure the raw payload can still be saved or the load tried again. A type without a
// parser gives META_CANNOT_PARSE.
int jpeg_segment_load(JpegSegment* s)
{
    if (!s)
        return META_INVALID_ARGUMENT;
    if (s->loaded)
        return META_OK;
    void* object = nullptr;
    const auto* raw = static_cast<const unsigned char*>(s->payload);
    switch (s->content_type) {
    case JPEG_CONTENT_EXIF: {
        ExifData* exif = exif_data_new();
        if (!exif)
            return META_NO_MEMORY;
        // Both options act during loading and so must be set before it. With the ignore option
        // left on, libexif would drop tags it does not know and they would be missing from the
        // next save.
        exif_data_unset_option(exif, EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
        exif_data_set_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
        if (raw && s->size)
            exif_data_load_data(exif, raw, s->size);
        object = exif;
        break;
    }
    case JPEG_CONTENT_IFRF:
        object = newLoaded(ifrf_data_new, ifrf_data_load_data, raw, s->size);
        break;
    case JPEG_CONTENT_CHUNK_DIRECTORY:
        object = newLoaded(ifrf_chunk_directory_new, ifrf_chunk_directory_load_data, raw, s->size);
        break;
    case JPEG_CONTENT_CHUNK_SUB_STREAM:
        object = ifrf_chunk_sub_stream_new_from_data(raw, s->size);
        break;
    default:
        return META_CANNOT_PARSE;
    }
    if (!object)
        return META_NO_MEMORY;
    // From here on the object is what gets saved; size still holds the raw length and no longer
    // describes the payload.
    std::free(s->payload);
    s->payload = object;
    s->loaded = 1;
    return META_OK;
}

// Loads the match as a side effect, so callers can use payload as an object. A matching segment
// that fails to load is passed over and the search goes on. The pointer is valid until the list
// next grows.
JpegSegment* jpeg_data_find_segment(JpegData* data, int32_t marker, int32_t type)
{
    if (!data)
        return nullptr;
    for (uint32_t i = 0; i < data->count; ++i) {
        JpegSegment* s = &data->segments[i];
        if (s->removed || s->marker != marker || s->content_type != type)
            continue;
        if (s->loaded || jpeg_segment_load(s) == META_OK)
            return s;
    }
    return nullptr;
}

// The parsed object of the first matching segment (no reference added), or null.
static void* findObject(JpegData* data, int32_t marker, int32_t type)
{
    JpegSegment* s = jpeg_data_find_segment(data, marker, type);
    return s ? s->payload : nullptr;
}

// The caller gets a reference of its own and must drop it. Edits to the object show up in the next
// save, because the segment holds the same object.
ExifData* jpeg_data_get_exif_data(JpegData* data)
{
    auto* exif = static_cast<ExifData*>(findObject(data, JPEG_MARKER_APP1, JPEG_CONTENT_EXIF));
    if (exif)
        exif_data_ref(exif);
    return exif;
}

IfrfData* jpeg_data_get_ifrf_data(JpegData* data)
{
    auto* ifrf = static_cast<IfrfData*>(findObject(data, JPEG_MARKER_APP1, JPEG_CONTENT_IFRF));
    ifrf_data_ref(ifrf);
    return ifrf;
}

IfrfChunkDirectory* jpeg_data_get_chunk_directory(JpegData* data)
{
    auto* dir = static_cast<IfrfChunkDirectory*>(findObject(data, JPEG_MARKER_APP2, JPEG_CONTENT_CHUNK_DIRECTORY));
    ifrf_chunk_directory_ref(dir);
    return dir;
}

int jpeg_data_set_exif_data(JpegData* data, ExifData* exif)
{
    return install(data, JPEG_MARKER_APP1, JPEG_CONTENT_EXIF, exif);
}

int jpeg_data_set_ifrf_data(JpegData* data, IfrfData* ifrf)
{
    return install(data, JPEG_MARKER_APP1, JPEG_CONTENT_IFRF, ifrf);
}

int jpeg_data_set_chunk_directory(JpegData* data, IfrfChunkDirectory* directory)
{
    return install(data, JPEG_MARKER_APP2, JPEG_CONTENT_CHUNK_DIRECTORY, directory);
}

int jpeg_data_insert_chunk_streams(JpegData* data, IfrfChunkSubStream** streams, uint32_t n)
{
    if (!data || !data->priv || !streams || n == 0)
        return META_INVALID_ARGUMENT;
    // With directory_position 3 and two streams, the streams land at 4 and 5 and the old record 4
    // moves to 6. An index equal to count is allowed and appends.
    const uint64_t index = uint64_t(data->priv->directory_position) + 1;
    if (index > data->count)
        return META_INSERT_BEYOND_LIST;
    if (!openSlots(data, uint32_t(index), n))
        return META_NO_MEMORY;
    for (uint32_t i = 0; i < n; ++i) {
        JpegSegment* s = &data->segments[index + i];
        s->loaded = 1;
        s->marker = JPEG_MARKER_APP2;
        s->content_type = JPEG_CONTENT_CHUNK_SUB_STREAM;
        s->payload = streams[i];
        // One reference per inserted slot belongs to the list; the caller's own references remain
        // its to drop.
        ifrf_chunk_sub_stream_ref(streams[i]);
    }
    return META_OK;
}

// The chunk sub-stream a live APP2 segment carries, loaded, when its tag is `tag`.
static IfrfChunkSubStream* loadedChunkStream(JpegSegment* s, uint32_t tag)
{
    if (s->removed || s->marker != JPEG_MARKER_APP2 || s->content_type != JPEG_CONTENT_CHUNK_SUB_STREAM)
        return nullptr;
    // The tag is known only after parsing, so sub-streams with other tags are loaded as well while
    // searching.
    if (!s->loaded && jpeg_segment_load(s) != META_OK)
        return nullptr;
    auto* stream = static_cast<IfrfChunkSubStream*>(s->payload);
    return stream && stream->tag == tag ? stream : nullptr;
}

// Collects the matches in list order. On success the caller owns the array and one reference to
// each stream in it; no match gives null, 0 and META_OK.
int jpeg_data_get_chunk_streams(JpegData* data, uint32_t tag, IfrfChunkSubStream*** array, uint32_t* n)
{
    if (!data || !array || !n)
        return META_INVALID_ARGUMENT;
    *array = nullptr;
    *n = 0;
    for (uint32_t i = 0; i < data->count; ++i) {
        JpegSegment* s = &data->segments[i];
        IfrfChunkSubStream* stream = loadedChunkStream(s, tag);
        if (!stream)
            continue;
        void* grown = std::realloc(*array, sizeof(IfrfChunkSubStream*) * (size_t(*n) + 1));
        if (!grown) {
            // A failed realloc leaves the old array intact, so the references gathered so far can
            // be given back before reporting the failure.
            ifrf_chunk_streams_release(*array, *n);
            *array = nullptr;
            *n = 0;
            return META_NO_MEMORY;
        }
        *array = static_cast<IfrfChunkSubStream**>(grown);
        (*array)[(*n)++] = stream;
        ifrf_chunk_sub_stream_ref(stream);
    }
    return META_OK;
}

// Records are flagged, not taken out, so the indices of the other segments, directory_position
// among them, stay as they are.
int jpeg_data_remove_chunk_streams(JpegData* data, uint32_t tag)
{
    if (!data)
        return META_INVALID_ARGUMENT;
    for (uint32_t i = 0; i < data->count; ++i) {
        JpegSegment* s = &data->segments[i];
        if (!loadedChunkStream(s, tag))
            continue;
        // Must come before loaded is cleared: releaseObject would otherwise pass a counted object
        // to free.
        releaseObject(s);
        s->removed = 1;
        s->loaded = 0;
        s->size = 0;
    }
    // The directory entries for the tag go too, so that the directory does not list streams that
    // are no longer saved. The getter added a reference, which is dropped here.
    if (IfrfChunkDirectory* dir = jpeg_data_get_chunk_directory(data)) {
        ifrf_chunk_directory_remove_tag(dir, tag);
        ifrf_chunk_directory_unref(dir);
    }
    return META_OK;
}

// Appends the length field and payload to the caller's buffer; the marker must already be there.
// An empty or oversized payload returns META_APP_SEGMENT_EMPTY with buffer and length unchanged,
// while running out of memory releases the buffer and sets them to null and 0.
int jpeg_data_save_app_segment(JpegSegment* s, unsigned char** buffer, uint32_t* length)
{
    if (!s || !buffer || !length)
        return META_INVALID_ARGUMENT;
    MetaBuffer out;
    out.data = *buffer;
    out.size = *length;
    auto finish = [&](const unsigned char* bytes, uint64_t n) {
        if (!bytes || n == 0 || n > META_MAX_SEGMENT_PAYLOAD)
            return META_APP_SEGMENT_EMPTY;
        const unsigned char len[2] = {uint8_t((n + 2) >> 8), uint8_t(n + 2)};
        out.append(len, 2);
        out.append(bytes, n);
        *buffer = out.data;
        if (out.failed) {
            out.release();
            *buffer = nullptr;
            *length = 0;
            return META_NO_MEMORY;
        }
        *length = uint32_t(out.size);
        return META_OK;
    };

    if (!s->loaded) {
        if (!s->payload && s->size == 0) {
            // An empty raw payload is written as it stood: just its length field.
            const unsigned char len[2] = {0x00, 0x02};
            out.append(len, 2);
            *buffer = out.data;
            if (out.failed) {
                out.release();
                *buffer = nullptr;
                *length = 0;
                return META_NO_MEMORY;
            }
            *length = uint32_t(out.size);
            return META_OK;
        }
        return finish(static_cast<const unsigned char*>(s->payload), s->size);
    }
    if (!s->payload)
        return META_APP_SEGMENT_EMPTY;

    unsigned char* bytes = nullptr;
    uint32_t n = 0;
    switch (s->content_type) {
    case JPEG_CONTENT_EXIF: {
        unsigned int size = 0;
        // Sorting has to precede the save, since libexif assigns value offsets in entry order. It
        // reorders the live object, which other holders of a reference see too.
        sortExifEntries(static_cast<ExifData*>(s->payload));
        exif_data_save_data(static_cast<ExifData*>(s->payload), &bytes, &size);
        n = size;
        break;
    }
    case JPEG_CONTENT_IFRF:
        ifrf_data_save_data(static_cast<IfrfData*>(s->payload), &bytes, &n);
        break;
    case JPEG_CONTENT_CHUNK_DIRECTORY:
        ifrf_chunk_directory_save_data(static_cast<IfrfChunkDirectory*>(s->payload), &bytes, &n);
        break;
    case JPEG_CONTENT_CHUNK_SUB_STREAM: {
        auto* stream = static_cast<IfrfChunkSubStream*>(s->payload);
        // These bytes belong to the stream, so this case returns without reaching the free below.
        return finish(stream->payload, stream->payload_size);
    }
    default:
        return META_APP_SEGMENT_EMPTY;
    }
    // A serialiser that fails leaves bytes null, which finish reports as an empty segment. finish
    // copies the bytes, so the temporary block can be freed whatever the result.
    const int rc = finish(bytes, n);
    std::free(bytes); // serialisers allocate through libexif's default allocator
    return rc;
}
