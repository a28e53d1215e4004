// Internal helpers shared by the picture and acoustic readers: JPEG marker scan and split,
// section descriptors.
#pragma once

#include <cstdint>

#include "engine/offline_pic.h"

// First position i >= from with data[i] == 0xFF and data[i + 1] == second, or -1.
int64_t offline_find_marker(const uint8_t* data, uint64_t length, uint64_t from, uint8_t second);

// The first JPEG (from `from`) and the optional second one that directly follows it. Each
// end is found from start + 4 + the length of its first marker segment, so an embedded
// thumbnail does not end it. Ends are one past the FF D9 marker.
struct OfflineJpegSplit {
    uint64_t first_start = 0;
    uint64_t first_end = 0;
    bool has_second = false;
    uint64_t second_start = 0;
    uint64_t second_end = 0;
    uint64_t next = 0;  // the first byte after the JPEGs
};

// 0, or 50 when the first JPEG's start or end marker is missing.
int32_t offline_split_jpegs(const uint8_t* data, uint64_t length, uint64_t from, OfflineJpegSplit* out);

// One section descriptor (12 bytes at descriptor_pos, which the caller has checked).
struct OfflineSlot {
    bool present = false;
    uint8_t type = 0;
    uint32_t len = 0;
    uint32_t off = 0;
    uint64_t start = 0;  // header_offset + off
};

OfflineSlot offline_read_slot(const uint8_t* data, uint64_t header_offset, uint64_t descriptor_pos);

// The common part of the container readers: descriptor slots of a table header and checked
// access to section heads and bodies.
class OfflineSectionReader {
public:
    OfflineSectionReader(const uint8_t* data, uint64_t length, uint64_t header)
        : d_(data), len_(length), hdr_(header)
    {
    }

protected:
    // Slot i of the table whose header starts at `table` (12 + 12 i).
    OfflineSlot slotOf(uint64_t table, int i) const
    {
        return offline_read_slot(d_, hdr_, table + 12 + 12 * static_cast<uint64_t>(i));
    }
    OfflineSlot slot(int i) const { return slotOf(hdr_, i); }
    bool fits(uint64_t off, uint64_t size) const;
    // The section head lies in the buffer, and type (unless < 0) and magic (unless null)
    // match.
    bool headOk(const OfflineSlot& s, int type, const char* magic) const;
    uint32_t version(const OfflineSlot& s) const;
    uint32_t dataLen(const OfflineSlot& s) const;
    // Copies `size` body bytes; false when they are not in the buffer.
    bool copyBody(const OfflineSlot& s, uint8_t* out, uint64_t size) const;
    // A remark-like section: `headLen` head bytes copied from the body, the rest of the
    // descriptor's length referenced. False when the descriptor is shorter than 28 + headLen
    // or the section does not lie in the buffer.
    bool takeReferenced(const OfflineSlot& s, uint8_t* head, uint32_t headLen, uint32_t* length,
                        const uint8_t** data) const;
    // An optional remark-like section in slot `slotIndex`: absent is success; wrong type or
    // magic, a too short descriptor or bytes outside the buffer give `status`; a version
    // other than 0 sets the word to -1, the length to 0 and the pointer to null (success);
    // version 0 takes the head and the referenced bytes and sets the flag.
    int32_t readReferenced(int slotIndex, int type, const char* magic, int32_t status, uint8_t* head,
                           uint32_t headLen, uint32_t* length, const uint8_t** data, int32_t* word,
                           uint8_t* flag) const;
    // The text remark (slot 4) and the audio remark (slot 3) of either picture kind, read
    // with readReferenced; the first failure's status, else 0.
    template <typename Record>
    int32_t readRemarks(Record& r, int32_t textStatus, int32_t audioStatus) const
    {
        OFFLINE_TEXT_REMARK_INFO& text = r.text_remark_info;
        const int32_t st = readReferenced(4, EN_OFF_LINE_DATA_TEXT_REAMARK, TEXT_RAMARK_INFO_MAGIC_HEAD, textStatus,
                                          text.remark_head, OFFLINE_REMARK_HEAD_LEN, &text.text_file_length,
                                          &text.text_file_data, &r.text_remark_info_version, &r.has_text_remark_flag);
        if (st != OFFLINE_PIC_OK)
            return st;
        OFFLINE_AUDIO_REMARK_INFO& audio = r.audio_remark_info;
        return readReferenced(3, EN_OFF_LINE_DATA_AUDIO_RAMARK, AUDIO_RAMARK_INFO_MAGIC_HEAD, audioStatus,
                              audio.remark_head, OFFLINE_REMARK_HEAD_LEN, &audio.audio_file_length,
                              &audio.audio_file_data, &r.audio_remark_info_version, &r.has_audio_remark_flag);
    }
    // The identify trailer at the end of the buffer: version word and tag.
    void readIdentify(int32_t* word, uint8_t* tag16, uint8_t* flag) const;

    const uint8_t* d_;
    uint64_t len_;
    uint64_t hdr_;
};

// Argument checks and JPEG split shared by the split functions of both picture kinds:
// fills the first JPEG (member `first` and its flag) and the visible JPEG of the record.
// 0 with *next = the first byte after the JPEGs; else 32, 33, 37 or 50.
template <typename Record>
int32_t offline_take_jpegs(const uint8_t* data, int32_t length, const int32_t* scan_pos, const int32_t* header_pos,
                           Record* dst, OFFLINE_JPEG_INFO Record::*first, uint8_t Record::*firstFlag, uint64_t* next)
{
    if (!data || !scan_pos || !header_pos)
        return OFFLINE_PIC_BUF_ERR;
    if (length <= 0)
        return OFFLINE_PIC_LENGTH_ERR;
    if (!dst)
        return OFFLINE_PIC_OUTPUT_PIC_INFO_ERR;
    if (*scan_pos < 0)
        return OFFLINE_PIC_THM_JPEG_ERR;
    OfflineJpegSplit split;
    const int32_t st = offline_split_jpegs(data, static_cast<uint64_t>(length), static_cast<uint64_t>(*scan_pos), &split);
    if (st != OFFLINE_PIC_OK) {
        OFFLINE_LOG(OFFLINE_LOG_ERROR, "first JPEG markers not found");
        return st;
    }
    (dst->*first).length = static_cast<int32_t>(split.first_end - split.first_start);
    (dst->*first).data = data + split.first_start;
    dst->*firstFlag = 1;
    if (split.has_second) {
        dst->visible_JPEG.length = static_cast<int32_t>(split.second_end - split.second_start);
        dst->visible_JPEG.data = data + split.second_start;
        dst->has_visible_JPEG_flag = 1;
    }
    *next = split.next;
    return OFFLINE_PIC_OK;
}

// The whole-picture decomposition of both picture kinds: split, then the information
// header at the returned offset. 0; 32, 33, 37 for the arguments, 53 split failed, 64
// header refused.
template <typename Record, typename Split, typename Header>
int32_t offline_decompose(const uint8_t* data, int32_t length, Record* dst, Split split, Header header)
{
    if (!data)
        return OFFLINE_PIC_BUF_ERR;
    if (length <= 0)
        return OFFLINE_PIC_LENGTH_ERR;
    if (!dst)
        return OFFLINE_PIC_OUTPUT_PIC_INFO_ERR;
    int32_t scan = 0;
    int32_t at = 0;
    if (split(data, length, &scan, &at, dst) != OFFLINE_PIC_OK)
        return OFFLINE_PIC_THM_VIS_RAW_ERR;
    if (header(data, data + at, at, length, dst) != OFFLINE_PIC_OK)
        return OFFLINE_PIC_RAW_DATA_ERR;
    return OFFLINE_PIC_OK;
}
