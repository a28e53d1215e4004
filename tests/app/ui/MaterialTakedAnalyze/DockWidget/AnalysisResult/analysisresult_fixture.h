// The analysis result dock tests: their generated materials, a wait for the refreshes the
// dock posts to the GUI thread's free time, and units for the length of a test.
#pragma once

#include "app/model/material/maintakedmaterialmodel.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultdock.h"
#include "core/posting/posting.h"
#include "core/settings/basesetting.h"
#include "tests/app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresult_materials.h"

#include <QString>
#include <QTest>

#include <atomic>
#include <memory>
#include <string>

namespace AnalysisResultFixture {

using namespace Tarvik;

// Waits until the free-time work posted before the call has run (a marker posted the same
// way runs after it; a few rounds cover refreshes that post again).
[[nodiscard]] inline bool drainPosts(int rounds = 3)
{
    static std::atomic<int> serial{0};
    for (int round = 0; round < rounds; ++round) {
        auto done = std::make_shared<bool>(false);
        execOnMainLatest(QStringLiteral("analysisresultfixture/%1").arg(++serial), [done] { *done = true; }, true);
        if (!QTest::qWaitFor([done] { return *done; }, 20000))
            return false;
    }
    return true;
}

// Shows the material in the model (owned by it) with the change kind and waits for the
// dock's refreshes.
inline bool show(MainTakedMaterialModel& model, std::unique_ptr<IRTakedMaterial> material, uint32_t change = 2)
{
    model.setTakedMaterial(material.release(), change, nullptr, true);
    return drainPosts();
}

// Units for the length of a test; back to degrees Celsius, metres and square metres after.
class ScopedUnits
{
public:
    ScopedUnits(InternationalSetting::TempUnitEnum temp, InternationalSetting::AreaUnitEnum area)
    {
        InternationalSetting settings;
        settings.setTempUnit(temp);
        settings.setAreaUnit(area);
    }
    ~ScopedUnits()
    {
        InternationalSetting settings;
        settings.setTempUnit(InternationalSetting::Celsius);
        settings.setAreaUnit(InternationalSetting::SquareMetre);
        settings.setLengthUnit(InternationalSetting::Metre);
    }
};

} // namespace AnalysisResultFixture
