// Reader, writer and size function of the acoustic picture variant.
#include "engine/offline_aic.h"

#include <cstring>

#include "engine/offline_bytes.h"
#include "engine/offline_pic_scan.h"
#include "engine/offline_section_writer.h"

namespace {

// Reads, sizes and writes a picture file that carries acoustic data behind its JPEGs. The writer's
// order is up to two JPEGs, a raw or PCM block, an information header with numbered slots, the
// sections entered in those slots, and a trailer. Reading has two stages: the first passes the
// JPEGs and the block and reports where the header starts, the second lets AicReader follow the
// slots. For writing, aicWritable checks the source, aicSize computes the space and AicWriter
// emits the parts. Slot numbers and lengths must agree across reader, size function and writer.
constexpr uint32_t kRemarkMin = OFFLINE_SECTION_HEAD_LEN + OFFLINE_REMARK_HEAD_LEN;          // 44
constexpr uint32_t kAccAlgMin = OFFLINE_SECTION_HEAD_LEN + OFFLINE_AIC_ACC_ALG_CFG_LEN;       // 108
// Magic plus the fixed PCM head; the payload starts at this offset within the block.
constexpr uint32_t kPcmBlockHead = 4 + OFFLINE_AIC_PCM_HEAD_LEN;                              // 92

} // namespace

// First reading stage: the JPEGs, then one block that is raw or PCM, told apart by its four magic
// bytes. Payloads are not copied: the pointers put into dst lead into data, which must stay alive
// as long as they are used.
int32_t Offline_Aic_Pic_Decompose_Thm_Vis_Raw(const uint8_t* data, int32_t length, int32_t* scan_pos,
                                              int32_t* header_pos, AIC_FRAME_LOAD_INFO* dst)
{
    uint64_t p = 0;
    const int32_t st = offline_take_jpegs(data, length, scan_pos, header_pos, dst, &AIC_FRAME_LOAD_INFO::aic_JPEG,
                                          &AIC_FRAME_LOAD_INFO::has_aic_JPEG_flag, &p);
    if (st != OFFLINE_PIC_OK)
        return st;
    const uint64_t len = static_cast<uint64_t>(length);
    // The block is required, so a file that ends after its JPEGs is refused.
    if (p >= len)
        return OFFLINE_PIC_RAW_DATA_ERR;
    // First byte after the block. Both output positions receive it, since the information header
    // is expected there.
    uint64_t end;
    // Each read is preceded by its own bounds test: the four magic bytes, then the fixed head,
    // then the payload.
    if (offline_fits(p, 4, len) && offline_is_magic(data + p, IMAGE_RAW_DATA_MAGIC_HEAD)) {
        if (!offline_fits(p, OFFLINE_RAW_HEAD_LEN, len))
            return OFFLINE_PIC_RAW_DATA_ERR;
        Offline_Pic_Load_Raw_Pack_Header(data + p + 4, &dst->ifr_raw_pack_header);
        const uint32_t n = dst->ifr_raw_pack_header.totalLen;
        // n comes from the file and may be any 32-bit value. p is 64 bits wide, so the sum cannot
        // wrap before it is compared with len.
        if (!offline_fits(p + OFFLINE_RAW_HEAD_LEN, n, len))
            return OFFLINE_PIC_RAW_DATA_ERR;
        dst->rawData.raw_data_len = n;
        dst->rawData.data = data + p + OFFLINE_RAW_HEAD_LEN;
        // 1 stands for a raw block and 2 for PCM; aicSize and AicWriter branch on the same values.
        dst->has_raw_data_flag = 1;
        end = p + OFFLINE_RAW_HEAD_LEN + n;
    } else if (offline_fits(p, 4, len) && offline_is_magic(data + p, AIC_PCM_DATA_MAGIC_HEAD)) {
        if (!offline_fits(p, kPcmBlockHead, len))
            return OFFLINE_AIC_RAW_PCM_ERR;
        std::memcpy(dst->pcm_head, data + p + 4, OFFLINE_AIC_PCM_HEAD_LEN);
        // The payload length is a word inside the head that was just copied; AicWriter::writeBlock
        // fills the same word.
        const uint32_t n = offline_ld_u32(dst->pcm_head + OFFLINE_AIC_PCM_LENGTH_WORD);
        if (!offline_fits(p + kPcmBlockHead, n, len))
            return OFFLINE_AIC_RAW_PCM_ERR;
        dst->pcm_data.pcm_data_len = n;
        dst->pcm_data.data = data + p + kPcmBlockHead;
        dst->has_raw_data_flag = 2;
        end = p + kPcmBlockHead + n;
    } else {
        OFFLINE_LOG(OFFLINE_LOG_ERROR,
                    "IMAGE_RAW_DATA_MAGIC_HEAD != magic or AIC_PCM_DATA_MAGIC_HEAD != magic");
        return OFFLINE_AIC_RAW_PCM_ERR;
    }
    *scan_pos = static_cast<int32_t>(end);
    *header_pos = static_cast<int32_t>(end);
    return OFFLINE_PIC_OK;
}

namespace {

// Second reading stage. The base class supplies the slot lookup and the checks of bounds, head and
// version; this class decides which slots are required, which versions are accepted and which
// error each section gives. It fills dst_ but does not own it.
class AicReader : public OfflineSectionReader {
public:
    AicReader(const uint8_t* data, uint64_t length, uint64_t header, AIC_FRAME_LOAD_INFO* dst)
        : OfflineSectionReader(data, length, header), dst_(dst)
    {
    }

    int32_t run();

private:
    // A section with a fixed body: type/magic/bounds failures give `status`; a version not
    // accepted sets the word to -1 and gives `versionStatus` (0: skipped).
    int32_t fixed(const OfflineSlot& s, int type, const char* magic, int32_t status, uint8_t* body, uint32_t size,
                  int32_t* word, uint8_t* flag, int32_t versionStatus, bool fusionVersions = false);
    int32_t readExtension();

    AIC_FRAME_LOAD_INFO* dst_;
};

// The order is head, version, body, flag, so the flag is raised only after the body was copied.
// With versionStatus OK an unknown version is no error: the word becomes -1, the flag is not
// raised and the caller carries on.
int32_t AicReader::fixed(const OfflineSlot& s, int type, const char* magic, int32_t status, uint8_t* body,
                         uint32_t size, int32_t* word, uint8_t* flag, int32_t versionStatus, bool fusionVersions)
{
    if (!headOk(s, type, magic))
        return status;
    const uint32_t ver = version(s);
    *word = static_cast<int32_t>(ver);
    // Version 0 is accepted for every section read through here; only the fusion call in run
    // allows a second value.
    const bool accepted = ver == 0 || (fusionVersions && ver == OFFLINE_FUSION_VERSION_WRITTEN);
    if (!accepted) {
        *word = -1;
        return versionStatus;
    }
    if (!copyBody(s, body, size))
        return status;
    if (flag)
        *flag = 1;
    return OFFLINE_PIC_OK;
}

// The extension is a section holding a slot table of its own with two optional entries. A missing
// extension is no error. With a version other than 0 the inner table is not read, but the
// extension is still flagged as present.
int32_t AicReader::readExtension()
{
    const OfflineSlot s = slot(5);
    if (!s.present)
        return OFFLINE_PIC_OK;
    if (!headOk(s, EN_OFF_LINE_EXTEND_PARAM_INFO, EXTEND_INFO_MAGIC_HEAD))
        return OFFLINE_PIC_EXTEND_INFO_ERR;
    const uint32_t ver = version(s);
    dst_->extend_info_version = static_cast<int32_t>(ver);
    if (ver == 0) {
        // Inner slots are looked up relative to ext, the first byte after the section head, so the
        // inner header must fit before slotOf is used.
        const uint64_t ext = s.start + OFFLINE_SECTION_HEAD_LEN;
        if (!fits(ext, OFFLINE_AIC_EXTEND_HEADER_LEN))
            return OFFLINE_PIC_EXTEND_INFO_ERR;
        const OfflineSlot cfg = slotOf(ext, 0);
        // A missing sub-section is passed over, while a damaged one fails the whole read.
        if (cfg.present) {
            const int32_t st = fixed(cfg, EN_OFF_LINE_ACOUSTIC_CFG_PARAM_EX, ACOUSTIC_PARAM_EX_MAGIC_HEAD,
                                     OFFLINE_AIC_ACOUSTIC_CFG_EX_ERR, dst_->acoustic_cfg_param_ex,
                                     OFFLINE_AIC_ACOUSTIC_CFG_EX_LEN, &dst_->extend_info_version,
                                     &dst_->has_acoustic_cfg_param_ex_flag, OFFLINE_AIC_ACOUSTIC_CFG_EX_ERR);
            if (st != OFFLINE_PIC_OK)
                return st;
        }
        const OfflineSlot table = slotOf(ext, 1);
        if (table.present) {
            const int32_t st = fixed(table, EN_OFF_LINE_SENSITIVITY_MAPPING_TABLE, SENSITIVITY_MAPPING_TABLE_MAGIC_HEAD,
                                     OFFLINE_AIC_SENSITIVITY_TABLE_ERR, dst_->sensitivity_mapping_table,
                                     OFFLINE_AIC_SENSITIVITY_TABLE_LEN, &dst_->sensivity_mapping_table_version,
                                     &dst_->has_sensitivity_table_flag, OFFLINE_AIC_SENSITIVITY_TABLE_ERR);
            if (st != OFFLINE_PIC_OK)
                return st;
        }
    }
    // Also reached when neither sub-section was there, so consumers need the sub-sections' own
    // flags to know what was read.
    dst_->has_aic_extend_info_flag = 1;
    return OFFLINE_PIC_OK;
}

// Slots 0 and 1 must be present. The first error ends the run, and sections read up to then remain
// in dst_, so the status has to be checked before the result is used.
int32_t AicReader::run()
{
    // The fit test stands first so that the magic is not read beyond the end of the data.
    if (!fits(hdr_, OFFLINE_AIC_INFO_HEADER_LEN) || !offline_is_magic(d_ + hdr_, RAW_DATA_INFO_MAGIC_HEAD))
        return OFFLINE_PIC_RAW_DATA_ERR;
    AIC_FRAME_LOAD_INFO& r = *dst_;

    const OfflineSlot cfg = slot(0);
    if (!cfg.present) {
        // -1 keeps a missing section from being taken for one with version 0.
        r.acoustic_cfg_param_version = -1;
        return OFFLINE_AIC_NO_ACOUSTIC_CFG_ERR;
    }
    int32_t st = fixed(cfg, EN_OFF_LINE_ACOUSTIC_CFG_PARAM, ACOUSTIC_CFG_PARAM_MAGIC_HEAD, OFFLINE_AIC_ACOUSTIC_CFG_ERR,
                       r.acoustic_cfg_param, OFFLINE_AIC_ACOUSTIC_CFG_LEN, &r.acoustic_cfg_param_version,
                       &r.has_acoustic_cfg_param_flag, OFFLINE_AIC_ACOUSTIC_CFG_ERR);
    if (st != OFFLINE_PIC_OK)
        return st;

    const OfflineSlot device = slot(1);
    if (!device.present)
        return OFFLINE_PIC_SECTION_ERR;
    st = fixed(device, EN_OFF_LINE_DATA_DEVICE_INFO, DEVICE_INFO_MAGIC_HEAD, OFFLINE_PIC_SECTION_ERR, r.device_info,
               OFFLINE_DEVICE_INFO_LEN, &r.device_info_version, &r.has_device_info_flag, OFFLINE_PIC_SECTION_ERR);
    if (st != OFFLINE_PIC_OK)
        return st;

    const OfflineSlot fusion = slot(2);
    if (fusion.present) {
        // This section may have an unknown version without failing the file, because versionStatus
        // is OK.
        st = fixed(fusion, EN_OFF_LINE_DATA_COORDINATE, COORDINATE_PARAM_MAGIC_HEAD, OFFLINE_AIC_COORDINATE_ERR,
                   r.dsp_fusion_params, OFFLINE_FUSION_PARAM_LEN, &r.dsp_fusion_params_version,
                   &r.has_fusion_info_flag, OFFLINE_PIC_OK, true);
        if (st != OFFLINE_PIC_OK)
            return st;
    }

    if ((st = readRemarks(r, OFFLINE_AIC_TEXT_REMARK_ERR, OFFLINE_AIC_AUDIO_REMARK_ERR)) != OFFLINE_PIC_OK)
        return st;

    if ((st = readExtension()) != OFFLINE_PIC_OK)
        return st;

    // A PRPD section has a fixed head and data of variable size, so a length and a data pointer
    // are filled in besides the head.
    st = readReferenced(6, EN_OFF_LINE_PRPD_INFO, PRPD_IMAGE_INFO_MAGIC_HEAD, OFFLINE_AIC_PRPD_ERR, r.prpd_info.prpd_head,
                    OFFLINE_AIC_PRPD_HEAD_LEN, &r.prpd_info.prpd_length, &r.prpd_info.prpd_data,
                    &r.prpd_info_image_version, &r.has_pic_prpd_flag);
    if (st != OFFLINE_PIC_OK)
        return st;

    const OfflineSlot image = slot(7);
    if (!image.present) {
        // fixed leaves the same -1 for an unknown version, so this word does not tell a missing
        // section from an unsupported one.
        r.aic_image_cfg_version = -1;
    } else {
        st = fixed(image, EN_OFF_LINE_IMAGE_CFG, AIC_IMAGE_CFG_MAGIC_HEAD, OFFLINE_AIC_IMAGE_CFG_ERR, r.aic_image_cfg,
                   OFFLINE_AIC_IMAGE_CFG_LEN, &r.aic_image_cfg_version, &r.has_pic_aic_image_cfg_flag, OFFLINE_PIC_OK);
        if (st != OFFLINE_PIC_OK)
            return st;
    }

    // Detection result: written with version 1; versions 0 and 1 carry the body.
    const OfflineSlot detect = slot(8);
    if (!detect.present) {
        r.aic_pcm_cfg_version = -1;
    } else {
        if (!headOk(detect, EN_OFF_LINE_DETECT_RESULT, AIC_DETECT_RESULT_MAGIC_HEAD))
            return OFFLINE_AIC_DETECT_RESULT_ERR;
        // Raised before the version is known, unlike in fixed. For version 2 the flag is 1, the
        // word is -1 and no body is copied, so the word tells whether the body can be used.
        r.has_pic_aic_detect_result_flag = 1;
        const uint32_t ver = version(detect);
        if (ver == 0 || ver == 1) {
            if (!copyBody(detect, r.aic_detect_result, OFFLINE_AIC_DETECT_RESULT_LEN))
                return OFFLINE_AIC_DETECT_RESULT_ERR;
            r.aic_pcm_cfg_version = static_cast<int32_t>(ver);
        } else {
            r.aic_pcm_cfg_version = -1;
        }
    }

    const OfflineSlot alg = slot(9);
    if (!alg.present) {
        // Absence is recorded here as -1, and readReferenced runs only for a slot that is present.
        r.acc_alg_cfg_version = -1;
    } else {
        st = readReferenced(9, EN_OFF_LINE_ACC_ALG_CFG, AIC_ACC_ALG_MAGIC_HEAD, OFFLINE_AIC_ACC_ALG_ERR, r.acc_alg_cfg.cfg,
                        OFFLINE_AIC_ACC_ALG_CFG_LEN, &r.acc_alg_cfg.acc_data_length, &r.acc_alg_cfg.acc_data,
                        &r.acc_alg_cfg_version, &r.has_acc_alg_cfg_flag);
        if (st != OFFLINE_PIC_OK)
            return st;
    }

    // The tag comes last and its outcome does not change the status.
    readIdentify(&r.offine_pic_identify_version, r.pic_identify_tag, &r.has_pic_identify_flag);
    return OFFLINE_PIC_OK;
}

} // namespace

// Can be called without the first stage if the offset is known. The information header is located
// at data + header_offset; header itself only has to be non-null.
int32_t Offline_Aic_Pic_Decompose_Add_Data_Info(const uint8_t* data, const uint8_t* header, int32_t header_offset,
                                                int32_t length, AIC_FRAME_LOAD_INFO* dst)
{
    if (!data || !header)
        return OFFLINE_PIC_BUF_ERR;
    if (length <= 0)
        return OFFLINE_PIC_LENGTH_ERR;
    if (!dst)
        return OFFLINE_PIC_OUTPUT_PIC_INFO_ERR;
    if (header_offset < 0)
        return OFFLINE_PIC_RAW_DATA_ERR;
    // The casts depend on the sign tests above: a negative length or offset would turn into a huge
    // unsigned value.
    AicReader reader(data, static_cast<uint64_t>(length), static_cast<uint64_t>(header_offset), dst);
    return reader.run();
}

int32_t Offline_Aic_Pic_Decompose(const uint8_t* data, int32_t length, AIC_FRAME_LOAD_INFO* dst)
{
    // The helper receives both stages as callbacks and supplies the positions that link them.
    return offline_decompose(data, length, dst, Offline_Aic_Pic_Decompose_Thm_Vis_Raw, Offline_Aic_Pic_Decompose_Add_Data_Info);
}

// ---- Writing ------------------------------------------------------------------------------

namespace {

// Lists each part that the writer copies through a pointer, with its flag, length and data. Bodies
// stored as arrays inside the structure need no entry. A new pointer-based part has to be added
// here, in aicSize and in AicWriter.
bool aicWritable(const AIC_FRAME_LOAD_INFO& s)
{
    const auto part = offline_part_writable;
    return part(s.has_aic_JPEG_flag, s.aic_JPEG.length, s.aic_JPEG.data)
        && part(s.has_visible_JPEG_flag, s.visible_JPEG.length, s.visible_JPEG.data)
        && part(s.has_raw_data_flag == 1, s.rawData.raw_data_len, s.rawData.data)
        && part(s.has_raw_data_flag == 2, s.pcm_data.pcm_data_len, s.pcm_data.data)
        && part(s.has_text_remark_flag, s.text_remark_info.text_file_length, s.text_remark_info.text_file_data)
        && part(s.has_audio_remark_flag, s.audio_remark_info.audio_file_length, s.audio_remark_info.audio_file_data)
        && part(s.has_pic_prpd_flag, s.prpd_info.prpd_length, s.prpd_info.prpd_data)
        && part(s.has_acc_alg_cfg_flag, s.acc_alg_cfg.acc_data_length, s.acc_alg_cfg.acc_data);
}

// The generator's own size: the information header and the trailer are always written.
uint64_t aicSize(const AIC_FRAME_LOAD_INFO& s)
{
    // The sum is 64 bits wide because several 32-bit lengths together can exceed 32 bits.
    uint64_t n = 0;
    if (s.has_aic_JPEG_flag)
        n += static_cast<uint64_t>(s.aic_JPEG.length);
    if (s.has_visible_JPEG_flag)
        n += static_cast<uint64_t>(s.visible_JPEG.length);
    // The fixed amounts equal those writeBlock asks room for: 4 + 160 for raw and 4 + 220 for PCM.
    if (s.has_raw_data_flag == 1)
        n += uint64_t{s.rawData.raw_data_len} + 164;
    else if (s.has_raw_data_flag == 2)
        n += uint64_t{s.pcm_data.pcm_data_len} + 224;
    if (s.has_acoustic_cfg_param_flag)
        n += OFFLINE_SECTION_HEAD_LEN + OFFLINE_AIC_ACOUSTIC_CFG_LEN;
    n += offline_shared_sections_size(s);
    // Sub-sections count only inside an extension, just as the writer emits them only there.
    if (s.has_aic_extend_info_flag) {
        n += OFFLINE_SECTION_HEAD_LEN + OFFLINE_AIC_EXTEND_HEADER_LEN;
        if (s.has_acoustic_cfg_param_ex_flag)
            n += OFFLINE_SECTION_HEAD_LEN + OFFLINE_AIC_ACOUSTIC_CFG_EX_LEN;
        if (s.has_sensitivity_table_flag)
            n += OFFLINE_SECTION_HEAD_LEN + OFFLINE_AIC_SENSITIVITY_TABLE_LEN;
    }
    // Empty data adds nothing, matching the test in writeSections; 1000 bytes of data add 1044.
    if (s.has_pic_prpd_flag && s.prpd_info.prpd_length != 0)
        n += uint64_t{s.prpd_info.prpd_length} + kRemarkMin;
    if (s.has_pic_aic_image_cfg_flag)
        n += OFFLINE_SECTION_HEAD_LEN + OFFLINE_AIC_IMAGE_CFG_LEN;
    if (s.has_pic_aic_detect_result_flag)
        n += OFFLINE_SECTION_HEAD_LEN + OFFLINE_AIC_DETECT_RESULT_LEN;
    if (s.has_acc_alg_cfg_flag)
        n += uint64_t{s.acc_alg_cfg.acc_data_length} + kAccAlgMin;
    if (s.has_pic_identify_flag)
        n += OFFLINE_IDENTIFY_LEN;
    // Added in every case. With neither a block nor the identify tag, 100 + 76 = 176 bytes are
    // counted here; with the tag it is 100 + 32, as the tag's own length was added above.
    n += 100;
    // Without raw or PCM block the sum above misses part of the header and trailer, which
    // are written always: add what is missing.
    if (s.has_raw_data_flag != 1 && s.has_raw_data_flag != 2)
        n += s.has_pic_identify_flag ? 32 : 76;
    return n;
}

// Emits the file from front to back, with pos_ as the write position in a buffer of fixed
// capacity. The source is held by reference and must outlive the writer.
class AicWriter : public OfflineSectionWriter {
public:
    AicWriter(const AIC_FRAME_LOAD_INFO& src, uint8_t* out, uint64_t capacity)
        : OfflineSectionWriter(out, capacity, OFFLINE_AIC_INFO_HEADER_LEN), s_(src)
    {
    }

    int32_t run(uint64_t* written);

private:
    bool writeBlock();
    bool writeSections(OfflineTable& info);

    const AIC_FRAME_LOAD_INFO& s_;
};

// False means that room is lacking. A source without a block writes nothing and still returns
// true.
bool AicWriter::writeBlock()
{
    if (s_.has_raw_data_flag == 1) {
        const uint32_t n = s_.rawData.raw_data_len;
        if (!room(4 + uint64_t{n} + 160))
            return false;
        putRawPack(s_.ifr_raw_pack_header, s_.rawData);
    } else if (s_.has_raw_data_flag == 2) {
        const uint32_t n = s_.pcm_data.pcm_data_len;
        // More is asked for than the block itself takes: 1000 PCM bytes occupy 1092, but 1224 must
        // be free, the same figure aicSize counts.
        if (!room(4 + uint64_t{n} + 220))
            return false;
        std::memcpy(out_ + pos_, AIC_PCM_DATA_MAGIC_HEAD, 4);
        std::memcpy(out_ + pos_ + 4, s_.pcm_head, OFFLINE_AIC_PCM_HEAD_LEN);
        // The head is copied as it stands, then its length word is replaced by the real payload
        // length, from which the reader finds the end of the block. The offset is relative to the
        // block start, so this must happen before pos_ moves.
        offline_st_u32(out_ + pos_ + 4 + OFFLINE_AIC_PCM_LENGTH_WORD, n);
        pos_ += kPcmBlockHead;
        put(s_.pcm_data.data, n);
    }
    return true;
}

// Each section is skipped when its flag is clear, and the first one that does not fit ends the
// function with false. The number after the table is the slot that AicReader looks up, so both
// sides must be changed together.
bool AicWriter::writeSections(OfflineTable& info)
{
    const AIC_FRAME_LOAD_INFO& s = s_;
    // The acoustic configuration's head says 28 bytes whatever its body holds.
    if (s.has_acoustic_cfg_param_flag
        && !section(info, 0, EN_OFF_LINE_ACOUSTIC_CFG_PARAM, ACOUSTIC_CFG_PARAM_MAGIC_HEAD, 0, s.acoustic_cfg_param,
                    OFFLINE_AIC_ACOUSTIC_CFG_LEN, nullptr, 0, 28))
        return false;
    if (!sharedSections(info, s))
        return false;
    if (s.has_aic_extend_info_flag) {
        // The descriptor says 148 whatever the sub-sections add.
        OfflineTable ext;
        if (!openContainer(info, 5, EN_OFF_LINE_EXTEND_PARAM_INFO, EXTEND_INFO_MAGIC_HEAD, OFFLINE_AIC_EXTEND_HEADER_LEN,
                           OFFLINE_SECTION_HEAD_LEN + OFFLINE_AIC_EXTEND_HEADER_LEN, &ext))
            return false;
        // Entries 0 and 1 here belong to the inner table ext, not to info; readExtension looks for
        // them there.
        if (s.has_acoustic_cfg_param_ex_flag
            && !section(ext, 0, EN_OFF_LINE_ACOUSTIC_CFG_PARAM_EX, ACOUSTIC_PARAM_EX_MAGIC_HEAD, 0,
                        s.acoustic_cfg_param_ex, OFFLINE_AIC_ACOUSTIC_CFG_EX_LEN))
            return false;
        if (s.has_sensitivity_table_flag
            && !section(ext, 1, EN_OFF_LINE_SENSITIVITY_MAPPING_TABLE, SENSITIVITY_MAPPING_TABLE_MAGIC_HEAD, 0,
                        s.sensitivity_mapping_table, OFFLINE_AIC_SENSITIVITY_TABLE_LEN))
            return false;
        // Inner sections are entered in ext, so the outer total has to be raised by hand, by the
        // inner total plus one section head.
        finish(ext);
        info.totalLen += ext.totalLen + OFFLINE_SECTION_HEAD_LEN;
    }
    const OFFLINE_PRPD_INFO& prpd = s.prpd_info;
    // A flagged part without data is left out, as aicSize assumes.
    if (s.has_pic_prpd_flag && prpd.prpd_length != 0
        && !section(info, 6, EN_OFF_LINE_PRPD_INFO, PRPD_IMAGE_INFO_MAGIC_HEAD, 0, prpd.prpd_head,
                    OFFLINE_AIC_PRPD_HEAD_LEN, prpd.prpd_data, prpd.prpd_length))
        return false;
    if (s.has_pic_aic_image_cfg_flag
        && !section(info, 7, EN_OFF_LINE_IMAGE_CFG, AIC_IMAGE_CFG_MAGIC_HEAD, 0, s.aic_image_cfg,
                    OFFLINE_AIC_IMAGE_CFG_LEN))
        return false;
    // The version passed here is 1, while the neighbouring sections pass 0; AicReader::run accepts
    // both for this slot.
    if (s.has_pic_aic_detect_result_flag
        && !section(info, 8, EN_OFF_LINE_DETECT_RESULT, AIC_DETECT_RESULT_MAGIC_HEAD, 1, s.aic_detect_result,
                    OFFLINE_AIC_DETECT_RESULT_LEN))
        return false;
    const OFFLINE_ACC_ALG_CFG& alg = s.acc_alg_cfg;
    if (s.has_acc_alg_cfg_flag && alg.acc_data_length != 0) {
        // The source is const, so a length word that disagrees with the real data length is
        // corrected in a local copy. The mismatch is logged and writing goes on.
        uint8_t cfg[OFFLINE_AIC_ACC_ALG_CFG_LEN];
        std::memcpy(cfg, alg.cfg, sizeof cfg);
        if (offline_ld_u32(cfg + OFFLINE_AIC_ACC_DATA_LEN_WORD) != alg.acc_data_length) {
            OFFLINE_LOG(OFFLINE_LOG_ERROR, "acc_alg_cfg.acc_data_len ERROR.");
            offline_st_u32(cfg + OFFLINE_AIC_ACC_DATA_LEN_WORD, alg.acc_data_length);
        }
        // The head's data_len counts 96 bytes before the data, not 80.
        if (!section(info, 9, EN_OFF_LINE_ACC_ALG_CFG, AIC_ACC_ALG_MAGIC_HEAD, 0, cfg, sizeof cfg, alg.acc_data,
                     alg.acc_data_length, int64_t{alg.acc_data_length} + 96))
            return false;
    }
    return true;
}

// Parts go out in file order. The table is placed before its sections because they are entered in
// it as they are written, and finish comes last, once the totals have stopped growing. Each
// failure is reported as a full buffer, and *written is then left unset.
int32_t AicWriter::run(uint64_t* written)
{
    constexpr int32_t kFull = OFFLINE_PIC_BUF_OUT_OF_MEMORY_ERR;
    if (!putJpeg(s_.has_aic_JPEG_flag, s_.aic_JPEG) || !putJpeg(s_.has_visible_JPEG_flag, s_.visible_JPEG))
        return kFull;
    // Room for the information header is confirmed before putTable writes it.
    if (!writeBlock() || !room(OFFLINE_AIC_INFO_HEADER_LEN))
        return kFull;
    OfflineTable info = putTable(RAW_DATA_INFO_MAGIC_HEAD, OFFLINE_AIC_INFO_HEADER_LEN);
    if (!writeSections(info) || !putTrailer(OFFLINE_PIC_ACOUSTIC_TAG))
        return kFull;
    finish(info);
    *written = pos_;
    return OFFLINE_PIC_OK;
}

} // namespace

// Uses the same check and size function as Offline_Aic_Pic_Generate, so both judge and measure a
// source alike.
int32_t Offline_Aic_Pic_Get_Size(const AIC_FRAME_LOAD_INFO* source, uint32_t* length)
{
    return offline_get_size(source, length, aicWritable, aicSize);
}

// The helper is a template over the writer class, so AicWriter has to keep the constructor and the
// run signature that it expects.
int32_t Offline_Aic_Pic_Generate(const AIC_FRAME_LOAD_INFO* source, uint8_t* buffer, int32_t* length)
{
    return offline_generate<AicWriter>(source, buffer, length, aicWritable, aicSize);
}
