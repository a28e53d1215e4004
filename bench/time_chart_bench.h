// Shared by the time-chart benchmarks: the application object with a settings store of the
// run's own, and a model filled with random-walk curves.
#pragma once

#include "app/ui/PublicChart/View/sourcedatamodel.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <random>
#include <string>
#include <vector>

namespace TimeChartBench {

// The application object lives until the process ends (never destroyed: widgets and fonts
// may still refer to it while statics are torn down).
inline void ensureApp()
{
    static int argc = 1;
    static char name[] = "time_chart_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        // The unit setting is read from a settings store of the run's own.
        static QTemporaryDir settings;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    }
}

// Registers rules R0..R(curves-1) and appends one sample per time (milliseconds) with a random
// walk per high curve; the curves are shown automatically.
inline void fillRandomWalk(publicchartwork::SourceDataModel& model, int curves, const std::vector<int64_t>& times,
                           unsigned seed)
{
    std::vector<std::string> keys;
    std::vector<double> level;
    for (int r = 0; r < curves; ++r) {
        const std::string name = "R" + std::to_string(r);
        model.registerRule(name);
        keys.push_back(publicchartwork::makeSeriesKey(name, 0));
        level.push_back(20 + 3 * r);
    }
    std::mt19937 rng(seed);
    std::normal_distribution<double> step(0, 0.05);
    for (int64_t ms : times) {
        publicchartwork::SampleRecord sample;
        for (size_t r = 0; r < keys.size(); ++r)
            sample[keys[r]] = (level[r] += step(rng));
        model.appendSample(ms, sample);
    }
}

} // namespace TimeChartBench
