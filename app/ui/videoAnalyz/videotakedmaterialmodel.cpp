#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"

namespace Tarvik {

VideoTakedMaterialModel::VideoTakedMaterialModel(QObject* parent) : MainTakedMaterialModel(parent)
{
    qRegisterMetaType<VideoTakedMaterialModel::VideoDataType>("Tarvik::VideoTakedMaterialModel::VideoDataType");
}

VideoTakedMaterialModel::~VideoTakedMaterialModel() = default;

void VideoTakedMaterialModel::setCurrentFrame(int frame)
{
    if (frame == m_currentFrame)
        return;
    m_currentFrame = frame;
    emit signalVideoDataChanged(CurrentFrame);
}

void VideoTakedMaterialModel::setFrameTotal(int total)
{
    if (total == frameTotal())
        return;
    m_streamInfo.basicInfo.frameTotal = uint32_t(total);
    emit signalVideoDataChanged(FrameTotal);
}

void VideoTakedMaterialModel::setFrameRate(int rate)
{
    if (rate == frameRate())
        return;
    m_streamInfo.basicInfo.frameRate = uint32_t(rate);
    emit signalVideoDataChanged(FrameRate);
}

void VideoTakedMaterialModel::setPlayState(int state)
{
    if (state == m_playState)
        return;
    m_playState = state;
    if (state == PlayReady) {
        m_streamInfo.basicInfo.frameRate = uint32_t(-1);
        m_streamInfo.basicInfo.frameTotal = uint32_t(-1);
        m_currentFrame = -1;
    }
    emit signalVideoDataChanged(PlayState);
}

bool VideoTakedMaterialModel::setStreamInfo(const OndraSDK::StreamDataInfo& info)
{
    m_streamInfo = info;
    return true;
}

void VideoTakedMaterialModel::setFilePath(const QString& path)
{
    if (path != m_filePath)
        m_filePath = path;
}

float VideoTakedMaterialModel::rawToCelsius(int32_t raw)
{
    return float(raw / 8192.0);
}

float VideoTakedMaterialModel::rawToFahrenheit(int32_t raw)
{
    return float(raw / 8192.0 * 1.7999268 + 32.0);
}

float VideoTakedMaterialModel::rawToKelvin(int32_t raw)
{
    return float(raw / 8192.0 + 273.1499);
}

} // namespace Tarvik
