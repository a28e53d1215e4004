// The curve and histogram chart cells: the chart each draws through the kit (read back with
// the kit's description), the values against an independent conversion and binning on uneven
// samples, the picture kept in the byte cache, the rule link in XML and in the binary form, and
// what the cells do when their picture cell changes, goes or is taken off the page.
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/reportCell/chartcellsupport.h"
#include "app/ui/ExportReport/reportCell/curvechartitem.h"
#include "app/ui/ExportReport/reportCell/histogramchartitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "core/cache/commonfreecache.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "platform/chartkit/chartkit.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLocale>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

using namespace Tarvik;

namespace {

// Runs the curve and histogram cells without real measurements: the fixture answers their
// questions about rules from a map of fake rules per picture cell, gives them a cache of its own
// and captures every chart as it is drawn. A test fills the map, links a chart cell to a picture
// cell or announces a change, and then compares the cell's state, the captured chart and the
// cached PNG with numbers worked out separately. The map has to be filled before linking, since
// linking picks a rule and reads its samples at once. Cache, rule source and inspector are global,
// so TearDown removes them and sets the unit back to Celsius.
struct FakeRule
{
    // Decides who takes the rule: the curve draws types 3 and 8 and passes over 1, while the tests
    // give the histogram 1, 5 and 8.
    int type = 3;
    std::vector<int32_t> samples;
};

// The rules of picture cells as the chart cells read them, and the last chart they drew.
class ChartCellsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The chart code gets a pointer to the fixture's member, which TearDown withdraws before
        // the member is destroyed.
        setChartCacheForTesting(&cache);
        // Two callbacks make up the source: the first lists a picture's rules by id and type, the
        // second copies the samples of one rule. Both look at the map on each call, so a test can
        // change rules between two draws.
        setChartRuleSource({[this](RadiometricCellItem* cell, std::vector<ChartRuleBrief>* rules) {
                                const auto found = pictures.find(cell);
                                // A picture that is not in the map counts as having no readable
                                // rules, which differs from an entry with an empty list.
                                if (found == pictures.end())
                                    return false;
                                // The map is sorted, so ids are handed over in ascending order.
                                for (const auto& rule : found->second)
                                    rules->push_back({rule.first, rule.second.type});
                                return true;
                            },
                            [this](RadiometricCellItem* cell, uint32_t id, std::vector<int32_t>* samples) {
                                const auto found = pictures.find(cell);
                                // Tests for the id first, because at() would throw for a missing
                                // one.
                                if (found == pictures.end() || !found->second.count(id))
                                    return false;
                                *samples = found->second.at(id).samples;
                                return true;
                            }});
        setChartInspector([this](XYChart* chart) {
            // Counted per drawn chart, which lets a test tell a redraw from a picture taken out of
            // the cache.
            ++drawn;
            // Everything needed is copied here, so no test has to hold on to the chart after the
            // call.
            described = Chart::TestControl::describe(chart);
            layerValues.clear();
            for (int i = 0; i < chart->getLayerCount(); ++i) {
                // An entry is pushed for a layer without data too, as an empty vector, so that
                // index i in layerValues still means layer i.
                Layer* layer = chart->getLayerByZ(i);
                layerValues.push_back(layer->getDataSetCount() ? layer->getDataSetByZ(0)->data()
                                                               : std::vector<double>());
            }
        });
    }
    void TearDown() override
    {
        // The inspector and the rule source capture this fixture, so they must be gone before it
        // is.
        setChartInspector({});
        setChartRuleSource({});
        setChartCacheForTesting(nullptr);
        // The unit is a program-wide setting; left at Fahrenheit it would change the numbers of
        // the next test.
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
    }

    // The PNG the cache holds under the id, decoded.
    QImage cachedImage(int id)
    {
        // No entry gives a null image, so a comparison of sizes fails instead of reading missing
        // bytes.
        std::vector<uint8_t> data;
        if (!cache.copyResource(id, data))
            return QImage();
        // Naming the format means that bytes of another kind give a null image, so this also
        // proves that PNG was stored.
        return QImage::fromData(data.data(), int(data.size()), "PNG");
    }

    CommonFreeCache cache{64 * 1024 * 1024, 0};
    // Keyed by the cell's address. A test that deletes a picture erases its entry first, so no
    // dead address is left as a key.
    std::map<RadiometricCellItem*, std::map<uint32_t, FakeRule>> pictures;
    int drawn = 0;
    Chart::TestControl::Description described;
    std::vector<std::vector<double>> layerValues;
};

// A profile that rises and falls unevenly, in 1/8192 degree.
std::vector<int32_t> unevenProfile(int count)
{
    std::vector<int32_t> samples;
    // Sample 0 is 8192 * 20 = 163840, or 20 degrees. The sine moves the value by up to 7.5 either
    // way, the remainders add up to 2.22 and take off up to 2.6, so the profile stays between 9.9
    // and 29.72 degrees.
    for (int i = 0; i < count; ++i)
        samples.push_back(int32_t(8192 * (20.0 + 7.5 * std::sin(i * 0.11) + (i % 7) * 0.37 - (i % 3) * 1.3)));
    return samples;
}

// The display value of a raw sample, written out from the unit definitions.
double referenceValue(int32_t raw, int unit)
{
    // The steps through float are deliberate: the results are compared to within a few units in
    // the last place, so rounding at another point could show.
    const float celsius = float(raw) / 8192.0f;
    const double truncated = std::trunc(double(celsius) * 8192.0) / 8192.0;
    // Unit 1 adds an offset slightly under 273.15: a raw 0 becomes 273.1499.
    if (unit == 1)
        return double(float(truncated + 273.14990234375));
    // Unit 2 uses a factor slightly under 1.8, so 30 degrees gives about 85.998 and not 86.
    if (unit == 2)
        return double(float(truncated) * 1.7999267578125f + 32.0f);
    // Unit 0 passes through without the truncated value.
    return double(celsius);
}

// The caller keeps the result for as long as it reads the node; the whole subtree is then freed
// with it. A null node is left alone.
std::unique_ptr<xmlNode, void (*)(xmlNodePtr)> owned(xmlNodePtr node)
{
    return {node, xmlFreeNode};
}

// Builds a property element with one child of the given name and text. It belongs to no document,
// so the caller has to free it, which is why the tests wrap it in owned().
xmlNodePtr propertyWith(const char* name, const char* text)
{
    xmlNodePtr property = xmlNewNode(nullptr, BAD_CAST "property");
    appendXmlChild(property, newXmlTextElement(name, std::string(text)));
    return property;
}

QString unitTitle(int unit)
{
    return QStringLiteral("(") + temperatureUnitSymbol(unit) + QStringLiteral(")");
}

// Changes the default locale for one scope. The member is initialised before the constructor's
// body runs, and a default-constructed QLocale is the current default, so it holds the old locale
// by the time the new one is set.
class DefaultLocale
{
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

TEST_F(ChartCellsTest, TheCurveOfA64By58CellIsDrawnAtHalfSizeAndCachedAtTheCellsSize)
{
    RadiometricCellItem picture(20, 10);
    pictures[&picture][2] = {1, unevenProfile(40)};    // an area: not a curve
    pictures[&picture][5] = {8, unevenProfile(120)};   // a polyline
    pictures[&picture][9] = {3, unevenProfile(60)};
    // Made after the picture and so destroyed before it, which keeps the link valid for the
    // curve's whole life.
    CurveChartItem curve(64, 58);
    EXPECT_EQ(curve.type(), 65805);
    for (int id : {65728, 65729, 65730, 65731, 65792, 65794, 65805})
        EXPECT_TRUE(curve.isTypeOf(id)) << id;
    EXPECT_EQ(curve.cellKind(), 13);
    EXPECT_EQ(curve.typeName(), "curveChartCell");
    EXPECT_EQ(curve.linkedRule(), -1);
    // A unit is 26 px wide and 10 px high: 64 * 26 = 1664 and 58 * 10 = 580.
    ASSERT_EQ(curve.rectInParent().size(), QSizeF(1664, 580));

    curve.setLinkedCell(&picture);
    // Rule 2 has the smallest id but is no line, so 5, the smallest of the line rules, is taken.
    EXPECT_EQ(curve.linkedRule(), 5);
    EXPECT_EQ(described.size, QSize(866, 290));
    // Leaves 40 px on the left, 30 above, 866 - 40 - 816 = 10 on the right and 290 - 30 - 230 = 30
    // below.
    EXPECT_EQ(described.plotArea, QRect(40, 30, 816, 230));
    EXPECT_EQ(described.yAxis.title, unitTitle(0));
    ASSERT_EQ(described.layers.size(), 1u);
    const auto& layer = described.layers[0];
    EXPECT_EQ(layer.kind, QStringLiteral("line"));
    EXPECT_EQ(layer.lineWidth, 2);
    EXPECT_EQ(layer.xCount, 120);
    // Samples are plotted at their position counted from 1, so 120 samples run from 1 to 120.
    EXPECT_DOUBLE_EQ(layer.xFirst, 1.0);
    EXPECT_DOUBLE_EQ(layer.xLast, 120.0);
    ASSERT_EQ(layer.dataSets.size(), 1u);
    EXPECT_EQ(layer.dataSets[0].colour, 0x5588cc);
    EXPECT_EQ(layer.dataSets[0].name, QStringLiteral("aaa"));

    // The cache holds PNG bytes of the cell's size; painting uses them without drawing again.
    const QImage stored = cachedImage(curve.pictureCache().id());
    // Stored at the cell's 1664 x 580, not at the 866 x 290 it was drawn at.
    EXPECT_EQ(stored.size(), QSize(1664, 580));
    // From here on a rise in the count means that painting drew the chart afresh.
    const int before = drawn;
    EXPECT_EQ(curve.viewPixmap().size(), QSize(1664, 580));
    EXPECT_EQ(curve.viewPixmap().size(), QSize(1664, 580));
    EXPECT_EQ(drawn, before);
    // The picture just stored is painted without decoding its bytes again.
    EXPECT_EQ(curve.pictureCache().decodeCount(), 0);
    // A lost entry is drawn and stored again.
    cache.remove(curve.pictureCache().id());
    EXPECT_EQ(curve.viewPixmap().size(), QSize(1664, 580));
    EXPECT_EQ(drawn, before + 1);
    // The id is asked for again, so the check does not rely on the new entry having the old id.
    EXPECT_EQ(cachedImage(curve.pictureCache().id()).size(), QSize(1664, 580));
    // The document gets the chart at its working size.
    EXPECT_EQ(curve.exportPixmap().size(), QSize(866, 290));
}

TEST_F(ChartCellsTest, CurveValuesFollowTheTemperatureUnit)
{
    RadiometricCellItem picture(20, 10);
    std::vector<int32_t> profile = unevenProfile(120);
    // A raw 0 makes the offsets visible by themselves: 32 in Fahrenheit and 273.1499 in Kelvin.
    profile[0] = 0;
    pictures[&picture][3] = {3, profile};
    CurveChartItem curve(64, 58);
    for (int unit : {0, 1, 2}) {
        // The setting is changed before the cell is told, because the cell converts by the setting
        // that is then in force.
        InternationalSetting().setTempUnit(InternationalSetting::TempUnitEnum(unit));
        // In the first round the cell is not linked yet and linking draws the curve. For units 1
        // and 2 this call alone has to bring the new values.
        curve.tempUnitChanged(0, unit);
        if (unit == 0)
            curve.setLinkedCell(&picture);
        ASSERT_EQ(layerValues.size(), 1u) << unit;
        ASSERT_EQ(layerValues[0].size(), profile.size()) << unit;
        for (std::size_t i = 0; i < profile.size(); ++i)
            ASSERT_DOUBLE_EQ(layerValues[0][i], referenceValue(profile[i], unit)) << unit << " " << i;
    }
    // The loop ended with unit 2, so these are the Fahrenheit values.
    EXPECT_DOUBLE_EQ(layerValues[0][0], double(32.0f));
    InternationalSetting().setTempUnit(InternationalSetting::Kelvin);
    // No unit change is announced this time: a redraw reads the setting afresh, for the axis title
    // too.
    curve.redraw();
    EXPECT_DOUBLE_EQ(layerValues[0][0], double(273.1499f));
    EXPECT_EQ(described.yAxis.title, unitTitle(1));
}

TEST_F(ChartCellsTest, TheCurvesRuleIsStoredAsPlainDecimalAndReadAlsoInTheLocalesForm)
{
    RadiometricCellItem picture(20, 10);
    pictures[&picture][3] = {3, unevenProfile(30)};
    pictures[&picture][1234] = {3, unevenProfile(50)};
    pictures[&picture][7] = {1, unevenProfile(10)};
    // In German the dot groups thousands, so 1234 would be written as 1.234 if the locale were
    // used for writing.
    DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    CurveChartItem curve(64, 58);
    curve.setLinkedCell(&picture);
    ASSERT_EQ(curve.linkedRule(), 3);
    // Linking chose rule 3, the smallest line rule; the curve is emptied and given 1234, whose
    // digits would show a group separator.
    curve.clearSeries();
    curve.setLinkedRule(1234);
    ASSERT_EQ(curve.linkedRule(), 1234);
    auto written = owned(curve.propertyXml(nullptr));
    EXPECT_EQ(xmlChildText(written.get(), "linkRule"), "1234");

    struct Row
    {
        const char* text;
        int rule;
    };
    const Row rows[] = {
        {"1234", 1234}, {"1.234", 1234}, {"3", 3},
        {"-1", -1},                      // selects nothing
        {"7", -1},                       // not a line
        {"x", -1},                       // rule 0, which the picture does not have
    };
    for (const Row& row : rows) {
        CurveChartItem reader(64, 58);
        // Linking alone already selects rule 3. The rows that expect -1 therefore show that
        // reading replaces this choice even when the value read cannot be used.
        reader.setLinkedCell(&picture);
        auto property = owned(propertyWith("linkRule", row.text));
        EXPECT_TRUE(reader.readPropertyXml(property.get(), nullptr));
        EXPECT_EQ(reader.linkedRule(), row.rule) << row.text;
    }
    // With no property element to read, the cell reports failure.
    CurveChartItem reader(64, 58);
    EXPECT_FALSE(reader.readPropertyXml(nullptr, nullptr));
}

TEST_F(ChartCellsTest, ACurveIsEmptiedAndUnlinkedWhenItsPictureGoesButOnlyEmptiedWhenItIsRemoved)
{
    // On the heap, because the test has to destroy the picture while both curves are still alive.
    auto* picture = new RadiometricCellItem(20, 10);
    pictures[picture][4] = {3, unevenProfile(80)};
    CurveChartItem destroyed(64, 58);
    CurveChartItem removed(64, 58);
    destroyed.setLinkedCell(picture);
    removed.setLinkedCell(picture);
    ASSERT_FALSE(destroyed.pixmap().isNull());

    // Taken off the page but not destroyed: the link stays, and the one series stays as an entry
    // without samples.
    removed.subjectRemoved(picture);
    EXPECT_EQ(removed.linkedCell(), picture);
    ASSERT_EQ(removed.series().size(), 1u);
    EXPECT_TRUE(removed.series().begin()->second.samples.empty());
    EXPECT_TRUE(removed.pixmap().isNull());
    EXPECT_TRUE(removed.viewPixmap().isNull());
    // The document then gets the default picture.
    EXPECT_FALSE(removed.exportPixmap().isNull());
    // The default picture has a size of its own, which tells it from a chart drawn without data.
    EXPECT_NE(removed.exportPixmap().size(), QSize(866, 290));

    // A change of the picture keeps the stored (empty) series.
    picture->notifyLinkedCells();
    // The rule still has samples, so a curve that read them again here would be drawn.
    EXPECT_TRUE(removed.pixmap().isNull());
    // A picture cell that loses its line rules empties the curve.
    pictures[picture][4].type = 1;
    // Editing the map tells nobody; the cells look again when the picture notifies them.
    picture->notifyLinkedCells();
    EXPECT_TRUE(destroyed.series().empty());
    pictures[picture][4].type = 3;
    // Linking the same cell a second time is not skipped: it reads the rules anew and finds 4
    // again.
    destroyed.setLinkedCell(picture);
    ASSERT_EQ(destroyed.linkedRule(), 4);

    // Erased first, so the rule source finds nothing for this cell if it is asked while the cell
    // is being destroyed.
    pictures.erase(picture);
    delete picture;
    EXPECT_EQ(destroyed.linkedCell(), nullptr);
    EXPECT_TRUE(destroyed.series().empty());
    EXPECT_EQ(destroyed.linkedRule(), -1);
    EXPECT_TRUE(destroyed.viewPixmap().isNull());
    // The curve emptied earlier was still linked, so it too must let go of the dead cell.
    EXPECT_EQ(removed.linkedCell(), nullptr);
}

TEST_F(ChartCellsTest, BinaryRecordsOfBothChartsLinkThroughThePageAndFailedOnesChangeNothing)
{
    ContentPageItemObj page;
    auto* picture = new RadiometricCellItem(20, 10);
    // Put in front of the picture so that the picture is second in its line; a record that lost
    // the position would not find it.
    page.lineAt(0)->insertCell(new ReportCellTest::TestCell(5, 8, 8));
    page.lineAt(0)->insertCell(picture);
    // Rule 6 is what linking would pick. The cells are set to 8, so a copy that shows 8 must have
    // it from the record.
    pictures[picture][6] = {3, unevenProfile(70)};
    pictures[picture][8] = {8, unevenProfile(90)};
    auto* curve = new CurveChartItem(64, 58);
    auto* histogram = new HistogramChartItem(32, 52);
    page.lineAt(1)->insertCell(curve);
    page.lineAt(2)->insertCell(histogram);
    curve->setLinkedCell(picture);
    curve->clearSeries();
    curve->setLinkedRule(8);
    histogram->setLinkedCell(picture);
    histogram->setLinkedRule(8);

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Writer and reader must prepare their streams in the same way, or the records would be
        // read in a different format.
        prepareReportStream(out);
        curve->serialize(out);
        histogram->serialize(out);
        // Written after both records: it comes back intact only if the two readers consumed
        // exactly what was written.
        out << qint32(0x5e471e1);
    }
    auto* curveCopy = new CurveChartItem(10, 10);
    auto* histogramCopy = new HistogramChartItem(10, 10);
    // The copies join the page before they are read, because the linked picture is found through
    // it.
    page.lineAt(3)->insertCell(curveCopy);
    page.lineAt(4)->insertCell(histogramCopy);
    QDataStream in(bytes);
    prepareReportStream(in);
    curveCopy->deserialize(in);
    histogramCopy->deserialize(in);
    qint32 sentinel = 0;
    in >> sentinel;
    EXPECT_EQ(sentinel, 0x5e471e1);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(curveCopy->linkedCell(), picture);
    EXPECT_EQ(curveCopy->linkedRule(), 8);
    // The copies started at 10 x 10, so an equal size must have come from the record.
    EXPECT_EQ(curveCopy->maximumUnitSize(), curve->maximumUnitSize());
    EXPECT_EQ(histogramCopy->linkedCell(), picture);
    EXPECT_EQ(histogramCopy->linkedRule(), 8u);
    EXPECT_EQ(histogramCopy->samples(), pictures[picture][8].samples);

    // Every cut of the records leaves a fresh cell as it was.
    for (int cut = 0; cut < bytes.size() - 4; ++cut) {
        CurveChartItem freshCurve(10, 10);
        HistogramChartItem freshHistogram(10, 10);
        QDataStream partial(bytes.left(cut));
        prepareReportStream(partial);
        freshCurve.deserialize(partial);
        // The cut fell into the curve's record: the cell must still have the 10 x 10 units it was
        // made with, which is 260 x 100 px. The histogram is not tried, as the stream has already
        // failed.
        if (partial.status() != QDataStream::Ok) {
            EXPECT_EQ(freshCurve.rectInParent().size(), QSizeF(260, 100)) << cut;
            continue;
        }
        // The curve's record was whole, so the cut lies in the histogram's, possibly right at its
        // start, and this read has to fail.
        freshHistogram.deserialize(partial);
        EXPECT_NE(partial.status(), QDataStream::Ok) << cut;
        EXPECT_EQ(freshHistogram.rectInParent().size(), QSizeF(260, 100)) << cut;
        EXPECT_TRUE(freshHistogram.samples().empty()) << cut;
    }
}

TEST_F(ChartCellsTest, HistogramGroupsAndBarsOfThreeSamples)
{
    RadiometricCellItem picture(20, 10);
    // The raw values stand for 0, 1 and 2 degrees, at 8192 to the degree.
    pictures[&picture][1] = {1, {0, 8192, 16384}};
    HistogramChartItem histogram(32, 52);
    EXPECT_EQ(histogram.type(), 65799);
    EXPECT_EQ(histogram.cellKind(), 7);
    EXPECT_EQ(histogram.typeName(), "histogramChartCell");
    EXPECT_EQ(histogram.groupCount(), 25);
    // Set before linking, so the chart is computed with two groups from the start.
    histogram.setGroupCount(2);
    histogram.setLinkedCell(&picture);
    ASSERT_EQ(histogram.groups().size(), 2u);
    // The groups span 0 to 1 and 1 to 2 degrees. The sample 1 lies on the border and goes to the
    // upper group, as does the maximum 2: one of three samples below, two above.
    EXPECT_NEAR(histogram.groups()[0], 100.0 / 3, 1e-9);
    EXPECT_NEAR(histogram.groups()[1], 200.0 / 3, 1e-9);
    ASSERT_EQ(described.layers.size(), 2u);
    EXPECT_EQ(described.layers[0].kind, QStringLiteral("bar"));
    // Bars stand in the middle of their groups, 0.5 and 1.5, while the axis runs over the full 0
    // to 2.
    EXPECT_DOUBLE_EQ(described.layers[0].xFirst, 0.5);
    EXPECT_DOUBLE_EQ(described.layers[0].xLast, 1.5);
    EXPECT_EQ(described.layers[0].dataSets[0].colour, 0x4d69f4);
    EXPECT_EQ(described.layers[1].kind, QStringLiteral("line"));
    // The second layer is a line without data, so code that reads a first data set must check that
    // there is one.
    EXPECT_TRUE(described.layers[1].dataSets.empty());
    EXPECT_DOUBLE_EQ(described.xAxis.lo, 0.0);
    EXPECT_DOUBLE_EQ(described.xAxis.hi, 2.0);
    EXPECT_EQ(described.xAxis.title, unitTitle(0));
    EXPECT_EQ(described.yAxis.title, QStringLiteral("(%)"));
    // 32 x 52 units: 832 x 520 px, drawn at 433 x 260 with a plot area 378 x 200.
    EXPECT_EQ(described.size, QSize(433, 260));
    EXPECT_EQ(described.plotArea, QRect(40, 30, 378, 200));
    EXPECT_EQ(cachedImage(histogram.pictureCache().id()).size(), QSize(832, 520));
    EXPECT_EQ(histogram.viewPixmap().size(), QSize(832, 520));
}

TEST_F(ChartCellsTest, HistogramGroupsOfUnevenSamplesMatchAReferenceBinning)
{
    RadiometricCellItem picture(20, 10);
    // 997 samples, so the shares do not come out as round percentages.
    const std::vector<int32_t> samples = unevenProfile(997);
    pictures[&picture][12] = {5, samples};
    for (int count : {2, 7, 25, 64}) {
        HistogramChartItem histogram(32, 52);
        histogram.setGroupCount(count);
        histogram.setLinkedCell(&picture);
        const int32_t lo = *std::min_element(samples.begin(), samples.end());
        const int32_t hi = *std::max_element(samples.begin(), samples.end());
        // Counted apart from the cell's own code, to compare a second way of binning with it.
        std::vector<int> reference(std::size_t(count), 0);
        for (int32_t s : samples) {
            // The group whose half-open span [lo + k w, lo + (k+1) w) holds s; the maximum
            // belongs to the last.
            int k = 0;
            // Compares products instead of dividing, so a sample right on a border is placed
            // exactly. With lo 0, hi 16384 and two groups, 8192 gives 16384 >= 16384 and moves up
            // to group 1. The first condition keeps the maximum in the last group.
            while (k + 1 < count && double(s - lo) * count >= double(hi - lo) * (k + 1))
                ++k;
            ++reference[std::size_t(k)];
        }
        ASSERT_EQ(histogram.groups().size(), std::size_t(count));
        double total = 0;
        for (int k = 0; k < count; ++k) {
            EXPECT_NEAR(histogram.groups()[std::size_t(k)], reference[std::size_t(k)] * 100.0 / samples.size(), 1e-9)
                << count << " " << k;
            total += histogram.groups()[std::size_t(k)];
        }
        // The shares add up to 100, so no sample was dropped or counted twice.
        EXPECT_NEAR(total, 100.0, 1e-9);
        // Goes through float as the cell does, so that the two can be equal.
        EXPECT_DOUBLE_EQ(histogram.minimumTemperature(), double(float(lo) / 8192.0f));
        EXPECT_DOUBLE_EQ(histogram.maximumTemperature(), double(float(hi) / 8192.0f));
    }
}

TEST_F(ChartCellsTest, HistogramEdgeCases)
{
    RadiometricCellItem picture(20, 10);
    pictures[&picture][1] = {1, {8192 * 21}};
    // Unsorted on purpose: the minimum comes first, but the maximum does not come last.
    pictures[&picture][2] = {1, {8192 * 20, 8192 * 30, 8192 * 24, 8192 * 27}};
    pictures[&picture][3] = {1, {100, 100, 100}};
    HistogramChartItem histogram(32, 52);
    // Picks rule 1, the smallest id, which is the single sample.
    histogram.setLinkedCell(&picture);
    // A single sample: a range of 100 degrees and no group counted.
    EXPECT_DOUBLE_EQ(histogram.maximumTemperature(), histogram.minimumTemperature() + 100.0);
    // The groups are still there, 25 by default, but with nothing in them.
    ASSERT_EQ(histogram.groups().size(), 25u);
    for (double group : histogram.groups())
        EXPECT_EQ(group, 0.0);
    // Equal samples: no group either.
    histogram.setLinkedRule(3);
    for (double group : histogram.groups())
        EXPECT_EQ(group, 0.0);

    // Fahrenheit: the axis spans 68 .. 86 and the bars stand in the middle of their groups.
    InternationalSetting().setTempUnit(InternationalSetting::Fahrenheit);
    // The new unit was not announced to the cell; choosing a rule recomputes the chart, and that
    // reads the setting.
    histogram.setLinkedRule(2);
    ASSERT_EQ(described.layers.size(), 2u);
    // (1.8 is 1.7999267578125 in the conversion: a few thousandths below the exact values.)
    EXPECT_NEAR(described.xAxis.lo, 68.0, 0.005);
    EXPECT_NEAR(described.xAxis.hi, 86.0, 0.005);
    EXPECT_LE(described.yAxis.lo, 0.0);
    // 20 to 30 degrees is 68 to 86 Fahrenheit, and 18 / 25 = 0.72 per group. The first bar stands
    // at 68 + 0.36 = 68.36 and the last at 86 - 0.36 = 85.64.
    EXPECT_NEAR(described.layers[0].xFirst, 68.36, 0.005);
    EXPECT_NEAR(described.layers[0].xLast, 85.64, 0.005);
    // 25 bars have 24 gaps between them.
    EXPECT_NEAR((described.layers[0].xLast - described.layers[0].xFirst) / 24, 0.72, 0.001);
    EXPECT_EQ(described.layers[0].xCount, 25);
    EXPECT_EQ(described.xAxis.title, unitTitle(2));

    // A hidden cell keeps its groups until it is recomputed while visible.
    const std::vector<double> before = histogram.groups();
    histogram.setVisible(false);
    histogram.setLinkedRule(1);
    // The choice of rule is stored while hidden; it is the computing that is put off.
    EXPECT_EQ(histogram.linkedRule(), 1u);
    EXPECT_EQ(histogram.groups(), before);
    histogram.setVisible(true);
    // The test asks for the recompute itself and does not rely on showing the cell to cause one.
    histogram.recompute();
    EXPECT_NE(histogram.groups(), before);

    // No group count: nothing to draw.
    histogram.setGroupCount(0);
    EXPECT_TRUE(histogram.groups().empty());
    EXPECT_TRUE(histogram.pixmap().isNull());
    // A negative count is handled like 0 and gives no picture.
    histogram.setGroupCount(-5);
    EXPECT_TRUE(histogram.pixmap().isNull());

    // An unknown rule changes nothing.
    histogram.setGroupCount(4);
    histogram.setLinkedRule(99);
    // The rule chosen before stays linked, and the four groups below come from the new count.
    EXPECT_EQ(histogram.linkedRule(), 1u);
    EXPECT_EQ(histogram.groups().size(), 4u);
}

TEST_F(ChartCellsTest, HistogramXmlKeepsTheGroupCountWithinThePanelsRange)
{
    RadiometricCellItem picture(20, 10);
    pictures[&picture][1234] = {1, unevenProfile(50)};
    // Linking would pick rule 2, so a reader that ends at 1234 has taken it from the XML.
    pictures[&picture][2] = {1, unevenProfile(20)};
    // Makes the grouped form "1.234" readable and would expose a writer that uses the locale.
    DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    HistogramChartItem histogram(32, 52);
    histogram.setLinkedCell(&picture);
    histogram.setLinkedRule(1234);
    histogram.setGroupCount(9);
    auto written = owned(histogram.propertyXml(nullptr));
    EXPECT_EQ(xmlChildText(written.get(), "linkRule"), "1234");
    EXPECT_EQ(xmlChildText(written.get(), "groupCount"), "9");

    struct Row
    {
        const char* count;
        int expected;
    };
    // Counts are held within 2 to 64: 0 and -3 rise to 2, 100000 falls to 64. Text that is no
    // number ends at 2 as well, and 17 and 64 pass unchanged.
    const Row rows[] = {{"0", 2}, {"100000", 64}, {"-3", 2}, {"x", 2}, {"17", 17}, {"64", 64}};
    for (const Row& row : rows) {
        HistogramChartItem reader(32, 52);
        reader.setLinkedCell(&picture);
        auto property = owned(propertyWith("groupCount", row.count));
        // The rule comes in its grouped form along with the count, so one read has to handle both.
        appendXmlChild(property.get(), newXmlTextElement("linkRule", std::string("1.234")));
        EXPECT_TRUE(reader.readPropertyXml(property.get(), nullptr));
        EXPECT_EQ(reader.groupCount(), row.expected) << row.count;
        EXPECT_EQ(reader.linkedRule(), 1234u) << row.count;
        // The count read takes effect at the next recompute.
        reader.recompute();
        EXPECT_EQ(reader.groups().size(), std::size_t(row.expected)) << row.count;
    }
}

TEST_F(ChartCellsTest, AHistogramForgetsADestroyedPictureAndKeepsItsDataWhenThePictureIsRemoved)
{
    auto* picture = new RadiometricCellItem(20, 10);
    pictures[picture][1] = {1, unevenProfile(64)};
    HistogramChartItem histogram(32, 52);
    histogram.setLinkedCell(picture);
    ASSERT_FALSE(histogram.groups().empty());
    // Unlike the curve, a histogram keeps its groups when the picture is taken off the page.
    histogram.subjectRemoved(picture);
    EXPECT_FALSE(histogram.groups().empty());
    EXPECT_EQ(histogram.linkedCell(), picture);
    // A change that brings another smallest rule switches to it.
    pictures[picture].erase(1);
    pictures[picture][3] = {1, {1, 2, 3, 4}};
    // The linked rule 1 no longer exists, so this notification makes the cell turn to rule 3.
    picture->notifyLinkedCells();
    EXPECT_EQ(histogram.linkedRule(), 3u);
    pictures.erase(picture);
    delete picture;
    EXPECT_EQ(histogram.linkedCell(), nullptr);
    // Here 0 means that no rule is linked, where the curve uses -1.
    EXPECT_EQ(histogram.linkedRule(), 0u);
    EXPECT_TRUE(histogram.samples().empty());
    EXPECT_TRUE(histogram.groups().empty());
    EXPECT_TRUE(histogram.pixmap().isNull());
}

TEST_F(ChartCellsTest, TheFactoryMakesBothChartKinds)
{
    // The kinds have to be registered before the factory can make a cell from a kind number.
    registerReportCells();
    // These cells stand on no page, so the test owns them and frees them itself.
    std::unique_ptr<ReportCellItem> curve(createFreeReportCell(13));
    std::unique_ptr<ReportCellItem> histogram(createFreeReportCell(7));
    ASSERT_TRUE(curve && histogram);
    EXPECT_EQ(curve->type(), 65805);
    EXPECT_EQ(histogram->type(), 65799);
    // The type name stored with a cell must lead back to the kind that created it.
    EXPECT_EQ(cellKindFromTypeName(std::string("curveChartCell")), 13);
    EXPECT_EQ(cellKindFromTypeName(std::string("histogramChartCell")), 7);
    // Later tests that want the program's kinds register them again.
    unregisterReportCellKind(7);
    unregisterReportCellKind(13);
}

} // namespace
