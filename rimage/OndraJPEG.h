// The public interface of the OndraJPEG picture library.
#pragma once

#include "rimage/ImageConstants.h"
#include "rimage/ImageFactory.h"
#include "rimage/OndraRImageV1.h"
#include "rimage/StandardRImage.h"

namespace OndraSDK {

class ONDRAJPEG_EXPORT OndraJPEG
{
public:
    // 1.0.0 of 26 September 2024.
    static mVersion version();
    // The library keeps no error state: always 0.
    static int32_t lastError();
};

} // namespace OndraSDK
