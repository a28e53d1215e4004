/*
 * Checks the product's names, version, build time, neutral switch and pictures through the static
 * calls of Brandkit. The text and switch tests run without a Qt application, while the two picture
 * tests create a QGuiApplication for their own scope because QPixmap needs one. The init count and
 * the switch override outlive a single test, so the count is compared with a value read beforehand
 * and the override is lifted again.
 */
#include "platform/brandkit/brandkit.h"
#include "tests/fixtures/core_qt_app.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRegularExpression>

#include <future>

using BrandkitSpace::Brandkit;
namespace Control = BrandkitSpace::BrandkitTestControl;

TEST(Brandkit, VersionTextCarriesConfiguredVersionInCharactersOneToFive)
{
    const std::string version = Brandkit::getVersionNumber();
    ASSERT_GE(version.size(), 6u);
    EXPECT_EQ(version[0], 'V');
    EXPECT_EQ(version.substr(1, 5), CALIDREX_CONFIGURED_VERSION);
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(\AV\d+\.\d+\.\d+\.\d+\z)"))
                    .match(QString::fromStdString(version)).hasMatch())
        << version;
}

TEST(Brandkit, NamesAndBuildTime)
{
    EXPECT_EQ(Brandkit::getSoftName(), "CalidrexAnalyzer");
    EXPECT_EQ(Brandkit::getCompanyName(), "Calidrex");
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(\A\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\z)"))
                    .match(QString::fromStdString(Brandkit::getBuildTime())).hasMatch())
        << Brandkit::getBuildTime();
}

TEST(Brandkit, SoftNameOnAnotherThreadDuringInitIsTheFinalValue)
{
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    auto reader = std::async(std::launch::async, [started] {
        // Holds the reader back until just before initBrandkit(), so that its read can fall into
        // the initialisation. Either way it must get the final name and not an intermediate one.
        started.wait();
        return Brandkit::getSoftName();
    });
    const int before = Control::initCount();
    go.set_value();
    Brandkit::initBrandkit();
    const std::string during = reader.get();
    EXPECT_EQ(Control::initCount(), before + 1);
    EXPECT_EQ(during, Brandkit::getSoftName());
}

TEST(Brandkit, NeutralSwitchFollowsTestOverride)
{
    const bool builtIn = Brandkit::isNeutral();
    Control::setNeutralOverride(!builtIn);
    EXPECT_EQ(Brandkit::isNeutral(), !builtIn);
    // An empty optional removes the override, so the built-in value applies again for later tests.
    Control::setNeutralOverride(std::nullopt);
    EXPECT_EQ(Brandkit::isNeutral(), builtIn);
}

TEST(Brandkit, IconIsNotNullUnderOffscreenPlatform)
{
    CoreFixtures::ScopedQtApp<QGuiApplication> app;
    const QIcon icon = Brandkit::getSoftwareIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(32, 32).toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    // The drawing is opaque in the middle and leaves the corners transparent.
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

TEST(Brandkit, LogoAndWatermarkPicturesAndTheLogoFileBesideTheProgram)
{
    CoreFixtures::ScopedQtApp<QGuiApplication> app;
    const QPixmap logo = Brandkit::getLogoPix();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(126, 48));
    EXPECT_FALSE(Brandkit::getWatermarkPix().isNull());

    const std::string path = Brandkit::getLogoPath();
    ASSERT_FALSE(path.empty());
    QImage file;
    // Loading the file proves that it is a readable picture, not just that a path was returned.
    ASSERT_TRUE(file.load(QString::fromLocal8Bit(path.c_str()))) << path;
    EXPECT_EQ(file.size(), QSize(126, 48));
}
