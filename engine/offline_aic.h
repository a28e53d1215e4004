// Acoustic variant of the picture container: acoustic JPEG, optional visible JPEG, a raw
// block "HDRI" or a PCM block "IDRA", a ten-slot information header with the acoustic
// sections, and the identify trailer "ACOUSTICDEVIMAGE". Same conventions as
// engine/offline_pic.h (caller memory, statuses, 64-bit bounds checks).
#pragma once

#include <cstdint>

#include "engine/offline_pic.h"

// Status codes of the acoustic functions.
constexpr int32_t OFFLINE_AIC_ACOUSTIC_CFG_ERR = 86;
constexpr int32_t OFFLINE_AIC_RAW_PCM_ERR = 98;
constexpr int32_t OFFLINE_AIC_COORDINATE_ERR = 101;
constexpr int32_t OFFLINE_AIC_AUDIO_REMARK_ERR = 102;
constexpr int32_t OFFLINE_AIC_TEXT_REMARK_ERR = 103;
constexpr int32_t OFFLINE_AIC_NO_ACOUSTIC_CFG_ERR = 105;
constexpr int32_t OFFLINE_AIC_PRPD_ERR = 106;
constexpr int32_t OFFLINE_AIC_IMAGE_CFG_ERR = 107;
constexpr int32_t OFFLINE_AIC_ACC_ALG_ERR = 108;
constexpr int32_t OFFLINE_AIC_DETECT_RESULT_ERR = 109;
constexpr int32_t OFFLINE_AIC_ACOUSTIC_CFG_EX_ERR = 110;
constexpr int32_t OFFLINE_AIC_SENSITIVITY_TABLE_ERR = 112;

#define AIC_PCM_DATA_MAGIC_HEAD "IDRA"
#define ACOUSTIC_CFG_PARAM_MAGIC_HEAD "HPRH"
#define PRPD_IMAGE_INFO_MAGIC_HEAD "MIIP"
#define AIC_IMAGE_CFG_MAGIC_HEAD "MCIA"
#define AIC_DETECT_RESULT_MAGIC_HEAD "MRDA"
#define AIC_ACC_ALG_MAGIC_HEAD "JDRA"
#define ACOUSTIC_PARAM_EX_MAGIC_HEAD "HRRH"
#define SENSITIVITY_MAPPING_TABLE_MAGIC_HEAD "MTMS"

enum {
    EN_OFF_LINE_ACOUSTIC_CFG_PARAM = 17,
    EN_OFF_LINE_PRPD_INFO = 24,
    EN_OFF_LINE_IMAGE_CFG = 25,
    EN_OFF_LINE_DETECT_RESULT = 26,
    EN_OFF_LINE_ACC_ALG_CFG = 27,
    EN_OFF_LINE_ACOUSTIC_CFG_PARAM_EX = 28,
    EN_OFF_LINE_SENSITIVITY_MAPPING_TABLE = 29,
};

constexpr uint32_t OFFLINE_AIC_INFO_HEADER_LEN = 132;   // ten slots
constexpr uint32_t OFFLINE_AIC_EXTEND_HEADER_LEN = 120; // nine slots
constexpr uint32_t OFFLINE_AIC_PCM_HEAD_LEN = 88;       // after the magic
constexpr uint32_t OFFLINE_AIC_PCM_LENGTH_WORD = 20;    // inside the PCM head
constexpr uint32_t OFFLINE_AIC_ACOUSTIC_CFG_LEN = 1652;
constexpr uint32_t OFFLINE_AIC_ACOUSTIC_CFG_EX_LEN = 84;
constexpr uint32_t OFFLINE_AIC_SENSITIVITY_TABLE_LEN = 16;
constexpr uint32_t OFFLINE_AIC_IMAGE_CFG_LEN = 228;
constexpr uint32_t OFFLINE_AIC_DETECT_RESULT_LEN = 40;
constexpr uint32_t OFFLINE_AIC_ACC_ALG_CFG_LEN = 80;
constexpr uint32_t OFFLINE_AIC_ACC_DATA_LEN_WORD = 56;  // acc_data_len inside the configuration
constexpr uint32_t OFFLINE_AIC_PRPD_HEAD_LEN = 16;

struct OFFLINE_PCM_DATA_INFO {
    uint32_t pcm_data_len;
    const uint8_t* data;
};

struct OFFLINE_PRPD_INFO {
    uint8_t prpd_head[OFFLINE_AIC_PRPD_HEAD_LEN];
    uint32_t prpd_length;
    const uint8_t* prpd_data;
};

struct OFFLINE_ACC_ALG_CFG {
    uint8_t cfg[OFFLINE_AIC_ACC_ALG_CFG_LEN];  // acc_data_len at OFFLINE_AIC_ACC_DATA_LEN_WORD
    uint32_t acc_data_length;
    const uint8_t* acc_data;
};

// One decomposed acoustic picture. The block after the JPEGs is described by the raw-block
// fields (has_raw_data_flag 1) or by the PCM fields (has_raw_data_flag 2).
struct AIC_FRAME_LOAD_INFO {
    uint8_t has_aic_JPEG_flag;
    uint8_t has_visible_JPEG_flag;
    uint8_t has_raw_data_flag;  // 0 none, 1 raw block, 2 PCM block
    uint8_t has_acoustic_cfg_param_flag;
    uint8_t has_device_info_flag;
    uint8_t has_fusion_info_flag;
    uint8_t has_audio_remark_flag;
    uint8_t has_text_remark_flag;
    uint8_t has_aic_extend_info_flag;
    uint8_t has_pic_identify_flag;
    uint8_t has_pic_prpd_flag;
    uint8_t has_pic_aic_image_cfg_flag;
    uint8_t has_pic_aic_detect_result_flag;
    uint8_t has_acc_alg_cfg_flag;

    OFFLINE_JPEG_INFO aic_JPEG;
    OFFLINE_JPEG_INFO visible_JPEG;

    OFFLINE_IFR_RAW_PACK_HEADER ifr_raw_pack_header;
    OFFLINE_RAW_DATA_INFO rawData;
    uint8_t pcm_head[OFFLINE_AIC_PCM_HEAD_LEN];
    OFFLINE_PCM_DATA_INFO pcm_data;

    uint8_t acoustic_cfg_param[OFFLINE_AIC_ACOUSTIC_CFG_LEN];
    uint8_t device_info[OFFLINE_DEVICE_INFO_LEN];
    uint8_t dsp_fusion_params[OFFLINE_FUSION_PARAM_LEN];
    OFFLINE_AUDIO_REMARK_INFO audio_remark_info;
    OFFLINE_TEXT_REMARK_INFO text_remark_info;

    uint8_t extend_reserved;
    uint8_t has_acoustic_cfg_param_ex_flag;
    uint8_t has_sensitivity_table_flag;
    uint8_t acoustic_cfg_param_ex[OFFLINE_AIC_ACOUSTIC_CFG_EX_LEN];
    uint8_t sensitivity_mapping_table[OFFLINE_AIC_SENSITIVITY_TABLE_LEN];
    uint8_t pic_identify_tag[16];

    int32_t acoustic_cfg_param_version;
    int32_t device_info_version;
    int32_t dsp_fusion_params_version;
    int32_t text_remark_info_version;
    int32_t audio_remark_info_version;
    int32_t extend_info_version;
    int32_t sensivity_mapping_table_version;
    int32_t offine_pic_identify_version;
    int32_t prpd_info_image_version;
    int32_t aic_image_cfg_version;
    int32_t aic_pcm_cfg_version;  // the detection result's
    int32_t acc_alg_cfg_version;

    OFFLINE_PRPD_INFO prpd_info;
    uint8_t aic_image_cfg[OFFLINE_AIC_IMAGE_CFG_LEN];
    uint8_t aic_detect_result[OFFLINE_AIC_DETECT_RESULT_LEN];
    OFFLINE_ACC_ALG_CFG acc_alg_cfg;
};

// 0; 32 null buffer, 33 length 0, 37 null record, 53 split failed, 64 header refused.
int32_t Offline_Aic_Pic_Decompose(const uint8_t* data, int32_t length, AIC_FRAME_LOAD_INFO* dst);

// Splits the JPEGs and the raw or PCM block; on success both positions hold the offset of
// the information header. 50 first JPEG's markers missing, 64 nothing after the JPEGs or a
// raw block past the buffer, 98 neither block or a PCM block past the buffer.
int32_t Offline_Aic_Pic_Decompose_Thm_Vis_Raw(const uint8_t* data, int32_t length, int32_t* scan_pos,
                                              int32_t* header_pos, AIC_FRAME_LOAD_INFO* dst);

// Decodes the ten-slot information header at data + header_offset (`header`), its sections
// and the identify trailer at the end of the `length`-byte buffer.
int32_t Offline_Aic_Pic_Decompose_Add_Data_Info(const uint8_t* data, const uint8_t* header, int32_t header_offset,
                                                int32_t length, AIC_FRAME_LOAD_INFO* dst);

// Writes the record; *length in: capacity, out: bytes written (0 on every failure).
// 32 null buffer or length, 33 capacity 0, 36 null or unwritable record, 40 too small.
int32_t Offline_Aic_Pic_Generate(const AIC_FRAME_LOAD_INFO* source, uint8_t* buffer, int32_t* length);

// Size to allocate for Offline_Aic_Pic_Generate. 36 null argument or unwritable record.
int32_t Offline_Aic_Pic_Get_Size(const AIC_FRAME_LOAD_INFO* source, uint32_t* length);
