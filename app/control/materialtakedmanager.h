// Minimal stand-in until the full implementation lands
// The registry of opened materials.
#pragma once

#include <QObject>

#include <cstdint>

namespace Tarvik {
class TakedMaterial;
}

class MaterialTakedManager : public QObject
{
    Q_OBJECT
public:
    MaterialTakedManager();
    ~MaterialTakedManager() override;

    // The id under which the material is registered; the stand-in registers none (0).
    uint32_t getTakedMaterialId(const Tarvik::TakedMaterial* material) const;
};
