// Internal helpers shared by the picture and acoustic readers: JPEG marker scan and split,
// section descriptors.
#pragma once

#include <cstdint>

// First position i >= from with data[i] == 0xFF and data[i + 1] == second, or -1.
int64_t offline_find_marker(const uint8_t* data, uint64_t length, uint64_t from, uint8_t second);

// The first JPEG (from `from`) and the optional second one that directly follows it. Each
// end is found from start + 4 + the length of its first marker segment, so an embedded
// thumbnail does not end it. Ends are one past the FF D9 marker.
struct OfflineJpegSplit {
    uint64_t first_start = 0;
    uint64_t first_end = 0;
    bool has_second = false;
    uint64_t second_start = 0;
    uint64_t second_end = 0;
    uint64_t next = 0;  // the first byte after the JPEGs
};

// 0, or 50 when the first JPEG's start or end marker is missing.
int32_t offline_split_jpegs(const uint8_t* data, uint64_t length, uint64_t from, OfflineJpegSplit* out);

// One section descriptor (12 bytes at descriptor_pos, which the caller has checked).
struct OfflineSlot {
    bool present = false;
    uint8_t type = 0;
    uint32_t len = 0;
    uint32_t off = 0;
    uint64_t start = 0;  // header_offset + off
};

OfflineSlot offline_read_slot(const uint8_t* data, uint64_t header_offset, uint64_t descriptor_pos);
