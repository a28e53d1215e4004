// Public interface of the Plexa JPEG decoder: plain functions over caller memory.
//
// Calling order: PlexaJPGD_GetImageInfo, PlexaJPGD_GetMemSize, allocation of the two
// memory blocks (Plexa_AllocMemTab), PlexaJPGD_Create, then PlexaJPGD_Process once or more.
// There is no destroy call: the caller frees the blocks (Plexa_FreeMemTab).
//
// The decoder fills one 8-bit plane per component at the component's coded sampling.
// It allocates nothing, starts no threads and prints nothing; separate handles may be used
// on separate threads, one handle by one thread at a time.
//
// IMPORTANT: PlexaJPGD_Process consumes its stream buffer. The entropy-coded segments are
// compacted in place (byte stuffing removed), so decoding the same bytes again needs a
// fresh copy of the original stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Status values. Every operation returns one of these (signed 32-bit).
constexpr int32_t PLEXA_JPGD_OK = 1;
constexpr int32_t PLEXA_JPGD_ERR_NULL = static_cast<int32_t>(0x80000001u);        // missing pointer or handle
constexpr int32_t PLEXA_JPGD_ERR_MEMORY = static_cast<int32_t>(0x80000002u);      // memory table / size / embedded buffer full
constexpr int32_t PLEXA_JPGD_ERR_PARAM = static_cast<int32_t>(0x80000003u);       // parameter out of range, command not supported
constexpr int32_t PLEXA_JPGD_ERR_NOT_FIT = static_cast<int32_t>(0x80000004u);     // stream does not fit the decoder
constexpr int32_t PLEXA_JPGD_ERR_CORRUPT = static_cast<int32_t>(0x80000005u);     // corrupt or truncated stream
constexpr int32_t PLEXA_JPGD_ERR_UNSUPPORTED = static_cast<int32_t>(0x80000006u); // coding process not supported
constexpr int32_t PLEXA_JPGD_BAD_SCAN = 0; // malformed scan header, refinement run past its band

constexpr int32_t PLEXA_JPGD_VERSION = 0x0C242822;

// Pixel-format codes written into PlexaJpegOutput::format.
constexpr int32_t PLEXA_FMT_OTHER = 0;     // any other three-component sampling, two components
constexpr int32_t PLEXA_FMT_GREY = 1;
constexpr int32_t PLEXA_FMT_YUV420 = 100;  // 0x22111100
constexpr int32_t PLEXA_FMT_YUV422 = 103;  // 0x21111100
constexpr int32_t PLEXA_FMT_YUV444 = 105;  // 0x11111100
constexpr int32_t PLEXA_FMT_YUV12 = 180;   // 0x12111100 (luma sampled 1x2)
constexpr int32_t PLEXA_FMT_YUV181 = 181;  // 0x22122100
constexpr int32_t PLEXA_FMT_YUV182 = 182;  // 0x22211200
constexpr int32_t PLEXA_FMT_RGB = 200;     // identifiers 'R', 'G', 'B'
constexpr int32_t PLEXA_FMT_YCCK = 400;
constexpr int32_t PLEXA_FMT_CMYK = 500;

// Decoder modes (PlexaJpegImageInfo::mode).
constexpr uint32_t PLEXA_MODE_SEQUENTIAL = 0;  // SOF0, SOF1, SOF9
constexpr uint32_t PLEXA_MODE_PROGRESSIVE = 1; // SOF2, SOF10

struct PlexaJpegStream {
    uint8_t* stream_buf; // writable: compacted in place by PlexaJPGD_Process
    int32_t stream_len;  // bytes in stream_buf, above 0
};

// Image information; unchanged, also the creation parameters of a decoder.
struct PlexaJpegImageInfo {
    uint32_t mode;          // PLEXA_MODE_*
    int32_t components;     // 1 to 4
    int32_t width;          // 1 to 46000
    int32_t height;         // 1 to 46000
    uint32_t sampling_code; // H0 V0 H1 V1 H2 V2 H3 V3 nibbles from the top down
    int32_t quality;        // estimated encoder quality 0 to 100
    uint8_t reserved0[16];
    uint32_t embedded_flag; // 0 or 1: extract bytes carried in coefficient bits
    uint8_t reserved1[16];
};
static_assert(sizeof(PlexaJpegImageInfo) == 60, "the configuration query copies 60 bytes");

struct PlexaMemTab {
    uint64_t size;      // bytes needed; 0 = no block
    uint32_t alignment; // always 128
    void* base;         // set by the caller
};

struct PlexaJpegOutput {
    int32_t elapsed;  // µs of the last timed call
    int32_t reserved;
    int32_t format;   // PLEXA_FMT_*
    int32_t width;
    int32_t height;
    int32_t pitch[4];    // bytes per row of each component plane
    uint8_t* plane[4];   // set by the caller before PlexaJPGD_Process
    uint32_t sampling_code;
    int32_t decoded_percent; // share of MCUs decoded when a scan is corrupt
    uint8_t reserved2[16];
};

typedef void* PlexaJpgdHandle;

extern "C" {

// Reads frame header and quantisation tables without decoding (own translation unit).
int32_t PlexaJPGD_GetImageInfo(const PlexaJpegStream* stream, PlexaJpegImageInfo* info);

// Fills the two memory table entries (block 0: handle, state, tables; block 1: workspace).
int32_t PlexaJPGD_GetMemSize(const PlexaJpegImageInfo* info, PlexaMemTab memtab[2]);
int32_t PlexaJPGD_Create(const PlexaJpegImageInfo* info, PlexaMemTab memtab[2], PlexaJpgdHandle* handle_out);
// Decodes into output->plane[0..3]. Consumes (compacts) stream->stream_buf.
int32_t PlexaJPGD_Process(PlexaJpgdHandle handle, PlexaJpegStream* stream, PlexaJpegOutput* output);

// Clears decoded percent, decodes, and on success sets decoded percent to 100 and elapsed
// to the microseconds spent. For 4:2:0 pictures width and height lose their lowest bit.
int32_t PlexaJPGD_ProcessTimed(PlexaJpgdHandle handle, PlexaJpegStream* stream, PlexaJpegOutput* output);

// Converts the decoded planes described by output into planar 4:2:0 in destination (Y of
// W x H, U and V of W/2 x H/2, W and H the picture size with the lowest bit cleared) and
// updates output to describe it. A 4:2:0 picture (format 100) is refused with
// PLEXA_JPGD_ERR_NOT_FIT and the destination left untouched.
int32_t PlexaJPGD_ConvertOutput(PlexaJpgdHandle handle, PlexaJpegOutput* output, uint8_t* destination[3]);

// Command 1 with out_size 16: writes the number of extracted embedded bytes (i32 at
// offset 0) and the pointer to them (at offset 8) into out. in and in_size are not read.
int32_t PlexaJPGD_GetEmbeddedData(PlexaJpgdHandle handle, int32_t command, const void* in, int32_t in_size,
                                  void* out, int32_t out_size);

int32_t PlexaJPGD_SetConfig(PlexaJpgdHandle handle, int32_t command, void* parameter);
int32_t PlexaJPGD_GetConfig(PlexaJpgdHandle handle, int32_t command, void* out, int32_t out_size);
int32_t PlexaJPGD_GetVersion(void);

// Heap blocks with the owning pointer stashed in the 8 bytes before base; a block from
// either allocator may be freed by Plexa_FreeMemTab or by freeing that stashed pointer.
int32_t Plexa_AllocMemTab(PlexaMemTab memtab[2]);
int32_t Plexa_FreeMemTab(PlexaMemTab* memtab, int32_t count);
void* Plexa_AlignedAlloc(size_t size, int32_t alignment);

// JPEG to NV16: decodes jpeg (not modified) and writes 2 x W' x H' bytes of NV16 into dst
// (W', H': the picture size with the lowest bit cleared). Returns 1, 0 when the plane
// buffer cannot be allocated, -1 or a negative decoder status otherwise; every failure
// prints one line to standard output.
int32_t decodeJpegToNV16(const uint8_t* jpeg, int32_t jpeg_size, uint8_t* dst, int32_t dst_size);

// Packed 4:2:0 (Y at src, U at src + W H, V at src + 2 W H) to NV16 in dst. -1 for a null
// pointer, else 1.
int32_t DEMO_YUV420P2NV16(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst);

// Debug dump of decoded planes, laid out by picture->format; returns the last write's result.
int32_t DEMO_DumpPlanes(int32_t width, int32_t rows, int32_t messageFormat, const PlexaJpegOutput* picture,
                        uint8_t* const planes[4], FILE* file);

} // extern "C"
