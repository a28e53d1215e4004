// Registers the pictures the picture information dock and the voice popup show (the
// placeholder picture and the remark icons); safe to call often.
#pragma once

namespace Tarvik {
void ensurePictureInfoResources();
} // namespace Tarvik
