// The picture property tree of the report's property model, filled from a radiometric
// material built in code: identifiers, shown values in the units of the settings, fallbacks,
// the rows of rules and differences, clearing and the two look-ups.
#include "app/model/reportModel/customcellpropertymodel.h"
#include "core/settings/basesetting.h"
#include "core/tags/colortags.h"
#include "tests/app/model/reportModel/reportmaterial_fixture.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStandardItemModel>

#include <cmath>
#include <functional>

using namespace Tarvik;

namespace {

// The degree sign is written as an escape, so the expected text does not depend on the encoding of
// the source file.
const QString kDegC = QStringLiteral("\u00B0C");

// Every item below the item in depth-first order.
void walkTree(QStandardItem* item, const std::function<void(QStandardItem*)>& visit)
{
    // Visits a parent before its children and looks at column 0 only. The starting item itself is
    // not visited, so a caller that needs it must handle it separately.
    for (int r = 0; r < item->rowCount(); ++r) {
        QStandardItem* child = item->child(r, 0);
        visit(child);
        walkTree(child, visit);
    }
}

// The identifiers of the value items of group 5 after "Image", in tree order.
std::vector<int> addedValueIds(const QStandardItemModel* model)
{
    std::vector<int> ids;
    QStandardItem* group = model->item(5, 0);
    // Starts at 1 because row 0 is the fixed "Image" branch; the rows after it are added for rules
    // and differences.
    for (int r = 1; r < group->rowCount(); ++r) {
        walkTree(group->child(r, 0), [&](QStandardItem* item) {
            // Name and value are the two leaves below a row, at rows 0 and 1. A leaf at row 1 is
            // thus a value, whatever its depth in the tree.
            if (!item->hasChildren() && item->row() == 1)
                ids.push_back(item->data(PropertyDataRole).toInt());
        });
    }
    return ids;
}

// Sets the display units for one scope. The units live in the settings and not in the object, so
// without the destructor they would carry over into later tests, also when an assertion leaves the
// test early.
class UnitSettings
{
public:
    // Must run before the model is filled, because the shown texts are made in the units set at
    // that moment.
    UnitSettings(InternationalSetting::TempUnitEnum temp, InternationalSetting::MetricSystemEnum length)
    {
        InternationalSetting().setTempUnit(temp);
        InternationalSetting().setLengthUnit(length);
    }
    // Goes back to Celsius and metres, not to whatever was set before, so tests that make no
    // UnitSettings count on those two.
    ~UnitSettings()
    {
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        InternationalSetting().setLengthUnit(InternationalSetting::Metre);
    }
};

} // namespace

// Names and values use neighbouring identifiers: a value's name has the value's number less one,
// such as 1 for "Emissivity" and 2 for its value. The row above both leaves carries the value's
// number.
TEST(PicturePropertyTree, TheGroupsAndFixedRowsCarryTheirIdentifiersAndStartEmpty)
{
    CustomCellPropertyModel model;
    const QStandardItemModel* tree = model.pictureModel();
    ASSERT_EQ(tree->rowCount(), 6);
    EXPECT_EQ(tree->item(0, 0)->text(), QStringLiteral("Measurement parameters"));
    EXPECT_EQ(tree->item(5, 0)->text(), QStringLiteral("Temperatures"));
    // Group headings hold no identifier, which lets other code tell them from property rows.
    EXPECT_FALSE(tree->item(0, 0)->data(PropertyDataRole).isValid());
    // One list per group, in tree order. The sixth group is checked separately below because its
    // rows lie one level deeper, under "Image".
    const std::vector<std::vector<int>> valueIds = {
        {2, 4, 6, 8, 10}, {51, 53}, {101, 103}, {151, 153, 155}, {201, 203, 205, 207}};
    for (size_t g = 0; g < valueIds.size(); ++g) {
        QStandardItem* group = tree->item(int(g), 0);
        ASSERT_EQ(group->rowCount(), int(valueIds[g].size()));
        for (size_t r = 0; r < valueIds[g].size(); ++r) {
            QStandardItem* row = group->child(int(r), 0);
            EXPECT_EQ(row->data(PropertyDataRole).toInt(), valueIds[g][r]);
            EXPECT_EQ(row->child(0, 0)->data(PropertyDataRole).toInt(), valueIds[g][r] - 1);
            EXPECT_EQ(row->child(1, 0)->data(PropertyDataRole).toInt(), valueIds[g][r]);
            EXPECT_EQ(row->child(1, 0)->text(), QString());
            EXPECT_EQ(row->data(PropertyLabelRole).toString(), row->text() + QStringLiteral(" : "));
        }
    }
    QStandardItem* image = tree->item(5, 0)->child(0, 0);
    EXPECT_EQ(image->text(), QStringLiteral("Image"));
    ASSERT_EQ(image->rowCount(), 4);
    // The spacing around the colon differs between the maximum and the other three names, and
    // these texts are compared exactly.
    EXPECT_EQ(image->child(0, 0)->child(0, 0)->text(), QStringLiteral("Image : Maximum"));
    EXPECT_EQ(image->child(3, 0)->child(0, 0)->text(), QStringLiteral("Image: Centre"));
    EXPECT_EQ(image->child(1, 0)->data(PropertyLabelRole).toString(), QStringLiteral("Image: Minimum : "));
    // The four "Image" rows run 251, 253, 255, 257, so the row at index 3 has 251 + 2 * 3 = 257.
    EXPECT_EQ(image->child(3, 0)->data(PropertyDataRole).toInt(), 257);

    EXPECT_EQ(model.getPropertyName(1), QStringLiteral("Emissivity"));
    // An empty value and an unknown identifier give the same empty string, so a caller cannot tell
    // them apart by the result.
    EXPECT_EQ(model.getPropertyName(2), QString());
    EXPECT_EQ(model.getPropertyName(999), QString());
    // The filtered look-up works with the value's number and returns the whole label. The number
    // of the name finds nothing there.
    EXPECT_EQ(model.getFilteredPropertyName(2), QStringLiteral("Emissivity : "));
    EXPECT_EQ(model.getFilteredPropertyName(1), QString());
}

TEST(PicturePropertyTree, AMaterialFillsEveryValueInTheUnitsOfTheSettings)
{
    // Feet are chosen so that the distance has to be converted: 5 m * 3.2808 is 16.404, shown as
    // "16.4ft".
    UnitSettings units(InternationalSetting::Celsius, InternationalSetting::Foot);
    auto material = ReportModelFixtures::radiometricMaterial();
    CustomCellPropertyModel model;
    model.setPictureFacts(picturePropertyFactsOf(material.get(), true));

    // Formatted in local time, like the shown text, so the test does not depend on the machine's
    // time zone.
    const QString shot = QDateTime::fromSecsSinceEpoch(1614834367).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The leading space, "~" or ">" is part of the shown text and has to match as well.
    const std::vector<std::pair<int, QString>> expected = {
        {2, QStringLiteral("0.95")},
        {4, QStringLiteral("16.4ft")}, // 5 m
        {6, QStringLiteral("21.5") + kDegC},
        {8, QStringLiteral("18.2") + kDegC},
        {10, QStringLiteral("60%")},
        {51, QStringLiteral("0.85")},
        {53, QStringLiteral("12.5") + kDegC},
        {101, longitudeText(12.5f) + QLatin1Char(' ') + latitudeText(-33.25f)},
        {103, QStringLiteral("East")},
        {151, QStringLiteral("TK-640")},
        {153, QStringLiteral("SN0000123")},
        {155, QStringLiteral("2.5")},
        {201, QStringLiteral("IR_0042.jpg")},
        {203, QStringLiteral("32*24")},
        {205, QStringLiteral("3.00 M")},
        {207, shot},
        {251, QStringLiteral(" 48.5") + kDegC},
        {253, QStringLiteral("~12.2") + kDegC},
        {255, QStringLiteral(" 30.5") + kDegC},
        {257, QStringLiteral(">31.5") + kDegC},
    };
    for (const auto& row : expected)
        EXPECT_EQ(model.getPropertyName(row.first), row.second) << row.first;
    EXPECT_EQ(model.getFilteredPropertyName(2), QStringLiteral("Emissivity : 0.95"));
    EXPECT_EQ(model.getFilteredPropertyName(251), QStringLiteral("Image : Maximum :  48.5") + kDegC);
    EXPECT_EQ(model.getFilteredPropertyName(257), QStringLiteral("Image: Centre : >31.5") + kDegC);
    EXPECT_EQ(model.getFilteredPropertyName(1), QString());

    // Rule rows: P1, P2 and R1 (type 9 is not listed), each maximum, minimum and average.
    std::vector<int> ids = addedValueIds(model.pictureModel());
    // Rule values start at 1001 and go up by 2, three to a rule. The minimum of R1, the third
    // rule, is 1001 + 2 * 6 + 2 = 1015. Differences have their own range from 2001.
    const std::vector<int> expectedIds = {1001, 1003, 1005, 1007, 1009, 1011, 1013, 1015, 1017, 2001};
    EXPECT_EQ(ids, expectedIds);
    QStandardItem* group = model.pictureModel()->item(5, 0);
    // "Image", three rules and one difference make five rows.
    ASSERT_EQ(group->rowCount(), 5);
    EXPECT_EQ(group->child(1, 0)->text(), QStringLiteral("P1"));
    EXPECT_EQ(group->child(3, 0)->text(), QStringLiteral("R1"));
    EXPECT_EQ(model.getPropertyName(1008), QStringLiteral("P2: Minimum"));
    EXPECT_EQ(model.getPropertyName(1009), QStringLiteral(" 20.5") + kDegC);
    EXPECT_EQ(model.getFilteredPropertyName(1015), QStringLiteral("R1: Minimum : <15.5") + kDegC);
    EXPECT_EQ(model.getFilteredPropertyName(1001), QStringLiteral("P1: Maximum :  36.5") + kDegC);
    // The difference row: the title with its operands, the value already in the display unit.
    EXPECT_EQ(model.getPropertyName(2000), QStringLiteral("D1(P1.Max - P2.Min)"));
    // The operands shown above are 36.5 for the maximum of P1 and 20.5 for the minimum of P2, and
    // 36.5 - 20.5 = 16.0.
    EXPECT_EQ(model.getPropertyName(2001), QStringLiteral(" 16.0") + kDegC);
    EXPECT_EQ(model.getFilteredPropertyName(2001), QStringLiteral("D1(P1.Max - P2.Min):  16.0") + kDegC);

    // A second call numbers the rows the same way.
    model.setPictureFacts(picturePropertyFactsOf(material.get(), true));
    EXPECT_EQ(addedValueIds(model.pictureModel()), expectedIds);
    // The added rows are replaced and not appended; otherwise the second call would leave nine
    // rows.
    EXPECT_EQ(model.pictureModel()->item(5, 0)->rowCount(), 5);
}

// Each case spoils one fact of a complete set and checks the one text that depends on it.
TEST(PicturePropertyTree, MissingDataShowsTheFallbacks)
{
    CustomCellPropertyModel model;
    // The description is printed when a check fails, the function changes a copy of the facts, and
    // the identifier says which value must then show the given text.
    struct Case
    {
        const char* what;
        std::function<void(PicturePropertyFacts&)> change;
        int id;
        QString shown;
    };
    // Missing data does not always read "Unknown". A lens factor of 0 shows "1", but without a
    // measurement record the same value 155 is "Unknown", and a file size of 0 is shown as "0.00
    // M". One zero coordinate is enough to make the whole position unknown. NaN has its own case
    // because it does not compare equal to 0.
    const std::vector<Case> cases = {
        {"time 0", [](PicturePropertyFacts& f) { f.shootTime = 0; }, 207, QStringLiteral("Unknown")},
        {"time -1", [](PicturePropertyFacts& f) { f.shootTime = -1; }, 207, QStringLiteral("Unknown")},
        {"time FFCE7B4D", [](PicturePropertyFacts& f) { f.shootTime = 4291722061LL; }, 207, QStringLiteral("Unknown")},
        {"longitude 0", [](PicturePropertyFacts& f) { f.position.dLongitude = 0.0; }, 101, QStringLiteral("Unknown")},
        {"latitude 0", [](PicturePropertyFacts& f) { f.position.dLatitude = 0.0; }, 101, QStringLiteral("Unknown")},
        {"latitude out of range", [](PicturePropertyFacts& f) { f.position.dLatitude = 95.0; }, 101,
         QStringLiteral("Unknown")},
        {"direction 0", [](PicturePropertyFacts& f) { f.position.dDirection = 0.0; }, 103, QStringLiteral("Unknown")},
        {"direction NaN", [](PicturePropertyFacts& f) { f.position.dDirection = std::nan(""); }, 103,
         QStringLiteral("Unknown")},
        {"lens 0", [](PicturePropertyFacts& f) { f.lensMagnification = 0.0f; }, 155, QStringLiteral("1")},
        {"no measurement record", [](PicturePropertyFacts& f) { f.hasMeasureParams = false; }, 155,
         QStringLiteral("Unknown")},
        {"size 0", [](PicturePropertyFacts& f) { f.fileSize = 0; }, 205, QStringLiteral("0.00 M")},
        {"resolution", [](PicturePropertyFacts& f) { f.thermalWidth = 320; f.thermalHeight = 240; }, 203,
         QStringLiteral("320*240")},
    };
    auto material = ReportModelFixtures::radiometricMaterial();
    const PicturePropertyFacts base = picturePropertyFactsOf(material.get(), true);
    for (const Case& c : cases) {
        // Starts again from the full facts, so the change of one case cannot hide or cause the
        // result of the next.
        PicturePropertyFacts facts = base;
        c.change(facts);
        model.setPictureFacts(facts);
        EXPECT_EQ(model.getPropertyName(c.id), c.shown) << c.what;
    }
    // Not analysed yet: no position, instrument texts or rules.
    model.setPictureFacts(picturePropertyFactsOf(material.get(), false));
    // The two kinds of missing data look different: the position falls back to "Unknown" while the
    // instrument text is simply empty.
    EXPECT_EQ(model.getPropertyName(101), QStringLiteral("Unknown"));
    EXPECT_EQ(model.getPropertyName(151), QString());
    EXPECT_EQ(model.pictureModel()->item(5, 0)->rowCount(), 2); // "Image" and the difference
}

// One model is reused for several pictures, so a value that the next picture lacks has to be
// blanked actively or the previous picture's number would stay visible.
TEST(PicturePropertyTree, ClearingAndAPictureWithoutWholePictureRuleLeaveNoOldValues)
{
    auto material = ReportModelFixtures::radiometricMaterial();
    CustomCellPropertyModel model;
    model.setPictureFacts(picturePropertyFactsOf(material.get(), true));
    // Makes sure there is an old value to lose; otherwise the blank checks below would prove
    // nothing.
    ASSERT_EQ(model.getPropertyName(251), QStringLiteral(" 48.5") + kDegC);

    // The next picture has no whole-picture rule: its values are blank, not the last ones.
    PicturePropertyFacts second = picturePropertyFactsOf(material.get(), true);
    second.rules.erase(second.rules.begin()); // the whole-picture rule, id 0
    // Confirms that the erased entry really was the whole-picture rule and that no other rule
    // takes its place.
    ASSERT_EQ(second.globalRule(), nullptr);
    model.setPictureFacts(second);
    for (int id : {251, 253, 255, 257})
        EXPECT_EQ(model.getPropertyName(id), QString()) << id;
    // The label returns to the name and its separator, not just the value leaf to an empty text.
    EXPECT_EQ(model.getFilteredPropertyName(251), QStringLiteral("Image : Maximum : "));
    EXPECT_EQ(model.getFilteredPropertyName(253), QStringLiteral("Image: Minimum : "));

    // Filled again first, so that clearing has rule and difference rows to remove and values to
    // blank.
    model.setPictureFacts(picturePropertyFactsOf(material.get(), true));
    model.clearPropertyValues();
    QStandardItem* group = model.pictureModel()->item(5, 0);
    ASSERT_EQ(group->rowCount(), 1);
    EXPECT_EQ(group->child(0, 0)->text(), QStringLiteral("Image"));
    int values = 0;
    for (int g = 0; g < model.pictureModel()->rowCount(); ++g) {
        walkTree(model.pictureModel()->item(g, 0), [&](QStandardItem* item) {
            // Property rows are the items with both children and an identifier. This leaves out
            // the headings above them and the leaves below them.
            if (item->hasChildren() && item->data(PropertyDataRole).isValid()) {
                EXPECT_TRUE(item->data(PropertyLabelRole).toString().endsWith(QStringLiteral(" : ")))
                    << item->text().toStdString();
                EXPECT_EQ(item->child(1, 0)->text(), QString()) << item->text().toStdString();
                ++values;
            }
        });
    }
    // The fixed groups have 5 + 2 + 2 + 3 + 4 = 16 rows and "Image" has 4. The count also fails if
    // the walk found no rows and so checked nothing.
    EXPECT_EQ(values, 20);
    // The row of this identifier was removed by clearing, so the look-up finds no item and answers
    // with an empty string.
    EXPECT_EQ(model.getPropertyName(1001), QString());

    // Facts without a material clear the tree as well.
    model.setPictureFacts(picturePropertyFactsOf(material.get(), true));
    // The model is filled just before, so the empty results show that facts made from a null
    // material removed the old ones.
    model.setPictureFacts(picturePropertyFactsOf(nullptr, true));
    EXPECT_EQ(model.pictureModel()->item(5, 0)->rowCount(), 1);
    EXPECT_EQ(model.getPropertyName(2), QString());
}
