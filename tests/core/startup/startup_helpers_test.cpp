/*
 * Checks the crash reporter's setup sequence and the screen size limit through the TestControl
 * hooks of the platform layers. Those hooks hold state shared by the whole process, so each test
 * sets them first and resets them at the end.
 */
#include "core/startup/startup.h"
#include "platform/brandkit/brandkit.h"
#include "platform/faultcatch/faultcatch.h"
#include "platform/os/osservices.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(CrashHandlerSetup, StartsThenGivesFolderTagAndKeepCountInOrder)
{
    Faultcatch::TestControl::forceStart(true);
    Faultcatch::TestControl::clearCallLog();
    crashHandlerSetup();
    // Copied before close(), so nothing that close() may record can change the count of four.
    const std::vector<std::string> calls = Faultcatch::TestControl::callLog();
    Faultcatch::close();
    const std::string folder = Os::defaultPublicRoot(QString::fromStdString(BrandkitSpace::Brandkit::getCompanyName()))
                                   .toStdString() +
                               BrandkitSpace::Brandkit::getSoftName() + "/log/";
    // Stops the test on a wrong count, since the lines below index the list.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "start");
    EXPECT_EQ(calls[1], "setDumpFolder " + folder);
    EXPECT_EQ(calls[2], "setReportTag 39783");
    EXPECT_EQ(calls[3], "setKeepCount 5");
    EXPECT_EQ(crashDumpFolder().toStdString(), folder);

    // A reporter that does not start gets nothing more.
    Faultcatch::TestControl::clearCallLog();
    // Makes the first call, the start itself, fail; the log must then hold that one entry and no
    // folder, tag or count.
    Faultcatch::TestControl::failNthCall(1);
    crashHandlerSetup();
    EXPECT_EQ(Faultcatch::TestControl::callLog(), std::vector<std::string>{"start failed"});
    Faultcatch::TestControl::failNthCall(0);
    Faultcatch::TestControl::forceStart(false);
    Faultcatch::TestControl::clearCallLog();
}

TEST(IsLargeDisplay, NeedsAtLeast1280By768)
{
    const struct
    {
        std::optional<QSize> size;
        bool large;
    } table[] = {{QSize(1280, 768), true}, {QSize(1279, 1024), false}, {QSize(1920, 767), false},
                 {QSize(2560, 1440), true}, {std::nullopt, false}};
    // Both sides must reach their limit: 1279x1024 fails on width alone and 1920x767 on height
    // alone. No known screen size counts as not large.
    for (const auto& row : table) {
        Os::TestControl::setScreenSize(row.size);
        EXPECT_EQ(isLargeDisplay(), row.large) << (row.size ? row.size->width() : -1);
    }
    Os::TestControl::clearScreenSize();
}
