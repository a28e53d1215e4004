// Common ground of the time-chart tests: the chart widgets' settings and kit reset, UTC as
// the local time zone, low registration stamps, models filled with generated samples and a
// model whose containers a test may shape by hand.
#pragma once

#include "tests/app/ui/publicWidget/PublicChartWidget/chartwidgets_fixture.h"

#include "app/ui/PublicChart/View/sourcedatamodel.h"

#include <QByteArray>

#include <cmath>
#include <ctime>
#include <cstdlib>

class TimeChartTest : public ChartWidgetsTest
{
protected:
    void SetUp() override
    {
        ChartWidgetsTest::SetUp();
        m_tz = qgetenv("TZ");
        m_hadTz = qEnvironmentVariableIsSet("TZ");
        setTimeZone("UTC");
        publicchartwork::SourceDataModel::setStampCounter(0);
    }
    void TearDown() override
    {
        if (m_hadTz)
            qputenv("TZ", m_tz);
        else
            qunsetenv("TZ");
        tzset();
        ChartWidgetsTest::TearDown();
    }
    static void setTimeZone(const char* zone)
    {
        qputenv("TZ", zone);
        tzset();
    }

    // Samples one per second from t0 (ms) for each rule, values from value(rule, i).
    template <typename F>
    static void fill(publicchartwork::SourceDataModel& model, const std::vector<std::string>& rules, int count,
                     int64_t t0, int64_t stepMs, F value)
    {
        for (const auto& rule : rules)
            model.registerRule(rule);
        for (int i = 0; i < count; ++i) {
            publicchartwork::SampleRecord sample;
            for (size_t r = 0; r < rules.size(); ++r) {
                for (int kind = 0; kind < 3; ++kind)
                    sample[publicchartwork::makeSeriesKey(rules[r], kind)] = value(static_cast<int>(r), kind, i);
            }
            model.appendSample(t0 + i * stepMs, sample);
        }
    }

private:
    QByteArray m_tz;
    bool m_hadTz = false;
};

// A model whose containers a test shapes into states the operations never make.
class CraftedModel : public publicchartwork::SourceDataModel
{
public:
    using SourceDataModel::SourceDataModel;
    using SourceDataModel::m_seriesTimes;
    using SourceDataModel::m_seriesValues;
    using SourceDataModel::m_seriesColours;
    using SourceDataModel::m_validCounts;
    using SourceDataModel::m_seriesShown;
};
