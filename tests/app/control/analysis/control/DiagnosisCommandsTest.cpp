// The diagnosis commands of offline pictures: levels, colour tags read back from the file,
// the summary texts with stored conditions, units and the compaction, and the frame.
#include "app/control/material/offlinepictakedmaterial.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "tests/app/control/analysis/control/control_fixtures.h"
#include "tests/app/control/analysis/control/picture_file.h"
#include "tests/app/control/diagnosis/formula_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace controltest;

namespace {

using C = TakedMaterialAnalyzControl;

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }
// Expected texts are looked up through the control's own translation context instead of being
// spelled out, so the comparisons follow the language in effect.
std::string tr(const char* key) { return utf8(C::tr(key)); }

// The cast is to a reference, so a material of another kind throws std::bad_cast here instead of
// handing on a null pointer.
OfflineDiagnosisData diagnosisOf(const TakedMaterial& m)
{
    return dynamic_cast<const IRTakedMaterial&>(m).getOfflineData();
}

// Stores the conditions (emergency, severe, general) in the material.
void storeConditions(IRTakedMaterial& m, const std::vector<FormulaBuilder::Stored>& conditions)
{
    // The records are edited in a local object and reach the material through the setOfflineData
    // call at the end. Only the first conditions.size() slots are written; the later ones keep
    // what they held, so storing a single condition sets the emergency slot alone.
    OfflineDiagnosisData data = m.getOfflineData();
    for (size_t i = 0; i < conditions.size(); ++i)
        std::memcpy(data.conditions(int(i)), conditions[i].record.data(), DiagnosisFormula::kSize);
    m.setOfflineData(data);
}

// The first arguments 1, 2, 3 number the parts of the formula in order. In Celsius the summary
// prints it as MaxT>80, the text most expectations below contain.
FormulaBuilder::Stored maxAbove80()
{
    using namespace FormulaBuilder;
    return Stored::of({variable(1, 1, 1), op(2, Gt), number(3, 80)});
}

// The temperature unit setting for the test's duration.
class UnitSetting
{
public:
    // m_previous is read from m_setting in the initialiser list, which works because m_setting is
    // declared first and members are built in declaration order. Swapping the two declarations
    // would read an object that does not exist yet.
    explicit UnitSetting(InternationalSetting::TempUnitEnum unit) : m_previous(m_setting.tempUnit())
    {
        EXPECT_TRUE(m_setting.setTempUnit(unit));
    }
    // Being a destructor, this also runs when an ASSERT leaves the test early, so a failed test
    // does not pass its unit on to the next one.
    ~UnitSetting() { m_setting.setTempUnit(m_previous); }

private:
    InternationalSetting m_setting;
    InternationalSetting::TempUnitEnum m_previous;
};

// The symbol is that of unit 0 whatever the setting says, so a test that expects this line from
// the control has to put Celsius in force first.
std::string unitLine() { return tr("Unit:Name") + " " + utf8(temperatureUnitSymbol(0)) + ";"; }

// A picture whose clones succeed `budget` times, then fail (the count is shared by its clones).
class CloneBudget : public OfflinePicTakedMaterial
{
public:
    CloneBudget(const OfflinePicTakedMaterial& picture, int budget)
        : OfflinePicTakedMaterial(picture), m_left(std::make_shared<int>(budget))
    {
    }
    // The count drops before it is tested: with a budget of 2 the calls see 1, 0 and -1, so two
    // succeed and the third returns null. The copy made here shares m_left, so clones of clones
    // draw on the same budget.
    TakedMaterial* clone() const override { return --*m_left < 0 ? nullptr : new CloneBudget(*this); }

private:
    std::shared_ptr<int> m_left;
};

} // namespace

TEST_F(PictureFile, DockCommandStoresTheLevelTheTagAndTheCompactSummary)
{
    UnitSetting celsius(InternationalSetting::Celsius);
    struct Case
    {
        int level;
        const char* tag;
        const char* nameKey;
    };
    // Level 9 stands for a level outside the table: the number is stored as passed, while the tag
    // falls back to NONE and the name to Unknown.
    const Case cases[] = {{0, "NONE", "DPMFdIVQSpVaXwllsz"}, {1, "Green", "Normal"},
                          {2, "Red", "EmergencyDefectsfovnmUGIeZ"}, {3, "Grey", "ToBeDeterminedCyIYoMsUWu"},
                          {4, "Blue", "GeneralDefectsGVRSzKRiok"}, {5, "Yellow", "SeriousDefectHyrpkQThWC"},
                          {9, "NONE", "Unknown"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The command writes into the file, so each pass after the first opens a file that carries
        // the tag of the pass before. The last one starts from Yellow, which shows that NONE is
        // really written and not just left over.
        auto material = openFile(m_path);
        ASSERT_TRUE(material);
        ASSERT_EQ(material->getFileType(), MaterialKind_OfflinePicture);
        const std::string before = describe(*material);
        C control(0);
        // The command returns a new object that the caller owns; the material passed in must still
        // describe itself as before.
        std::unique_ptr<TakedMaterial> copy(control.updateDiagnosisResultFromDock(material.get(), c.level));
        ASSERT_TRUE(copy);
        EXPECT_EQ(describe(*material), before);
        EXPECT_EQ(copy->getColorTagName(), c.tag);
        // The file is opened a second time because the tag has to be on disk, not only in the
        // returned copy.
        EXPECT_EQ(openFile(m_path)->getColorTagName(), c.tag);
        OfflineDiagnosisData d = diagnosisOf(*copy);
        EXPECT_EQ(d.resultLevel(), c.level);
        // A level picked in the dock counts as both the result and the manual level, with source
        // 0. The automatic command leaves the manual level alone.
        EXPECT_EQ(d.manualLevel(), c.level);
        EXPECT_EQ(d.diagnosisSource(), 0);
        // No stored conditions: only the result and the unit entries.
        EXPECT_EQ(copy->getTextRemark().strText, tr("Diagnose result:Name") + tr(c.nameKey) + ";\n" + unitLine());
        EXPECT_TRUE(copy->isModified());
    }
}

TEST(DiagnosisCommands, AutomaticCommandNamesThePassedLevel)
{
    UnitSetting celsius(InternationalSetting::Celsius);
    OfflineFixture material;
    storeConditions(material, {maxAbove80()});
    OfflineDiagnosisData data = material.getOfflineData();
    // A manual level that differs from the passed level 5 is stored beforehand, so the check for 2
    // further down would notice if the automatic command overwrote it.
    data.manualLevel() = 2;
    material.setOfflineData(data);
    const std::string tagBefore = material.getColorTagName();
    C control(0);
    std::unique_ptr<TakedMaterial> copy(control.updateDiagnosisResult(&material, 5, 1));
    ASSERT_TRUE(copy);
    OfflineDiagnosisData d = diagnosisOf(*copy);
    EXPECT_EQ(d.resultLevel(), 5);
    EXPECT_EQ(d.diagnosisSource(), 1);
    EXPECT_EQ(d.manualLevel(), 2);
    // Only the emergency slot holds a condition. The two empty ones still get their label followed
    // by a single space, and the last line ends without a line break; the automatic summary is not
    // compacted.
    EXPECT_EQ(copy->getTextRemark().strText, tr("Diagnose result:Name") + tr("SeriousDefectHyrpkQThWC") + ";\n"
                                                 + unitLine() + "\n" + tr("Emergency:Name") + "MaxT>80;\n"
                                                 + tr("Severe:Name") + " ;\n" + tr("General:Name") + " ;");
    EXPECT_TRUE(copy->isModified());
    // Unlike the dock command, the automatic one does not touch the colour tag.
    EXPECT_EQ(copy->getColorTagName(), tagBefore);
    EXPECT_EQ(diagnosisOf(material).resultLevel(), 0);
}

namespace {

const std::string kWords = "Drive-end bearing 30 K above the housing\nsecond line";

// This is the uncompacted summary for level 1 in Celsius with maxAbove80 as the only condition. A
// test that compares with it has to run the command with exactly that level, unit and condition.
std::string fullSummary()
{
    return tr("Diagnose result:Name") + tr("Normal") + ";\n" + unitLine() + "\n" + tr("Emergency:Name") + "MaxT>80;\n"
           + tr("Severe:Name") + " ;\n" + tr("General:Name") + " ;";
}

struct RemarkCase
{
    const char* what;
    // When false, no condition is stored and the material keeps the slots it came with.
    bool conditions;
    std::string remark;
    std::string expected;
    // The modified flag expected on the first copy; the second run does not check it.
    bool modified;
};

// Runs the command on the material with the case's conditions and remark, twice.
void expectRemark(IRTakedMaterial& material, const RemarkCase& c, const std::function<TakedMaterial*(TakedMaterial*)>& run)
{
    SCOPED_TRACE(c.what);
    if (c.conditions)
        storeConditions(material, {maxAbove80()});
    // The existing remark is read first and only its text replaced, so the other fields of the
    // structure stay as the material had them.
    TextRemarkInfo remark = material.getTextRemark();
    remark.strText = c.remark;
    material.setTextRemark(remark);
    // The flag is cleared after all the preparation, so what the copy reports comes from the
    // command and not from the writes above.
    material.setModified(false, false);
    std::unique_ptr<TakedMaterial> copy(run(&material));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getTextRemark().strText, c.expected);
    EXPECT_EQ(copy->isModified(), c.modified);
    // The level is checked even where the remark stays untouched, so every run function passed in
    // has to use level 1.
    EXPECT_EQ(diagnosisOf(*copy).resultLevel(), 1);
    // Once more: the same remark, no second summary.
    std::unique_ptr<TakedMaterial> again(run(copy.get()));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getTextRemark().strText, c.expected);
}

} // namespace

// The user's own words of a remark are never lost to a summary: a picture without conditions
// keeps its remark as it is; with conditions the summary follows the words and replaces the
// summary written before, never piling up.
TEST(DiagnosisCommands, TheAutomaticSummaryFollowsTheUsersRemark)
{
    std::string earlierKelvin;
    {
        // The summary a picture got before the unit (and its level) changed.
        OfflineFixture material;
        storeConditions(material, {maxAbove80()});
        // Kelvin holds only inside this block. The text is kept in the outer string, so it still
        // shows 353.1 and the name of level 5 when the cases run in Celsius at level 1.
        UnitSetting kelvin(InternationalSetting::Kelvin);
        earlierKelvin = C::buildDiagnosisText(5, &material);
    }
    UnitSetting celsius(InternationalSetting::Celsius);
    const std::string full = fullSummary();
    // Lines the user typed that look like lines of a summary.
    const std::string typed = "Drive-end bearing 30 K above the housing\n" + tr("General:Name") + "check it again in two weeks;";
    // These lines carry the labels of a summary and even a genuine unit line, but "as expected" is
    // not the name of a level. The block therefore counts as the user's words, and the new summary
    // goes below it.
    const std::string typedAlone = tr("Diagnose result:Name") + "as expected;\n" + tr("Unit:Name") + " " + utf8(temperatureUnitSymbol(0))
                                   + ";\n" + tr("Severe:Name") + "none;";
    // Without conditions the text and the modified flag stay as they were. With conditions the
    // flag is set even if the new summary equals the old one. A summary between two pieces of text
    // is replaced where it stands, and it ends with its own general line: a second line with that
    // label directly below belongs to the user and stays.
    const RemarkCase cases[] = {
        {"no conditions, words", false, kWords, kWords, false},
        {"no conditions, no words", false, "", "", false},
        {"conditions, no words", true, "", full, true},
        {"conditions, words", true, kWords, kWords + "\n" + full, true},
        {"conditions, words and an earlier summary", true, kWords + "\n" + full, kWords + "\n" + full, true},
        {"conditions, an earlier summary alone", true, full, full, true},
        {"conditions, words on both sides of an earlier summary", true, "before\n" + full + "\nafter",
         "before\n" + full + "\nafter", true},
        {"conditions, words with a line like a condition's", true, typed, typed + "\n" + full, true},
        {"conditions, lines like a summary's that the program did not write", true, typedAlone,
         typedAlone + "\n" + full, true},
        {"conditions, a line like a condition's right after an earlier summary", true,
         kWords + "\n" + full + "\n" + tr("General:Name") + "check it again;",
         kWords + "\n" + full + "\n" + tr("General:Name") + "check it again;", true},
        {"conditions, an earlier summary in another unit and of another level", true, kWords + "\n" + earlierKelvin,
         kWords + "\n" + full, true},
    };
    for (const RemarkCase& c : cases) {
        // A new material for every case keeps the conditions and remark of one case from reaching
        // the next.
        OfflineFixture material;
        C control(0);
        expectRemark(material, c, [&](TakedMaterial* m) { return control.updateDiagnosisResult(m, 1, 1); });
    }
}

// The level picked in the dock is summarised after the user's words as well.
TEST_F(PictureFile, TheDockSummaryFollowsTheUsersRemark)
{
    UnitSetting celsius(InternationalSetting::Celsius);
    // The dock command writes the compacted form: the severe and general entries hold just a space
    // here and drop out, and the text ends after the emergency line without a line break.
    const std::string compact =
        tr("Diagnose result:Name") + tr("Normal") + ";\n" + unitLine() + "\n" + tr("Emergency:Name") + "MaxT>80;";
    // A full summary left by the automatic command is recognised and exchanged for the compact
    // one. A severe line typed after it stays, although the summary's own severe line disappears.
    const RemarkCase cases[] = {
        {"words", true, kWords, kWords + "\n" + compact, true},
        {"words and the automatic summary", true, kWords + "\n" + fullSummary(), kWords + "\n" + compact, true},
        {"words, the automatic summary and a line like a condition's after it", true,
         kWords + "\n" + fullSummary() + "\n" + tr("Severe:Name") + "call the maker;",
         kWords + "\n" + compact + "\n" + tr("Severe:Name") + "call the maker;", true},
        {"no words", true, "", compact, true},
    };
    for (const RemarkCase& c : cases) {
        auto opened = openFile(m_path);
        // The pointer is only borrowed; opened keeps ownership and has to outlive the call to
        // expectRemark.
        auto* picture = dynamic_cast<IRTakedMaterial*>(opened.get());
        ASSERT_NE(picture, nullptr);
        C control(0);
        expectRemark(*picture, c, [&](TakedMaterial* m) { return control.updateDiagnosisResultFromDock(m, 1); });
    }
}

TEST(DiagnosisCommands, SummaryFollowsTheUnitAndTheStoredConditions)
{
    using namespace FormulaBuilder;
    OfflineFixture material;
    // Emergency MaxT>80; severe with an unknown variable code; general too short.
    storeConditions(material, {maxAbove80(), Stored::of({variable(1, 1, 99), op(2, Gt), number(3, 5)}),
                               Stored::of({variable(1, 1, 1), op(2, Gt)})});
    // The condition's temperature (stored in degrees Celsius) in the unit the unit line names.
    const std::pair<InternationalSetting::TempUnitEnum, const char*> units[] = {
        {InternationalSetting::Celsius, "MaxT>80"},
        {InternationalSetting::Kelvin, "MaxT>353.1"},
        {InternationalSetting::Fahrenheit, "MaxT>176"}};
    for (const auto& [unit, condition] : units) {
        SCOPED_TRACE(int(unit));
        // The setting lives for one pass, so the earlier unit is back before the next one is set.
        UnitSetting setting(unit);
        const std::string text = C::buildDiagnosisText(1, &material);
        // The condition with variable code 99 and the one that lacks its number both print as a
        // single space, just like an empty slot, and never as part of a formula.
        const std::string expected = tr("Diagnose result:Name") + tr("Normal") + ";\n" + tr("Unit:Name") + " "
            + utf8(temperatureUnitSymbol(int(unit))) + ";\n" + tr("Emergency:Name") + condition + ";\n"
            + tr("Severe:Name") + " ;\n" + tr("General:Name") + " ;";
        EXPECT_EQ(text, expected);
        EXPECT_EQ(C::compactDiagnosisText(text), tr("Diagnose result:Name") + tr("Normal") + ";" + "\n"
                                                     + tr("Unit:Name") + " " + utf8(temperatureUnitSymbol(int(unit)))
                                                     + ";" + "\n" + tr("Emergency:Name") + condition + ";");
    }
    // A null material is allowed. Apart from the first line, the texts for levels 3 and 0 have to
    // be equal, so the first line of the level 0 text is cut off by its length and the rest
    // compared.
    EXPECT_EQ(C::buildDiagnosisText(3, nullptr), tr("Diagnose result:Name") + tr("ToBeDeterminedCyIYoMsUWu")
                                                     + ";\n" + C::buildDiagnosisText(0, nullptr).substr(
                                                         (tr("Diagnose result:Name") + tr("DPMFdIVQSpVaXwllsz") + ";\n").size()));
}

// A summary in a remark is written anew in the unit of the settings, in its own form (full or
// compacted) and place; the user's lines stay; a remark without a summary stays as it is.
TEST(DiagnosisCommands, SummaryInTheCurrentUnitKeepsItsFormAndTheUsersLines)
{
    OfflineFixture material;
    storeConditions(material, {maxAbove80()});
    std::string full, compact;
    {
        UnitSetting celsius(InternationalSetting::Celsius);
        full = C::buildDiagnosisText(2, &material);
        compact = C::compactDiagnosisText(full);
    }
    UnitSetting kelvin(InternationalSetting::Kelvin);
    const std::string fullK = C::buildDiagnosisText(2, &material);
    const std::string compactK = C::compactDiagnosisText(fullK);
    // If both units gave the same text, the cases below would pass without any conversion having
    // taken place.
    ASSERT_NE(full, fullK);
    // A summary is only rewritten if it is complete enough to be recognised: a lone general line,
    // or a result line reading "fine" instead of a level name, stays as typed. A summary built
    // from three empty condition texts does count, and is replaced by one with the material's own
    // conditions.
    const struct
    {
        const char* name;
        std::string remark, expected;
    } cases[] = {
        {"the automatic summary", full, fullK},
        {"the dock's compacted summary after the user's words", "Bearing 30 K above\n" + compact,
         "Bearing 30 K above\n" + compactK},
        {"words on both sides", "before\n" + full + "\nafter", "before\n" + fullK + "\nafter"},
        {"a line like a summary's without its unit line", tr("General:Name") + " looks fine;",
         tr("General:Name") + " looks fine;"},
        {"the summary of given condition texts, none given", "Bearing\n" + C::buildDiagnosisText(2, "", "", ""),
         "Bearing\n" + fullK},
        {"a line like a condition's after the compacted summary", compact + "\n" + tr("General:Name") + "check it again;",
         compactK + "\n" + tr("General:Name") + "check it again;"},
        {"the user's words with lines like a summary's", "Bearing\n" + tr("Diagnose result:Name") + "fine;\n" + unitLine(),
         "Bearing\n" + tr("Diagnose result:Name") + "fine;\n" + unitLine()},
        {"nothing", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(C::summaryInCurrentUnit(c.remark, 2, &material), c.expected) << c.name;
}

TEST(DiagnosisCommands, CompactionKeepsExactlyTheWrittenParts)
{
    UnitSetting celsius(InternationalSetting::Celsius);
    const std::string head = tr("Diagnose result:Name") + tr("Normal") + ";" + "\n" + unitLine();
    struct Case
    {
        const char* what;
        std::string emergency, severe, general;
        std::string kept;
    };
    const std::string E = tr("Emergency:Name"), S = tr("Severe:Name"), G = tr("General:Name");
    // An entry is dropped if its text is exactly one or two spaces. An empty text keeps its bare
    // label and three spaces are kept as they are, so this is not a general trimming of blanks.
    const std::vector<Case> cases = {
        {"empty texts: the labels alone stay", "", "", "", head + "\n" + E + ";\n" + S + ";\n" + G + ";"},
        {"one space", " ", " ", " ", head},
        {"two spaces", "  ", " ", "", head + "\n" + G + ";"},
        {"real", "MaxT>80", " ", "MinT<5", head + "\n" + E + "MaxT>80;\n" + G + "MinT<5;"},
        {"three spaces stay", "   ", " ", " ", head + "\n" + E + "   ;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(C::compactDiagnosisText(C::buildDiagnosisText(1, c.emergency, c.severe, c.general)), c.kept);
    }
    // Text without any entry, whether empty or made of separators alone, compacts to nothing.
    EXPECT_EQ(C::compactDiagnosisText(""), "");
    EXPECT_EQ(C::compactDiagnosisText(";;;"), "");
}

TEST(DiagnosisCommands, FrameOfBothCommands)
{
    C control(0);
    auto plain = plainFixture();
    auto hot = hotFixture();
    auto video = otherKindFixture(MaterialKind_Video);
    for (int dock : {0, 1}) {
        SCOPED_TRACE(dock);
        // Wrapping the result at once frees the copy even when a check that expects null fails.
        auto run = [&](TakedMaterial* m) {
            return std::unique_ptr<TakedMaterial>(dock ? control.updateDiagnosisResultFromDock(m, 2)
                                                       : control.updateDiagnosisResult(m, 2, 1));
        };
        const std::string plainBefore = describe(*plain);
        auto plainCopy = run(plain.get());
        ASSERT_TRUE(plainCopy);
        EXPECT_NE(plainCopy.get(), plain.get());
        // A plain picture is cloned but not changed: the caller gets a separate object with the
        // same description. The hot picture and the video below give null instead.
        EXPECT_EQ(describe(*plainCopy), plainBefore);
        EXPECT_FALSE(run(hot.get()));
        EXPECT_FALSE(run(video.get()));
        MessageLog log;
        EXPECT_FALSE(run(nullptr));
        const QString name = dock ? QStringLiteral("updateDiagnosisResultFromDock") : QStringLiteral("updateDiagnosisResult");
        // One command name is the beginning of the other, so the text searched for includes the
        // colon after the name; otherwise the dock's message would also satisfy the check for the
        // automatic command.
        EXPECT_TRUE(log.contains(QStringLiteral("Tarvik::TakedMaterialAnalyzControl::") + name + ": Material is null!"));
    }
}

TEST_F(PictureFile, FailureInsideTheDockCommandGivesNull)
{
    auto opened = openFile(m_path);
    auto* picture = dynamic_cast<OfflinePicTakedMaterial*>(opened.get());
    ASSERT_NE(picture, nullptr);
    C control(0);
    // The clone of the command itself, of setColorTag and of setTextRemark in turn fail.
    for (int budget : {0, 1, 2}) {
        SCOPED_TRACE(budget);
        CloneBudget material(*picture, budget);
        const std::string before = describe(material);
        EXPECT_EQ(control.updateDiagnosisResultFromDock(&material, 1), nullptr);
        EXPECT_EQ(describe(material), before);
    }
    // Three clones are exactly what the command needs. A change that makes it clone once more
    // fails here, and the budgets above then have to be extended too.
    CloneBudget enough(*picture, 3);
    std::unique_ptr<TakedMaterial> copy(control.updateDiagnosisResultFromDock(&enough, 1));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getColorTagName(), "Green");

    // A picture file that cannot be rewritten refuses the tag.
    ASSERT_TRUE(QFile::remove(m_path));
    const std::string before = describe(*picture);
    // The opened picture has no clone limit, so the null can only come from the missing file.
    EXPECT_EQ(control.updateDiagnosisResultFromDock(picture, 4), nullptr);
    EXPECT_EQ(describe(*picture), before);
}
