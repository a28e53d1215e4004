// What the tests of cells bound to a picture share: a property model registered as the
// editor's, the facts every picture cell shows, and rules and differences made to measure.
#pragma once

#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/model/reportModel/picturepropertyfacts.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"

#include <utility>

namespace PictureFactsTest {

// A property model (without library database) registered as the editor's for a test.
class RegisteredModel
{
public:
    RegisteredModel() { Tarvik::ReportCellHooks::registerPropertyModel([this] { return &model; }); }
    ~RegisteredModel() { Tarvik::ReportCellHooks::unregisterPropertyModel(); }
    RegisteredModel(const RegisteredModel&) = delete;
    RegisteredModel& operator=(const RegisteredModel&) = delete;
    Tarvik::CustomCellPropertyModel model;
};

// Every picture cell shows these facts while the object lives.
class PictureFactsFor
{
public:
    explicit PictureFactsFor(Tarvik::PicturePropertyFacts facts) : facts(std::move(facts))
    {
        Tarvik::setPictureCellFactsSource([this](Tarvik::RadiometricCellItem*) { return this->facts; });
    }
    ~PictureFactsFor() { Tarvik::setPictureCellFactsSource(nullptr); }
    PictureFactsFor(const PictureFactsFor&) = delete;
    PictureFactsFor& operator=(const PictureFactsFor&) = delete;
    Tarvik::PicturePropertyFacts facts;
};

// A measured rule with its highest, lowest and average temperatures.
inline Tarvik::PictureRuleFact ruleFact(uint32_t id, uint32_t type, const char* name, float max, float min, float average)
{
    Tarvik::PictureRuleFact rule;
    rule.id = id;
    rule.type = type;
    rule.info.strName = name;
    rule.result.strName = name;
    rule.result.fMaxTemp = max;
    rule.result.iMaxState = Tarvik::RuleValue_Measured;
    rule.result.fMinTemp = min;
    rule.result.iMinState = Tarvik::RuleValue_Measured;
    rule.result.fAvgTemp = average;
    rule.result.iAvgState = Tarvik::RuleValue_Measured;
    return rule;
}

// The difference of the first rule's highest and the second rule's lowest temperature.
inline Tarvik::PictureDifferenceFact differenceFact(uint32_t id, const char* name, uint32_t first, uint32_t second, float value)
{
    Tarvik::PictureDifferenceFact difference;
    difference.id = id;
    difference.info.strName = name;
    difference.info.iFirstRuleId = first;
    difference.info.iFirstStat = ArithmeticStat_Max;
    difference.info.iSecondRuleId = second;
    difference.info.iSecondStat = ArithmeticStat_Min;
    difference.result.strName = name;
    difference.result.setDifference(value);
    return difference;
}

} // namespace PictureFactsTest
