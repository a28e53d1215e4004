// Camera values carried in the add-data rows behind the raw picture samples.
#include "engine/offline_bytes.h"
#include "engine/offline_pic.h"

namespace {

// Sign and magnitude in steps of 1/50 degree: bit 13 the sign, bits 0..12 the magnitude,
// bits 14 and 15 unused.
float signMagnitude(uint16_t word)
{
    // The mask leaves 0 to 8191, so the result spans -163.82 to 163.82. The word 0x24E2 has the
    // sign bit set and magnitude 1250, which gives -25.0; 0x04E2 gives 25.0.
    const float magnitude = static_cast<float>(word & 0x1FFF) / 50.0f;
    return (word & 0x2000) ? -magnitude : magnitude;
}

} // namespace

int32_t Offline_Pic_Get_Raw_Add_Cow_1_Data(const FRAME_LOAD_INFO* info, int32_t element, int32_t* value)
{
    if (!info || !value)
        return OFFLINE_PIC_BUF_ERR;
    // An element other than 13 reports success and leaves *value alone, so a caller has to set it
    // beforehand.
    if (element != 13)
        return OFFLINE_PIC_OK;
    if (!info->has_rawData_flag || !info->rawData.data)
        return OFFLINE_PIC_GET_ADDITIONAL_HEADER_ERR;
    const uint64_t samples = uint64_t{info->ifr_raw_pack_header.w} * info->ifr_raw_pack_header.h;
    // Element 13 is a 16-bit word in the row behind w * h two-byte samples. For 640 x 512 that is
    // (327680 + 13) * 2 = byte 655386.
    const uint64_t pos = (samples + 13) * 2;
    if (!offline_fits(pos, 2, info->rawData.raw_data_len))
        return OFFLINE_PIC_GET_ADDITIONAL_HEADER_ERR;
    *value = offline_ld_u16(info->rawData.data + pos);
    return OFFLINE_PIC_OK;
}

int32_t Offline_Pic_Get_Raw_Adddata(const uint8_t* picture, int32_t length, int32_t value_type, float* value)
{
    if (!picture || !value)
        return OFFLINE_PIC_BUF_ERR;
    if (length <= 0)
        return OFFLINE_PIC_LENGTH_ERR;
    if (value_type < RAW_ADDDATA_ENVIRTEMP || value_type > RAW_ADDDATA_LENTEMP)
        return OFFLINE_PIC_DATA_TYPE_ERR;
    int32_t rawOffset = 0;
    // Kind 1 returns the pack header but sets rawOffset to the first sample byte, so the two name
    // different positions.
    const uint8_t* head = sub_Offline_Pic_Get_Add_Data_Header(picture, length, 1, &rawOffset);
    if (!head)
        return OFFLINE_PIC_GET_ADDITIONAL_HEADER_ERR;
    OFFLINE_IFR_RAW_PACK_HEADER h;
    Offline_Pic_Load_Raw_Pack_Header(head, &h);
    const uint64_t raw = static_cast<uint64_t>(rawOffset);
    // Once the whole block is known to lie in the picture, the checks below need to compare only
    // with totalLen.
    if (!offline_fits(raw, h.totalLen, static_cast<uint64_t>(length)))
        return OFFLINE_PIC_GET_ADDITIONAL_HEADER_ERR;
    const uint8_t* data = picture + raw;
    // At 640 x 512 and 16 bits a row takes 1280 bytes and the add-data starts at 655360, which
    // puts the RAW_ADDDATA_ENVIRTEMP value at 655360 + 1280 + 16 = 656656.
    const uint64_t rowBytes = uint64_t{h.w} * h.occupyBits / 8;
    const uint64_t firstRow = uint64_t{h.w} * h.h * h.occupyBits / 8;

    switch (value_type) {
    case RAW_ADDDATA_ENVIRTEMP: {
        const uint64_t pos = firstRow + rowBytes + 16;
        if (!offline_fits(pos, 4, h.totalLen))
            return OFFLINE_PIC_GET_ADDITIONAL_HEADER_ERR;
        *value = static_cast<float>(offline_ld_u32(data + pos)) / 1000.0f;
        break;
    }
    case RAW_ADDDATA_CAV:
    case RAW_ADDDATA_FPA: {
        // Both values sit at the start of the first add-data row: word 0 for RAW_ADDDATA_FPA, word
        // 1 for RAW_ADDDATA_CAV.
        const uint64_t pos = firstRow + (value_type == RAW_ADDDATA_CAV ? 2 : 0);
        if (!offline_fits(pos, 2, h.totalLen))
            return OFFLINE_PIC_GET_ADDITIONAL_HEADER_ERR;
        *value = signMagnitude(offline_ld_u16(data + pos));
        break;
    }
    // A type inside the accepted range that has no case here yields 0 with a success status.
    default:
        *value = 0.0f;
        break;
    }
    return OFFLINE_PIC_OK;
}
