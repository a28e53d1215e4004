// A radiometric material (standard and offline pictures): the kind that owns and edits
// measurement rules.
#pragma once

#include "app/control/material/takedmaterial.h"

namespace Tarvik {

class IRTakedMaterial : public TakedMaterial
{
public:
    using TakedMaterial::TakedMaterial;

    // Counts one edit: the change count goes up by one and the material is modified.
    void markChanged();
};

} // namespace Tarvik
