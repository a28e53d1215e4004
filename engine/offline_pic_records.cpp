// Explicit little-endian codecs of the small fixed records of the picture container.
#include "engine/offline_bytes.h"
#include "engine/offline_pic.h"

const uint8_t OFFLINE_PIC_STANDARD_TAG[16] = {0x37, 0x66, 0x07, 0x1A, 0x12, 0x3A, 0x4C, 0x9F,
                                              0xA9, 0x5D, 0x21, 0xD2, 0xDA, 0x7D, 0x26, 0xBC};

void Offline_Pic_Load_Raw_Pack_Header(const uint8_t* p, OFFLINE_IFR_RAW_PACK_HEADER* h)
{
    h->headerSize = p[0];
    h->occupyBits = p[1];
    h->validBits = p[2];
    std::memcpy(h->viType, p + 3, 4);
    h->viTypeSpare = p[7];
    h->w = offline_ld_u32(p + 8);
    h->h = offline_ld_u32(p + 12);
    h->rawTotLen = offline_ld_u32(p + 16);
    h->tmDataLen = offline_ld_u32(p + 20);
    h->totalLen = offline_ld_u32(p + 24);
    h->zoomRatio = offline_ld_u32(p + 28);
    h->digitalZoomRatio = offline_ld_u32(p + 32);
    h->gainVal = offline_ld_f32(p + 36);
}

void Offline_Pic_Store_Raw_Pack_Header(const OFFLINE_IFR_RAW_PACK_HEADER& h, uint8_t* p)
{
    p[0] = h.headerSize;
    p[1] = h.occupyBits;
    p[2] = h.validBits;
    std::memcpy(p + 3, h.viType, 4);
    p[7] = h.viTypeSpare;
    offline_st_u32(p + 8, h.w);
    offline_st_u32(p + 12, h.h);
    offline_st_u32(p + 16, h.rawTotLen);
    offline_st_u32(p + 20, h.tmDataLen);
    offline_st_u32(p + 24, h.totalLen);
    offline_st_u32(p + 28, h.zoomRatio);
    offline_st_u32(p + 32, h.digitalZoomRatio);
    offline_st_f32(p + 36, h.gainVal);
}

void Offline_Pic_Load_Temp_Cfg(const uint8_t* p, OFFLINE_TEMP_CFG* c)
{
    std::memcpy(c->reserved0, p, 12);
    c->emission_ratio = offline_ld_f32(p + 12);
    c->enviro_temp = offline_ld_f32(p + 16);
    c->humidity_temp = offline_ld_f32(p + 20);
    c->correct_temp = offline_ld_f32(p + 24);
    std::memcpy(c->reserved28, p + 28, 4);
    c->reflect_temp = offline_ld_f32(p + 32);
    c->distance = offline_ld_f32(p + 36);
    std::memcpy(c->reserved40, p + 40, 12);
    c->color_info.color_type = p[52];
    std::memcpy(c->color_info.reserved, p + 53, 3);
    c->color_info.high_temperature = offline_ld_f32(p + 56);
    c->color_info.low_temperature = offline_ld_f32(p + 60);
}

void Offline_Pic_Store_Temp_Cfg(const OFFLINE_TEMP_CFG& c, uint8_t* p)
{
    std::memcpy(p, c.reserved0, 12);
    offline_st_f32(p + 12, c.emission_ratio);
    offline_st_f32(p + 16, c.enviro_temp);
    offline_st_f32(p + 20, c.humidity_temp);
    offline_st_f32(p + 24, c.correct_temp);
    std::memcpy(p + 28, c.reserved28, 4);
    offline_st_f32(p + 32, c.reflect_temp);
    offline_st_f32(p + 36, c.distance);
    std::memcpy(p + 40, c.reserved40, 12);
    p[52] = c.color_info.color_type;
    std::memcpy(p + 53, c.color_info.reserved, 3);
    offline_st_f32(p + 56, c.color_info.high_temperature);
    offline_st_f32(p + 60, c.color_info.low_temperature);
}

void Offline_Pic_Load_Temp_Range(const uint8_t* p, OFFLINE_TEMP_RANGE_INFO* r)
{
    r->temprange_high_temperature = offline_ld_f32(p);
    r->temprange_low_temperature = offline_ld_f32(p + 4);
    std::memcpy(r->reserved, p + 8, sizeof r->reserved);
}

void Offline_Pic_Store_Temp_Range(const OFFLINE_TEMP_RANGE_INFO& r, uint8_t* p)
{
    offline_st_f32(p, r.temprange_high_temperature);
    offline_st_f32(p + 4, r.temprange_low_temperature);
    std::memcpy(p + 8, r.reserved, sizeof r.reserved);
}

void Offline_Pic_Load_Agc_Param(const uint8_t* p, OFFLINE_AGC_PARAM* a)
{
    a->tempagcMode = p[0];
    a->agcMode2 = p[1];
    a->spare[0] = p[2];
    a->spare[1] = p[3];
    a->HighTemperature = offline_ld_f32(p + 4);
    a->LowTemperature = offline_ld_f32(p + 8);
}

void Offline_Pic_Store_Agc_Param(const OFFLINE_AGC_PARAM& a, uint8_t* p)
{
    p[0] = a.tempagcMode;
    p[1] = a.agcMode2;
    p[2] = a.spare[0];
    p[3] = a.spare[1];
    offline_st_f32(p + 4, a.HighTemperature);
    offline_st_f32(p + 8, a.LowTemperature);
}

int32_t Offline_Pic_Temp_Ctrl_cfg_Print(const FRAME_LOAD_INFO* info)
{
    if (!info)
        return OFFLINE_PIC_BUF_ERR;
    OFFLINE_LOG(OFFLINE_LOG_INFO, "temperature configuration taken");
    return OFFLINE_PIC_OK;
}
