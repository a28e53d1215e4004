#include "app/control/material/irtakedmaterial.h"

namespace Tarvik {

void IRTakedMaterial::markChanged()
{
    ++m_ChangeCount;
    m_Modified = true;
}

} // namespace Tarvik
