// The radiometric video container (".rv", ".hrv"): a 40-byte media head, 80 bytes of general
// information, fixed-size frames (60-byte frame header, 132-byte payload header, data) from
// offset 120, and one load information block (an information header with its sections, as
// in engine/offline_pic.h) after the last frame, whose place frame 0's header records.
//
// The functions work over stdio handles (platform/filestream) and flush after every write;
// file positions and frame offsets are computed in 64 bits. Heads are read and written
// through explicit little-endian codecs at their byte offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "engine/offline_pic.h"

// ---- Status codes (besides OFFLINE_VIDEO_ERR = 17 and those of offline_pic.h) --------------

constexpr int32_t OFFLINE_VIDEO_GET_SIZE_ERR = 16;           // Offline_Pic_Get_Size failed
constexpr int32_t OFFLINE_VIDEO_OPEN_ERR = 18;               // open failed; video information unreadable
constexpr int32_t OFFLINE_VIDEO_CLOSE_ERR = 19;
constexpr int32_t OFFLINE_VIDEO_READ_FILE_ERR = 20;          // seek / position failed or offset out of range
constexpr int32_t OFFLINE_VIDEO_GET_MEDIA_HEAD_ERR = 32;
constexpr int32_t OFFLINE_VIDEO_GET_FRAME_HEAD_ERR = 33;
constexpr int32_t OFFLINE_VIDEO_GET_FRAME_PAYLOAD_ERR = 34;
constexpr int32_t OFFLINE_VIDEO_WRITE_MEDIA_HEAD_ERR = 36;
constexpr int32_t OFFLINE_VIDEO_WRITE_FRAME_HEAD_ERR = 37;
constexpr int32_t OFFLINE_VIDEO_WRITE_PAYLOAD_ERR = 38;
constexpr int32_t OFFLINE_VIDEO_WRITE_DATA_ERR = 39;
constexpr int32_t OFFLINE_VIDEO_FLUSH_FRAME_ERR = 41;
constexpr int32_t OFFLINE_VIDEO_DAMAGED_ERR = 62;             // no load information; generation failed
constexpr int32_t OFFLINE_VIDEO_WRITE_LOAD_INFO_ERR = 64;     // also: load information refused
constexpr int32_t OFFLINE_VIDEO_GENERAL_INFO_MAGIC_ERR = 65;  // also: writing the general head
constexpr int32_t OFFLINE_VIDEO_GET_GENERAL_INFO_ERR = 67;
constexpr int32_t OFFLINE_VIDEO_WRITE_GENERAL_INFO_ERR = 68;  // also: frame rate 0

constexpr uint32_t OFFLINE_VIDEO_MEDIA_HEAD_LEN = 40;
constexpr uint32_t OFFLINE_VIDEO_GENERAL_INFO_LEN = 80;
constexpr uint32_t OFFLINE_VIDEO_GENERAL_BODY_LEN = 52;
constexpr uint32_t OFFLINE_VIDEO_GENERAL_BODY_POS = 68;
constexpr uint32_t OFFLINE_VIDEO_FRAME_HEADER_LEN = 60;
constexpr uint32_t OFFLINE_VIDEO_PAYLOAD_HEADER_LEN = 132;
constexpr uint32_t OFFLINE_VIDEO_FRAME_HEADS_LEN = 192;
constexpr uint32_t OFFLINE_VIDEO_FIRST_FRAME = 120;
constexpr uint32_t OFFLINE_VIDEO_VERSION = 257;
constexpr uint32_t OFFLINE_VIDEO_FRAME_MAGIC = 0x46484D48;    // "HMHF"
constexpr uint32_t OFFLINE_VIDEO_PAYLOAD_MAGIC = 0x70827773;
constexpr uint32_t OFFLINE_VIDEO_LOAD_INFO_MAX = 64u << 20;   // 64 MiB

// ---- Records --------------------------------------------------------------------------------

// Media information head (40 bytes): "IMVQ", version 257. No reader checks it.
struct FRAME_ORV_MEDIAINFO {
    uint8_t magic[4];
    uint16_t version;
    uint8_t reserved[34];
};

// General information body (52 bytes, file offsets 68..119).
struct GENERAL_INFO {
    uint32_t general_version;
    uint32_t width;
    uint32_t height;          // frame rows, two more than the picture
    uint32_t total_time;      // seconds
    uint32_t fps;
    uint32_t frame_total;
    uint32_t display_width;
    uint32_t display_height;
    uint8_t reserved[20];
};

// General information (80 bytes at 40): section head "MMRF" and body.
struct FRAME_GENERAL_INFO {
    uint8_t magic_head[4];
    uint32_t data_len;
    uint32_t version;
    uint8_t reserved[16];
    GENERAL_INFO general_info;
};

// Frame header (60 bytes).
struct RVFRAME_HEADER {
    uint32_t magic;                   // "HMHF"
    uint32_t version;                 // 257
    uint32_t reserved0;
    uint32_t extend_info_offset_low;  // frame 0: load information place, low half
    uint32_t extend_info_length;
    uint32_t frame_index;
    uint32_t time_stamp;              // milliseconds
    uint32_t extend_info_offset_high;
    uint8_t reserved[28];
};

struct RV_RT_DATA_INFO {
    uint32_t FrmNum;
    uint32_t StdStamp;
};

// Payload header (132 bytes).
struct RVFRAME_PAYLOAD_HEADER {
    uint32_t MagicNo;       // 0x70827773
    uint32_t HeaderLen;     // 132
    uint32_t FormatCode;    // 5
    uint32_t StreamLen;
    uint32_t FormatFlag;    // 1
    RV_RT_DATA_INFO stRTDataInfo;
    uint16_t AbsTime[8];    // year, month, day of week, day, hour, minute, second, millisecond
    uint32_t FrameWidth;
    uint32_t FrameHeight;   // two rows more than the picture
    uint32_t RawDataLen;
    uint32_t FrameRate;
    uint32_t reserved60;
    uint32_t DataType;      // 2
    uint8_t reserved68[12];
    uint32_t DataFlag;      // non-zero: StreamLen is the data length
    uint8_t reserved84[48];
};

// What Offline_Video_Decompose_Video_Info reads. The video player copies exactly these 144
// bytes, so the layout is fixed.
struct OFFLINE_VIDEO_INFO {
    FRAME_ORV_MEDIAINFO frame_orv_mediainfo;
    FRAME_GENERAL_INFO frame_general_info;
    uint64_t extend_info_offset;
    uint32_t extend_info_length;
    uint32_t first_raw_data_offset;
    uint32_t one_raw_data_length;   // frame size: heads and data
};
static_assert(sizeof(FRAME_ORV_MEDIAINFO) == 40, "media head");
static_assert(sizeof(FRAME_GENERAL_INFO) == 80, "general information");
static_assert(offsetof(OFFLINE_VIDEO_INFO, frame_general_info) == 40, "layout");
static_assert(offsetof(OFFLINE_VIDEO_INFO, extend_info_offset) == 120, "layout");
static_assert(offsetof(OFFLINE_VIDEO_INFO, extend_info_length) == 128, "layout");
static_assert(offsetof(OFFLINE_VIDEO_INFO, first_raw_data_offset) == 132, "layout");
static_assert(offsetof(OFFLINE_VIDEO_INFO, one_raw_data_length) == 136, "layout");
static_assert(sizeof(OFFLINE_VIDEO_INFO) == 144, "layout");

// One frame split in place. `data_len` is the payload's StreamLen and is NOT checked against
// the buffer (the player hands in only the 192 head bytes): whoever reads through `data`
// checks the length against their own buffer.
struct FRAME_ONE_RAW_INFO {
    RVFRAME_HEADER frame_header;
    RVFRAME_PAYLOAD_HEADER payload_header;
    uint32_t data_len;
    const uint8_t* data;
};

// The caller's values of Offline_Video_Update_General_Info_Ex. Existing files carry the
// recorder's frame width in display_height and its height in display_width; the members
// are named after where they go.
struct GENERAL_INFO_EX_PARAM {
    uint32_t frame_total;
    uint32_t display_height;
    uint32_t display_width;
};

// ---- Codecs ---------------------------------------------------------------------------------

void Offline_Video_Load_Media_Head(const uint8_t* src40, FRAME_ORV_MEDIAINFO* out);
void Offline_Video_Store_Media_Head(const FRAME_ORV_MEDIAINFO& in, uint8_t* dst40);
void Offline_Video_Load_General_Info(const uint8_t* src80, FRAME_GENERAL_INFO* out);
void Offline_Video_Store_General_Info(const FRAME_GENERAL_INFO& in, uint8_t* dst80);
void Offline_Video_Load_Frame_Header(const uint8_t* src60, RVFRAME_HEADER* out);
void Offline_Video_Store_Frame_Header(const RVFRAME_HEADER& in, uint8_t* dst60);
void Offline_Video_Load_Payload_Header(const uint8_t* src132, RVFRAME_PAYLOAD_HEADER* out);
void Offline_Video_Store_Payload_Header(const RVFRAME_PAYLOAD_HEADER& in, uint8_t* dst132);

// ---- Construction ---------------------------------------------------------------------------

// Opens an existing file for reading and updating ("rb+"): 17 null argument, 18 not opened.
int32_t Offline_Video_Decompose_Construction(const char* path, FILE** handle);
// Creates or truncates the file ("wb+"): 17, 18.
int32_t Offline_Video_Generate_Construction(const char* path, FILE** handle);
// Closes and sets the handle to null: 17 null handle, 19 close failed (the stream is gone).
int32_t Offline_Video_Decompose_Deconstruction(FILE** handle);
int32_t Offline_Video_Generate_Deconstruction(FILE** handle);

// ---- Writing --------------------------------------------------------------------------------

// Appends one frame (sets the header's magic and version); frame_index 0 first writes the
// media head at 0 and the general information at 40.
int32_t Offline_Video_Generate_One_Raw_Frame(RVFRAME_HEADER* frame_header, const RVFRAME_PAYLOAD_HEADER* payload,
                                             const uint8_t* data, uint32_t data_len, FILE* handle);
// The same bytes into `out` from its start (120 + 192 + n for frame 0, whose general body
// holds version, width and height; 192 + n otherwise); the caller provides that room.
int32_t Offline_Video_Generate_One_Raw_Frame_buf(RVFRAME_HEADER* frame_header, const RVFRAME_PAYLOAD_HEADER* payload,
                                                 const uint8_t* data, uint32_t data_len, uint8_t* out,
                                                 int32_t* written);
// Appends the general information head and a zero body.
int32_t Offline_Video_Generate_General_Info(FILE* handle);
// Appends the load information block (the record generated as a picture; clear its JPEG
// and raw flags first) and records its place in frame 0. Offsets 1 .. 2,147,483,646 only
// (else 20); larger files use _Ex fix-ups.
int32_t Offline_Video_Generate_Load_Info(const FRAME_LOAD_INFO* info, FILE* handle);
// The block into the caller's buffer of size + size % 4 + 10000 bytes.
int32_t Offline_Video_Generate_Load_Info_buf(const FRAME_LOAD_INFO* info, uint8_t* out, int32_t* length);

// ---- Fix-ups --------------------------------------------------------------------------------

int32_t Offline_Video_Update_One_Frame_Header(uint32_t offset, uint32_t length, FILE* handle);
int32_t Offline_Video_Update_One_Frame_Header_Ex(uint64_t offset, uint32_t length, FILE* handle);
// Fills the general body from the file (frame count from the low half of the load
// information offset): 62 without load information, 68 frame rate 0.
int32_t Offline_Video_Update_General_Info(FILE* handle);
int32_t Offline_Video_Update_General_Info_Ex(const GENERAL_INFO_EX_PARAM* param, FILE* handle);
// Writes the load information place and its own index into every frame header.
int32_t Offline_Video_Update_Frame_Header(FILE* handle);

// ---- Reading --------------------------------------------------------------------------------

// Reads the heads and frame 0's headers from offset 0 (ten checks); the position is left
// after frame 0's payload header.
int32_t Offline_Video_Decompose_Video_Info(FILE* handle, OFFLINE_VIDEO_INFO* info);
// How many frames the file can hold, from what Offline_Video_Decompose_Video_Info read: the
// bytes from frame 0 to the load information (to the end of the file when that lies beyond
// it) in frames of frame 0's size, or of their heads and one byte when the payloads are
// compressed (their sizes vary); never more than INT32_MAX. 17 null argument, read errors as above.
int32_t Offline_Video_Frame_Capacity(FILE* handle, const OFFLINE_VIDEO_INFO* info, uint32_t* frames);
// Splits the frame at the buffer's start: 17 null argument or fewer than 192 bytes, 33
// frame magic, 34 payload magic.
int32_t Offline_Video_Decompose_One_Raw_Frame(const uint8_t* buffer, const uint32_t* length, FRAME_ONE_RAW_INFO* out);
// Decodes a load information block: 32, 33, 37 for the arguments, 64 refused.
int32_t Offline_Video_Decompose_LoadInfo(const uint8_t* buffer, uint32_t length, FRAME_LOAD_INFO* info);

// True when the load information lies inside a file of `file_size` bytes and its length is
// between 120 (the information header alone) and 64 MiB: check before allocating it.
bool Offline_Video_LoadInfo_Fits(uint64_t file_size, const OFFLINE_VIDEO_INFO& info);
