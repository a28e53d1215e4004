/*
 * Copies a material's decoded picture bytes into Qt images that own their pixels, giving a null
 * image when the buffer is too short.
 */
#include "app/ui/MaterialTakedAnalyze/dialogs/pictureimages.h"

#include "app/control/material/takedmaterial.h"
#include "core/records/pictureinfo.h"

namespace Tarvik {

QImage analysedPictureImage(const TakedMaterial& material)
{
    PictureInfo picture;
    material.getAnalyzedImageData(picture);
    const int w = picture.wWidth;
    const int h = picture.wHeight;
    if (w == 0 || h == 0 || picture.vecData.empty())
        return QImage();
    const uint64_t lineBytes = uint64_t(w) * 3;
    if (uint64_t(picture.vecData.size()) < lineBytes * uint64_t(h))
        return QImage();
    // The QImage constructor only wraps picture.vecData, which is destroyed on return; copy()
    // gives the result its own pixels.
    return QImage(picture.vecData.data(), w, h, int(lineBytes), QImage::Format_RGB888).copy();
}

QImage displayPictureImage(const TakedMaterial& material)
{
    return rgbImageOverBlock(material.getDisplayImage()).copy();
}

} // namespace Tarvik
