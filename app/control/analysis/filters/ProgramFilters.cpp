#include "app/control/analysis/filters/ProgramFilters.h"

#include "ia/ImageConversions.h"

#include <QImage>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#endif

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

// The blends of enlargeGrey eight columns at a time in 16-bit lanes (every product and sum
// stays below 2^16, as in the scalar form, so the results are the same bytes). Each returns
// the first column left to the scalar loop.
#if defined(__SSE2__)
inline __m128i widen8(const uint8_t* p)
{
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}

inline __m128i weighed(__m128i x, __m128i wx, __m128i y, __m128i wy)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(x, wx), _mm_mullo_epi16(y, wy)), 8);
}

inline void store8(uint8_t* out, __m128i v)
{
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
}
#endif

int32_t blendColumns(const uint8_t* l, const uint8_t* r, const uint16_t* wk, const uint16_t* wb, uint8_t* out,
                     int32_t tw)
{
    int32_t x = 0;
#if defined(__SSE2__)
    for (; x + 8 <= tw; x += 8) {
        const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wk + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wb + x));
        store8(out + x, weighed(widen8(l + x), k, widen8(r + x), b));
    }
#endif
    return x;
}

int32_t blendRowsAndColumns(const uint8_t* tl, const uint8_t* tr, const uint8_t* bl, const uint8_t* br, uint16_t ia,
                            uint16_t a, const uint16_t* wk, const uint16_t* wb, uint8_t* out, int32_t tw)
{
    int32_t x = 0;
#if defined(__SSE2__)
    const __m128i top = _mm_set1_epi16(static_cast<short>(ia));
    const __m128i bottom = _mm_set1_epi16(static_cast<short>(a));
    for (; x + 8 <= tw; x += 8) {
        const __m128i l = weighed(widen8(tl + x), top, widen8(bl + x), bottom);
        const __m128i r = weighed(widen8(tr + x), top, widen8(br + x), bottom);
        const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wk + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wb + x));
        store8(out + x, weighed(l, k, r, b));
    }
#endif
    return x;
}

// The spread of a source row sixteen target columns at a time where it can be done with
// byte shuffles: an enlargement's sixteen columns sample at most sixteen neighbouring
// source pixels, so one load of sixteen bytes at the group's first index and one at the
// index after it, each put in order by a shuffle, give the group's left and right pixels.
// Groups whose pixels do not lie in those two windows inside the row (the clamped last
// column) are left to the scalar loop.
class SpreadShuffles
{
public:
    SpreadShuffles(const std::vector<int32_t>& index, const std::vector<int32_t>& next, int32_t w)
    {
#if defined(__x86_64__) || defined(__i386__)
        if (!__builtin_cpu_supports("ssse3"))
            return;
        const size_t groups = index.size() / 16;
        m_groups.resize(groups);
        for (size_t g = 0; g < groups; ++g) {
            Group& group = m_groups[g];
            const int32_t base = index[16 * g];
            group.base = base;
            group.usable = int64_t(base) + 17 <= int64_t(w);
            for (size_t k = 0; k < 16 && group.usable; ++k) {
                const int32_t l = index[16 * g + k] - base, r = next[16 * g + k] - base - 1;
                group.usable = l >= 0 && l < 16 && r >= 0 && r < 16;
                group.left[k] = uint8_t(l);
                group.right[k] = uint8_t(r);
            }
        }
#else
        (void)index;
        (void)next;
        (void)w;
#endif
    }

    bool shuffled(int32_t x) const { return m_groups[size_t(x) / 16].usable; }

    // Fills the usable groups; returns the columns the groups cover (0 without shuffles).
    int32_t spread(const uint8_t* row, uint8_t* left, uint8_t* right) const
    {
        if (m_groups.empty())
            return 0;
        spreadGroups(m_groups.data(), m_groups.size(), row, left, right);
        return int32_t(m_groups.size() * 16);
    }

    struct Group
    {
        uint8_t left[16];
        uint8_t right[16];
        int32_t base = 0;
        bool usable = false;
    };

private:
#if defined(__x86_64__) || defined(__i386__)
    __attribute__((target("ssse3"))) static void spreadGroups(const Group* groups, size_t count, const uint8_t* row,
                                                             uint8_t* left, uint8_t* right)
    {
        for (size_t g = 0; g < count; ++g) {
            const Group& group = groups[g];
            if (!group.usable)
                continue;
            const uint8_t* at = row + group.base;
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
            const __m128i l = _mm_shuffle_epi8(here, _mm_loadu_si128(reinterpret_cast<const __m128i*>(group.left)));
            const __m128i r = _mm_shuffle_epi8(after, _mm_loadu_si128(reinterpret_cast<const __m128i*>(group.right)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(left + 16 * g), l);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(right + 16 * g), r);
        }
    }
#else
    static void spreadGroups(const Group*, size_t, const uint8_t*, uint8_t*, uint8_t*) {}
#endif

    std::vector<Group> m_groups;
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
    const SpreadShuffles shuffles(xs.index, nextIndex, w);
    auto spreadOf = [&](int32_t row) -> const SpreadRow& {
        SpreadRow& r = spread[row & 1];
        if (r.row != row) {
            r.row = row;
            const uint8_t* s = src + uint64_t(row) * uint64_t(w);
            const int32_t done = shuffles.spread(s, r.left.data(), r.right.data());
            for (int32_t x = 0; x < tw; ++x) {
                if (x < done && shuffles.shuffled(x)) {
                    x += 15;
                    continue;
                }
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
            int32_t x = blendColumns(tl, tr, wk, wb, out, tw);
            for (; x < tw; ++x)
                out[x] = uint8_t(uint16_t(tl[x] * wk[x] + tr[x] * wb[x]) >> 8);
            continue;
        }
        const SpreadRow& bottom = spreadOf(row + 1);
        const uint8_t* bl = bottom.left.data();
        const uint8_t* br = bottom.right.data();
        const uint16_t ia = uint16_t(256 - a);
        int32_t x = blendRowsAndColumns(tl, tr, bl, br, ia, a, wk, wb, out, tw);
        for (; x < tw; ++x) {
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
