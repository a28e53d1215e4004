/*
 * Unpacks a bit-packed picture into rows of 8-bit or 16-bit samples. A caller asks for the memory
 * sizes, supplies the blocks, creates an instance in them and then passes pictures to
 * RawUnpack_Process. That function checks the header and sizes, picks a block decoder for the
 * processor and walks the rows from top to bottom, while decodeBlock reads each block's small
 * header and moves the shared reader on. Later rows may be built on rows already written, so the
 * output buffer is also an input. Errors come back as codes, and the instance owns none of its
 * memory.
 */
#include "rvplayModule/stream/zelStreamDecoder/rawunpack/RawUnpack.h"

#include "rvplayModule/stream/zelStreamDecoder/rawunpack/RawUnpackRows.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cpuid.h>
#include <cstdio>
#include <cstring>

namespace {

using namespace rawunpack;

// RawUnpack_Process compares the caller's record sizes with these, so a changed record breaks the
// build here instead of failing calls at run time.
static_assert(sizeof(RawUnpackInput) == 48, "input record");
static_assert(sizeof(RawUnpackOutput) == 96, "output record");
static_assert(offsetof(RawUnpackOutput, capacity) == 40, "capacity at byte 40");
static_assert(sizeof(RawUnpackCreateParams) == 32, "create parameters");

// The first block must hold both areas, 368 + 48 = 416 bytes; RawUnpack_GetMemSize reports this
// sum and RawUnpack_Create demands it.
constexpr uint64_t kInstanceBytes = 368;
constexpr uint64_t kReaderBytes = 48;
constexpr uint64_t kBlockBufferBytes = 192;
constexpr uint32_t kAlignment = 16;
constexpr uint32_t kInstanceMagic = 0x52554E50;   // "RUNP"

// Lives at the start of the caller's first block. The magic comes first and is checked before a
// handle is used, which catches a handle that was never created.
struct Instance {
    uint32_t magic;
    uint32_t features;
    RawUnpackCreateParams params;
    int32_t* blockBuffer;   // block 2: up to 32 values of 32 bits
};
static_assert(sizeof(Instance) <= kInstanceBytes, "instance fits its record");

// Starts with every bit set, so nothing is masked out. It is atomic because one thread may change
// it while another decodes.
std::atomic<uint32_t> g_allowedFeatures{0xFFFFFFFFu};

uint32_t detectFeatures()
{
    uint32_t features = 0;
    __builtin_cpu_init();
    if (__builtin_cpu_supports("sse2"))
        features |= RAWUNPACK_FEATURE_SSE2;
    if (__builtin_cpu_supports("avx2")) {
        // The operating system must save the vector registers too (OSXSAVE, then XCR0).
        unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
        // xgetbv is an illegal instruction unless the system has enabled it, so bit 27 of ecx must
        // be tested before it runs.
        if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) && (ecx & (1u << 27)) != 0) {
            uint32_t lo = 0, hi = 0;
            __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
            // Bits 1 and 2 stand for the SSE and AVX register state; both must be set, hence the
            // comparison with 6 and not just a test for nonzero.
            if ((lo & 6u) == 6u)
                features |= RAWUNPACK_FEATURE_AVX2;
        }
    }
    return features;
}

// The build date this library reports, parsed as the compiler's date text is.
uint32_t versionWord()
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char month[8] = {};
    int day = 0, year = 0;
    if (std::sscanf("Nov  3 2022", "%3s%d%d", month, &day, &year) != 3)
        return 0;
    // Months count from 1; a name that is not in the table leaves 0.
    uint32_t m = 0;
    for (uint32_t i = 0; i < 12; ++i)
        if (std::strcmp(month, kMonths[i]) == 0)
            m = i + 1;
    // The day takes bits 0 to 4, the month bits 5 to 8, and the year less 2000, joined with
    // 0x5000, starts at bit 9, so the parts do not overlap.
    return (uint32_t(day) & 0x1F) | (m << 5) | ((uint32_t(year - 2000) | 0x5000u) << 9);
}

// Numbers in the stream are big-endian: the bytes 0x02 0x80 read as 640.
uint32_t be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

using BlockDecoder = void (*)(const BlockJob&, int32_t*);

// The values read from one picture's header, shared by its block decodes. Lengths are checked
// against payloadEnd; inputEnd, which is never before it, is handed to the block decoders as the
// end of the readable bytes.
struct Frame {
    const uint8_t* data;
    const uint8_t* payload;
    const uint8_t* payloadEnd;   // the end of the payload bytes present
    const uint8_t* inputEnd;
    int depth;
    int layout;
    int mode;
    int width;
    int height;
};

// Decodes one block of n samples at the reader position; answers the code.
int decodeBlock(const Frame& f, const uint8_t*& reader, int n, bool mustBeRaw, const void* reference, void* destination,
                int step, BlockDecoder decoder, int32_t* values)
{
    // On success the reader ends behind this block, where the next header starts. After an error
    // it may already be past the header, so the caller must stop there.
    const bool wide = f.depth > 8;
    const int headerBytes = wide ? 2 : 1;
    if (f.payloadEnd - reader < headerBytes)
        return RAWUNPACK_ERR_STREAM;
    int width = 0;
    int32_t offset = 0;
    if (wide) {
        // Samples deeper than 8 bits have two header bytes: 0x05 0x82 means 5 bits per value and
        // an offset of 130 - 128 = 2.
        width = reader[0] & 0x0F;
        offset = int32_t(reader[1]) - 128;
    } else {
        // In the one-byte form 0x8B gives a width of 3 from the low bits and an offset of 17 - 16
        // = 1 from the upper five.
        width = reader[0] & 0x07;
        offset = int32_t(reader[0] >> 3) - 16;
    }
    // The field cannot express 8 in three bits or 16 in four, so 0 stands for the full depth.
    if (width == 0)
        width = f.depth;
    reader += headerBytes;
    const bool raw = width == f.depth;
    // A block that is not raw needs a row to build on, so without one the stream is refused here,
    // before a decoder could follow a null reference.
    if (!raw && (mustBeRaw || reference == nullptr))
        return RAWUNPACK_ERR_STREAM;
    // Blocks are padded to whole bytes: 5 samples of 3 bits are 15 bits and take 2 bytes.
    const int64_t bytes = (int64_t(n) * width + 7) / 8;
    if (f.payloadEnd - reader < bytes)
        return RAWUNPACK_ERR_STREAM;
    BlockJob job;
    job.bits = reader;
    job.end = f.inputEnd;
    job.count = n;
    job.width = width;
    // With a width of 5 and an offset of 2 the bias is 16 + 2 = 18. The width is at least 1 here,
    // so the shift count is never negative.
    job.bias = raw ? 0 : (int32_t(1) << (width - 1)) + offset;
    job.raw = raw;
    job.maxValue = int32_t((1u << f.depth) - 1);
    job.reference = raw ? nullptr : reference;
    job.destination = destination;
    job.step = step;
    job.wide = wide;
    decoder(job, values);
    reader += bytes;
    return RAWUNPACK_OK;
}

} // namespace

extern "C" {

// Answers 0 for a type with no known depth, such as 4 or 12, which RawUnpack_Process refuses.
int RawUnpack_FormatDepth(int32_t t)
{
    if (t == 1 || (t >= 7 && t <= 10) || t == 29 || t == 30 || (t >= 33 && t <= 36))
        return 8;
    if (t == 2 || t == 11 || t == 13 || t == 15 || t == 17 || (t >= 37 && t <= 40))
        return 10;
    if (t == 3 || t == 19 || t == 21 || t == 23 || t == 25 || (t >= 41 && t <= 44))
        return 12;
    if (t == 5)
        return 14;
    if (t == 6)
        return 16;
    return 0;
}

// An unknown type also gets layout 1, so the depth has to be checked as well before the answer
// means anything.
int RawUnpack_FormatLayout(int32_t t)
{
    if (t == 29 || t == 30)
        return 3;
    if ((t >= 7 && t <= 26) || (t >= 33 && t <= 44))
        return 2;
    return 1;
}

void RawUnpack_TestSetFeatures(uint32_t mask)
{
    // The mask is applied at each RawUnpack_Process call, so it also affects instances that
    // already exist.
    g_allowedFeatures = mask;
}

uint32_t RawUnpack_DetectedFeatures(void)
{
    // A function-local static is initialised once, even when several threads arrive together.
    static const uint32_t features = detectFeatures();
    return features;
}

int RawUnpack_GetMemSize(const RawUnpackCreateParams* params, RawUnpackMemRecord* records)
{
    if (params == nullptr || records == nullptr)
        return RAWUNPACK_ERR_ARGUMENT;
    records[0] = RawUnpackMemRecord{kInstanceBytes + kReaderBytes, kAlignment, nullptr};
    records[1] = RawUnpackMemRecord{kBlockBufferBytes, kAlignment, nullptr};
    return RAWUNPACK_OK;
}

// Builds the instance inside blocks the caller has allocated and must keep until the last use of
// the handle. The handle is the address of the first block, so there is no separate destroy call.
int RawUnpack_Create(const RawUnpackCreateParams* params, RawUnpackMemRecord* records, void** handle)
{
    if (params == nullptr || records == nullptr || handle == nullptr)
        return RAWUNPACK_ERR_ARGUMENT;
    for (int i = 0; i < 2; ++i) {
        // A record of size 0 may pass without a base here, but the minimum sizes below refuse it.
        if (records[i].size != 0 && records[i].base == nullptr)
            return RAWUNPACK_ERR_NO_BLOCK;
        if (records[i].alignment != 0 && reinterpret_cast<uintptr_t>(records[i].base) % records[i].alignment != 0)
            return RAWUNPACK_ERR_MISALIGNED;
    }
    // The records are set to 16 whatever the caller gave, and the bases are then checked against
    // it: a block aligned to 8 passes the loop but fails below.
    records[0].alignment = kAlignment;
    records[1].alignment = kAlignment;
    if (records[0].size < kInstanceBytes + kReaderBytes || records[1].size < kBlockBufferBytes)
        return RAWUNPACK_ERR_SMALL_BLOCK;
    if (reinterpret_cast<uintptr_t>(records[0].base) % kAlignment != 0
        || reinterpret_cast<uintptr_t>(records[1].base) % kAlignment != 0)
        return RAWUNPACK_ERR_MISALIGNED;
    std::memset(records[0].base, 0, size_t(kInstanceBytes + kReaderBytes));
    auto* instance = static_cast<Instance*>(records[0].base);
    instance->magic = kInstanceMagic;
    instance->params = *params;
    instance->features = RawUnpack_DetectedFeatures();
    instance->blockBuffer = static_cast<int32_t*>(records[1].base);
    *handle = instance;
    return RAWUNPACK_OK;
}

int RawUnpack_GetConfig(void* handle, int32_t kind, void* out, int32_t size)
{
    if (out == nullptr)
        return RAWUNPACK_ERR_ARGUMENT;
    // Kind 3 does not look at the handle, so the version can be asked for before an instance
    // exists; kind 4 needs a created one.
    if (kind == 3) {
        if (size != 4)
            return RAWUNPACK_ERR_CONFIG_SIZE;
        const uint32_t version = versionWord();
        std::memcpy(out, &version, 4);
        return RAWUNPACK_OK;
    }
    if (kind == 4) {
        const auto* instance = static_cast<const Instance*>(handle);
        if (instance == nullptr || instance->magic != kInstanceMagic)
            return RAWUNPACK_ERR_ARGUMENT;
        if (size != int32_t(sizeof(RawUnpackCreateParams)))
            return RAWUNPACK_ERR_CONFIG_SIZE;
        std::memcpy(out, &instance->params, sizeof instance->params);
        return RAWUNPACK_OK;
    }
    return RAWUNPACK_ERR_CONFIG_KIND;
}

int RawUnpack_Process(void* handle, const RawUnpackInput* input, int32_t inputSize, RawUnpackOutput* output,
                      int32_t outputSize)
{
    auto* instance = static_cast<Instance*>(handle);
    if (instance == nullptr || input == nullptr || output == nullptr || instance->magic != kInstanceMagic)
        return RAWUNPACK_ERR_ARGUMENT;
    if (inputSize != int32_t(sizeof(RawUnpackInput)) || outputSize != int32_t(sizeof(RawUnpackOutput)))
        return RAWUNPACK_ERR_RECORD_SIZE;
    if (output->samples == nullptr)
        return RAWUNPACK_ERR_NO_SAMPLES;
    const uint8_t* data = input->data;
    const int64_t length = input->length;
    if (data == nullptr || length < 4)
        return RAWUNPACK_ERR_LENGTH;
    // The last four bytes hold the payload length, which must be at least 1 and less than the
    // whole input.
    const int64_t payloadLength = be32(data + length - 4);
    if (payloadLength == 0 || payloadLength >= length)
        return RAWUNPACK_ERR_LENGTH;

    // Header.
    if (length < 7 || (data[4] & 0xC0) != 0xC0)
        return RAWUNPACK_ERR_HEADER;
    Frame f;
    f.data = data;
    f.mode = data[4] & 0x3F;
    const int32_t formatType = data[6] & 0x3F;
    f.depth = RawUnpack_FormatDepth(formatType);
    if (formatType < 1 || formatType > 44 || f.depth == 0)
        return RAWUNPACK_ERR_HEADER;
    f.layout = RawUnpack_FormatLayout(formatType);
    f.width = int(be16(data));
    int count = 1;
    // With a nonzero mode the height comes from bytes 8 and 9 instead of 2 and 3, hence the demand
    // for ten bytes before they are read.
    if (f.mode != 0) {
        if (length < 10)
            return RAWUNPACK_ERR_HEADER;
        count = data[7];
        f.height = int(be16(data + 8));
    } else {
        f.height = int(be16(data + 2));
    }
    const int64_t headerLength = (count > 1 || f.mode == 2) ? 10 : 5;
    if (headerLength > length)
        return RAWUNPACK_ERR_HEADER;
    const bool wide = f.depth > 8;
    const int components = f.layout == 3 ? 3 : 1;
    // Computed in 64 bits because two 16-bit sides can exceed 32 bits once multiplied; a wrapped
    // product could pass the capacity check.
    const uint64_t needed = uint64_t(f.width) * uint64_t(f.height) * (wide ? 2u : 1u) * uint64_t(components);
    const uint64_t capacity = output->capacity != 0 ? output->capacity : RAWUNPACK_DEFAULT_CAPACITY;
    if (needed > capacity)
        return RAWUNPACK_ERR_HEADER;
    if (f.layout == 2 && (f.width & 1) != 0)
        return RAWUNPACK_ERR_STREAM;

    f.payload = data + headerLength;
    f.inputEnd = data + length;
    // The stated length may reach past the input once the header is taken off: with 100 bytes, a
    // header of 5 and a stated 97, only 95 count.
    f.payloadEnd = f.payload + std::min<int64_t>(payloadLength, length - headerLength);

    // Row unpackers for blocks of 32 by the features found at creation (and allowed).
    const uint32_t features = instance->features & g_allowedFeatures.load();
    BlockDecoder vector = decodeBlockPlain;
    if (features & RAWUNPACK_FEATURE_AVX2)
        vector = decodeBlockAvx2;
    else if (features & RAWUNPACK_FEATURE_SSE2)
        vector = decodeBlockSse2;
    if (f.layout == 3 || (f.layout == 2 && f.depth > 12))
        vector = decodeBlockPlain;

    int32_t* values = instance->blockBuffer;
    const uint8_t* reader = f.payload;
    const size_t bytesPerSample = wide ? 2 : 1;
    uint8_t* out = static_cast<uint8_t*>(output->samples);
    const size_t rowBytes = size_t(f.width) * bytesPerSample * size_t(components);
    for (int row = 0; row < f.height; ++row) {
        uint8_t* dst = out + size_t(row) * rowBytes;
        const int back = f.layout == 2 ? 2 : 1;
        // The reference points into the output itself, so rows must be finished in order. Layout 2
        // looks two rows up, the others one.
        const uint8_t* ref = row >= back ? dst - size_t(back) * rowBytes : nullptr;
        // Row 0, and row 1 of the mosaic, have no reference row: every block is raw.
        const bool mustBeRaw = ref == nullptr;
        // Here a row comes as three passes, one per component, each writing every third byte:
        // component 1 at x = 32 goes to byte 97. Layout 3 has 8-bit samples only, so offsets need
        // no sample size.
        if (f.layout == 3 && f.mode != 2) {
            for (int k = 0; k < 3; ++k)
                for (int x = 0; x < f.width; x += 32) {
                    const int n = std::min(32, f.width - x);
                    const int code = decodeBlock(f, reader, n, mustBeRaw, ref ? ref + 3 * x + k : nullptr,
                                                 dst + 3 * x + k, 3, decodeBlockPlain, values);
                    if (code != RAWUNPACK_OK)
                        return code;
                }
            continue;
        }
        const int samples = f.width * components;
        // In the remaining case of layout 3 the components lie side by side, and 24 samples make 8
        // whole pixels.
        const int blockSize = f.layout == 3 ? 24 : 32;
        for (int x = 0; x < samples; x += blockSize) {
            // The last block takes what is left: 100 samples split into 32, 32, 32 and 4. Only
            // full blocks of 32 go to the vector decoder.
            const int n = std::min(blockSize, samples - x);
            const int code = decodeBlock(f, reader, n, mustBeRaw, ref ? ref + size_t(x) * bytesPerSample : nullptr,
                                         dst + size_t(x) * bytesPerSample, 1, n == 32 ? vector : decodeBlockPlain,
                                         values);
            if (code != RAWUNPACK_OK)
                return code;
        }
    }
    // These fields are written only after the last row, so after an error they keep the caller's
    // values although some rows may already be in the buffer.
    output->formatType = formatType;
    output->width = f.width;
    output->height = f.height;
    output->widthAgain = f.width;
    return RAWUNPACK_OK;
}

} // extern "C"
