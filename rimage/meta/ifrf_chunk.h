// Chunked tag values in APP2 "Iref" segments: one chunk directory listing every chunked
// value by tag and total length, and one sub-stream per piece of a value (at most 65,514
// data bytes each, so a piece fills at most one JPEG segment).
#pragma once

#include "rimage/meta/meta_common.h"

struct IfrfChunkDirectory;

inline constexpr uint32_t IFRF_CHUNK_PIECE_SIZE = 65514;
inline constexpr uint32_t IFRF_CHUNK_DATA_OFFSET = 19;

enum IfrfChunkType : uint8_t { IFRF_CHUNK_TYPE_DIRECTORY = 1, IFRF_CHUNK_TYPE_SUB_STREAM = 2 };

enum IfrfChunkSubStreamState : uint32_t {
    IFRF_CHUNK_STATE_NEW = 0,
    IFRF_CHUNK_STATE_PARSED = 1,
    IFRF_CHUNK_STATE_MALFORMED = 2,
};

// Results of ifrf_chunk_sub_stream_parse.
enum IfrfChunkParseStatus : int {
    IFRF_CHUNK_PARSED = 0,
    IFRF_CHUNK_MISSING = 1,
    IFRF_CHUNK_MALFORMED = 5,
    IFRF_CHUNK_NO_HEADER = 6,
};

struct IfrfChunkDirectoryEntryPrivate
{
    uint32_t ref_count;
    ExifMem* mem;
};

struct IfrfChunkDirectoryEntry
{
    uint32_t length;        // total byte length of the chunked value
    uint16_t reserved;
    uint32_t tag;           // 16-bit tag
    IfrfChunkDirectory* parent;
    IfrfChunkDirectoryEntryPrivate* priv;
};

struct IfrfChunkDirectoryPrivate
{
    ExifByteOrder order;
    ExifLog* log;
    ExifMem* mem;
    uint32_t ref_count;
};

struct IfrfChunkDirectory
{
    IfrfChunkDirectoryEntry** entries;
    uint32_t count;
    IfrfChunkDirectoryPrivate* priv;
};

struct IfrfChunkSubStreamPrivate
{
    ExifByteOrder order;
    uint32_t ref_count;
    ExifMem* mem;
    ExifLog* log;
};

struct IfrfChunkSubStream
{
    uint32_t state;
    unsigned char* payload;  // the whole APP2 payload
    uint32_t payload_size;
    uint32_t sequence;       // from 1
    uint32_t total;          // number of pieces
    uint32_t data_offset;    // within the payload
    uint32_t data_length;
    uint32_t tag;
    IfrfChunkSubStreamPrivate* priv;
};

// Directories.
IfrfChunkDirectory* ifrf_chunk_directory_new(void);
IfrfChunkDirectory* ifrf_chunk_directory_new_mem(ExifMem* mem);
void ifrf_chunk_directory_ref(IfrfChunkDirectory* directory);
void ifrf_chunk_directory_unref(IfrfChunkDirectory* directory);
void ifrf_chunk_directory_free(IfrfChunkDirectory* directory);
void ifrf_chunk_directory_load_data(IfrfChunkDirectory* directory, const unsigned char* bytes, uint64_t size);
// A new buffer from the directory's allocator; null and 0 when the save fails.
void ifrf_chunk_directory_save_data(IfrfChunkDirectory* directory, unsigned char** buffer, uint32_t* length);
// Appends an entry without parent (one reference taken). False when refused.
bool ifrf_chunk_directory_add_entry(IfrfChunkDirectory* directory, IfrfChunkDirectoryEntry* entry);
void ifrf_chunk_directory_remove_tag(IfrfChunkDirectory* directory, uint32_t tag);
IfrfChunkDirectoryEntry* ifrf_chunk_directory_get_entry(IfrfChunkDirectory* directory, uint32_t tag);
void ifrf_chunk_directory_set_byte_order(IfrfChunkDirectory* directory, ExifByteOrder order);

IfrfChunkDirectoryEntry* ifrf_chunk_directory_entry_new_mem(ExifMem* mem);
void ifrf_chunk_directory_entry_ref(IfrfChunkDirectoryEntry* entry);
void ifrf_chunk_directory_entry_unref(IfrfChunkDirectoryEntry* entry);

// Sub-streams.
IfrfChunkSubStream* ifrf_chunk_sub_stream_new(void);
IfrfChunkSubStream* ifrf_chunk_sub_stream_new_from_data(const unsigned char* bytes, uint64_t size);
void ifrf_chunk_sub_stream_ref(IfrfChunkSubStream* stream);
void ifrf_chunk_sub_stream_unref(IfrfChunkSubStream* stream);
int ifrf_chunk_sub_stream_parse(IfrfChunkSubStream* stream);
int ifrf_chunk_sub_stream_set_data(IfrfChunkSubStream* stream, const unsigned char* data, uint32_t length,
                                   uint32_t sequence, uint32_t total, uint32_t tag);

// Cuts a value into new sub-streams (array from the general heap, one reference per
// stream for the caller). On failure the pieces made so far stay in the array and
// `count` says how many there are.
int ifrf_chunk_split(IfrfChunkSubStream*** array, uint32_t* count, const unsigned char* data,
                     uint32_t length, uint32_t tag);
// Releases an array made by ifrf_chunk_split or a stream getter.
void ifrf_chunk_streams_release(IfrfChunkSubStream** array, uint32_t count);
