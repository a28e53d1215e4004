// The material model of the video page: the current material is the taken material of the
// latest shown frame; beside it the model carries what the open video is as a whole (its
// stream information, frame rate and total, the current frame, the play state and the file
// path) and tells about changes of those values through signalVideoDataChanged. GUI thread
// only.
#pragma once

#include "app/model/material/maintakedmaterialmodel.h"
#include "core/records/rulerecords.h"
#include "rvplayModule/include/StreamRecords.h"

#include <QString>

namespace Tarvik {

class MeasureItem;

class VideoTakedMaterialModel : public MainTakedMaterialModel
{
    Q_OBJECT
public:
    enum VideoDataType { FrameTotal = 0, FrameRate = 1, CurrentFrame = 2, PlayState = 3 };
    Q_ENUM(VideoDataType)

    // Play states: 0 none, 1 ready, 2 playing, 3 paused, 4 finished, 5 stopped.
    enum PlayStateValue { PlayNone = 0, PlayReady = 1, PlayPlaying = 2, PlayPaused = 3, PlayFinished = 4,
                          PlayStopped = 5 };

    explicit VideoTakedMaterialModel(QObject* parent = nullptr);
    ~VideoTakedMaterialModel() override;

    // Each setter stores the value and announces it only when it differs from the stored one.
    int currentFrame() const { return m_currentFrame; }
    void setCurrentFrame(int frame);
    int frameTotal() const { return int(m_streamInfo.basicInfo.frameTotal); }
    void setFrameTotal(int total);
    int frameRate() const { return int(m_streamInfo.basicInfo.frameRate); }
    void setFrameRate(int rate);
    int playState() const { return m_playState; }
    // A change to 1 (ready) also sets frame rate, frame total and current frame to -1 without
    // announcing them.
    void setPlayState(int state);

    const OndraSDK::StreamDataInfo* streamInfo() const { return &m_streamInfo; }
    // Copies the record; answers true; announces nothing.
    bool setStreamInfo(const OndraSDK::StreamDataInfo& info);
    QString filePath() const { return m_filePath; }
    // Stores a differing path; announces nothing.
    void setFilePath(const QString& path);

    // Writes the item's geometry into the rule in per mille of the current picture
    // (round(pixel x 1000 / (size - 1)) per axis): a point its position, a line its two ends,
    // rectangles, ellipses and circles the four corners of their bounds with the area flag,
    // a polygon its vertices with the flag, a polyline its vertices without. Only for
    // radiometric materials (kinds 2 and 3); false otherwise or without an item.
    bool fillRuleGeometry(RuleInfo& param, MeasureItem* item) const;

    // A raw temperature in 1/8192 degree Celsius in the three units.
    static float rawToCelsius(int32_t raw);
    static float rawToFahrenheit(int32_t raw);
    static float rawToKelvin(int32_t raw);

signals:
    void signalVideoDataChanged(Tarvik::VideoTakedMaterialModel::VideoDataType videoDataType);

private:
    int m_currentFrame = -1;
    OndraSDK::StreamDataInfo m_streamInfo;
    int m_playState = 0;
    QString m_filePath;
};

} // namespace Tarvik
