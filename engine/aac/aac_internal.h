// Internal records of the AAC decoder: the instance, the working state, the bit reader
// and the interface between the bitstream parser and the signal-processing stages.
// Tests may include this header.
#pragma once

#include "engine/aac/aac_decoder.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

enum AacWindowSequence { AAC_ONLY_LONG = 0, AAC_LONG_START = 1, AAC_EIGHT_SHORT = 2,
                         AAC_LONG_STOP = 3 };
enum AacFormat { AAC_FORMAT_UNKNOWN = 0, AAC_FORMAT_ADTS = 1, AAC_FORMAT_ADIF = 2,
                 AAC_FORMAT_RAW = 3 };

constexpr int kAacMaxSfbEntries = 120;   // 8 groups x 15 short bands, or 63 long bands
constexpr int kAacTnsCoefEntries = 60;
constexpr int kAacTnsMaxOrder = 20;
constexpr int kAacGainBands = 3, kAacGainWindows = 8, kAacGainAdjustments = 7;

// Individual channel stream information.
struct AacIcsInfo {
    uint8_t reserved, windowSequence, windowShape, maxSfb, sfGrouping;
    uint8_t predictorPresent, predictorReset, predictorResetGroup;
    uint8_t predictionUsed[41];
    uint8_t numWindowGroups;
    uint8_t windowGroupLength[8];
};

struct AacProgramConfig {
    uint8_t tag, profile, samplingIndex;
    uint8_t numFront, numSide, numBack, numLfe, numAssoc, numCoupling;
    uint8_t monoMixdown, stereoMixdown, matrixMixdown; // bit 4 present, low bits as read
    uint8_t front[15], side[15], back[15];             // bit 4 pair, bits 0-3 tag
    uint8_t lfe[3], assoc[7];
    uint8_t coupling[15];                              // bit 4 switching, bits 0-3 tag
};

struct AacPulseData {
    uint8_t present, count, startSfb, offset[4], amplitude[4];
};

struct AacTnsData {
    uint8_t present;
    uint8_t numFilters[8];
    uint8_t coefRes[8];
    uint8_t length[8];
    uint8_t order[8];
    uint8_t direction[8];
    int8_t coef[kAacTnsCoefEntries];
};

struct AacGainControlData {
    uint8_t present, maxBand;
    uint8_t adjustments[kAacGainBands][kAacGainWindows];
    uint8_t level[kAacGainBands][kAacGainWindows][kAacGainAdjustments];
    uint8_t location[kAacGainBands][kAacGainWindows][kAacGainAdjustments];
};
// Field widths bound the gain-control counts: max band 2 bits, adjustment count 3 bits.
static_assert((1 << 2) - 1 <= kAacGainBands, "gain-control bands");
static_assert((1 << 3) - 1 <= kAacGainAdjustments, "gain-control adjustments");

// The working state. Fields are grouped by size so the record packs without padding;
// their order carries no meaning.
struct AacState {
    // 32-bit fields
    int32_t adtsFrameLength, adtsBufferFullness, adtsCrcWord;
    int32_t adifBitRate, adifBufferFullness;
    int32_t dseByteCount, fillByteCount;
    int32_t channelCount, implicitMapping, samplingIndex;
    int32_t commonWindow;
    int32_t msMaskPresent;
    int32_t pnsUsed[2];
    uint32_t noiseState;
    int32_t intensityUsed[2];
    int32_t tnsLpc[kAacTnsMaxOrder];
    int32_t tnsHistory[kAacTnsMaxOrder];
    int32_t guardBits[2];
    int32_t coef[2][1024];
    int32_t overlap[2][1024];
    int32_t prevWindowShape[2];
    // 16-bit fields
    int16_t scaleFactors[2][kAacMaxSfbEntries];
    // byte records
    uint8_t adtsId, adtsLayer, adtsProtectionAbsent, adtsProfile, adtsSamplingIndex;
    uint8_t adtsPrivateBit, adtsChannelConfig, adtsOriginalCopy, adtsHome;
    uint8_t adtsCopyrightIdBit, adtsCopyrightIdStart, adtsNumRawDataBlocks;
    uint8_t adifIdPresent, adifOriginalCopy, adifHome, adifBitstreamType, adifNumPce;
    uint8_t adifId[9];
    AacProgramConfig pce[16];
    uint8_t dseBuffer[510];
    uint8_t fillBuffer[269];
    AacIcsInfo ics[2];
    uint8_t sfbCodebook[2][kAacMaxSfbEntries];
    uint8_t msMaskBits[15];
    AacPulseData pulse[2];
    AacTnsData tns[2];
    AacGainControlData gainControl[2];
};

// The instance; it sits at the start of the caller's block, the state right behind it.
struct AacDecoder {
    AacState* state;
    void* extensionState;           // band replication: never used, always null
    int32_t* rawOutput[2];          // post-processing hand-over: cleared after synthesis
    int32_t rawOutputBytes[2];
    int32_t rawOutputFractionBits[2];
    const uint8_t* fillData;
    int32_t fillByteCount;
    int32_t fillExtensionType;
    int32_t previousElementId, currentElementId, currentInstanceTag;
    int32_t reorderNeeded[2];
    int32_t adtsBlocksLeft;
    int32_t bitRate;
    int32_t channels;
    int32_t sampleRate;
    int32_t profile;
    int32_t format;
    int32_t bandReplication;
    int32_t tnsUsed, pnsUsed;
    int32_t callCount;
};

static_assert(sizeof(AacDecoder) + sizeof(AacState) <= AAC_MEMORY_SIZE, "instance too large");
static_assert(sizeof(AacDecoder) % alignof(AacState) == 0, "state placement");
static_assert(std::is_trivially_copyable<AacDecoder>::value, "instance is plain data");
static_assert(std::is_trivially_copyable<AacState>::value, "state is plain data");
static_assert(AAC_MEMORY_ALIGNMENT % alignof(AacDecoder) == 0, "alignment");

// Big-endian bit reader over a byte range. The cache holds the next bits left-aligned;
// bits beyond the range read as zeros and are counted, so a stage that ran past its input
// reports more bits used than were available.
class AacBitReader {
public:
    AacBitReader(const uint8_t* data, uint64_t bytes)
        : start_(data), next_(data), bytesLeft_(bytes) {}

    // Next n bits (n masked to 0..31), consumed.
    uint32_t read(uint32_t n)
    {
        n &= 31;
        if (n == 0)
            return 0;
        const uint32_t v = peek(n);
        skip(n);
        return v;
    }
    uint32_t readBit() { return read(1); }
    // Next n bits (1..32) without consuming them.
    uint32_t peek(uint32_t n) const
    {
        if (int32_t(n) <= cachedBits_)
            return cache_ >> (32 - n);
        if (bytesLeft_ >= 4) {
            // The cached bits, then the next four bytes; cache bits below the cached ones
            // are zero.
            const uint32_t next = uint32_t(next_[0]) << 24 | uint32_t(next_[1]) << 16 |
                                  uint32_t(next_[2]) << 8 | next_[3];
            const uint32_t word = cache_ | next >> cachedBits_;
            return word >> (32 - n);
        }
        uint64_t acc = uint64_t(cache_) << 32;
        int32_t have = cachedBits_;
        const uint8_t* p = next_;
        uint64_t left = bytesLeft_;
        while (have < int32_t(n) && left) {
            acc |= uint64_t(*p++) << (56 - have);
            have += 8;
            --left;
        }
        return uint32_t(acc >> (64 - n));
    }
    void skip(uint64_t n)
    {
        if (n <= uint64_t(cachedBits_)) {
            cache_ = n >= 32 ? 0 : cache_ << n;
            cachedBits_ -= int32_t(n);
            return;
        }
        n -= uint64_t(cachedBits_);
        cache_ = 0;
        cachedBits_ = 0;
        uint64_t bytes = n >> 3;
        if (bytes > bytesLeft_) {
            overrunBits_ += (bytes - bytesLeft_) * 8;
            bytes = bytesLeft_;
        }
        next_ += bytes;
        bytesLeft_ -= bytes;
        n &= 7;
        if (n) {
            refill();
            if (int32_t(n) > cachedBits_) {
                overrunBits_ += n - uint64_t(cachedBits_);
                cache_ = 0;
                cachedBits_ = 0;
            } else {
                cache_ <<= n;
                cachedBits_ -= int32_t(n);
            }
        }
    }
    void byteAlign() { skip((8 - (bitsUsed() & 7)) & 7); }
    uint64_t bitsUsed() const
    {
        return uint64_t(next_ - start_) * 8 - uint64_t(cachedBits_) + overrunBits_;
    }
    // True when no byte is left and no bit is cached.
    bool exhausted() const { return bytesLeft_ == 0 && cachedBits_ == 0; }

private:
    void refill()
    {
        if (bytesLeft_ >= 4) {
            cache_ = uint32_t(next_[0]) << 24 | uint32_t(next_[1]) << 16 |
                     uint32_t(next_[2]) << 8 | next_[3];
            next_ += 4;
            bytesLeft_ -= 4;
            cachedBits_ = 32;
            return;
        }
        cache_ = 0;
        cachedBits_ = 0;
        while (bytesLeft_) {
            cache_ |= uint32_t(*next_++) << (24 - cachedBits_);
            cachedBits_ += 8;
            --bytesLeft_;
        }
    }

    const uint8_t* start_;
    const uint8_t* next_;
    uint64_t bytesLeft_;
    uint32_t cache_ = 0;
    int32_t cachedBits_ = 0;
    uint64_t overrunBits_ = 0;
};

// Position in the caller's input between parsing stages.
struct AacCursor {
    const uint8_t* ptr;
    int32_t bitOffset;  // 0..7 within *ptr
    int64_t bitsAvail;  // bits left from the current bit position
};

// Runs one parsing stage: opens a reader at the cursor, lets parse() read, and advances the
// cursor by the bits used. Returns the stage's status, or AAC_ERR_INPUT_EXHAUSTED when it
// used more bits than were available.
template <typename Parse>
int32_t aacRunStage(AacCursor& cur, Parse&& parse)
{
    AacBitReader br(cur.ptr, uint64_t(cur.bitsAvail + cur.bitOffset + 7) >> 3);
    br.skip(uint64_t(cur.bitOffset));
    const int32_t status = parse(br);
    const uint64_t used = br.bitsUsed() - uint64_t(cur.bitOffset);
    if (int64_t(used) > cur.bitsAvail)
        return AAC_ERR_INPUT_EXHAUSTED;
    if (status != AAC_OK)
        return status;
    const uint64_t total = uint64_t(cur.bitOffset) + used;
    cur.ptr += total >> 3;
    cur.bitOffset = int32_t(total & 7);
    cur.bitsAvail -= int64_t(used);
    return AAC_OK;
}

// ---- bitstream parsing (aac_parse.cpp) ----
int32_t aacParseAdtsHeader(AacDecoder* dec, AacBitReader& br);
int32_t aacParseAdifHeader(AacDecoder* dec, AacBitReader& br);
int32_t aacParseProgramConfig(AacProgramConfig& pce, AacBitReader& br);
// Reads one syntax element header (and the element's own payload for DSE, PCE, FIL, and
// the shared stream information of a CPE); sets currentElementId.
int32_t aacParseSyntaxElement(AacDecoder* dec, AacBitReader& br);
// Side information of element channel ch: global gain through gain-control data.
int32_t aacParseChannelStream(AacDecoder* dec, AacBitReader& br, int ch);
// Quantised spectrum of element channel ch into state->coef[ch].
int32_t aacParseSpectrum(AacDecoder* dec, AacBitReader& br, int ch);
// Decodes one spectral Huffman codeword (with its sign bits) of book 1..11 into vals
// (4 values for books 1-4, else 2). Returns AAC_OK or AAC_ERR_SYNTAX_ELEMENT.
int32_t aacDecodeSpectralValues(AacBitReader& br, int book, int32_t* vals);
int32_t aacDecodeScaleFactorDiff(AacBitReader& br);
// Stream information for the channel's record (or record 0 in a common window).
const AacIcsInfo& aacIcsFor(const AacState* st, int ch);

// ---- signal-processing stages (aac_stages.cpp); each returns AAC_OK or a failure ----
int32_t aacStageRescale(AacDecoder* dec, int ch);
int32_t aacStageJointStereo(AacDecoder* dec);
int32_t aacStageNoiseSubstitution(AacDecoder* dec, int ch);
int32_t aacStageReorder(AacDecoder* dec, int ch);
int32_t aacStageTns(AacDecoder* dec, int ch);
int32_t aacStageSynthesis(AacDecoder* dec, int ch, int outCh, int16_t* output);

inline AacState* aacStateOf(AacDecoder* dec) { return dec ? dec->state : nullptr; }
