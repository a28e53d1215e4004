// Software identity: who this software is (name, maker, version, build time, icon) and
// whether the build is neutral (sold without the maker's brand).
#pragma once

#include <QIcon>
#include <QPixmap>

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

    // The maker's logo (126 x 48) and the watermark drawn over exported pictures; both need
    // a QGuiApplication. Callers that must hide the maker ask isNeutral first.
    static QPixmap getLogoPix();
    static QPixmap getWatermarkPix();
    // 8-bit path of the logo file that the build places in "brand/" beside the program;
    // empty when the file is missing.
    static std::string getLogoPath();

    // Asked afresh on every use: the test control may change it at run time.
    static bool isNeutral();

    // The web address where users send feedback, UTF-8; empty when the build names none.
    static std::string getContactUrl();
};

// Test control: override the neutral-brand switch (std::nullopt restores the built-in
// value) and count the identity queries.
namespace BrandkitTestControl {
void setNeutralOverride(std::optional<bool> neutral);
// Override the contact address (std::nullopt restores the configured one).
void setContactUrlOverride(std::optional<std::string> url);
int initCount();
} // namespace BrandkitTestControl

} // namespace BrandkitSpace
