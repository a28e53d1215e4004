#include "rimage/NormalJPEGImage.h"

#include "rimage/PictureDefaults.h"

namespace OndraSDK {

NormalJPEGImage::NormalJPEGImage() : ThermalImage(FileTypeNormalJPEG) {}

NormalJPEGImage::~NormalJPEGImage() = default;

NormalJPEGImage& NormalJPEGImage::operator=(const NormalJPEGImage& other)
{
    if (this == &other)
        return *this;
    ThermalImage::operator=(other);
    m_thermalJPEG = other.m_thermalJPEG;
    m_deviceInfo = other.m_deviceInfo;
    return *this;
}

void NormalJPEGImage::setDefault()
{
    applyDeviceDefaults(m_deviceInfo);
}

void NormalJPEGImage::setDefaultCapability()
{
    // A plain JPEG has no adjustable parameters: the set stays as it is.
}

Image NormalJPEGImage::thermalJPEG() const { return m_thermalJPEG; }

bool NormalJPEGImage::setThermalJPEG(const Image& image)
{
    if (!isAcceptableJPEG(image))
        return false;
    m_thermalJPEG = image;
    return true;
}

DeviceInfo NormalJPEGImage::deviceInfo() const
{
    return m_deviceInfo;
}

bool NormalJPEGImage::setDeviceInfo(const DeviceInfo& info)
{
    // Everything but the camera's measuring range is kept.
    m_deviceInfo = info;
    m_deviceInfo.rangeIndex = 0;
    m_deviceInfo.rangeLow = 0;
    m_deviceInfo.rangeHigh = 0;
    return true;
}

} // namespace OndraSDK
