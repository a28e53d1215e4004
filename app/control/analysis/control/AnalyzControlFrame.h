// Pieces shared by the facade's source files.
#pragma once

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/material/takedmaterial.h"

#include <memory>

namespace Tarvik {

// "Tarvik::TakedMaterialAnalyzControl::" + name + message, at debug level.
void logControlMessage(const char* name, const char* message);
bool isRadiometricKind(int32_t kind);
// Rectangle, polygon, ellipse and circle.
bool isAreaRuleType(uint32_t type);
// The twelve flags of a material (all 0 for null).
MaterialCapability capabilityOf(const TakedMaterial* material);

// What a command does around its change.
struct TakedMaterialAnalyzControl::CommandSpec
{
    const char* name;
    bool nullMessage = true;   // ": Material is null!" for a null material
    bool capability3 = false;  // null without a message when flag 3 of the material is off
    bool cloneMessage = false; // ": createMaterialC return null!" when the clone fails
    bool plainGivesNull = false;
    bool otherKindsGiveCopy = false;
};

// Steps of every command: null check, capability, clone, dispatch on the copy's kind, then the
// change on a radiometric copy (false: null). A copy that ends in null is destroyed.
template <class Change>
TakedMaterial* TakedMaterialAnalyzControl::runCommand(const CommandSpec& spec, TakedMaterial* material,
                                                      Change&& change)
{
    if (!material) {
        if (spec.nullMessage)
            logControlMessage(spec.name, ": Material is null!");
        return nullptr;
    }
    if (spec.capability3 && !capabilityOf(material).byCapability2)
        return nullptr;
    std::unique_ptr<TakedMaterial> copy(material->clone());
    if (!copy) {
        if (spec.cloneMessage)
            logControlMessage(spec.name, ": createMaterialC return null!");
        return nullptr;
    }
    const int32_t kind = copy->getFileType();
    if (kind == MaterialKind_PlainPicture)
        return spec.plainGivesNull ? nullptr : copy.release();
    if (!isRadiometricKind(kind))
        return spec.otherKindsGiveCopy ? copy.release() : nullptr;
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(copy.get());
    if (!radiometric || !change(*radiometric))
        return nullptr;
    return copy.release();
}

} // namespace Tarvik
