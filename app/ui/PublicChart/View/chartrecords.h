// Records shared by the temperature-over-time charts, their source data model and the curve
// dialogs: the rule rows of the curve dialog, legend entries, the identity and value range of
// one curve, the per-moment sample record, series keys and the six-colour curve pool.
#pragma once

#include <QString>

#include <array>
#include <map>
#include <string>

// Registers the time charts' pictures (they live in the application library); once.
void initPublicChartViewResources();

namespace publicchartwork {

// Curve numbers of the dialog's columns (a series key's curve number is the kind minus 1).
enum CurveKind { CurveHigh = 1, CurveLow = 2, CurveAverage = 3 };

// One rule row of the curve dialog.
struct RulerRowData
{
    bool highShown = false;
    bool lowShown = false;
    bool averageShown = false;
    int highColour = 0; // 0xRRGGBB; 0 for none
    int lowColour = 0;
    int averageColour = 0;
    QString name;
    QString text; // travels with the row; the dialog does not use it
    int ruleType = 0; // 2: point rule
    unsigned int order = 0;
};

// One entry of a chart's floating value panel.
struct CurveLegendEntry
{
    QString label;
    int colour = 0;
    unsigned int order = 0;
    QString key; // series key, the tie-break of the sort
};

// Rule type and order key of a curve's rule.
struct CurveIdentity
{
    int ruleType = 0;
    unsigned int order = 0;
};

// Running maximum, minimum and span of one curve's values.
struct SeriesRange
{
    double maximum = 0;
    double minimum = 0;
    double span = 0;
};

// One moment's temperatures (degrees Celsius) by series key; keys are UTF-8, compared byte-wise.
using SampleRecord = std::map<std::string, double>;

// The rule name, "+" and the curve number (0 high, 1 low, 2 average) in decimal.
std::string makeSeriesKey(const std::string& name, int number);

// The interface a chart implements to hear of curves the model shows by itself.
class CharObserver
{
public:
    virtual ~CharObserver() = default;
    virtual void update() = 0;
};

// The six curve colours with their in-use flags, ordered by value: a new curve takes the
// lowest free colour.
class CurveColourPool
{
public:
    static constexpr int Size = 6;
    static const std::array<int, Size>& colours();
    static bool contains(int colour);

    // Every colour free.
    void reset();
    // Marks a pool colour in use; other values are ignored.
    void markUsed(int colour);
    // The lowest free colour, now in use; 0 when every colour is in use.
    int takeFree();
    // Marks a pool colour free; other values are ignored.
    void release(int colour);
    bool isUsed(int colour) const;

private:
    std::array<bool, Size> m_used{};
};

} // namespace publicchartwork
