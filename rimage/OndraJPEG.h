// The public interface of the OndraJPEG picture library.
#pragma once

#include "rimage/ImageConstants.h"
#include "rimage/ImageFactory.h"
#include "rimage/OndraRImageV1.h"
#include "rimage/StandardRImage.h"

namespace OndraSDK {

// Which of the library's picture kinds a block holds: 2 V1, 4 standard, 1 plain JPEG (the
// decoder's header query accepts it), else 0.
ONDRAJPEG_EXPORT FileType fileType(const BareBlock& block);

class ONDRAJPEG_EXPORT OndraJPEG
{
public:
    // 1.0.0 of 26 September 2024.
    static mVersion version();
    // The library keeps no error state: always 0.
    static int32_t lastError();
};

} // namespace OndraSDK
