// The two editing interfaces through which the main program holds a player: temperature
// rules and environment, and image (gain, palette, super-resolution) settings. Neither
// owns the player, so neither deletes through the interface.
#pragma once

#include "rvplayModule/include/PlayerRecords.h"

namespace OndraSDK {

class IRTAUIEditable
{
public:
    virtual bool environment(MeasurementEnv& env) const = 0;
    virtual bool setEnvironment(const MeasurementEnv& env) = 0;
    virtual bool setNoramlTempMeasureRule(const MeasureRule& rule) = 0;
    virtual bool addNormalMeasureInfo(const MeasureRule& rule) = 0;
    virtual bool delNormalMeasureInfo(const MeasureRule& rule) = 0;
    virtual bool tempMeasureRule(MeasureRuleInfo& info) const = 0;

protected:
    IRTAUIEditable() = default;
    IRTAUIEditable(const IRTAUIEditable&) = default;
    IRTAUIEditable(IRTAUIEditable&&) = default;
    IRTAUIEditable& operator=(const IRTAUIEditable&) = default;
    IRTAUIEditable& operator=(IRTAUIEditable&&) = default;
    ~IRTAUIEditable() = default;
};

class IRIAUIEditable
{
public:
    virtual bool setAgcMode(AGCParameters::AGCMode mode) = 0;
    virtual bool setMaualAgcValue(int low, int high) = 0;
    virtual bool setAGCAlgoType(AGCParameters::AGCAlgoType type) = 0;
    virtual bool setPseudoColor(const ImagePaletteParameters& palette) = 0;
    virtual bool pseudoColor(ImagePaletteParameters& palette) const = 0;
    virtual bool setISROpened(bool opened) = 0;
    virtual bool isISROpened() const = 0;

protected:
    IRIAUIEditable() = default;
    IRIAUIEditable(const IRIAUIEditable&) = default;
    IRIAUIEditable(IRIAUIEditable&&) = default;
    IRIAUIEditable& operator=(const IRIAUIEditable&) = default;
    IRIAUIEditable& operator=(IRIAUIEditable&&) = default;
    ~IRIAUIEditable() = default;
};

} // namespace OndraSDK
