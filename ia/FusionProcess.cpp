/*
 * Runs the Visfuse library in three steps: an instance is created over caller-allocated memory,
 * settings go in as blocks of key/value entries, and pictures go through one process call each.
 * MatchProcess turns a visible NV16 picture into one of the thermal size; FusionProcessFilter
 * accepts only that size, parks the picture and joins it with each thermal frame until another
 * replaces it. Settings of both classes travel through sendVisfuseConfig and are refused while no
 * instance exists. The work block must live as long as the handle, so the two are set and dropped
 * together.
 */
#include "ia/FusionProcess.h"

#include "ia/MemoryZipArchive.h"
#include "platform/visfuse/visfuse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace OndraSDK {

namespace {

// The library calls in this file answer 1 for success, not 0, so their results are compared with
// this constant.
constexpr int kSuccess = 1;
// The highest offset read from the file is 2931 (second byte of limiter entry 255: 2420 + 2 x 255
// + 1), so the ParameterFile readers need no bounds check for the offsets used here.
constexpr size_t kParameterFileSize = 4332;

// Round half away from zero of a single-precision value, kept inside the int range.
int32_t roundAway(float v)
{
    // The negated test also catches NaN, for which both comparisons are false; NaN then gives
    // INT32_MIN because v > 0 is false too. 2147483520 is the largest float below 2^31.
    if (!(v > -2147483520.0f && v < 2147483520.0f))
        return v > 0 ? INT32_MAX : INT32_MIN;
    // lround takes halves away from zero, 2.5 to 3 and -2.5 to -3; the widening to double is exact
    // and changes nothing.
    return static_cast<int32_t>(std::lround(double(v)));
}

// A single-precision value truncated toward zero after clamping to lo..hi.
int32_t truncClamped(float v, int32_t lo, int32_t hi)
{
    // NaN must be caught here: it would pass both range comparisons and reach the cast, which is
    // undefined for it.
    if (std::isnan(v) || v < float(lo))
        return lo;
    if (v > float(hi))
        return hi;
    return static_cast<int32_t>(v);
}

// GetMemSize, the caller-side work block and Create. False (nothing kept) on any failure.
bool createInstance(const mResolution& first, const mResolution& second, void*& handle, void*& work,
                    uint32_t& workSize)
{
    ORV_TVF_CREATE_PARAM create;
    // Whatever the four assignments below do not set reaches the library as zero.
    std::memset(&create, 0, sizeof create);
    create.width1 = first.width;
    create.height1 = first.height;
    create.width2 = second.width;
    create.height2 = second.height;
    ORV_TVF_MEM mem{0, 0, nullptr};
    if (OrvTVF_GetMemSize(&create, &mem) != kSuccess || mem.size == 0)
        return false;
    // The library's alignment is raised to at least that of max_align_t, so an answer of 0 or 1
    // still gives a usable value.
    const size_t alignment = std::max<size_t>(mem.alignment, alignof(std::max_align_t));
    // aligned_alloc needs a power of two. 64 & 63 is 0 and passes; 48 & 47 is 32 and is refused.
    if ((alignment & (alignment - 1)) != 0)
        return false;
    // Rounds up to a multiple of the alignment, as aligned_alloc asks: 1000 bytes at alignment 64
    // become 1024.
    const size_t bytes = (size_t(mem.size) + alignment - 1) / alignment * alignment;
    mem.base = std::aligned_alloc(alignment, bytes);
    if (mem.base == nullptr)
        return false;
    void* instance = nullptr;
    if (OrvTVF_Create(&create, &mem, &instance) != kSuccess || instance == nullptr) {
        std::free(mem.base);
        return false;
    }
    // The outputs are written only once everything has succeeded, so after a failure the caller's
    // pointers are still null. workSize is the size the library asked for, not the rounded one.
    handle = instance;
    work = mem.base;
    workSize = mem.size;
    return true;
}

std::vector<detail::VisfuseEntry> sizeEntries(const mResolution& first, const mResolution& second)
{
    return {{1, first.width}, {2, first.height}, {3, second.width}, {4, second.height}};
}

// The scale is the common divisor of the two factors: sx / scale is the horizontal and sy / scale
// the vertical ratio of thermal to visible pixels. The offsets are already in thermal pixels.
std::vector<detail::VisfuseEntry> registrationEntries(int32_t sx, int32_t sy, int32_t ox, int32_t oy, int32_t scale)
{
    return {{0x20000001, 0}, {0x20000002, 0}, {0x20000003, sx}, {0x20000004, sy},
            {0x20000005, ox}, {0x20000006, oy}, {0x20000007, scale}};
}

bool sizeUsable(const mResolution& r) { return r.width > 0 && r.height > 0; }

} // namespace

namespace detail {

bool sendVisfuseConfig(void* handle, const std::vector<VisfuseEntry>& entries)
{
    // The block has a fixed entry array, so the count is checked before anything is copied into
    // it.
    if (handle == nullptr || entries.size() > Visfuse::kMaxEntries)
        return false;
    ORV_TVF_CONFIG_BLOCK block;
    // The block is sent at its full size whatever the count, so unused entries have to be zero.
    // Slots are passed as bare addresses; the arrays behind them are not copied into the block.
    std::memset(&block, 0, sizeof block);
    block.count = static_cast<uint32_t>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        block.entries[i] = ORV_TVF_CONFIG_ENTRY{entries[i].key, entries[i].value, entries[i].slot1, entries[i].slot2};
    return OrvTVF_SetConfig(handle, 2, &block, sizeof block) == kSuccess;
}

} // namespace detail

// ---------------------------------------------------------------------------------------
// MatchProcess

MatchProcess::MatchProcess(const mResolution& visible, const mResolution& thermal)
    : m_visible(visible), m_thermal(thermal)
{
    setUp();
}

// Expects that no instance is held, because createInstance overwrites handle and work block;
// operator= therefore calls release() first. On failure the object stays usable but not ready.
void MatchProcess::setUp()
{
    if (!sizeUsable(m_visible) || !sizeUsable(m_thermal))
        return;
    if (!createInstance(m_visible, m_thermal, m_handle, m_work, m_workSize))
        return;
    // Without accepted sizes the instance is given up, so ready() also means that the size entries
    // went through.
    if (!detail::sendVisfuseConfig(m_handle, sizeEntries(m_visible, m_thermal)))
        release();
}

// Freeing the work block is the whole teardown; the handle is merely cleared. With the pointers
// reset, a second call does nothing, since free accepts null.
void MatchProcess::release()
{
    std::free(m_work);
    m_work = nullptr;
    m_handle = nullptr;
    m_workSize = 0;
}

MatchProcess::~MatchProcess() { release(); }

MatchProcess::MatchProcess(const MatchProcess& other) : m_visible(other.m_visible), m_thermal(other.m_thermal)
{
    setUp();
    // Replays the parameters into the new instance, which knows only its sizes so far;
    // setMatchConfig also fills m_last and m_hasLast of the copy.
    if (other.m_hasLast)
        setMatchConfig(other.m_last);
}

MatchProcess& MatchProcess::operator=(const MatchProcess& other)
{
    // Assigning to itself would free the instance and wipe m_last before it could be sent again.
    if (this == &other)
        return *this;
    release();
    m_visible = other.m_visible;
    m_thermal = other.m_thermal;
    // Cleared before setUp, so that if no new instance can be made the old parameters do not stay
    // behind with the new sizes.
    m_hasLast = false;
    m_last = MatchParameters();
    setUp();
    if (other.m_hasLast)
        setMatchConfig(other.m_last);
    return *this;
}

bool MatchProcess::setMatchConfig(const MatchParameters& p)
{
    if (!ready())
        return false;
    m_last = p;
    m_hasLast = true;
    // 64-bit sums, so x + width cannot overflow. The area is cut at the right and bottom edge:
    // with a 1920-pixel visible width, x 1000 and width 1200 leave 920. An x at or beyond the edge
    // leaves nothing and is refused below.
    int64_t width = p.width, height = p.height;
    if (int64_t(p.x) + width > m_visible.width)
        width = int64_t(m_visible.width) - p.x;
    if (int64_t(p.y) + height > m_visible.height)
        height = int64_t(m_visible.height) - p.y;
    if (width <= 0 || height <= 0 || p.scale <= 0)
        return false;
    // Thermal pixels per visible pixel. For a thermal width of 384 and an area 1536 wide sx is
    // 0.25; scale 128 then gives kx 32, and x 200 becomes offset 50.
    const float sx = float(m_thermal.width) / float(width);
    const float sy = float(m_thermal.height) / float(height);
    const int32_t kx = roundAway(float(p.scale) * sx), ky = roundAway(float(p.scale) * sy);
    // A small scale can round to zero: scale 1 with sx 0.25 gives 0, which would describe an empty
    // picture.
    if (kx <= 0 || ky <= 0)
        return false;
    return detail::sendVisfuseConfig(
        m_handle, registrationEntries(kx, ky, roundAway(float(p.x) * sx), roundAway(float(p.y) * sy), p.scale));
}

Image MatchProcess::process(const Image& visible)
{
    // Pixel counts; an NV16 picture takes two bytes per pixel. They are used only after ready()
    // holds, which implies positive sizes.
    const uint64_t n1 = uint64_t(m_visible.width) * uint64_t(m_visible.height);
    const uint64_t n2 = uint64_t(m_thermal.width) * uint64_t(m_thermal.height);
    if (!ready() || visible.format != 4 || visible.width != m_visible.width || visible.height != m_visible.height ||
        !visible.data.data || visible.data.length < 2 * n1)
        return Image();
    // One buffer for both pictures: the visible one first, then a zeroed area of the thermal size.
    // For 1920 x 1080 and 640 x 512 that is 2 x (2073600 + 327680) = 4802560 bytes.
    std::vector<uint8_t> input(size_t(2 * (n1 + n2)), 0);
    std::memcpy(input.data(), visible.data.bytes(), size_t(2 * n1));
    SharedBlock output;
    output.allocate(2 * n2);
    // The library takes 32-bit lengths, so the size is tested before the casts; the output is
    // smaller than the input and fits as well.
    if (input.size() > UINT32_MAX ||
        Match_Process(m_handle, input.data(), uint32_t(input.size()), output.bytes(), uint32_t(output.length)) !=
            kSuccess)
        return Image();
    Image out;
    out.format = 4;
    out.width = m_thermal.width;
    out.height = m_thermal.height;
    out.bitsPerPixel = 16;
    out.data = output;
    return out;
}

mResolution MatchProcess::thermalImageResolution(const mResolution&, const MatchParameters& p,
                                                 const mResolution& bound)
{
    const mResolution asGiven{p.width, p.height};
    if (bound.width <= 0 || bound.height <= 0 || p.scale <= 0 || p.fusionWidth <= 0 || p.fusionHeight <= 0)
        return asGiven;
    int32_t w, h;
    // Scale 128 multiplies by 640 / 128 = 5, so a width of 100 gives 500. Other scales multiply by
    // 2500 / scale: width 200 at scale 1000 also gives 500.
    if (p.scale == 128) {
        w = truncClamped(float(int64_t(p.width) * 640) * 0.0078125f, 12, 19200);
        h = truncClamped(float(int64_t(p.height) * 640) * 0.0078125f, 12, 19200);
    } else {
        w = truncClamped(float(int64_t(p.width) * 2500) / float(p.scale), 12, 19200);
        h = truncClamped(float(int64_t(p.height) * 2500) / float(p.scale), 12, 19200);
    }
    // The clamp gave at least 12 and the bound is at least 1, so h is never zero in the division
    // below.
    w = std::min(w, bound.width);
    h = std::min(h, bound.height);
    // Only the side that is too long for the fusion frame's aspect is shortened, so the result
    // stays within the bound. With a 640 x 512 frame a is 1.25, and 500 x 300 becomes 375 x 300.
    const float a = float(p.fusionWidth) / float(p.fusionHeight);
    if (float(w) / float(h) > a)
        w = roundAway(float(h) * a);
    else
        h = roundAway(float(w) / a);
    // The width goes down to a multiple of 16 and the height follows, made even by dropping a
    // line. Continuing the example, 375 becomes 368, and 368 / 1.25 = 294.4 gives 294.
    if (w % 16 != 0) {
        w = w / 16 * 16;
        h = roundAway(float(w) / a);
        if (h % 2 != 0)
            h -= 1;
    }
    return mResolution{w, h};
}

mRect MatchProcess::fusionAreaToThermal(const mRect& area, const MatchParameters& p, const mResolution& thermal)
{
    if (p.fusionWidth <= 0 || p.fusionHeight <= 0 || thermal.width <= 0 || thermal.height <= 0)
        return mRect();
    // Thermal pixels per fusion-frame pixel. Position and size are rounded separately and not
    // clamped: from a 1280-wide frame to a 640-wide one, x 101 gives 50.5 and so 51.
    const float sx = float(thermal.width) / float(p.fusionWidth);
    const float sy = float(thermal.height) / float(p.fusionHeight);
    mRect out;
    out.x = roundAway(float(area.x) * sx);
    out.y = roundAway(float(area.y) * sy);
    out.width = roundAway(float(area.width) * sx);
    out.height = roundAway(float(area.height) * sy);
    return out;
}

// ---------------------------------------------------------------------------------------
// FusionProcessFilter

struct FusionProcessFilter::Private {
    mResolution thermal;
    // The last picture accepted by setMatchVisibleImg. It is used for every frame until replaced,
    // and fusionProcess checks it each time because none may have been set yet.
    Image visible;
    void* handle = nullptr;
    void* work = nullptr;
    uint32_t workSize = 0;
    // Handed to the library by address: they live as long as the filter.
    std::array<int32_t, 256> weightTable{};  // 0x4000000C
    std::array<int32_t, 256> thermalTable{}; // 0x4000000D
    std::array<int32_t, 25> lowKernel{};     // 0x4000000E
    std::array<int32_t, 25> highKernel{};    // 0x4000000F
    std::array<int32_t, 256> limiter{};      // 0x40000010
};

namespace {

// The fusion parameter file as the library reads it: zero-padded to its full size first.
struct ParameterFile {
    std::vector<uint8_t> bytes;
    explicit ParameterFile(const ArchiveEntry& entry) : bytes(kParameterFileSize, 0)
    {
        // A longer file is cut off at the full size, and a shorter one reads as zeros past its
        // end.
        std::memcpy(bytes.data(), entry.data.get(), size_t(std::min<uint64_t>(entry.size, kParameterFileSize)));
    }
    int32_t u8(size_t at) const { return bytes[at]; }
    // Little-endian: the bytes 0x10 0x27 read as 0x2710, which is 10000.
    int32_t u16(size_t at) const { return bytes[at] | bytes[at + 1] << 8; }
    int32_t i32(size_t at) const
    {
        // Collected in an unsigned value from the highest byte down, so no shift touches a sign
        // bit.
        uint32_t v = 0;
        for (int k = 3; k >= 0; --k)
            v = v << 8 | bytes[at + size_t(k)];
        return static_cast<int32_t>(v);
    }
    // The cast brings the sign back: 0xFFFE reads as -2.
    int32_t i16(size_t at) const { return static_cast<int16_t>(u16(at)); }
};

// The one file of an archive, or none.
bool singleEntry(const uint8_t* data, uint64_t size, ArchiveEntry& out)
{
    if (data == nullptr || size == 0)
        return false;
    const MemoryZipArchive archive(data, size);
    if (archive.entries().size() != 1 || !archive.entries()[0].data)
        return false;
    out = archive.entries()[0];
    return true;
}

// The library's own parameter file. Its archive never changes, so it is read (and inflated)
// once for the program, not for every filter made without a usable archive of its own; the
// entry is never written after that, so every thread may read it.
bool builtinEntry(ArchiveEntry& out)
{
    struct Builtin {
        ArchiveEntry entry;
        bool found = false;
    };
    // The language runs this initialiser once, and threads arriving meanwhile wait for it, so no
    // lock is needed here.
    static const Builtin builtin = [] {
        Builtin b;
        const BareBlock archive = MemoryZipArchive::builtinFusionArchive();
        b.found = singleEntry(archive.data, archive.length, b.entry);
        return b;
    }();
    if (builtin.found)
        out = builtin.entry;
    return builtin.found;
}

} // namespace

FusionProcessFilter::FusionProcessFilter(const mResolution& thermal, const ImageFusionInitParameters& init)
    : d(new Private)
{
    // Stored before anything can fail, so getThmRes answers even for a filter without an instance.
    d->thermal = thermal;
    if (!sizeUsable(thermal) || !createInstance(thermal, thermal, d->handle, d->work, d->workSize))
        return;
    if (!send(sizeEntries(thermal, thermal))) {
        // Cleared after the free, so ready() is false and the destructor does not free the block
        // again.
        std::free(d->work);
        d->work = nullptr;
        d->handle = nullptr;
        return;
    }

    ArchiveEntry entry;
    // An archive without a buffer counts as length 0, which singleEntry refuses. That case, like
    // an archive not holding exactly one file, falls back to the built-in parameters.
    bool found = singleEntry(init.archive.bytes(), init.archive.data ? init.archive.length : 0, entry);
    if (!found)
        found = builtinEntry(entry);
    if (found) {
        const ParameterFile f(entry);
        // The file's tables are widened into the int32 arrays of Private. The first two hold
        // 32-bit values, the limiter and both kernels signed 16-bit ones.
        for (size_t i = 0; i < 256; ++i) {
            d->weightTable[i] = f.i32(268 + 4 * i);
            d->thermalTable[i] = f.i32(1292 + 4 * i);
            d->limiter[i] = f.i16(2420 + 2 * i);
        }
        for (size_t i = 0; i < 25; ++i) {
            d->lowKernel[i] = f.i16(2316 + 2 * i);
            d->highKernel[i] = f.i16(2368 + 2 * i);
        }
        // Falls with the square of the width relative to 640 and is capped at 4096: width 640
        // gives 4096, 1280 gives 1024, and 384 would give 11377 and is capped.
        const double ratio = thermal.width / 640.0;
        const int32_t detailScale = static_cast<int32_t>(std::min(4096.0, std::trunc(4096.0 / (ratio * ratio))));
        using E = detail::VisfuseEntry;
        // Entries for tables carry the element count as value and the address in one of the slots.
        // The addresses must be those of the arrays in d; a local array would be gone after the
        // constructor.
        const std::vector<E> entries = {
            {0x10000001, converToProcMode(init)},
            {0x30000001, f.u8(0)},
            {0x30000002, f.u16(4)},
            {0x30000003, f.u8(1)},
            {0x30000004, f.u8(2)},
            {0x30000005, f.u16(6)},
            {0x40000001, f.u8(248)},
            {0x40000002, f.u8(249)},
            {0x40000003, detailScale},
            {0x40000004, f.u8(250)},
            {0x40000005, f.u8(251)},
            {0x40000006, f.u16(264)},
            {0x40000007, f.u8(256)},
            {0x40000008, f.u16(252)},
            {0x40000009, f.u8(257)},
            {0x4000000A, f.u8(258)},
            {0x4000000B, f.u8(259)},
            {0x4000000C, 256, d->weightTable.data(), nullptr},
            {0x4000000D, 256, d->thermalTable.data(), nullptr},
            {0x4000000E, 25, nullptr, d->lowKernel.data()},
            {0x4000000F, 25, nullptr, d->highKernel.data()},
            {0x40000010, 256, nullptr, d->limiter.data()},
            {0x40000011, f.u8(261)},
            {0x40000012, f.u8(260)},
        };
        send(entries); // its answer is not checked
    }
    // Factor 1000 / 1000 and no offset: the visible picture must already have the thermal size, so
    // it is not moved or scaled again.
    send(registrationEntries(1000, 1000, 0, 0, 1000));
}

FusionProcessFilter::~FusionProcessFilter()
{
    std::free(d->work);
    delete d;
}

bool FusionProcessFilter::ready() const { return d->handle != nullptr && d->work != nullptr; }

bool FusionProcessFilter::send(const std::vector<detail::VisfuseEntry>& entries)
{
    return ready() && detail::sendVisfuseConfig(d->handle, entries);
}

IRImage FusionProcessFilter::process(const IRImage& in)
{
    // The direct and the asynchronous route differ in the helper called; both pass fusionProcess
    // as the step to run on the frame.
    return processWith(in, WorkOrder::ObserversFirst,
                       [this](IRImage& out, const IRImage& frame) { return fusionProcess(out, frame); });
}

bool FusionProcessFilter::asynProcess(const IRImage& in)
{
    return asynProcessWith(in, WorkOrder::ObserversFirst,
                           [this](IRImage& out, const IRImage& frame) { return fusionProcess(out, frame); });
}

bool FusionProcessFilter::setMatchVisibleImg(const Image& visible)
{
    // A negative size counts as 0, so the product cannot turn into a huge unsigned number; n == 0
    // is then refused.
    const uint64_t n = 2 * uint64_t(d->thermal.width > 0 ? d->thermal.width : 0) *
                       uint64_t(d->thermal.height > 0 ? d->thermal.height : 0);
    if (!ready() || visible.format != 4 || visible.width != d->thermal.width ||
        visible.height != d->thermal.height || !visible.data.data || visible.data.length < n || n == 0)
        return false;
    // Reached only by a usable picture; a refused one leaves the earlier picture in place.
    d->visible = visible;
    return true;
}

bool FusionProcessFilter::setFusionArea(const mRect& area)
{
    return send({{0x50000002, area.x}, {0x50000003, area.y}, {0x50000004, area.width}, {0x50000005, area.height}});
}

// Sends the opacity value alone; the rectangle is set through setFusionArea.
bool FusionProcessFilter::setPIPConfig(const PIPParameters& pip) { return send({{0x50000001, pip.value}}); }

int FusionProcessFilter::converToProcMode(const ImageFusionInitParameters& init)
{
    if (init.ShowMode == 1)
        return init.FusionType == 1 ? 5 : (init.FusionType == 2 ? 4 : 3);
    return init.ShowMode == 2 ? 2 : 1;
}

bool FusionProcessFilter::getThmRes(mResolution& out) const
{
    out = d->thermal;
    return true;
}

bool FusionProcessFilter::fusionProcess(IRImage& out, const IRImage& in)
{
    const mResolution& t = d->thermal;
    const uint64_t n = 2 * uint64_t(t.width > 0 ? t.width : 0) * uint64_t(t.height > 0 ? t.height : 0);
    const Image& picture = in.image;
    const Image& visible = d->visible;
    // The input is two pictures long, so it is 2 x n that must fit the library's 32-bit length.
    if (!ready() || n == 0 || 2 * n > UINT32_MAX || picture.format != 4 || picture.width != t.width ||
        picture.height != t.height || !picture.data.data || picture.data.length < n || visible.format != 4 ||
        visible.width != t.width || visible.height != t.height || !visible.data.data || visible.data.length < n)
        return false;
    std::vector<uint8_t> buffer(size_t(2 * n));
    // The visible picture comes first and the thermal one directly behind it. At 640 x 512 n is
    // 655360, so the thermal part starts at that offset of 1310720 bytes.
    std::memcpy(buffer.data(), visible.data.bytes(), size_t(n));
    std::memcpy(buffer.data() + n, picture.data.bytes(), size_t(n));
    SharedBlock output;
    output.allocate(n);
    if (OrvTVF_Process(d->handle, 1, buffer.data(), uint32_t(2 * n), output.bytes(), uint32_t(n)) != kSuccess)
        return false;
    // Copies the whole record first, so detail picture, ISP block and entity travel on; only the
    // picture is exchanged. Its buffer is new, so the input's shared pixels stay as they were.
    out = in;
    out.image.format = 4;
    out.image.bitsPerPixel = 16;
    out.image.width = t.width;
    out.image.height = t.height;
    out.image.data = output;
    return true;
}

// ---------------------------------------------------------------------------------------
// BlendingProcessFilter

BlendingProcessFilter::BlendingProcessFilter(const mResolution& thermal)
    : FusionProcessFilter(thermal, ImageFusionInitParameters())
{
    // The default parameters make the base constructor choose mode 1 and the built-in parameter
    // file; mode 4 then replaces it, the mode converToProcMode gives for ShowMode 1 with
    // FusionType 2.
    if (ready() && send({{0x10000001, 4}}))
        setFusionArea(mRect());
}

BlendingProcessFilter::~BlendingProcessFilter() = default;

bool BlendingProcessFilter::setBlendingConfig(const BlendingParameters& b) { return send({{0x40000013, b.ratio}}); }

bool BlendingProcessFilter::setFusionArea(const mRect&)
{
    mResolution t;
    getThmRes(t);
    mRect whole;
    whole.width = t.width;
    whole.height = t.height;
    // The qualified call is needed: an unqualified one would come back to this override without
    // end.
    return FusionProcessFilter::setFusionArea(whole);
}

FusionProcessFilter* createFusionFilter(const ImageFusionInitParameters& init, const mResolution& resolution)
{
    if (init.ShowMode != 1)
        return nullptr;
    // Blending takes only the resolution; the archive in init is not passed on. A non-null result
    // does not tell whether the library accepted the set-up.
    if (init.FusionType == 2)
        return new BlendingProcessFilter(resolution);
    return new FusionProcessFilter(resolution, init);
}

} // namespace OndraSDK
