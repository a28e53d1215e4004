// The block appended to a standard radiometric picture: JPEG, block, uint32 block offset
// L and a 16-byte magic. All numbers little-endian, nothing aligned.
#pragma once

#include <cstdint>

namespace OndraSDK {

inline constexpr uint8_t STANDARD_MAGIC[16] = {0x37, 0x66, 0x07, 0x1A, 0x12, 0x3A, 0x4C, 0x9F,
                                               0xA9, 0x5D, 0x21, 0xD2, 0xDA, 0x7D, 0x26, 0xBC};
// Bytes of the block without matrix and comment, plus the 4-byte offset and the magic.
inline constexpr uint32_t STANDARD_FIXED_BYTES = 178;
inline constexpr uint16_t STANDARD_BLOCK_VERSION = 0x0100;

enum StandardBlockStatus : int { STANDARD_BLOCK_OK = 0, STANDARD_BLOCK_NOT_STANDARD = 9 };

// The parsed block. `matrix` (width x height float32) and `comment` are heap buffers
// owned by the caller: release them with standard_block_fields_release.
struct StandardBlockFields
{
    uint16_t version;
    uint16_t width;
    uint16_t height;
    char dateTime[14];
    float* matrix;
    float emissivity;
    float ambientTemperature;
    uint8_t lens;
    int32_t subjectDistance;
    uint8_t relativeHumidity;
    float reflectedTemperature;
    char make[32];
    char model[32];
    char serialNumber[32];
    double longitude;
    double latitude;
    int32_t altitude;
    uint32_t commentLength;
    unsigned char* comment;
    uint32_t blockOffset;
    uint8_t magic[16];
};

// 0 when `data` is a standard picture whose block was parsed into `out`, else 9.
int standard_block_read(const uint8_t* data, uint32_t size, StandardBlockFields* out);
// Fills `out` from the block bytes (offset L to the end of the file, trailer included).
void standard_block_parse(const uint8_t* block, uint32_t count, StandardBlockFields* out);
void standard_block_fields_release(StandardBlockFields* fields);

} // namespace OndraSDK
