// A plain JPEG as a picture (library-internal: callers get it from the factory and use
// it through ThermalImage).
#pragma once

#include "rimage/ThermalImage.h"

namespace OndraSDK {

class NormalJPEGImage : public ThermalImage
{
public:
    NormalJPEGImage();
    ~NormalJPEGImage() override;
    NormalJPEGImage& operator=(const NormalJPEGImage& other);

    void setDefault() override;
    void setDefaultCapability() override;

    Image thermalJPEG() const override;
    bool setThermalJPEG(const Image& image) override;
    // rangeIndex, rangeLow and rangeHigh are not kept and read as 0.
    DeviceInfo deviceInfo() const override;
    bool setDeviceInfo(const DeviceInfo& info) override;

private:
    Image m_thermalJPEG;
    DeviceInfo m_deviceInfo; // only the kept fields are ever set
};

} // namespace OndraSDK
