// Generated pieces of radiometric test materials for the analysis page's tests: a display
// picture and a rule configuration with its points.
#pragma once

#include "app/control/material/rule.h"
#include "rimage/ImageRecords.h"
#include "tests/fixtures/settings_home.h"

#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace RuleMaterialFixture {

// A 24-bit display picture of w x h with a gentle ramp.
inline OndraSDK::Image displayPicture(int w, int h)
{
    OndraSDK::Image image;
    image.format = 2;
    image.width = uint32_t(w);
    image.height = uint32_t(h);
    image.bitsPerPixel = 24;
    image.data.allocate(uint64_t(w) * uint64_t(h) * 3);
    for (uint64_t i = 0; i < uint64_t(w) * uint64_t(h) * 3; ++i)
        image.data.bytes()[i] = uint8_t(40 + (i / 3) % 60);
    return image;
}

// A rule of that name and those per-mille points with maximum, minimum and average shown.
inline RuleInfo ruleInfo(const std::string& name, std::initializer_list<RulePoint> points, int32_t color = 0x3366CC)
{
    RuleInfo info;
    info.strName = name;
    info.iPointCount = uint32_t(points.size());
    int i = 0;
    for (const RulePoint& p : points)
        info.points[i++] = p;
    info.iColor = color;
    info.byOptions[0] = info.byOptions[1] = info.byOptions[2] = 1;
    return info;
}

// User settings in a temporary folder for its lifetime (the user's own folder afterwards).
class TemporarySettings
{
public:
    TemporarySettings()
    {
        SettingsHome::folder();
        SettingsHome::useFolder(m_home.path());
    }
    ~TemporarySettings() { SettingsHome::useHome(); }
    bool isValid() const { return m_home.isValid(); }

private:
    QTemporaryDir m_home;
};

} // namespace RuleMaterialFixture
