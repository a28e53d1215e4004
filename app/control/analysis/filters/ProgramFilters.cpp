#include "app/control/analysis/filters/ProgramFilters.h"

#include "ia/ImageConversions.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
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

// Where each target column (or row) of an enlargement samples the source, and the weight
// (0..255, out of 256) of the next source column: the toolkit's smooth enlargement in 16.16
// fixed point, so the pictures equal what it gives. Weights are 0 at and past the last
// source column, whose neighbour is then never read.
struct UpPoints {
    std::vector<int32_t> index;
    std::vector<uint16_t> weight;
};

UpPoints upPoints(int32_t s, int32_t d)
{
    UpPoints p;
    p.index.resize(size_t(d));
    p.weight.resize(size_t(d));
    int64_t val = int64_t(0x8000) * s / d - 0x8000;
    const int64_t inc = (int64_t(s) << 16) / d;
    for (int32_t i = 0; i < d; ++i) {
        const int64_t pos = val >> 16;
        p.index[size_t(i)] = int32_t(pos < 0 ? 0 : pos);
        p.weight[size_t(i)] = (pos < 0 || pos >= s - 1) ? 0u : uint16_t((val >> 8) & 0xff);
        val += inc;
    }
    return p;
}

// One source row spread to the target width: for each target column the source pixel it
// samples and the one right of it.
struct SpreadRow {
    int32_t row = -1;
    std::vector<uint8_t> left, right;
};

// Enlarges an 8-bit grey picture (tw >= w, th >= h) to exactly the bytes the toolkit's smooth
// scaling gives on its 32-bit form: each target pixel blends its two source rows first and
// the two columns of that blend next, both truncating (x * (256 - a) + y * a) >> 8 (which
// never exceeds 16 bits). One channel instead of four; each source row is spread to the
// target width once, so the blends run over plain arrays.
void enlargeGrey(const uint8_t* src, int32_t w, int32_t h, uint8_t* dst, int32_t tw, int32_t th)
{
    const UpPoints xs = upPoints(w, tw);
    const UpPoints ys = upPoints(h, th);
    std::vector<int32_t> nextIndex(static_cast<size_t>(tw));
    std::vector<uint16_t> keep(static_cast<size_t>(tw));
    for (int32_t x = 0; x < tw; ++x) {
        nextIndex[size_t(x)] = std::min(xs.index[size_t(x)] + 1, w - 1);
        keep[size_t(x)] = uint16_t(256 - xs.weight[size_t(x)]);
    }
    // Rows of even and odd source index: the two rows an output row blends never share one.
    SpreadRow spread[2];
    for (SpreadRow& r : spread) {
        r.left.resize(size_t(tw));
        r.right.resize(size_t(tw));
    }
    auto spreadOf = [&](int32_t row) -> const SpreadRow& {
        SpreadRow& r = spread[row & 1];
        if (r.row != row) {
            r.row = row;
            const uint8_t* s = src + uint64_t(row) * uint64_t(w);
            for (int32_t x = 0; x < tw; ++x) {
                r.left[size_t(x)] = s[xs.index[size_t(x)]];
                r.right[size_t(x)] = s[nextIndex[size_t(x)]];
            }
        }
        return r;
    };
    const uint16_t* wb = xs.weight.data();
    const uint16_t* wk = keep.data();
    for (int32_t y = 0; y < th; ++y) {
        uint8_t* out = dst + uint64_t(y) * uint64_t(tw);
        const int32_t row = ys.index[size_t(y)];
        const uint16_t a = ys.weight[size_t(y)];
        const SpreadRow& top = spreadOf(row);
        const uint8_t* tl = top.left.data();
        const uint8_t* tr = top.right.data();
        if (a == 0) {
            for (int32_t x = 0; x < tw; ++x)
                out[x] = uint8_t(uint16_t(tl[x] * wk[x] + tr[x] * wb[x]) >> 8);
            continue;
        }
        const SpreadRow& bottom = spreadOf(row + 1);
        const uint8_t* bl = bottom.left.data();
        const uint8_t* br = bottom.right.data();
        const uint16_t ia = uint16_t(256 - a);
        for (int32_t x = 0; x < tw; ++x) {
            const uint16_t l = uint16_t(uint16_t(tl[x] * ia + bl[x] * a) >> 8);
            const uint16_t r = uint16_t(uint16_t(tr[x] * ia + br[x] * a) >> 8);
            out[x] = uint8_t(uint16_t(l * wk[x] + r * wb[x]) >> 8);
        }
    }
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
    const int32_t tw = m_target.width;
    const int32_t th = m_target.height;
    std::function<void(uint8_t*)> fill;
    QImage scaled;
    if (tw >= grey.width && th >= grey.height) {
        fill = [&](uint8_t* to) { enlargeGrey(grey.data.bytes(), grey.width, grey.height, to, tw, th); };
    } else {
        // Reductions go through the toolkit itself.
        const QImage source(grey.data.bytes(), grey.width, grey.height, grey.width, QImage::Format_Grayscale8);
        scaled = source.scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The toolkit scales grey pictures as opaque 32-bit ones whose three channels stay
        // equal, so each channel is the grey value that converting back would give; anything
        // else is converted back by the toolkit.
        const bool equalChannels = scaled.format() == QImage::Format_RGB32 || scaled.format() == QImage::Format_ARGB32 ||
                                   scaled.format() == QImage::Format_ARGB32_Premultiplied;
        if (!equalChannels)
            scaled = scaled.convertToFormat(QImage::Format_Grayscale8);
        if (scaled.isNull() || scaled.width() != tw || scaled.height() != th)
            return false;
        fill = [&scaled, equalChannels, tw, th](uint8_t* to) {
            for (int y = 0; y < th; ++y) {
                uint8_t* row = to + uint64_t(y) * uint64_t(tw);
                if (equalChannels) {
                    const auto* pixels = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
                    for (int x = 0; x < tw; ++x)
                        row[x] = uint8_t(qBlue(pixels[x]));
                } else {
                    std::memcpy(row, scaled.constScanLine(y), size_t(tw));
                }
            }
        };
    }
    OndraSDK::SharedBlock block;
    std::shared_ptr<OndraSDK::IRImageEntity> entity;
    try {
        block.allocate(uint64_t(tw) * uint64_t(th));
        entity = scaledEntity(in.entity, grey.width, grey.height, tw, th);
        fill(block.bytes());
    } catch (const std::bad_alloc&) {
        return false;
    }
    out = in;
    out.entity = std::move(entity);
    out.image.width = tw;
    out.image.height = th;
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
