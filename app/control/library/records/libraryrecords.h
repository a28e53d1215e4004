// The records that carry rows of the library database in memory: a material, a custom
// collection with its members, an alignment row and a document property (the rule summary
// row is MaterialExtendData).
#pragma once

#include "app/control/library/materialextenddata.h"
#include "app/control/material/materialrecords.h"
#include "core/records/imagematch.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// Flag bytes and voice remark of a picture.
using FeatureFlags = Tarvik::AudioRemarkInfo;

// The unset time (2106-01-01 01:01:01 at UTC+8).
constexpr int64_t kUnsetMaterialTime = 4291722061;

// One material as the program holds it: the row of "materials" plus the remarks read from
// the file (never stored in the database).
struct MaterialSql
{
    int type = 1;
    int annotation_flag = 4;
    Tarvik::TextRemarkInfo textRemark;
    FeatureFlags featureFlags;
    std::string device_serial;
    int pixel_width = 0;
    int pixel_height = 0;
    int64_t shoot_time = kUnsetMaterialTime;
    int rowid = 0;
    std::string file_name;
    std::string file_dir;
    int color = 1;
    int64_t create_time = kUnsetMaterialTime;
    int64_t modify_time = kUnsetMaterialTime;
    std::string asset_id;
    int material_flag = 0;
    int is_reference = 0;
};

// What the analysis of one file gives: its record and the thumbnail made from it (null when
// none was made).
struct AnalyzedMaterialInfo
{
    MaterialSql sqlInfo;
    QImage thumbnail;
};

// The video part of a file's information (file type 7), read from the video file itself.
struct VideoFileInfo
{
    QString deviceModel;
    QString serialNumber; // the last nine characters
    float rangeLow = 0.0f; // camera range, degrees Celsius
    float rangeHigh = 0.0f;
    float longitude = 0.0f;
    float latitude = 0.0f;
    float altitude = 0.0f;
    float direction = 0.0f;
    float lensMagnification = 0.0f;
    uint32_t frameWidth = 0;
    uint32_t frameHeight = 0; // without the two extra lines
    uint32_t displayWidth = 0;
    uint32_t displayHeight = 0;
    uint32_t durationSeconds = 0;
    uint32_t frameRate = 0;
    uint32_t frameCount = 0;
};

// One "collections" row with the material ids of its "collection_materials" rows.
struct CollectionSql
{
    int rowid = 0;
    std::string name;
    int type = 0;
    std::vector<int> materialIds;
    int64_t create_time = kUnsetMaterialTime;
    int64_t modify_time = kUnsetMaterialTime;
    int color = 0;
};

// One "fusion_match_param" row: the user's alignment (param) of a camera (serial_number)
// for the default alignment its pictures carry (default_param; basic_ratio not read back).
struct CustomFusionMatchParam
{
    std::string serial_number;
    ImageMatchParam param;
    ImageMatchParam default_param;
};

// One "document_property" row.
struct DocumentProperty
{
    QString guid;
    QString key;
    QString value;
};
