// What the library window's detail panel shows about one file: file-system facts, the
// picture's or video's sizes, times, device texts, position, temperature range and
// remarks. The holder is a widget that is never shown; the window creates one for a
// material's path, loads it, hands it to its panel and deletes it.
#pragma once

#include "app/control/library/records/libraryrecords.h"
#include "app/control/material/materialrecords.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>

// The information record, filled by MaterialFileInfo::loadFileInfo.
struct MaterialFileRecord
{
    int kind = 1; // 2, 3, 4 pictures by their file kind, 7 videos
    Tarvik::TextRemarkInfo textRemark;
    FeatureFlags featureFlags;
    bool hasVoiceRemark = false;
    int64_t shootTime = kUnsetMaterialTime;
    QDateTime created;
    QDateTime modified;
    std::string fileName;
    int64_t fileSize = 0;
    QString maker;
    QString model;
    QString serialNumber;
    QString assetId;
    int rawWidth = 0;
    int rawHeight = 0;
    int thermalWidth = 0;
    int thermalHeight = 0;
    int visibleWidth = 0;
    int visibleHeight = 0;
    float cameraRangeHigh = 0.0f;
    float cameraRangeLow = 0.0f;
    int focalLength = 0; // millimetres; no reader fills it
    float longitude = 0.0f;
    float latitude = 0.0f;
    float altitude = 0.0f;
    float direction = 0.0f;
    float deviceParam = 0.0f; // lens magnification
    // The video columns, as the video file information reads them.
    int videoWidth = 0;
    int videoHeight = 0; // without the two extra lines
    int videoWord1 = 0;
    int videoWord2 = 0;
    int duration = 0; // seconds
    int frameRate = 0;
    int videoCount = 0;
    QImage visiblePicture;
    // The picture the file shows (its thermal JPEG): the preview of a file without a visible one.
    QImage thermalPicture;
    bool valid = true;
    QImage previewPicture() const { return visiblePicture.isNull() ? thermalPicture : visiblePicture; }
};

class MaterialFileInfo : public QWidget
{
    Q_OBJECT
public:
    MaterialFileInfo(const std::string& path, int value);
    static MaterialFileInfo* create(const std::string& path, int value);

    // File-system facts, then by the path's ending (compared case-sensitively) the picture
    // (".jpg", ".jpeg") or video (".rv", ".hrv") fields; any other ending stops after the facts.
    void loadFileInfo();

    // Invalid for the unset time (4291722061) and -1.
    QDateTime getShootTime() const;
    // The lens magnification with two decimals; empty for plain pictures and values below 0.0001.
    QString getValueText() const;

    const MaterialFileRecord& record() const { return m_record; }
    // Replaces the read information (records made without a file).
    void setRecord(const MaterialFileRecord& record) { m_record = record; }
    const std::string& getFilePath() const { return m_path; }
    int getValue() const { return m_value; }
    int getKind() const { return m_record.kind; }
    bool isValid() const { return m_record.valid; }
    QDateTime getCreated() const { return m_record.created; }
    QDateTime getModified() const { return m_record.modified; }
    std::string getFileName() const { return m_record.fileName; }
    int64_t getFileSize() const { return m_record.fileSize; }
    QString getMaker() const { return m_record.maker; }
    QString getModel() const { return m_record.model; }
    QString getSerialNumber() const { return m_record.serialNumber; }
    QString getAssetId() const { return m_record.assetId; }
    Tarvik::TextRemarkInfo getTextRemark() const { return m_record.textRemark; }
    const FeatureFlags& getFeatureFlags() const { return m_record.featureFlags; }
    bool hasVoiceRemark() const { return m_record.hasVoiceRemark; }
    QImage getVisiblePicture() const { return m_record.visiblePicture; }

private:
    void readPicture();
    void readVideo();

    MaterialFileRecord m_record;
    std::string m_path;
    int m_value = 0;
};
