// Read and write access of the picture analysers to the picture records a taken material keeps
// (ISP, palette and fusion settings, device information and temperature configuration). The
// material keeps them protected; the analysers reach them through member pointers taken inside
// a class derived from it, which the language allows for any object of the base.
#pragma once

#include "app/control/material/takedmaterial.h"

namespace Tarvik {

class MaterialRecordAccess : public TakedMaterial
{
public:
    static const OndraSDK::ImageISPParameters& isp(const TakedMaterial& m) { return m.*(&MaterialRecordAccess::m_ImageISPParams); }
    static void setIsp(TakedMaterial& m, const OndraSDK::ImageISPParameters& isp)
    {
        m.*(&MaterialRecordAccess::m_ImageISPParams) = isp;
    }
    static const OndraSDK::ImagePaletteParameters& palette(const TakedMaterial& m)
    {
        return m.*(&MaterialRecordAccess::m_ImagePaletteParams);
    }
    static const OndraSDK::ImageFusionParameters& fusion(const TakedMaterial& m)
    {
        return m.*(&MaterialRecordAccess::m_ImageFusionParams);
    }
    // The blend byte of the fusion settings.
    static void setBlendByte(TakedMaterial& m, uint8_t value) { (m.*(&MaterialRecordAccess::m_ImageFusionParams)).fusionLevel = value; }
    static const OndraSDK::DeviceInfo& device(const TakedMaterial& m) { return m.*(&MaterialRecordAccess::m_DeviceInfo); }
    static const OndraSDK::TempDeviceConfigParams& tempConfig(const TakedMaterial& m)
    {
        return m.*(&MaterialRecordAccess::m_TempDeviceConfigParams);
    }
};

} // namespace Tarvik
