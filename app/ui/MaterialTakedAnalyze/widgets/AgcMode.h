// The AGC modes the palette bar switches between (the numbers of the picture records).
#pragma once

#include <QMetaType>

namespace Tarvik {
enum AgcMode : int {
    AgcAuto = 1,
    AgcManual = 2,
    AgcSmart = 5,
};
} // namespace Tarvik

Q_DECLARE_METATYPE(Tarvik::AgcMode)
