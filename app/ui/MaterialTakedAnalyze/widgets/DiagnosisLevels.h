// The diagnosis levels of offline pictures: their texts, the style values of the labels that
// show them, the colour tags of their list icons and the colours of thumbnail labels; and the
// value provider through which diagnosis formulas read a picture's rule temperatures.
#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>

#include <string>

class QLabel;

namespace Tarvik {

class TakedMaterial;

enum DIAGNOSE_RESULT : int {
    DIAGNOSE_NOT_DIAGNOSED = 0,
    DIAGNOSE_NORMAL = 1,
    DIAGNOSE_EMERGENCY = 2,
    DIAGNOSE_PENDING = 3,
    DIAGNOSE_GENERAL = 4,
    DIAGNOSE_SERIOUS = 5,
};

struct DiagnosisLevelInfo
{
    const char* textKey = ""; // translated in the context "Tarvik::DiagnosisLevels"
    const char* styleValue = ""; // value of the label property "DiagnosisResult"
    int colorTag = 0;            // the program's colour-tag number of the list icon
    Qt::GlobalColor thumbnailColor = Qt::white;
};

// The level's entry; false (and an empty entry) outside 0..5.
bool diagnosisLevelInfo(int level, DiagnosisLevelInfo& info);
// The translated text of a level; empty outside 0..5.
QString diagnosisLevelText(int level);
// Gives the label the level's text and its "DiagnosisResult" style value and re-polishes it,
// so style-sheet rules on the property apply at once; empty text and value outside 0..5.
void setDiagnosisResultLabel(QLabel* label, int level);

// What a diagnosis formula reads of a picture: the maximum ("MaxT"), minimum ("MinT"),
// average ("AverageT") or centre value ("CentralT") of the first rule with that id, in
// general format with 6 significant digits; "Error" for another name, no such rule or no
// material.
std::string diagnosisVariableValue(const TakedMaterial* material, const std::string& name, int ruleId);

} // namespace Tarvik

Q_DECLARE_METATYPE(Tarvik::DIAGNOSE_RESULT)
