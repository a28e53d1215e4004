// The report writer tests keep their resource files under a public folder of their own: the
// cache folder is a part of it, and without a root it would be a path relative to wherever
// the test runs.
#include "core/paths/locationssetting.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

class ReportTestHome : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        LocationsSetting::setPublicUsersDir(m_home.path() + QStringLiteral("/public/"));
    }
    void TearDown() override { LocationsSetting::setPublicUsersDir(QString()); }

private:
    QTemporaryDir m_home;
};

[[maybe_unused]] ::testing::Environment* const home = ::testing::AddGlobalTestEnvironment(new ReportTestHome);

} // namespace
