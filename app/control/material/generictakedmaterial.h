// The material of a plain JPEG picture, without radiometric data.
#pragma once

#include "app/control/material/takedmaterial.h"

namespace Tarvik {

class GenericTakedMaterial : public TakedMaterial
{
public:
    GenericTakedMaterial(const std::string& path, int32_t word);
    explicit GenericTakedMaterial(const OndraSDK::ThermalImage& image);
    explicit GenericTakedMaterial(const TakedMaterial& other);
    explicit GenericTakedMaterial(const TakedMaterial* other);

    // True exactly when the kind is known.
    bool isDataComplete() const override;
    void reservedOperation() override;
};

} // namespace Tarvik
