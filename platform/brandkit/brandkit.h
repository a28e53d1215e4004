// Software identity: who this software is (name, maker, version, build time, icon) and
// whether the build is neutral (sold without the maker's brand).
#pragma once

#include <QIcon>

#include <optional>
#include <string>

namespace BrandkitSpace {

class Brandkit
{
public:
    // Kept for the callers' start-up order. The values are compile-time constants, so every
    // other operation may be called before it and from any thread.
    static void initBrandkit();

    // 8-bit texts, UTF-8.
    static std::string getSoftName();
    static std::string getCompanyName();
    // "V<major>.<minor>.<patch>.<build>": characters 1..5 are the software version.
    static std::string getVersionNumber();
    static std::string getBuildTime();

    // The software icon; needs a QGuiApplication (it renders pixmaps).
    static QIcon getSoftwareIcon();

    static bool isNeutral();
};

// Test control: override the neutral-brand switch (std::nullopt restores the built-in
// value) and count the identity queries.
namespace BrandkitTestControl {
void setNeutralOverride(std::optional<bool> neutral);
int initCount();
} // namespace BrandkitTestControl

} // namespace BrandkitSpace
