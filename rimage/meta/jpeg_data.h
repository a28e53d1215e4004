// A JPEG file as an ordered list of marker segments plus its scan data, so that metadata
// segments can be read, replaced, inserted and removed while every other byte passes
// through unchanged. Typed segments (Exif, IFRF, chunk directory, chunk sub-stream) keep
// their raw bytes until first looked up, then hold their parsed object.
#pragma once

#include "rimage/meta/ifrf_chunk.h"
#include "rimage/meta/ifrf_data.h"

#include <libexif/exif-data.h>

enum JpegMarker : int32_t {
    JPEG_MARKER_SOI = 0xD8,
    JPEG_MARKER_EOI = 0xD9,
    JPEG_MARKER_SOS = 0xDA,
    JPEG_MARKER_APP0 = 0xE0,
    JPEG_MARKER_APP1 = 0xE1,
    JPEG_MARKER_APP2 = 0xE2,
    JPEG_MARKER_APP15 = 0xEF,
};

enum JpegContentType : int32_t {
    JPEG_CONTENT_PLAIN = 0,
    JPEG_CONTENT_EXIF = 1,
    JPEG_CONTENT_IFRF = 3,
    JPEG_CONTENT_CHUNK_DIRECTORY = 4,
    JPEG_CONTENT_CHUNK_SUB_STREAM = 5,
};

struct JpegSegment
{
    uint8_t removed;       // dropped: skipped by both writers, still counted
    uint8_t loaded;        // payload holds the parsed object
    int32_t marker;        // the byte after 0xFF
    int32_t content_type;
    void* payload;         // raw bytes (general heap) or the parsed object (one reference)
    uint32_t size;         // raw payload length without the length field
};

struct JpegDataPrivate
{
    int32_t ref_count;
    uint32_t directory_position; // index of the chunk-directory segment
    ExifLog* log;
};

struct JpegData
{
    JpegSegment* segments;
    uint32_t count;
    unsigned char* scan_data;
    uint32_t scan_size;
    JpegDataPrivate* priv;
};

JpegData* jpeg_data_new(void);
void jpeg_data_ref(JpegData* data);
void jpeg_data_unref(JpegData* data);
void jpeg_data_free(JpegData* data);
void jpeg_data_load_data(JpegData* data, const unsigned char* bytes, uint64_t size);
// The buffer is grown on the general heap (caller frees with free()); on failure it is
// released, set to null and the length is 0.
int jpeg_data_save_data(JpegData* data, unsigned char** buffer, uint32_t* length);
// The same without any APP0..APP15 segment: a plain JPEG.
int jpeg_data_save_plain(JpegData* data, unsigned char** buffer, uint32_t* length);
int jpeg_data_append_segment(JpegData* data);
int jpeg_data_append_segments(JpegData* data, uint32_t n);
int jpeg_segment_load(JpegSegment* segment);
JpegSegment* jpeg_data_find_segment(JpegData* data, int32_t marker, int32_t type);

// Getters add one reference for the caller; setters install the object (the segment
// takes its own reference). Setters return 0, 1 for null arguments, 3 out of memory.
ExifData* jpeg_data_get_exif_data(JpegData* data);
int jpeg_data_set_exif_data(JpegData* data, ExifData* exif);
IfrfData* jpeg_data_get_ifrf_data(JpegData* data);
int jpeg_data_set_ifrf_data(JpegData* data, IfrfData* ifrf);
IfrfChunkDirectory* jpeg_data_get_chunk_directory(JpegData* data);
int jpeg_data_set_chunk_directory(JpegData* data, IfrfChunkDirectory* directory);

int jpeg_data_insert_chunk_streams(JpegData* data, IfrfChunkSubStream** streams, uint32_t n);
int jpeg_data_get_chunk_streams(JpegData* data, uint32_t tag, IfrfChunkSubStream*** array, uint32_t* n);
int jpeg_data_remove_chunk_streams(JpegData* data, uint32_t tag);
int jpeg_data_save_app_segment(JpegSegment* segment, unsigned char** buffer, uint32_t* length);
