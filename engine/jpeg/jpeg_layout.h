// Memory layout of a decoder instance inside the caller's two blocks.
//
// Block 0, from its 128-byte-aligned base:
//   handle (256 bytes, 208 used)
//   decoder state S: fixed part 1536, coefficient storage, per-block band bytes
//     (progressive), 4 quantisation tables (1024), 8 stored Huffman tables (3072),
//     embedded-data buffer (sequential with the flag set)
//   scan record 1664 (384 bytes of scan parameters, ten 128-byte coefficient blocks)
//   gap up to the next multiple of 128 counted from the state's start
//   entropy area 12032: selection 128, Huffman 128 + 8 x 640, arithmetic 5504,
//     transform record 1152
// Block 1: the 768-byte transform workspace.
//
// Every region is reached through the accessors below, on offsets kept in the fixed part.
#pragma once

#include "engine/jpeg/plexa_jpgd.h"

#include <cstddef>
#include <cstdint>

namespace plexa_jpgd {

constexpr uint64_t kAlign = 128;
constexpr uint64_t kHandleBytes = 256;
constexpr uint64_t kHandleUsedBytes = 208;
constexpr uint64_t kFixedStateBytes = 1536;
constexpr uint64_t kBlockBytes = 128; // 64 coefficients of 16 bits
constexpr uint64_t kQuantBytes = 1024;
constexpr uint64_t kQuantTableBytes = 256;
constexpr uint64_t kHuffStoreBytes = 3072;
constexpr uint64_t kHuffTableBytes = 384;
constexpr uint64_t kScanParamBytes = 384;
constexpr uint64_t kScanBlocks = 10;
constexpr uint64_t kScanRecordBytes = kScanParamBytes + kScanBlocks * kBlockBytes;
constexpr uint64_t kSelectionBytes = 128;
constexpr uint64_t kHuffRegsBytes = 128;
constexpr uint64_t kDerivedBytes = 640;
constexpr uint64_t kArithRegsBytes = 384;
constexpr uint64_t kArithBytes = kArithRegsBytes + 16 * 64 + 16 * 256;
constexpr uint64_t kTransformBytes = 1152;
constexpr uint64_t kEntropyBytes = kSelectionBytes + kHuffRegsBytes + 8 * kDerivedBytes + kArithBytes + kTransformBytes;
constexpr uint64_t kWorkspaceBytes = 768;
constexpr int kMaxDimension = 46000;
static_assert(kScanRecordBytes == 1664, "scan record size");
static_assert(kArithBytes == 5504, "arithmetic area size");
static_assert(kEntropyBytes == 12032, "entropy area size");

constexpr uint64_t roundUp(uint64_t v, uint64_t m)
{
    return (v + m - 1) / m * m;
}

inline int samplingH(uint32_t code, int c)
{
    return int(code >> (28 - 8 * c)) & 15;
}
inline int samplingV(uint32_t code, int c)
{
    return int(code >> (24 - 8 * c)) & 15;
}

// Offsets (from the base of block 0) and sizes derived from the creation parameters.
struct Layout {
    uint64_t coefOffset;
    uint64_t coefBytes;
    uint64_t bandOffset;
    uint64_t bandBytes;
    uint64_t quantOffset;
    uint64_t huffOffset;
    uint64_t embOffset;
    uint64_t embBytes;
    uint64_t stateBytes; // S
    uint64_t scanOffset;
    uint64_t entropyOffset;
    uint64_t block0Bytes;
    uint64_t capacityBlocks; // blocks the coefficient storage holds
    uint32_t mcuCols;        // C and R of the creation parameters
    uint32_t mcuRows;
    uint32_t blocksPerMcu;   // B of the creation parameters
    uint32_t embCapacity;    // C x R bytes when the buffer exists
};

// Validates the creation parameters and lays the memory out. Returns 1,
// PLEXA_JPGD_ERR_PARAM for invalid parameters or PLEXA_JPGD_ERR_MEMORY on size overflow.
int32_t computeLayout(const PlexaJpegImageInfo& info, Layout* out);

struct FixedState;
struct ScanRecord;

// The handle: first 256 bytes of block 0.
struct Decoder {
    uint8_t reserved[28];
    uint8_t statistics[96];
    PlexaJpegImageInfo params;
    FixedState* state;
    ScanRecord* scan;
    uint64_t converter; // output converter chosen at creation (0 = scalar forms)
};
static_assert(offsetof(Decoder, converter) + sizeof(uint64_t) == kHandleUsedBytes, "handle uses 208 bytes");
static_assert(sizeof(Decoder) <= kHandleBytes, "handle fits its region");

// Derived Huffman decoding table (640 bytes).
struct DerivedTable {
    int32_t maxcode[16];   // largest code of length 1..16, -1 when none
    uint8_t lookSym[256];  // symbol of the code starting the 8 peeked bits
    uint8_t lookLen[256];  // its length, 0 when 8 bits complete no code
    int32_t valOffset[16]; // symbol index minus code, per length
};
static_assert(sizeof(DerivedTable) == kDerivedBytes, "derived table size");

// Stored Huffman table as read from DHT or loaded at SOI (384 bytes).
struct StoredHuffTable {
    uint8_t counts[16];
    uint8_t values[256];
    uint8_t changed;
    uint8_t pad[kHuffTableBytes - 16 - 256 - 1];
};
static_assert(sizeof(StoredHuffTable) == kHuffTableBytes, "stored table size");

struct Component {
    uint8_t id;
    uint8_t h;
    uint8_t v;
    uint8_t tq;
    uint8_t inScan;
    uint8_t pad[3];
    uint64_t storageBlock; // first block of this component in the coefficient storage
    uint32_t gridCols;     // storage grid: C x H blocks across
    uint32_t gridRows;     // R x V blocks down
    int32_t pitch;         // plane pitch set at the frame header
    uint32_t pad2;
};

// The fixed part of the decoder state.
struct FixedState {
    Layout layout;
    uint32_t features;     // processor feature word (0: scalar paths)
    int32_t transformKind; // 0 = integer
    // frame
    uint8_t precision;
    uint8_t ncomp;
    uint8_t hmax;
    uint8_t vmax;
    uint8_t huffman;       // coding of the current frame: 1 Huffman, 0 arithmetic
    uint8_t complete;
    uint8_t lastApp;
    uint8_t adobeTransform;
    uint32_t width;
    uint32_t height;
    uint32_t samplingCode;
    int32_t format;
    uint32_t frameMcuCols; // MCU grid of the interleaved frame
    uint32_t frameMcuRows;
    uint32_t restartInterval;
    uint32_t embCount;
    uint32_t embCapacity;
    Component comp[4];
    uint8_t coverage[4][64];
    uint8_t arithL[16];
    uint8_t arithU[16];
    uint8_t arithK[16];
    uint8_t* workspace; // block 1
};
static_assert(sizeof(FixedState) <= kFixedStateBytes, "fixed state fits its region");

// Bit reader over a compacted entropy-coded segment.
struct BitReader {
    const uint8_t* data;
    uint64_t sizeBits;
    uint64_t pos;
    uint64_t window;
    int32_t valid;
    int32_t pad;
};

struct ScanComponent {
    uint8_t* plane;
    uint8_t* dest;
    const int32_t* quant;
    const DerivedTable* dcTable;
    const DerivedTable* acTable;
    const uint8_t* dcValues;
    const uint8_t* acValues;
    int32_t pitch;
    uint8_t comp; // frame component index
    uint8_t td;
    uint8_t ta;
    uint8_t bw; // blocks across / down in the MCU
    uint8_t bh;
    uint8_t pad[3];
};

struct ScanParams {
    ScanComponent sc[4];
    uint8_t blockComp[kScanBlocks]; // scan component of each MCU block
    uint8_t ns;
    uint8_t nblocks;
    uint8_t ss;
    uint8_t se;
    uint8_t ah;
    uint8_t al;
    uint32_t restartCounter;
    uint32_t mcuCol;
    uint32_t mcuRow;
    uint32_t started;
    uint32_t mcuCols;
    uint32_t mcuRows;
};
static_assert(sizeof(ScanParams) <= kScanParamBytes, "scan parameters fit");

struct ScanRecord {
    ScanParams p;
    uint8_t pad[kScanParamBytes - sizeof(ScanParams)];
    int16_t blocks[kScanBlocks][64];
};
static_assert(sizeof(ScanRecord) == kScanRecordBytes, "scan record size");
static_assert(offsetof(ScanRecord, blocks) % kAlign == 0, "coefficient blocks are 128-byte aligned");

struct Selection;
struct Context;
using McuDecoder = int32_t (*)(Context&);
using RestartHandler = void (*)(Context&);
using Transform = void (*)(int16_t* block, int32_t pitch, const int32_t* quant, void* workspace,
                           const uint8_t* range, uint8_t* dest);

struct Selection {
    McuDecoder mcu;
    RestartHandler restart;
};
static_assert(sizeof(Selection) <= kSelectionBytes, "selection fits");

struct HuffRegs {
    int16_t pred[4];
    uint32_t eobrun;
    uint32_t pad;
    BitReader reader;
    DerivedTable* dc[4];
    DerivedTable* ac[4];
};
static_assert(sizeof(HuffRegs) <= kHuffRegsBytes, "Huffman registers fit");

struct ArithRegs {
    uint32_t c;
    uint32_t a;
    int32_t ct;
    int16_t lastDc[4];    // per scan component, quantised
    int16_t dcContext[4]; // per scan component
    uint8_t fixedBin;     // state 113: fixed probability one half
    const uint8_t* data;  // the scan's entropy-coded bytes (byte stuffing still in place)
    uint64_t size;
    uint64_t pos;
};
static_assert(sizeof(ArithRegs) <= kArithRegsBytes, "arithmetic registers fit");

struct TransformRecord {
    Transform transform;
    uint8_t* workspace;
    const uint8_t* range;
    uint8_t pad[128 - 3 * sizeof(void*)];
    uint8_t rangeTable[1024];
};
static_assert(sizeof(TransformRecord) == kTransformBytes, "transform record size");

// Typed access to the regions of block 0.
struct Regions {
    uint8_t* base;

    Decoder* handle() const { return reinterpret_cast<Decoder*>(base); }
    FixedState* state() const { return reinterpret_cast<FixedState*>(base + kHandleBytes); }
    const Layout& layout() const { return state()->layout; }
    int16_t* coefficients() const { return reinterpret_cast<int16_t*>(base + layout().coefOffset); }
    uint8_t* bandBytes() const { return base + layout().bandOffset; }
    int32_t* quant(int t) const { return reinterpret_cast<int32_t*>(base + layout().quantOffset + t * kQuantTableBytes); }
    // Stored tables: AC 0..3 then DC 0..3.
    StoredHuffTable* stored(bool dc, int t) const
    {
        return reinterpret_cast<StoredHuffTable*>(base + layout().huffOffset + (dc ? 4 + t : t) * kHuffTableBytes);
    }
    uint8_t* embedded() const { return base + layout().embOffset; }
    ScanRecord* scan() const { return reinterpret_cast<ScanRecord*>(base + layout().scanOffset); }
    uint8_t* entropy() const { return base + layout().entropyOffset; }
    Selection* selection() const { return reinterpret_cast<Selection*>(entropy()); }
    HuffRegs* huff() const { return reinterpret_cast<HuffRegs*>(entropy() + kSelectionBytes); }
    DerivedTable* derived(bool dc, int t) const
    {
        return reinterpret_cast<DerivedTable*>(entropy() + kSelectionBytes + kHuffRegsBytes + (dc ? 4 + t : t) * kDerivedBytes);
    }
    ArithRegs* arith() const
    {
        return reinterpret_cast<ArithRegs*>(entropy() + kSelectionBytes + kHuffRegsBytes + 8 * kDerivedBytes);
    }
    uint8_t* dcStats(int t) const { return reinterpret_cast<uint8_t*>(arith()) + kArithRegsBytes + t * 64; }
    uint8_t* acStats(int t) const { return reinterpret_cast<uint8_t*>(arith()) + kArithRegsBytes + 16 * 64 + t * 256; }
    TransformRecord* transform() const
    {
        return reinterpret_cast<TransformRecord*>(entropy() + kSelectionBytes + kHuffRegsBytes + 8 * kDerivedBytes + kArithBytes);
    }
};

// Everything a scan needs while it runs.
// Everything a scan needs while it runs. Lives on the stack of one call; the progressive
// loop fills the block and band-byte pointers of the current MCU before decoding it, so the
// MCU decoders never compute block addresses.
struct Context {
    Regions mem;
    FixedState* st;
    ScanRecord* scan;
    HuffRegs* huff;
    ArithRegs* arith;
    PlexaJpegOutput* out;
    int16_t* blk[kScanBlocks];
    uint8_t* band[kScanBlocks];
};

// Scalar integer inverse transform (16-bit in-place rows, columns into the plane).
void idctScalar(int16_t* block, int32_t pitch, const int32_t* quant, void* workspace, const uint8_t* range,
                uint8_t* dest);
// Vector integer inverse transform (SSE2, after AP-922); the block stays in registers.
void idctSse2(int16_t* block, int32_t pitch, const int32_t* quant, void* workspace, const uint8_t* range,
              uint8_t* dest);
bool idctSse2Available();

} // namespace plexa_jpgd
