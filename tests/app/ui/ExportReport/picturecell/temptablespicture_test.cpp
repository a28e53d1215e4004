// The temperature tables over a generated picture with known rules, difference rules and
// warning gears: the result rows of each rule kind in the units of the settings, the user's
// choice of shown results through the clipboard and a template, and the gears the
// difference table takes from its picture.
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"
#include "tests/app/ui/ExportReport/temptables_fixture.h"

#include "core/settings/basesetting.h"
#include "core/units/units.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

using namespace Tarvik;
using TempTablesTest::colour;
using TempTablesTest::rowTexts;
using TempTablesTest::text;
using TempTablesTest::XmlNode;

namespace TempTablesPictureTests {

using TempTablesTest::kBlue;
using TempTablesTest::kGreen;
using TempTablesTest::kRed;
using TempTablesTest::kYellow;

// The C locale and a temperature unit while the scope lives.
class Units
{
public:
    explicit Units(InternationalSetting::TempUnitEnum unit = InternationalSetting::Celsius) : m_locale(QLocale())
    {
        QLocale::setDefault(QLocale::c());
        InternationalSetting().setTempUnit(unit);
    }
    ~Units()
    {
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        QLocale::setDefault(m_locale);
    }
    Units(const Units&) = delete;
    Units& operator=(const Units&) = delete;

private:
    QLocale m_locale;
};

// The measured values of a rule; the rest of its result (the measured points) is kept.
struct Values
{
    float maximum;
    float minimum;
    float average;
    float centre;
};

RuleResult resultOf(const Rule* rule, const Values& values)
{
    RuleResult result = rule->getRuleResult();
    result.fMaxTemp = values.maximum;
    result.iMaxState = RuleValue_Measured;
    result.fMinTemp = values.minimum;
    result.iMinState = RuleValue_Measured;
    result.fAvgTemp = values.average;
    result.iAvgState = RuleValue_Measured;
    result.fCenterTemp = values.centre;
    result.iCenterState = RuleValue_Measured;
    result.fExtraValue = values.maximum - values.minimum;
    result.iExtraState = RuleValue_Measured;
    return result;
}

// Sets the rule's name, its display flags (maximum, minimum, average, centre, difference) and
// its result.
void setRule(Rule* rule, const char* name, std::initializer_list<int> shown, const Values& values)
{
    RuleInfo info = rule->getRuleInfo();
    info.strName = name;
    int i = 0;
    for (int flag : shown)
        info.byOptions[i++] = uint8_t(flag);
    rule->setRuleInfo(info);
    rule->setRuleResult(resultOf(rule, values));
}

// A temperature difference of two operands: a rule id with its statistic, or a constant.
struct Operand
{
    int32_t rule;
    int32_t statistic;
    float constant;
};

ArithmeticRule* differenceRule(int32_t id, const char* name, Operand first, Operand second)
{
    ArithmeticRuleInfo info;
    info.strName = name;
    info.byEnabled = 1;
    info.iFirstRuleId = first.rule;
    info.iFirstStat = first.statistic;
    info.fFirstConst = first.constant;
    info.iSecondRuleId = second.rule;
    info.iSecondStat = second.statistic;
    info.fSecondConst = second.constant;
    return new ArithmeticRule(id, ArithmeticKind_Difference, info);
}

ArithmeticRule* constantDifference(int32_t id, const char* name, float first, float second)
{
    return differenceRule(id, name, {ArithmeticStat_Constant, ArithmeticStat_Constant, first},
                          {ArithmeticStat_Constant, ArithmeticStat_Constant, second});
}

// An analysed picture under the path with the global rule (0), a point (2) and a rectangle (4),
// each with its own values, and warning gears of its own.
TakedMaterial* rulePicture(const std::string& path, float gearBase = 1.0f)
{
    TakedMaterial* material = PictureCellTest::newPicture(path, true);
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(material);
    radiometric->addRule(analysistest::makeRule(2, RuleType_Point, {{500, 500}}));
    radiometric->addRule(analysistest::makeRule(4, RuleType_Rectangle, {{100, 100}, {300, 100}, {300, 300}, {100, 300}}));
    TakedMaterialAnalyzControl control(2);
    control.tempAnalyze(material);
    setRule(material->getRule(0), "Whole", {1, 1, 1, 1, 1}, {30.0f, 20.0f, 25.5f, 24.25f});
    setRule(material->getRule(2), "Spot", {0, 0, 1, 0, 0}, {22.75f, 22.75f, 22.75f, 22.75f});
    setRule(material->getRule(4), "Box", {1, 1, 1, 1, 1}, {28.75f, 21.5f, 24.0f, 23.0f});
    GlobalTempParam gears;
    radiometric->getGlobalTempParam(gears);
    gears.alarmLevel1 = gearBase * 2;
    gears.alarmLevel2 = gearBase * 4;
    gears.alarmLevel3 = gearBase * 8;
    radiometric->setGlobalTempParam(gears);
    return material;
}

struct Fixture
{
    Fixture()
    {
        material = rulePicture("/pictures/rules.jpg");
        page.cell->setTakedMaterial(material);
        EXPECT_TRUE(page.cell->ensureAnalysed());
    }
    template <class T>
    T* add(T* cell, int line = 1)
    {
        page.page->lineAt(line)->insertCell(cell);
        return cell;
    }
    IRTakedMaterial* radiometric() const { return dynamic_cast<IRTakedMaterial*>(material); }

    PictureCellTest::PageWithPicture page;
    TakedMaterial* material = nullptr;
};

// The text with the symbol of the display unit.
QString withUnit(const char* text)
{
    return QString::fromUtf8(text) + temperatureUnitSymbol(int(InternationalSetting().tempUnit()));
}

QString label(const char* rule, int key)
{
    return QString::fromUtf8(rule) + QStringLiteral(": ") + TempResTableItem::resultLabel(key);
}

TEST(TempResultPicture, EachRuleKindGivesItsRowsInResultOrder)
{
    Units units;
    Fixture fixture;
    auto* table = fixture.add(new TempResTableItem(32));
    table->setLinkedCell(fixture.page.cell);
    // Global rule: five results; the point: its average; the rectangle: four (no centre).
    ASSERT_EQ(table->rowCount(), 10);
    const QStringList labels = {label("Whole", 1), label("Whole", 2), label("Whole", 3), label("Whole", 4),
                                label("Whole", 5), QStringLiteral("Spot"),  label("Box", 1),  label("Box", 2),
                                label("Box", 3),   label("Box", 5)};
    const QStringList values = {withUnit(" 30.0"), withUnit(" 20.0"), withUnit(" 25.5"), withUnit(" 24.3"),
                                withUnit(" 10.0"), withUnit(" 22.8"), withUnit(" 28.8"), withUnit(" 21.5"),
                                withUnit(" 24.0"), withUnit(" 7.3")};
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(text(table, row, 0), labels[row]) << row;
        EXPECT_EQ(text(table, row, 1), values[row]) << row;
    }
    EXPECT_EQ(table->pictureKey(), QStringLiteral("/pictures/rules.jpg"));

    // The difference row of a rule whose maximum and minimum are hidden still shows them apart.
    ResultEntries rules = table->ruleEntries();
    rules[4].fields[1].visible = false;
    rules[4].fields[2].visible = false;
    rules[4].fields[3].visible = false;
    table->setRuleEntries(rules);
    ASSERT_EQ(table->rowCount(), 7);
    EXPECT_EQ(text(table, 6, 0), label("Box", 5));
    EXPECT_EQ(text(table, 6, 1), withUnit(" 7.3"));

    // Hiding everything leaves no rows, one shown result one row.
    for (ResultEntry& entry : rules) {
        entry.visible = false;
        for (ResultField& field : entry.fields)
            field.visible = false;
    }
    table->setRuleEntries(rules);
    EXPECT_EQ(table->rowCount(), 0);
    rules[0].fields[4].visible = true;
    table->setRuleEntries(rules);
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(text(table, 0, 0), label("Whole", 4));

    // A new link to the same picture shows what the rules' own flags show.
    table->setLinkedCell(fixture.page.cell);
    EXPECT_EQ(table->rowCount(), 10);
}

TEST(TempResultPicture, InFahrenheitRulesAreConvertedAndDifferencesComeAsTheMaterialComputesThem)
{
    Units units(InternationalSetting::Fahrenheit);
    Fixture fixture;
    fixture.radiometric()->addArithmeticRule(differenceRule(1, "D1", {0, ArithmeticStat_Max, 0.0f}, {0, ArithmeticStat_Min, 0.0f}));
    auto* table = fixture.add(new TempResTableItem(32));
    table->setLinkedCell(fixture.page.cell);
    ASSERT_EQ(table->rowCount(), 11);
    EXPECT_EQ(text(table, 0, 1), withUnit(" 86.0"));
    EXPECT_EQ(text(table, 1, 1), withUnit(" 68.0"));
    EXPECT_EQ(text(table, 4, 1), withUnit(" 18.0"));
    EXPECT_EQ(text(table, 10, 0), QStringLiteral("D1(Whole.Max - Whole.Min)"));
    EXPECT_EQ(text(table, 10, 1), withUnit(" 18.0"));
    // Without a difference table the difference keeps the table's text colour.
    EXPECT_EQ(colour(table, 10, 1), table->tableTextColor());
}

TEST(TempResultPicture, DifferencesOfThePictureTakeTheirLevelColours)
{
    Units units;
    Fixture fixture;
    const float values[] = {4.9f, 5.0f, 12.0f, 20.0f, 25.0f};
    for (int i = 0; i < 5; ++i)
        fixture.radiometric()->addArithmeticRule(constantDifference(i + 1, "T", 40.0f + values[i], 40.0f));
    auto* diff = fixture.add(new TempDiffTableItemV2(64, 1), 2);
    diff->setRangeList({0.0, 5.0, 10.0, 20.0, 30.0});
    auto* table = fixture.add(new TempResTableItem(32));
    table->setLinkedCell(fixture.page.cell);
    table->attachTempDiffTable();
    ASSERT_EQ(table->rowCount(), 15);
    const QColor expected[] = {kGreen, kBlue, kYellow, kRed, kRed};
    const char* texts[] = {" 4.9", " 5.0", " 12.0", " 20.0", " 25.0"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(colour(table, 10 + i, 1), expected[i]) << i;
        EXPECT_EQ(text(table, 10 + i, 1), withUnit(texts[i])) << i;
    }
    // Rule rows keep the table's text colour.
    EXPECT_EQ(colour(table, 0, 1), table->tableTextColor());
}

// The result table written as XML into the package and read into a new table on the page.
TempResTableItem* throughXml(Fixture& fixture, TempResTableItem* table, ReportTemplatePackage& package)
{
    XmlNode parent(xmlNewNode(nullptr, BAD_CAST "line"));
    xmlNodePtr cell = TempTablesTest::cellElement(table, parent, &package);
    EXPECT_NE(cell, nullptr);
    auto* read = fixture.add(new TempResTableItem(32), 3);
    if (cell)
        EXPECT_TRUE(read->readXml(cell, &package));
    return read;
}

TEST(TempResultPicture, TheClipboardKeepsHiddenResultsAndATemplateShowsTheDefaults)
{
    Units units;
    Fixture fixture;
    fixture.radiometric()->addArithmeticRule(constantDifference(1, "T1", 30.0f, 20.0f));
    fixture.radiometric()->addArithmeticRule(constantDifference(2, "T2", 35.0f, 20.0f));
    auto* table = fixture.add(new TempResTableItem(32));
    table->setLinkedCell(fixture.page.cell);
    ASSERT_EQ(table->rowCount(), 12);
    ResultEntries rules = table->ruleEntries();
    rules[0].fields[2].visible = false;
    rules[2].visible = false;
    table->setRuleEntries(rules);
    ResultEntries differences = table->differenceEntries();
    differences[1].visible = false;
    table->setDifferenceEntries(differences);
    ASSERT_EQ(table->rowCount(), 9);

    ReportTemplatePackage clipboard;
    TempResTableItem* pasted = throughXml(fixture, table, clipboard);
    EXPECT_EQ(pasted->linkedCell(), fixture.page.cell);
    ASSERT_EQ(pasted->rowCount(), 9);
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ(rowTexts(pasted, row), rowTexts(table, row)) << row;
    EXPECT_EQ(text(pasted, 8, 0), QStringLiteral("T2(35.0%1 - 20.0%1)").arg(withUnit("")));

    ReportTemplatePackage art;
    art.setPath("/templates/rules.art");
    TempResTableItem* read = throughXml(fixture, table, art);
    EXPECT_EQ(read->linkedCell(), fixture.page.cell);
    EXPECT_EQ(read->rowCount(), 12);
}

TEST(TempDiffPicture, GearsFollowThePictureOnlyWhenItChangesAndXmlKeepsStoredBoundaries)
{
    Units units;
    Fixture fixture;
    auto* table = fixture.add(new TempDiffTableItemV2(64, 1));
    table->setLinkedCell(fixture.page.cell);
    // The bounds come from the picture's camera range, the boundaries from its gears.
    QList<double> gears;
    ASSERT_TRUE(fixture.page.cell->globalTemperatures(gears));
    ASSERT_EQ(gears.size(), 5);
    EXPECT_EQ(gears.mid(1, 3), QList<double>({2.0, 4.0, 8.0}));
    EXPECT_EQ(table->rangeList(), gears);
    EXPECT_EQ(rowTexts(table, 1), QStringList({"<2.0", "2.0 - 4.0", "4.0 - 8.0", ">8.0"}));

    // The panel's gears stay while the picture is the same, also through its changes.
    table->setRangeList({0.0, 5.0, 10.0, 20.0, 30.0});
    table->setLinkedCell(nullptr);
    table->setLinkedCell(fixture.page.cell);
    fixture.page.cell->notifyLinkedCells();
    EXPECT_EQ(table->rangeList(), QList<double>({0.0, 5.0, 10.0, 20.0, 30.0}));

    // XML: the stored boundaries win over the picture's; the record: the picture's win.
    ReportTemplatePackage package;
    XmlNode parent(xmlNewNode(nullptr, BAD_CAST "line"));
    xmlNodePtr cell = TempTablesTest::cellElement(table, parent, &package);
    ASSERT_NE(cell, nullptr);
    auto* fromXml = fixture.add(new TempDiffTableItemV2(0, 1), 2);
    EXPECT_TRUE(fromXml->readXml(cell, &package));
    EXPECT_EQ(fromXml->linkedCell(), fixture.page.cell);
    EXPECT_EQ(fromXml->rangeList(), QList<double>({0.0, 5.0, 10.0, 20.0, 30.0}));
    auto* fromRecord = fixture.add(new TempDiffTableItemV2(0, 1), 2);
    QDataStream::Status status = QDataStream::Ok;
    EXPECT_EQ(TempTablesTest::readRecordInto(fromRecord, TempTablesTest::recordOf(table), &status),
              TempTablesTest::kSentinel);
    EXPECT_EQ(fromRecord->linkedCell(), fixture.page.cell);
    EXPECT_EQ(fromRecord->rangeList(), gears);

    // Another picture brings its own gears.
    auto* other = new RadiometricCellItem(20, 10);
    fixture.page.page->lineAt(4)->insertCell(other);
    other->setTakedMaterial(rulePicture("/pictures/other.jpg", 1.5f));
    table->setLinkedCell(other);
    EXPECT_EQ(table->rangeList().mid(1, 3), QList<double>({3.0, 6.0, 12.0}));
    EXPECT_EQ(rowTexts(table, 1), QStringList({"<3.0", "3.0 - 6.0", "6.0 - 12.0", ">12.0"}));
}

} // namespace TempTablesPictureTests
