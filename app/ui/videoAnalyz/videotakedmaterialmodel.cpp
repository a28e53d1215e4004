/*
 * Holds the state of the open video and tells listeners when it changes, and turns measurement
 * shapes into rule geometry and raw temperatures into units. Frame rate and frame total have no
 * members of their own but live inside the stream record, so a setter and setStreamInfo write the
 * same fields. The setters compare first and emit last, so a listener that reads the model back
 * from the signal finds the new value already stored.
 */
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"

#include "app/control/material/rule.h"
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/rulepixels.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"
#include "core/records/rulerecords.h"

#include <QPolygonF>

#include <algorithm>

namespace Tarvik {

bool VideoTakedMaterialModel::fillRuleGeometry(RuleInfo& param, MeasureItem* item) const
{
    const int32_t kind = materialType();
    if (!item || (kind != 2 && kind != 3))
        return false;
    // The pixels the shape marks on the picture (its parent).
    const PictureSize size = getImageResolution().displaySize;
    switch (item->type()) {
    case RectRuleTypeId:
    case EggRuleTypeId:
    case CircleRuleTypeId:
    case PolygonRuleTypeId:
        param.byOptions[5] = 1;
        storeRulePixels(param, rulePixelsOf(item), size.width, size.height);
        break;
    case LineRuleTypeId:
    case PolyLineRuleTypeId:
    case PointItemTypeId:
        param.byOptions[5] = 0;
        storeRulePixels(param, rulePixelsOf(item), size.width, size.height);
        break;
    default: // unknown items: the pixel under their position
        param.byOptions[5] = 0;
        // A single pixel is wrapped in a one-point polygon, so points and shapes go through the
        // same storeRulePixels call.
        storeRulePixels(param, QPolygon(QVector<QPoint>{pixelUnder(item->pos())}), size.width, size.height);
        break;
    }
    return true;
}

VideoTakedMaterialModel::VideoTakedMaterialModel(QObject* parent) : MainTakedMaterialModel(parent)
{
    // The name is the fully qualified one used in the signal's signature; a queued connection
    // looks the argument type up by it.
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
    // The field is unsigned while the getter casts to int, so a stored -1 reads back as -1 and
    // compares equal to a new -1.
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
    // The values are cleared before the emit. A reopened video with the same rate, say 25, then
    // differs from -1 and is announced again.
    if (state == PlayReady) {
        m_streamInfo.basicInfo.frameRate = uint32_t(-1);
        m_streamInfo.basicInfo.frameTotal = uint32_t(-1);
        m_currentFrame = -1;
    }
    emit signalVideoDataChanged(PlayState);
}

bool VideoTakedMaterialModel::setStreamInfo(const OndraSDK::StreamDataInfo& info)
{
    // This replaces frame rate and total too, so a later setFrameTotal with the total already in
    // the record stays silent.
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
    // The divisor is a double, which keeps the fraction: 204800 gives 25.0 and 4096 gives 0.5.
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
