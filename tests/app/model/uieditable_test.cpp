// The two editing interfaces the program holds a player through: their shape is fixed at
// compile time, and each operation must stay in its table slot with its spelling, since
// the player library and the program are built apart.
#include "rvplayModule/include/UIEditable.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

using OndraSDK::IRIAUIEditable;
using OndraSDK::IRTAUIEditable;

static_assert(std::is_abstract<IRTAUIEditable>::value && std::is_abstract<IRIAUIEditable>::value,
              "both editing interfaces are abstract");
static_assert(std::is_polymorphic<IRTAUIEditable>::value && std::is_polymorphic<IRIAUIEditable>::value,
              "both editing interfaces have a table of operations");
static_assert(!std::is_destructible<IRTAUIEditable>::value && !std::is_destructible<IRIAUIEditable>::value,
              "neither interface can delete the player it points at");
static_assert(!std::has_virtual_destructor<IRTAUIEditable>::value && !std::has_virtual_destructor<IRIAUIEditable>::value,
              "the tables start with the first operation");
static_assert(sizeof(IRTAUIEditable) == sizeof(void*)
                  && sizeof(IRIAUIEditable) == sizeof(void*),
              "no data beside the table pointer");

namespace editingtest {

// The table slot of a virtual operation (Itanium C++ ABI: a pointer to a virtual member
// holds 1 + the slot's byte offset in the table).
template <class Member>
std::ptrdiff_t slotOf(Member member)
{
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t), "pointer to member of the Itanium ABI");
    std::ptrdiff_t words[2];
    std::memcpy(words, &member, sizeof words);
    if ((words[0] & 1) == 0)
        return -1; // not virtual
    return (words[0] - 1) / std::ptrdiff_t(sizeof(void*));
}

class Recorder : public IRTAUIEditable, public IRIAUIEditable
{
public:
    std::vector<std::string> calls;

    bool environment(OndraSDK::MeasurementEnv&) const override { return note("environment"); }
    bool setEnvironment(const OndraSDK::MeasurementEnv&) override { return note("setEnvironment"); }
    bool setNoramlTempMeasureRule(const OndraSDK::MeasureRule&) override { return note("setNoramlTempMeasureRule"); }
    bool addNormalMeasureInfo(const OndraSDK::MeasureRule&) override { return note("addNormalMeasureInfo"); }
    bool delNormalMeasureInfo(const OndraSDK::MeasureRule&) override { return note("delNormalMeasureInfo"); }
    bool tempMeasureRule(OndraSDK::MeasureRuleInfo&) const override { return note("tempMeasureRule"); }

    bool setAgcMode(OndraSDK::AGCParameters::AGCMode) override { return note("setAgcMode"); }
    bool setMaualAgcValue(int, int) override { return note("setMaualAgcValue"); }
    bool setAGCAlgoType(OndraSDK::AGCParameters::AGCAlgoType) override { return note("setAGCAlgoType"); }
    bool setPseudoColor(const OndraSDK::ImagePaletteParameters&) override { return note("setPseudoColor"); }
    bool pseudoColor(OndraSDK::ImagePaletteParameters&) const override { return note("pseudoColor"); }
    bool setISROpened(bool) override { return note("setISROpened"); }
    bool isISROpened() const override { return note("isISROpened"); }

private:
    bool note(const char* name) const
    {
        const_cast<Recorder*>(this)->calls.emplace_back(name);
        return true;
    }
};

} // namespace editingtest

using namespace editingtest;

TEST(EditingInterfaces, OperationsKeepTheirTableSlots)
{
    EXPECT_EQ(slotOf(&IRTAUIEditable::environment), 0);
    EXPECT_EQ(slotOf(&IRTAUIEditable::setEnvironment), 1);
    EXPECT_EQ(slotOf(&IRTAUIEditable::setNoramlTempMeasureRule), 2);
    EXPECT_EQ(slotOf(&IRTAUIEditable::addNormalMeasureInfo), 3);
    EXPECT_EQ(slotOf(&IRTAUIEditable::delNormalMeasureInfo), 4);
    EXPECT_EQ(slotOf(&IRTAUIEditable::tempMeasureRule), 5);

    EXPECT_EQ(slotOf(&IRIAUIEditable::setAgcMode), 0);
    EXPECT_EQ(slotOf(&IRIAUIEditable::setMaualAgcValue), 1);
    EXPECT_EQ(slotOf(&IRIAUIEditable::setAGCAlgoType), 2);
    EXPECT_EQ(slotOf(&IRIAUIEditable::setPseudoColor), 3);
    EXPECT_EQ(slotOf(&IRIAUIEditable::pseudoColor), 4);
    EXPECT_EQ(slotOf(&IRIAUIEditable::setISROpened), 5);
    EXPECT_EQ(slotOf(&IRIAUIEditable::isISROpened), 6);
}

TEST(EditingInterfaces, CallsThroughEachInterfaceReachTheImplementation)
{
    Recorder recorder;
    IRTAUIEditable* ta = &recorder;
    IRIAUIEditable* ia = &recorder;
    OndraSDK::MeasurementEnv env;
    OndraSDK::MeasureRule rule;
    OndraSDK::MeasureRuleInfo rules;
    OndraSDK::ImagePaletteParameters palette;
    EXPECT_TRUE(ta->environment(env));
    EXPECT_TRUE(ta->setEnvironment(env));
    EXPECT_TRUE(ta->setNoramlTempMeasureRule(rule));
    EXPECT_TRUE(ta->addNormalMeasureInfo(rule));
    EXPECT_TRUE(ta->delNormalMeasureInfo(rule));
    EXPECT_TRUE(ta->tempMeasureRule(rules));
    EXPECT_TRUE(ia->setAgcMode(OndraSDK::AGCParameters::ManualMode));
    EXPECT_TRUE(ia->setMaualAgcValue(81920, 327680));
    EXPECT_TRUE(ia->setAGCAlgoType(OndraSDK::AGCParameters::PlateauAlgo));
    EXPECT_TRUE(ia->setPseudoColor(palette));
    EXPECT_TRUE(ia->pseudoColor(palette));
    EXPECT_TRUE(ia->setISROpened(true));
    EXPECT_TRUE(ia->isISROpened());
    const std::vector<std::string> expected = {
        "environment", "setEnvironment", "setNoramlTempMeasureRule", "addNormalMeasureInfo", "delNormalMeasureInfo",
        "tempMeasureRule", "setAgcMode", "setMaualAgcValue", "setAGCAlgoType", "setPseudoColor",
        "pseudoColor", "setISROpened", "isISROpened"};
    EXPECT_EQ(recorder.calls, expected);
}
