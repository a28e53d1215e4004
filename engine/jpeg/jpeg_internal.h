// Internal entry points shared by the marker loop and the scan decoders.
#pragma once

#include "engine/jpeg/jpeg_layout.h"

namespace plexa_jpgd {

// Coefficient stores keep 16 bits; hostile values wrap instead of overflowing.
inline int16_t wrap16(int64_t v)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v)));
}

// v x 2^al without shifting a negative value.
inline int64_t scaled(int64_t v, int al)
{
    return v * (int64_t(1) << al);
}

// Raises a block's band-end byte (the index after the last position reached) to end.
inline void growBand(uint8_t* band, int end)
{
    if (end > *band)
        *band = uint8_t(end);
}

// Removes byte stuffing from an SOS extent in place; returns the new length. The freed
// bytes at the end are set to 0. Restart markers stay in place.
size_t compactSegment(uint8_t* p, size_t n);

// Builds the decoding table of a stored table. Returns 1 or PLEXA_JPGD_ERR_CORRUPT.
int32_t deriveTable(const StoredHuffTable& stored, bool dc, DerivedTable* out);

// Reads the scan header at seg (its length field) and decodes the scan's entropy-coded
// data up to len. Returns 1, 0 for a malformed header, or a failure status.
int32_t decodeScan(Context& ctx, uint8_t* seg, size_t len);

// MCU decoders and restart handlers chosen by the scan driver.
int32_t mcuHuffmanDcFirst(Context& ctx);
int32_t mcuHuffmanDcRefine(Context& ctx);
int32_t mcuHuffmanAcFirst(Context& ctx);
int32_t mcuHuffmanAcRefine(Context& ctx);
int32_t mcuArithSequential(Context& ctx);
int32_t mcuArithDcFirst(Context& ctx);
int32_t mcuArithDcRefine(Context& ctx);
int32_t mcuArithAcFirst(Context& ctx);
int32_t mcuArithAcRefine(Context& ctx);
void restartArith(Context& ctx);

// Transforms the whole progressive coefficient storage into the planes.
int32_t renderProgressive(Context& ctx);

// Renames identifier i of a frame header when it repeats an earlier one.
void renameDuplicateId(uint8_t* ids, int i);

} // namespace plexa_jpgd
