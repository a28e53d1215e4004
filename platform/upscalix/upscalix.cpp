/*
 * Doubles the size of 8-bit grey pictures and sharpens them, behind C functions that build their
 * state in memory the caller allocates. A model file is checked and turned into fixed-point
 * weights, OrvTSR_InitModel ties that model to a frame size, and OrvTSR_Create copies what it
 * needs into a network. OrvTSR_Process then sends each frame through a horizontal pass, a vertical
 * pass and a sharpening pass, each reading what the one before it stored. Handles are recognised
 * by a magic number that is set last on creation and cleared on release. The call log, the count
 * of internal blocks and the alignment override are shared by the whole process.
 */
#include "platform/upscalix/upscalix.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr uint32_t kModelMagic = 0x4D525355;   // "USRM"
constexpr uint32_t kModelStateMagic = 0x4C444D55; // "UMDL"
constexpr uint32_t kInitMagic = 0x42494D55;    // "UMIB"
constexpr uint32_t kNetMagic = 0x54454E55;     // "UNET"
constexpr uint32_t kModelVersion = 1;
constexpr int kWeightBits = 12;                // weights in 1/4096
constexpr int kWeightOne = 1 << kWeightBits;
constexpr int kMaxTaps = 6;
// Six taps reach three pixels to the left on even outputs and three to the right on odd ones, so
// both sides need 3.
constexpr int kPad = kMaxTaps / 2;             // clamped source pixels beside each row
constexpr int kBufferAlignment = 64;

// Table slots (the rest have size 0).
constexpr int kModelStateEntry = 0;
constexpr int kModelCopyEntry = 2;   // supplied by the library
constexpr int kNetStateEntry = 0;
constexpr int kBlurRowsEntry = 2;
constexpr int kSourceRowEntry = 3;   // supplied by the library

// ---------------------------------------------------------------------------------------
// Test control

StandIn::Control<Upscalix::TestControl::Call>& control()
{
    // Super resolution calls it every frame: a live session that no test watches keeps no log.
    static StandIn::Control<Upscalix::TestControl::Call> instance(false);
    return instance;
}

std::atomic<int64_t>& internalCount()
{
    static std::atomic<int64_t> count{0};
    return count;
}

// The image-buffer alignment a test asked OrvTSR_GetMemSize to report (kNoOverride: none).
constexpr int64_t kNoOverride = std::numeric_limits<int64_t>::min();
// The value is 64 bits wide so that kNoOverride lies outside int32_t and every alignment a test
// can pass, 0 and negatives included, stays distinct from it.
std::atomic<int64_t>& bufferAlignmentOverride()
{
    static std::atomic<int64_t> alignment{kNoOverride};
    return alignment;
}

// Each exported function asks this first in its condition, so bad arguments cannot short-circuit
// the question.
bool plannedFailure(const char* function) { return control().plannedFailure(function); }

// Each exported function returns through here on success and on failure alike, so no path leaves a
// call out of the log.
int record(const char* function, int result, int32_t key = 0, int32_t value = 0, uint64_t size = 0)
{
    return control().record(StandIn::makeCall(function, result, 0, key, value, size));
}

void* internalAllocate(size_t bytes)
{
    // Zero-filled. Only a successful allocation is counted, which keeps the count in step with
    // internalFree.
    void* block = std::calloc(1, bytes);
    if (block != nullptr)
        internalCount().fetch_add(1, std::memory_order_relaxed);
    return block;
}

void internalFree(void* block)
{
    // Null returns before the count is touched, so it never drops for a block that was not there.
    if (block == nullptr)
        return;
    std::free(block);
    internalCount().fetch_sub(1, std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------------------
// Model

uint32_t readU32(const uint8_t* p)
{
    // Built byte by byte, so neither host byte order nor the alignment of p matters: 55 53 52 4D
    // gives 0x4D525355. The casts come before the shifts so that a high top byte does not shift
    // into a sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void writeU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

struct ModelInfo {
    Upscalix::Kernel kernel = Upscalix::Kernel::Bicubic;
    float sharpening = 0;
};

// Reads a model file; false for anything that is not exactly our format.
bool parseModel(const ORVTSR_MODEL_PARAM* params, ModelInfo* info)
{
    // The length must match before any byte is read, because the fixed offsets below rely on 32
    // bytes being there.
    if (params == nullptr || params->model == nullptr || params->constant30 != 30 ||
        params->modelLength != Upscalix::kModelSize)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(params->model);
    if (readU32(bytes) != kModelMagic || readU32(bytes + 4) != kModelVersion || readU32(bytes + 16) != 2 ||
        readU32(bytes + 20) != 0 || readU32(bytes + 24) != 0)
        return false;
    // The checksum covers the 28 bytes before it and not itself, matching the order in which
    // encodeModel writes.
    if (readU32(bytes + 28) != uint32_t(crc32(0L, bytes, 28)))
        return false;
    const uint32_t kernel = readU32(bytes + 8);
    if (kernel > uint32_t(Upscalix::Kernel::Lanczos3))
        return false;
    float sharpening;
    std::memcpy(&sharpening, bytes + 12, sizeof sharpening);
    // The isfinite test is needed for NaN, which would pass both range comparisons because each of
    // them is false.
    if (!std::isfinite(sharpening) || sharpening < 0 || sharpening > Upscalix::kMaxSharpening)
        return false;
    // The result is written only after every check has passed, so a refused file leaves *info as
    // it was.
    info->kernel = Upscalix::Kernel(kernel);
    info->sharpening = sharpening;
    return true;
}

// The two sampling phases of a 2x upscale: output 2i samples the source at i - 0.25, output
// 2i + 1 at i + 0.25. Tap k of a phase reads source pixel i + start + k.
struct Phases {
    int taps = 0;
    int start[2] = {0, 0};
    // Entries from taps onward stay zero when the kernel has four taps.
    int32_t weight[2][kMaxTaps] = {};
};

double sinc(double x)
{
    // At zero the quotient would be 0 / 0, so its limit is returned instead.
    if (std::fabs(x) < 1e-12)
        return 1.0;
    const double px = M_PI * x;
    return std::sin(px) / px;
}

double kernelValue(Upscalix::Kernel kernel, double d)
{
    d = std::fabs(d);
    if (kernel == Upscalix::Kernel::Lanczos3)
        return d < 3 ? sinc(d) * sinc(d / 3) : 0.0;
    // The two cubic pieces meet at d = 1 with value 0, and the outer one reaches 0 again at d = 2,
    // so the kernel has no jumps.
    constexpr double a = -0.5;
    if (d <= 1)
        return (a + 2) * d * d * d - (a + 3) * d * d + 1;
    if (d < 2)
        return a * d * d * d - 5 * a * d * d + 8 * a * d - 4 * a;
    return 0.0;
}

Phases makePhases(Upscalix::Kernel kernel)
{
    Phases p;
    p.taps = kernel == Upscalix::Kernel::Lanczos3 ? 6 : 4;
    for (int phase = 0; phase < 2; ++phase) {
        const double position = phase == 0 ? -0.25 : 0.25; // relative to i
        // The window leans towards the sample. Six taps cover -3..2 for the even phase and -2..3
        // for the odd one; four taps cover -2..1 and -1..2.
        p.start[phase] = phase == 0 ? -p.taps / 2 : -p.taps / 2 + 1;
        double exact[kMaxTaps];
        double sum = 0;
        for (int k = 0; k < p.taps; ++k) {
            // The argument is the distance from the sample to the tap. For the even bicubic phase
            // the distances are 1.75, 0.75, 0.25 and 1.25 in size, giving weights -96, 928, 3552
            // and -288, which add up to 4096.
            exact[k] = kernelValue(kernel, position - (p.start[phase] + k));
            sum += exact[k];
        }
        int32_t total = 0;
        int largest = 0;
        for (int k = 0; k < p.taps; ++k) {
            // Dividing by the sum matters for Lanczos-3, whose sampled values do not add up to
            // exactly 1.
            p.weight[phase][k] = int32_t(std::lround(exact[k] / sum * kWeightOne));
            total += p.weight[phase][k];
            if (std::abs(p.weight[phase][k]) > std::abs(p.weight[phase][largest]))
                largest = k;
        }
        // Rounding can leave the total slightly off 4096. The largest weight takes the difference
        // because it changes least in proportion. Without this step a constant picture could
        // drift: grey 100 must become exactly 1600 in 1/16 levels.
        p.weight[phase][largest] += kWeightOne - total; // the weights sum to exactly one
    }
    return p;
}

// Lives in the caller's block; only ownCopy points to memory that the library must free.
struct ModelState {
    uint32_t magic;
    ModelInfo info;
    Phases phases;
    uint8_t* ownCopy; // the library's copy of the model file (its own memory)
};

ModelState* modelState(void* model)
{
    // The magic is read from the caller's block, so that block must still be allocated. A released
    // model has magic 0 and yields null here.
    auto* m = static_cast<ModelState*>(model);
    return m != nullptr && m->magic == kModelStateMagic ? m : nullptr;
}

// What OrvTSR_InitModel writes at the start of the configuration block.
struct InitRecord {
    uint32_t magic;
    int32_t width;
    int32_t height;
    ModelState* model;
};

// ---------------------------------------------------------------------------------------
// Network

struct NetState {
    uint32_t magic;
    int32_t width;
    int32_t height;
    // Rounded to the nearest step: 0.25 is stored as 64, 0.35 as 90 and the maximum 2.0 as 512.
    int32_t sharpening;  // s in 1/256
    Phases phases;
    // Values may fall below 0 or exceed 255 * 16 = 4080, because the kernels have negative
    // weights. Even after both passes they stay below about 8000 in size, well inside int16_t.
    int16_t* horizontal; // buffer 0: 2w x h, 1/16 level
    int16_t* upscaled;   // buffer 1: 2w x 2h, 1/16 level
    int32_t* blurRows;   // 3 rows of 2w, horizontal [1 2 1] of the upscaled picture
    uint8_t* sourceRow;  // w + 2 kPad clamped source pixels (the library's own memory)
};

NetState* netState(void* net)
{
    auto* n = static_cast<NetState*>(net);
    return n != nullptr && n->magic == kNetMagic ? n : nullptr;
}

struct NetSizes {
    int64_t buffer0 = 0;
    int64_t buffer1 = 0;
    int64_t blurRows = 0;
    int64_t sourceRow = 0;
};

bool validSide(int32_t side) { return side > 0 && side <= Upscalix::kMaxSide; }

// The sizes a w x h network uses; false when one does not fit an int32.
bool netSizes(int32_t w, int32_t h, NetSizes* sizes)
{
    // Bounding the sides first also keeps the 64-bit products below from overflowing.
    if (!validSide(w) || !validSide(h))
        return false;
    sizes->buffer0 = int64_t(2) * w * h * int64_t(sizeof(int16_t));
    sizes->buffer1 = int64_t(4) * w * h * int64_t(sizeof(int16_t));
    sizes->blurRows = int64_t(3) * 2 * w * int64_t(sizeof(int32_t));
    sizes->sourceRow = int64_t(w) + 2 * kPad;
    // buffer1 is twice buffer0, so testing it covers both. A frame of 16384 x 16384 has valid
    // sides but needs 2^31 bytes, one more than int32_t holds, and is refused.
    return sizes->buffer1 <= std::numeric_limits<int32_t>::max();
}

// The configuration block's record, checked against the network parameters.
const InitRecord* checkedInit(const ORVTSR_NET_PARAM* params, const void* initBlock)
{
    if (params == nullptr || initBlock == nullptr || params->scale != 2)
        return nullptr;
    const auto* block = static_cast<const ORVTSR_INIT_BLOCK*>(initBlock);
    const auto* init = reinterpret_cast<const InitRecord*>(block->data);
    // OrvTSR_InitModel must have run on this block with the same width and height, and its model
    // must not have been released since.
    if (init->magic != kInitMagic || init->width != params->width || init->height != params->height ||
        modelState(init->model) == nullptr)
        return nullptr;
    int32_t extensionKind = 0;
    if (block->extension == nullptr)
        return nullptr;
    // Copied out because a void pointer promises no alignment for an int32_t.
    std::memcpy(&extensionKind, block->extension, sizeof extensionKind);
    return extensionKind == 4 ? init : nullptr;
}

bool alignedTo(const void* p, int64_t alignment)
{
    // The test for a positive alignment comes before the remainder, so 0 cannot cause a division
    // by zero.
    return p != nullptr && alignment > 0 && reinterpret_cast<uintptr_t>(p) % uint64_t(alignment) == 0;
}

// An entry the caller had to allocate holds a block of its alignment.
bool callerBlock(const ORVTSR_MEM_TAB& entry) { return entry.noAllocation == 0 && alignedTo(entry.base, entry.alignment); }

void setEntry(ORVTSR_MEM_TAB& entry, uint64_t size, int32_t alignment, bool library)
{
    entry.size = size;
    entry.alignment = alignment;
    entry.noAllocation = library ? 1 : 0;
}

// Row y of the upscaled picture's horizontal [1 2 1] sums.
void blurRow(const int16_t* row, int32_t* out, int n)
{
    // A missing neighbour is replaced by the edge pixel itself, hence the factor 3 at both ends
    // and 4 for a single pixel. Every output therefore carries a total weight of 4. With n == 2
    // the loop below runs zero times.
    if (n == 1) {
        out[0] = 4 * row[0];
        return;
    }
    out[0] = 3 * row[0] + row[1];
    for (int x = 1; x < n - 1; ++x)
        out[x] = row[x - 1] + 2 * row[x] + row[x + 1];
    out[n - 1] = row[n - 2] + 3 * row[n - 1];
}

// Taps must equal s.phases.taps, which OrvTSR_Process ensures by its choice of instance. Having it
// as a template argument gives the inner loop a fixed length.
template <int Taps>
void horizontalPass(const NetState& s, const uint8_t* in)
{
    const int w = s.width;
    const int32_t* we = s.phases.weight[0];
    const int32_t* wo = s.phases.weight[1];
    // Adding kPad keeps the indices from going negative: for six taps the starts are 0 and 1. The
    // furthest read is then (w - 1) + 1 + 5 = w + 5, the last element of the w + 6 bytes in
    // sourceRow.
    const int evenStart = s.phases.start[0] + kPad, oddStart = s.phases.start[1] + kPad;
    uint8_t* p = s.sourceRow;
    for (int y = 0; y < s.height; ++y) {
        const uint8_t* src = in + size_t(y) * w;
        // Repeating the edge pixels on both sides clamps the source index without a test in the
        // inner loop.
        std::memset(p, src[0], kPad);
        std::memcpy(p + kPad, src, size_t(w));
        std::memset(p + kPad + w, src[w - 1], kPad);
        int16_t* out = s.horizontal + size_t(y) * 2 * w;
        for (int i = 0; i < w; ++i) {
            int32_t even = 0, odd = 0;
            for (int k = 0; k < Taps; ++k) {
                even += we[k] * p[i + evenStart + k];
                odd += wo[k] * p[i + oddStart + k];
            }
            // The sum is in 1/4096, so shifting by 8 leaves 1/16 of a level, and 128 rounds to
            // nearest. Bicubic pixels 0, 0, 100, 100 give (3552 - 288) * 100 = 326400 for the even
            // output, stored as 1275, about 79.7 levels. Nothing is clamped yet, so overshoot
            // reaches the sharpening pass intact.
            out[2 * i] = int16_t((even + 128) >> 8);
            out[2 * i + 1] = int16_t((odd + 128) >> 8);
        }
    }
}

template <int Taps>
void verticalPass(const NetState& s)
{
    const int w2 = 2 * s.width, h = s.height;
    for (int y = 0; y < 2 * h; ++y) {
        const int phase = y & 1;
        // Output row 5 is the odd phase of source row 2. With bicubic it starts at 2 - 1 = 1 and
        // reads rows 1 to 4, which become 1, 2, 2, 2 in a picture of three rows.
        const int start = y / 2 + s.phases.start[phase];
        const int16_t* rows[Taps];
        int32_t weight[Taps];
        for (int k = 0; k < Taps; ++k) {
            // Rows are clamped through their pointers, so no padding rows are needed above or
            // below the picture.
            rows[k] = s.horizontal + size_t(std::clamp(start + k, 0, h - 1)) * w2;
            weight[k] = s.phases.weight[phase][k];
        }
        int16_t* out = s.upscaled + size_t(y) * w2;
        for (int x = 0; x < w2; ++x) {
            int32_t sum = 0;
            for (int k = 0; k < Taps; ++k)
                sum += weight[k] * rows[k][x];
            // The input is already in 1/16 levels, so the full 12 weight bits are removed and the
            // scale stays the same.
            out[x] = int16_t((sum + (1 << (kWeightBits - 1))) >> kWeightBits);
        }
    }
}

// out = round(U + s (U - B)) clamped, with U in 1/16 and the blur sums in 1/256 of a level.
void sharpenPass(const NetState& s, uint8_t* out)
{
    const int w2 = 2 * s.width, h2 = 2 * s.height;
    const int32_t amount = s.sharpening;
    // Three slots form a ring. At y = 5, row 6 goes into slot 0 over row 3, which is finished
    // with, while rows 4 and 5 remain in slots 1 and 2.
    auto slot = [&](int row) { return s.blurRows + size_t(row % 3) * w2; };
    // Row 0 is prepared ahead of the loop, since each turn of the loop computes only the row after
    // the current one.
    blurRow(s.upscaled, slot(0), w2);
    for (int y = 0; y < h2; ++y) {
        if (y + 1 < h2)
            blurRow(s.upscaled + size_t(y + 1) * w2, slot(y + 1), w2);
        // At the top and bottom the row itself stands in for the missing one, the vertical
        // counterpart of the edge rule in blurRow.
        const int32_t* above = slot(std::max(y - 1, 0));
        const int32_t* middle = slot(y);
        const int32_t* below = slot(std::min(y + 1, h2 - 1));
        const int16_t* u = s.upscaled + size_t(y) * w2;
        uint8_t* o = out + size_t(y) * w2;
        for (int x = 0; x < w2; ++x) {
            // The blur weights add up to 16, so its sums are in 1/256 of a level; multiplying by
            // 16 brings the picture to the same scale.
            const int32_t u256 = int32_t(u[x]) * 16;
            const int32_t b256 = above[x] + 2 * middle[x] + below[x];
            // Both terms are in 1/65536 of a level, and 32768 rounds to nearest. With u256 = 25600
            // (level 100), b256 = 24000 and amount = 64, the sum is 6553600 + 102400 + 32768,
            // which shifts down to 102; the exact value is 101.5625.
            const int32_t v = (u256 * 256 + amount * (u256 - b256) + 32768) >> 16;
            // This is the only clamp in the transform; it catches overshoot from the kernel and
            // from the sharpening together.
            o[x] = uint8_t(std::clamp(v, 0, 255));
        }
    }
}

} // namespace

namespace Upscalix {

std::vector<uint8_t> encodeModel(Kernel kernel, float sharpening)
{
    // The zero fill also supplies bytes 20 to 27, which parseModel requires to be zero.
    std::vector<uint8_t> bytes(kModelSize, 0);
    writeU32(bytes.data(), kModelMagic);
    writeU32(bytes.data() + 4, kModelVersion);
    writeU32(bytes.data() + 8, uint32_t(kernel));
    // The amount is stored unchecked; parseModel applies the range, so a file made with 3.0 would
    // be refused on loading.
    std::memcpy(bytes.data() + 12, &sharpening, sizeof sharpening);
    writeU32(bytes.data() + 16, 2);
    // Must come last, since it covers everything written before it.
    writeU32(bytes.data() + 28, uint32_t(crc32(0L, bytes.data(), 28)));
    return bytes;
}

namespace TestControl {

void reset()
{
    // The count of internal blocks is left alone, so handles that live across a reset are still
    // counted.
    control().reset();
    bufferAlignmentOverride().store(kNoOverride);
}
void setBufferAlignment(int32_t alignment) { bufferAlignmentOverride().store(alignment); }
std::vector<Call> calls() { return control().calls(); }
void failCall(const std::string& function, int n) { control().failCall(function, n); }
int64_t internalBlocks() { return internalCount().load(); }

} // namespace TestControl
} // namespace Upscalix

extern "C" {

int OrvTSR_GetModelSize(const ORVTSR_MODEL_PARAM* modelParams, ORVTSR_MEM_TAB* modelTable)
{
    const char* name = "OrvTSR_GetModelSize";
    ModelInfo info;
    if (plannedFailure(name) || modelTable == nullptr || !parseModel(modelParams, &info))
        return record(name, Upscalix::kFailure);
    // Clears all kTableEntries entries, so the caller must pass a full table. Entries not set
    // below keep size 0, and every base starts out null.
    std::memset(modelTable, 0, sizeof(ORVTSR_MEM_TAB) * Upscalix::kTableEntries);
    setEntry(modelTable[kModelStateEntry], sizeof(ModelState), kBufferAlignment, false);
    setEntry(modelTable[kModelCopyEntry], Upscalix::kModelSize, Upscalix::kMinAlignment, true);
    return record(name, 0, modelParams->modelLength);
}

int OrvTSR_CreateModel(const ORVTSR_MODEL_PARAM* modelParams, ORVTSR_MEM_TAB* modelTable, void** model)
{
    const char* name = "OrvTSR_CreateModel";
    // Cleared before anything can fail, so a caller never keeps a stale handle after a refused
    // call, planned failures included.
    if (model != nullptr)
        *model = nullptr;
    ModelInfo info;
    if (plannedFailure(name) || model == nullptr || modelTable == nullptr || !parseModel(modelParams, &info))
        return record(name, Upscalix::kFailure);
    ORVTSR_MEM_TAB& state = modelTable[kModelStateEntry];
    // The table comes back from the caller, so its size, flag and alignment are checked again
    // before anything is built in the block.
    if (state.size < sizeof(ModelState) || !callerBlock(state))
        return record(name, Upscalix::kFailure);
    // This is the last step that can fail, so no error path has to free the copy.
    auto* copy = static_cast<uint8_t*>(internalAllocate(Upscalix::kModelSize));
    if (copy == nullptr)
        return record(name, Upscalix::kFailure);
    std::memcpy(copy, modelParams->model, Upscalix::kModelSize);
    auto* m = new (state.base) ModelState{};
    m->info = info;
    m->phases = makePhases(info.kernel);
    m->ownCopy = copy;
    // Set after all other fields, so modelState accepts the block only once it is complete.
    m->magic = kModelStateMagic;
    *model = m;
    return record(name, 0);
}

// Height comes before width here, unlike in the parameter records. Swapping them for a frame that
// is not square makes checkedInit refuse the block later.
int OrvTSR_InitModel(void* initBlock, void* model, int32_t height, int32_t width)
{
    const char* name = "OrvTSR_InitModel";
    ModelState* m = modelState(model);
    if (plannedFailure(name) || initBlock == nullptr || m == nullptr || !validSide(width) || !validSide(height))
        return record(name, Upscalix::kFailure, height, width);
    auto* block = static_cast<ORVTSR_INIT_BLOCK*>(initBlock);
    // Only data is cleared; extension belongs to the caller and may be set before or after this
    // call.
    std::memset(block->data, 0, sizeof block->data);
    // The record keeps a pointer to the model, not a copy, so the model must stay alive until
    // OrvTSR_Create has returned.
    InitRecord init{kInitMagic, width, height, m};
    std::memcpy(block->data, &init, sizeof init);
    return record(name, 0, height, width);
}

int OrvTSR_GetMemSize(const ORVTSR_NET_PARAM* netParams, const void* initBlock, ORVTSR_IMAGE_BUFFERS* imageBuffers,
                      ORVTSR_MEM_TAB* netTable)
{
    const char* name = "OrvTSR_GetMemSize";
    NetSizes sizes;
    // The order matters: checkedInit rejects null netParams before netSizes reads the width and
    // height through it.
    if (plannedFailure(name) || imageBuffers == nullptr || netTable == nullptr ||
        checkedInit(netParams, initBlock) == nullptr || !netSizes(netParams->width, netParams->height, &sizes))
        return record(name, Upscalix::kFailure);
    std::memset(netTable, 0, sizeof(ORVTSR_MEM_TAB) * Upscalix::kTableEntries);
    setEntry(netTable[kNetStateEntry], sizeof(NetState), kBufferAlignment, false);
    setEntry(netTable[kBlurRowsEntry], uint64_t(sizes.blurRows), kBufferAlignment, false);
    setEntry(netTable[kSourceRowEntry], uint64_t(sizes.sourceRow), Upscalix::kMinAlignment, true);
    // The casts lose nothing, because netSizes has already refused sizes beyond int32_t.
    imageBuffers->size0 = int32_t(sizes.buffer0);
    imageBuffers->size1 = int32_t(sizes.buffer1);
    const int64_t forced = bufferAlignmentOverride().load();
    imageBuffers->alignment = forced == kNoOverride ? kBufferAlignment : int32_t(forced);
    return record(name, 0, netParams->width, netParams->height, uint64_t(sizes.buffer0 + sizes.buffer1));
}

int OrvTSR_Create(const ORVTSR_NET_PARAM* netParams, ORVTSR_IMAGE_BUFFERS* imageBuffers, void* initBlock,
                  ORVTSR_MEM_TAB* netTable, void** net)
{
    const char* name = "OrvTSR_Create";
    if (net != nullptr)
        *net = nullptr;
    NetSizes sizes;
    const InitRecord* init = checkedInit(netParams, initBlock);
    if (plannedFailure(name) || net == nullptr || imageBuffers == nullptr || netTable == nullptr ||
        init == nullptr || !netSizes(netParams->width, netParams->height, &sizes))
        return record(name, Upscalix::kFailure);
    const ORVTSR_MEM_TAB& state = netTable[kNetStateEntry];
    const ORVTSR_MEM_TAB& blur = netTable[kBlurRowsEntry];
    // Under an override the reported alignment may be 0 or negative, which alignedTo would refuse,
    // so the buffers are held to 16 instead.
    const int64_t bufferAlignment =
        bufferAlignmentOverride().load() == kNoOverride ? imageBuffers->alignment : Upscalix::kMinAlignment;
    // Larger blocks than requested are accepted, smaller ones are not, since the passes write
    // without further bounds checks.
    const bool memoryOk = state.size >= sizeof(NetState) && callerBlock(state) &&
                          int64_t(blur.size) >= sizes.blurRows && callerBlock(blur) &&
                          imageBuffers->size0 >= sizes.buffer0 && imageBuffers->size1 >= sizes.buffer1 &&
                          alignedTo(imageBuffers->buffer0, bufferAlignment) &&
                          alignedTo(imageBuffers->buffer1, bufferAlignment);
    if (!memoryOk)
        return record(name, Upscalix::kFailure);
    auto* sourceRow = static_cast<uint8_t*>(internalAllocate(size_t(sizes.sourceRow)));
    if (sourceRow == nullptr)
        return record(name, Upscalix::kFailure);
    auto* n = new (state.base) NetState{};
    n->width = netParams->width;
    n->height = netParams->height;
    n->sharpening = int32_t(std::lround(init->model->info.sharpening * 256));
    // Weights and sharpening are copied, so the network keeps working after its model has been
    // released.
    n->phases = init->model->phases;
    n->horizontal = static_cast<int16_t*>(imageBuffers->buffer0);
    n->upscaled = static_cast<int16_t*>(imageBuffers->buffer1);
    n->blurRows = static_cast<int32_t*>(blur.base);
    n->sourceRow = sourceRow;
    n->magic = kNetMagic;
    *net = n;
    return record(name, 0, n->width, n->height);
}

int OrvTSR_Process(const uint8_t* in, uint8_t* out, const ORVTSR_FRAME_PARAM* frameParams, void* net)
{
    const char* name = "OrvTSR_Process";
    NetState* n = netState(net);
    // The frame size must equal the one the network was created with, because the buffers and row
    // steps are laid out for it.
    if (plannedFailure(name) || in == nullptr || out == nullptr || frameParams == nullptr || n == nullptr ||
        frameParams->scale != 2 || frameParams->width != n->width || frameParams->height != n->height)
        return record(name, Upscalix::kFailure);
    // makePhases yields only 6 or 4 taps, so the else branch is the bicubic case.
    if (n->phases.taps == 6) {
        horizontalPass<6>(*n, in);
        verticalPass<6>(*n);
    } else {
        horizontalPass<4>(*n, in);
        verticalPass<4>(*n);
    }
    // The output is first written here, after the whole input has been read into the intermediate
    // buffers.
    sharpenPass(*n, out);
    return record(name, 0, n->width, n->height);
}

int OrvTSR_Net_HandleRelease(void* net)
{
    const char* name = "OrvTSR_Net_HandleRelease";
    NetState* n = netState(net);
    // A planned failure returns before anything is freed, so the handle stays valid and can be
    // released by a later call.
    if (plannedFailure(name) || n == nullptr)
        return record(name, Upscalix::kFailure);
    internalFree(n->sourceRow);
    n->sourceRow = nullptr;
    // While the caller's block still exists, a second release or a later OrvTSR_Process finds
    // magic 0 and fails. The block and the image buffers remain the caller's to free.
    n->magic = 0;
    return record(name, 0);
}

int OrvTSR_ReleaseModel(void* model)
{
    const char* name = "OrvTSR_ReleaseModel";
    ModelState* m = modelState(model);
    if (plannedFailure(name) || m == nullptr)
        return record(name, Upscalix::kFailure);
    // Frees only the library's own copy; the state block goes back to the caller.
    internalFree(m->ownCopy);
    m->ownCopy = nullptr;
    m->magic = 0;
    return record(name, 0);
}

} // extern "C"
