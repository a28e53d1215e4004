// The flat set of four records through which every picture kind's EXIF, GPS and IFRF
// tags, thumbnail, chunked values and measure rules are read and written.
//
// Absent values: a byte or the first character of a text 0xFF, a float32 with all bits
// set, a float64 whose low 32 bits are all set, a buffer of length 0.
#pragma once

#include "rimage/meta/tag_file.h"

#include <cstdint>
#include <vector>

namespace OndraSDK {

// A heap buffer owned by the set.
struct TagBuffer
{
    uint8_t* data;
    int32_t length;
};

struct PictureTagInfo
{
    char uniqueId[33];
    uint32_t imageWidth;
    uint32_t imageHeight;
    TagBuffer imageDescription;
    uint32_t thumbnailOffset;
    TagBuffer thumbnail;
    uint32_t sourceLength;
    uint16_t blockVersion;
    TagBuffer jpeg;
    char dateTime[15];         // YYYYMMDDhhmmss and a NUL
    float lens;
    float digitalZoomRatio;
    TagBuffer lensModel;
    uint8_t shelterFlag;
    TagBuffer artist;
    TagBuffer copyright;
    TagBuffer userVoiceComment;
    TagBuffer userComment;     // without its character-code head, at most 1024 bytes
    int32_t userCommentCode;   // 0 ASCII, 1 JIS, 2 UNICODE
    char instrumentNumber[32];
    TagBuffer makerNote;
    TagBuffer make;
    TagBuffer bodySerialNumber;
    TagBuffer model;
    TagBuffer software;
    uint8_t gpsVersionId[4];
    uint32_t gpsInfoOffset;
    char gpsDateStamp[11];
    float gpsTimeStamp[3];
    char gpsImgDirectionRef[2];
    char gpsLatitudeRef[2];
    char gpsLongitudeRef[2];
    float gpsImgDirection;
    double gpsLatitude;        // signed decimal degrees (south negative)
    double gpsLongitude;       // signed decimal degrees (west negative)
    uint8_t gpsAltitudeRef;
    float gpsAltitude;         // signed metres (below sea level negative)
};

struct ThermalTagInfo
{
    uint8_t loaded;
    char agcAlgorithmType[32];
    float agcValueRange[2];
    uint8_t denoiseMode;
    float temporalDenoise;
    float spatialDenoise;
    float sharpenPercent;
    float contrastPercent;
    float brightness;
    TagBuffer chunk60002;
    char pseudoColorType[32];
    TagBuffer chunk60003;
    uint8_t reverseFlag;
    uint32_t colorationType;   // 1..7
    int32_t colorationHigh;
    int32_t colorationLow;
    uint8_t highColor[4];
    uint8_t intervalColor[4];
    uint8_t lowColor[4];
};

struct RuleTagEntry
{
    uint8_t id;
    uint8_t typeCode;
    uint32_t flag;
    char name[32];
    uint32_t flag2;
    float reflectedTemperature;
    float emissivity;
    float distance;
    uint32_t points[10][2];    // thousandths of width - 1 and height - 1
    uint32_t pointCount;
};

struct RuleTagInfo
{
    uint16_t width;
    uint16_t height;
    float* matrix;             // width x height degrees, heap
    int32_t ruleCount;
    RuleTagEntry* rules;       // heap
};

struct MeasureTagInfo
{
    float emissivity;
    float ambientTemperature;
    float subjectDistance;
    uint8_t relativeHumidity;
    float reflectedTemperature;
    uint8_t reserved[32];
    float measureRange[2];
};

struct PictureTagSet
{
    PictureTagInfo info;
    ThermalTagInfo thermal;
    RuleTagInfo rule;
    MeasureTagInfo measure;
};

// Status codes of picture_tags_write.
enum PictureTagStatus : int {
    PICTURE_TAGS_OK = 0,
    PICTURE_TAGS_NO_INPUT = 1,
    PICTURE_TAGS_NO_JPEG = 2,        // read: tags read but no plain JPEG
    PICTURE_TAGS_INFO_FAILED = 14,
    PICTURE_TAGS_THERMAL_FAILED = 15,
    PICTURE_TAGS_RULES_FAILED = 16,
    PICTURE_TAGS_MEASURE_FAILED = 17,
    PICTURE_TAGS_RANGE = 29,
    PICTURE_TAGS_SAVE_FAILED = 30,
};

// Absence tests and markers.
bool tag_absent(uint8_t v);
bool tag_absent(const char* text);
bool tag_absent(float v);
bool tag_absent(double v);
bool tag_absent(const TagBuffer& b);
float tag_absent_float();
double tag_absent_double();

// A new zero-filled set (free with picture_tags_free) and its release.
PictureTagSet* picture_tags_new();
void picture_tags_free(PictureTagSet* set);
// Frees every buffer of the set (pointers null, lengths 0); other fields stay.
void picture_tags_release(PictureTagSet* set);
void picture_tags_release_info(PictureTagInfo* info);
// Every field absent (releases nothing: call picture_tags_release first if needed).
void picture_tags_clear(PictureTagSet* set);

// 0 read, 1 nothing read, 2 tags read but no plain JPEG produced.
int picture_tags_read(const uint8_t* data, uint32_t size, PictureTagSet* set);
// Writes the set's tags into its `jpeg` and the result into `out` (capacity in, length
// out). The buffer and the set are untouched on failure.
int picture_tags_write(uint8_t* out, uint32_t* capacity, const PictureTagSet* set);
// The same into a buffer sized from the serialised length.
int picture_tags_write_buffer(const PictureTagSet* set, std::vector<uint8_t>* out);

// The stages of picture_tags_write, on an open tag file.
int picture_tags_put_info(TagFileCell* file, const PictureTagInfo* info);
int picture_tags_put_thermal(TagFileCell* file, const ThermalTagInfo* thermal);
int picture_tags_put_rules(TagFileCell* file, const RuleTagInfo* rules);
int picture_tags_put_measure(TagFileCell* file, const MeasureTagInfo* measure);

// The DateTime check of the writer on 14 digits YYYYMMDDhhmmss: month 1..12, day 1..31,
// hour 0..23, minute and second 0..59.
bool picture_tags_valid_date(const char* digits14);

// Makes a set about to be written fit the writer's range checks: BrightnessValue clamped
// to -99.99 .. 99.99, GPS image direction modulo 360, a GPS time stamp or dateTime that
// fails its check marked absent and, when asked, an emissivity outside 0.01 .. 1.0.
void picture_tags_sanitise(PictureTagSet* set, bool emissivityToo);

// The EXIF UserComment without its code head (or a standard block's comment); malloc'd,
// caller frees. Null when there is none.
uint8_t* picture_get_user_comment(const uint8_t* data, int32_t size, int32_t* code, uint32_t* length);
uint8_t* tag_get_user_comment(TagFileCell* file, int32_t* code, uint32_t* length);

} // namespace OndraSDK
