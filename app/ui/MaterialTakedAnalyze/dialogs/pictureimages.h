// The pictures of an analysed material as Qt images, for the dialogs that show copies of
// materials: the visible picture matched to the thermal one and the display picture.
#pragma once

#include <QImage>

namespace Tarvik {

class TakedMaterial;

// The analysed (matched visible) picture, RGB888, as a deep copy; null without a size or
// without bytes for every pixel.
QImage analysedPictureImage(const TakedMaterial& material);
// The display picture, RGB888, as a deep copy; null without a size or pixel data.
QImage displayPictureImage(const TakedMaterial& material);

} // namespace Tarvik
