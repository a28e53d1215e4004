// Reader and writer of the radiometric video container.
#include "engine/offline_video.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/offline_bytes.h"
#include "platform/filestream/filestream.h"

namespace fs = filestream;

// ---- Codecs -----------------------------------------------------------------------------------

namespace {

// Consecutive little-endian 32-bit words from `p` into the fields, in order.
template <size_t N>
void loadWords(const uint8_t* p, uint32_t* const (&fields)[N])
{
    // The array sets the file layout: entry k is read from byte 4 * k. Entry 7, for instance,
    // comes from bytes 28 to 31, so reordering an array at a call site changes the format. The
    // caller must provide 4 * N readable bytes.
    for (size_t k = 0; k < N; ++k)
        *fields[k] = offline_ld_u32(p + 4 * k);
}

// The values as consecutive little-endian 32-bit words from `p`.
template <size_t N>
void storeWords(uint8_t* p, const uint32_t (&values)[N])
{
    // The order of the values must match the pointer array in the matching load function, or a
    // record will not survive a write and a read back.
    for (size_t k = 0; k < N; ++k)
        offline_st_u32(p + 4 * k, values[k]);
}

} // namespace

void Offline_Video_Load_Media_Head(const uint8_t* p, FRAME_ORV_MEDIAINFO* m)
{
    // Fields are copied one by one rather than as a whole struct, so padding and host byte order
    // have no effect on the file. No length is passed, so the caller must supply a full media
    // head.
    std::memcpy(m->magic, p, 4);
    m->version = offline_ld_u16(p + 4);
    std::memcpy(m->reserved, p + 6, sizeof m->reserved);
}

void Offline_Video_Store_Media_Head(const FRAME_ORV_MEDIAINFO& m, uint8_t* p)
{
    std::memcpy(p, m.magic, 4);
    offline_st_u16(p + 4, m.version);
    std::memcpy(p + 6, m.reserved, sizeof m.reserved);
}

void Offline_Video_Load_General_Info(const uint8_t* p, FRAME_GENERAL_INFO* g)
{
    std::memcpy(g->magic_head, p, 4);
    // Bytes 4 to 7 hold the length of the body alone; generalHead stores
    // OFFLINE_VIDEO_GENERAL_BODY_LEN there, without the section head.
    g->data_len = offline_ld_u32(p + 4);
    g->version = offline_ld_u32(p + 8);
    std::memcpy(g->reserved, p + 12, 16);
    // The section head takes 28 bytes: magic 4, length 4, version 4 and reserved 16. With the
    // section starting at file offset 40, the body lands at 40 + 28 = 68.
    const uint8_t* b = p + 28;
    GENERAL_INFO& i = g->general_info;
    uint32_t* words[] = {&i.general_version, &i.width, &i.height, &i.total_time,
                         &i.fps, &i.frame_total, &i.display_width, &i.display_height};
    loadWords(b, words);
    // The eight words above fill body bytes 0 to 31, so the reserved tail starts at 32.
    std::memcpy(i.reserved, b + 32, sizeof i.reserved);
}

void Offline_Video_Store_General_Info(const FRAME_GENERAL_INFO& g, uint8_t* p)
{
    std::memcpy(p, g.magic_head, 4);
    offline_st_u32(p + 4, g.data_len);
    offline_st_u32(p + 8, g.version);
    std::memcpy(p + 12, g.reserved, 16);
    uint8_t* b = p + 28;
    const GENERAL_INFO& i = g.general_info;
    // Same order as the pointer array in Offline_Video_Load_General_Info; change both together.
    const uint32_t words[] = {i.general_version, i.width, i.height, i.total_time,
                              i.fps, i.frame_total, i.display_width, i.display_height};
    storeWords(b, words);
    std::memcpy(b + 32, i.reserved, sizeof i.reserved);
}

void Offline_Video_Load_Frame_Header(const uint8_t* p, RVFRAME_HEADER* h)
{
    // The load information offset is split. Its low half is word 3 (bytes 12 to 15) and its high
    // half is word 7 (bytes 28 to 31), with length, index and time stamp between them.
    uint32_t* words[] = {&h->magic, &h->version, &h->reserved0, &h->extend_info_offset_low,
                         &h->extend_info_length, &h->frame_index, &h->time_stamp, &h->extend_info_offset_high};
    loadWords(p, words);
    std::memcpy(h->reserved, p + 32, sizeof h->reserved);
}

void Offline_Video_Store_Frame_Header(const RVFRAME_HEADER& h, uint8_t* p)
{
    const uint32_t words[] = {h.magic, h.version, h.reserved0, h.extend_info_offset_low,
                              h.extend_info_length, h.frame_index, h.time_stamp, h.extend_info_offset_high};
    storeWords(p, words);
    std::memcpy(p + 32, h.reserved, sizeof h.reserved);
}

void Offline_Video_Load_Payload_Header(const uint8_t* p, RVFRAME_PAYLOAD_HEADER* h)
{
    // The payload header mixes field widths, so it is read in runs. These seven words cover bytes
    // 0 to 27.
    uint32_t* head[] = {&h->MagicNo, &h->HeaderLen, &h->FormatCode, &h->StreamLen,
                        &h->FormatFlag, &h->stRTDataInfo.FrmNum, &h->stRTDataInfo.StdStamp};
    loadWords(p, head);
    // Eight 16-bit values follow at bytes 28 to 43, which is why the next run of words starts at
    // 44.
    for (size_t k = 0; k < 8; ++k)
        h->AbsTime[k] = offline_ld_u16(p + 28 + 2 * k);
    // Six words cover bytes 44 to 67. Reserved bytes then run up to 80, where DataFlag stands
    // alone.
    uint32_t* tail[] = {&h->FrameWidth, &h->FrameHeight, &h->RawDataLen, &h->FrameRate, &h->reserved60, &h->DataType};
    loadWords(p + 44, tail);
    std::memcpy(h->reserved68, p + 68, sizeof h->reserved68);
    h->DataFlag = offline_ld_u32(p + 80);
    std::memcpy(h->reserved84, p + 84, sizeof h->reserved84);
}

void Offline_Video_Store_Payload_Header(const RVFRAME_PAYLOAD_HEADER& h, uint8_t* p)
{
    // Mirrors the runs of Offline_Video_Load_Payload_Header, with the same offsets 28, 44, 68, 80
    // and 84.
    const uint32_t head[] = {h.MagicNo, h.HeaderLen, h.FormatCode, h.StreamLen,
                             h.FormatFlag, h.stRTDataInfo.FrmNum, h.stRTDataInfo.StdStamp};
    storeWords(p, head);
    for (size_t k = 0; k < 8; ++k)
        offline_st_u16(p + 28 + 2 * k, h.AbsTime[k]);
    const uint32_t tail[] = {h.FrameWidth, h.FrameHeight, h.RawDataLen, h.FrameRate, h.reserved60, h.DataType};
    storeWords(p + 44, tail);
    std::memcpy(p + 68, h.reserved68, sizeof h.reserved68);
    offline_st_u32(p + 80, h.DataFlag);
    std::memcpy(p + 84, h.reserved84, sizeof h.reserved84);
}

// ---- Helpers ----------------------------------------------------------------------------------

namespace {

bool writeAll(const uint8_t* bytes, size_t n, FILE* f)
{
    // The element size is 1, so the returned count is in bytes and a partial write counts as
    // failure. Zero bytes succeed without touching the stream.
    return n == 0 || fs::write(bytes, 1, n, f) == n;
}

bool readAll(uint8_t* bytes, size_t n, FILE* f)
{
    // A short read at the end of the file is a failure, though the buffer may already hold the
    // bytes that were read.
    return fs::read(bytes, 1, n, f) == n;
}

bool writeAndFlush(const uint8_t* bytes, size_t n, FILE* f)
{
    // The flush runs only after a complete write, and its failure is reported like a failed write.
    return writeAll(bytes, n, f) && fs::flush(f) == 0;
}

void mediaHead(uint8_t out[OFFLINE_VIDEO_MEDIA_HEAD_LEN])
{
    // Callers pass uninitialised memory, so clearing it first is what makes the reserved bytes
    // zero in the file.
    std::memset(out, 0, OFFLINE_VIDEO_MEDIA_HEAD_LEN);
    std::memcpy(out, "IMVQ", 4);
    offline_st_u16(out + 4, OFFLINE_VIDEO_VERSION);
}

void generalHead(uint8_t out[OFFLINE_SECTION_HEAD_LEN])
{
    std::memset(out, 0, OFFLINE_SECTION_HEAD_LEN);
    std::memcpy(out, "MMRF", 4);
    // The length counts only the body that follows, not this head.
    offline_st_u32(out + 4, OFFLINE_VIDEO_GENERAL_BODY_LEN);
    offline_st_u32(out + 8, OFFLINE_VIDEO_VERSION);
}

// Body of the general information at file offsets 68..119.
void storeBody(const GENERAL_INFO& body, uint8_t out[OFFLINE_VIDEO_GENERAL_BODY_LEN])
{
    FRAME_GENERAL_INFO g{};
    g.general_info = body;
    uint8_t whole[OFFLINE_VIDEO_GENERAL_INFO_LEN];
    // A whole section is encoded with an empty head and only its body is kept, so the body layout
    // is defined in one place, the store function. The head bytes already in the file are not
    // affected.
    Offline_Video_Store_General_Info(g, whole);
    std::memcpy(out, whole + OFFLINE_SECTION_HEAD_LEN, OFFLINE_VIDEO_GENERAL_BODY_LEN);
}

int32_t openWith(const char* path, FILE** handle, const char* mode)
{
    // Bad arguments return before *handle is touched. After a failed open, by contrast, *handle is
    // null, so a stale stream pointer cannot be mistaken for an open one.
    if (!path || !handle)
        return OFFLINE_VIDEO_ERR;
    *handle = nullptr;
    *handle = fs::open(path, mode);
    return *handle ? OFFLINE_PIC_OK : OFFLINE_VIDEO_OPEN_ERR;
}

int32_t closeHandle(FILE** handle)
{
    if (!handle || !*handle)
        return OFFLINE_VIDEO_ERR;
    // The stream may not be used after a close, even a failed one, so the handle is cleared in
    // both cases. A second call then returns OFFLINE_VIDEO_ERR instead of closing twice.
    const int result = fs::close(*handle);
    *handle = nullptr;
    return result == 0 ? OFFLINE_PIC_OK : OFFLINE_VIDEO_CLOSE_ERR;
}

// Frame 0's two headers at offset 120.
int32_t readFirstFrame(FILE* f, RVFRAME_HEADER* frame, RVFRAME_PAYLOAD_HEADER* payload)
{
    // Moves the shared file position. Callers must seek again before they write, as writeBody
    // does.
    if (fs::seek(f, OFFLINE_VIDEO_FIRST_FRAME, SEEK_SET) != 0)
        return OFFLINE_VIDEO_READ_FILE_ERR;
    uint8_t fh[OFFLINE_VIDEO_FRAME_HEADER_LEN];
    if (!readAll(fh, sizeof fh, f))
        return OFFLINE_VIDEO_GET_FRAME_HEAD_ERR;
    Offline_Video_Load_Frame_Header(fh, frame);
    uint8_t ph[OFFLINE_VIDEO_PAYLOAD_HEADER_LEN];
    // The payload header directly follows the frame header, so no second seek is needed. Reading
    // them separately lets each have its own error code.
    if (!readAll(ph, sizeof ph, f))
        return OFFLINE_VIDEO_GET_FRAME_PAYLOAD_ERR;
    Offline_Video_Load_Payload_Header(ph, payload);
    return OFFLINE_PIC_OK;
}

// Writes the body of the general information and flushes.
int32_t writeBody(const GENERAL_INFO& body, FILE* f)
{
    // Only the body is replaced; the section head with its magic and length stays as written. All
    // body bytes are rewritten, so any field the caller left at zero overwrites the earlier value.
    if (fs::seek(f, OFFLINE_VIDEO_GENERAL_BODY_POS, SEEK_SET) != 0)
        return OFFLINE_VIDEO_READ_FILE_ERR;
    uint8_t bytes[OFFLINE_VIDEO_GENERAL_BODY_LEN];
    storeBody(body, bytes);
    return writeAndFlush(bytes, sizeof bytes, f) ? OFFLINE_PIC_OK : OFFLINE_VIDEO_WRITE_GENERAL_INFO_ERR;
}

// The body fields taken from frame 0.
GENERAL_INFO bodyFromFrame(const RVFRAME_PAYLOAD_HEADER& payload)
{
    // Fields not set here start at zero. The callers add display size, frame total and total time
    // before writing.
    GENERAL_INFO body{};
    body.general_version = 1;
    body.fps = payload.FrameRate;
    body.height = payload.FrameHeight;
    body.width = payload.FrameWidth;
    return body;
}

// Rewrites frame 0's header with the load information place.
int32_t updateFirstHeader(uint64_t offset, uint32_t length, bool withHigh, FILE* f)
{
    // A zero offset or length is refused, so an existing reference to load information cannot be
    // cleared through this path.
    if (!f || offset == 0 || length == 0)
        return OFFLINE_VIDEO_ERR;
    if (fs::seek(f, OFFLINE_VIDEO_FIRST_FRAME, SEEK_SET) != 0)
        return OFFLINE_VIDEO_READ_FILE_ERR;
    // The header is read first so that fields not set below, such as the time stamp and reserved
    // bytes, keep their file values.
    uint8_t bytes[OFFLINE_VIDEO_FRAME_HEADER_LEN];
    if (!readAll(bytes, sizeof bytes, f))
        return OFFLINE_VIDEO_GET_FRAME_HEAD_ERR;
    RVFRAME_HEADER h;
    Offline_Video_Load_Frame_Header(bytes, &h);
    h.magic = OFFLINE_VIDEO_FRAME_MAGIC;
    h.version = OFFLINE_VIDEO_VERSION;
    // The cast keeps the low 32 bits. Offset 0x100000010 gives 0x10 here and 1 in the high word;
    // without withHigh the high word keeps whatever the file held.
    h.extend_info_offset_low = static_cast<uint32_t>(offset);
    if (withHigh)
        h.extend_info_offset_high = static_cast<uint32_t>(offset >> 32);
    h.extend_info_length = length;
    h.frame_index = 0;
    Offline_Video_Store_Frame_Header(h, bytes);
    // The read moved the position past the header, so it must return to frame 0. C also requires a
    // positioning call between a read and a following write on an update stream.
    if (fs::seek(f, OFFLINE_VIDEO_FIRST_FRAME, SEEK_SET) != 0)
        return OFFLINE_VIDEO_READ_FILE_ERR;
    return writeAndFlush(bytes, sizeof bytes, f) ? OFFLINE_PIC_OK : OFFLINE_VIDEO_WRITE_FRAME_HEAD_ERR;
}

// Capacity the engine's load-information writers give the picture generator.
int32_t loadInfoCapacity(const FRAME_LOAD_INFO* info, uint64_t* capacity)
{
    // The sum is made in 64 bits so a large size cannot wrap before the limit is tested. A size of
    // 10 gives 10 + 2 + 10000 = 10012. The limit exists because callers pass the capacity on as a
    // signed 32-bit value.
    uint32_t size = 0;
    if (Offline_Pic_Get_Size(info, &size) != OFFLINE_PIC_OK)
        return OFFLINE_VIDEO_GET_SIZE_ERR;
    *capacity = uint64_t{size} + size % 4 + 10000;
    if (*capacity > 0x7FFFFFFF)
        return OFFLINE_VIDEO_GET_SIZE_ERR;
    return OFFLINE_PIC_OK;
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------

int32_t Offline_Video_Decompose_Construction(const char* path, FILE** handle)
{
    // This mode needs an existing file and keeps its content, while allowing the update functions
    // to rewrite headers in place.
    return openWith(path, handle, "rb+");
}

int32_t Offline_Video_Generate_Construction(const char* path, FILE** handle)
{
    // This mode creates the file or empties an existing one. It also permits reading, which is
    // needed when Offline_Video_Generate_Load_Info reads frame 0's header back through the same
    // handle.
    return openWith(path, handle, "wb+");
}

int32_t Offline_Video_Decompose_Deconstruction(FILE** handle)
{
    return closeHandle(handle);
}

int32_t Offline_Video_Generate_Deconstruction(FILE** handle)
{
    return closeHandle(handle);
}

// ---- Writing ----------------------------------------------------------------------------------

int32_t Offline_Video_Generate_General_Info(FILE* handle)
{
    if (!handle)
        return OFFLINE_VIDEO_ERR;
    // The section is appended at the current end. It lands at its expected place only if the file
    // holds just the media head at this point.
    if (fs::seek(handle, 0, SEEK_END) != 0)
        return OFFLINE_VIDEO_READ_FILE_ERR;
    uint8_t head[OFFLINE_SECTION_HEAD_LEN];
    generalHead(head);
    if (!writeAll(head, sizeof head, handle))
        return OFFLINE_VIDEO_GENERAL_INFO_MAGIC_ERR;
    // The body is a zero placeholder that reserves its space. One of the general information
    // updates fills it once frames exist.
    const uint8_t body[OFFLINE_VIDEO_GENERAL_BODY_LEN] = {};
    if (!writeAll(body, sizeof body, handle) || fs::flush(handle) != 0)
        return OFFLINE_VIDEO_WRITE_GENERAL_INFO_ERR;
    return OFFLINE_PIC_OK;
}

int32_t Offline_Video_Generate_One_Raw_Frame(RVFRAME_HEADER* frame_header, const RVFRAME_PAYLOAD_HEADER* payload,
                                             const uint8_t* data, uint32_t data_len, FILE* handle)
{
    if (!handle || !payload || !data || !frame_header || data_len == 0)
        return OFFLINE_VIDEO_ERR;
    // Index 0 starts the container, so that frame must be written first and to an empty file. The
    // media head goes to offset 0, but the general information goes to the end of the file. The
    // caller supplies the index; nothing here advances it.
    if (frame_header->frame_index == 0) {
        uint8_t head[OFFLINE_VIDEO_MEDIA_HEAD_LEN];
        mediaHead(head);
        if (fs::seek(handle, 0, SEEK_SET) != 0)
            return OFFLINE_VIDEO_READ_FILE_ERR;
        if (!writeAndFlush(head, sizeof head, handle))
            return OFFLINE_VIDEO_WRITE_MEDIA_HEAD_ERR;
        if (Offline_Video_Generate_General_Info(handle) != OFFLINE_PIC_OK)
            return OFFLINE_VIDEO_WRITE_GENERAL_INFO_ERR;
    }
    if (fs::seek(handle, 0, SEEK_END) != 0)
        return OFFLINE_VIDEO_READ_FILE_ERR;
    // Magic and version are stamped into the caller's struct as well as the file. The other header
    // fields are stored as the caller set them.
    frame_header->magic = OFFLINE_VIDEO_FRAME_MAGIC;
    frame_header->version = OFFLINE_VIDEO_VERSION;
    uint8_t fh[OFFLINE_VIDEO_FRAME_HEADER_LEN];
    Offline_Video_Store_Frame_Header(*frame_header, fh);
    if (!writeAll(fh, sizeof fh, handle))
        return OFFLINE_VIDEO_WRITE_FRAME_HEAD_ERR;
    uint8_t ph[OFFLINE_VIDEO_PAYLOAD_HEADER_LEN];
    Offline_Video_Store_Payload_Header(*payload, ph);
    if (!writeAll(ph, sizeof ph, handle))
        return OFFLINE_VIDEO_WRITE_PAYLOAD_ERR;
    // The data length is not written separately. Readers rely on the lengths in the payload
    // header, so the caller must make those agree with data_len.
    if (!writeAll(data, data_len, handle))
        return OFFLINE_VIDEO_WRITE_DATA_ERR;
    if (fs::flush(handle) != 0)
        return OFFLINE_VIDEO_FLUSH_FRAME_ERR;
    return OFFLINE_PIC_OK;
}

int32_t Offline_Video_Generate_One_Raw_Frame_buf(RVFRAME_HEADER* frame_header, const RVFRAME_PAYLOAD_HEADER* payload,
                                                 const uint8_t* data, uint32_t data_len, uint8_t* out,
                                                 int32_t* written)
{
    if (!out || !written || !data || data_len == 0 || !frame_header || !payload)
        return OFFLINE_VIDEO_ERR;
    // Stays 0 for later frames, whose output is only headers and data. For index 0 it becomes 120,
    // past the media head and general information. The caller must size the output for that
    // difference.
    uint64_t pos = 0;
    if (frame_header->frame_index == 0) {
        mediaHead(out);
        generalHead(out + OFFLINE_VIDEO_MEDIA_HEAD_LEN);
        // Only version, width and height; the rest is filled after recording.
        GENERAL_INFO body{};
        body.general_version = 1;
        body.width = payload->FrameWidth;
        body.height = payload->FrameHeight;
        storeBody(body, out + OFFLINE_VIDEO_GENERAL_BODY_POS);
        pos = OFFLINE_VIDEO_FIRST_FRAME;
    }
    // The total is returned as int32_t, hence the limit, and the sum is 64-bit so it cannot wrap.
    // On refusal *written is left unchanged, although the file heads may already be in the output.
    if (uint64_t{data_len} + OFFLINE_VIDEO_FRAME_HEADS_LEN + pos > 0x7FFFFFFF)
        return OFFLINE_VIDEO_ERR;
    frame_header->magic = OFFLINE_VIDEO_FRAME_MAGIC;
    frame_header->version = OFFLINE_VIDEO_VERSION;
    Offline_Video_Store_Frame_Header(*frame_header, out + pos);
    Offline_Video_Store_Payload_Header(*payload, out + pos + OFFLINE_VIDEO_FRAME_HEADER_LEN);
    // The data must not overlap the output buffer, since memcpy does not allow it.
    std::memcpy(out + pos + OFFLINE_VIDEO_FRAME_HEADS_LEN, data, data_len);
    *written = static_cast<int32_t>(pos + OFFLINE_VIDEO_FRAME_HEADS_LEN + data_len);
    return OFFLINE_PIC_OK;
}

int32_t Offline_Video_Generate_Load_Info(const FRAME_LOAD_INFO* info, FILE* handle)
{
    if (!info || !handle)
        return OFFLINE_VIDEO_ERR;
    uint64_t capacity = 0;
    const int32_t st = loadInfoCapacity(info, &capacity);
    if (st != OFFLINE_PIC_OK)
        return st;
    std::vector<uint8_t> buffer;
    // Allocation failure becomes an error code here, so this exception does not reach the caller.
    try {
        buffer.assign(static_cast<size_t>(capacity), 0);
    } catch (const std::bad_alloc&) {
        OFFLINE_LOG(OFFLINE_LOG_ERROR, "Malloc g_buf failed!");
        return OFFLINE_VIDEO_ERR;
    }
    // Goes in as the buffer capacity and comes back as the number of bytes produced; only that
    // many are written.
    int32_t length = static_cast<int32_t>(capacity);
    if (Offline_Pic_Generate_V2(info, buffer.data(), &length) != OFFLINE_PIC_OK)
        return OFFLINE_VIDEO_DAMAGED_ERR;
    if (length <= 0) {
        OFFLINE_LOG(OFFLINE_LOG_ERROR, "generate_length=0");
        return OFFLINE_VIDEO_ERR;
    }
    // The block goes after the last frame, so all frames must be written first. Its offset then
    // also marks the end of the frame data, which Offline_Video_Update_General_Info uses to count
    // frames.
    if (fs::seek(handle, 0, SEEK_END) != 0)
        return OFFLINE_VIDEO_READ_FILE_ERR;
    const int64_t offset = fs::tell(handle);
    // The upper bound keeps the offset within the low word, the only half that the update below
    // stores.
    if (offset < 1 || offset > 2147483646)
        return OFFLINE_VIDEO_READ_FILE_ERR;
    if (!writeAndFlush(buffer.data(), static_cast<size_t>(length), handle))
        return OFFLINE_VIDEO_WRITE_LOAD_INFO_ERR;
    // Frame 0 is pointed at the block only after the block has been written and flushed, so a
    // failed write leaves no reference to it.
    if (Offline_Video_Update_One_Frame_Header(static_cast<uint32_t>(offset), static_cast<uint32_t>(length), handle)
        != OFFLINE_PIC_OK)
        return OFFLINE_VIDEO_WRITE_FRAME_HEAD_ERR;
    return OFFLINE_PIC_OK;
}

int32_t Offline_Video_Generate_Load_Info_buf(const FRAME_LOAD_INFO* info, uint8_t* out, int32_t* length)
{
    if (!info || !out || !length)
        return OFFLINE_VIDEO_ERR;
    uint64_t capacity = 0;
    const int32_t st = loadInfoCapacity(info, &capacity);
    if (st != OFFLINE_PIC_OK)
        return st;
    // The capacity comes from the info, not from the caller. The output must therefore hold the
    // full capacity computed by loadInfoCapacity, which exceeds the final length's estimate by at
    // least 10000 bytes. The incoming value of *length is not read.
    int32_t produced = static_cast<int32_t>(capacity);
    if (Offline_Pic_Generate_V2(info, out, &produced) != OFFLINE_PIC_OK)
        return OFFLINE_VIDEO_DAMAGED_ERR;
    if (produced <= 0)
        return OFFLINE_VIDEO_ERR;
    *length = produced;
    return OFFLINE_PIC_OK;
}

// ---- Fix-ups ----------------------------------------------------------------------------------

int32_t Offline_Video_Update_One_Frame_Header(uint32_t offset, uint32_t length, FILE* handle)
{
    // Leaves the high half of the offset as it is in the file; use the Ex variant for offsets of 4
    // GiB and above.
    return updateFirstHeader(offset, length, false, handle);
}

int32_t Offline_Video_Update_One_Frame_Header_Ex(uint64_t offset, uint32_t length, FILE* handle)
{
    return updateFirstHeader(offset, length, true, handle);
}

int32_t Offline_Video_Update_General_Info(FILE* handle)
{
    if (!handle)
        return OFFLINE_VIDEO_ERR;
    RVFRAME_HEADER frame;
    RVFRAME_PAYLOAD_HEADER payload;
    // Everything but the display size is derived from frame 0, so its header must already refer to
    // the load information.
    const int32_t st = readFirstFrame(handle, &frame, &payload);
    if (st != OFFLINE_PIC_OK)
        return st;
    GENERAL_INFO body = bodyFromFrame(payload);
    body.display_width = 640;
    body.display_height = 480;
    // Counting assumes frames of equal size, with RawDataLen data bytes after the two headers.
    const uint32_t frameSize = payload.RawDataLen + OFFLINE_VIDEO_FRAME_HEADS_LEN;
    // A frame size that wraps to 0 cannot count frames either.
    if (frame.extend_info_offset_low == 0 || frameSize == 0) {
        OFFLINE_LOG(OFFLINE_LOG_ERROR, "Video file has been damaged!");
        return OFFLINE_VIDEO_DAMAGED_ERR;
    }
    // Frames fill the space from offset 120 to the load information. With 10000-byte frames and
    // the block at 1000120, this gives 1000000 / 10000 = 100.
    body.frame_total = (frame.extend_info_offset_low - OFFLINE_VIDEO_FIRST_FRAME) / frameSize;
    // Guards the division below; a file whose first frame has no rate keeps its old body.
    if (body.fps == 0)
        return OFFLINE_VIDEO_WRITE_GENERAL_INFO_ERR;
    // Integer division drops the remainder: 110 frames at a rate of 25 give 4.
    body.total_time = body.frame_total / body.fps;
    return writeBody(body, handle);
}

int32_t Offline_Video_Update_General_Info_Ex(const GENERAL_INFO_EX_PARAM* param, FILE* handle)
{
    if (!param || !handle)
        return OFFLINE_VIDEO_ERR;
    RVFRAME_HEADER frame;
    RVFRAME_PAYLOAD_HEADER payload;
    const int32_t st = readFirstFrame(handle, &frame, &payload);
    if (st != OFFLINE_PIC_OK)
        return st;
    // Rate, width and height still come from frame 0. The frame total comes from the caller, so
    // this variant does not need load information or equal frame sizes.
    GENERAL_INFO body = bodyFromFrame(payload);
    body.display_height = param->display_height;
    body.display_width = param->display_width;
    body.frame_total = param->frame_total;
    if (body.fps == 0)
        return OFFLINE_VIDEO_WRITE_GENERAL_INFO_ERR;
    body.total_time = body.frame_total / body.fps;
    return writeBody(body, handle);
}

int32_t Offline_Video_Update_Frame_Header(FILE* handle)
{
    if (!handle)
        return OFFLINE_VIDEO_ERR;
    OFFLINE_VIDEO_INFO info{};
    // Any parsing failure is reported as OFFLINE_VIDEO_OPEN_ERR; the more specific code is
    // dropped.
    if (Offline_Video_Decompose_Video_Info(handle, &info) != OFFLINE_PIC_OK)
        return OFFLINE_VIDEO_OPEN_ERR;
    // The total comes from the general information, so that must be updated first. While it is
    // still the zero placeholder, the loop does nothing and the call succeeds.
    const uint32_t total = info.frame_general_info.general_info.frame_total;
    for (uint32_t i = 0; i < total; ++i) {
        // Every frame is taken to be as long as frame 0. With a first offset of 120 and a length
        // of 10000, frame 2 starts at 20120. The 64-bit casts keep the product from wrapping.
        const uint64_t at = uint64_t{info.first_raw_data_offset} + uint64_t{i} * info.one_raw_data_length;
        if (at > static_cast<uint64_t>(INT64_MAX) || fs::seek(handle, static_cast<int64_t>(at), SEEK_SET) != 0)
            return OFFLINE_VIDEO_READ_FILE_ERR;
        uint8_t bytes[OFFLINE_VIDEO_FRAME_HEADER_LEN];
        if (!readAll(bytes, sizeof bytes, handle))
            return OFFLINE_VIDEO_GET_FRAME_HEAD_ERR;
        RVFRAME_HEADER h;
        Offline_Video_Load_Frame_Header(bytes, &h);
        h.magic = OFFLINE_VIDEO_FRAME_MAGIC;
        h.version = OFFLINE_VIDEO_VERSION;
        // Frame 0's reference to the load information is copied into each frame, and indexes are
        // renumbered from 0. Time stamps and reserved bytes keep their values.
        h.extend_info_offset_low = static_cast<uint32_t>(info.extend_info_offset);
        h.extend_info_length = info.extend_info_length;
        h.frame_index = i;
        h.extend_info_offset_high = static_cast<uint32_t>(info.extend_info_offset >> 32);
        Offline_Video_Store_Frame_Header(h, bytes);
        // Reading moved the position past this header, so it must be set back before the write.
        if (fs::seek(handle, static_cast<int64_t>(at), SEEK_SET) != 0)
            return OFFLINE_VIDEO_READ_FILE_ERR;
        // Headers are flushed one at a time, so an error part way leaves the earlier frames
        // already updated.
        if (!writeAndFlush(bytes, sizeof bytes, handle))
            return OFFLINE_VIDEO_WRITE_FRAME_HEAD_ERR;
    }
    return OFFLINE_PIC_OK;
}

// ---- Reading ----------------------------------------------------------------------------------

int32_t Offline_Video_Decompose_Video_Info(FILE* handle, OFFLINE_VIDEO_INFO* info)
{
    if (!handle || !info)
        return OFFLINE_VIDEO_ERR;
    // The sections are read in file order from the start, and the later reads rely on each one
    // ending where the next begins. On failure, info may be partly filled.
    if (fs::seek(handle, 0, SEEK_SET) != 0)
        return OFFLINE_VIDEO_READ_FILE_ERR;
    uint8_t media[OFFLINE_VIDEO_MEDIA_HEAD_LEN];
    if (!readAll(media, sizeof media, handle))
        return OFFLINE_VIDEO_GET_MEDIA_HEAD_ERR;
    Offline_Video_Load_Media_Head(media, &info->frame_orv_mediainfo);
    uint8_t general[OFFLINE_VIDEO_GENERAL_INFO_LEN];
    if (!readAll(general, sizeof general, handle))
        return OFFLINE_VIDEO_GET_GENERAL_INFO_ERR;
    Offline_Video_Load_General_Info(general, &info->frame_general_info);
    if (!offline_is_magic(general, "MMRF"))
        return OFFLINE_VIDEO_GENERAL_INFO_MAGIC_ERR;
    const int64_t position = fs::tell(handle);
    if (position <= 0)
        return OFFLINE_VIDEO_READ_FILE_ERR;
    // The position after both sections is where frame 0 starts.
    info->first_raw_data_offset = static_cast<uint32_t>(position);
    uint8_t fh[OFFLINE_VIDEO_FRAME_HEADER_LEN];
    if (!readAll(fh, sizeof fh, handle))
        return OFFLINE_VIDEO_GET_FRAME_HEAD_ERR;
    RVFRAME_HEADER frame;
    Offline_Video_Load_Frame_Header(fh, &frame);
    if (frame.magic != OFFLINE_VIDEO_FRAME_MAGIC)
        return OFFLINE_VIDEO_GET_FRAME_HEAD_ERR;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 0x10 give 0x100000010.
    info->extend_info_offset = (uint64_t{frame.extend_info_offset_high} << 32) | frame.extend_info_offset_low;
    info->extend_info_length = frame.extend_info_length;
    uint8_t ph[OFFLINE_VIDEO_PAYLOAD_HEADER_LEN];
    if (!readAll(ph, sizeof ph, handle))
        return OFFLINE_VIDEO_GET_FRAME_PAYLOAD_ERR;
    RVFRAME_PAYLOAD_HEADER payload;
    Offline_Video_Load_Payload_Header(ph, &payload);
    if (payload.MagicNo != OFFLINE_VIDEO_PAYLOAD_MAGIC)
        return OFFLINE_VIDEO_GET_FRAME_PAYLOAD_ERR;
    // RawDataLen is used only when both StreamLen and DataFlag are zero. A StreamLen of 5000 wins
    // over a RawDataLen of 8000, while a set DataFlag selects StreamLen even if it is 0.
    const uint32_t data = (payload.StreamLen != 0 || payload.DataFlag != 0) ? payload.StreamLen : payload.RawDataLen;
    // This is the length of frame 0 including both headers, and serves as the step between frames
    // in Offline_Video_Update_Frame_Header.
    info->one_raw_data_length = data + OFFLINE_VIDEO_FRAME_HEADS_LEN;
    return OFFLINE_PIC_OK;
}

int32_t Offline_Video_Frame_Capacity(FILE* handle, const OFFLINE_VIDEO_INFO* info, uint32_t* frames)
{
    if (!handle || !info || !frames)
        return OFFLINE_VIDEO_ERR;
    RVFRAME_HEADER frame;
    RVFRAME_PAYLOAD_HEADER payload;
    // Frame 0 is read again because info does not carry DataFlag, which selects the divisor below.
    const int32_t st = readFirstFrame(handle, &frame, &payload);
    if (st != OFFLINE_PIC_OK)
        return st;
    if (fs::seek(handle, 0, SEEK_END) != 0)
        return OFFLINE_VIDEO_READ_FILE_ERR;
    const int64_t fileSize = fs::tell(handle);
    if (fileSize < 0)
        return OFFLINE_VIDEO_READ_FILE_ERR;
    const uint64_t first = info->first_raw_data_offset;
    // Frames end at the load information if its offset lies after the first frame and within the
    // file; otherwise the file end is used.
    const uint64_t end = info->extend_info_offset > first && info->extend_info_offset <= uint64_t(fileSize)
                             ? info->extend_info_offset
                             : uint64_t(fileSize);
    // With DataFlag set, the divisor is the two headers plus one data byte, so the result is an
    // upper limit rather than an actual count. Otherwise frame 0's length is used, but never less
    // than the headers, which also rules out division by zero.
    const uint64_t frameSize = payload.DataFlag != 0 ? uint64_t(OFFLINE_VIDEO_FRAME_HEADS_LEN) + 1
                                                     : std::max<uint64_t>(info->one_raw_data_length,
                                                                          OFFLINE_VIDEO_FRAME_HEADS_LEN);
    // For frames of 10000 bytes from 120 to 80120 this gives 8. A partial frame at the end is not
    // counted.
    const uint64_t count = end > first ? (end - first) / frameSize : 0;
    *frames = uint32_t(std::min<uint64_t>(count, uint64_t(INT32_MAX)));
    return OFFLINE_PIC_OK;
}

int32_t Offline_Video_Decompose_One_Raw_Frame(const uint8_t* buffer, const uint32_t* length, FRAME_ONE_RAW_INFO* out)
{
    // The buffer must hold at least both headers, since the loaders below check no lengths.
    if (!buffer || !length || !out || *length < OFFLINE_VIDEO_FRAME_HEADS_LEN)
        return OFFLINE_VIDEO_ERR;
    // Both headers are cleared first, so a wrong frame magic leaves the payload header zeroed
    // rather than holding values from an earlier frame.
    out->frame_header = RVFRAME_HEADER{};
    out->payload_header = RVFRAME_PAYLOAD_HEADER{};
    Offline_Video_Load_Frame_Header(buffer, &out->frame_header);
    if (out->frame_header.magic != OFFLINE_VIDEO_FRAME_MAGIC)
        return OFFLINE_VIDEO_GET_FRAME_HEAD_ERR;
    Offline_Video_Load_Payload_Header(buffer + OFFLINE_VIDEO_FRAME_HEADER_LEN, &out->payload_header);
    if (out->payload_header.MagicNo != OFFLINE_VIDEO_PAYLOAD_MAGIC)
        return OFFLINE_VIDEO_GET_FRAME_PAYLOAD_ERR;
    out->data_len = out->payload_header.StreamLen;
    // Points into the caller's buffer without copying, so the buffer must outlive any use of the
    // result.
    out->data = buffer + OFFLINE_VIDEO_FRAME_HEADS_LEN;
    return OFFLINE_PIC_OK;
}

int32_t Offline_Video_Decompose_LoadInfo(const uint8_t* buffer, uint32_t length, FRAME_LOAD_INFO* info)
{
    // Each bad argument has its own code, and the order of the checks decides which one is
    // returned when several are wrong.
    if (!buffer)
        return OFFLINE_PIC_BUF_ERR;
    if (length == 0)
        return OFFLINE_PIC_LENGTH_ERR;
    if (!info)
        return OFFLINE_PIC_OUTPUT_PIC_INFO_ERR;
    // The decoder takes a signed length; a block beyond 2 GiB is refused.
    if (length > 0x7FFFFFFFu)
        return OFFLINE_VIDEO_WRITE_LOAD_INFO_ERR;
    if (Offline_Pic_Decompose_Raw_Data_Info_Header(buffer, buffer, 0, static_cast<int32_t>(length), info)
        != OFFLINE_PIC_OK)
        return OFFLINE_VIDEO_WRITE_LOAD_INFO_ERR;
    return OFFLINE_PIC_OK;
}

bool Offline_Video_LoadInfo_Fits(uint64_t file_size, const OFFLINE_VIDEO_INFO& info)
{
    // Widened to 64 bits to match the offset and file size, so blocks located beyond 4 GiB can be
    // tested.
    const uint64_t length = info.extend_info_length;
    // The block must be long enough for an info header, stay within the size limit and lie inside
    // the file. The length tests come first, so the range test runs only for an accepted length.
    return length >= OFFLINE_INFO_HEADER_LEN && length <= OFFLINE_VIDEO_LOAD_INFO_MAX
        && offline_fits(info.extend_info_offset, length, file_size);
}
