// The radiometric picture container engine: plain functions over caller memory that read
// and write V1 radiometric pictures (JPEG, optional visible JPEG, raw block "HDRI",
// information header "HIDR" with typed sections, identify trailer "HMIP").
//
// Conventions of every function here:
//  - the result is a status (0 success, the OFFLINE_* values below) unless said otherwise;
//  - input is a byte buffer and its length; a null buffer and a length of 0 (or below)
//    are refused first;
//  - records are allocated and zeroed by the caller; the reader writes only the fields of
//    the parts that it finds. FRAME_LOAD_INFO is about 110 KB: put it on the heap;
//  - pointers stored by the reader point into the caller's buffer (nothing variable-length
//    is copied), so the buffer must outlive the record's use;
//  - every length, offset and count read from a buffer is checked against the buffer in
//    64-bit arithmetic; a part that does not lie inside the buffer is refused with the
//    status of that part;
//  - multi-byte values are little-endian, floats IEEE 754 single precision;
//  - no global state: any number of threads may call the functions on different records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/tables/offline_pic_tables.h"

// ---- Status codes ------------------------------------------------------------------

constexpr int32_t OFFLINE_PIC_OK = 0;
constexpr int32_t OFFLINE_PIC_WRITE_DECOMPOSE_ERR = 5;
constexpr int32_t OFFLINE_PIC_WRITE_GENERATE_ERR = 6;
constexpr int32_t OFFLINE_VIDEO_ERR = 17;
constexpr int32_t OFFLINE_PIC_BUF_ERR = 32;
constexpr int32_t OFFLINE_PIC_LENGTH_ERR = 33;
constexpr int32_t OFFLINE_PIC_INPUT_PIC_INFO_ERR = 36;
constexpr int32_t OFFLINE_PIC_OUTPUT_PIC_INFO_ERR = 37;
constexpr int32_t OFFLINE_PIC_BUF_OUT_OF_MEMORY_ERR = 40;
constexpr int32_t OFFLINE_PIC_DATA_TYPE_ERR = 41;
constexpr int32_t OFFLINE_PIC_GET_ADDITIONAL_HEADER_ERR = 42;
constexpr int32_t OFFLINE_PIC_THM_JPEG_ERR = 50;
constexpr int32_t OFFLINE_PIC_RESOLUTION_INDEX_ERR = 52;
constexpr int32_t OFFLINE_PIC_THM_VIS_RAW_ERR = 53;
constexpr int32_t OFFLINE_PIC_RAW_DATA_ERR = 64;
constexpr int32_t OFFLINE_PIC_CLIENT_FUSION_BIN_ERR = 65;
constexpr int32_t OFFLINE_PIC_CLIENT_ISP_BIN_ERR = 66;
constexpr int32_t OFFLINE_PIC_RESULATION_INFO_ERR = 67;
constexpr int32_t OFFLINE_PIC_DIFF_TEMP_ERR = 68;
constexpr int32_t OFFLINE_PIC_GEOGRAPHY_ERR = 69;
constexpr int32_t OFFLINE_PIC_TEMP_RISE_ERR = 70;
constexpr int32_t OFFLINE_PIC_GENERAL_INFO_ERR = 71;
constexpr int32_t OFFLINE_PIC_DIAGNOSIS_RESULT_ERR = 72;
constexpr int32_t OFFLINE_PIC_DIAGNOSIS_RESULT_EX_ERR = 73;
constexpr int32_t OFFLINE_PIC_EXTEND_EX2_ERR = 74;
constexpr int32_t OFFLINE_PIC_EXTEND_EX2_VERSION_ERR = 75;
constexpr int32_t OFFLINE_PIC_TEMP_PARAM_ERR = 80;
constexpr int32_t OFFLINE_PIC_SECTION_ERR = 81;
constexpr int32_t OFFLINE_PIC_COORDINATE_ERR = 82;
constexpr int32_t OFFLINE_PIC_AUDIO_REMARK_ERR = 83;
constexpr int32_t OFFLINE_PIC_TEXT_REMARK_ERR = 84;
constexpr int32_t OFFLINE_PIC_CALIBRATION_ERR = 85;
constexpr int32_t OFFLINE_PIC_EXTEND_INFO_ERR = 87;
constexpr int32_t OFFLINE_PIC_CHECK_DEVICEINFO_ERR = 100;
constexpr int32_t OFFLINE_PIC_CHECK_AUDIOREMARK_ERR = 102;
constexpr int32_t OFFLINE_PIC_CHECK_TEXTREMARK_ERR = 103;

// Log levels of the diagnostic hook.
constexpr int OFFLINE_LOG_ERROR = 2;
constexpr int OFFLINE_LOG_INFO = 6;

// The engine's diagnostic hook (level, 0, source file, line, function, message). It is
// deliberately empty: no message reaches any output and no behaviour depends on one.
inline void Offline_Engine_Log(int /*level*/, int /*zero*/, const char* /*file*/, int /*line*/,
                               const char* /*function*/, const char* /*text*/)
{
}
#define OFFLINE_LOG(level, text) Offline_Engine_Log((level), 0, __FILE__, __LINE__, __func__, (text))

// ---- Magics (the four characters in file order) ----------------------------------------

#define IMAGE_RAW_DATA_MAGIC_HEAD "HDRI"
#define RAW_DATA_INFO_MAGIC_HEAD "HIDR"
#define TEMP_PARAM_INFO_MAGIC_HEAD "HIPT"
#define DEVICE_INFO_MAGIC_HEAD "HMID"
#define COORDINATE_PARAM_MAGIC_HEAD "HPOC"
#define AUDIO_RAMARK_INFO_MAGIC_HEAD "IRUA"
#define TEXT_RAMARK_INFO_MAGIC_HEAD "IRET"
#define CALIBRATION_INFO_MAGIC_HEAD "HIAC"
#define EXTEND_INFO_MAGIC_HEAD "HMIE"
#define BODY_PARAM_INFO_MAGIC_HEAD "HIPB"
#define BIOS_INFO_MAGIC_HEAD "HMIB"
#define RESULOTION_INFO_MAGIC_HEAD "HMRF"
#define DIFF_TEMP_PARAM_MAGIC_HEAD "MPTD"
#define GEOGRAPHY_INFO_MAGIC_HEAD "HMIG"
#define TEMP_RISE_PARM_MAGIC_HEAD "MPRT"
#define GEGERAL_INFO_MAGIC_HEAD "HMPG"
#define DIAGNOSIS_RESULT_MAGIC_HEAD "HPRG"
#define DIAGNOSIS_RESULT_EX_MAGIC_HEAD "MERD"
#define CLINET_FUSION_BIN_MAGIC_HEAD "MBFC"
#define CLINET_ISP_BIN_MAGIC_HEAD "MBIC"
#define EXTEND_PARAM_EX2_MAGIC_HEAD "HEPE"
#define EXTEND_SSID_INFO_MAGIC_INFO "HISE"
#define GENERAL_INTO_EX2_MAGIC_HEAD "MEIG"
#define PIC_IDENTIFY_MAGIC_HEAD "HMIP"

// Identify-trailer tags (16 bytes, no terminator).
extern const uint8_t OFFLINE_PIC_STANDARD_TAG[16];
#define OFFLINE_PIC_RADIOMETRIC_TAG "RADIOMETRICIMAGE"
#define OFFLINE_PIC_ACOUSTIC_TAG "ACOUSTICDEVIMAGE"

// ---- Section types (descriptor `off_line_data_type`) ------------------------------------

enum {
    EN_OFF_LINE_DATA_TEMP_PARAM = 2,
    EN_OFF_LINE_DATA_COORDINATE = 3,
    EN_OFF_LINE_DATA_DEVICE_INFO = 4,
    EN_OFF_LINE_DATA_AUDIO_RAMARK = 5,
    EN_OFF_LINE_DATA_TEXT_REAMARK = 6,
    EN_OFF_LINE_DATA_CALIBRATION = 7,
    EN_OFF_LINE_DATA_BODY_PARAM = 8,
    EN_OFF_LINE_DATA_BIOS_INFO = 9,
    EN_OFF_LINE_EXTEND_PARAM_INFO = 10,
    EN_OFF_LINE_RESULATION_INFO = 11,
    EN_OFF_LINE_DIFF_TEMP_INFO = 12,
    EN_OFF_LINE_GEOGRAPHY_INFO = 13,
    EN_OFF_LINE_TEMP_RISE_INFO = 14,
    EN_OFF_LINE_GENERAL_INFO = 15,
    EN_OFF_LINE_DIAGNOSIS_RESULT_INFO = 16,
    EN_OFF_LINE_CLIENT_FUSION_BIN_PARAM = 18,
    EN_OFF_LINE_CLIENT_ISP_BIN_PARAM = 19,
    EN_OFF_LINE_DIAGNOSIS_RESULT_INFO_EX = 20,
    EN_OFF_LINE_EXTEND_EX2_PARAM_INFO = 21,
    EN_OFF_LINE_SSID_INFO = 22,
    EN_OFF_LINE_GENERAL_INTO_EX2 = 23,
};

// ---- Fixed sizes ------------------------------------------------------------------------

constexpr uint32_t OFFLINE_SECTION_HEAD_LEN = 28;       // ST_OFF_LINE_DATA_HEAD
constexpr uint32_t OFFLINE_DESCRIPTOR_LEN = 12;         // ST_OFF_LINE_DATA_INFO
constexpr uint32_t OFFLINE_RAW_HEAD_LEN = 44;           // magic + OFFLINE_IFR_RAW_PACK_HEADER
constexpr uint32_t OFFLINE_INFO_HEADER_LEN = 120;       // RAW_DATA_INFO_HEADER, nine slots
constexpr uint32_t OFFLINE_EXTEND_HEADER_LEN = 132;
constexpr uint32_t OFFLINE_EXTEND_EX2_HEADER_LEN = 180;
constexpr uint32_t OFFLINE_IDENTIFY_LEN = 44;
constexpr uint32_t OFFLINE_REMARK_HEAD_LEN = 16;
constexpr uint32_t OFFLINE_TEMP_FIXED_LEN = 168;        // new-layout temperature body before the rules
constexpr uint32_t OFFLINE_TEMP_OLD_BODY_LEN = 2072;    // old-layout temperature body
constexpr uint32_t OFFLINE_RULE_ENTRY_LEN = 92;
constexpr uint32_t OFFLINE_RULE_MAX = 255;
constexpr uint32_t OFFLINE_OLD_RULE_COUNT = 21;

constexpr uint32_t OFFLINE_DEVICE_INFO_LEN = 124;
constexpr uint32_t OFFLINE_FUSION_PARAM_LEN = 376;
constexpr uint32_t OFFLINE_BODY_PARAM_LEN = 88;
constexpr uint32_t OFFLINE_BIOS_INFO_LEN = 512;
constexpr uint32_t OFFLINE_RESOLUTION_INFO_LEN = 48;
constexpr uint32_t OFFLINE_DIFF_TEMP_LEN = 688;
constexpr uint32_t OFFLINE_GEOGRAPHY_LEN = 64;
constexpr uint32_t OFFLINE_TEMP_RISE_LEN = 84;
constexpr uint32_t OFFLINE_GENERAL_INFO_LEN = 656;
constexpr uint32_t OFFLINE_DIAGNOSIS_RESULT_LEN = 3640;
constexpr uint32_t OFFLINE_DIAGNOSIS_RESULT_EX_LEN = 6240;
constexpr uint32_t OFFLINE_SSID_INFO_LEN = 512;
constexpr uint32_t OFFLINE_GENERAL_INFO_EX2_LEN = 560;

// Temperature-parameter versions (head `version` of "HIPT").
constexpr uint32_t OFFLINE_TEMP_VERSION_WRITTEN = 0x8002;
constexpr uint32_t OFFLINE_TEMP_VERSION_NEW_LAYOUT_BIT = 0x8000;
constexpr uint32_t OFFLINE_TEMP_VERSION_RANGE_BIT = 0x2;
constexpr uint32_t OFFLINE_TEMP_VERSION_OLD_BIT = 0x10000;
constexpr uint32_t OFFLINE_TEMP_VERSION_FLOAT_BIT = 0x1;
constexpr uint32_t OFFLINE_FUSION_VERSION_WRITTEN = 0x10000;

// ---- Byte positions inside the section bodies that the engine interprets ----------------

// Rule entry (92 bytes).
constexpr size_t OFFLINE_RULE_ID = 0;            // uint8
constexpr size_t OFFLINE_RULE_ENABLED = 1;       // uint8, 1 when in use
constexpr size_t OFFLINE_RULE_REGION_TYPE = 2;   // uint8: 0 point, 1 rectangle, 2 line, 3 ellipse, 4 polygon, 5 circle, 6 polyline
constexpr size_t OFFLINE_RULE_NAME = 4;          // 32 bytes, zero-terminated
constexpr size_t OFFLINE_RULE_EMISSIVITY = 36;   // float32
constexpr size_t OFFLINE_RULE_DISTANCE = 40;     // float32
constexpr size_t OFFLINE_RULE_REFLECT = 44;      // float32
constexpr size_t OFFLINE_RULE_POINT_COUNT = 48;  // uint32, 1..10
constexpr size_t OFFLINE_RULE_POINTS = 52;       // 10 x (uint16 x, uint16 y), thousandths

// Device information (124 bytes).
constexpr size_t OFFLINE_DEVICE_MODEL = 0;       // 64 bytes of text
constexpr size_t OFFLINE_DEVICE_SERIAL = 64;     // 60 bytes of text

// Fusion parameters (376 bytes).
constexpr size_t OFFLINE_FUSION_VIS_RESOLUTION_INDEX = 188;  // uint32
constexpr size_t OFFLINE_FUSION_THM_RESOLUTION_INDEX = 192;  // uint32

// Resolutions sub-section (48 bytes).
constexpr size_t OFFLINE_RESOLUTION_SCALING_RANGE = 0;
constexpr size_t OFFLINE_RESOLUTION_VIS_WIDTH = 4;
constexpr size_t OFFLINE_RESOLUTION_VIS_HEIGHT = 8;
constexpr size_t OFFLINE_RESOLUTION_THM_WIDTH = 12;
constexpr size_t OFFLINE_RESOLUTION_THM_HEIGHT = 16;

// General information (656 bytes).
constexpr size_t OFFLINE_GENERAL_HUMIDITY_TEMP = 152;         // float32
constexpr size_t OFFLINE_GENERAL_HUMIDITY_FLAG = 156;         // uint8 b_humidity_temp_flag
constexpr size_t OFFLINE_GENERAL_ABOVE_MAX_RANGE_TEMP = 472;  // float32
constexpr size_t OFFLINE_GENERAL_UNDER_MIN_RANGE_TEMP = 476;  // float32
constexpr size_t OFFLINE_GENERAL_MAX_RANGE_TEMP = 480;        // float32
constexpr size_t OFFLINE_GENERAL_MIN_RANGE_TEMP = 484;        // float32

// Diagnosis result (3640 bytes).
constexpr size_t OFFLINE_DIAGNOSIS_DIAG_RESULT = 2432;        // int32

// ---- Records --------------------------------------------------------------------------

// Raw block head after its magic (40 bytes in the file).
struct OFFLINE_IFR_RAW_PACK_HEADER {
    uint8_t headerSize;      // 40
    uint8_t occupyBits;      // 16
    uint8_t validBits;
    uint8_t viType[4];       // file bytes 7..10
    uint8_t viTypeSpare;     // file byte 11
    uint32_t w;
    uint32_t h;              // rows of the picture proper (without add-data rows)
    uint32_t rawTotLen;
    uint32_t tmDataLen;
    uint32_t totalLen;       // data bytes behind the head
    uint32_t zoomRatio;
    uint32_t digitalZoomRatio;
    float gainVal;
};

// Palette settings inside the temperature configuration.
struct OFFLINE_COLOR_INFO {
    uint8_t color_type;
    uint8_t reserved[3];
    float high_temperature;
    float low_temperature;
};

// Temperature configuration: the first 64 body bytes of "HIPT". Bytes that the system
// does not interpret are carried in the reserved arrays.
struct OFFLINE_TEMP_CFG {
    uint8_t reserved0[12];   // bytes 0..11
    float emission_ratio;    // 12
    float enviro_temp;       // 16
    float humidity_temp;     // 20
    float correct_temp;      // 24
    uint8_t reserved28[4];   // 28..31
    float reflect_temp;      // 32
    float distance;          // 36
    uint8_t reserved40[12];  // 40..51
    OFFLINE_COLOR_INFO color_info;  // 52..63
};

// Temperature range block (56 bytes).
struct OFFLINE_TEMP_RANGE_INFO {
    float temprange_high_temperature;
    float temprange_low_temperature;
    uint8_t reserved[48];
};

// AGC parameters (12 bytes).
struct OFFLINE_AGC_PARAM {
    uint8_t tempagcMode;
    uint8_t agcMode2;        // the second AGC byte
    uint8_t spare[2];
    float HighTemperature;
    float LowTemperature;
};

// One measurement rule as stored (92 bytes, positions OFFLINE_RULE_*).
struct OFFLINE_RULE_ENTRY {
    uint8_t bytes[OFFLINE_RULE_ENTRY_LEN];
};

// Rule arrays by region class.
enum { OFFLINE_RULE_POINT = 0, OFFLINE_RULE_LINE = 1, OFFLINE_RULE_POLYGON = 2, OFFLINE_RULE_ELLIPSE = 3 };

struct OFFLINE_JPEG_INFO {
    int32_t length;
    const uint8_t* data;
};

struct OFFLINE_RAW_DATA_INFO {
    uint32_t raw_data_len;
    const uint8_t* data;
};

struct OFFLINE_AUDIO_REMARK_INFO {
    uint8_t remark_head[OFFLINE_REMARK_HEAD_LEN];
    uint32_t audio_file_length;
    const uint8_t* audio_file_data;
};

struct OFFLINE_TEXT_REMARK_INFO {
    uint8_t remark_head[OFFLINE_REMARK_HEAD_LEN];
    uint32_t text_file_length;
    const uint8_t* text_file_data;
};

struct OFFLINE_CALIBRATION_FILE {
    uint32_t calibration_file_length;
    const uint8_t* calibration_file_address;
};

struct OFFLINE_PARAM_FILE {
    uint32_t length;
    const uint8_t* data;
};

struct OFFLINE_EXTEND_INFO {
    uint8_t has_resulotion_fuse_flag;
    uint8_t has_diff_param_flag;
    uint8_t has_geography_flag;
    uint8_t has_rise_param_flag;
    uint8_t has_general_info_flag;
    uint8_t has_diagnosis_result_info_flag;
    uint8_t has_client_fusion_bin_flag;
    uint8_t has_client_isp_bin_flag;
    uint8_t has_diagnosis_result_info_ex_flag;
    uint8_t has_extend_param_ex2_flag;
    uint8_t st_fuse_resulation_info[OFFLINE_RESOLUTION_INFO_LEN];
    uint8_t st_diff_temp_param[OFFLINE_DIFF_TEMP_LEN];
    uint8_t st_geography_info[OFFLINE_GEOGRAPHY_LEN];
    uint8_t st_temp_rise_param[OFFLINE_TEMP_RISE_LEN];
    uint8_t st_genaral_info[OFFLINE_GENERAL_INFO_LEN];
    uint8_t st_diagnosis_result_info[OFFLINE_DIAGNOSIS_RESULT_LEN];
    OFFLINE_PARAM_FILE st_client_fusion_bin_param;
    OFFLINE_PARAM_FILE st_client_isp_bin_param;
    uint8_t st_diagnosis_result_info_ex[OFFLINE_DIAGNOSIS_RESULT_EX_LEN];
};

// One decomposed picture, or the load information of a video.
struct FRAME_LOAD_INFO {
    uint8_t has_thermal_JPEG_flag;
    uint8_t has_visible_JPEG_flag;
    uint8_t has_rawData_flag;
    uint8_t has_temp_info_flag;
    uint8_t has_device_info_flag;
    uint8_t has_fusion_info_flag;
    uint8_t has_audio_remark_flag;
    uint8_t has_text_remark_flag;
    uint8_t has_calibration_info_flag;
    uint8_t has_body_param_info_flag;
    uint8_t has_bios_info_flag;
    uint8_t has_pic_identify_flag;
    uint8_t has_extend_info_flag;

    OFFLINE_JPEG_INFO thermal_JPEG;
    OFFLINE_JPEG_INFO visible_JPEG;
    OFFLINE_IFR_RAW_PACK_HEADER ifr_raw_pack_header;
    OFFLINE_RAW_DATA_INFO rawData;

    OFFLINE_TEMP_CFG temp_cfg;
    OFFLINE_TEMP_RANGE_INFO temp_range;
    uint32_t rule_cnt[4];                                  // point, line, polygon, ellipse
    OFFLINE_RULE_ENTRY rules[4][OFFLINE_RULE_MAX];         // same order
    OFFLINE_AGC_PARAM agc_param;
    uint8_t palette_info[4];                               // palette code in byte 0

    uint8_t device_info[OFFLINE_DEVICE_INFO_LEN];
    uint8_t dsp_fusion_params[OFFLINE_FUSION_PARAM_LEN];
    OFFLINE_AUDIO_REMARK_INFO audio_remark_info;
    OFFLINE_TEXT_REMARK_INFO text_remark_info;
    uint32_t calibration_file_cnt;
    OFFLINE_CALIBRATION_FILE calibration_file[1];
    uint8_t body_param_info[OFFLINE_BODY_PARAM_LEN];
    uint8_t bios_info[OFFLINE_BIOS_INFO_LEN];

    OFFLINE_EXTEND_INFO offline_extend_info;
    uint8_t has_ssid_info_flag;
    uint8_t has_general_info_ex2_flag;
    uint8_t st_ssid_info[OFFLINE_SSID_INFO_LEN];
    uint8_t st_general_info_ex2[OFFLINE_GENERAL_INFO_EX2_LEN];
    uint8_t pic_identify_tag[16];

    int32_t temp_cfg_version;
    int32_t device_info_version;
    int32_t dsp_fusion_params_version;
    int32_t text_remark_info_version;
    int32_t audio_remark_info_version;
    int32_t calibration_info_version;
    int32_t extend_info_version;
    int32_t fuse_resulation_info_version;
    int32_t diff_temp_param_version;
    int32_t geography_info_version;
    int32_t temp_rise_param_version;
    int32_t general_info_version;
    int32_t diagnosis_result_info_version;
    int32_t client_fusion_bin_version;
    int32_t client_isp_bin_version;
    int32_t diagnosis_result_info_ex_version;
    int32_t body_param_info_version;
    int32_t bios_info_version;
    int32_t offine_pic_identify_version;
};

static_assert(std::is_trivially_copyable<FRAME_LOAD_INFO>::value && std::is_standard_layout<FRAME_LOAD_INFO>::value,
              "FRAME_LOAD_INFO is a plain record");

// The name the recorder and player use for the same record.
using OFFLINE_PIC_INFO_V2 = FRAME_LOAD_INFO;

// Data types of Offline_Pic_Get_Additional_Info.
enum {
    OFFLINE_ADD_INFO_AUDIO_REMARK = 1,   // output: OFFLINE_AUDIO_REMARK_INFO
    OFFLINE_ADD_INFO_TEXT_REMARK = 2,    // output: OFFLINE_TEXT_REMARK_INFO
    OFFLINE_ADD_INFO_DEVICE_INFO = 3,    // output: uint8_t[124]
    OFFLINE_ADD_INFO_TEMP_CFG = 4,       // output: OFFLINE_TEMP_CFG
};

// Value types of Offline_Pic_Get_Raw_Adddata.
enum {
    RAW_ADDDATA_ENVIRTEMP = 1,
    RAW_ADDDATA_CAV = 2,
    RAW_ADDDATA_FPA = 3,
    RAW_ADDDATA_LENTEMP = 4,
};

// Picture types of the identification functions.
enum {
    OFFLINE_PIC_TYPE_NONE = 0,
    OFFLINE_PIC_TYPE_STANDARD = 2,
    OFFLINE_PIC_TYPE_V1_NO_TAG = 3,
    OFFLINE_PIC_TYPE_V1 = 4,
    OFFLINE_PIC_TYPE_ACOUSTIC = 5,
};

// ---- Record codecs (explicit little-endian, used by reader and writer) -------------------

void Offline_Pic_Load_Raw_Pack_Header(const uint8_t* src40, OFFLINE_IFR_RAW_PACK_HEADER* out);
void Offline_Pic_Store_Raw_Pack_Header(const OFFLINE_IFR_RAW_PACK_HEADER& in, uint8_t* dst40);
void Offline_Pic_Load_Temp_Cfg(const uint8_t* src64, OFFLINE_TEMP_CFG* out);
void Offline_Pic_Store_Temp_Cfg(const OFFLINE_TEMP_CFG& in, uint8_t* dst64);
void Offline_Pic_Load_Temp_Range(const uint8_t* src56, OFFLINE_TEMP_RANGE_INFO* out);
void Offline_Pic_Store_Temp_Range(const OFFLINE_TEMP_RANGE_INFO& in, uint8_t* dst56);
void Offline_Pic_Load_Agc_Param(const uint8_t* src12, OFFLINE_AGC_PARAM* out);
void Offline_Pic_Store_Agc_Param(const OFFLINE_AGC_PARAM& in, uint8_t* dst12);

// ---- Reading ----------------------------------------------------------------------------

// Whole picture: split the JPEGs and raw block, then the information header and sections.
// 0; 32 null data, 33 length 0, 37 null record, 53 split failed, 64 header refused.
int32_t Offline_Pic_Decompose_V2(const uint8_t* data, int32_t length, FRAME_LOAD_INFO* dst);

// Finds the thermal JPEG from *scan_pos, the optional visible JPEG and the raw block. On
// success both positions hold the offset of the information header.
int32_t Offline_Pic_Decompose_Thm_Vis_Raw(const uint8_t* data, int32_t length, int32_t* scan_pos,
                                          int32_t* header_pos, FRAME_LOAD_INFO* dst);

// Decodes the information header at data + header_offset (`header` must be that address)
// with its sections and the identify trailer at the end of the `length`-byte buffer. Also
// the decoder of a video's load information (header_offset 0).
int32_t Offline_Pic_Decompose_Raw_Data_Info_Header(const uint8_t* data, const uint8_t* header,
                                                   int32_t header_offset, int32_t length,
                                                   FRAME_LOAD_INFO* dst);

// True for a picture of type 3, 4 or 5.
bool Offline_Pic_Identification(const uint8_t* data, int32_t length);

// Picture type (0, 2, 3, 4, 5), or 32 / 33 for a null buffer / length 0.
int32_t Sub_Pic_Type_Identification(const uint8_t* data, uint32_t length);

// 3 when the buffer holds a JPEG (and maybe a second one) followed by a raw block; else
// 32, 33, 50 or 64. No marker segment is skipped here.
int32_t Sub_Offline_Pic_No_Tag_Identify(const uint8_t* data, int32_t length);

// Kind 1: pointer to the raw block head after its magic, *offset = offset of the raw data.
// Kind 2: pointer to the information header (which must fit in the buffer), *offset = its
// offset. Null on failure.
const uint8_t* sub_Offline_Pic_Get_Add_Data_Header(const uint8_t* data, int32_t length, int32_t kind,
                                                   int32_t* offset);

// One section without a full decomposition (types OFFLINE_ADD_INFO_*): 0; 32 null
// argument, 33 length 0, 42 no information header, 41 unknown type, 102 section refused.
int32_t Offline_Pic_Get_Additional_Info(const uint8_t* data, int32_t length, int32_t data_type, void* output);

// Section readers over a buffer of `length` bytes whose information header is at
// data + header_offset (`header`). An absent slot is success with the output untouched.
int32_t sub_Offline_Pic_Get_Audio_Info(const uint8_t* data, const uint8_t* header, int32_t header_offset,
                                       int32_t length, OFFLINE_AUDIO_REMARK_INFO* output);
int32_t sub_Offline_Pic_Get_Text_Info(const uint8_t* data, const uint8_t* header, int32_t header_offset,
                                      int32_t length, OFFLINE_TEXT_REMARK_INFO* output);
int32_t sub_Offline_Pic_Get_Device_Info(const uint8_t* data, const uint8_t* header, int32_t header_offset,
                                        int32_t length, uint8_t* output124);
int32_t sub_Offline_Pic_Get_Temp_Info(const uint8_t* data, const uint8_t* header, int32_t header_offset,
                                      int32_t length, OFFLINE_TEMP_CFG* output);

// Hands the record's temperature settings to the log hook: 32 for null, else 0.
int32_t Offline_Pic_Temp_Ctrl_cfg_Print(const FRAME_LOAD_INFO* info);

// ---- Raw add data -----------------------------------------------------------------------

// Element 13 of the first add-data row (the temperature range index) into *value; other
// elements leave *value untouched. 32 null argument; 42 when the record holds no raw data
// or the element lies outside `raw_data_len` (value untouched); else 0.
int32_t Offline_Pic_Get_Raw_Add_Cow_1_Data(const FRAME_LOAD_INFO* info, int32_t element, int32_t* value);

// A camera value of the add-data rows (RAW_ADDDATA_*), in degrees Celsius. 32 null
// argument, 33 length 0, 41 unknown type, 42 no raw block or the value outside the raw data
// (value untouched).
int32_t Offline_Pic_Get_Raw_Adddata(const uint8_t* picture, int32_t length, int32_t value_type, float* value);

// ---- Writing ----------------------------------------------------------------------------

// Size to allocate for a record: the flagged parts, the raw block counted with the
// information header (164 + raw data), the trailer only under has_pic_identify_flag. The
// writer writes the information header and the trailer always, so callers add spare bytes
// (the engine's own callers: size + size % 4 + 10000). 36 for a null argument, a rule
// count above 255 or a record whose parts cannot be written (a flagged part of negative
// length or without data, or a total beyond 2 GiB).
int32_t Offline_Pic_Get_Size(const FRAME_LOAD_INFO* source, uint32_t* length);

// Writes the record as a V1 picture into buffer[0 .. *length) and sets *length to the bytes
// written. Every failure sets *length to 0 (the buffer then holds a partial picture):
// 32 null buffer or length, 33 capacity 0, 36 null or unwritable record (see
// Offline_Pic_Get_Size), 40 a part does not fit. The record's version words are not used:
// temperature parameters are written as 0x8002, fusion parameters as 0x10000, all else 0.
// The calibration section, which readers require, is written with the file when the record
// has one, and empty (no bytes) when has_calibration_info_flag is set without a file or
// calibration_info_version is -1 (read from a picture whose calibration section has a
// version the reader does not take); so every picture the reader accepts is written back
// readable. A record with neither writes no calibration section.
int32_t Offline_Pic_Generate_V2(const FRAME_LOAD_INFO* source, uint8_t* buffer, int32_t* length);

// Rewrites a picture held in picture[0 .. *length) (also its capacity) with a new diagnosis
// result (mode 0: *diag_result; other modes keep the picture's own). The picture is
// generated into a scratch buffer and copied back only on success, so a failure leaves the
// caller's bytes unchanged. 32 null argument, 5 not decomposable, 6 not generated again
// (for example a picture without trailer, which grows by 44 bytes).
int32_t Offline_Pic_Write_info(uint8_t* picture, int32_t* length, int32_t mode, const int32_t* diag_result);
