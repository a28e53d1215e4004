#include "platform/visfuse/visfuse.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kMagic = 0x56495346; // "VISF"
constexpr uint32_t kAlignment = 64;
constexpr uint32_t kModeKey = 0x10000001;
constexpr uint32_t kRegistrationKey = 0x20000001; // 7 keys
constexpr uint32_t kHeaderKey = 0x30000001;       // 5 keys
constexpr uint32_t kBodyKey = 0x40000001;         // 19 keys, 0x40000001..0x40000013
constexpr uint32_t kPipKey = 0x50000001;          // then the area, 4 keys
constexpr uint32_t kFirstTableKey = 0x4000000C;   // 5 tables
constexpr int kRegistrationCount = 7, kHeaderCount = 5, kBodyCount = 19, kTableCount = 5;

struct State {
    uint32_t magic;
    int32_t w1, h1, w2, h2;
    int32_t mode;
    int32_t registration[kRegistrationCount];
    int32_t header[kHeaderCount];
    int32_t body[kBodyCount]; // body[18] is the blending ratio (0x40000013)
    const int32_t* tables[kTableCount];
    int32_t pip;
    int32_t area[4];
    uint8_t* scratch; // w2 x h2 bytes: the low-passed visible luma
};

uint64_t stateBytes() { return (sizeof(State) + kAlignment - 1) / kAlignment * kAlignment; }

bool validSizes(const ORV_TVF_CREATE_PARAM* c)
{
    auto ok = [](int32_t v) { return v > 0 && v <= Visfuse::kMaxSide; };
    return c != nullptr && ok(c->width1) && ok(c->height1) && ok(c->width2) && ok(c->height2);
}

uint64_t requiredBytes(const ORV_TVF_CREATE_PARAM* c) { return stateBytes() + uint64_t(c->width2) * c->height2; }

State* stateOf(void* handle)
{
    auto* s = static_cast<State*>(handle);
    return s != nullptr && s->magic == kMagic ? s : nullptr;
}

StandIn::Control<Visfuse::TestControl::Call>& control()
{
    // A program that no test watches keeps no log (it would grow with every fused picture).
    static StandIn::Control<Visfuse::TestControl::Call> instance(false);
    return instance;
}

int record(const char* function, int result, uint64_t size = 0)
{
    return control().record(StandIn::makeCall(function, result, 0, 0, 0, size));
}

uint8_t clampByte(double v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// Is one entry acceptable for this instance?
bool entryValid(const State& s, const ORV_TVF_CONFIG_ENTRY& e)
{
    const int32_t sizes[4] = {s.w1, s.h1, s.w2, s.h2};
    if (e.key >= 1 && e.key <= 4)
        return e.value == sizes[e.key - 1];
    if (e.key == kModeKey)
        return e.value >= 1 && e.value <= 5;
    if (e.key >= kRegistrationKey && e.key < kRegistrationKey + kRegistrationCount) {
        const uint32_t k = e.key - kRegistrationKey + 1;
        return (k != 3 && k != 4 && k != 7) || e.value > 0;
    }
    return (e.key >= kHeaderKey && e.key < kHeaderKey + kHeaderCount) ||
           (e.key >= kBodyKey && e.key < kBodyKey + kBodyCount) || (e.key >= kPipKey && e.key < kPipKey + 5);
}

void apply(State& s, const ORV_TVF_CONFIG_ENTRY& e)
{
    if (e.key == kModeKey)
        s.mode = e.value;
    else if (e.key >= kRegistrationKey && e.key < kRegistrationKey + kRegistrationCount)
        s.registration[e.key - kRegistrationKey] = e.value;
    else if (e.key >= kHeaderKey && e.key < kHeaderKey + kHeaderCount)
        s.header[e.key - kHeaderKey] = e.value;
    else if (e.key >= kBodyKey && e.key < kBodyKey + kBodyCount) {
        s.body[e.key - kBodyKey] = e.value;
        if (e.key >= kFirstTableKey && e.key < kFirstTableKey + kTableCount)
            s.tables[e.key - kFirstTableKey] =
                static_cast<const int32_t*>(e.slot1 != nullptr ? e.slot1 : e.slot2);
    } else if (e.key == kPipKey)
        s.pip = e.value;
    else if (e.key > kPipKey && e.key < kPipKey + 5)
        s.area[e.key - kPipKey - 1] = e.value;
}

// Fused luma of the area rows [y0, y1) and columns [x0, x1) into out.
void fuseLuma(State& s, const uint8_t* visY, const uint8_t* thY, uint8_t* outY, int x0, int x1, int y0, int y1)
{
    const int w = s.w2, h = s.h2;
    const int32_t* weight = s.tables[0];   // 0x4000000C, by visible luma, x1024
    const int32_t* thermal = s.tables[1];  // 0x4000000D, by thermal luma, x1024
    const int32_t* kernel = s.tables[2];   // 0x4000000E, 5 x 5
    const int32_t* limiter = s.tables[4];  // 0x40000010
    if (weight == nullptr || thermal == nullptr || kernel == nullptr || limiter == nullptr) {
        for (int y = y0; y < y1; ++y)
            std::memcpy(outY + size_t(y) * w + x0, thY + size_t(y) * w + x0, size_t(x1 - x0));
        return;
    }
    int64_t kernelSum = 0;
    int64_t taps[25];
    for (int k = 0; k < 25; ++k) {
        taps[k] = kernel[k];
        kernelSum += kernel[k];
    }
    // The repeated borders are resolved once: the five source columns of every area column
    // (the area lies inside the frame) and the five source rows of the current row, so the
    // 25 taps of a pixel read without bounds tests.
    std::vector<int> columns(size_t(x1 - x0) * 5);
    for (int x = x0; x < x1; ++x)
        for (int dx = -2; dx <= 2; ++dx)
            columns[size_t(x - x0) * 5 + size_t(dx + 2)] = std::min(w - 1, std::max(0, x + dx));
    for (int y = y0; y < y1; ++y) {
        const uint8_t* rows[5];
        for (int dy = -2; dy <= 2; ++dy)
            rows[dy + 2] = visY + size_t(std::min(h - 1, std::max(0, y + dy))) * w;
        uint8_t* low = s.scratch + size_t(y) * w;
        for (int x = x0; x < x1; ++x) {
            const int* xs = &columns[size_t(x - x0) * 5];
            int64_t sum = 0;
            for (int r = 0; r < 5; ++r) {
                const uint8_t* row = rows[r];
                const int64_t* t = taps + 5 * r;
                sum += t[0] * row[xs[0]] + t[1] * row[xs[1]] + t[2] * row[xs[2]] + t[3] * row[xs[3]] +
                       t[4] * row[xs[4]];
            }
            const int64_t value = kernelSum != 0 ? (sum + kernelSum / 2) / kernelSum : visY[size_t(y) * w + x];
            low[x] = static_cast<uint8_t>(std::min<int64_t>(255, std::max<int64_t>(0, value)));
        }
    }
    const double gainBase = (s.body[0] / 100.0) * (s.body[2] / 4096.0);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const size_t i = size_t(y) * w + x;
            const int v = visY[i], t = thY[i];
            const int index = std::min(255, std::max(0, v - s.scratch[i] + 128));
            const double g = gainBase * (weight[v] / 1024.0);
            outY[i] = clampByte(std::floor(double(t) * thermal[t] / 1024.0 + g * limiter[index] + 0.5));
        }
    }
}

} // namespace

namespace Visfuse {
namespace TestControl {

void reset() { control().reset(); }
std::vector<Call> calls() { return control().calls(); }
void failCall(const std::string& function, int n) { control().failCall(function, n); }

} // namespace TestControl
} // namespace Visfuse

extern "C" {

int OrvTVF_GetMemSize(const ORV_TVF_CREATE_PARAM* create, ORV_TVF_MEM* mem)
{
    if (control().plannedFailure("OrvTVF_GetMemSize") || !validSizes(create) || mem == nullptr)
        return record("OrvTVF_GetMemSize", Visfuse::kFailure);
    mem->size = static_cast<uint32_t>(requiredBytes(create));
    mem->alignment = kAlignment;
    return record("OrvTVF_GetMemSize", Visfuse::kSuccess, mem->size);
}

int OrvTVF_Create(const ORV_TVF_CREATE_PARAM* create, ORV_TVF_MEM* mem, void** handle)
{
    if (control().plannedFailure("OrvTVF_Create") || !validSizes(create) || mem == nullptr || handle == nullptr ||
        mem->base == nullptr || reinterpret_cast<uintptr_t>(mem->base) % kAlignment != 0 ||
        mem->size < requiredBytes(create))
        return record("OrvTVF_Create", Visfuse::kFailure);
    State* s = new (mem->base) State();
    s->magic = kMagic;
    s->w1 = create->width1;
    s->h1 = create->height1;
    s->w2 = create->width2;
    s->h2 = create->height2;
    s->mode = 1;
    const int32_t registration[kRegistrationCount] = {0, 0, 1000, 1000, 0, 0, 1000};
    std::copy(registration, registration + kRegistrationCount, s->registration);
    s->body[18] = 50;
    s->area[0] = 0;
    s->area[1] = 0;
    s->area[2] = s->w2;
    s->area[3] = s->h2;
    s->scratch = static_cast<uint8_t*>(mem->base) + stateBytes();
    *handle = s;
    return record("OrvTVF_Create", Visfuse::kSuccess, mem->size);
}

int OrvTVF_SetConfig(void* handle, int command, const void* block, uint32_t size)
{
    State* s = stateOf(handle);
    uint32_t count = 0;
    if (block != nullptr && size >= 8)
        std::memcpy(&count, block, 4);
    const bool shapeOk = s != nullptr && command == 2 && block != nullptr && size >= 8 &&
                         count <= Visfuse::kMaxEntries && uint64_t(size) >= 8 + 24 * uint64_t(count);
    std::vector<ORV_TVF_CONFIG_ENTRY> entries;
    if (shapeOk) {
        entries.resize(count);
        if (count > 0)
            std::memcpy(entries.data(), static_cast<const uint8_t*>(block) + 8, size_t(count) * 24);
    }
    bool ok = shapeOk && !control().plannedFailure("OrvTVF_SetConfig");
    for (const ORV_TVF_CONFIG_ENTRY& e : entries)
        ok = ok && entryValid(*s, e);
    if (ok) {
        for (const ORV_TVF_CONFIG_ENTRY& e : entries)
            apply(*s, e);
    }
    const int result = ok ? Visfuse::kSuccess : Visfuse::kFailure;
    if (entries.empty())
        return record("OrvTVF_SetConfig", result, size);
    for (const ORV_TVF_CONFIG_ENTRY& e : entries) {
        Visfuse::TestControl::Call call =
            StandIn::makeCall("OrvTVF_SetConfig", result, command, static_cast<int32_t>(e.key), e.value, size);
        call.slot1 = e.slot1;
        call.slot2 = e.slot2;
        control().record(call);
    }
    return result;
}

int Match_Process(void* handle, const uint8_t* input, uint32_t inputSize, uint8_t* output, uint32_t outputSize)
{
    State* s = stateOf(handle);
    if (control().plannedFailure("Match_Process") || s == nullptr || input == nullptr || output == nullptr ||
        inputSize < 2 * uint64_t(s->w1) * s->h1 || outputSize < 2 * uint64_t(s->w2) * s->h2)
        return record("Match_Process", Visfuse::kFailure);
    const int w1 = s->w1, h1 = s->h1, w2 = s->w2, h2 = s->h2;
    const uint64_t n1 = uint64_t(w1) * h1, n2 = uint64_t(w2) * h2;
    const double k3 = s->registration[2], k4 = s->registration[3], k5 = s->registration[4],
                 k6 = s->registration[5], k7 = s->registration[6];
    for (int v = 0; v < h2; ++v) {
        const double y = (k6 + v) * k7 / k4;
        for (int u = 0; u < w2; ++u) {
            const double x = (k5 + u) * k7 / k3;
            uint8_t* luma = output + uint64_t(v) * w2 + u;
            uint8_t* chroma = output + n2 + uint64_t(v) * w2 + u;
            if (!(x >= 0 && y >= 0 && x <= w1 - 1 && y <= h1 - 1)) {
                *luma = 0;
                *chroma = 128;
                continue;
            }
            const int x0 = int(x), y0 = int(y);
            const int x1 = std::min(x0 + 1, w1 - 1), y1 = std::min(y0 + 1, h1 - 1);
            const double fx = x - x0, fy = y - y0;
            auto at = [&](int xx, int yy) { return double(input[uint64_t(yy) * w1 + xx]); };
            const double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
            const double bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
            *luma = clampByte(std::floor(top * (1 - fy) + bottom * fy + 0.5));
            // Chroma of the nearest pixel's pair: its Cb (even x) or Cr (odd x).
            const int nx = std::min(w1 - 1, int(x + 0.5)), ny = std::min(h1 - 1, int(y + 0.5));
            const int pairStart = nx & ~1;
            const int source = (u % 2 == 0) ? pairStart : pairStart + 1;
            *chroma = source < w1 ? input[n1 + uint64_t(ny) * w1 + source] : 128;
        }
    }
    return record("Match_Process", Visfuse::kSuccess, n2 * 2);
}

int OrvTVF_Process(void* handle, int command, const uint8_t* input, uint32_t inputSize, uint8_t* output,
                   uint32_t outputSize)
{
    State* s = stateOf(handle);
    const uint64_t n = s != nullptr ? 2 * uint64_t(s->w2) * s->h2 : 0;
    if (control().plannedFailure("OrvTVF_Process") || s == nullptr || input == nullptr || output == nullptr ||
        inputSize < 2 * n || outputSize < n)
        return record("OrvTVF_Process", Visfuse::kFailure);
    const int w = s->w2, h = s->h2;
    const uint64_t plane = uint64_t(w) * h;
    const uint8_t* visible = input;
    const uint8_t* thermal = input + n;
    // The area, clipped and widened to whole pixel pairs.
    const int64_t ax = s->area[0], ay = s->area[1];
    int x0 = int(std::max<int64_t>(0, std::min<int64_t>(w, ax)));
    int y0 = int(std::max<int64_t>(0, std::min<int64_t>(h, ay)));
    int x1 = int(std::max<int64_t>(x0, std::min<int64_t>(w, ax + std::max(0, s->area[2]))));
    const int y1 = int(std::max<int64_t>(y0, std::min<int64_t>(h, ay + std::max(0, s->area[3]))));
    x0 &= ~1;
    x1 = std::min(w, (x1 + 1) & ~1);

    const int mode = s->mode;
    // Outside the area: visible for modes 2 and 5, thermal otherwise.
    std::memcpy(output, (mode == 2 || mode == 5) ? visible : thermal, size_t(n));
    if (mode == 1 || x0 >= x1 || y0 >= y1)
        return record("OrvTVF_Process", Visfuse::kSuccess, n);
    const int opacity = s->pip <= 0 || s->pip >= 100 ? 100 : s->pip;
    const int ratio = std::min(100, std::max(0, s->body[18]));
    auto blendArea = [&](int r) {
        for (uint64_t p = 0; p < 2; ++p) {
            for (int y = y0; y < y1; ++y) {
                const uint64_t row = p * plane + uint64_t(y) * w;
                for (int x = x0; x < x1; ++x)
                    output[row + x] = uint8_t((r * thermal[row + x] + (100 - r) * visible[row + x] + 50) / 100);
            }
        }
    };
    if (mode == 2) {
        blendArea(opacity);
    } else if (mode == 4) {
        blendArea(ratio);
    } else { // 3 and 5
        for (int y = y0; y < y1; ++y) {
            const uint64_t row = plane + uint64_t(y) * w;
            std::memcpy(output + row + x0, thermal + row + x0, size_t(x1 - x0));
        }
        fuseLuma(*s, visible, thermal, output, x0, x1, y0, y1);
    }
    return record("OrvTVF_Process", Visfuse::kSuccess, n);
}

} // extern "C"
