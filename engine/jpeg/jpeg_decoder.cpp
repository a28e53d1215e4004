// Decoder instance: parameter validation, memory sizing, creation and configuration.
#include "engine/jpeg/jpeg_convert.h"
#include "engine/jpeg/jpeg_layout.h"
#include "platform/clock/plexa_clock.h"
#include "platform/cpu/plexa_cpu.h"
#include "engine/jpeg/plexa_jpgd_internal.h"

#include <array>
#include <cstring>

namespace plexa_jpgd {

// Checks the picture parameters and divides memory block 0 into its areas. PlexaJPGD_GetMemSize
// and PlexaJPGD_Create both call it, so the size asked for and the size required agree for equal
// parameters. On failure *out is left untouched.
int32_t computeLayout(const PlexaJpegImageInfo& info, Layout* out)
{
    if (info.components < 1 || info.components > 4)
        return PLEXA_JPGD_ERR_PARAM;
    if (info.mode > 1 || info.embedded_flag > 1)
        return PLEXA_JPGD_ERR_PARAM;
    if (info.width < 1 || info.width > kMaxDimension || info.height < 1 || info.height > kMaxDimension)
        return PLEXA_JPGD_ERR_PARAM;
    uint64_t blocks = 0;
    int hmax = 0;
    int vmax = 0;
    for (int c = 0; c < info.components; ++c) {
        const int h = samplingH(info.sampling_code, c);
        const int v = samplingV(info.sampling_code, c);
        // Zero factors have to be refused here, since hmax and vmax become divisors below.
        if (h < 1 || h > 4 || v < 1 || v > 4)
            return PLEXA_JPGD_ERR_PARAM;
        // Sums the blocks of one MCU over its components: factors 2x2, 1x1 and 1x1 give 6.
        blocks += uint64_t(h) * uint64_t(v);
        hmax = h > hmax ? h : hmax;
        vmax = v > vmax ? v : vmax;
    }
    // MCU counts, rounded up so that a partial MCU at the edge has room: width 100 with hmax 2
    // gives (100 + 15) / 16 = 7 columns.
    const uint64_t cols = (uint64_t(info.width) + 8 * hmax - 1) / (8 * hmax);
    const uint64_t rows = (uint64_t(info.height) + 8 * vmax - 1) / (8 * vmax);
    const bool progressive = info.mode == PLEXA_MODE_PROGRESSIVE;

    // All figures below stay far under 2^63 for dimensions up to 46000; the sums are still
    // checked in unsigned 128-bit arithmetic so the size query never wraps.
    unsigned __int128 coef = 0;
    unsigned __int128 band = 0;
    unsigned __int128 emb = 0;
    // A progressive picture gets coefficient storage for all its blocks, plus one band byte per
    // block. Otherwise the storage holds a single MCU, and the embedded flag adds one byte per MCU
    // of the picture.
    if (progressive) {
        const unsigned __int128 total = (unsigned __int128)blocks * cols * rows;
        coef = total * kBlockBytes;
        band = (total + kAlign - 1) / kAlign * kAlign;
    } else {
        coef = (unsigned __int128)blocks * kBlockBytes;
        if (info.embedded_flag)
            emb = ((unsigned __int128)cols * rows + kAlign - 1) / kAlign * kAlign;
    }
    // The state figure leaves out the handle, which comes before it in the block. The scan record
    // follows the state directly, and the entropy area starts after rounding up to kAlign.
    const unsigned __int128 state = kFixedStateBytes + coef + band + kQuantBytes + kHuffStoreBytes + emb;
    const unsigned __int128 total0 =
        kHandleBytes + (state + kScanRecordBytes + kAlign - 1) / kAlign * kAlign + kEntropyBytes;
    // Once this test passes, the narrowing casts to uint64_t below lose nothing.
    if (total0 > (unsigned __int128)INT64_MAX)
        return PLEXA_JPGD_ERR_MEMORY;

    Layout& l = *out;
    // Offsets count from the start of block 0, and each area begins where the one before it ends.
    // A new area has to be added both to this chain and to the state sum above, or the later areas
    // would overlap.
    l.coefOffset = kHandleBytes + kFixedStateBytes;
    l.coefBytes = uint64_t(coef);
    l.bandOffset = l.coefOffset + l.coefBytes;
    l.bandBytes = uint64_t(band);
    l.quantOffset = l.bandOffset + l.bandBytes;
    l.huffOffset = l.quantOffset + kQuantBytes;
    l.embOffset = l.huffOffset + kHuffStoreBytes;
    l.embBytes = uint64_t(emb);
    l.stateBytes = uint64_t(state);
    l.scanOffset = kHandleBytes + l.stateBytes;
    // Repeats the rounding used in total0, so the entropy area ends exactly at block0Bytes.
    l.entropyOffset = kHandleBytes + roundUp(l.stateBytes + kScanRecordBytes, kAlign);
    l.block0Bytes = uint64_t(total0);
    l.capacityBlocks = progressive ? uint64_t(blocks * cols * rows) : blocks;
    l.mcuCols = uint32_t(cols);
    l.mcuRows = uint32_t(rows);
    l.blocksPerMcu = uint32_t(blocks);
    l.embCapacity = emb ? uint32_t(cols * rows) : 0;
    return PLEXA_JPGD_OK;
}

namespace {

// The clamp of a sample: 0..255 as they are, 256..639 to 255, the rest (values below zero,
// wrapped) to 0. Made once at compile time and copied into each decoder.
constexpr std::array<uint8_t, 1024> kRangeTable = [] {
    std::array<uint8_t, 1024> table{};
    // A sample of 300 gives 255. A sample of -5, wrapped to 10 bits, is index 1019 and gives 0.
    for (int i = 0; i < 1024; ++i)
        table[size_t(i)] = i < 256 ? uint8_t(i) : (i < 640 ? 255 : 0);
    return table;
}();

void initRangeTable(uint8_t* table)
{
    std::memcpy(table, kRangeTable.data(), kRangeTable.size());
}

} // namespace
} // namespace plexa_jpgd

using namespace plexa_jpgd;

// Tells the caller how much memory to provide; nothing is allocated. Block 0 depends on the
// picture parameters, while block 1, the workspace, has a fixed size.
int32_t PlexaJPGD_GetMemSize(const PlexaJpegImageInfo* info, PlexaMemTab memtab[2])
{
    if (!info || !memtab)
        return PLEXA_JPGD_ERR_NULL;
    Layout layout;
    const int32_t st = computeLayout(*info, &layout);
    if (st != PLEXA_JPGD_OK)
        return st;
    // Clears the base pointers too, so they have to be filled in after this call and before
    // PlexaJPGD_Create.
    std::memset(memtab, 0, 2 * sizeof(PlexaMemTab));
    memtab[0].size = layout.block0Bytes;
    memtab[0].alignment = kAlign;
    memtab[1].size = kWorkspaceBytes;
    memtab[1].alignment = kAlign;
    return PLEXA_JPGD_OK;
}

// Builds the decoder inside the caller's two blocks. All checks come before the first write, so a
// refused call leaves the blocks and *handle_out as they were. The handle is the address of block
// 0, and both blocks have to stay in place as long as it is used.
int32_t PlexaJPGD_Create(const PlexaJpegImageInfo* info, PlexaMemTab memtab[2], PlexaJpgdHandle* handle_out)
{
    if (!info || !memtab || !handle_out)
        return PLEXA_JPGD_ERR_NULL;
    Layout layout;
    const int32_t st = computeLayout(*info, &layout);
    if (st != PLEXA_JPGD_OK)
        return st;
    for (int i = 0; i < 2; ++i) {
        const PlexaMemTab& e = memtab[i];
        // An entry of size 0 skips the address and alignment tests; the size tests after the loop
        // decide about it.
        if (e.size == 0)
            continue;
        if (!e.base || e.alignment != kAlign || reinterpret_cast<uintptr_t>(e.base) % kAlign != 0)
            return PLEXA_JPGD_ERR_MEMORY;
    }
    if (!memtab[0].base || memtab[0].size < layout.block0Bytes)
        return PLEXA_JPGD_ERR_MEMORY;
    if (!memtab[1].base || memtab[1].size < kWorkspaceBytes)
        return PLEXA_JPGD_ERR_MEMORY;

    Regions mem{static_cast<uint8_t*>(memtab[0].base)};
    // Has to come before the parameters and state are filled in, because it clears the memory they
    // lie in.
    std::memset(mem.base, 0, kHandleBytes + kFixedStateBytes);
    Decoder* h = mem.handle();
    std::memcpy(&h->params, info, sizeof(PlexaJpegImageInfo));
    FixedState* s = mem.state();
    s->layout = layout;
    s->features = plexaCpuFeatureWord();
    s->transformKind = 0;
    s->workspace = static_cast<uint8_t*>(memtab[1].base);
    // The handle stores absolute addresses, so a copy of block 0 made elsewhere would still point
    // into the original.
    h->state = s;
    h->scan = mem.scan();
    // Paths are chosen once here, so no per-block feature test is made later.
    h->converter = (s->features & PLEXA_CPU_SSE41) && convertVectorAvailable() ? 1 : 0;

    // Tables, scan record and entropy area start cleared; coefficient storage is cleared at SOI.
    std::memset(mem.base + layout.quantOffset, 0, kQuantBytes + kHuffStoreBytes);
    std::memset(mem.scan(), 0, kScanRecordBytes);
    std::memset(mem.entropy(), 0, kEntropyBytes);
    // The table pointers and starting predictors are set after the clearing above, so that it
    // cannot wipe them.
    HuffRegs* hr = mem.huff();
    for (int t = 0; t < 4; ++t) {
        hr->dc[t] = mem.derived(true, t);
        hr->ac[t] = mem.derived(false, t);
        hr->pred[t] = 1024;
    }
    TransformRecord* tr = mem.transform();
    initRangeTable(tr->rangeTable);
    // Points at the decoder's own copy of the clamp table, not at the shared constant.
    tr->range = tr->rangeTable;
    tr->workspace = s->workspace;
    // The vector transform needs both the CPU feature and a build that contains it; otherwise the
    // scalar one is used.
    tr->transform = (s->features & PLEXA_CPU_SSE2) && idctSse2Available() ? idctSse2 : idctScalar;
    *handle_out = mem.base;
    return PLEXA_JPGD_OK;
}

// Commands 1 and 2 are refused with or without a parameter, and just the error code differs.
// Command 3 is accepted without effect, and command 4 clears the statistics.
int32_t PlexaJPGD_SetConfig(PlexaJpgdHandle handle, int32_t command, void* parameter)
{
    if (!handle)
        return PLEXA_JPGD_ERR_NULL;
    switch (command) {
    case 1:
    case 2:
        return parameter ? PLEXA_JPGD_ERR_PARAM : PLEXA_JPGD_ERR_NULL;
    case 3:
        return PLEXA_JPGD_OK;
    case 4:
        std::memset(static_cast<Decoder*>(handle)->statistics, 0, sizeof(Decoder::statistics));
        return PLEXA_JPGD_OK;
    default:
        return PLEXA_JPGD_ERR_PARAM;
    }
}

// The size has to match the answer exactly; a larger buffer is refused as well.
int32_t PlexaJPGD_GetConfig(PlexaJpgdHandle handle, int32_t command, void* out, int32_t out_size)
{
    if (!out)
        return PLEXA_JPGD_ERR_NULL;
    switch (command) {
    case 1:
    case 2:
        return handle ? PLEXA_JPGD_ERR_PARAM : PLEXA_JPGD_ERR_NULL;
    // The version needs no decoder, so a null handle is accepted for this command.
    case 3: {
        if (out_size != 4)
            return PLEXA_JPGD_ERR_PARAM;
        const int32_t v = PLEXA_JPGD_VERSION;
        std::memcpy(out, &v, 4);
        return PLEXA_JPGD_OK;
    }
    case 4:
        if (!handle)
            return PLEXA_JPGD_ERR_NULL;
        if (out_size != int32_t(sizeof(PlexaJpegImageInfo)))
            return PLEXA_JPGD_ERR_PARAM;
        // Gives back the parameters copied at creation, not values found in a stream.
        std::memcpy(out, &static_cast<Decoder*>(handle)->params, sizeof(PlexaJpegImageInfo));
        return PLEXA_JPGD_OK;
    default:
        return PLEXA_JPGD_ERR_PARAM;
    }
}

int32_t PlexaJPGD_GetVersion(void)
{
    return PLEXA_JPGD_VERSION;
}

int32_t PlexaJPGD_ProcessTimed(PlexaJpgdHandle handle, PlexaJpegStream* stream, PlexaJpegOutput* output)
{
    if (!handle || !stream || !output)
        return PLEXA_JPGD_ERR_NULL;
    // Set before the work begins; this function raises it to 100 for an OK status alone.
    output->decoded_percent = 0;
    const int32_t start = plexaClockMicros();
    const int32_t status = PlexaJPGD_Process(handle, stream, output);
    // In 4:2:0 one chroma sample covers two columns and two rows, so odd sizes are rounded down:
    // 101 becomes 100. This happens whatever the status is.
    if (output->sampling_code == 0x22111100u) {
        output->width &= ~1;
        output->height &= ~1;
    }
    if (status == PLEXA_JPGD_OK) {
        output->decoded_percent = 100;
        // Unsigned subtraction gives the right interval even when the clock wraps from its largest
        // to its smallest value, where a signed one would overflow. On failure elapsed is not
        // written here.
        output->elapsed = int32_t(uint32_t(plexaClockMicros()) - uint32_t(start));
    }
    return status;
}

// Reports which code paths PlexaJPGD_Create chose, read from the decoder itself instead of testing
// the CPU again.
int32_t plexaJpgdPaths(PlexaJpgdHandle handle, PlexaJpgdPathInfo* info)
{
    if (!handle || !info)
        return PLEXA_JPGD_ERR_NULL;
    Regions mem{static_cast<uint8_t*>(handle)};
    info->features = mem.state()->features;
    // The stored function pointer is the sole record of the choice, so it is compared with the
    // vector routine.
    info->vectorTransform = mem.transform()->transform == idctSse2 ? 1 : 0;
    info->vectorConverters = mem.handle()->converter ? 1 : 0;
    return PLEXA_JPGD_OK;
}
