/*
 * Fills the material of a picture without radiometric data by forwarding to TakedMaterial and,
 * when built from a path, setting its kind.
 */
#include "app/control/material/generictakedmaterial.h"

namespace Tarvik {

GenericTakedMaterial::GenericTakedMaterial(const std::string& path, int32_t word) : TakedMaterial(path, word)
{
    m_FileInfo.iFileType = MaterialKind_PlainPicture;
}

GenericTakedMaterial::GenericTakedMaterial(const OndraSDK::ThermalImage& image) : TakedMaterial(image)
{
}

GenericTakedMaterial::GenericTakedMaterial(const TakedMaterial& other) : TakedMaterial(other)
{
}

// A null pointer is allowed: the base then starts from a default-constructed TakedMaterial.
GenericTakedMaterial::GenericTakedMaterial(const TakedMaterial* other)
    : TakedMaterial(other ? TakedMaterial(*other) : TakedMaterial())
{
}

bool GenericTakedMaterial::isDataComplete() const
{
    return m_FileInfo.iFileType != MaterialKind_Unknown;
}

void GenericTakedMaterial::reservedOperation()
{
}

} // namespace Tarvik
