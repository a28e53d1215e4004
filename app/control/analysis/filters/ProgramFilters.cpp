#include "app/control/analysis/filters/ProgramFilters.h"

#include "ia/ImageConversions.h"

#include <QImage>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

using OndraSDK::IRImage;

namespace Tarvik {

namespace {

using Work = OndraSDK::IProcessFilter::WorkOrder;

// The frame record of a scaled picture: its per-pixel class map resampled to the target size
// (nearest pixel), so the colouring filter behind, made for the target size, colours it. A
// record that does not describe a frame of the source size stays as it is.
std::shared_ptr<OndraSDK::IRImageEntity> scaledEntity(const std::shared_ptr<OndraSDK::IRImageEntity>& entity,
                                                      int32_t w, int32_t h, int32_t tw, int32_t th)
{
    if (!entity || entity->width != w || entity->height != h || entity->classMap.isEmpty() ||
        entity->classMap.length < uint64_t(w) * uint64_t(h))
        return entity;
    auto scaled = std::make_shared<OndraSDK::IRImageEntity>(*entity);
    scaled->width = tw;
    scaled->height = th;
    scaled->classMap.allocate(uint64_t(tw) * uint64_t(th));
    const uint8_t* from = entity->classMap.bytes();
    uint8_t* to = scaled->classMap.bytes();
    std::vector<uint32_t> columns(static_cast<size_t>(tw));
    for (int32_t x = 0; x < tw; ++x)
        columns[size_t(x)] = uint32_t(uint64_t(x) * uint64_t(w) / uint64_t(tw));
    uint64_t previous = UINT64_MAX;
    for (int32_t y = 0; y < th; ++y) {
        const uint64_t sy = uint64_t(y) * uint64_t(h) / uint64_t(th);
        uint8_t* row = to + uint64_t(y) * uint64_t(tw);
        if (sy == previous) { // the same source row as the row above
            std::memcpy(row, row - tw, size_t(tw));
            continue;
        }
        previous = sy;
        const uint8_t* source = from + sy * uint64_t(w);
        for (int32_t x = 0; x < tw; ++x)
            row[x] = source[columns[size_t(x)]];
    }
    return scaled;
}

} // namespace

// ---------------------------------------------------------------------------------------

PlaceholderFilter::PlaceholderFilter() = default;
PlaceholderFilter::~PlaceholderFilter() = default;

IRImage PlaceholderFilter::process(const IRImage& in) { return processWith(in, Work::WorkFirst, nullptr); }

bool PlaceholderFilter::asynProcess(const IRImage& in) { return asynProcessWith(in, Work::WorkFirst, nullptr); }

// ---------------------------------------------------------------------------------------

Scaled8bitImageFilter::Scaled8bitImageFilter(const OndraSDK::mResolution& target) : m_target(target) {}
Scaled8bitImageFilter::~Scaled8bitImageFilter() = default;

bool Scaled8bitImageFilter::scale(IRImage& out, const IRImage& in) const
{
    const OndraSDK::Image& grey = in.image;
    if (grey.data.isEmpty() || (grey.width == 0 && grey.height == 0) || grey.format != 1)
        return false;
    if (grey.width == m_target.width && grey.height == m_target.height)
        return false;
    if (grey.width <= 0 || grey.height <= 0 || m_target.width <= 0 || m_target.height <= 0)
        return false;
    // Rows are width bytes apart; a block shorter than the picture is not read at all.
    const uint64_t pixels = uint64_t(grey.width) * uint64_t(grey.height);
    if (grey.data.length < pixels)
        return false;
    const QImage source(grey.data.bytes(), grey.width, grey.height, grey.width, QImage::Format_Grayscale8);
    QImage scaled = source.scaled(m_target.width, m_target.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The toolkit scales grey pictures as opaque 32-bit ones whose three channels stay equal,
    // so each channel is the grey value that converting back would give; anything else is
    // converted back by the toolkit.
    const bool equalChannels = scaled.format() == QImage::Format_RGB32 || scaled.format() == QImage::Format_ARGB32 ||
                               scaled.format() == QImage::Format_ARGB32_Premultiplied;
    if (!equalChannels)
        scaled = scaled.convertToFormat(QImage::Format_Grayscale8);
    if (scaled.isNull() || scaled.width() != m_target.width || scaled.height() != m_target.height)
        return false;
    const uint64_t rowBytes = uint64_t(m_target.width);
    OndraSDK::SharedBlock block;
    std::shared_ptr<OndraSDK::IRImageEntity> entity;
    try {
        block.allocate(rowBytes * uint64_t(m_target.height));
        entity = scaledEntity(in.entity, grey.width, grey.height, m_target.width, m_target.height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < m_target.height; ++y) {
        uint8_t* row = block.bytes() + uint64_t(y) * rowBytes;
        if (equalChannels) {
            const auto* pixels = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
            for (int x = 0; x < m_target.width; ++x)
                row[x] = uint8_t(qBlue(pixels[x]));
        } else {
            std::memcpy(row, scaled.constScanLine(y), size_t(rowBytes));
        }
    }
    out = in;
    out.entity = std::move(entity);
    out.image.width = m_target.width;
    out.image.height = m_target.height;
    out.image.data = std::move(block);
    return true;
}

IRImage Scaled8bitImageFilter::process(const IRImage& in)
{
    return processWith(in, Work::WorkFirst, [this](IRImage& out, const IRImage& from) { return scale(out, from); });
}

bool Scaled8bitImageFilter::asynProcess(const IRImage& in)
{
    return asynProcessWith(in, Work::WorkFirst, [this](IRImage& out, const IRImage& from) { return scale(out, from); });
}

// ---------------------------------------------------------------------------------------

VisualProcessFilter::VisualProcessFilter(const OndraSDK::MatchParameters& match, const OndraSDK::Image& visible,
                                         const OndraSDK::mResolution& size)
{
    OndraSDK::MatchProcess registration({visible.width, visible.height}, size);
    if (registration.setMatchConfig(match))
        m_visible = registration.process(OndraSDK::toNV16(visible));
}

VisualProcessFilter::~VisualProcessFilter() = default;

bool VisualProcessFilter::hasRegisteredImage() const
{
    return !m_visible.data.isEmpty() && (m_visible.width != 0 || m_visible.height != 0);
}

bool VisualProcessFilter::show(IRImage& out, const IRImage& in) const
{
    if (!hasRegisteredImage())
        return false;
    out = in;
    out.image = m_visible;
    return true;
}

IRImage VisualProcessFilter::process(const IRImage& in)
{
    IRImage out;
    if (!show(out, in))
        out = in;
    return out;
}

bool VisualProcessFilter::asynProcess(const IRImage& in)
{
    return asynProcessWith(in, Work::WorkFirst, [this](IRImage& out, const IRImage& from) { return show(out, from); });
}

} // namespace Tarvik
