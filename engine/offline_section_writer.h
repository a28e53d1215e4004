// Internal: the low-level part of the container writers. Sections are written one after
// the other into the caller's buffer; every write is preceded by a room check in 64 bits.
// Section tables (information header, extension headers) are written first and their
// descriptors and total_len filled in place as sections follow.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/offline_bytes.h"
#include "engine/offline_pic.h"

// A section table under construction.
struct OfflineTable {
    uint64_t headerPos;
    uint32_t totalLen;
};

class OfflineSectionWriter {
public:
    OfflineSectionWriter(uint8_t* out, uint64_t capacity, uint32_t firstSectionOffset)
        : out_(out), cap_(capacity), sectionOffset_(firstSectionOffset)
    {
    }

protected:
    bool room(uint64_t n) const { return offline_fits(pos_, n, cap_); }
    void put(const void* bytes, uint64_t n)
    {
        if (n)
            std::memcpy(out_ + pos_, bytes, n);
        pos_ += n;
    }
    void putHead(const char* magic, uint32_t dataLen, uint32_t version)
    {
        uint8_t* h = out_ + pos_;
        std::memcpy(h, magic, 4);
        offline_st_u32(h + 4, dataLen);
        offline_st_u32(h + 8, version);
        std::memset(h + 12, 0, 16);
        pos_ += OFFLINE_SECTION_HEAD_LEN;
    }
    // A table header of `len` bytes: magic, version 0, header_len in words, has_ext 1,
    // total_len = len, empty descriptors.
    OfflineTable putTable(const char* magic, uint32_t len)
    {
        OfflineTable t{pos_, len};
        uint8_t* h = out_ + pos_;
        std::memset(h, 0, len);
        std::memcpy(h, magic, 4);
        h[5] = static_cast<uint8_t>(len / 4);
        h[6] = 1;
        offline_st_u32(h + 8, len);
        pos_ += len;
        return t;
    }
    void describe(const OfflineTable& t, int slot, uint8_t type, uint32_t len)
    {
        uint8_t* d = out_ + t.headerPos + 12 + OFFLINE_DESCRIPTOR_LEN * static_cast<uint64_t>(slot);
        d[0] = type;
        d[1] = d[2] = d[3] = 0;
        offline_st_u32(d + 4, len);
        offline_st_u32(d + 8, sectionOffset_);
    }
    // One section: head (data_len = body lengths unless given), body parts and descriptor;
    // the section offset and the table's total_len grow by its length. The room asked for is
    // its length. False when it does not fit.
    bool section(OfflineTable& t, int slot, uint8_t type, const char* magic, uint32_t version, const void* body,
                 uint32_t bodyLen, const void* body2 = nullptr, uint32_t body2Len = 0, int64_t dataLen = -1)
    {
        const uint32_t len = OFFLINE_SECTION_HEAD_LEN + bodyLen + body2Len;
        if (!room(len))
            return false;
        describe(t, slot, type, len);
        putHead(magic, dataLen >= 0 ? static_cast<uint32_t>(dataLen) : bodyLen + body2Len, version);
        put(body, bodyLen);
        put(body2, body2Len);
        sectionOffset_ += len;
        t.totalLen += len;
        return true;
    }
    // A container section (head and table header) described with `descriptorLen`.
    bool openContainer(OfflineTable& parent, int slot, uint8_t type, const char* magic, uint32_t headerLen,
                       uint32_t descriptorLen, OfflineTable* out)
    {
        if (!room(OFFLINE_SECTION_HEAD_LEN + uint64_t{headerLen}))
            return false;
        describe(parent, slot, type, descriptorLen);
        putHead(magic, headerLen, 0);
        *out = putTable(magic, headerLen);
        sectionOffset_ += OFFLINE_SECTION_HEAD_LEN + headerLen;
        return true;
    }
    // A flagged JPEG (or any length/pointer part); false when it does not fit.
    bool putJpeg(bool flagged, const OFFLINE_JPEG_INFO& jpeg)
    {
        if (!flagged)
            return true;
        const uint64_t n = static_cast<uint64_t>(jpeg.length);
        if (!room(n))
            return false;
        put(jpeg.data, n);
        return true;
    }
    // The raw block: magic, the pack header with totalLen set to the data's length, the data.
    // The caller has checked the room.
    void putRawPack(OFFLINE_IFR_RAW_PACK_HEADER head, const OFFLINE_RAW_DATA_INFO& raw)
    {
        head.totalLen = raw.raw_data_len;
        std::memcpy(out_ + pos_, IMAGE_RAW_DATA_MAGIC_HEAD, 4);
        Offline_Pic_Store_Raw_Pack_Header(head, out_ + pos_ + 4);
        pos_ += OFFLINE_RAW_HEAD_LEN;
        put(raw.data, raw.raw_data_len);
    }
    // The sections both picture kinds carry in the same slots: device information (1),
    // fusion parameters (2), text remark (4) and audio remark (3), each when flagged and,
    // for the remarks, not empty.
    template <typename Record>
    bool sharedSections(OfflineTable& info, const Record& s)
    {
        if (s.has_device_info_flag
            && !section(info, 1, EN_OFF_LINE_DATA_DEVICE_INFO, DEVICE_INFO_MAGIC_HEAD, 0, s.device_info,
                        OFFLINE_DEVICE_INFO_LEN))
            return false;
        if (s.has_fusion_info_flag
            && !section(info, 2, EN_OFF_LINE_DATA_COORDINATE, COORDINATE_PARAM_MAGIC_HEAD,
                        OFFLINE_FUSION_VERSION_WRITTEN, s.dsp_fusion_params, OFFLINE_FUSION_PARAM_LEN))
            return false;
        const OFFLINE_TEXT_REMARK_INFO& text = s.text_remark_info;
        if (s.has_text_remark_flag && text.text_file_length != 0
            && !section(info, 4, EN_OFF_LINE_DATA_TEXT_REAMARK, TEXT_RAMARK_INFO_MAGIC_HEAD, 0, text.remark_head,
                        OFFLINE_REMARK_HEAD_LEN, text.text_file_data, text.text_file_length))
            return false;
        const OFFLINE_AUDIO_REMARK_INFO& audio = s.audio_remark_info;
        return !(s.has_audio_remark_flag && audio.audio_file_length != 0
                 && !section(info, 3, EN_OFF_LINE_DATA_AUDIO_RAMARK, AUDIO_RAMARK_INFO_MAGIC_HEAD, 0,
                             audio.remark_head, OFFLINE_REMARK_HEAD_LEN, audio.audio_file_data,
                             audio.audio_file_length));
    }
    void finish(const OfflineTable& t) { offline_st_u32(out_ + t.headerPos + 8, t.totalLen); }
    bool putTrailer(const char* tag16)
    {
        if (!room(OFFLINE_IDENTIFY_LEN))
            return false;
        putHead(PIC_IDENTIFY_MAGIC_HEAD, 16, 0);
        put(tag16, 16);
        return true;
    }

    uint8_t* out_;
    uint64_t cap_;
    uint64_t pos_ = 0;
    uint32_t sectionOffset_;
};

// A flagged variable-length part can be written: not flagged, empty, or a positive length
// with its bytes.
inline bool offline_part_writable(bool flagged, int64_t length, const uint8_t* data)
{
    return !flagged || length == 0 || (length > 0 && data != nullptr);
}

// The size of the sections written by OfflineSectionWriter::sharedSections.
template <typename Record>
uint64_t offline_shared_sections_size(const Record& s)
{
    constexpr uint32_t remarkMin = OFFLINE_SECTION_HEAD_LEN + OFFLINE_REMARK_HEAD_LEN;
    uint64_t n = 0;
    if (s.has_device_info_flag)
        n += OFFLINE_SECTION_HEAD_LEN + OFFLINE_DEVICE_INFO_LEN;
    if (s.has_fusion_info_flag)
        n += OFFLINE_SECTION_HEAD_LEN + OFFLINE_FUSION_PARAM_LEN;
    if (s.has_text_remark_flag && s.text_remark_info.text_file_length != 0)
        n += uint64_t{s.text_remark_info.text_file_length} + remarkMin;
    if (s.has_audio_remark_flag && s.audio_remark_info.audio_file_length != 0)
        n += uint64_t{s.audio_remark_info.audio_file_length} + remarkMin;
    return n;
}

// Pictures are addressed with signed 32-bit lengths.
constexpr uint64_t OFFLINE_MAX_PICTURE = 0x7FFFFFFF;

// The size function of a writer: 36 for a null argument or a record that cannot be written
// (`writable`), or whose size passes 2 GiB.
template <typename Record>
int32_t offline_get_size(const Record* source, uint32_t* length, bool (*writable)(const Record&),
                         uint64_t (*size)(const Record&))
{
    if (!source || !length || !writable(*source))
        return OFFLINE_PIC_INPUT_PIC_INFO_ERR;
    const uint64_t n = size(*source);
    if (n > OFFLINE_MAX_PICTURE)
        return OFFLINE_PIC_INPUT_PIC_INFO_ERR;
    *length = static_cast<uint32_t>(n);
    return OFFLINE_PIC_OK;
}

// The generate entry of a writer: argument checks, then Writer(record, buffer,
// capacity).run(&written). Every failure leaves *length at 0, so a caller that looks only
// at the length never takes a partial picture for a complete one.
template <typename Writer, typename Record>
int32_t offline_generate(const Record* source, uint8_t* buffer, int32_t* length, bool (*writable)(const Record&),
                         uint64_t (*size)(const Record&))
{
    if (!buffer || !length) {
        if (length)
            *length = 0;
        return OFFLINE_PIC_BUF_ERR;
    }
    const int32_t capacity = *length;
    *length = 0;
    if (capacity <= 0)
        return OFFLINE_PIC_LENGTH_ERR;
    if (!source || !writable(*source) || size(*source) > OFFLINE_MAX_PICTURE)
        return OFFLINE_PIC_INPUT_PIC_INFO_ERR;
    Writer writer(*source, buffer, static_cast<uint64_t>(capacity));
    uint64_t written = 0;
    const int32_t st = writer.run(&written);
    if (st != OFFLINE_PIC_OK) {
        OFFLINE_LOG(OFFLINE_LOG_ERROR, "picture does not fit the buffer");
        return st;
    }
    *length = static_cast<int32_t>(written);
    return OFFLINE_PIC_OK;
}
