#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"

#include "app/control/material/rule.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"
#include "core/records/rulerecords.h"

#include <QPolygonF>

#include <algorithm>

namespace Tarvik {

namespace {

void storePoints(RuleInfo& param, const QPolygonF& points, const PictureSize& size)
{
    const int count = std::min(points.size(), int(kRuleMaxPoints));
    param.iPointCount = uint32_t(count);
    for (int i = 0; i < int(kRuleMaxPoints); ++i) {
        param.points[i] = i < count ? RulePoint{toPermille(points[i].x(), uint32_t(std::max(0, size.width))),
                                                toPermille(points[i].y(), uint32_t(std::max(0, size.height)))}
                                    : RulePoint{};
    }
}

QPolygonF cornersOf(const QRectF& rect)
{
    return QPolygonF(QVector<QPointF>{rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()});
}

} // namespace

bool VideoTakedMaterialModel::fillRuleGeometry(RuleInfo& param, MeasureItem* item) const
{
    const int32_t kind = materialType();
    if (!item || (kind != 2 && kind != 3))
        return false;
    // Every shape reports its points in the picture's (the parent's) coordinates.
    const PictureSize size = getImageResolution().displaySize;
    switch (item->type()) {
    case LineRuleTypeId:
        param.byOptions[5] = 0;
        if (auto* line = dynamic_cast<LineMeasureItem*>(item))
            storePoints(param, QPolygonF(QVector<QPointF>{line->line().p1(), line->line().p2()}), size);
        break;
    case RectRuleTypeId:
        param.byOptions[5] = 1;
        if (auto* rect = dynamic_cast<RectMeasureItem*>(item))
            storePoints(param, cornersOf(rect->rectInParent().normalized()), size);
        break;
    case EggRuleTypeId:
    case CircleRuleTypeId:
        param.byOptions[5] = 1;
        if (auto* egg = dynamic_cast<EggMeasureItem*>(item))
            storePoints(param, cornersOf(egg->ellipseRect().normalized()), size);
        break;
    case PolygonRuleTypeId:
    case PolyLineRuleTypeId:
        param.byOptions[5] = item->type() == PolygonRuleTypeId ? 1 : 0;
        if (auto* vertices = dynamic_cast<VertexMeasureItem*>(item))
            storePoints(param, vertices->points(), size);
        break;
    default: // points and unknown items
        param.byOptions[5] = 0;
        storePoints(param, QPolygonF(QVector<QPointF>{item->pos()}), size);
        break;
    }
    return true;
}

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
