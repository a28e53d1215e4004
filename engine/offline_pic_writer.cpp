// Writer of the V1 radiometric picture container and its size function.
#include <cstring>
#include <memory>
#include <vector>

#include "engine/offline_bytes.h"
#include "engine/offline_pic.h"
#include "engine/offline_section_writer.h"

namespace {

// Checks what the writer relies on beyond the flags: rule counts within the arrays and
// variable-length parts that have their bytes.
bool recordWritable(const FRAME_LOAD_INFO& s)
{
    // The counts set sizes and copies out of the rule arrays, so they are bounded before sizeOf()
    // or the writer uses them. Without the flag they are ignored.
    if (s.has_temp_info_flag) {
        for (uint32_t c : s.rule_cnt)
            if (c > OFFLINE_RULE_MAX)
                return false;
    }
    const auto part = offline_part_writable;
    const OFFLINE_EXTEND_INFO& e = s.offline_extend_info;
    // A part fails only when it is flagged and has a negative length, or a positive length with a
    // null pointer. For the two client binaries the extension flag must be set as well, because
    // writeExtension() does not run without it and their pointers are then not read.
    return part(s.has_thermal_JPEG_flag, s.thermal_JPEG.length, s.thermal_JPEG.data)
        && part(s.has_visible_JPEG_flag, s.visible_JPEG.length, s.visible_JPEG.data)
        && part(s.has_rawData_flag, s.rawData.raw_data_len, s.rawData.data)
        && part(s.has_text_remark_flag, s.text_remark_info.text_file_length, s.text_remark_info.text_file_data)
        && part(s.has_audio_remark_flag, s.audio_remark_info.audio_file_length, s.audio_remark_info.audio_file_data)
        && part(s.has_calibration_info_flag && s.calibration_file_cnt != 0,
                s.calibration_file[0].calibration_file_length, s.calibration_file[0].calibration_file_address)
        && part(s.has_extend_info_flag && e.has_client_fusion_bin_flag, e.st_client_fusion_bin_param.length,
                e.st_client_fusion_bin_param.data)
        && part(s.has_extend_info_flag && e.has_client_isp_bin_flag, e.st_client_isp_bin_param.length,
                e.st_client_isp_bin_param.data);
}

// The calibration section the writer emits. The reader refuses a picture without one, so a
// record that says it has a calibration section gets one even when it carries no file: the
// flag with no file (count or length 0), or the version word -1 that the reader leaves for a
// section of a version it does not take. Such a section is empty (version 0, no bytes) and
// reads back as a calibration file of length 0. Records without either write none.
struct CalibrationPart {
    bool written = false;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
};

// Shared by sizeOf() and PicWriter::run(), so both decide alike. Flag set with count 1 and length
// 500 gives those 500 bytes; flag set with count 0 gives written = true and length 0; no flag and
// a version other than -1 gives written = false.
CalibrationPart calibrationOf(const FRAME_LOAD_INFO& s)
{
    CalibrationPart part;
    // Only the first file is looked at; a count above 1 adds nothing to the output.
    const OFFLINE_CALIBRATION_FILE& file = s.calibration_file[0];
    if (s.has_calibration_info_flag && s.calibration_file_cnt != 0 && file.calibration_file_length != 0) {
        part.written = true;
        part.data = file.calibration_file_address;
        part.length = file.calibration_file_length;
    } else {
        part.written = s.has_calibration_info_flag || s.calibration_info_version == -1;
    }
    return part;
}

// Sums in 64 bits so that large lengths do not wrap before offline_get_size() and
// offline_generate() compare the result with OFFLINE_MAX_PICTURE. Both call recordWritable()
// first, which keeps a negative JPEG length from turning into a huge unsigned one here.
uint64_t sizeOf(const FRAME_LOAD_INFO& s)
{
    uint64_t n = 0;
    if (s.has_thermal_JPEG_flag)
        n += static_cast<uint64_t>(s.thermal_JPEG.length);
    if (s.has_visible_JPEG_flag)
        n += static_cast<uint64_t>(s.visible_JPEG.length);
    if (s.has_rawData_flag)
        n += uint64_t{s.rawData.raw_data_len} + OFFLINE_RAW_HEAD_LEN + OFFLINE_INFO_HEADER_LEN;
    if (s.has_temp_info_flag) {
        const uint64_t rules = uint64_t{s.rule_cnt[0]} + s.rule_cnt[1] + s.rule_cnt[2] + s.rule_cnt[3];
        // The same length that writeTemp() computes. Counts 2, 1, 0 and 3 give 6 entries of 92
        // bytes, so 552 bytes on top of the head and the fixed part.
        n += OFFLINE_SECTION_HEAD_LEN + OFFLINE_TEMP_FIXED_LEN + OFFLINE_RULE_ENTRY_LEN * rules;
    }
    n += offline_shared_sections_size(s);
    const CalibrationPart calibration = calibrationOf(s);
    if (calibration.written)
        n += uint64_t{calibration.length} + OFFLINE_SECTION_HEAD_LEN;
    if (s.has_extend_info_flag) {
        const OFFLINE_EXTEND_INFO& e = s.offline_extend_info;
        n += OFFLINE_SECTION_HEAD_LEN + OFFLINE_EXTEND_HEADER_LEN;
        const struct {
            uint8_t flag;
            uint32_t len;
        } fixed[] = {{e.has_resulotion_fuse_flag, OFFLINE_RESOLUTION_INFO_LEN},
                     {e.has_diff_param_flag, OFFLINE_DIFF_TEMP_LEN},
                     {e.has_geography_flag, OFFLINE_GEOGRAPHY_LEN},
                     {e.has_rise_param_flag, OFFLINE_TEMP_RISE_LEN},
                     {e.has_general_info_flag, OFFLINE_GENERAL_INFO_LEN},
                     {e.has_diagnosis_result_info_flag, OFFLINE_DIAGNOSIS_RESULT_LEN},
                     {e.has_diagnosis_result_info_ex_flag, OFFLINE_DIAGNOSIS_RESULT_EX_LEN}};
        for (const auto& f : fixed)
            if (f.flag)
                n += OFFLINE_SECTION_HEAD_LEN + f.len;
        if (e.has_client_fusion_bin_flag)
            n += uint64_t{e.st_client_fusion_bin_param.length} + OFFLINE_SECTION_HEAD_LEN;
        if (e.has_client_isp_bin_flag)
            n += uint64_t{e.st_client_isp_bin_param.length} + OFFLINE_SECTION_HEAD_LEN;
        // The two record-level flags below count only inside this container: they add nothing
        // unless the extension flag and has_extend_param_ex2_flag are both set, as in
        // writeExtension().
        if (e.has_extend_param_ex2_flag) {
            n += OFFLINE_SECTION_HEAD_LEN + OFFLINE_EXTEND_EX2_HEADER_LEN;
            if (s.has_ssid_info_flag)
                n += OFFLINE_SECTION_HEAD_LEN + OFFLINE_SSID_INFO_LEN;
            if (s.has_general_info_ex2_flag)
                n += OFFLINE_SECTION_HEAD_LEN + OFFLINE_GENERAL_INFO_EX2_LEN;
        }
    }
    if (s.has_body_param_info_flag)
        n += OFFLINE_SECTION_HEAD_LEN + OFFLINE_BODY_PARAM_LEN;
    if (s.has_bios_info_flag)
        n += OFFLINE_SECTION_HEAD_LEN + OFFLINE_BIOS_INFO_LEN;
    if (s.has_pic_identify_flag)
        n += OFFLINE_IDENTIFY_LEN;
    return n;
}

// Writes one picture front to back: JPEGs, raw block, information header, sections, trailer. The
// position and the section offset are not reset, so an object serves for a single run().
class PicWriter : public OfflineSectionWriter {
public:
    // Section offsets count from the first byte of the information header, not from the start of
    // the buffer, so the first section lies one header length in, whatever JPEG and raw bytes come
    // before.
    PicWriter(const FRAME_LOAD_INFO& src, uint8_t* out, uint64_t capacity)
        : OfflineSectionWriter(out, capacity, OFFLINE_INFO_HEADER_LEN), s_(src)
    {
    }

    int32_t run(uint64_t* written);

private:
    bool writeTemp(OfflineTable& info);
    bool writeExtension(OfflineTable& info);

    // A reference, not a copy: the record and the bytes it points to must stay alive and unchanged
    // until run() returns.
    const FRAME_LOAD_INFO& s_;
};

// Builds slot 0 by hand, because section() takes at most two body parts and this body has a fixed
// part and four rule lists. It therefore has to advance sectionOffset_ and info.totalLen itself.
bool PicWriter::writeTemp(OfflineTable& info)
{
    if (!room(OFFLINE_SECTION_HEAD_LEN))
        return false;
    uint32_t rules = 0;
    for (uint32_t c : s_.rule_cnt)
        rules += c;
    // 32 bits are enough: offline_generate() has already refused a record whose sizeOf() result,
    // which includes this section, passes 2 GiB.
    const uint32_t len = OFFLINE_SECTION_HEAD_LEN + OFFLINE_TEMP_FIXED_LEN + OFFLINE_RULE_ENTRY_LEN * rules;
    // Must come before sectionOffset_ moves, since describe() stores its current value as the
    // start of this section.
    describe(info, 0, EN_OFF_LINE_DATA_TEMP_PARAM, len);
    putHead(TEMP_PARAM_INFO_MAGIC_HEAD, len - OFFLINE_SECTION_HEAD_LEN, OFFLINE_TEMP_VERSION_WRITTEN);
    // The body check asks for 168 bytes beyond the section's length.
    if (!room(uint64_t{len} + OFFLINE_TEMP_FIXED_LEN))
        return false;
    uint8_t fixed[OFFLINE_TEMP_FIXED_LEN];
    Offline_Pic_Store_Temp_Cfg(s_.temp_cfg, fixed);
    // Rule list offsets count from the section's head. With a 28-byte head and 168 fixed bytes,
    // counts 2, 1, 0 and 3 give 196, 380, 472 and 472: an empty list shares the offset of the next
    // one.
    uint32_t offset = OFFLINE_SECTION_HEAD_LEN + OFFLINE_TEMP_FIXED_LEN;
    for (int i = 0; i < 4; ++i) {
        offline_st_u32(fixed + 64 + 4 * i, s_.rule_cnt[i]);
        offline_st_u32(fixed + 80 + 4 * i, offset);
        offset += OFFLINE_RULE_ENTRY_LEN * s_.rule_cnt[i];
    }
    Offline_Pic_Store_Agc_Param(s_.agc_param, fixed + 96);
    std::memcpy(fixed + 108, s_.palette_info, 4);
    Offline_Pic_Store_Temp_Range(s_.temp_range, fixed + 112);
    put(fixed, sizeof fixed);
    // The lists must follow in index order, as the offsets above were computed that way. An empty
    // list copies nothing.
    for (int i = 0; i < 4; ++i)
        put(s_.rules[i], uint64_t{s_.rule_cnt[i]} * OFFLINE_RULE_ENTRY_LEN);
    sectionOffset_ += len;
    info.totalLen += len;
    return true;
}

// Fills slot 6 with a container that has its own descriptor table and may hold a second container.
// Nested sections put their descriptors into the table that holds them, but share the one running
// sectionOffset_, so their offsets still count from the information header.
bool PicWriter::writeExtension(OfflineTable& info)
{
    const OFFLINE_EXTEND_INFO& e = s_.offline_extend_info;
    OfflineTable ext;
    // The descriptor length covers only the head and the table header; the sections inside are
    // described in ext. openContainer() leaves the parent's total alone, so it is settled at the
    // end.
    if (!openContainer(info, 6, EN_OFF_LINE_EXTEND_PARAM_INFO, EXTEND_INFO_MAGIC_HEAD, OFFLINE_EXTEND_HEADER_LEN,
                       OFFLINE_SECTION_HEAD_LEN + OFFLINE_EXTEND_HEADER_LEN, &ext))
        return false;

    struct Fixed {
        uint8_t flag;
        int slot;
        uint8_t type;
        const char* magic;
        const uint8_t* body;
        uint32_t len;
    };
    // Array order is byte order in the picture, and slots need not follow it: slots 7 and 8 come
    // before slot 6. An empty client binary is skipped even when flagged, and its descriptor stays
    // zeroed as putTable() left it.
    const Fixed before[] = {
        {e.has_resulotion_fuse_flag, 0, EN_OFF_LINE_RESULATION_INFO, RESULOTION_INFO_MAGIC_HEAD,
         e.st_fuse_resulation_info, OFFLINE_RESOLUTION_INFO_LEN},
        {e.has_diff_param_flag, 1, EN_OFF_LINE_DIFF_TEMP_INFO, DIFF_TEMP_PARAM_MAGIC_HEAD, e.st_diff_temp_param,
         OFFLINE_DIFF_TEMP_LEN},
        {e.has_geography_flag, 2, EN_OFF_LINE_GEOGRAPHY_INFO, GEOGRAPHY_INFO_MAGIC_HEAD, e.st_geography_info,
         OFFLINE_GEOGRAPHY_LEN},
        {e.has_rise_param_flag, 3, EN_OFF_LINE_TEMP_RISE_INFO, TEMP_RISE_PARM_MAGIC_HEAD, e.st_temp_rise_param,
         OFFLINE_TEMP_RISE_LEN},
        {e.has_general_info_flag, 4, EN_OFF_LINE_GENERAL_INFO, GEGERAL_INFO_MAGIC_HEAD, e.st_genaral_info,
         OFFLINE_GENERAL_INFO_LEN},
        {e.has_diagnosis_result_info_flag, 5, EN_OFF_LINE_DIAGNOSIS_RESULT_INFO, DIAGNOSIS_RESULT_MAGIC_HEAD,
         e.st_diagnosis_result_info, OFFLINE_DIAGNOSIS_RESULT_LEN},
        {static_cast<uint8_t>(e.has_client_fusion_bin_flag && e.st_client_fusion_bin_param.length != 0), 7,
         EN_OFF_LINE_CLIENT_FUSION_BIN_PARAM, CLINET_FUSION_BIN_MAGIC_HEAD, e.st_client_fusion_bin_param.data,
         e.st_client_fusion_bin_param.length},
        {static_cast<uint8_t>(e.has_client_isp_bin_flag && e.st_client_isp_bin_param.length != 0), 8,
         EN_OFF_LINE_CLIENT_ISP_BIN_PARAM, CLINET_ISP_BIN_MAGIC_HEAD, e.st_client_isp_bin_param.data,
         e.st_client_isp_bin_param.length},
        {e.has_diagnosis_result_info_ex_flag, 6, EN_OFF_LINE_DIAGNOSIS_RESULT_INFO_EX, DIAGNOSIS_RESULT_EX_MAGIC_HEAD,
         e.st_diagnosis_result_info_ex, OFFLINE_DIAGNOSIS_RESULT_EX_LEN},
    };
    for (const Fixed& f : before)
        if (f.flag && !section(ext, f.slot, f.type, f.magic, 0, f.body, f.len))
            return false;

    if (e.has_extend_param_ex2_flag) {
        OfflineTable ex2;
        if (!openContainer(ext, 9, EN_OFF_LINE_EXTEND_EX2_PARAM_INFO, EXTEND_PARAM_EX2_MAGIC_HEAD,
                           OFFLINE_EXTEND_EX2_HEADER_LEN, OFFLINE_SECTION_HEAD_LEN + OFFLINE_EXTEND_EX2_HEADER_LEN, &ex2))
            return false;
        if (s_.has_ssid_info_flag
            && !section(ex2, 0, EN_OFF_LINE_SSID_INFO, EXTEND_SSID_INFO_MAGIC_INFO, 0, s_.st_ssid_info,
                        OFFLINE_SSID_INFO_LEN))
            return false;
        if (s_.has_general_info_ex2_flag
            && !section(ex2, 1, EN_OFF_LINE_GENERAL_INTO_EX2, GENERAL_INTO_EX2_MAGIC_HEAD, 0, s_.st_general_info_ex2,
                        OFFLINE_GENERAL_INFO_EX2_LEN))
            return false;
        // Close the inner container before adding it. Its total covers its table header and
        // sections but not the section head in front, hence the extra head: with 28 bytes of head,
        // an inner total of 100 adds 128 to ext.
        finish(ex2);
        ext.totalLen += ex2.totalLen + OFFLINE_SECTION_HEAD_LEN;
    }
    finish(ext);
    info.totalLen += ext.totalLen + OFFLINE_SECTION_HEAD_LEN;
    return true;
}

// Each failure here means lack of room, hence the single error code. A failed run may leave part
// of a picture in the buffer; offline_generate() then reports length 0.
int32_t PicWriter::run(uint64_t* written)
{
    constexpr int32_t kFull = OFFLINE_PIC_BUF_OUT_OF_MEMORY_ERR;
    if (!putJpeg(s_.has_thermal_JPEG_flag, s_.thermal_JPEG) || !putJpeg(s_.has_visible_JPEG_flag, s_.visible_JPEG))
        return kFull;
    if (s_.has_rawData_flag) {
        // One check covers the raw block and the information header behind it, as neither
        // putRawPack() nor putTable() checks for itself.
        if (!room(uint64_t{s_.rawData.raw_data_len} + OFFLINE_RAW_HEAD_LEN + OFFLINE_INFO_HEADER_LEN))
            return kFull;
        // The pack header is passed by value, so its totalLen is set in a copy and the record
        // keeps its own.
        putRawPack(s_.ifr_raw_pack_header, s_.rawData);
    } else if (!room(OFFLINE_INFO_HEADER_LEN)) {
        return kFull;
    }
    OfflineTable info = putTable(RAW_DATA_INFO_MAGIC_HEAD, OFFLINE_INFO_HEADER_LEN);

    if (s_.has_temp_info_flag && !writeTemp(info))
        return kFull;
    if (!sharedSections(info, s_))
        return kFull;
    const CalibrationPart calibration = calibrationOf(s_);
    // For an empty part the data pointer is null; section() then writes just a head, since put()
    // skips the copy for length 0.
    if (calibration.written
        && !section(info, 5, EN_OFF_LINE_DATA_CALIBRATION, CALIBRATION_INFO_MAGIC_HEAD, 0, calibration.data,
                    calibration.length))
        return kFull;
    if (s_.has_extend_info_flag && !writeExtension(info))
        return kFull;
    if (s_.has_body_param_info_flag
        && !section(info, 7, EN_OFF_LINE_DATA_BODY_PARAM, BODY_PARAM_INFO_MAGIC_HEAD, 0, s_.body_param_info,
                    OFFLINE_BODY_PARAM_LEN))
        return kFull;
    if (s_.has_bios_info_flag
        && !section(info, 8, EN_OFF_LINE_DATA_BIOS_INFO, BIOS_INFO_MAGIC_HEAD, 0, s_.bios_info, OFFLINE_BIOS_INFO_LEN))
        return kFull;

    // The identify trailer is written always and not counted in total_len.
    if (!putTrailer(OFFLINE_PIC_RADIOMETRIC_TAG))
        return kFull;
    finish(info);
    *written = pos_;
    return OFFLINE_PIC_OK;
}

} // namespace

// A failure leaves *length untouched, unlike Offline_Pic_Generate_V2(), which sets it to 0.
int32_t Offline_Pic_Get_Size(const FRAME_LOAD_INFO* source, uint32_t* length)
{
    return offline_get_size(source, length, recordWritable, sizeOf);
}

// *length goes in as the capacity of the buffer and comes back as the bytes written. The record is
// checked here again, so no size call has to come first.
int32_t Offline_Pic_Generate_V2(const FRAME_LOAD_INFO* source, uint8_t* buffer, int32_t* length)
{
    return offline_generate<PicWriter>(source, buffer, length, recordWritable, sizeOf);
}

// Decodes the picture, may change one field, and generates it again in place. *length is both the
// picture's length and the room for the result. diag_result must not be null in any mode, though
// only mode 0 reads it.
int32_t Offline_Pic_Write_info(uint8_t* picture, int32_t* length, int32_t mode, const int32_t* diag_result)
{
    if (!picture || !length || !diag_result)
        return OFFLINE_PIC_BUF_ERR;
    auto record = std::make_unique<FRAME_LOAD_INFO>();
    if (Offline_Pic_Decompose_V2(picture, *length, record.get()) != OFFLINE_PIC_OK)
        return OFFLINE_PIC_WRITE_DECOMPOSE_ERR;
    // No flag is set here: the value reaches the output only if the decoded record flags both the
    // extension and its diagnosis section.
    if (mode == 0)
        offline_st_i32(record->offline_extend_info.st_diagnosis_result_info + OFFLINE_DIAGNOSIS_DIAG_RESULT,
                       *diag_result);
    // The record points into `picture`; generate elsewhere and copy back only on success.
    std::vector<uint8_t> scratch(static_cast<size_t>(*length));
    // Capacity on the way in, size on the way out. It cannot come back larger than *length, so the
    // copy below stays within the picture.
    int32_t written = *length;
    if (Offline_Pic_Generate_V2(record.get(), scratch.data(), &written) != OFFLINE_PIC_OK)
        return OFFLINE_PIC_WRITE_GENERATE_ERR;
    std::memcpy(picture, scratch.data(), static_cast<size_t>(written));
    *length = written;
    return OFFLINE_PIC_OK;
}
