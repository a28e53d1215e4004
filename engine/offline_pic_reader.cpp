// Reader of the V1 radiometric picture container: JPEG split, information header and
// sections, identify trailer, identification and single-section readers.
//
// Every position is computed in 64 bits from values read out of the buffer and checked with
// offline_fits before a byte is touched. A section whose head, copied body or referenced
// data does not lie inside the buffer is refused with the status of a wrong type or magic.
#include "engine/offline_pic_scan.h"

#include <cmath>
#include <cstring>

#include "engine/offline_bytes.h"
#include "engine/offline_aic.h"
#include "engine/offline_pic.h"

// ---- Marker scan and JPEG split -------------------------------------------------------------

int64_t offline_find_marker(const uint8_t* data, uint64_t length, uint64_t from, uint8_t second)
{
    // Returns the position of the first FF `second` pair at or after `from`, or -1. A `from` at or
    // past the end is allowed and simply finds nothing, which jpegEnd relies on.
    uint64_t i = from;
    while (i < length && length - i >= 2) {
        // The last byte is left out of the search, so a hit has a following byte and data[i + 1]
        // stays in the buffer.
        const void* hit = std::memchr(data + i, 0xFF, length - 1 - i);
        if (!hit)
            return -1;
        i = static_cast<uint64_t>(static_cast<const uint8_t*>(hit) - data);
        if (data[i + 1] == second)
            return static_cast<int64_t>(i);
        // Stepping one byte, not two, keeps runs of FF intact: in FF FF D9 the pair at 0 fails and
        // the one at 1 matches.
        ++i;
    }
    return -1;
}

namespace {

// Whether the block after the JPEGs (a raw block "HDRI", an acoustic picture's sound block
// "IDRA") begins at `at`.
bool blockMagicAt(const uint8_t* data, uint64_t length, uint64_t at)
{
    return offline_fits(at, 4, length)
           && (offline_is_magic(data + at, IMAGE_RAW_DATA_MAGIC_HEAD) || offline_is_magic(data + at, AIC_PCM_DATA_MAGIC_HEAD));
}

// End marker of the JPEG that starts at `start`: the first FF D9 at or after start + 4 + the
// length of the first marker segment. -1 when the segment length is not in the buffer or no
// end marker follows.
int64_t jpegEnd(const uint8_t* data, uint64_t length, uint64_t start)
{
    // Six bytes cover the start marker, the first segment's marker and its two-byte length, which
    // is read next.
    if (!offline_fits(start, 6, length))
        return -1;
    // The big-endian length counts its own two bytes, so start + 4 + length is the byte behind the
    // segment. With FF D8 FF E0 00 10 at 0 the search begins at 20. Skipping the segment keeps an
    // FF D9 inside it, as an embedded thumbnail may have, from ending the picture early.
    const uint64_t from = start + 4 + offline_ld_u16_be(data + start + 4);
    return offline_find_marker(data, length, from, 0xD9);
}

} // namespace

// The first JPEG is required, the second optional. On success `next` is where the block after the
// JPEGs is expected; on failure *out holds only its defaults.
int32_t offline_split_jpegs(const uint8_t* data, uint64_t length, uint64_t from, OfflineJpegSplit* out)
{
    *out = OfflineJpegSplit{};
    const int64_t s = offline_find_marker(data, length, from, 0xD8);
    if (s < 0)
        return OFFLINE_PIC_THM_JPEG_ERR;
    const int64_t e = jpegEnd(data, length, static_cast<uint64_t>(s));
    if (e < 0)
        return OFFLINE_PIC_THM_JPEG_ERR;
    out->first_start = static_cast<uint64_t>(s);
    // Ends are exclusive: an end marker found at 5000 occupies 5000 and 5001 and gives 5002.
    out->first_end = static_cast<uint64_t>(e) + 2;
    out->next = out->first_end;
    // The visible JPEG directly follows the thermal one: where the block after the JPEGs
    // begins there instead, the picture has none, whatever markers its bytes hold (raw samples
    // and the lines after them may read FF D8 and FF D9, which made a visible JPEG of them
    // and a picture that could not be read).
    if (blockMagicAt(data, length, out->next))
        return OFFLINE_PIC_OK;
    // The second start marker may lie at some distance behind the first JPEG; bytes in between are
    // skipped.
    const int64_t v = offline_find_marker(data, length, out->next, 0xD8);
    if (v >= 0) {
        const int64_t f = jpegEnd(data, length, static_cast<uint64_t>(v));
        // A start marker without an end is not an error. The picture then counts as having one
        // JPEG and `next` stays right behind it.
        if (f >= 0) {
            out->has_second = true;
            out->second_start = static_cast<uint64_t>(v);
            out->second_end = static_cast<uint64_t>(f) + 2;
            out->next = out->second_end;
        }
    }
    return OFFLINE_PIC_OK;
}

// Expects the raw block directly behind the JPEGs, stores a reference to its samples in dst and
// moves both positions to the byte behind it, where the information header should begin. The
// samples are not copied, so `data` has to outlive the use of dst->rawData.
int32_t Offline_Pic_Decompose_Thm_Vis_Raw(const uint8_t* data, int32_t length, int32_t* scan_pos,
                                          int32_t* header_pos, FRAME_LOAD_INFO* dst)
{
    uint64_t p = 0;
    const int32_t st = offline_take_jpegs(data, length, scan_pos, header_pos, dst, &FRAME_LOAD_INFO::thermal_JPEG,
                                          &FRAME_LOAD_INFO::has_thermal_JPEG_flag, &p);
    if (st != OFFLINE_PIC_OK)
        return st;
    const uint64_t len = static_cast<uint64_t>(length);
    if (p >= len)
        return OFFLINE_PIC_RAW_DATA_ERR;
    // The whole fixed head must fit before the magic is compared and the pack header behind it is
    // loaded.
    if (!offline_fits(p, OFFLINE_RAW_HEAD_LEN, len) || !offline_is_magic(data + p, IMAGE_RAW_DATA_MAGIC_HEAD))
        return OFFLINE_PIC_RAW_DATA_ERR;
    // The pack header starts 4 bytes into the block, behind the magic. It is loaded before the
    // size check because totalLen comes from it, so it is filled in even when the block is then
    // refused.
    Offline_Pic_Load_Raw_Pack_Header(data + p + 4, &dst->ifr_raw_pack_header);
    // The data pointer and length are stored only for a block that lies in the buffer, so
    // that a record never references bytes past it.
    if (!offline_fits(p + OFFLINE_RAW_HEAD_LEN, dst->ifr_raw_pack_header.totalLen, len)) {
        OFFLINE_LOG(OFFLINE_LOG_ERROR, "raw block reaches past the buffer");
        return OFFLINE_PIC_RAW_DATA_ERR;
    }
    dst->rawData.raw_data_len = dst->ifr_raw_pack_header.totalLen;
    dst->rawData.data = data + p + OFFLINE_RAW_HEAD_LEN;
    dst->has_rawData_flag = 1;
    // This sum is within the buffer, whose length is an int32, so the narrowing casts below lose
    // nothing.
    const uint64_t header = p + OFFLINE_RAW_HEAD_LEN + dst->ifr_raw_pack_header.totalLen;
    *scan_pos = static_cast<int32_t>(header);
    *header_pos = static_cast<int32_t>(header);
    return OFFLINE_PIC_OK;
}

int32_t Offline_Pic_Decompose_V2(const uint8_t* data, int32_t length, FRAME_LOAD_INFO* dst)
{
    // The shared driver is given two stages: the split above, which finds the information header,
    // and the reader that parses it.
    return offline_decompose(data, length, dst, Offline_Pic_Decompose_Thm_Vis_Raw, Offline_Pic_Decompose_Raw_Data_Info_Header);
}

// ---- Information header and sections ------------------------------------------------------

OfflineSlot offline_read_slot(const uint8_t* data, uint64_t header_offset, uint64_t descriptor_pos)
{
    // Decodes one descriptor: the type in byte 0, the length at 4 and the offset at 8. Nothing is
    // checked against the buffer here, so the caller must already have shown that the descriptor
    // lies inside it, and must check the section itself before reading it.
    OfflineSlot s;
    const uint8_t* d = data + descriptor_pos;
    s.type = d[0];
    s.len = offline_ld_u32(d + 4);
    s.off = offline_ld_u32(d + 8);
    // A zero in either field marks the slot as empty; readers of optional sections then leave
    // their output untouched.
    s.present = s.len != 0 && s.off != 0;
    // Offsets count from the header, not from the buffer: a header at 700000 and an offset of 160
    // give a section at 700160.
    s.start = header_offset + s.off;
    return s;
}

bool OfflineSectionReader::fits(uint64_t off, uint64_t size) const
{
    return offline_fits(off, size, len_);
}

// Accepts a section head. A negative type or a null magic leaves out that test, for sections where
// only the position is checked. The bounds test comes first since the magic is read from the
// section.
bool OfflineSectionReader::headOk(const OfflineSlot& s, int type, const char* magic) const
{
    if (!fits(s.start, OFFLINE_SECTION_HEAD_LEN))
        return false;
    if (type >= 0 && s.type != type)
        return false;
    return !magic || offline_is_magic(d_ + s.start, magic);
}

// Reads without a bounds check, so headOk must have accepted the slot first. The same holds for
// dataLen.
uint32_t OfflineSectionReader::version(const OfflineSlot& s) const
{
    return offline_ld_u32(d_ + s.start + 8);
}

uint32_t OfflineSectionReader::dataLen(const OfflineSlot& s) const
{
    return offline_ld_u32(d_ + s.start + 4);
}

// Copies a fixed number of bytes and goes by the buffer's end, not by the length in the
// descriptor. `out` must have room for `size` bytes and is untouched on failure.
bool OfflineSectionReader::copyBody(const OfflineSlot& s, uint8_t* out, uint64_t size) const
{
    const uint64_t body = s.start + OFFLINE_SECTION_HEAD_LEN;
    if (!fits(body, size))
        return false;
    std::memcpy(out, d_ + body, size);
    return true;
}

// Splits a section into a small head, which is copied, and the data behind it, which is only
// pointed to. The pointer stays valid as long as the input buffer does.
bool OfflineSectionReader::takeReferenced(const OfflineSlot& s, uint8_t* head, uint32_t headLen, uint32_t* length,
                                          const uint8_t** data) const
{
    const uint32_t skip = OFFLINE_SECTION_HEAD_LEN + headLen;
    // The lower bound keeps s.len - skip from wrapping around. A section of exactly `skip` bytes
    // is accepted and has data of length 0.
    if (s.len < skip || !fits(s.start, s.len))
        return false;
    // Callers without a head pass a null pointer and 0, and memcpy must not be given a null
    // pointer even for zero bytes.
    if (headLen)
        std::memcpy(head, d_ + s.start + OFFLINE_SECTION_HEAD_LEN, headLen);
    *length = s.len - skip;
    *data = d_ + s.start + skip;
    return true;
}

// Three outcomes: an empty slot succeeds and changes nothing, a bad head or bounds returns
// `status`, and a version other than 0 succeeds with *word at -1 and empty data. *flag is set only
// when data was really taken, so callers can tell these apart.
int32_t OfflineSectionReader::readReferenced(int slotIndex, int type, const char* magic, int32_t status,
                                             uint8_t* head, uint32_t headLen, uint32_t* length, const uint8_t** data,
                                             int32_t* word, uint8_t* flag) const
{
    const OfflineSlot s = slot(slotIndex);
    if (!s.present)
        return OFFLINE_PIC_OK;
    // The length is tested before the version, so a section too short for its heads is refused
    // whatever version it carries.
    if (!headOk(s, type, magic) || s.len < OFFLINE_SECTION_HEAD_LEN + headLen)
        return status;
    const uint32_t ver = version(s);
    *word = static_cast<int32_t>(ver);
    if (ver != 0) {
        *word = -1;
        *length = 0;
        *data = nullptr;
        return OFFLINE_PIC_OK;
    }
    if (!takeReferenced(s, head, headLen, length, data))
        return status;
    *flag = 1;
    return OFFLINE_PIC_OK;
}

// The trailer is found from the buffer's end, independent of the information header. Being
// optional it reports no status: a short buffer changes nothing, while a wrong magic or version
// leaves *word at -1 and *flag as it was.
void OfflineSectionReader::readIdentify(int32_t* word, uint8_t* tag16, uint8_t* flag) const
{
    if (len_ < OFFLINE_IDENTIFY_LEN)
        return;
    const uint8_t* t = d_ + len_ - OFFLINE_IDENTIFY_LEN;
    const uint32_t ver = offline_ld_u32(t + 8);
    *word = static_cast<int32_t>(ver);
    if (offline_is_magic(t, PIC_IDENTIFY_MAGIC_HEAD) && ver == 0) {
        // The 16-byte tag lies behind the trailer's section head, and a caller's tag16 must hold
        // all 16 bytes.
        std::memcpy(tag16, t + OFFLINE_SECTION_HEAD_LEN, 16);
        *flag = 1;
    } else {
        *word = -1;
    }
}

namespace {

// Parses the information header into one FRAME_LOAD_INFO. The steps depend on each other through
// dst_ and the two stored versions: the range lookup needs the device information, and the
// extension needs the fusion parameters and the temperature range. run() fixes that order. One
// object serves one picture.
class InfoReader : public OfflineSectionReader {
public:
    InfoReader(const uint8_t* data, uint64_t length, uint64_t header, FRAME_LOAD_INFO* dst)
        : OfflineSectionReader(data, length, header), dst_(dst)
    {
    }

    int32_t run();

private:
    int32_t readTemp();
    int32_t readTempNew(const OfflineSlot& s, uint32_t ver);
    int32_t readTempOld(const OfflineSlot& s, uint32_t ver);
    int32_t readDevice();
    void lookUpRange();
    int32_t readFusion();
    int32_t readCalibration();
    int32_t readExtension();
    int32_t deriveResolutions();
    int32_t readExtensionSlot(uint64_t extHeader, int i);
    int32_t readSecondExtension(const OfflineSlot& s);
    void fixGeneralInfo();
    int32_t readPlain(int slotIndex, uint8_t* body, uint64_t size, uint8_t* flag, int32_t* word);
    void readTrailer();

    // Not owned; the entry point refuses null before it builds the reader.
    FRAME_LOAD_INFO* dst_;
    // Kept from readTemp so that run() can decide on the range lookup after the device section has
    // been read.
    uint32_t tempVersion_ = 0;
    // Set only when the fusion body was copied; deriveResolutions uses it to choose the resolution
    // indexes.
    uint32_t fusionVersion_ = 0;
};

// Reads the sections in order and stops at the first one that fails. What earlier sections stored
// in dst_ stays there, so after an error the record is partly filled.
int32_t InfoReader::run()
{
    // offline_read_slot makes no bounds check of its own, so the header has to be shown to lie in
    // the buffer before a slot is read.
    if (!fits(hdr_, OFFLINE_INFO_HEADER_LEN) || !offline_is_magic(d_ + hdr_, RAW_DATA_INFO_MAGIC_HEAD)) {
        OFFLINE_LOG(OFFLINE_LOG_ERROR, "information header refused");
        return OFFLINE_PIC_RAW_DATA_ERR;
    }
    int32_t st = readTemp();
    if (st != OFFLINE_PIC_OK)
        return st;
    if ((st = readDevice()) != OFFLINE_PIC_OK)
        return st;
    // Both bits must be set. The lookup waits for readDevice because the model text is its key,
    // and has to come before readExtension, where fixGeneralInfo derives limits from the range.
    if ((tempVersion_ & (OFFLINE_TEMP_VERSION_OLD_BIT | OFFLINE_TEMP_VERSION_FLOAT_BIT))
        == (OFFLINE_TEMP_VERSION_OLD_BIT | OFFLINE_TEMP_VERSION_FLOAT_BIT))
        lookUpRange();
    if ((st = readFusion()) != OFFLINE_PIC_OK)
        return st;
    if ((st = readRemarks(*dst_, OFFLINE_PIC_TEXT_REMARK_ERR, OFFLINE_PIC_AUDIO_REMARK_ERR)) != OFFLINE_PIC_OK)
        return st;
    if ((st = readCalibration()) != OFFLINE_PIC_OK)
        return st;
    // Comes after readFusion, since a picture without an extension gets its resolutions from the
    // fusion parameters.
    if ((st = readExtension()) != OFFLINE_PIC_OK)
        return st;
    // Slots 7 and 8 may be empty, but one that is present with a version other than 0 ends the
    // parse with an error.
    st = readPlain(7, dst_->body_param_info, OFFLINE_BODY_PARAM_LEN, &dst_->has_body_param_info_flag,
                   &dst_->body_param_info_version);
    if (st != OFFLINE_PIC_OK)
        return st;
    st = readPlain(8, dst_->bios_info, OFFLINE_BIOS_INFO_LEN, &dst_->has_bios_info_flag, &dst_->bios_info_version);
    if (st != OFFLINE_PIC_OK)
        return st;
    // Returns nothing, so a missing or foreign trailer does not fail a picture whose sections were
    // read.
    readTrailer();
    return OFFLINE_PIC_OK;
}

// The temperature section is required: an empty slot is an error here, unlike in the optional
// sections. The version's layout bit then picks the reader for the body.
int32_t InfoReader::readTemp()
{
    const OfflineSlot s = slot(0);
    if (!s.present) {
        dst_->temp_cfg_version = -1;
        return OFFLINE_PIC_TEMP_PARAM_ERR;
    }
    if (!headOk(s, EN_OFF_LINE_DATA_TEMP_PARAM, TEMP_PARAM_INFO_MAGIC_HEAD))
        return OFFLINE_PIC_TEMP_PARAM_ERR;
    const uint32_t ver = version(s);
    tempVersion_ = ver;
    // Version and flag are stored as soon as the head is accepted. Whether the body was read as
    // well is told by the returned status, not by the flag.
    dst_->temp_cfg_version = static_cast<int32_t>(ver);
    dst_->has_temp_info_flag = 1;
    const int32_t st = (ver & OFFLINE_TEMP_VERSION_NEW_LAYOUT_BIT) ? readTempNew(s, ver) : readTempOld(s, ver);
    if (st == OFFLINE_PIC_OK)
        Offline_Pic_Temp_Ctrl_cfg_Print(dst_);
    return st;
}

// Body layout: the fixed configuration, four rule counts from 64, four list offsets from 80, then
// the AGC values at 96, the palette bytes at 108 and the range at 112. Counts and offsets are
// checked before anything is stored, so a refused body leaves the configuration and rules as they
// were.
int32_t InfoReader::readTempNew(const OfflineSlot& s, uint32_t ver)
{
    const uint64_t body = s.start + OFFLINE_SECTION_HEAD_LEN;
    if (!fits(body, OFFLINE_TEMP_FIXED_LEN))
        return OFFLINE_PIC_TEMP_PARAM_ERR;
    const uint8_t* b = d_ + body;
    uint32_t counts[4];
    uint32_t offsets[4];
    for (int i = 0; i < 4; ++i) {
        // List 2, for example, has its count at 64 + 8 = 72 and its offset at 80 + 8 = 88.
        counts[i] = offline_ld_u32(b + 64 + 4 * i);
        offsets[i] = offline_ld_u32(b + 80 + 4 * i);
        // This limit also bounds the copy into rules[i] further down; raising it requires room for
        // as many entries there.
        if (counts[i] > OFFLINE_RULE_MAX)
            return OFFLINE_PIC_TEMP_PARAM_ERR;
        // List offsets count from the section's start, not from its body. An empty list may hold
        // any offset, as it is not used.
        if (counts[i] != 0 && !fits(s.start + offsets[i], uint64_t{counts[i]} * OFFLINE_RULE_ENTRY_LEN))
            return OFFLINE_PIC_TEMP_PARAM_ERR;
    }
    Offline_Pic_Load_Temp_Cfg(b, &dst_->temp_cfg);
    Offline_Pic_Load_Agc_Param(b + 96, &dst_->agc_param);
    std::memcpy(dst_->palette_info, b + 108, 4);
    // Without this bit the bytes at 112 are not taken as a range and temp_range keeps its earlier
    // value.
    if (ver & OFFLINE_TEMP_VERSION_RANGE_BIT)
        Offline_Pic_Load_Temp_Range(b + 112, &dst_->temp_range);
    for (int i = 0; i < 4; ++i) {
        dst_->rule_cnt[i] = counts[i];
        if (counts[i] != 0)
            std::memcpy(dst_->rules[i], d_ + s.start + offsets[i], size_t{counts[i]} * OFFLINE_RULE_ENTRY_LEN);
    }
    return OFFLINE_PIC_OK;
}

// The old body has fixed places: one mixed rule table from 68, the AGC values at 2000, the palette
// at 2012 and the range at 2016. The result takes the same form as in readTempNew, with float
// fields and four lists sorted by shape, so later code need not know the layout.
int32_t InfoReader::readTempOld(const OfflineSlot& s, uint32_t ver)
{
    const uint64_t body = s.start + OFFLINE_SECTION_HEAD_LEN;
    if (!fits(body, OFFLINE_TEMP_OLD_BODY_LEN))
        return OFFLINE_PIC_TEMP_PARAM_ERR;
    const uint8_t* b = d_ + body;
    // Loads the fields first; those stored as whole numbers are then replaced from the same bytes,
    // so this call must come before the conversions.
    Offline_Pic_Load_Temp_Cfg(b, &dst_->temp_cfg);
    Offline_Pic_Load_Agc_Param(b + 2000, &dst_->agc_param);
    std::memcpy(dst_->palette_info, b + 2012, 4);
    constexpr uint32_t kWithRange = OFFLINE_TEMP_VERSION_OLD_BIT | OFFLINE_TEMP_VERSION_FLOAT_BIT
        | OFFLINE_TEMP_VERSION_RANGE_BIT;
    // The range counts only when all three bits are set together; testing for a non-zero result
    // would accept any single one.
    if ((ver & kWithRange) == kWithRange)
        Offline_Pic_Load_Temp_Range(b + 2016, &dst_->temp_range);

    // Whole-number fields of the old layout become floats.
    OFFLINE_TEMP_CFG& cfg = dst_->temp_cfg;
    // Converted for both old variants, the float one included, so it stands outside the condition
    // below.
    cfg.humidity_temp = static_cast<float>(offline_ld_i32(b + 20));
    const bool floatVersion = (ver & (OFFLINE_TEMP_VERSION_OLD_BIT | OFFLINE_TEMP_VERSION_FLOAT_BIT))
        == (OFFLINE_TEMP_VERSION_OLD_BIT | OFFLINE_TEMP_VERSION_FLOAT_BIT);
    // The bytes 19 00 00 00 mean 25 here and become 25.0; taken as float bits they would be a
    // value close to zero.
    if (!floatVersion) {
        cfg.enviro_temp = static_cast<float>(offline_ld_i32(b + 16));
        cfg.correct_temp = static_cast<float>(offline_ld_i32(b + 24));
        cfg.color_info.high_temperature = static_cast<float>(offline_ld_i32(b + 56));
        cfg.color_info.low_temperature = static_cast<float>(offline_ld_i32(b + 60));
        dst_->agc_param.HighTemperature = static_cast<float>(offline_ld_i32(b + 2000 + 4));
        dst_->agc_param.LowTemperature = static_cast<float>(offline_ld_i32(b + 2000 + 8));
    }

    // A local copy, because the input is const and version 0 rewrites the distance in each entry.
    uint8_t entries[OFFLINE_OLD_RULE_COUNT][OFFLINE_RULE_ENTRY_LEN];
    std::memcpy(entries, b + 68, sizeof entries);
    // Without the old-layout bit only version 0 is known. Another version is refused here, after
    // the configuration was loaded, so temp_cfg_version is set to -1 to mark it.
    if (!(ver & OFFLINE_TEMP_VERSION_OLD_BIT)) {
        if (ver != 0) {
            dst_->temp_cfg_version = -1;
            OFFLINE_LOG(OFFLINE_LOG_ERROR, "unknown temperature parameter version");
            return OFFLINE_PIC_SECTION_ERR;
        }
        // Version 0: one whole-number distance for every rule.
        cfg.distance = static_cast<float>(offline_ld_u32(b + 36));
        // Patches entries whether enabled or not; the sorting below drops the disabled ones.
        for (auto& e : entries)
            offline_st_f32(e + OFFLINE_RULE_DISTANCE, cfg.distance);
    }

    // Next free place in each target list. Entries keep their order within a list: enabled types
    // 0, 1, 0, 4 become points 0 and 1 and polygons 0 and 1.
    uint32_t counts[4] = {0, 0, 0, 0};
    for (const auto& e : entries) {
        if (e[OFFLINE_RULE_ENABLED] != 1)
            continue;
        int target;
        // Six stored region types map onto four lists. An unknown type hits the default, whose
        // `continue` goes on with the next entry, so it is neither copied nor counted.
        switch (e[OFFLINE_RULE_REGION_TYPE]) {
        case 0: target = OFFLINE_RULE_POINT; break;
        case 2: target = OFFLINE_RULE_LINE; break;
        case 1:
        case 4: target = OFFLINE_RULE_POLYGON; break;
        case 3:
        case 5: target = OFFLINE_RULE_ELLIPSE; break;
        default: continue;
        }
        // One list can receive the whole table, so each rules[] list needs room for
        // OFFLINE_OLD_RULE_COUNT entries.
        std::memcpy(dst_->rules[target][counts[target]].bytes, e, OFFLINE_RULE_ENTRY_LEN);
        ++counts[target];
    }
    for (int i = 0; i < 4; ++i)
        dst_->rule_cnt[i] = counts[i];
    return OFFLINE_PIC_OK;
}

// The device section is required, and version 0 is the only one accepted. The flag is set only
// after the body was copied.
int32_t InfoReader::readDevice()
{
    const OfflineSlot s = slot(1);
    if (!s.present || !headOk(s, EN_OFF_LINE_DATA_DEVICE_INFO, DEVICE_INFO_MAGIC_HEAD))
        return OFFLINE_PIC_SECTION_ERR;
    const uint32_t ver = version(s);
    dst_->device_info_version = static_cast<int32_t>(ver);
    if (ver != 0) {
        dst_->device_info_version = -1;
        return OFFLINE_PIC_SECTION_ERR;
    }
    if (!copyBody(s, dst_->device_info, OFFLINE_DEVICE_INFO_LEN))
        return OFFLINE_PIC_SECTION_ERR;
    dst_->has_device_info_flag = 1;
    return OFFLINE_PIC_OK;
}

// Looks up the temperature range by camera model and range index, and stores it in temp_range. It
// cannot fail: an unknown combination gives 0 and 0, which fixGeneralInfo takes as no range known.
void InfoReader::lookUpRange()
{
    // Stays 0 when there is no raw block or the element cannot be read, which is why the getter's
    // status is not looked at.
    int32_t index = 0;
    if (dst_->has_rawData_flag)
        Offline_Pic_Get_Raw_Add_Cow_1_Data(dst_, 13, &index);
    // The zero-filled extra byte ends the text even when the model uses its full width.
    char model[OFFLINE_DEVICE_MODEL_TEXT_MAX + 1] = {};
    std::memcpy(model, dst_->device_info + OFFLINE_DEVICE_MODEL, OFFLINE_DEVICE_MODEL_TEXT_MAX);
    float high = 0.0f;
    float low = 0.0f;
    // Clearing both on failure keeps a half-written result of the lookup out of the record.
    if (Offline_Pic_Get_Temp_Range(model, index, &high, &low) != OFFLINE_PIC_OK) {
        high = 0.0f;
        low = 0.0f;
    }
    dst_->temp_range.temprange_high_temperature = high;
    dst_->temp_range.temprange_low_temperature = low;
}

// The section is optional, and neither its type nor its magic is tested; the version decides
// whether it is accepted. Both accepted versions share one body size.
int32_t InfoReader::readFusion()
{
    const OfflineSlot s = slot(2);
    if (!s.present)
        return OFFLINE_PIC_OK;
    if (!headOk(s, -1, nullptr))
        return OFFLINE_PIC_COORDINATE_ERR;
    const uint32_t ver = version(s);
    dst_->dsp_fusion_params_version = static_cast<int32_t>(ver);
    if (ver != 0 && ver != OFFLINE_FUSION_VERSION_WRITTEN) {
        dst_->dsp_fusion_params_version = -1;
        return OFFLINE_PIC_COORDINATE_ERR;
    }
    if (!copyBody(s, dst_->dsp_fusion_params, OFFLINE_FUSION_PARAM_LEN))
        return OFFLINE_PIC_COORDINATE_ERR;
    dst_->has_fusion_info_flag = 1;
    // Remembered because version 0 and OFFLINE_FUSION_VERSION_WRITTEN lead to different resolution
    // indexes in deriveResolutions.
    fusionVersion_ = ver;
    return OFFLINE_PIC_OK;
}

// The slot must hold a calibration section, yet a version other than 0 is no error: it is recorded
// as -1 with no files, and the parse goes on.
int32_t InfoReader::readCalibration()
{
    const OfflineSlot s = slot(5);
    if (!s.present || !headOk(s, EN_OFF_LINE_DATA_CALIBRATION, CALIBRATION_INFO_MAGIC_HEAD)
        || s.len < OFFLINE_SECTION_HEAD_LEN)
        return OFFLINE_PIC_CALIBRATION_ERR;
    const uint32_t ver = version(s);
    dst_->calibration_info_version = static_cast<int32_t>(ver);
    if (ver != 0) {
        dst_->calibration_info_version = -1;
        dst_->calibration_file_cnt = 0;
        dst_->calibration_file[0].calibration_file_length = 0;
        dst_->calibration_file[0].calibration_file_address = nullptr;
        return OFFLINE_PIC_OK;
    }
    OFFLINE_CALIBRATION_FILE& file = dst_->calibration_file[0];
    // The file is referenced in place behind the section head, with no extra head to copy, hence
    // the null pointer and 0.
    if (!takeReferenced(s, nullptr, 0, &file.calibration_file_length, &file.calibration_file_address))
        return OFFLINE_PIC_CALIBRATION_ERR;
    dst_->calibration_file_cnt = 1;
    dst_->has_calibration_info_flag = 1;
    return OFFLINE_PIC_OK;
}

// Stands in for the resolution section when a picture has no extension: the two table indexes in
// the fusion parameters are turned into widths and heights. Without fusion parameters no sizes are
// written.
int32_t InfoReader::deriveResolutions()
{
    OFFLINE_EXTEND_INFO& ext = dst_->offline_extend_info;
    uint8_t* fusion = dst_->dsp_fusion_params;
    if (dst_->has_fusion_info_flag) {
        ext.has_resulotion_fuse_flag = 1;
        const int32_t vis = static_cast<int32_t>(offline_ld_u32(fusion + OFFLINE_FUSION_VIS_RESOLUTION_INDEX));
        const int32_t thm = static_cast<int32_t>(offline_ld_u32(fusion + OFFLINE_FUSION_THM_RESOLUTION_INDEX));
        int32_t visIndex = vis;
        int32_t thmIndex = thm;
        // The stored indexes are tested even when version 0 replaces them below, so an index
        // outside the table is refused in either version.
        if (Offline_Pic_Get_Resolution_Width(thm) < 0 || Offline_Pic_Get_Resolution_Height(thm) < 0
            || Offline_Pic_Get_Resolution_Width(vis) < 0 || Offline_Pic_Get_Resolution_Height(vis) < 0) {
            OFFLINE_LOG(OFFLINE_LOG_ERROR, "resolution index not in the table");
            return OFFLINE_PIC_RESOLUTION_INDEX_ERR;
        }
        // Version 0 uses 27 and 12 whatever is stored. The written version uses 17 and 16 only if
        // both indexes are 0; stored values 5 and 3 are used as they are.
        if (fusionVersion_ == 0) {
            visIndex = 27;
            thmIndex = 12;
        } else if (fusionVersion_ == OFFLINE_FUSION_VERSION_WRITTEN && vis == 0 && thm == 0) {
            visIndex = 17;
            thmIndex = 16;
        }
        uint8_t* res = ext.st_fuse_resulation_info;
        offline_st_u32(res + OFFLINE_RESOLUTION_VIS_WIDTH, static_cast<uint32_t>(Offline_Pic_Get_Resolution_Width(visIndex)));
        offline_st_u32(res + OFFLINE_RESOLUTION_VIS_HEIGHT, static_cast<uint32_t>(Offline_Pic_Get_Resolution_Height(visIndex)));
        offline_st_u32(res + OFFLINE_RESOLUTION_THM_WIDTH, static_cast<uint32_t>(Offline_Pic_Get_Resolution_Width(thmIndex)));
        offline_st_u32(res + OFFLINE_RESOLUTION_THM_HEIGHT, static_cast<uint32_t>(Offline_Pic_Get_Resolution_Height(thmIndex)));
    }
    // The indexes are cleared once they are resolved, so this function must not run twice on a
    // record. An error above returns before this point and leaves them in place.
    offline_st_u32(fusion + OFFLINE_FUSION_VIS_RESOLUTION_INDEX, 0);
    offline_st_u32(fusion + OFFLINE_FUSION_THM_RESOLUTION_INDEX, 0);
    return OFFLINE_PIC_OK;
}

// An empty slot is normal and leads to deriveResolutions; a present one has to pass in full. Its
// body is a second header with ten slots of its own.
int32_t InfoReader::readExtension()
{
    const OfflineSlot s = slot(6);
    if (!s.present)
        return deriveResolutions();
    if (!headOk(s, EN_OFF_LINE_EXTEND_PARAM_INFO, EXTEND_INFO_MAGIC_HEAD))
        return OFFLINE_PIC_EXTEND_INFO_ERR;
    const uint32_t ver = version(s);
    dst_->extend_info_version = static_cast<int32_t>(ver);
    // Unlike most sections, the refused version stays in extend_info_version and is not replaced
    // by -1.
    if (ver != 0)
        return OFFLINE_PIC_EXTEND_INFO_ERR;
    const uint64_t extHeader = s.start + OFFLINE_SECTION_HEAD_LEN;
    if (!fits(extHeader, OFFLINE_EXTEND_HEADER_LEN))
        return OFFLINE_PIC_EXTEND_INFO_ERR;
    // Slot 6 is read after 7 and 8. Since the first failure ends the loop, this order decides
    // which status a picture with several bad slots returns.
    static const int kOrder[] = {0, 1, 2, 3, 4, 5, 7, 8, 6, 9};
    for (int i : kOrder) {
        const int32_t st = readExtensionSlot(extHeader, i);
        if (st != OFFLINE_PIC_OK)
            return st;
    }
    // Set only when no slot failed; slots that were empty or skipped do not prevent it.
    dst_->has_extend_info_flag = 1;
    return OFFLINE_PIC_OK;
}

// The integer part (toward zero) as an int32 value, saturated so that absurd ranges stay
// defined.
float wholePart(double x)
{
    // fmin and fmax return the other operand when one is NaN, so without this test a NaN would
    // come out as the upper limit.
    if (std::isnan(x))
        return 0.0f;
    // Truncation drops the fraction toward zero: 126.5 gives 126 and -29.5 gives -29. The limits
    // come first because converting a double outside the int32 range is undefined.
    const double t = std::trunc(std::fmax(-2147483648.0, std::fmin(2147483647.0, x)));
    return static_cast<float>(static_cast<int32_t>(t));
}

// What readExtensionSlot needs to accept one slot's head, and the status it returns when that slot
// is bad.
struct ExtSlotSpec {
    uint8_t type;
    const char* magic;
    int32_t status;
};

// Indexed by slot number, so the order of the rows must follow the slots in the file.
const ExtSlotSpec kExtSlots[10] = {
    {EN_OFF_LINE_RESULATION_INFO, RESULOTION_INFO_MAGIC_HEAD, OFFLINE_PIC_RESULATION_INFO_ERR},
    {EN_OFF_LINE_DIFF_TEMP_INFO, DIFF_TEMP_PARAM_MAGIC_HEAD, OFFLINE_PIC_DIFF_TEMP_ERR},
    {EN_OFF_LINE_GEOGRAPHY_INFO, GEOGRAPHY_INFO_MAGIC_HEAD, OFFLINE_PIC_GEOGRAPHY_ERR},
    {EN_OFF_LINE_TEMP_RISE_INFO, TEMP_RISE_PARM_MAGIC_HEAD, OFFLINE_PIC_TEMP_RISE_ERR},
    {EN_OFF_LINE_GENERAL_INFO, GEGERAL_INFO_MAGIC_HEAD, OFFLINE_PIC_GENERAL_INFO_ERR},
    {EN_OFF_LINE_DIAGNOSIS_RESULT_INFO, DIAGNOSIS_RESULT_MAGIC_HEAD, OFFLINE_PIC_DIAGNOSIS_RESULT_ERR},
    {EN_OFF_LINE_DIAGNOSIS_RESULT_INFO_EX, DIAGNOSIS_RESULT_EX_MAGIC_HEAD, OFFLINE_PIC_DIAGNOSIS_RESULT_EX_ERR},
    {EN_OFF_LINE_CLIENT_FUSION_BIN_PARAM, CLINET_FUSION_BIN_MAGIC_HEAD, OFFLINE_PIC_CLIENT_FUSION_BIN_ERR},
    {EN_OFF_LINE_CLIENT_ISP_BIN_PARAM, CLINET_ISP_BIN_MAGIC_HEAD, OFFLINE_PIC_CLIENT_ISP_BIN_ERR},
    {EN_OFF_LINE_EXTEND_EX2_PARAM_INFO, EXTEND_PARAM_EX2_MAGIC_HEAD, OFFLINE_PIC_EXTEND_EX2_ERR},
};

// Handles three kinds of slot: 0 to 6 are copied into fixed arrays, 7 and 8 are files referenced
// in place, and 9 holds a further header. The head check against kExtSlots is common to them.
int32_t InfoReader::readExtensionSlot(uint64_t extHeader, int i)
{
    const OfflineSlot s = slotOf(extHeader, i);
    if (!s.present)
        return OFFLINE_PIC_OK;
    const ExtSlotSpec& spec = kExtSlots[i];
    if (!headOk(s, spec.type, spec.magic))
        return spec.status;
    const uint32_t ver = version(s);
    OFFLINE_EXTEND_INFO& ext = dst_->offline_extend_info;

    struct Fixed {
        uint8_t* body;
        uint32_t size;
        uint8_t* flag;
        int32_t* word;
    };
    // Row n belongs to slot n, as in kExtSlots; moving a row would copy a body into another
    // section's array.
    const Fixed fixed[7] = {
        {ext.st_fuse_resulation_info, OFFLINE_RESOLUTION_INFO_LEN, &ext.has_resulotion_fuse_flag,
         &dst_->fuse_resulation_info_version},
        {ext.st_diff_temp_param, OFFLINE_DIFF_TEMP_LEN, &ext.has_diff_param_flag, &dst_->diff_temp_param_version},
        {ext.st_geography_info, OFFLINE_GEOGRAPHY_LEN, &ext.has_geography_flag, &dst_->geography_info_version},
        {ext.st_temp_rise_param, OFFLINE_TEMP_RISE_LEN, &ext.has_rise_param_flag, &dst_->temp_rise_param_version},
        {ext.st_genaral_info, OFFLINE_GENERAL_INFO_LEN, &ext.has_general_info_flag, &dst_->general_info_version},
        {ext.st_diagnosis_result_info, OFFLINE_DIAGNOSIS_RESULT_LEN, &ext.has_diagnosis_result_info_flag,
         &dst_->diagnosis_result_info_version},
        {ext.st_diagnosis_result_info_ex, OFFLINE_DIAGNOSIS_RESULT_EX_LEN, &ext.has_diagnosis_result_info_ex_flag,
         &dst_->diagnosis_result_info_ex_version},
    };

    if (i <= 6) {
        const Fixed& f = fixed[i];
        *f.word = static_cast<int32_t>(ver);
        if (ver != 0) {
            *f.word = -1;
            // A resolution section of another version is refused; the others are skipped.
            return i == 0 ? OFFLINE_PIC_RESULATION_INFO_ERR : OFFLINE_PIC_OK;
        }
        if (!copyBody(s, f.body, f.size))
            return spec.status;
        *f.flag = 1;
        // Slot 4 is the general information. Its missing limits are filled in right after the
        // copy, while temp_range is already final.
        if (i == 4)
            fixGeneralInfo();
        return OFFLINE_PIC_OK;
    }
    if (i == 7 || i == 8) {
        OFFLINE_PARAM_FILE& file = i == 7 ? ext.st_client_fusion_bin_param : ext.st_client_isp_bin_param;
        int32_t& word = i == 7 ? dst_->client_fusion_bin_version : dst_->client_isp_bin_version;
        uint8_t& flag = i == 7 ? ext.has_client_fusion_bin_flag : ext.has_client_isp_bin_flag;
        // For these two the size comes from the section's own head, not from the descriptor.
        const uint32_t n = dataLen(s);
        word = static_cast<int32_t>(ver);
        // A foreign version and an empty file are treated alike: version -1, no data, success, and
        // the flag is left as it was.
        if (ver != 0 || n < 1) {
            word = -1;
            file.length = 0;
            file.data = nullptr;
            return OFFLINE_PIC_OK;
        }
        if (!fits(s.start + OFFLINE_SECTION_HEAD_LEN, n))
            return spec.status;
        file.length = n;
        // Points into the input buffer, which must stay alive as long as the record is used.
        file.data = d_ + s.start + OFFLINE_SECTION_HEAD_LEN;
        flag = 1;
        return OFFLINE_PIC_OK;
    }
    // Only slot 9 gets here, and its head was checked above.
    return readSecondExtension(s);
}

// Brings the general information and the temperature settings into line: a flagged humidity
// temperature replaces the one in temp_cfg, and range limits that are absent are derived from
// temp_range.
void InfoReader::fixGeneralInfo()
{
    uint8_t* g = dst_->offline_extend_info.st_genaral_info;
    if (g[OFFLINE_GENERAL_HUMIDITY_FLAG] == 1)
        dst_->temp_cfg.humidity_temp = offline_ld_f32(g + OFFLINE_GENERAL_HUMIDITY_TEMP);
    // One non-zero value among the four means that the section carries its own limits, and then
    // none is changed.
    if (offline_ld_f32(g + OFFLINE_GENERAL_ABOVE_MAX_RANGE_TEMP) != 0.0f
        || offline_ld_f32(g + OFFLINE_GENERAL_UNDER_MIN_RANGE_TEMP) != 0.0f
        || offline_ld_f32(g + OFFLINE_GENERAL_MAX_RANGE_TEMP) != 0.0f
        || offline_ld_f32(g + OFFLINE_GENERAL_MIN_RANGE_TEMP) != 0.0f)
        return;
    const float high = dst_->temp_range.temprange_high_temperature;
    const float low = dst_->temp_range.temprange_low_temperature;
    float above = -1.0f;
    float under = -1.0f;
    float max = -1.0f;
    float min = -1.0f;
    // A range of 0 and 0 means unknown and leaves the four limits at -1. For -20 to 120, `above`
    // is 120 * 1.05 + 0.5 = 126.5, cut to 126, and `under` is -20 - 10 + 0.5 = -29.5, cut to -29.
    if (high != 0.0f || low != 0.0f) {
        above = wholePart(static_cast<double>(high) * 1.05 + 0.5);
        under = wholePart(static_cast<double>(low) - 10.0 + 0.5);
        max = high;
        min = low;
    }
    offline_st_f32(g + OFFLINE_GENERAL_ABOVE_MAX_RANGE_TEMP, above);
    offline_st_f32(g + OFFLINE_GENERAL_UNDER_MIN_RANGE_TEMP, under);
    offline_st_f32(g + OFFLINE_GENERAL_MAX_RANGE_TEMP, max);
    offline_st_f32(g + OFFLINE_GENERAL_MIN_RANGE_TEMP, min);
}

// Reads two optional sections through a third level of header. A foreign version of the outer
// section is skipped without an error; one in an inner section is refused with a status of its
// own.
int32_t InfoReader::readSecondExtension(const OfflineSlot& s)
{
    if (version(s) != 0)
        return OFFLINE_PIC_OK;
    const uint64_t ex2Header = s.start + OFFLINE_SECTION_HEAD_LEN;
    if (!fits(ex2Header, OFFLINE_EXTEND_EX2_HEADER_LEN))
        return OFFLINE_PIC_EXTEND_EX2_ERR;
    struct Sub {
        uint8_t* body;
        uint32_t size;
        uint8_t* flag;
    };
    const Sub subs[2] = {{dst_->st_ssid_info, OFFLINE_SSID_INFO_LEN, &dst_->has_ssid_info_flag},
                         {dst_->st_general_info_ex2, OFFLINE_GENERAL_INFO_EX2_LEN, &dst_->has_general_info_ex2_flag}};
    for (int i = 0; i < 2; ++i) {
        const OfflineSlot sub = slotOf(ex2Header, i);
        // An empty slot passes on to the next; its flag stays as it was, while the outer flag
        // below is still set.
        if (!sub.present)
            continue;
        if (!headOk(sub, -1, nullptr))
            return OFFLINE_PIC_EXTEND_EX2_ERR;
        if (version(sub) != 0)
            return OFFLINE_PIC_EXTEND_EX2_VERSION_ERR;
        if (!copyBody(sub, subs[i].body, subs[i].size))
            return OFFLINE_PIC_EXTEND_EX2_ERR;
        *subs[i].flag = 1;
    }
    // Reached only when neither inner section failed, so an error leaves this flag unset even if
    // the first one was copied.
    dst_->offline_extend_info.has_extend_param_ex2_flag = 1;
    return OFFLINE_PIC_OK;
}

// Shared by the slots that hold one fixed body. The version is recorded before it is judged, and
// the flag follows only a complete copy.
int32_t InfoReader::readPlain(int slotIndex, uint8_t* body, uint64_t size, uint8_t* flag, int32_t* word)
{
    const OfflineSlot s = slot(slotIndex);
    if (!s.present)
        return OFFLINE_PIC_OK;
    if (!headOk(s, -1, nullptr))
        return OFFLINE_PIC_SECTION_ERR;
    const uint32_t ver = version(s);
    *word = static_cast<int32_t>(ver);
    if (ver != 0) {
        *word = -1;
        return OFFLINE_PIC_SECTION_ERR;
    }
    if (!copyBody(s, body, size))
        return OFFLINE_PIC_SECTION_ERR;
    *flag = 1;
    return OFFLINE_PIC_OK;
}

void InfoReader::readTrailer()
{
    readIdentify(&dst_->offine_pic_identify_version, dst_->pic_identify_tag, &dst_->has_pic_identify_flag);
}

} // namespace

int32_t Offline_Pic_Decompose_Raw_Data_Info_Header(const uint8_t* data, const uint8_t* header,
                                                   int32_t header_offset, int32_t length,
                                                   FRAME_LOAD_INFO* dst)
{
    // `header` is only tested for null; the reader finds the header through header_offset, so that
    // value is what must be right.
    if (!data || !header)
        return OFFLINE_PIC_BUF_ERR;
    if (length <= 0)
        return OFFLINE_PIC_LENGTH_ERR;
    if (!dst)
        return OFFLINE_PIC_OUTPUT_PIC_INFO_ERR;
    // Has to precede the cast below, where a negative offset would turn into a huge position.
    if (header_offset < 0)
        return OFFLINE_PIC_RAW_DATA_ERR;
    InfoReader reader(data, static_cast<uint64_t>(length), static_cast<uint64_t>(header_offset), dst);
    return reader.run();
}

// ---- Identification ----------------------------------------------------------------------

int32_t Sub_Offline_Pic_No_Tag_Identify(const uint8_t* data, int32_t length)
{
    // Recognises a picture without a closing tag by its structure alone: one JPEG, perhaps a
    // second, then the raw block's magic. It stores nothing and does not read the block's header.
    if (!data)
        return OFFLINE_PIC_BUF_ERR;
    if (length <= 0)
        return OFFLINE_PIC_LENGTH_ERR;
    const uint64_t len = static_cast<uint64_t>(length);
    const int64_t s = offline_find_marker(data, len, 0, 0xD8);
    if (s < 0)
        return OFFLINE_PIC_THM_JPEG_ERR;
    // The end marker is searched directly behind the start marker; the first segment's length is
    // not used here.
    const int64_t e = offline_find_marker(data, len, static_cast<uint64_t>(s) + 2, 0xD9);
    if (e < 0)
        return OFFLINE_PIC_THM_JPEG_ERR;
    uint64_t p = static_cast<uint64_t>(e) + 2;
    // As the split: a raw block right after the first JPEG means there is no second one.
    const int64_t v = blockMagicAt(data, len, p) ? -1 : offline_find_marker(data, len, p, 0xD8);
    if (v >= 0) {
        const int64_t f = offline_find_marker(data, len, static_cast<uint64_t>(v) + 2, 0xD9);
        if (f >= 0)
            p = static_cast<uint64_t>(f) + 2;
    }
    // `p` is behind the last complete JPEG. Only the raw magic counts, so a sound block at this
    // place gives an error.
    if (offline_fits(p, 4, len) && offline_is_magic(data + p, IMAGE_RAW_DATA_MAGIC_HEAD))
        return OFFLINE_PIC_TYPE_V1_NO_TAG;
    return OFFLINE_PIC_RAW_DATA_ERR;
}

// Compares the last 16 bytes with the three known tags before it searches for markers, so a tagged
// picture is decided without a scan. A buffer shorter than 16 bytes goes straight to the search.
int32_t Sub_Pic_Type_Identification(const uint8_t* data, uint32_t length)
{
    if (!data)
        return OFFLINE_PIC_BUF_ERR;
    if (length == 0)
        return OFFLINE_PIC_LENGTH_ERR;
    if (length >= 16) {
        const uint8_t* tag = data + length - 16;
        if (std::memcmp(tag, OFFLINE_PIC_STANDARD_TAG, 16) == 0)
            return OFFLINE_PIC_TYPE_STANDARD;
        if (std::memcmp(tag, OFFLINE_PIC_RADIOMETRIC_TAG, 16) == 0)
            return OFFLINE_PIC_TYPE_V1;
        if (std::memcmp(tag, OFFLINE_PIC_ACOUSTIC_TAG, 16) == 0)
            return OFFLINE_PIC_TYPE_ACOUSTIC;
    }
    // The no-tag test takes a signed length; longer buffers are searched in their first
    // 2 GiB, as far as a signed length reaches.
    const int32_t n = length > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(length);
    // The search's own error codes are dropped; whatever is not a picture without a tag is
    // reported as OFFLINE_PIC_TYPE_NONE.
    if (Sub_Offline_Pic_No_Tag_Identify(data, n) == OFFLINE_PIC_TYPE_V1_NO_TAG)
        return OFFLINE_PIC_TYPE_V1_NO_TAG;
    return OFFLINE_PIC_TYPE_NONE;
}

bool Offline_Pic_Identification(const uint8_t* data, int32_t length)
{
    if (!data || length <= 0)
        return false;
    const int32_t type = Sub_Pic_Type_Identification(data, static_cast<uint32_t>(length));
    // The standard type is recognised but answers false, like an unknown one.
    return type == OFFLINE_PIC_TYPE_V1_NO_TAG || type == OFFLINE_PIC_TYPE_V1 || type == OFFLINE_PIC_TYPE_ACOUSTIC;
}

// ---- Single sections ---------------------------------------------------------------------

const uint8_t* sub_Offline_Pic_Get_Add_Data_Header(const uint8_t* data, int32_t length, int32_t kind,
                                                   int32_t* offset)
{
    // Finds the raw block through the JPEG split and returns null on any failure. Kind 1 asks for
    // the pack header, kind 2 for the information header behind the samples. *offset is written
    // only on success.
    if (!data || !offset || (kind != 1 && kind != 2) || length <= 0)
        return nullptr;
    const uint64_t len = static_cast<uint64_t>(length);
    OfflineJpegSplit split;
    if (offline_split_jpegs(data, len, 0, &split) != OFFLINE_PIC_OK)
        return nullptr;
    const uint64_t p = split.next;
    if (!offline_fits(p, OFFLINE_RAW_HEAD_LEN, len) || !offline_is_magic(data + p, IMAGE_RAW_DATA_MAGIC_HEAD))
        return nullptr;
    // The pointer is to the pack header behind the magic, while *offset is the position of the
    // samples behind the whole head. For kind 2 pointer and offset name the same byte.
    if (kind == 1) {
        *offset = static_cast<int32_t>(p + OFFLINE_RAW_HEAD_LEN);
        return data + p + 4;
    }
    // Byte 28 of the block is byte 24 of the pack header and holds the length of the data. The sum
    // is 64 bits wide, so a huge length fails the next check instead of wrapping around.
    const uint64_t header = p + OFFLINE_RAW_HEAD_LEN + offline_ld_u32(data + p + 28);
    // Only the position is checked here; the information header's magic is not compared.
    if (!offline_fits(header, OFFLINE_INFO_HEADER_LEN, len))
        return nullptr;
    *offset = static_cast<int32_t>(header);
    return data + header;
}

namespace {

// Locates slot `i` of the information header at `header_offset` for a single-section reader.
// false when the header itself does not lie in the buffer.
bool singleSlot(const uint8_t* data, int32_t header_offset, int32_t length, int i, OfflineSlot* out)
{
    // The descriptors follow the header's first 12 bytes, so slot 3 is at header + 12 + 3 *
    // OFFLINE_DESCRIPTOR_LEN. Checking the header as a whole covers the descriptor read below.
    if (header_offset < 0 || length <= 0)
        return false;
    const uint64_t hdr = static_cast<uint64_t>(header_offset);
    if (!offline_fits(hdr, OFFLINE_INFO_HEADER_LEN, static_cast<uint64_t>(length)))
        return false;
    *out = offline_read_slot(data, hdr, hdr + 12 + OFFLINE_DESCRIPTOR_LEN * static_cast<uint64_t>(i));
    return true;
}

// The free-standing counterpart of headOk, with type and magic both required. The bounds test
// stands before the magic for the same reason.
bool sectionHead(const uint8_t* data, int32_t length, const OfflineSlot& s, int type, const char* magic)
{
    return s.type == type && offline_fits(s.start, OFFLINE_SECTION_HEAD_LEN, static_cast<uint64_t>(length))
        && offline_is_magic(data + s.start, magic);
}

// One body for audio and text remarks: the member pointers name the length and data fields, which
// differ between the two output types. An empty slot returns success with *out unchanged, so the
// caller should clear it beforehand.
template <typename Remark>
int32_t readSingleRemark(const uint8_t* data, const uint8_t* header, int32_t header_offset, int32_t length,
                         int slotIndex, int type, const char* magic, int32_t status, Remark* out,
                         uint32_t Remark::*lengthField, const uint8_t* Remark::*dataField)
{
    if (!data || !header || !out)
        return OFFLINE_PIC_BUF_ERR;
    OfflineSlot s;
    if (!singleSlot(data, header_offset, length, slotIndex, &s))
        return status;
    if (!s.present)
        return OFFLINE_PIC_OK;
    constexpr uint32_t kMin = OFFLINE_SECTION_HEAD_LEN + OFFLINE_REMARK_HEAD_LEN;
    // Ensures that s.len - kMin below cannot wrap around; a section of exactly kMin bytes gives a
    // remark with no data.
    if (!sectionHead(data, length, s, type, magic) || s.len < kMin)
        return status;
    // Another version gives an empty remark and success, and remark_head is not written.
    if (offline_ld_u32(data + s.start + 8) != 0) {
        out->*lengthField = 0;
        out->*dataField = nullptr;
        return OFFLINE_PIC_OK;
    }
    if (!offline_fits(s.start, s.len, static_cast<uint64_t>(length)))
        return status;
    std::memcpy(out->remark_head, data + s.start + OFFLINE_SECTION_HEAD_LEN, OFFLINE_REMARK_HEAD_LEN);
    out->*lengthField = s.len - kMin;
    // The remark data is not copied, so *out depends on the caller's buffer staying in place.
    out->*dataField = data + s.start + kMin;
    return OFFLINE_PIC_OK;
}

} // namespace

int32_t sub_Offline_Pic_Get_Audio_Info(const uint8_t* data, const uint8_t* header, int32_t header_offset,
                                       int32_t length, OFFLINE_AUDIO_REMARK_INFO* output)
{
    // Audio remarks are in slot 3 of the information header.
    return readSingleRemark(data, header, header_offset, length, 3, EN_OFF_LINE_DATA_AUDIO_RAMARK,
                            AUDIO_RAMARK_INFO_MAGIC_HEAD, OFFLINE_PIC_CHECK_AUDIOREMARK_ERR, output,
                            &OFFLINE_AUDIO_REMARK_INFO::audio_file_length, &OFFLINE_AUDIO_REMARK_INFO::audio_file_data);
}

int32_t sub_Offline_Pic_Get_Text_Info(const uint8_t* data, const uint8_t* header, int32_t header_offset,
                                      int32_t length, OFFLINE_TEXT_REMARK_INFO* output)
{
    // Text remarks are in slot 4 of the information header.
    return readSingleRemark(data, header, header_offset, length, 4, EN_OFF_LINE_DATA_TEXT_REAMARK,
                            TEXT_RAMARK_INFO_MAGIC_HEAD, OFFLINE_PIC_CHECK_TEXTREMARK_ERR, output,
                            &OFFLINE_TEXT_REMARK_INFO::text_file_length, &OFFLINE_TEXT_REMARK_INFO::text_file_data);
}

int32_t sub_Offline_Pic_Get_Device_Info(const uint8_t* data, const uint8_t* header, int32_t header_offset,
                                        int32_t length, uint8_t* output124)
{
    // The output must have room for OFFLINE_DEVICE_INFO_LEN bytes, as no size is passed in.
    if (!data || !header || !output124)
        return OFFLINE_PIC_BUF_ERR;
    OfflineSlot s;
    if (!singleSlot(data, header_offset, length, 1, &s))
        return OFFLINE_PIC_CHECK_DEVICEINFO_ERR;
    if (!s.present)
        return OFFLINE_PIC_OK;
    if (!sectionHead(data, length, s, EN_OFF_LINE_DATA_DEVICE_INFO, DEVICE_INFO_MAGIC_HEAD))
        return OFFLINE_PIC_CHECK_DEVICEINFO_ERR;
    // A foreign version is reported as success with the output unchanged, whereas readDevice
    // refuses it during a full parse.
    if (offline_ld_u32(data + s.start + 8) != 0)
        return OFFLINE_PIC_OK;
    if (!offline_fits(s.start + OFFLINE_SECTION_HEAD_LEN, OFFLINE_DEVICE_INFO_LEN, static_cast<uint64_t>(length)))
        return OFFLINE_PIC_CHECK_DEVICEINFO_ERR;
    std::memcpy(output124, data + s.start + OFFLINE_SECTION_HEAD_LEN, OFFLINE_DEVICE_INFO_LEN);
    return OFFLINE_PIC_OK;
}

int32_t sub_Offline_Pic_Get_Temp_Info(const uint8_t* data, const uint8_t* header, int32_t header_offset,
                                      int32_t length, OFFLINE_TEMP_CFG* output)
{
    if (!data || !header || !output)
        return OFFLINE_PIC_BUF_ERR;
    OfflineSlot s;
    if (!singleSlot(data, header_offset, length, 0, &s))
        return OFFLINE_PIC_TEMP_PARAM_ERR;
    if (!s.present)
        return OFFLINE_PIC_OK;
    if (!sectionHead(data, length, s, EN_OFF_LINE_DATA_TEMP_PARAM, TEMP_PARAM_INFO_MAGIC_HEAD))
        return OFFLINE_PIC_TEMP_PARAM_ERR;
    // The configuration fills the first 64 bytes of the body; the rule counts and the other parts
    // behind it are not needed here.
    if (!offline_fits(s.start + OFFLINE_SECTION_HEAD_LEN, 64, static_cast<uint64_t>(length)))
        return OFFLINE_PIC_TEMP_PARAM_ERR;
    Offline_Pic_Load_Temp_Cfg(data + s.start + OFFLINE_SECTION_HEAD_LEN, output);
    return OFFLINE_PIC_OK;
}

// Finds the information header and passes it to the reader for data_type. `output` is untyped, so
// the caller must pass the structure that belongs to that type: a remark structure, the device
// bytes or an OFFLINE_TEMP_CFG.
int32_t Offline_Pic_Get_Additional_Info(const uint8_t* data, int32_t length, int32_t data_type, void* output)
{
    if (!data || !output)
        return OFFLINE_PIC_BUF_ERR;
    if (length <= 0)
        return OFFLINE_PIC_LENGTH_ERR;
    int32_t headerOffset = 0;
    const uint8_t* header = sub_Offline_Pic_Get_Add_Data_Header(data, length, 2, &headerOffset);
    // The picture is examined before data_type is, so an unreadable picture with an unknown type
    // returns this status.
    if (!header)
        return OFFLINE_PIC_GET_ADDITIONAL_HEADER_ERR;
    int32_t st;
    switch (data_type) {
    case OFFLINE_ADD_INFO_AUDIO_REMARK:
        st = sub_Offline_Pic_Get_Audio_Info(data, header, headerOffset, length,
                                            static_cast<OFFLINE_AUDIO_REMARK_INFO*>(output));
        break;
    case OFFLINE_ADD_INFO_TEXT_REMARK:
        st = sub_Offline_Pic_Get_Text_Info(data, header, headerOffset, length,
                                           static_cast<OFFLINE_TEXT_REMARK_INFO*>(output));
        break;
    case OFFLINE_ADD_INFO_DEVICE_INFO:
        st = sub_Offline_Pic_Get_Device_Info(data, header, headerOffset, length, static_cast<uint8_t*>(output));
        break;
    case OFFLINE_ADD_INFO_TEMP_CFG:
        st = sub_Offline_Pic_Get_Temp_Info(data, header, headerOffset, length, static_cast<OFFLINE_TEMP_CFG*>(output));
        break;
    default:
        return OFFLINE_PIC_DATA_TYPE_ERR;
    }
    // Failures of the four readers are reported under one common status. An empty slot counts as
    // success, so OK alone does not prove that output was filled.
    return st == OFFLINE_PIC_OK ? OFFLINE_PIC_OK : OFFLINE_PIC_CHECK_AUDIOREMARK_ERR;
}
