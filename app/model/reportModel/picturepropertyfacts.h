// What the report shows of one picture: the values a picture cell gathers from its taken
// material (measurement parameters, position, instrument, file, rules and temperature
// differences), copied so that the property tree and the text cells format them without
// holding the material. Value identifiers are those of the picture property tree.
#pragma once

#include "app/control/material/materialrecords.h"
#include "app/control/material/materialviews.h"
#include "app/control/material/rule.h"
#include "core/records/rulerecords.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tarvik {

class RadiometricCellItem;
class TakedMaterial;

struct PictureRuleFact
{
    uint32_t id = 0;
    uint32_t type = 0; // 1 the whole picture, 2..8 the drawn shapes
    RuleInfo info;
    RuleResult result;
};

struct PictureDifferenceFact
{
    uint32_t id = 0;
    ArithmeticRuleInfo info;
    ArithmeticRuleResult result;
};

struct PicturePropertyFacts
{
    bool hasMaterial = false;
    // Zero unless the material is a radiometric or offline picture.
    GlobalTempParam global;
    // Longitude, latitude, altitude and direction; only for an analysed material with
    // temperature data.
    bool hasPosition = false;
    GeoPosition position;
    // False for a plain picture (no measurement record).
    bool hasMeasureParams = false;
    float lensMagnification = 0.0f;
    // Taken only once the material is analysed.
    std::string model;
    std::string serialNumber;
    // Empty for a plain picture.
    std::string fileName;
    int32_t fileSize = 0;
    // The thermal picture's size; 0 x 0 without temperature data.
    int32_t thermalWidth = 0;
    int32_t thermalHeight = 0;
    int64_t shootTime = 0;
    // In ascending id order; rules only for an analysed material with temperature data.
    bool hasRules = false;
    std::vector<PictureRuleFact> rules;
    std::vector<PictureDifferenceFact> differences;

    // The first rule of type 1, null when there is none.
    const PictureRuleFact* globalRule() const;
    // The rule infos by id (the operands of the temperature differences).
    RuleInfos ruleInfos() const;
};

// The facts of a material as the picture cell reads them: the measurement parameters for
// radiometric and offline pictures, position, instrument texts and rules only once the
// material is analysed, the temperature differences recomputed first (in the display unit).
// A null material gives facts without a material.
PicturePropertyFacts picturePropertyFactsOf(TakedMaterial* material, bool analysed);

// The facts of the picture a radiometric picture cell shows: its page's material for its path
// (an analysis is started when the material is not analysed yet), or what the source set below
// gives; facts without a material for a null cell or a cell without material.
PicturePropertyFacts picturePropertyFactsOfCell(RadiometricCellItem* cell);
// Replaces how a picture cell's facts are gathered (tests); an empty function restores it.
using PictureCellFactsSource = std::function<PicturePropertyFacts(RadiometricCellItem*)>;
void setPictureCellFactsSource(PictureCellFactsSource source);

// The shown value of a fixed picture property (value identifiers 2 to 207): numbers in the
// default locale, lengths and temperatures in the units of the settings (read anew) followed
// by their symbols. `unknown` stands for a position, direction, lens or shooting time that
// the picture does not have. Any other identifier gives an empty text.
QString picturePropertyValue(const PicturePropertyFacts& facts, int valueId, const QString& unknown);

// "Unknown" shooting times: 0, -1 and 4291722061.
bool isUnknownShootTime(int64_t seconds);

// A rule's temperature as shown: comparison symbol, value in the display unit, unit symbol.
QString ruleTemperatureValue(float celsius, int valueFlag);

// "<name>(<first operand> - <second operand>)" of a temperature difference.
QString differenceTitle(const PictureDifferenceFact& difference, const RuleInfos& rules);
// Its value (already in the display unit) with the comparison symbol and the unit symbol.
QString differenceValue(const PictureDifferenceFact& difference);

} // namespace Tarvik
