// Every command over every material kind and a null material: the given material is never
// changed, and the kinds a command does not serve give null (or the unanalysed copy where the
// command says so), a failed clone gives null with the command's message where it has one.
#include "tests/app/control/analysis/control/control_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace controltest;

namespace {

using Call = std::function<TakedMaterial*(TakedMaterialAnalyzControl&, TakedMaterial*)>;

// The defaults describe the common command: a copy for kind 4, null for other kinds, a message for
// a null material and none for a failed clone. The table fills the flags by position, so a new
// field belongs at the end.
struct CommandCase
{
    const char* name;
    Call call;
    bool plainGivesNull = false; // kind 4 gives null (else the unanalysed copy)
    // Whether a failed clone logs "createMaterialC return null!".
    bool cloneMessage = false;
    // Whether a null material logs "Material is null!".
    bool nullMessage = true;
    // Whether video and unknown kinds get an unchanged copy instead of null. In the table only
    // roiChanged sets it.
    bool otherKindsGiveCopy = false;
};

// The Rule* forms hand over a fresh rule; the copy owns it only when it holds it.
TakedMaterial* withRule(TakedMaterial* m, const std::function<TakedMaterial*(Rule*)>& call)
{
    Rule* rule = makeRule(4, RuleType_Rectangle, {{200, 200}, {600, 600}});
    TakedMaterial* result = call(rule);
    // Compares addresses, not ids: a copy may hold a rule 4 cloned from the material while the new
    // one was not taken. Deleting a rule that the copy holds would free it twice, and keeping a
    // refused one would leak it.
    if (!result || result->getRule(4) != rule)
        delete rule;
    return result;
}

// The name must be the bare method name, because the expected log messages are built from it.
// Overloads therefore share a name, and literals such as 4u or a QList choose between them.
std::vector<CommandCase> allCommands()
{
    // The lambdas that need this capture it by value, since they are called after this function
    // has returned.
    ArithmeticRuleInfo info;
    info.iFirstRuleId = 3;
    info.iSecondRuleId = 5;
    using C = TakedMaterialAnalyzControl;
    return {
        {"addRule", [](C& c, TakedMaterial* m) { return c.addRule(m, 4u); }},
        {"addRule", [](C& c, TakedMaterial* m) { return c.addRule(3, m); }},
        {"addRule", [](C& c, TakedMaterial* m) { return c.addRule(m, QList<int>{3, 4}); }},
        {"removeRule", [](C& c, TakedMaterial* m) { return c.removeRule(3u, m); }, false, false, false},
        {"removeRule", [](C& c, TakedMaterial* m) { return c.removeRule(QList<uint32_t>{3, 4}, m); }},
        {"removeAllRule", [](C& c, TakedMaterial* m) { return c.removeAllRule(m); }},
        {"updateRule", [](C& c, TakedMaterial* m) { return c.updateRule(m, 0u); }},
        {"roiChanged", [](C& c, TakedMaterial* m) { return c.roiChanged(m, 4u); }, false, false, true, true},
        {"updateRuleAboutAreaMeasure", [](C& c, TakedMaterial* m) { return c.updateRuleAboutAreaMeasure(m); }, false,
         true},
        {"updateRuleAboutAreaMeasure",
         [](C& c, TakedMaterial* m) {
             // Capturing by reference is fine here because withRule makes the call before it
             // returns.
             return withRule(m, [&](Rule* r) { return c.updateRuleAboutAreaMeasure(r, m); });
         }},
        {"updateRuleAboutAreaMeasure", [](C& c, TakedMaterial* m) { return c.updateRuleAboutAreaMeasure(4u, m); },
         true},
        {"updateRuleAboutAreaMeasure",
         [](C& c, TakedMaterial* m) {
             return withRule(m, [&](Rule* r) { return c.updateRuleAboutAreaMeasure(QList<Rule*>{r}, m); });
         },
         false, true},
        {"setGlobalRuleParamToOther", [](C& c, TakedMaterial* m) { return c.setGlobalRuleParamToOther(m); }},
        {"addAritRule", [](C& c, TakedMaterial* m) { return c.addAritRule(1, m); }, false, true},
        {"addAritRule", [info](C& c, TakedMaterial* m) { return c.addAritRule(info, 2, 1, m); }},
        {"removeAritRule", [](C& c, TakedMaterial* m) { return c.removeAritRule(1, m); }},
        {"removeAritRule", [](C& c, TakedMaterial* m) { return c.removeAritRule(QList<int>{1, 7}, m); }},
        {"removeAllAritRule", [](C& c, TakedMaterial* m) { return c.removeAllAritRule(m); }, false, true},
        {"updateAritRule", [](C& c, TakedMaterial* m) { return c.updateAritRule(1, m); }, false, true},
        {"updateAritRule", [info](C& c, TakedMaterial* m) { return c.updateAritRule(info, 1, m); }},
        {"setAgcMode", [](C& c, TakedMaterial* m) { return c.setAgcMode(2, m); }},
        {"setAgcValue", [](C& c, TakedMaterial* m) { return c.setAgcValue(1, 2, m); }},
        {"setIspParam", [](C& c, TakedMaterial* m) { return c.setIspParam(ImageProcessParam(), m); }},
        {"setImgAlgoType", [](C& c, TakedMaterial* m) { return c.setImgAlgoType(1, m); }},
        {"setPseudoColorMode", [](C& c, TakedMaterial* m) { return c.setPseudoColorMode(m); }},
        {"setShowMode", [](C& c, TakedMaterial* m) { return c.setShowMode(1, m); }},
        {"setGlobalTempParam", [](C& c, TakedMaterial* m) { return c.setGlobalTempParam(GlobalTempParam(), m); },
         false, true},
        {"setFusionParam", [](C& c, TakedMaterial* m) { return c.setFusionParam(50, m); }, true, true},
        {"setFusionMatchParam", [](C& c, TakedMaterial* m) { return c.setFusionMatchParam(ImageMatchParam(), m); },
         true, true},
        {"setTextShowPos", [](C& c, TakedMaterial* m) { return c.setTextShowPos(3, m); }},
        {"setColorTag", [](C& c, TakedMaterial* m) { return c.setColorTag(5, m); }, false, true},
        {"setTextRemark", [](C& c, TakedMaterial* m) { return c.setTextRemark(QStringLiteral("x"), m); }, false,
         true},
        {"save", [](C& c, TakedMaterial* m) { return c.save(m); }, true},
        {"saveAs", [](C& c, TakedMaterial* m) { return c.saveAs(m, QStringLiteral("/out/a.jpg")); }, true},
        {"updateDiagnosisResult", [](C& c, TakedMaterial* m) { return c.updateDiagnosisResult(m, 4, 1); }, false,
         true},
        {"updateDiagnosisResultFromDock", [](C& c, TakedMaterial* m) { return c.updateDiagnosisResultFromDock(m, 2); },
         false, true},
    };
}

bool isArithmetic(const CommandCase& c)
{
    // Goes by the method name, so the commands on temperature differences need no flag of their
    // own in the table. A new command with "Arit" in its name falls under the same rule.
    return QString(c.name).contains(QStringLiteral("Arit"));
}

QString message(const char* name, const char* text)
{
    // Builds, for example, "Tarvik::TakedMaterialAnalyzControl::addRule: Material is null!". The
    // text argument brings its own colon.
    return QStringLiteral("Tarvik::TakedMaterialAnalyzControl::") + name + text;
}

} // namespace

TEST(CommandFrame, NoCommandChangesTheGivenMaterialAndKindsDecideTheResult)
{
    for (const CommandCase& command : allCommands()) {
        SCOPED_TRACE(command.name);
        // The materials are made anew for each command. The two radiometric ones are checked only
        // for staying unchanged, since what they yield differs by command.
        std::vector<std::unique_ptr<TakedMaterial>> materials;
        materials.push_back(hotFixture());
        materials.push_back(std::make_unique<OfflineFixture>());
        materials.push_back(plainFixture());
        materials.push_back(otherKindFixture(MaterialKind_Video));
        materials.push_back(otherKindFixture(MaterialKind_Unknown));
        for (auto& material : materials) {
            const int32_t kind = material->getFileType();
            SCOPED_TRACE(kind);
            // A new facade for each call, so no analyser or timer is left over from the material
            // before.
            TakedMaterialAnalyzControl control(0);
            // The description is taken as text before the call, and the same text must come out
            // afterwards.
            const std::string before = describe(*material);
            MessageLog log;
            // The result is the caller's to free, here through the unique_ptr.
            std::unique_ptr<TakedMaterial> result(command.call(control, material.get()));
            EXPECT_EQ(describe(*material), before);
            if (kind == MaterialKind_PlainPicture) {
                // Temperature differences give null for a plain picture whatever the flag says.
                const bool expectNull = command.plainGivesNull || isArithmetic(command);
                ASSERT_EQ(result == nullptr, expectNull);
                if (result) {
                    // Handing back the given material itself would make two owners of one object.
                    EXPECT_NE(result.get(), material.get());
                    EXPECT_EQ(describe(*result), before); // unchanged and unanalysed
                }
                // Being refused or merely copied is a normal outcome for a plain picture, so the
                // facade must log nothing about it.
                EXPECT_EQ(log.count(QStringLiteral("TakedMaterialAnalyzControl")), 0);
            } else if (kind == MaterialKind_Video || kind == MaterialKind_Unknown) {
                if (command.otherKindsGiveCopy && !isArithmetic(command)) {
                    ASSERT_TRUE(result);
                    EXPECT_EQ(describe(*result), before);
                } else {
                    EXPECT_FALSE(result);
                }
            }
        }
        // A second log, opened after the loop, so that messages from the five materials cannot
        // satisfy the check below.
        MessageLog log;
        TakedMaterialAnalyzControl control(0);
        EXPECT_EQ(command.call(control, nullptr), nullptr);
        // Comparing with the flag checks both directions: a missing message fails, and so does one
        // from a command listed without it, such as removeRule for a single id.
        EXPECT_EQ(log.contains(message(command.name, ": Material is null!")), command.nullMessage);
    }
}

TEST(CommandFrame, FailedCloneGivesNullWithTheMessageWhereTheCommandHasOne)
{
    for (const CommandCase& command : allCommands()) {
        SCOPED_TRACE(command.name);
        // A material whose copy cannot be made. Each command has to stop there, because the given
        // material must not serve as a substitute for the copy.
        FailingClone material;
        const std::string before = describe(material);
        TakedMaterialAnalyzControl control(0);
        MessageLog log;
        EXPECT_EQ(command.call(control, &material), nullptr);
        EXPECT_EQ(describe(material), before);
        // Checked in both directions as well, so a command that gains or loses this message needs
        // its flag changed in the table.
        EXPECT_EQ(log.contains(message(command.name, ": createMaterialC return null!")), command.cloneMessage);
        // The analyser is created on demand, so an empty pointer shows that the command stopped
        // before any analysis.
        EXPECT_FALSE(control.analyzer()); // nothing analysed
    }
}
